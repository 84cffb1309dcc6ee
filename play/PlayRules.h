#pragma once

#include <algorithm>
#include <limits>

/// The play-test's timings, in steps of 1/60 s, and its caps.
inline constexpr int WalkStepsBase = 16;    ///< a walk with no skates
inline constexpr int WalkStepsPerSkate = 2; ///< each skate shortens a walk by this much
inline constexpr int MaxSkates = 3;
inline constexpr int PushHoldSteps = 12;    ///< a direction held at rest this long pushes
inline constexpr int FuseSteps = 180;       ///< a balloon bursts this long after its drop
inline constexpr int BlastSteps = 30;       ///< a blast covers its cells this long
inline constexpr int SphereSteps = 180;     ///< a water sphere bursts by itself this long after the trap
inline constexpr int SphereBurstSteps = 40; ///< from a sphere's burst to its player being out
inline constexpr int MaxRange = 7;
inline constexpr int MaxCapacity = 6;

/// The longest run a play-test may ask for: the rules add their timings to the step count, and
/// this leaves room for the longest of them in an int.
inline constexpr int MaxPlaySteps = 1'000'000'000;
static_assert(MaxPlaySteps <=
              std::numeric_limits<int>::max() -
                  std::max({FuseSteps, BlastSteps, SphereSteps, SphereBurstSteps, WalkStepsBase, PushHoldSteps}));
