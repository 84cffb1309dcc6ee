#pragma once

#include "BalanceSuggest.h"
#include "TMapDocument.h"
#include "TWorkerProgress.h"

#include <atomic>
#include <optional>

/// F9's search on worker threads behind a progress dialog "平衡建议" with a cancel button.
class TSuggestProgress : public TWorkerProgress
{
public:
    TSuggestProgress(const TMapDocument &map, const TSuggestOptions &options, QWidget *parent = nullptr);
    /// Shows the dialog until the search is done or cancelled: its result, or none when
    /// cancelled. Throws EBalanceThreads when a thread of the search cannot start.
    std::optional<TSuggestResult> Run();

private:
    void ShowProgress() override;

    const TMapDocument FMap;
    const TSuggestOptions FOptions;
    std::atomic<TSuggestStage> FStage = TSuggestStage::Before;
    std::atomic<int> FDone = 0;
    std::atomic<int> FPlanned = 1;
};
