/*
 * Loads a map file in bounded memory: TFileReader hands InflateZlib the file 64 KiB at a time, and
 * TImageKeeper keeps only the first image-size bytes of what it inflates. The document gets the
 * kept image only after inflation returns, so a thrown error leaves it unchanged.
 */
#include "MapFile.h"

#include "StreamErrors.h"
#include "ZlibInflate.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace fs = std::filesystem;

namespace
{
constexpr std::size_t ReadPiece = 64 * 1024;

/// An open file read piece by piece; a failure to open or read is an EFOpenError.
class TFileReader
{
public:
    explicit TFileReader(const fs::path &path)
        : FPath(path), FFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (FFd < 0)
            Fail();
    }
    ~TFileReader() { ::close(FFd); }
    TFileReader(const TFileReader &) = delete;
    TFileReader &operator=(const TFileReader &) = delete;

    std::span<const std::uint8_t> Next()
    {
        for (;;) {
            const ssize_t count = ::read(FFd, FBuffer.data(), FBuffer.size());
            // A count of 0 is end of file, returned as an empty span; the span points into FBuffer
            // and holds only until the next call.
            if (count >= 0)
                return {FBuffer.data(), static_cast<std::size_t>(count)};
            // A read cut short by a signal is retried.
            if (errno != EINTR)
                Fail();
        }
    }

private:
    [[noreturn]] void Fail() const { throw EFOpenError(fs::absolute(FPath).lexically_normal().string()); }

    fs::path FPath;
    int FFd;
    std::array<std::uint8_t, ReadPiece> FBuffer;
};

/// Keeps the first bytes of the image and lets the rest go as it comes.
class TImageKeeper
{
public:
    void Take(std::span<const std::uint8_t> piece)
    {
        // With 2000 bytes kept, a 1000-byte piece keeps 356 of them to fill 2356, and every later
        // piece keeps none.
        const std::size_t room = FImage.size() - FLength;
        const std::size_t kept = std::min(room, piece.size());
        std::copy_n(piece.begin(), kept, FImage.begin() + static_cast<std::ptrdiff_t>(FLength));
        FLength += kept;
    }
    std::span<const std::uint8_t> Image() const { return {FImage.data(), FLength}; }

private:
    TMapImage FImage{};
    std::size_t FLength = 0;
};
} // namespace

void LoadMapFile(const fs::path &path, TMapDocument &document)
{
    TFileReader reader(path);
    TImageKeeper keeper;
    InflateZlib([&] { return reader.Next(); },
                [&](std::span<const std::uint8_t> piece) { keeper.Take(piece); });
    document.ApplyImage(keeper.Image());
}
