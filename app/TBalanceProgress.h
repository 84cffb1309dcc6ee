#pragma once

#include "BalanceRun.h"
#include "TMapDocument.h"
#include "TWorkerProgress.h"

#include <atomic>
#include <optional>

/// F8's rounds on worker threads behind a progress dialog "平衡分析" with a cancel button.
class TBalanceProgress : public TWorkerProgress
{
public:
    TBalanceProgress(const TMapDocument &map, const TBalanceOptions &options, QWidget *parent = nullptr);

    /// Shows the dialog until the rounds are done or cancelled: the report, or none when
    /// cancelled. Throws EBalanceThreads when a thread of the run cannot start.
    std::optional<TBalanceReport> Run();

private:
    void ShowProgress() override;

    const TMapDocument FMap;
    const TBalanceOptions FOptions;
    std::atomic<int> FDone = 0;
    std::atomic<int> FPlanned = 0;
};
