// F9: the search behind its progress dialog, the suggestions outlined over the field with their
// share, one chosen by its key or its label as one undoable step, and every way they hide.

#include "KeyboardFixture.h"

#include "BalanceEdits.h"
#include "TDXTimer.h"

#include <QProgressDialog>

namespace
{

class SuggestTest : public KeyboardTest
{
protected:
    TMapDocument Map;

    void SetUp() override
    {
        KeyboardTest::SetUp();
        static constexpr int Looks[] = {15};
        TSuggestOptions &options = Form->SuggestOptions;
        options.Balance.Seed = 5;
        options.Balance.Cap = 1800;
        options.Balance.Jobs = 2;
        options.Balance.Looks = Looks;
        options.Count = 2;
        options.ScreenRounds = 3;
        options.Screened = 6;
        options.Combined = 2;
        options.Confirmed = 2;
        options.ConfirmLooks = Looks;
        // Player two in a one-cell pocket whose mouth is player one's start: player one wins.
        Map.FillGround(1, 5);
        Map.PlaceBuilding(6, 0, 1);
        Map.PlaceBuilding(8, 0, 1);
        Map.SetPlayerStart(1, 7, 0);
        Map.SetPlayerStart(0, 7, 1);
        LoadMap(Map);
        ActivateForm();
    }

    const QImage &Frame()
    {
        Form->DXTimerTimer(0);
        return Form->DXDraw->Surface();
    }

    /// Presses F9 and lets the search finish; false when no progress dialog opened.
    bool Suggest()
    {
        bool framesGoOn = false;
        const bool opened = WhileModal<QProgressDialog>(Qt::Key_F9, [&](QProgressDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("平衡建议"));
            framesGoOn = Form->DXTimer->Enabled();
        });
        ActivateForm();
        EXPECT_TRUE(!opened || framesGoOn);
        return opened;
    }

    std::vector<TBalanceEdit> Edits(int index) const
    {
        return Form->Suggestions()->Result().Suggestions[static_cast<std::size_t>(index)].Edits;
    }
};

// The suggestions lie over the field, each labelled with its share against today's; key 1
// applies the first as one step that undo takes back whole, and the outlines go with it.
TEST_F(SuggestTest, AKeyAppliesASuggestionAsOneUndoableStep)
{
    const QImage plain = Frame().copy();
    ASSERT_TRUE(Suggest());
    const TSuggestionLayer *shown = Form->Suggestions();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->Result().Suggestions.size(), 2U);
    EXPECT_EQ(shown->Result().Before.Judgement.Verdict, TBalanceVerdict::Unfair);
    EXPECT_TRUE(shown->LabelText(0).startsWith(QStringLiteral("1. 玩家一 ")));
    EXPECT_TRUE(shown->LabelText(1).endsWith(QStringLiteral("（现在 100 %）"))) << shown->LabelText(1).toStdString();
    const QImage outlined = Frame().copy();
    const TCellPos first = Edits(0).front().Changes.front().Cell;
    const QRect cell(first.Col * CellSize, first.Row * CellSize, CellSize, CellSize);
    EXPECT_NE(outlined.copy(cell), plain.copy(cell));
    EXPECT_NE(outlined.copy(shown->LabelRect(1)), plain.copy(shown->LabelRect(1)));

    const std::size_t steps = Form->History().UndoCount();
    const std::vector<TBalanceEdit> chosen = Edits(0);
    Type(Qt::Key_1);
    EXPECT_EQ(Form->Document(), ApplyEdits(Map, chosen));
    EXPECT_EQ(Form->Suggestions(), nullptr);
    EXPECT_EQ(Form->History().UndoCount(), steps + 1);
    Undo();
    EXPECT_EQ(Form->Document(), Map);
    EXPECT_EQ(Frame(), plain) << "with the suggestions gone every pixel is as before";
    Type(Qt::Key_2);
    EXPECT_EQ(Form->Document(), Map) << "the number keys choose only while suggestions show";
}

// A click on the second label applies the second suggestion; Esc hides them, and so does any
// edit, after which the labels are only field again.
TEST_F(SuggestTest, ALabelChoosesAndEscOrAnEditHides)
{
    ASSERT_TRUE(Suggest());
    ASSERT_NE(Form->Suggestions(), nullptr);
    const std::vector<TBalanceEdit> second = Edits(1);
    const QPoint label = Form->Suggestions()->LabelRect(1).center();
    Press(label.x(), label.y());
    EXPECT_EQ(Form->Document(), ApplyEdits(Map, second));
    Undo();

    const QImage plain = Frame().copy();
    ASSERT_TRUE(Suggest());
    Type(Qt::Key_Escape);
    EXPECT_EQ(Form->Suggestions(), nullptr);
    EXPECT_EQ(Frame(), plain);

    ASSERT_TRUE(Suggest());
    ClickTool(QStringLiteral("box_1"));
    PressCell(2, 8);
    Frame();
    EXPECT_EQ(Form->Suggestions(), nullptr);
    Undo();
    Frame();
    EXPECT_EQ(Form->Suggestions(), nullptr) << "they stay hidden";
}

} // namespace
