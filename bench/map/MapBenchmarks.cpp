// Compression, decompression, saving and loading of a busy map, plus the bounded load of a
// stream that inflates far past the image.
#include "MapFile.h"
#include "uGrobal.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Ground everywhere, an object on every third cell, both players placed: a map as a level
// designer leaves it, which compresses worse than an empty one.
TMapDocument BusyMap()
{
    TMapDocument document;
    document.FillGround(2, 5);
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row)
            if ((col + row) % 3 == 0)
                document.ApplyTool(col, row, 1 + (col + row) % 2, 1 + (col * row) % 5);
    document.SetPlayerStart(0, 0, 0);
    document.SetPlayerStart(1, 14, 12);
    return document;
}

class TBenchDir
{
public:
    TBenchDir()
    {
        std::string pattern = (fs::temp_directory_path() / "mapbench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        FPath = pattern;
    }
    ~TBenchDir() { fs::remove_all(FPath); }
    fs::path operator/(const char *name) const { return FPath / name; }

private:
    fs::path FPath;
};

void WriteWhole(const fs::path &path, const std::vector<std::uint8_t> &bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void BM_CompressStream(benchmark::State &state)
{
    const TMapImage image = BusyMap().Image();
    for (auto _ : state) {
        TMemoryStream source(image);
        TMemoryStream destination;
        CompressStream(source, destination);
        benchmark::DoNotOptimize(destination.Bytes().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_CompressStream);

void BM_DecompressStream(benchmark::State &state)
{
    const std::vector<std::uint8_t> file = BuildMapFile(BusyMap()).Bytes;
    for (auto _ : state) {
        TMemoryStream source(file);
        TMemoryStream destination;
        DecompressStream(source, destination);
        benchmark::DoNotOptimize(destination.Bytes().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MapImageSize));
}
BENCHMARK(BM_DecompressStream);

// Includes the two fsyncs that make the save safe; their cost is the file system's.
void BM_SaveMapFile(benchmark::State &state)
{
    const TMapDocument document = BusyMap();
    const TBenchDir dir;
    for (auto _ : state)
        WriteFileWithoutLoss(dir / "busy.Map", BuildMapFile(document).Bytes);
}
BENCHMARK(BM_SaveMapFile)->Unit(benchmark::kMicrosecond);

void BM_LoadMapFile(benchmark::State &state)
{
    const TBenchDir dir;
    WriteWhole(dir / "busy.map", BuildMapFile(BusyMap()).Bytes);
    for (auto _ : state) {
        TMapDocument document;
        LoadMapFile(dir / "busy.map", document);
        benchmark::DoNotOptimize(document.FMap.data());
    }
}
BENCHMARK(BM_LoadMapFile)->Unit(benchmark::kMicrosecond);

// A stream of 64 MiB: all of it is inflated and checked, only the image is kept.
void BM_LoadOversizedStream(benchmark::State &state)
{
    constexpr std::size_t Inflated = 64u << 20;
    const std::vector<std::uint8_t> content(Inflated, 0);
    std::vector<std::uint8_t> file(compressBound(Inflated));
    uLongf size = static_cast<uLongf>(file.size());
    if (compress2(file.data(), &size, content.data(), Inflated, 9) != Z_OK)
        std::abort();
    file.resize(size);
    const TBenchDir dir;
    WriteWhole(dir / "big.map", file);
    for (auto _ : state) {
        TMapDocument document;
        LoadMapFile(dir / "big.map", document);
        benchmark::DoNotOptimize(document.FMap.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Inflated));
}
BENCHMARK(BM_LoadOversizedStream)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
