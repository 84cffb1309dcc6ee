#include "CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

std::int32_t ParseInt32(std::string_view text, std::string_view what)
{
    const std::optional<std::int32_t> value = ReadNumber<std::int32_t>(text);
    if (!value)
        throw EUsageError(std::string(what) + " must be a whole number, not '" + std::string(text) + "'");
    return *value;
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
