/*
 * Turns a balance report into two Chinese texts: a short summary and a full list of figures. The
 * summary has the verdict, the pace, the seed and each start's win rate. The details have the
 * counts, the p-value, the durations, the per-start means, and then one verdict line for each
 * entry in report.Levels. Small helpers format the figures. VerdictLine is reused on each level's
 * own report, so every level is judged by its own decided rounds.
 */
#include "BalanceTexts.h"

#include "BotLevelText.h"

#include <QStringList>

namespace
{

QString Percent(double share)
{
    // The share is a fraction, so 0.49 becomes "49.0" with one decimal.
    return QString::number(100 * share, 'f', 1);
}

QString IntervalText(const TInterval &interval, double confidence)
{
    // With 'g' and 4 digits the confidence drops trailing zeros: 0.95 gives "95" and 0.999 gives
    // "99.9". The bounds go through Percent.
    return QStringLiteral("%1 % 区间 %2–%3 %")
        .arg(QString::number(100 * confidence, 'g', 4), Percent(interval.Low), Percent(interval.High));
}

// "490（49.0 %，95 % 区间 45.9–52.1 %）"
QString ShareText(const TRoundShare &share)
{
    // The integer arg fills %1 first, and the two-string arg then fills %2 and %3.
    return QStringLiteral("%1（%2 %，%3）")
        .arg(share.Count)
        .arg(Percent(share.Share), IntervalText(share.Interval, 0.95));
}

// Player one's share of the decided rounds stands for both starts: player two's is the rest.
QString DecidedText(const TBalanceReport &report)
{
    const TBalanceJudgement &judgement = report.Judgement;
    // Uses the judgement's own interval and confidence, not the fixed 0.95 that the win-rate lines
    // use.
    return QStringLiteral("已分胜负的回合中玩家一胜 %1 %（%2）")
        .arg(Percent(report.FirstOfDecided.Share), IntervalText(judgement.Interval, judgement.Confidence));
}

QString MarginText()
{
    return QString::fromStdString(BalanceMarginText());
}

QString VerdictLine(const TBalanceReport &report)
{
    const TBalanceJudgement &judgement = report.Judgement;
    // With no decided rounds the line reads undecided before the verdict is consulted.
    if (report.Wins[0].Count + report.Wins[1].Count == 0)
        return QStringLiteral("未定：没有一局分出胜负，请多打几局");
    switch (judgement.Verdict) {
    case TBalanceVerdict::Unfair:
        // Favoured is dereferenced here, so this case relies on it being set; 0 means player one's
        // start.
        return QStringLiteral("不公平：%1的出生点胜得明显更多（%2，%3），超出 %4 的界限")
            .arg(*judgement.Favoured == 0 ? QStringLiteral("玩家一") : QStringLiteral("玩家二"), DecidedText(report),
                 QString::fromStdString(BalancePValueText(judgement.PValue)), MarginText());
    case TBalanceVerdict::Fair:
        return QStringLiteral("公平：%1，在 %2 的界限之内").arg(DecidedText(report), MarginText());
    case TBalanceVerdict::Undecided:
        // Undecided breaks out of the switch to the final return, as does any value outside the
        // enum.
        break;
    }
    return QStringLiteral("未定：%1，请多打几局").arg(DecidedText(report));
}

QString PaceLine(const TBalanceReport &report)
{
    // 'f' with 0 decimals gives a whole percent, e.g. 0.126 gives "13".
    return QStringLiteral("节奏：%1 % 的回合打满时限").arg(QString::number(100 * report.Timeouts.Share, 'f', 0));
}

QString WinRate(const char *player, const TRoundShare &wins)
{
    return QStringLiteral("%1的出生点胜率：%2 %（%3）")
        .arg(QString::fromUtf8(player), Percent(wins.Share), IntervalText(wins.Interval, 0.95));
}

QString SecondsText(const std::optional<double> &seconds)
{
    // An empty value means the event never happened in any round.
    return seconds ? QStringLiteral("%1 秒").arg(QString::number(*seconds, 'f', 1)) : QStringLiteral("从未");
}

QString MeansLine(const char *player, const TStartMeans &means)
{
    // The five-string arg fills %1 to %5. Each following integer arg fills the lowest placeholder
    // left: %6 Caught, %7 Losses, %8 LossesNearStart, %9 NearStartCells.
    return QStringLiteral("%1的出生点：每回合拾取道具 %2 个，首个道具在 %3；到达开阔地在 %4，每回合在死路中 %5 "
                          "秒；被困 %6 次；%7 次失利中 %8 次被困在出生点 %9 格之内")
        .arg(QString::fromUtf8(player), QString::number(means.ItemsPerRound, 'f', 2),
             SecondsText(means.FirstItemSeconds), SecondsText(means.OpenGroundSeconds),
             QString::number(means.DeadEndSecondsPerRound, 'f', 1))
        .arg(means.Caught)
        .arg(means.Losses)
        .arg(means.LossesNearStart)
        .arg(NearStartCells);
}

} // namespace

QString BalanceSummary(const TBalanceReport &report)
{
    // The seed text holds %1 twice, and arg replaces both. The empty QString becomes a blank line
    // between the header block and the win rates.
    return QStringList{VerdictLine(report),
                       PaceLine(report),
                       QStringLiteral("种子：%1（mapctl balance --seed %1 可重现）").arg(report.Seed),
                       QString(),
                       WinRate("玩家一", report.Wins[0]),
                       WinRate("玩家二", report.Wins[1])}
        .join(QLatin1Char('\n'));
}

QString BalanceDetails(const TBalanceReport &report)
{
    QStringList lines{
        QStringLiteral("回合：%1").arg(report.Rounds),
        QStringLiteral("玩家一胜：%1").arg(ShareText(report.Wins[0])),
        QStringLiteral("玩家二胜：%1").arg(ShareText(report.Wins[1])),
        QStringLiteral("平局：%1").arg(ShareText(report.Draws)),
        QStringLiteral("超时：%1").arg(ShareText(report.Timeouts)),
        QStringLiteral("两个出生点的差别：%1（双侧检验，已分胜负的回合）")
            .arg(QString::fromStdString(BalancePValueText(report.Judgement.PValue))),
        QStringLiteral("回合时长：平均 %1 秒，中位 %2 秒")
            .arg(QString::number(report.MeanSeconds, 'f', 1), QString::number(report.MedianSeconds, 'f', 1)),
        QStringLiteral("每回合拾取道具：%1").arg(QString::number(report.ItemsPerRound, 'f', 2)),
        QStringLiteral("被自己的水球困住：%1 次").arg(report.SelfTraps),
        MeansLine("玩家一", report.Means[0]),
        MeansLine("玩家二", report.Means[1]),
    };
    // Each level is a nested report whose Level is dereferenced, so these entries rely on it being
    // set.
    for (const TBalanceReport &level : report.Levels)
        lines << QStringLiteral("%1（%2 局）：%3")
                     .arg(BotLevelText(*level.Level))
                     .arg(level.Rounds)
                     .arg(VerdictLine(level));
    return lines.join(QLatin1Char('\n'));
}
