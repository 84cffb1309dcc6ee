// Feeds arbitrary bytes to the map reader through a real file and checks it against a
// reference that shares none of its code: one inflate call over the whole input in memory,
// keeping the first image bytes and counting the rest. The two must agree on which inputs
// fail, and a load must apply exactly the first image bytes of what the stream inflates to.
// Every loaded map then goes where a loaded map goes next (lint, the symmetries, the
// transforms, the grid text, a play-test round), so that values no editor writes are tried
// there too.
#include "MapFile.h"
#include "MapGridText.h"
#include "MapLint.h"
#include "MapPatterns.h"
#include "MapTransforms.h"
#include "PlayRules.h"
#include "StreamErrors.h"
#include "TPlayRound.h"

#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// Inputs whose content runs far past an image teach the reader nothing new and slow every
// run that mutates them, so they are kept out of the corpus.
constexpr std::uint64_t CorpusContentLimit = 4 * 1024;
// Mutations still make bombs now and then (a 512-byte input can inflate to half a megabyte);
// checking those would spend most of the time in checksums, so the reference gives up past
// this length and such an input is not loaded. Long and huge streams, up to the 64 MiB cap,
// are the unit tests' cases.
constexpr std::uint64_t CheckedContentLimit = 64 * 1024;
// Long enough for a balloon to burst and a sphere to pop, short enough to keep the run fast.
constexpr int PlayedSteps = 400;

struct TInput
{
    int Fd;
    std::string Path;
};

// An in-memory file with a path, so the reader opens and reads it as any other file.
const TInput &Input()
{
    static const TInput input = [] {
        const int fd = ::memfd_create("map-input", 0);
        if (fd < 0)
            std::abort();
        return TInput{fd, "/proc/self/fd/" + std::to_string(fd)};
    }();
    return input;
}

void PutInput(const std::uint8_t *data, std::size_t size)
{
    if (::ftruncate(Input().Fd, 0) != 0 || ::pwrite(Input().Fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
}

// The image every run starts from, every byte distinct from its neighbours, and the
// document made from it, built once.
const TMapImage &BeforeImage()
{
    static const TMapImage image = [] {
        TMapImage bytes;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
        return bytes;
    }();
    return image;
}

const TMapDocument &BeforeDocument()
{
    static const TMapDocument document = [] {
        TMapDocument before;
        before.ApplyImage(BeforeImage());
        return before;
    }();
    return document;
}

struct TReference
{
    bool Accepted = true;
    std::uint64_t Length = 0; ///< the whole inflated length, or past CheckedContentLimit
    TMapImage Image{};        ///< its first bytes
};

// The rules a map file is judged by: an empty file is an empty image; otherwise one zlib
// stream that ends with a good checksum, with anything after it ignored and no preset
// dictionary (MaxInflatedSize lies far beyond CheckedContentLimit).
TReference Inflate(const std::uint8_t *data, std::size_t size)
{
    TReference reference;
    if (size == 0)
        return reference;
    static std::array<std::uint8_t, 64 * 1024> rest;
    // One inflater for the whole run, reset for each input: no allocation per run.
    static z_stream stream = [] {
        z_stream made{};
        if (inflateInit(&made) != Z_OK)
            std::abort();
        return made;
    }();
    if (inflateReset(&stream) != Z_OK)
        std::abort();
    stream.next_in = const_cast<Bytef *>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = reference.Image.data();
    stream.avail_out = static_cast<uInt>(reference.Image.size());
    int result = Z_OK;
    while (result == Z_OK && stream.total_out <= CheckedContentLimit) {
        if (stream.avail_out == 0) {
            stream.next_out = rest.data();
            stream.avail_out = static_cast<uInt>(rest.size());
        }
        result = inflate(&stream, Z_NO_FLUSH);
    }
    reference.Length = stream.total_out;
    reference.Accepted = result == Z_STREAM_END;
    return reference;
}
// A mirrored map must hold its symmetry, unless player one's start has no mirror a map can
// hold, which must then be refused with the map left as it was.
void CheckMirror(const TMapDocument &document, TSymmetry symmetry)
{
    TMapDocument mirrored = document;
    try {
        MirrorMap(mirrored, symmetry);
    } catch (const EMapError &) {
        if (SymmetricStart(symmetry, document.FPlayers[0]) || !(mirrored == document))
            std::abort();
        return;
    }
    if (!FindSymmetryBreaks(mirrored, symmetry).Holds())
        std::abort();
}

void RunTheWorkbench(const TMapDocument &document, std::uint64_t seed)
{
    // Only a start's own problems may lie off the grid.
    for (const TLintProblem &problem : LintMap(document).Problems)
        if (problem.Player < 0 && problem.Rule != TLintRule::NotSymmetric &&
            !TMapDocument::InGrid(problem.Cell.Col, problem.Cell.Row))
            std::abort();
    for (const TSymmetry symmetry : AllSymmetries)
        CheckMirror(document, symmetry);
    TMapDocument changed = document;
    PlaceRandomBoxes(changed, 1 + static_cast<int>(seed % PagePatternCount(BoxPage)), 0.5, seed);
    ApplyToolToRect(changed, 14, 12, static_cast<int>(seed % MapCols), static_cast<int>(seed % MapRows), BuildingPage,
                    1);
    if (MapGridText(changed).empty())
        std::abort();
}
// A few seconds of a round with keys that the input's bytes choose: whatever the cells hold,
// the players stay on the field and every count stays within its cap.
void PlayARound(const TMapDocument &document, const std::uint8_t *data, std::size_t size)
{
    if (TPlayRound::PlayerOutsideField(document))
        return;
    TPlayRound round(document, size);
    for (int step = 0; step < PlayedSteps; ++step) {
        const std::uint8_t byte = size > 0 ? data[step % size] : 0;
        const TKeyChange change{byte & 1, static_cast<TPlayKey>((byte >> 1) % 5), (byte & 0x10) == 0};
        round.Step({&change, 1});
        for (const TPlayerState &player : round.Players())
            if (!TMapDocument::InGrid(player.CellAt(round.Steps()).Col, player.CellAt(round.Steps()).Row) ||
                player.Range > MaxRange || player.Capacity > MaxCapacity || player.Skates > MaxSkates)
                std::abort();
        if (round.Balloons().size() > 2 * MaxCapacity)
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const TReference reference = Inflate(data, size);
    if (reference.Length > CheckedContentLimit)
        return -1;

    PutInput(data, size);
    TMapDocument document = BeforeDocument();
    bool loaded = true;
    try {
        LoadMapFile(Input().Path, document);
    } catch (const EDecompressionError &) {
        loaded = false;
    }
    if (reference.Accepted != loaded)
        std::abort();
    TMapImage expected = BeforeImage();
    if (loaded)
        std::copy_n(reference.Image.begin(), std::min<std::uint64_t>(reference.Length, MapImageSize), expected.begin());
    if (document.Image() != expected)
        std::abort();
    if (loaded) {
        RunTheWorkbench(document, size > 0 ? data[0] * 0x9E3779B97F4A7C15ULL : 0);
        PlayARound(document, data, size);
    }
    return reference.Length > CorpusContentLimit ? -1 : 0;
}
