#pragma once

#include "MapGeometry.h"
#include "PlayCells.h"
#include "PlayRules.h"
#include "THeldDirections.h"
#include "TMapDocument.h"
#include "TSplitMix64.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// Steps of the simulation per second of play.
inline constexpr int StepsPerSecond = 60;

/// The keys of one player: four directions and the balloon key.
enum class TPlayKey : std::uint8_t { Up, Down, Left, Right, Bomb };

/// A key going down or up for one player (0 or 1). The balloon key counts only going down.
struct TKeyChange
{
    int Player = 0;
    TPlayKey Key = TPlayKey::Up;
    bool Pressed = true;
    friend bool operator==(const TKeyChange &, const TKeyChange &) = default;
};

enum class TItemKind : std::uint8_t { Water, Flask, Skate };

/// One player as a step leaves it.
struct TPlayerState
{
    TPlayCell From;    ///< the cell at rest, or the cell a walk leaves
    TPlayCell To;      ///< the cell a walk enters; From at rest
    int WalkStart = 0; ///< the step the walk started
    int WalkSteps = 0; ///< the walk's length in steps; 0 at rest
    TDirection Facing = TDirection::Down;
    int Range = 1;    ///< blast arm length
    int Capacity = 1; ///< balloons on the field at once
    int Skates = 0;
    std::optional<int> TrappedAt; ///< the step a blast caught the player
    std::optional<int> PoppedAt;  ///< the step its water sphere burst
    bool Out = false;

    bool Walking() const { return WalkSteps != 0; }
    /// The first step from `step` on in which the player may set off again: `step` itself at
    /// rest, else the step its walk ends.
    int FreeAt(int step) const { return Walking() ? std::max(step, WalkStart + WalkSteps) : step; }
    /// The cell the rules place the player on during `step`.
    TPlayCell CellAt(int step) const;
};

struct TBalloon
{
    TPlayCell Cell;
    int Owner = 0;
    int DroppedAt = 0;
};

/// How a covered cell of a blast is drawn.
enum class TBlastPiece : std::uint8_t { Centre, Horizontal, Vertical, EndUp, EndDown, EndLeft, EndRight };

struct TBlastCell
{
    TPlayCell Cell;
    TBlastPiece Piece = TBlastPiece::Centre;
    int MadeAt = 0; ///< the blast covers the cell in steps MadeAt ... MadeAt + 29
};

/// An item lying on the field (only those that have appeared).
struct TItem
{
    TPlayCell Cell;
    TItemKind Kind = TItemKind::Water;
    int AppearedAt = 0;
};

/// A pushed object on its way: the grid already holds it at To.
struct TSlide
{
    TPlayCell From;
    TPlayCell To;
    int Start = 0;
    int Steps = 0;
};

struct TRoundEnd
{
    int Step = 0;
    std::optional<int> Winner; ///< 0 or 1; empty for a draw
};

/// What a step did, in the words of `mapctl play`.
enum class TPlayEventKind : std::uint8_t {
    Balloon, ///< Player dropped a balloon on Cell
    Burst,   ///< the balloon on Cell burst
    Destroy, ///< the object on Cell was destroyed
    Walk,    ///< Player started a walk into Cell
    Push,    ///< Player pushed the object on Cell to To
    Trap,    ///< a blast caught Player on Cell
    Pop,     ///< Player's water sphere burst
    Pick,    ///< Player picked up the Item on Cell
    Item,    ///< an Item appeared on Cell
    Out,     ///< Player is out
    End,     ///< the round ended; Player won, or -1 for a draw
};

struct TPlayEvent
{
    TPlayEventKind Kind = TPlayEventKind::Balloon;
    int Player = 0;
    TPlayCell Cell;
    TPlayCell To;
    TItemKind Item = TItemKind::Water;
    friend bool operator==(const TPlayEvent &, const TPlayEvent &) = default;
};

/// One round of the play-test on a copy of a map: fed key changes one step at a time,
/// read as a state. The window and `mapctl play` both run it, so they agree step for step.
class TPlayRound
{
public:
    /// The first player (0 or 1) whose start lies outside the field, if any: such a map
    /// cannot be played.
    static std::optional<int> PlayerOutsideField(const TMapDocument &map);

