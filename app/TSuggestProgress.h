#pragma once

#include "BalanceSuggest.h"
#include "TMapDocument.h"

#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <exception>
#include <optional>
#include <thread>

/// F9's search on worker threads behind a progress dialog "平衡建议" with a cancel button. The
/// dialog's own event loop runs meanwhile, so the windows behind it go on drawing.
class TSuggestProgress : public QProgressDialog
{
public:
    TSuggestProgress(const TMapDocument &map, const TSuggestOptions &options, QWidget *parent = nullptr);
    /// Cancels the search if it still runs and waits for it.
    ~TSuggestProgress() override;

    /// Shows the dialog until the search is done or cancelled: its result, or none when
    /// cancelled. Throws EBalanceThreads when a thread of the search cannot start.
    std::optional<TSuggestResult> Run();

private:
    void Poll();
    void Finish();

    const TMapDocument FMap;
    const TSuggestOptions FOptions;
    std::atomic<TSuggestStage> FStage = TSuggestStage::Before;
    std::atomic<int> FDone = 0;
    std::atomic<int> FPlanned = 1;
    std::atomic<bool> FCancel = false;
    std::atomic<bool> FFinished = false;
    std::optional<TSuggestResult> FResult; ///< written by the runner, read once it is joined
    std::exception_ptr FError;             ///< likewise
    std::jthread FRunner;
    QTimer FPoll;
};
