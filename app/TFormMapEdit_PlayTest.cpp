// F5: the map played in a window of its own, on a copy; the editor waits until it closes.

#include "TFormMapEdit.h"

#include "TDialogs.h"
#include "TDXTimer.h"
#include "TFormPlayTest.h"

#include <QScopeGuard>

void TFormMapEdit::ActionPlayTestExecute()
{
    if (const std::optional<int> outside = TPlayRound::PlayerOutsideField(FDocument)) {
        FDialogs.Information(this, *outside == 0 ? QStringLiteral("玩家一的出生点在地图之外，无法试玩。")
                                                 : QStringLiteral("玩家二的出生点在地图之外，无法试玩。"));
        return;
    }
    // One frame loop at a time: the editor's frames pause while the game runs.
    DXTimer->SetEnabled(false);
    const auto resume = qScopeGuard([this] { DXTimer->SetEnabled(true); });
    TFormPlayTest window(FDocument, FDialogs, this);
    window.exec();
}
