#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

/// The arguments after the subcommand's name.
using TArgs = std::span<const std::string_view>;

/// A command line that cannot be carried out as written (exit status 2).
class EUsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// `text` read whole as a T (an integer in decimal, or a floating-point number); nothing
/// when it is empty, has anything more, or does not fit.
template <typename T> std::optional<T> ReadNumber(std::string_view text)
{
    T value{};
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

/// A whole argument read as a decimal int32; anything else is a usage error naming `what`.
std::int32_t ParseInt32(std::string_view text, std::string_view what);

/// The one wording of a number that is not what an argument takes:
/// "WHAT must be a whole number from LOW to HIGH, not 'TEXT'" ("a number" when fractions count).
std::string BadNumber(std::string_view what, std::string_view kind, std::string_view low, std::string_view high,
                      std::string_view text);

/// `text` read whole as a number from `low` to `high`; anything else is a usage error naming `what`.
template <typename T> T ReadArgument(std::string_view text, std::string_view what, T low, T high)
{
    const std::optional<T> value = ReadNumber<T>(text);
    if (value && *value >= low && *value <= high)
        return *value;
    const auto words = [](T bound) {
        std::ostringstream out;
        out << +bound;
        return out.str();
    };
    throw EUsageError(
        BadNumber(what, std::is_integral_v<T> ? "a whole number" : "a number", words(low), words(high), text));
}

/// Flushes standard output and returns `status`; when a write to it failed (a full disk, a
/// closed pipe), says so on standard error and returns 1 instead, so no output is lost silently.
int FinishStandardOutput(int status);
