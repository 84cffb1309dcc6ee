/*
 * Reads whole numbers from arguments, gives number errors one wording, and reports a failed write
 * to standard output.
 */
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

std::string BadNumber(std::string_view what, std::string_view kind, std::string_view low, std::string_view high,
                      std::string_view text)
{
    return std::string(what) + " must be " + std::string(kind) + " from " + std::string(low) + " to " +
           std::string(high) + ", not '" + std::string(text) + "'";
}

int FinishStandardOutput(int status)
{
    // errno is cleared first so that any non-zero value after the flushes comes from them; when
    // none was set, the message leaves out the cause.
    errno = 0;
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    // Both the C++ stream and the C stdout are flushed and checked, since output may have gone
    // through either.
    if (std::cout && flushed)
        return status;
    const int cause = errno;
    std::cerr << "mapctl: cannot write to standard output" << (cause != 0 ? ": " : "")
              << (cause != 0 ? std::strerror(cause) : "") << '\n';
    return 1;
}
