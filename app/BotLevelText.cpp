/*
 * Gives the bot levels their Chinese names and steps through AllBotLevels in a cycle.
 */
#include "BotLevelText.h"

#include <algorithm>

QString BotLevelText(TBotLevel level)
{
    switch (level) {
    case TBotLevel::Novice:
        return QStringLiteral("新手");
    case TBotLevel::Skilled:
        return QStringLiteral("熟手");
    case TBotLevel::Expert:
        break;
    }
    // Expert, and any value outside the enum, ends up here.
    return QStringLiteral("高手");
}

TBotLevel NextBotLevel(TBotLevel level)
{
    const auto at = std::ranges::find(AllBotLevels, level);
    // After the last entry the step wraps back to the first.
    return at + 1 == AllBotLevels.end() ? AllBotLevels.front() : *(at + 1);
}
