/*
 * Turns bot levels into their words and back through one table indexed by each level's value, so
 * the table's order must follow the enum's.
 */
#include "BotLevel.h"

namespace
{
constexpr std::array<std::string_view, AllBotLevels.size()> LevelNames{"novice", "skilled", "expert"};
} // namespace

std::string_view BotLevelName(TBotLevel level)
{
    return LevelNames[static_cast<std::size_t>(level)];
}

std::optional<TBotLevel> BotLevelNamed(std::string_view name)
{
    for (const TBotLevel level : AllBotLevels)
        if (BotLevelName(level) == name)
            return level;
    return std::nullopt;
}
