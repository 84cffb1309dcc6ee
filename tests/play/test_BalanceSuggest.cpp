// Balance suggestions: the candidate edits (nothing lint rejects, mirrored pairs on a symmetric
// field), the search finding a pocket's opening whatever the threads, and a cancelled search.
#include "BalanceSuggest.h"
#include "MapLint.h"
#include "PlayTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace playtest;

namespace
{
// Player two starts in a one-cell pocket whose mouth is player one's start: player one wins
// every round, and the fix is to open the pocket (take a wall away or move it off the top row).
const TMapDocument PocketField = Field({
    "......#2#",
    ".......1.",
});

bool HasEdit(const std::vector<TBalanceEdit> &edits, const TBalanceEdit &wanted)
{
    return std::ranges::find(edits, wanted) != edits.end();
}

TBalanceEdit Edit(TEditKind kind, std::vector<TCellChange> changes, std::optional<TSymmetry> mirrored = {})
{
    return {kind, std::move(changes), mirrored};
}

// Player one in the top-left corner with a wall to its right: moving the building below it up
// would shut it in, and adding a box beside it would leave it no way out of its first balloon.
TEST(BalanceEdits, OfferEveryKindAndNothingLintRejects)
{
    const TMapDocument map = Field({
        "1#.....",
        "...#...",
        "#..#..2",
        "...#...",
    });
    const std::vector<TBalanceEdit> edits = CandidateEdits(map);
    const std::vector<TLintProblem> before = LintMap(map).Problems;
    for (const TBalanceEdit &edit : edits) {
        EXPECT_TRUE(LintTakes(LintMap(map).Problems, ApplyEdits(map, std::span(&edit, 1))));
        for (const TCellChange &change : edit.Changes) {
            EXPECT_NE(change.Cell, StartCell(map.FPlayers[0]));
            EXPECT_NE(change.Cell, StartCell(map.FPlayers[1]));
        }
        EXPECT_FALSE(edit.Mirrored) << "the field holds no symmetry";
    }
    const struct
    {
        TBalanceEdit Edit;
        bool Offered;
    } cases[] = {
        {Edit(TEditKind::AddBox, {{{4, 0}, BoxPage, 2}}), true},
        {Edit(TEditKind::ClosePassage, {{{3, 0}, BuildingPage, 1}}), true}, // between the edge and a wall
        {Edit(TEditKind::OpenPassage, {{{3, 2}, GroundPage, 1}}), true},
        {Edit(TEditKind::MoveBuilding, {{{3, 3}, GroundPage, 1}, {{4, 3}, BuildingPage, 1}}), true},
        {Edit(TEditKind::MoveBuilding, {{{0, 2}, GroundPage, 1}, {{0, 1}, BuildingPage, 1}}), false},
        {Edit(TEditKind::AddBox, {{{0, 1}, BoxPage, 2}}), false},
        {Edit(TEditKind::AddBox, {{{6, 2}, BoxPage, 2}}), false}, // player two's start
    };
    for (const auto &[edit, offered] : cases)
        EXPECT_EQ(HasEdit(edits, edit), offered) << EditOperations(std::span(&edit, 1)).front();
}

// A box in a corridor's cell closes it, one between two open cells opens it; on a left-right
// symmetric field each edit comes once alone and once with its mirror image, never on the
// middle column twice.
TEST(BalanceEdits, MirrorEachEditWhereTheFieldIsSymmetric)
{
    TMapDocument map = Field({
        "1.............2",
        "#.#.........#.#",
        "..b.........b..",
    });
    map.PlaceGround(2, 2, 3);
    map.PlaceBox(2, 2, 2);
    map.PlaceGround(12, 2, 3);
    map.PlaceBox(12, 2, 2);
    const std::vector<TBalanceEdit> edits = CandidateEdits(map);
    const struct
    {
        TBalanceEdit Edit;
        bool Offered;
    } cases[] = {
        {Edit(TEditKind::ClosePassage, {{{1, 1}, BuildingPage, 1}}), true},
        {Edit(TEditKind::ClosePassage, {{{1, 1}, BuildingPage, 1}, {{13, 1}, BuildingPage, 1}}, TSymmetry::LeftRight),
         true},
        {Edit(TEditKind::RemoveBox, {{{2, 2}, GroundPage, 3}, {{12, 2}, GroundPage, 3}}, TSymmetry::LeftRight), true},
        {Edit(TEditKind::RemoveBox, {{{12, 2}, GroundPage, 3}, {{2, 2}, GroundPage, 3}}, TSymmetry::LeftRight), false},
        {Edit(TEditKind::AddBox, {{{7, 0}, BoxPage, 2}}), true},
    };
    for (const auto &[edit, offered] : cases)
        EXPECT_EQ(HasEdit(edits, edit), offered) << EditOperations(std::span(&edit, 1)).front();
    for (const TBalanceEdit &edit : edits) {
        if (!edit.Mirrored)
            continue;
        EXPECT_EQ(edit.Mirrored, TSymmetry::LeftRight) << "only left-right holds";
        ASSERT_EQ(edit.Changes.size() % 2, 0U);
        const std::size_t half = edit.Changes.size() / 2;
        for (std::size_t i = 0; i < half; ++i)
            EXPECT_EQ(edit.Changes[half + i].Cell,
                      SymmetricCell(TSymmetry::LeftRight, edit.Changes[i].Cell.Col, edit.Changes[i].Cell.Row));
        EXPECT_NE(edit.Changes.front().Cell.Col, MapCols / 2);
    }
}

TSuggestOptions SmallSearch(int jobs)
{
    static constexpr int BeforeLooks[] = {30};
    static constexpr int ConfirmLooks[] = {60};
    TSuggestOptions options;
    options.Balance.Seed = 11;
    options.Balance.Cap = 1800;
    options.Balance.Jobs = jobs;
    options.Balance.Looks = BeforeLooks;
    options.Count = 2;
    options.ScreenRounds = 6;
    options.Screened = 12;
    options.Combined = 2;
    options.Confirmed = 3;
    options.ConfirmLooks = ConfirmLooks;
    return options;
}

bool Opened(const TMapDocument &map)
{
    return !HasObject(map.FMap[6][0]) || !HasObject(map.FMap[8][0]);
}

// The best suggestion opens the pocket and at least halves the distance from one half; one
// thread or three, the same suggestions with the same figures.
TEST(BalanceSuggest, OpensThePocketWhateverTheThreads)
{
    const std::optional<TSuggestResult> one = SuggestBalance(PocketField, SmallSearch(1));
    const std::optional<TSuggestResult> three = SuggestBalance(PocketField, SmallSearch(3));
    ASSERT_TRUE(one && three);
    EXPECT_EQ(one->Before.Judgement.Verdict, TBalanceVerdict::Unfair);
    EXPECT_EQ(one->Before.Judgement.Favoured, 0);
    ASSERT_EQ(one->Suggestions.size(), 2U);
    const TSuggestion &best = one->Suggestions.front();
    EXPECT_TRUE(Opened(ApplyEdits(PocketField, best.Edits))) << EditOperations(best.Edits).front();
    EXPECT_LE(ShareDistance(best.After), ShareDistance(one->Before) / 2);
    EXPECT_LE(ShareDistance(best.After), ShareDistance(one->Suggestions[1].After));
    EXPECT_EQ(best.After.Seed, ConfirmSeed(11));

    ASSERT_EQ(three->Suggestions.size(), one->Suggestions.size());
    for (std::size_t i = 0; i < one->Suggestions.size(); ++i) {
        EXPECT_EQ(three->Suggestions[i].Edits, one->Suggestions[i].Edits);
        EXPECT_EQ(three->Suggestions[i].After.FirstOfDecided.Count, one->Suggestions[i].After.FirstOfDecided.Count);
        EXPECT_EQ(three->Suggestions[i].After.Rounds, one->Suggestions[i].After.Rounds);
    }
}

TEST(BalanceSuggest, StopsWhenCancelled)
{
    const std::atomic<bool> cancel = true;
    EXPECT_FALSE(SuggestBalance(PocketField, SmallSearch(2), {}, &cancel));
}
} // namespace
