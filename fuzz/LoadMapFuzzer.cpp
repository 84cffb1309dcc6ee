// Feeds arbitrary bytes to the map reader through a real file and checks that the bounded
// load agrees with a whole-buffer inflate: the same inputs fail, and a load applies exactly
// the first image bytes of what the stream inflates to.
#include "MapFile.h"
#include "StreamErrors.h"
#include "uGrobal.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// An in-memory file with a path, so the reader opens and reads it as any other file.
const std::string &InputPath()
{
    static const std::string path = [] {
        const int fd = ::memfd_create("map-input", 0);
        if (fd < 0)
            std::abort();
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

void PutInput(const std::uint8_t *data, std::size_t size)
{
    const int fd = std::stoi(InputPath().substr(InputPath().rfind('/') + 1));
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
}

TMapDocument Before()
{
    TMapDocument document;
    TMapImage image;
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    document.ApplyImage(image);
    return document;
}

// The whole inflated content, or false when the routine rejects the input.
bool InflateWhole(const std::uint8_t *data, std::size_t size, TMemoryStream &out)
{
    TMemoryStream in(std::span<const std::uint8_t>(data, size));
    try {
        DecompressStream(in, out);
        return true;
    } catch (const EDecompressionError &) {
        return false;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    PutInput(data, size);
    TMapDocument document = Before();
    bool loaded = true;
    try {
        LoadMapFile(InputPath(), document);
    } catch (const EDecompressionError &) {
        loaded = false;
    }

    TMemoryStream whole;
    if (InflateWhole(data, size, whole) != loaded)
        std::abort();
    TMapDocument expected = Before();
    if (loaded)
        expected.ApplyImage(std::span<const std::uint8_t>(whole.Bytes()).first(std::min(whole.Size(), MapImageSize)));
    if (!(document == expected))
        std::abort();
    return 0;
}
