// A full field's worth of sprite drawing (195 ground tiles and 195 keyed buildings, as a
// frame draws them) against a floor: memcpy of the same rows of bytes.
#include "TDXImageList.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstring>

namespace
{

constexpr int Columns = 15;
constexpr int Rows = 13;
constexpr int Cell = 40;
constexpr int BuildingHeight = 56;

QImage BackBuffer()
{
    QImage image(Columns * Cell, Rows * Cell, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

void BM_DrawField(benchmark::State &state)
{
    auto list = TDXImageList::FromSheetTable();
    list->Prepare(QImage::Format_RGB32);
    const TPictureCollectionItem &tile = list->Find(QStringLiteral("tile"));
    const TPictureCollectionItem &building = list->Find(QStringLiteral("building"));
    QImage image = BackBuffer();
    for (auto _ : state) {
        for (int c = 0; c < Columns; ++c)
            for (int r = 0; r < Rows; ++r) {
                tile.Draw(image, c * Cell, r * Cell, (c + r) % 5);
                building.Draw(image, c * Cell, r * Cell - (BuildingHeight - Cell), (c * r) % 5);
            }
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawField);

// The same rows, clipped the same way at the top edge, copied without looking at a pixel.
void BM_MemcpyBaseline(benchmark::State &state)
{
    const QImage source = BackBuffer().copy(0, 0, 5 * Cell, BuildingHeight);
    QImage image = BackBuffer();
    const std::size_t rowBytes = Cell * sizeof(std::uint32_t);
    auto copyRows = [&](int x, int y, int height) {
        for (int row = std::max(0, -y); row < height; ++row)
            std::memcpy(image.scanLine(y + row) + x * 4, source.constScanLine(row), rowBytes);
    };
    for (auto _ : state) {
        for (int c = 0; c < Columns; ++c)
            for (int r = 0; r < Rows; ++r) {
                copyRows(c * Cell, r * Cell, Cell);
                copyRows(c * Cell, r * Cell - (BuildingHeight - Cell), BuildingHeight);
            }
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyBaseline);

} // namespace

BENCHMARK_MAIN();
