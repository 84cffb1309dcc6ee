#include "TSuggestProgress.h"

namespace
{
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
    : TWorkerProgress(parent), FMap(map), FOptions(options)
{
    setObjectName(QStringLiteral("SuggestProgress"));
    setWindowTitle(QStringLiteral("平衡建议"));
    setLabelText(SuggestStageText(TSuggestStage::Before));
    setRange(0, 1);
}

std::optional<TSuggestResult> TSuggestProgress::Run()
{
    std::optional<TSuggestResult> result;
    const bool done = RunWorker([&](const std::atomic<bool> &cancel) {
        result = SuggestBalance(
            FMap, FOptions,
            [this](TSuggestStage stage, int steps, int planned) {
                FStage = stage;
                FDone = steps;
                FPlanned = planned;
            },
            &cancel);
    });
    return done ? result : std::nullopt;
}

// Each stage fills the bar again: their lengths are known only once they begin.
void TSuggestProgress::ShowProgress()
{
    setLabelText(SuggestStageText(FStage));
    setMaximum(std::max(1, FPlanned.load()));
    setValue(FDone);
}
