#include "TBalanceProgress.h"

TBalanceProgress::TBalanceProgress(const TMapDocument &map, const TBalanceOptions &options, QWidget *parent)
    : TWorkerProgress(parent), FMap(map), FOptions(options)
{
    setObjectName(QStringLiteral("BalanceProgress"));
    setWindowTitle(QStringLiteral("平衡分析"));
    setLabelText(options.Rounds ? QStringLiteral("平衡分析：电脑对电脑 %1 局，三个水平轮流").arg(*options.Rounds)
                                : QStringLiteral("平衡分析：电脑对电脑，三个水平轮流，分批打到得出结论（最多 %1 局）")
                                      .arg(BalanceLooks(options).back()));
    setRange(0, BalanceLooks(options).front());
}

std::optional<TBalanceReport> TBalanceProgress::Run()
{
    std::optional<TBalanceReport> report;
    const bool done = RunWorker([&](const std::atomic<bool> &cancel) {
        report = RunBalance(
            FMap, FOptions,
            [this](int rounds, int planned) {
                FDone = rounds;
                FPlanned = planned;
            },
            &cancel);
    });
    return done ? report : std::nullopt;
}

void TBalanceProgress::ShowProgress()
{
    if (FPlanned > maximum())
        setMaximum(FPlanned);
    setValue(FDone);
}
