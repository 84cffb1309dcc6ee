#pragma once

#include "TSeat.h"

#include <vector>

/// The keys a keyboard pressed since the last step, for whichever players it plays: a window
/// feeds them as they come, and the next step takes them all.
class TKeyboardSeat final : public TSeat
{
public:
    void Feed(const TKeyChange &change) { FPending.push_back(change); }
    /// Forgets what was fed and not yet taken.
    void Clear() { FPending.clear(); }

    void Press(const TPlayRound &round, std::vector<TKeyChange> &out) override;

private:
    std::vector<TKeyChange> FPending;
};
