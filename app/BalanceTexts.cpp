#include "BalanceTexts.h"

#include <QStringList>

namespace
{

QString Percent(double share)
{
    return QString::number(100 * share, 'f', 1);
}

QString IntervalText(const TInterval &interval)
{
    return QStringLiteral("95 % 区间 %1–%2 %").arg(Percent(interval.Low), Percent(interval.High));
}

// "490（49.0 %，95 % 区间 45.9–52.1 %）"
QString ShareText(const TRoundShare &share)
{
    return QStringLiteral("%1（%2 %，%3）").arg(share.Count).arg(Percent(share.Share), IntervalText(share.Interval));
}

// Player one's share of the decided rounds stands for both starts: player two's is the rest.
QString DecidedText(const TBalanceReport &report)
{
    return QStringLiteral("已分胜负的回合中玩家一胜 %1 %（%2）")
        .arg(Percent(report.FirstOfDecided.Share), IntervalText(report.FirstOfDecided.Interval));
}

QString VerdictLine(const TBalanceReport &report)
{
    switch (report.Verdict) {
    case TBalanceVerdict::Stalemate:
        return QStringLiteral("僵局：%1 % 的回合打满时限").arg(QString::number(100 * report.Timeouts.Share, 'f', 0));
    case TBalanceVerdict::Unfair: {
        const QString favoured =
            report.FirstOfDecided.Share > 0.5 ? QStringLiteral("玩家一") : QStringLiteral("玩家二");
        return QStringLiteral("不公平：%1的出生点胜得明显更多（%2，%3）")
            .arg(favoured, DecidedText(report), QString::fromStdString(BalancePValueText(report.PValue)));
    }
    case TBalanceVerdict::Fair:
        break;
    }
    if (report.Wins[0].Count + report.Wins[1].Count == 0)
        return QStringLiteral("公平：没有一局分出胜负");
    return QStringLiteral("公平：两个出生点的胜率没有明显差别（%1）").arg(DecidedText(report));
}

QString WinRate(const char *player, const TRoundShare &wins)
{
    return QStringLiteral("%1的出生点胜率：%2 %（%3）")
        .arg(QString::fromUtf8(player), Percent(wins.Share), IntervalText(wins.Interval));
}

} // namespace

QString BalanceSummary(const TBalanceReport &report)
{
    return QStringList{VerdictLine(report), QString(), WinRate("玩家一", report.Wins[0]),
                       WinRate("玩家二", report.Wins[1])}
        .join(QLatin1Char('\n'));
}

QString BalanceDetails(const TBalanceReport &report)
{
    return QStringList{
        QStringLiteral("回合：%1").arg(report.Rounds),
        QStringLiteral("玩家一胜：%1").arg(ShareText(report.Wins[0])),
        QStringLiteral("玩家二胜：%1").arg(ShareText(report.Wins[1])),
        QStringLiteral("平局：%1").arg(ShareText(report.Draws)),
        QStringLiteral("超时：%1").arg(ShareText(report.Timeouts)),
        QStringLiteral("两个出生点的差别：%1（双侧检验，已分胜负的回合）")
            .arg(QString::fromStdString(BalancePValueText(report.PValue))),
        QStringLiteral("回合时长：平均 %1 秒，中位 %2 秒")
            .arg(QString::number(report.MeanSeconds, 'f', 1), QString::number(report.MedianSeconds, 'f', 1)),
        QStringLiteral("每回合拾取道具：%1").arg(QString::number(report.ItemsPerRound, 'f', 2)),
        QStringLiteral("被自己的水球困住：%1 次").arg(report.SelfTraps),
    }
        .join(QLatin1Char('\n'));
}
