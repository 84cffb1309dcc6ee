/*
 * Turns a balance report into the text mapctl prints for a reader, and into one compact JSON line.
 * Small printf-style helpers build each aligned line, and BalanceText stacks them in a fixed
 * order. It adds one verdict line for each bot level in report.Levels and ends with the map's own
 * verdict line. BalanceJson builds the same figures through ReportJson: once for the whole report
 * and once for each level, adding the map name and the level names. Both results end in a newline.
 */
#include "BalanceText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace
{
// Formats with the C printf rules, so each argument's type must match its conversion; callers pass
// std::string values as c_str().
std::string Text(const char *pattern, auto... values)
{
    char text[240];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

std::string Line(const char *pattern, auto... values)
{
    // Appends the newline that ends every printed line, so callers can join Line results with +
    // and nothing between them.
    return Text(pattern, values...) + '\n';
}

std::string ShareLine(const char *name, const TRoundShare &share)
{
    // Shares and interval bounds are fractions printed as percentages: a share of 0.523 with
    // bounds 0.49 and 0.556 reads 52.3 % (95 % 49.0-55.6). The name is padded to 16 columns to
    // line up with the other rows.
    return Line("  %-16s %6d  %5.1f %%  (95 %% %.1f-%.1f)", name, share.Count, 100 * share.Share,
                100 * share.Interval.Low, 100 * share.Interval.High);
}

std::string SecondsText(const std::optional<double> &seconds)
{
    // An empty optional prints as the word never in place of a time.
    return seconds ? Text("%.1f s", *seconds) : "never";
}

// "items 2.30 a round, the first at 12.5 s; open ground at 0.3 s, 4.1 s a round in dead ends;
// caught 120 times; 30 of 200 losses within 3 cells of its start"
std::string MeansLine(int player, const TStartMeans &means)
{
    // Players count from zero in code and from one in the text, hence player + 1. Caught is
    // widened to long long to match %lld, and NearStartCells fills the last %d.
    return Line("  player %d's start  items %.2f a round, the first at %s; open ground at %s, %.1f s a round in "
                "dead ends; caught %lld times; %d of %d losses within %d cells of its start",
                player + 1, means.ItemsPerRound, SecondsText(means.FirstItemSeconds).c_str(),
                SecondsText(means.OpenGroundSeconds).c_str(), means.DeadEndSecondsPerRound,
                static_cast<long long>(means.Caught), means.LossesNearStart, means.Losses, NearStartCells);
}

QJsonArray IntervalJson(const TInterval &interval)
{
    // An interval becomes the two-element array [low, high], kept as fractions, unlike the
    // percentages of the text.
    return {interval.Low, interval.High};
}

QJsonValue SecondsJson(const std::optional<double> &seconds)
{
    // An empty optional becomes JSON null, so a reader can tell a missing time from a time of
    // zero.
    return seconds ? QJsonValue(*seconds) : QJsonValue(QJsonValue::Null);
}

// Exact up to the largest 64-bit signed number; a larger seed comes out rounded.
QJsonValue SeedJson(std::uint64_t seed)
{
    // For example, 2^63 - 1 stays an integer here, while 2^63 takes the double path below.
    if (seed <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
        return QJsonValue(static_cast<qint64>(seed));
    return QJsonValue(static_cast<double>(seed));
}

QJsonObject MeansJson(const TStartMeans &means)
{
    // The keys carry the same figures as MeansLine, with times as numbers or null instead of text.
    return {
        {u"items_per_round"_s, means.ItemsPerRound},
        {u"first_item_seconds"_s, SecondsJson(means.FirstItemSeconds)},
        {u"open_ground_seconds"_s, SecondsJson(means.OpenGroundSeconds)},
        {u"dead_end_seconds_per_round"_s, means.DeadEndSecondsPerRound},
        {u"caught"_s, static_cast<double>(means.Caught)},
        {u"losses"_s, means.Losses},
        {u"losses_near_start"_s, means.LossesNearStart},
    };
}

QJsonObject ReportJson(const TBalanceReport &report)
{
    const TBalanceJudgement &judgement = report.Judgement;
    // Used for the whole report and for each level, so both share one set of keys. Wins and their
    // intervals are arrays indexed by player from zero, while favoured numbers the player from one
    // and is null when there is none. The margin is the constant FairMargin, not a figure of the
    // report.
    return {
        {u"rounds"_s, report.Rounds},
        {u"wins"_s, QJsonArray{report.Wins[0].Count, report.Wins[1].Count}},
        {u"win_intervals"_s, QJsonArray{IntervalJson(report.Wins[0].Interval), IntervalJson(report.Wins[1].Interval)}},
        {u"draws"_s, report.Draws.Count},
        {u"draw_interval"_s, IntervalJson(report.Draws.Interval)},
        {u"timeouts"_s, report.Timeouts.Count},
        {u"timeout_interval"_s, IntervalJson(report.Timeouts.Interval)},
        {u"first_share_of_decided"_s, report.FirstOfDecided.Share},
        {u"first_share_of_decided_interval"_s, IntervalJson(judgement.Interval)},
        {u"confidence"_s, judgement.Confidence},
        {u"p_value"_s, judgement.PValue},
        {u"verdict"_s, QString::fromLatin1(BalanceVerdictName(judgement.Verdict))},
        {u"verdict_line"_s, QString::fromStdString(BalanceVerdictLine(report))},
        {u"favoured"_s, judgement.Favoured ? QJsonValue(*judgement.Favoured + 1) : QJsonValue(QJsonValue::Null)},
        {u"margin"_s, FairMargin},
        {u"seed"_s, SeedJson(report.Seed)},
        {u"mean_seconds"_s, report.MeanSeconds},
        {u"median_seconds"_s, report.MedianSeconds},
        {u"items_per_round"_s, report.ItemsPerRound},
        {u"self_traps"_s, report.SelfTraps},
        {u"starts"_s, QJsonArray{MeansJson(report.Means[0]), MeansJson(report.Means[1])}},
    };
}
} // namespace

std::string BalanceText(const std::string &mapName, const TBalanceReport &report)
{
    const TBalanceJudgement &judgement = report.Judgement;
    // Each level report's Level is dereferenced, so every entry of report.Levels must hold one.
    std::string levels;
    for (const TBalanceReport &level : report.Levels)
        levels +=
            Line("  %-16s %s", std::string(BotLevelName(*level.Level)).c_str(), BalanceVerdictLine(level).c_str());
    // The order here is the layout the reader sees: the counts, whether the starts differ (yes
    // when the p-value is below BalanceErrorLevel), timing, items, each start's means, the level
    // verdicts, the fair band, and last the verdict. If FairMargin were 0.05, the margin line
    // would read from 45 to 55 %.
    return mapName + '\n' +
           Line("  %-16s %6d  (seed %llu)", "rounds", report.Rounds, static_cast<unsigned long long>(report.Seed)) +
           ShareLine("player 1 wins", report.Wins[0]) + ShareLine("player 2 wins", report.Wins[1]) +
           ShareLine("draws", report.Draws) + ShareLine("timeouts", report.Timeouts) +
           Line("  %-16s %s (%s, two-sided, decided rounds)", "starts differ",
                judgement.PValue < BalanceErrorLevel ? "yes" : "no", BalancePValueText(judgement.PValue).c_str()) +
           Line("  %-16s mean %.1f s, median %.1f s", "round length", report.MeanSeconds, report.MedianSeconds) +
           Line("  %-16s %.0f %% of rounds reach the cap", "pace", 100 * report.Timeouts.Share) +
           Line("  %-16s %.2f", "items per round", report.ItemsPerRound) + MeansLine(0, report.Means[0]) +
           MeansLine(1, report.Means[1]) + levels +
           Line("  %-16s %s: a share of decided rounds from %.0f to %.0f %% is fair", "margin",
                BalanceMarginText().c_str(), 100 * (0.5 - FairMargin), 100 * (0.5 + FairMargin)) +
           "  " + BalanceVerdictLine(report) + '\n';
}

std::string BalanceJson(const std::string &mapName, const TBalanceReport &report)
{
    // The level objects reuse ReportJson and carry a level name where the top object carries the
    // map name. The compact form keeps everything on one line, and the trailing newline gives one
    // JSON object per line.
    QJsonObject object = ReportJson(report);
    object.insert(u"map"_s, QString::fromStdString(mapName));
    QJsonArray levels;
    for (const TBalanceReport &level : report.Levels) {
        QJsonObject levelObject = ReportJson(level);
        levelObject.insert(u"level"_s, QString::fromUtf8(BotLevelName(*level.Level)));
        levels.append(levelObject);
    }
    object.insert(u"levels"_s, levels);
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() + '\n';
}
