#pragma once

#include "MapGeometry.h"
#include "TMapDocument.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// Steps of the simulation per second of play.
inline constexpr int StepsPerSecond = 60;

/// A cell of the field, by column and row.
struct TPlayCell
{
    int Col = 0;
    int Row = 0;
    friend bool operator==(const TPlayCell &, const TPlayCell &) = default;
};

enum class TDirection : std::uint8_t { Up, Down, Left, Right };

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
    TPlayCell From;           ///< the cell at rest, or the cell a walk leaves
    TPlayCell To;             ///< the cell a walk enters; From at rest
    int WalkStart = 0;        ///< the step the walk started
    int WalkSteps = 0;        ///< the walk's length in steps; 0 at rest
    TDirection Facing = TDirection::Down;
    int Range = 1;            ///< blast arm length
    int Capacity = 1;         ///< balloons on the field at once
    int Skates = 0;
    std::optional<int> TrappedAt; ///< the step a blast caught the player
    std::optional<int> PoppedAt;  ///< the step its water sphere burst
    bool Out = false;

    bool Walking() const { return WalkSteps != 0; }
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
enum class TBlastPiece : std::uint8_t {
    Centre, Horizontal, Vertical, EndUp, EndDown, EndLeft, EndRight
};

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
};
