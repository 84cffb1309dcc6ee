#pragma once

#include "TPlayRound.h"

#include <vector>

/// Whatever presses the keys of a round's players: the keyboard (fed by a window), a key
/// script, a bot. A bot plays one seat; a keyboard or a script may play both.
class TSeat
{
public:
    virtual ~TSeat() = default;

    /// Appends the key changes for step round.Steps(), the step to be run next. Called once
    /// before every step, with the round as the step before left it.
    virtual void Press(const TPlayRound &round, std::vector<TKeyChange> &out) = 0;

protected:
    TSeat() = default;
    TSeat(const TSeat &) = default;
    TSeat &operator=(const TSeat &) = default;
};
