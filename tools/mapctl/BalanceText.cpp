#include "BalanceText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace
{
std::string Line(const char *pattern, auto... values)
{
    char text[200];
    std::snprintf(text, sizeof text, pattern, values...);
    return std::string(text) + '\n';
}

std::string ShareLine(const char *name, const TRoundShare &share)
{
    return Line("  %-16s %6d  %5.1f %%  (95 %% %.1f-%.1f)", name, share.Count, 100 * share.Share,
                100 * share.Interval.Low, 100 * share.Interval.High);
}

QJsonArray IntervalJson(const TInterval &interval)
{
    return {interval.Low, interval.High};
}
} // namespace

std::string BalanceText(const std::string &mapName, const TBalanceReport &report)
{
    const bool differ = report.PValue < 0.05;
    return mapName + '\n' + Line("  %-16s %6d", "rounds", report.Rounds) + ShareLine("player 1 wins", report.Wins[0]) +
           ShareLine("player 2 wins", report.Wins[1]) + ShareLine("draws", report.Draws) +
           ShareLine("timeouts", report.Timeouts) +
           Line("  %-16s %s (%s, two-sided, decided rounds)", "starts differ", differ ? "yes" : "no",
                BalancePValueText(report.PValue).c_str()) +
           Line("  %-16s mean %.1f s, median %.1f s", "round length", report.MeanSeconds, report.MedianSeconds) +
           Line("  %-16s %.2f", "items per round", report.ItemsPerRound) + "  " + BalanceVerdictLine(report) + '\n';
}

std::string BalanceJson(const std::string &mapName, const TBalanceReport &report)
{
    const QJsonObject object{
        {u"map"_s, QString::fromStdString(mapName)},
        {u"rounds"_s, report.Rounds},
        {u"wins"_s, QJsonArray{report.Wins[0].Count, report.Wins[1].Count}},
        {u"win_intervals"_s, QJsonArray{IntervalJson(report.Wins[0].Interval), IntervalJson(report.Wins[1].Interval)}},
        {u"draws"_s, report.Draws.Count},
        {u"draw_interval"_s, IntervalJson(report.Draws.Interval)},
        {u"timeouts"_s, report.Timeouts.Count},
        {u"timeout_interval"_s, IntervalJson(report.Timeouts.Interval)},
        {u"first_share_of_decided"_s, report.FirstOfDecided.Share},
        {u"first_share_of_decided_interval"_s, IntervalJson(report.FirstOfDecided.Interval)},
        {u"p_value"_s, report.PValue},
        {u"verdict"_s, QString::fromLatin1(BalanceVerdictName(report.Verdict))},
        {u"verdict_line"_s, QString::fromStdString(BalanceVerdictLine(report))},
        {u"mean_seconds"_s, report.MeanSeconds},
        {u"median_seconds"_s, report.MedianSeconds},
        {u"items_per_round"_s, report.ItemsPerRound},
        {u"self_traps"_s, report.SelfTraps},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() + '\n';
}