    /// Requires both starts inside the field.
    TPlayRound(const TMapDocument &map, std::uint64_t seed);

    /// Runs step number Steps() with `changes` as its key changes, then counts it.
    /// Does nothing once the round has ended.
    void Step(std::span<const TKeyChange> changes);

    /// Steps run so far; the state is as the last of them left it.
    int Steps() const;
    const TMapGrid &Grid() const;
    const std::array<TPlayerState, 2> &Players() const;
    const std::vector<TBalloon> &Balloons() const;
    const std::vector<TBlastCell> &Blasts() const;
    const std::vector<TItem> &Items() const;
    const std::vector<TSlide> &Slides() const;
    const std::optional<TRoundEnd> &End() const;
    /// What the last step did, in the order of its phases; empty before the first step.
    const std::vector<TPlayEvent> &Events() const;

private:
    template <typename T> using TCellGrid = std::array<std::array<T, MapRows>, MapCols>;

    /// What one player's keys ask of the rules.
    struct TControls
    {
        THeldDirections Held;
        bool Bomb = false; ///< the balloon key went down in this step
        int PushSteps = 0; ///< consecutive steps at rest held toward a pushable object
        TDirection PushDirection = TDirection::Down;
    };

    /// An item drawn from a destroyed object, lying hidden until its blast ends.
    struct THiddenItem
    {
        TPlayCell Cell;
        TItemKind Kind = TItemKind::Water;
        int AppearsAt = 0;
    };

    // The phases of a step, in their order.
    void ApplyKey(const TKeyChange &change);
    void DropBalloons();
    void BurstBalloons();
    void MoveWalkers();
    void TrapPlayers();
    void PopSpheres();
    void PickUpItems();
    void EndBlasts();
    void ShowItems();
    void TimeOutSpheres();
    void PutPlayersOut();

    // Walking and pushing.
    void EndWalk(int player);
    void StartWalkOrPush(int player);
    bool TryPush(int player, TDirection direction, TPlayCell object);
    bool CanTakePushedObject(TPlayCell cell) const;
    void StartWalk(int player, TPlayCell to);
    int WalkDuration(int player) const;

    // Balloons and blasts.
    bool TryDrop(int player);
    int BalloonsOf(int player) const;
    void QueueFusesThatEnd();
    void Blast(const TBalloon &balloon);
    void BlastArm(const TBalloon &balloon, TDirection direction);
    void QueueBurst(TPlayCell cell);
    void ClearBurstRemains();
    bool Covered(TPlayCell cell) const;

    // Items.
    void DrawItems();
    bool HasHiddenItem(TPlayCell cell) const;
    void PickUp(int player, std::size_t item);

    bool HoldsObject(TPlayCell cell) const;
    void Report(TPlayEventKind kind, int player, TPlayCell cell, TPlayCell to = {}, TItemKind item = TItemKind::Water);

    TMapGrid FGrid{};
    std::array<TPlayerState, 2> FPlayers{};
    std::array<TControls, 2> FControls{};
    std::vector<TBalloon> FBalloons;
    std::vector<TBlastCell> FBlasts;
    std::vector<TItem> FItems;
    std::vector<THiddenItem> FHiddenItems;
    std::vector<TSlide> FSlides;
    std::optional<TRoundEnd> FEnd;
    std::vector<TPlayEvent> FEvents;
    TSplitMix64 FRandom;
    int FStep = 0;

    // What the grid alone does not tell, kept per cell so no rule scans a list.
    TCellGrid<bool> FBalloonAt{};
    TCellGrid<bool> FItemAt{};
    TCellGrid<int> FCoveredUntil{}; ///< the last step a blast covers the cell; -1 none

    // Scratch of the bursts, kept to reuse its memory step after step.
    std::vector<TPlayCell> FBursting;  ///< balloons bursting in this step, in the order found
    std::vector<TPlayCell> FDestroyed; ///< objects the step's arms reach
    std::vector<TPlayCell> FBurnt;     ///< items the step's arms reach
};
