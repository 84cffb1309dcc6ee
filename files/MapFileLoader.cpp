#include "MapFile.h"

#include "StreamErrors.h"
#include "TFileDescriptor.h"
#include "ZlibInflate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace fs = std::filesystem;

namespace
{
constexpr std::size_t ReadPiece = 64 * 1024;

[[noreturn]] void FailToOpen(const fs::path &path, const std::string &cause)
{
    throw EFOpenError(MessagePath(path), cause);
}

// Only a regular file is opened: a look first leaves devices and sockets unopened, and the
// open does not block, so a FIFO put in place meanwhile cannot hang it either; the open file
// is looked at once more.
int OpenRegularFile(const fs::path &path)
{
    static const std::string NotRegular = "not a regular file";
    struct stat info{};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        FailToOpen(path, NotRegular);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        FailToOpen(path, ErrorCause(errno));
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        FailToOpen(path, NotRegular);
    }
    return fd;
}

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
                FailToOpen(FPath, ErrorCause(errno));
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
    InflateZlib([&] { return reader.Next(); },
                [&](std::span<const std::uint8_t> piece) { keeper.Take(piece); });
    document.ApplyImage(keeper.Image());
}
