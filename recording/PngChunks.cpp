#include "PngChunks.h"

#include <zlib.h>

#include <new>
#include <stdexcept>

namespace
{
// Level 6 on indexed rows: files a sixth of level 1's at the same time; level 9 saves a
// little more for ten times the time.
constexpr int DeflateLevel = 6;
} // namespace

void PutBigEndian(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

void PutBigEndian16(std::vector<std::uint8_t> &out, std::uint16_t value)
{
    out.insert(out.end(), {std::uint8_t(value >> 8), std::uint8_t(value)});
}

void PutChunk(std::vector<std::uint8_t> &out, std::string_view type, std::span<const std::uint8_t> data)
{
    PutBigEndian(out, std::uint32_t(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, uInt(out.size() - typeAt));
    PutBigEndian(out, std::uint32_t(crc));
}

std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> rows)
{
    std::vector<std::uint8_t> packed(compressBound(uLong(rows.size())));
    uLongf size = uLongf(packed.size());
    const int result = compress2(packed.data(), &size, rows.data(), uLong(rows.size()), DeflateLevel);
    if (result == Z_MEM_ERROR)
        throw std::bad_alloc();
    if (result != Z_OK)
        throw std::runtime_error("PNG: deflate failed");
    packed.resize(size);
    return packed;
}

std::vector<std::uint8_t> HeaderData(QSize size, std::uint8_t colourType)
{
    std::vector<std::uint8_t> header;
    PutBigEndian(header, std::uint32_t(size.width()));
    PutBigEndian(header, std::uint32_t(size.height()));
    // 8 bits a sample; deflate, adaptive filters, no interlace: the only methods there are.
    header.insert(header.end(), {8, colourType, 0, 0, 0});
    return header;
}
