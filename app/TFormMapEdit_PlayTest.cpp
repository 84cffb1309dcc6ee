// F5: the map played in a window of its own, on a copy; the editor waits until it closes.
// F6 and Shift+F6: the same with the bot in player two's or player one's seat.
// A map whose starts the map check rejects is played only when the designer says so.

#include "TFormMapEdit.h"

#include "BotLevelText.h"
#include "LintTexts.h"
#include "TDXTimer.h"
#include "TDialogs.h"
#include "TFormPlayTest.h"

#include <QScopeGuard>
#include <QStringList>

namespace
{

// Where the players start, not what the field around them holds: a map with such a start
// plays otherwise than the game does. A start outside the field is never played.
bool IsStartProblem(const TLintProblem &problem)
{
    return problem.Rule == TLintRule::StartOffCellCorner || problem.Rule == TLintRule::StartsShareCell ||
           problem.Rule == TLintRule::StartOnObject;
}

} // namespace

bool TFormMapEdit::StartsInsideField()
{
    const std::optional<int> outside = TPlayRound::PlayerOutsideField(FDocument);
    if (!outside)
        return true;
    FDialogs.Information(this, *outside == 0 ? QStringLiteral("玩家一的出生点在地图之外，无法试玩。")
                                             : QStringLiteral("玩家二的出生点在地图之外，无法试玩。"));
    return false;
}

bool TFormMapEdit::PlayDespiteStartProblems()
{
    QStringList problems;
    for (const TLintProblem &problem : LintMap(FDocument).Problems)
        if (IsStartProblem(problem))
            problems << LintProblemText(problem);
    if (problems.isEmpty())
        return true;
    return FDialogs.Question(
        this,
        QStringLiteral("地图检查不接受这张地图的出生点：\n%1\n\n仍然试玩吗？").arg(problems.join(QLatin1Char('\n'))));
}

void TFormMapEdit::PlayTest(std::optional<int> botSeat)
{
    if (!StartsInsideField() || !PlayDespiteStartProblems())
        return;
    // One frame loop at a time: the editor's frames pause while the game runs.
    DXTimer->SetEnabled(false);
    const auto resume = qScopeGuard([this] { DXTimer->SetEnabled(true); });
    TFormPlayTest window(FDialogs, FDocument, botSeat, this);
    window.SetBotLevel(FBotLevel);
    window.SetMapFile(FWorkingFile.File());
    window.exec();
}

void TFormMapEdit::ActionPlayTestExecute()
{
    PlayTest(std::nullopt);
}

void TFormMapEdit::ActionPlayBot2Execute()
{
    PlayTest(1);
}

void TFormMapEdit::ActionPlayBot1Execute()
{
    PlayTest(0);
}

// Ctrl+F6: how well the bot of F6 and Shift+F6 plays, shown beside the editor's modes while it
// is not the strongest.
void TFormMapEdit::ActionBotLevelExecute()
{
    FBotLevel = NextBotLevel(FBotLevel);
    UpdateModeText();
}
