// F9: the small edits that bring the map nearest an even split, searched behind a progress
// dialog and shown as outlined cells with their expected share until the map changes or Esc
// hides them. A key 1..N or a click on a label applies that suggestion as one undoable step.
// F9 never saves the map.

#include "TFormMapEdit.h"

#include "LintTexts.h"
#include "TDXDraw.h"
#include "TDialogs.h"
#include "TSuggestProgress.h"

#include <QAction>

void TFormMapEdit::ActionSuggestExecute()
{
    HideSuggestions();
    if (!StartsInsideField())
        return;
    if (const std::optional<TLintProblem> problem = UnjudgeableProblem(FDocument)) {
        FDialogs.Information(this, QStringLiteral("无法分析这张地图的平衡：%1。").arg(LintProblemText(*problem)));
        return;
    }
    std::optional<TSuggestResult> result;
    try {
        result = TSuggestProgress(FDocument, SuggestOptions, this).Run();
    } catch (const EBalanceThreads &error) {
        FDialogs.Critical(this,
                          QStringLiteral("无法启动平衡建议的线程：%1").arg(QString::fromStdString(error.Reason())));
        return;
    }
    if (!result)
        return;
    const QString share = QStringLiteral("%1 %").arg(qRound(100 * result->Before.FirstOfDecided.Share));
    if (result->Before.Judgement.Verdict == TBalanceVerdict::Fair)
        FDialogs.Information(this,
                             QStringLiteral("这张地图已经公平（玩家一赢 %1 的决出胜负的对局），无需修改。").arg(share));
    else if (result->Suggestions.empty())
        FDialogs.Information(
            this, QStringLiteral("没有找到能让地图更公平、又通过地图检查的小改动（玩家一现在赢 %1）。").arg(share));
    else
        FSuggestions.emplace(FDocument, std::move(*result), DXDraw->Canvas().Font);
    UpdateSuggestionKeys();
}

void TFormMapEdit::ChooseSuggestion(int index)
{
    if (!FSuggestions || FSuggestions->Of() != FDocument ||
        index >= static_cast<int>(FSuggestions->Result().Suggestions.size()))
        return;
    const TMapDocument before = FDocument;
    FDocument = ApplyEdits(FDocument, FSuggestions->Result().Suggestions[static_cast<std::size_t>(index)].Edits);
    HideSuggestions();
    RecordStep(before);
    ShowSelectedCell();
}

bool TFormMapEdit::ChooseSuggestionAt(Qt::MouseButton button, QPoint pixel)
{
    if (button != Qt::LeftButton || !FSuggestions || FSuggestions->Of() != FDocument)
        return false;
    const std::optional<int> index = FSuggestions->LabelAt(pixel);
    if (index)
        ChooseSuggestion(*index);
    return index.has_value();
}

void TFormMapEdit::HideSuggestions()
{
    FSuggestions.reset();
    UpdateSuggestionKeys();
}

// The number keys choose only while there is a suggestion of that number, so they are free
// for anything else the rest of the time.
void TFormMapEdit::UpdateSuggestionKeys()
{
    const int shown = FSuggestions ? static_cast<int>(FSuggestions->Result().Suggestions.size()) : 0;
    for (int i = 0; i < static_cast<int>(ActionChooseSuggestion.size()); ++i)
        ActionChooseSuggestion[static_cast<std::size_t>(i)]->setEnabled(i < shown);
}

// Any change of the map, however it came, hides the suggestions: they were made for it.
const QImage &TFormMapEdit::WithSuggestions(const QImage &field)
{
    if (FSuggestions && FSuggestions->Of() != FDocument)
        HideSuggestions();
    return FSuggestions ? FSuggestions->Over(field, field.cacheKey()) : field;
}
