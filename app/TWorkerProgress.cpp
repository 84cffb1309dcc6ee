#include "TWorkerProgress.h"

#include "BalanceRun.h"

#include <QScopeGuard>

#include <chrono>
#include <system_error>

namespace
{
// Often enough for the bar to move smoothly, seldom enough to cost nothing.
constexpr auto PollPeriod = std::chrono::milliseconds(40);
} // namespace

TWorkerProgress::TWorkerProgress(QWidget *parent) : QProgressDialog(parent)
{
    setCancelButtonText(QStringLiteral("取消"));
    setModal(true);
    setAutoReset(false);
    setAutoClose(false);
    FPoll.setInterval(PollPeriod);
    connect(&FPoll, &QTimer::timeout, this, &TWorkerProgress::Poll);
    connect(this, &QProgressDialog::canceled, this, [this] { FCancel = true; });
}

TWorkerProgress::~TWorkerProgress()
{
    FCancel = true;
}

bool TWorkerProgress::RunWorker(const std::function<void(const std::atomic<bool> &cancel)> &work)
{
    try {
        FRunner = std::jthread([this, &work] {
            try {
                work(FCancel);
            } catch (...) {
                FError = std::current_exception();
            }
            FFinished = true;
        });
    } catch (const std::system_error &error) {
        throw EBalanceThreads(error.code().message());
    }
    {
        // The worker writes into the caller's results: it is joined whatever leaves here.
        const auto finish = qScopeGuard([this] { Finish(); });
        FPoll.start();
        exec();
    }
    if (FError)
        std::rethrow_exception(FError);
    return !FCancel;
}

void TWorkerProgress::Poll()
{
    ShowProgress();
    if (FFinished)
        accept();
}

// The work stops between rounds once cancelled, so the wait is short.
void TWorkerProgress::Finish()
{
    FPoll.stop();
    FCancel = FCancel || !FFinished;
    if (FRunner.joinable())
        FRunner.join();
}
