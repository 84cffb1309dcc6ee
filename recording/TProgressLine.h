#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

/// A line of progress for a long piece of work, on a terminal only: it appears once the work
/// has taken a second, is rewritten in place at most ten times a second, and is ended with a
/// line break when the work is done. Nothing at all when the work is quick or the stream is
/// not a terminal (a log, a pipe).
class TProgressLine
{
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;

    /// `clock` is replaceable so tests need no waiting.
    TProgressLine(std::ostream &out, bool terminal, TClock clock = std::chrono::steady_clock::now);
    ~TProgressLine();
    TProgressLine(const TProgressLine &) = delete;
    TProgressLine &operator=(const TProgressLine &) = delete;

    /// `text` is what to show now, made only when it will be shown.
    void Update(const std::function<std::string()> &text);

private:
    std::ostream &FOut;
    const bool FTerminal;
    const TClock FClock;
    const std::chrono::steady_clock::time_point FStart;
    std::chrono::steady_clock::time_point FShownAt{};
    std::size_t FShownLength = 0;
    bool FShown = false;
};
