/*
 * Runs SuggestBalance on a std::jthread while the modal dialog's own event loop runs. The worker
 * reports its stage and counts through the progress callback into atomics, and a timer polls them
 * into the label and the bar. Poll accepts the dialog once FFinished is set. The cancel button
 * sets FCancel, which the search is handed. Run then joins the worker, rethrows any exception it
 * caught, and returns its result unless cancelled.
 */
#include "TSuggestProgress.h"

#include <chrono>
#include <system_error>

namespace
{
// 40 ms gives about 25 updates a second.
constexpr auto SuggestPollPeriod = std::chrono::milliseconds(40);

QString SuggestStageText(TSuggestStage stage)
{
    switch (stage) {
    case TSuggestStage::Before:
        return QStringLiteral("平衡建议：先判断地图现在的平衡");
    case TSuggestStage::Screen:
        return QStringLiteral("平衡建议：试下每个小改动");
    case TSuggestStage::Combine:
        return QStringLiteral("平衡建议：试下改动的组合");
    case TSuggestStage::Confirm:
        return QStringLiteral("平衡建议：用新的对局确认最好的改动");
    }
    return {};
}
} // namespace

TSuggestProgress::TSuggestProgress(const TMapDocument &map, const TSuggestOptions &options, QWidget *parent)
    : QProgressDialog(parent), FMap(map), FOptions(options)
{
    setObjectName(QStringLiteral("SuggestProgress"));
    setWindowTitle(QStringLiteral("平衡建议"));
    setLabelText(SuggestStageText(TSuggestStage::Before));
    setCancelButtonText(QStringLiteral("取消"));
    // AutoReset and autoClose are off, so a full bar neither resets nor hides the dialog; only
    // Poll's accept ends exec().
    setRange(0, 1);
    setModal(true);
    setAutoReset(false);
    setAutoClose(false);
    FPoll.setInterval(SuggestPollPeriod);
    connect(&FPoll, &QTimer::timeout, this, &TSuggestProgress::Poll);
    connect(this, &QProgressDialog::canceled, this, [this] { FCancel = true; });
}

TSuggestProgress::~TSuggestProgress()
{
    // FRunner is declared after every field the worker writes, so it is destroyed, and thus
    // joined, before them.
    FCancel = true;
}

std::optional<TSuggestResult> TSuggestProgress::Run()
{
    try {
        // std::jthread throws std::system_error when it cannot start a thread.
        FRunner = std::jthread([this] {
            try {
                FResult = SuggestBalance(
                    FMap, FOptions,
                    [this](TSuggestStage stage, int done, int planned) {
                        FStage = stage;
                        FDone = done;
                        FPlanned = planned;
                    },
                    &FCancel);
            } catch (...) {
                FError = std::current_exception();
            }
            // This is set last, after FResult or FError, so a finished flag means they are
            // written.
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
    // A cancel returns none even if the search happened to finish.
    return FCancel ? std::nullopt : std::move(FResult);
}

// Each stage fills the bar again: their lengths are known only once they begin.
void TSuggestProgress::Poll()
{
    setLabelText(SuggestStageText(FStage));
    // With planned at 0 the bar still has a range of 0..1.
    setMaximum(std::max(1, FPlanned.load()));
    setValue(FDone);
    if (FFinished)
        accept();
}

// The search stops between rounds once cancelled, so the wait is short.
void TSuggestProgress::Finish()
{
    FPoll.stop();
    // If exec() ended before the worker did, for example through the cancel button or by closing
    // the dialog, the run counts as cancelled.
    FCancel = FCancel || !FFinished;
    if (FRunner.joinable())
        FRunner.join();
}
