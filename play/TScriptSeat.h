#pragma once

#include "PlayScript.h"
#include "TSeat.h"

#include <span>

/// Presses the key changes of a script at their steps, for every player its lines name.
class TScriptSeat final : public TSeat
{
public:
    /// The script must outlive the seat.
    explicit TScriptSeat(std::span<const TScriptLine> script) : FScript(script) {}

    void Press(const TPlayRound &round, std::vector<TKeyChange> &out) override;

private:
    std::span<const TScriptLine> FScript;
    std::size_t FNext = 0; ///< the first line not yet pressed
};
