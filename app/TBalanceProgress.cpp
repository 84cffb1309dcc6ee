/*
 * Runs RunBalance on a jthread while the modal dialog's event loop runs. The worker publishes its
 * progress and end through atomics, and a 40 ms timer copies them onto the bar. Poll accepts the
 * dialog once FFinished is set. Cancelling sets FCancel, which RunBalance receives. After exec
 * returns, Finish joins the worker before Run reads FReport or FError.
 */
#include "TBalanceProgress.h"

#include <chrono>
#include <system_error>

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
    // Without a fixed round count the label gives the last look as the most rounds that can be
    // played.
    setLabelText(options.Rounds ? QStringLiteral("平衡分析：电脑对电脑 %1 局，三个水平轮流").arg(*options.Rounds)
                                : QStringLiteral("平衡分析：电脑对电脑，三个水平轮流，分批打到得出结论（最多 %1 局）")
                                      .arg(BalanceLooks(options).back()));
    setCancelButtonText(QStringLiteral("取消"));
    // The bar starts at the first look; Poll only widens it as the planned count grows.
    setRange(0, BalanceLooks(options).front());
    setModal(true);
    // Without this, reaching the maximum would reset the bar before the worker finishes; only
    // Poll's accept ends exec.
    setAutoReset(false);
    setAutoClose(false);
    FPoll.setInterval(PollPeriod);
    connect(&FPoll, &QTimer::timeout, this, &TBalanceProgress::Poll);
    connect(this, &QProgressDialog::canceled, this, [this] { FCancel = true; });
}

TBalanceProgress::~TBalanceProgress()
{
    // The members are destroyed in reverse order, so FRunner joins before FReport and FError go.
    FCancel = true;
}

std::optional<TBalanceReport> TBalanceProgress::Run()
{
    try {
        FRunner = std::jthread([this] {
            try {
                FReport = RunBalance(
                    FMap, FOptions,
                    [this](int done, int planned) {
                        FDone = done;
                        FPlanned = planned;
                    },
                    &FCancel);
            } catch (...) {
                // Carried to the GUI thread and rethrown there once the worker is joined.
                FError = std::current_exception();
            }
            // Set after failure as well, so Poll still closes the dialog.
            FFinished = true;
        });
    } catch (const std::system_error &error) {
        throw EBalanceThreads(error.code().message());
    }
    FPoll.start();
    exec();
    Finish();
    if (FError)
        std::rethrow_exception(FError);
    // A cancel discards the report, even one that was already complete.
    return FCancel ? std::nullopt : std::move(FReport);
}

void TBalanceProgress::Poll()
{
    if (FPlanned > maximum())
        setMaximum(FPlanned);
    setValue(FDone);
    if (FFinished)
        accept();
}

// The runner stops between rounds once cancelled, so the wait is short.
void TBalanceProgress::Finish()
{
    FPoll.stop();
    // If exec ended before the worker finished, this cancels it so the join waits only for the
    // current round.
    FCancel = FCancel || !FFinished;
    if (FRunner.joinable())
        FRunner.join();
}
