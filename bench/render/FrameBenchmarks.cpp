// The editor's worst-case frame against what merely touching its bytes costs: filling the
// 600 x 520 back buffer and copying the same bytes with memcpy. The ratio says how far the
// frame is from the memory floor.
#include "FieldDrawing.h"
#include "TDXDraw.h"
#include "TFormMapEdit.h"
#include "TPageControl.h"
#include "TQtDialogs.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <map>
#include <vector>

namespace
{

constexpr std::size_t BufferPixels = 600 * 520;

void BM_MemoryBaseline(benchmark::State &state)
{
    std::vector<std::uint32_t> source(BufferPixels, 0x00808080u);
    std::vector<std::uint32_t> buffer(BufferPixels);
    for (auto _ : state) {
        std::memset(buffer.data(), 0, buffer.size() * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
        std::memcpy(buffer.data(), source.data(), buffer.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 2 * std::int64_t(BufferPixels * 4));
}
BENCHMARK(BM_MemoryBaseline);

TMapDocument BusiestMap()
{
    TMapDocument document;
    document.FillGround(1, 5);
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row)
            document.PlaceBuilding(col, row, 1 + (col + row) % 5);
    return document;
}

// The field alone: every cell with ground and a keyed building, the grid and both markers.
void BM_WorstCaseField(benchmark::State &state)
{
    auto images = TDXImageList::FromSheetTable();
    images->Prepare(QImage::Format_RGB32);
    const TMapDocument document = BusiestMap();
    QImage buffer(FieldWidth, FieldHeight, QImage::Format_RGB32);
    TDXCanvas canvas(buffer);
    for (auto _ : state) {
        buffer.fill(0);
        DrawField(document, *images, canvas, buffer, TFieldOptions{true, true});
        benchmark::DoNotOptimize(buffer.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WorstCaseField);

void Click(TFormMapEdit &form, const char *button)
{
    form.findChild<QToolButton *>(QString::fromLatin1(button))->click();
}

// The real window's frame on the worst-case map: ground and a keyed building in every cell
// (placed as a user would, with the palettes and presses), grid and FPS text on, a building
// preview, the selection frame and the pointer; presenting included. The pointer moves
// between two cells every tick, so every tick draws and presents a new frame (a tick where
// nothing moved draws nothing at all).
void BM_WorstCaseFrame(benchmark::State &state)
{
    TQtDialogs dialogs;
    TFormMapEdit form(dialogs, {});
    form.show();
    while (!form.DXDraw->CanDraw())
        QApplication::processEvents();
    form.PageControl1->setCurrentIndex(0);
    Click(form, "tile_1");
    form.btnFullTileClick();
    form.PageControl1->setCurrentIndex(1);
    Click(form, "building_1");
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row)
            form.DXDrawMouseDown(Qt::LeftButton, {}, col * CellSize + 20, row * CellSize + 20);
    form.MShowGrid->setChecked(true);
    form.mShowFps->setChecked(true);
    bool left = false;
    for (auto _ : state) {
        left = !left;
        form.DXDrawMouseMove({}, left ? 260 : 300, 260);
        form.DXTimerTimer(0);
        benchmark::DoNotOptimize(form.DXDraw->Surface().constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WorstCaseFrame);

/// Keeps each benchmark's time per iteration for the ratios printed at the end.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // With repetitions the mean, reported after the single runs, is the one kept.
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                Times[run.run_name.str()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Times;
};

void PrintRatio(const TRatioReporter &reporter, const std::string &name)
{
    const auto frame = reporter.Times.find(name);
    const auto floor = reporter.Times.find("BM_MemoryBaseline");
    if (frame != reporter.Times.end() && floor != reporter.Times.end() && floor->second > 0)
        std::cout << name << " / BM_MemoryBaseline = " << frame->second / floor->second << '\n';
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, "BM_WorstCaseField");
    PrintRatio(reporter, "BM_WorstCaseFrame");
    benchmark::Shutdown();
    return 0;
}
