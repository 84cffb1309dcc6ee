#include "TBalanceProgress.h"

#include <chrono>

namespace
{

// Often enough for the bar to move smoothly, seldom enough to cost nothing.
constexpr auto PollPeriod = std::chrono::milliseconds(40);

} // namespace

TBalanceProgress::TBalanceProgress(const TMapDocument &map, const TBalanceOptions &options, QWidget *parent)
    : QProgressDialog(parent), FMap(map), FOptions(options)
{
    setObjectName(QStringLiteral("BalanceProgress"));
    setWindowTitle(QStringLiteral("平衡分析"));
    setLabelText(QStringLiteral("平衡分析：电脑对电脑 %1 局").arg(options.Rounds));
    setCancelButtonText(QStringLiteral("取消"));
    setRange(0, options.Rounds);
    setModal(true);
    setAutoReset(false);
    setAutoClose(false);
    FPoll.setInterval(PollPeriod);
    connect(&FPoll, &QTimer::timeout, this, &TBalanceProgress::Poll);
    connect(this, &QProgressDialog::canceled, this, [this] { FCancel = true; });
}

TBalanceProgress::~TBalanceProgress()
{
    FCancel = true;
}

std::optional<TBalanceReport> TBalanceProgress::Run()
{
    FRunner = std::jthread([this] {
        FReport = RunBalance(
            FMap, FOptions, [this](int done) { FDone = done; }, &FCancel);
        FFinished = true;
    });
    FPoll.start();
    exec();
    Finish();
    return FCancel ? std::nullopt : std::move(FReport);
}

void TBalanceProgress::Poll()
{
    setValue(FDone);
    if (FFinished)
        accept();
}

// The runner stops between rounds once cancelled, so the wait is short.
void TBalanceProgress::Finish()
{
    FPoll.stop();
    FCancel = FCancel || !FFinished;
    if (FRunner.joinable())
        FRunner.join();
}
