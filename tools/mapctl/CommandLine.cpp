#include "CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>

std::int32_t ParseInt32(std::string_view text, std::string_view what)
{
    std::int32_t value = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty())
        throw EUsageError(std::string(what) + " must be a whole number, not '" + std::string(text) + "'");
    return value;
}

int FinishStandardOutput(int status)
{
    errno = 0;
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    if (std::cout && flushed)
        return status;
    const int cause = errno;
    std::cerr << "mapctl: cannot write to standard output" << (cause != 0 ? ": " : "")
              << (cause != 0 ? std::strerror(cause) : "") << '\n';
    return 1;
}
