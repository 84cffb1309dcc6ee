#include "CommandLine.h"

#include <charconv>

std::int32_t ParseInt32(std::string_view text, std::string_view what)
{
    std::int32_t value = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty())
        throw EUsageError(std::string(what) + " must be a whole number, not '" + std::string(text) + "'");
    return value;
}
