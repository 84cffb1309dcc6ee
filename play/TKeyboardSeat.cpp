/*
 * Hands each step all keys fed since the previous step, then forgets them.
 */
#include "TKeyboardSeat.h"

void TKeyboardSeat::Press(const TPlayRound &, std::vector<TKeyChange> &out)
{
    out.insert(out.end(), FPending.begin(), FPending.end());
    FPending.clear();
}
