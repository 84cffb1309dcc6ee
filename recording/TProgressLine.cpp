/*
 * Writes nothing off a terminal or within a second of construction. After that it rewrites one
 * line in place with a carriage return, at most once every 100 milliseconds. The destructor ends
 * any shown line with a newline.
 */
#include "TProgressLine.h"

namespace
{
constexpr std::chrono::seconds QuietFor{1};
constexpr std::chrono::milliseconds Between{100};
} // namespace

TProgressLine::TProgressLine(std::ostream &out, bool terminal, TClock clock)
    : FOut(out), FTerminal(terminal), FClock(std::move(clock)), FStart(FClock())
{
}

TProgressLine::~TProgressLine()
{
    if (FShown)
        FOut << '\n' << std::flush;
}

void TProgressLine::Update(const std::function<std::string()> &text)
{
    if (!FTerminal)
        return;
    const auto now = FClock();
    // The first line waits only for QuietFor; each later one also waits for Between after the
    // last.
    if (now - FStart < QuietFor || (FShown && now - FShownAt < Between))
        return;
    const std::string line = text();
    // A shorter line than the last leaves no tail of it behind.
    FOut << '\r' << line << std::string(FShownLength > line.size() ? FShownLength - line.size() : 0, ' ') << std::flush;
    FShownLength = line.size();
    FShownAt = now;
    FShown = true;
}
