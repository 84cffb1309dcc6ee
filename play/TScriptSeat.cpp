#include "TScriptSeat.h"

// Lines of steps already run (a seat first asked mid-round) are passed over.
void TScriptSeat::Press(const TPlayRound &round, std::vector<TKeyChange> &out)
{
    const int step = round.Steps();
    for (; FNext < FScript.size() && FScript[FNext].Step <= step; ++FNext)
        if (FScript[FNext].Step == step)
            out.push_back(FScript[FNext].Change);
}
