#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

/// How well a bot plays, from a beginner's late reactions to a planner of traps.
enum class TBotLevel : std::uint8_t { Novice, Skilled, Expert };
inline constexpr std::array AllBotLevels{TBotLevel::Novice, TBotLevel::Skilled, TBotLevel::Expert};

/// The level's word on the command line and in JSON: "novice", "skilled" or "expert".
std::string_view BotLevelName(TBotLevel level);
/// The level `name` names, if any.
std::optional<TBotLevel> BotLevelNamed(std::string_view name);
