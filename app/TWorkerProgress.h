#pragma once

#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

/// A progress dialog with a cancel button over work on a worker thread. The dialog's own event
/// loop runs meanwhile, so the windows behind it go on drawing.
class TWorkerProgress : public QProgressDialog
{
public:
    explicit TWorkerProgress(QWidget *parent);
    /// Cancels work still running; the worker is joined before RunWorker returns.
    ~TWorkerProgress() override;

protected:
    /// Shows the dialog while `work` runs on a worker thread, handed the flag that cancelling
    /// sets. Returns whether it finished without being cancelled; rethrows what it threw, and
    /// throws EBalanceThreads when the thread cannot start.
    bool RunWorker(const std::function<void(const std::atomic<bool> &cancel)> &work);
    /// Brings the bar and the label up to date, on the window's thread, a few times a second.
    virtual void ShowProgress() = 0;

private:
    void Poll();
    void Finish();

    std::atomic<bool> FCancel = false;
    std::atomic<bool> FFinished = false;
    std::exception_ptr FError; ///< written by the worker, read once it is joined
    std::jthread FRunner;
    QTimer FPoll;
};
