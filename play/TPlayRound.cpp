/*
 * Runs one round of play from a map and a seed and exposes its state read-only. The constructor
 * copies the map's grid and puts each player at rest on its start cell. Step first applies the key
 * changes, then runs the phases in a fixed order, and advances the step counter last. Events holds
 * only what the most recent step reported.
 */
#include "TPlayRound.h"

#include "MapCells.h"

TPlayCell TPlayerState::CellAt(int step) const
{
    // A walker counts as on its target from halfway through the walk. With WalkStart 10 and
    // WalkSteps 7, the half is 3, so steps 10 to 12 give From and step 13 on gives To.
    return Walking() && step >= WalkStart + WalkSteps / 2 ? To : From;
}

std::optional<int> TPlayRound::PlayerOutsideField(const TMapDocument &map)
{
    // Player 0 is checked before player 1, so the first one whose start lies outside the grid is
    // reported.
    for (int player = 0; player < 2; ++player)
        if (!StartInGrid(map.FPlayers[player]))
            return player;
    return std::nullopt;
}

TPlayRound::TPlayRound(const TMapDocument &map, std::uint64_t seed) : FGrid(map.FMap), FRandom(seed)
{
    for (int player = 0; player < 2; ++player) {
        FPlayers[player].From = StartCell(map.FPlayers[player]);
        // From and To are equal, so the player starts at rest.
        FPlayers[player].To = FPlayers[player].From;
    }
    for (auto &column : FCoveredUntil)
        column.fill(-1);
}

// The phases run in one fixed order so that the window and mapctl agree step for step.
void TPlayRound::Step(std::span<const TKeyChange> changes)
{
    // Once the round has ended, further calls change nothing, and the final events stay readable.
    if (FEnd)
        return;
    // A reader that skips a step loses that step's events, which is why the bot treats a missed
    // step as a change.
    FEvents.clear();
    // Keys take effect in the step they are given for, before any balloon drops or walk moves.
    for (const TKeyChange &change : changes)
        ApplyKey(change);
    DropBalloons();
    BurstBalloons();
    MoveWalkers();
    TrapPlayers();
    PopSpheres();
    PickUpItems();
    EndBlasts();
    ShowItems();
    TimeOutSpheres();
    PutPlayersOut();
    ++FStep;
}

void TPlayRound::ApplyKey(const TKeyChange &change)
{
    TControls &controls = FControls[change.Player];
    if (change.Key == TPlayKey::Bomb) {
        // A release never clears the bomb key here, so a press and a release in one batch still
        // leave it set.
        controls.Bomb = controls.Bomb || change.Pressed;
        return;
    }
    // The cast needs every direction key to share its TDirection value, and only Right is checked.
    static_assert(static_cast<int>(TPlayKey::Right) == static_cast<int>(TDirection::Right));
    const auto direction = static_cast<TDirection>(change.Key);
    if (change.Pressed)
        controls.Held.Press(direction);
    else
        controls.Held.Release(direction);
}

bool TPlayRound::HoldsObject(TPlayCell cell) const
{
    return HasObject(FGrid[cell.Col][cell.Row]);
}

void TPlayRound::Report(TPlayEventKind kind, int player, TPlayCell cell, TPlayCell to, TItemKind item)
{
    FEvents.push_back({kind, player, cell, to, item});
}

int TPlayRound::Steps() const
{
    return FStep;
}

const TMapGrid &TPlayRound::Grid() const
{
    return FGrid;
}

const std::array<TPlayerState, 2> &TPlayRound::Players() const
{
    return FPlayers;
}

const std::vector<TBalloon> &TPlayRound::Balloons() const
{
    return FBalloons;
}

const std::vector<TBlastCell> &TPlayRound::Blasts() const
{
    return FBlasts;
}

const std::vector<TItem> &TPlayRound::Items() const
{
    return FItems;
}

const std::vector<TSlide> &TPlayRound::Slides() const
{
    return FSlides;
}

const std::optional<TRoundEnd> &TPlayRound::End() const
{
    return FEnd;
}

const std::vector<TPlayEvent> &TPlayRound::Events() const
{
    return FEvents;
}
