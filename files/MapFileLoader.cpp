#include "MapFile.h"

#include "RegularFile.h"
#include "StreamErrors.h"
#include "TFileDescriptor.h"
#include "ZlibInflate.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace fs = std::filesystem;

namespace
{
constexpr std::size_t ReadPiece = 64 * 1024;

/// A regular file read piece by piece; a failure to open or read is an EFOpenError.
class TFileReader
{
public:
    explicit TFileReader(const fs::path &path) : FPath(path), FFile(OpenRegularFile(path)) {}

    std::span<const std::uint8_t> Next()
    {
        for (;;) {
            const ssize_t count = ::read(FFile.Get(), FBuffer.data(), FBuffer.size());
            if (count >= 0)
                return {FBuffer.data(), static_cast<std::size_t>(count)};
            if (errno != EINTR)
                throw EFOpenError(MessagePath(FPath), ErrorCause(errno));
        }
    }

private:
    fs::path FPath;
    TFileDescriptor FFile;
    std::array<std::uint8_t, ReadPiece> FBuffer;
};

/// Keeps the first bytes of the image and lets the rest go as it comes; a stream that goes on
/// past MaxInflatedSize is a bad file, so a small file cannot keep the load busy for long.
class TImageKeeper
{
public:
    void Take(std::span<const std::uint8_t> piece)
    {
        FTotal += piece.size();
        if (FTotal > MaxInflatedSize)
            throw EDecompressionError();
        const std::size_t kept = std::min(FImage.size() - FLength, piece.size());
        std::copy_n(piece.begin(), kept, FImage.begin() + static_cast<std::ptrdiff_t>(FLength));
        FLength += kept;
    }
    std::span<const std::uint8_t> Image() const { return {FImage.data(), FLength}; }

private:
    TMapImage FImage{};
    std::size_t FLength = 0;
    std::uint64_t FTotal = 0;
};
} // namespace

void LoadMapFile(const fs::path &path, TMapDocument &document)
{
    TFileReader reader(path);
    TImageKeeper keeper;
    InflateZlib([&] { return reader.Next(); }, [&](std::span<const std::uint8_t> piece) { keeper.Take(piece); });
    document.ApplyImage(keeper.Image());
}
