#pragma once

#include "BotLevel.h"

/// Everything that sets how a bot plays: what it walks to and how much each thing is worth,
/// how far it looks, and the human flaws of the weaker levels. A bot is given one of these;
/// its file holds no weights of its own.
struct TBotSkill
{
    // What a cell is worth to walk to, in points; a goal's score is its worth over its distance.
    // These came from play: they rank a catch above everything but popping a caught player, an
    // item above a box, and a box above merely standing in line with the other player.
    int PoppingWorth = 1000;
    int CatchWorth = 400; ///< a drop there leaves the other player no way to survive
    int ItemWorth = 40;
    int SpentItemWorth = 4; ///< past its cap an item only keeps it from the other player
    int BoxWorth = 10;
    int OpponentInBlastWorth = 30;
    int DrivingWorth = 10; ///< a drop that takes some of the other player's room
    int CornerWorth = 12;  ///< for each safe cell a drop there takes from the other player

    /// At rest with nothing happening, the bot looks again this often (steps). Long enough to
    /// cost little, short enough that the other player has walked less than a cell.
    int RestRecheckSteps = 8;
    /// A cell where a drop had no way out is left alone this long (one second).
    int NoDropSteps = 60;
    /// A goal held on to stays unless another scores this much more (in percent), so the bot
    /// does not turn back and forth between two goals of about the same score.
    int SwitchGoalPercent = 150;
    /// Drops against the other player are weighed only this many cells beyond the bot's range.
    int AttackMargin = 2;
    /// Cells to walk to for a drop against the other player: the nearest this many, this far at most.
    int AttackTrials = 8;
    int AttackWalk = 5;
    /// A drop that leaves the other player this few safe cells corners it, when another balloon
    /// is in hand to finish the work.
    int CorneredCells = 4;
    /// A drop that takes this many safe cells from the other player drives it off. Only driving it
    /// off, a drop waits for another balloon in hand: spent, a single balloon came back each time
    /// to the same cell and was spent again, and the other player was never caught.
    int DrivingCells = 3;
    /// With nothing better to do the bot keeps this far from the other player (cells walked).
    int ApproachCells = 2;

    /// Steps from the other player's drop to the bot's answer to it, drawn evenly from this
    /// span at each drop. During them the bot keeps the keys it holds: a walk under way runs on
    /// into the next cell, so it also turns late. 0 sees a drop in the step it happens.
    int ReactionMin = 0;
    int ReactionMax = 0;
    /// One of the other player's drops in this many has its fuse misjudged as this many steps
    /// longer than it is, until the balloon bursts; 0 never misjudges.
    int MisjudgeOneIn = 0;
    int MisjudgeSteps = 0;
    /// Whether the bot misjudges its own balloons' fuses that way too.
    bool MisjudgesOwn = false;

    /// Plans drops against the other player's best escape, waiting for blasts to pass included:
    /// the (time, cell) places where it can still survive are counted with and without each
    /// drop, and a drop that leaves none is a catch, one that takes many a trap being laid.
    bool PlansEscapes = false;
    /// Places are counted over the steps a drop can still be planned for (walked to, up to
    /// AttackWalk cells away, and a second drop after it) and until its blast is over.
    int PlanAheadSteps = 0;
    /// With another balloon in hand, a drop after which a second one close by leaves the other
    /// player no place is worth this much: a trap of two drops.
    int TrapWorth = 0;
    /// A drop that takes at least this share (in percent) of the other player's places is
    /// worth looking for such a second drop: fewer would rarely trap, and each look costs.
    int FollowUpPercent = 0;
    /// Otherwise, with another balloon in hand, points for each place a drop takes, up to
    /// TrapWorth / 2.
    int TrapWorthPerPlace = 0;
    /// A box that lies nearer the other player's start than the bot's own is worth this much
    /// more: what it holds would otherwise go to the other player.
    int ContestedBoxWorth = 0;
};

/// The skill of each level.
TBotSkill SkillOf(TBotLevel level);
