#pragma once

#include "BalanceRun.h"
#include "TMapDocument.h"

#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <exception>
#include <optional>
#include <thread>

/// F8's rounds on worker threads behind a progress dialog "平衡分析" with a cancel button.
/// The dialog's own event loop runs meanwhile, so the windows behind it go on drawing.
class TBalanceProgress : public QProgressDialog
{
public:
    TBalanceProgress(const TMapDocument &map, const TBalanceOptions &options, QWidget *parent = nullptr);
    /// Cancels rounds still running and waits for them.
    ~TBalanceProgress() override;

    /// Shows the dialog until the rounds are done or cancelled: the report, or none when
    /// cancelled. Throws EBalanceThreads when a thread of the run cannot start.
    std::optional<TBalanceReport> Run();

private:
    void Poll();
    void Finish();

    const TMapDocument FMap;
    const TBalanceOptions FOptions;
    std::atomic<int> FDone = 0;
    std::atomic<int> FPlanned = 0;
    std::atomic<bool> FCancel = false;
    std::atomic<bool> FFinished = false;
    std::optional<TBalanceReport> FReport; ///< written by the runner, read once it is joined
    std::exception_ptr FError;             ///< likewise
    std::jthread FRunner;
    QTimer FPoll;
};
