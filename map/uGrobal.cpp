/*
 * Implements stream compression and decompression over TMemoryStream with zlib. CompressStream
 * deflates the whole source in one Z_FINISH pass into a buffer sized by deflateBound, which grows
 * in small steps if that is not enough. DecompressStream feeds the rest of the source to
 * InflateZlib in pieces of InflatePiece bytes and collects the output in a vector. Output is
 * written to the destination only after every zlib call has succeeded, so a throw leaves the
 * destination as it was.
 */
#include "uGrobal.h"

#include "StreamErrors.h"
#include "ZlibInflate.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr int CompressionLevel = 9;
constexpr int MemoryLevel = 8;
constexpr std::size_t GrowStep = 256;
// Keeps each piece handed to zlib within its 32-bit counters.
constexpr std::size_t InflatePiece = 64 * 1024;

class TDeflater
{
public:
    TDeflater()
    {
        if (deflateInit2(&FStream, CompressionLevel, Z_DEFLATED, MAX_WBITS, MemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
            throw ECompressionError();
    }
    ~TDeflater()
    {
        if (!FEnded)
            deflateEnd(&FStream);
    }
    TDeflater(const TDeflater &) = delete;
    TDeflater &operator=(const TDeflater &) = delete;

    z_stream &Stream() { return FStream; }
    // FEnded is set before deflateEnd, so the destructor never ends the stream a second time, even
    // when this call throws.
    void End()
    {
        FEnded = true;
        if (deflateEnd(&FStream) < 0)
            throw ECompressionError();
    }

private:
    z_stream FStream{};
    bool FEnded = false;
};

std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> input)
{
    TDeflater deflater;
    z_stream &stream = deflater.Stream();
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(input.size())));
    stream.next_in = const_cast<Bytef *>(input.data()); // zlib never writes its input
    stream.avail_in = static_cast<uInt>(input.size());
    for (;;) {
        // The output pointer is rebuilt from total_out on every pass because resize may move the
        // buffer; bytes already produced stay in place.
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        const int result = deflate(&stream, Z_FINISH);
        if (result == Z_STREAM_END)
            break;
        // A full output buffer shows as Z_BUF_ERROR, which only asks for more room.
        if (result < 0 && !(result == Z_BUF_ERROR && stream.avail_out == 0))
            throw ECompressionError();
        // Reached only when the output room ran out, so the next pass continues with GrowStep more
        // bytes.
        out.resize(out.size() + GrowStep);
    }
    // Trims the buffer to the bytes actually produced.
    out.resize(stream.total_out);
    deflater.End();
    return out;
}
} // namespace

void CompressStream(TMemoryStream &source, TMemoryStream &destination)
{
    source.SetPosition(0);
    std::vector<std::uint8_t> input(source.Size());
    // Reading starts at position 0, so the whole source is compressed whatever its position was.
    input.resize(source.Read(input));
    destination.Write(Deflate(input));
}

void DecompressStream(TMemoryStream &source, TMemoryStream &destination)
{
    const std::span<const std::uint8_t> rest = std::span<const std::uint8_t>(source.Bytes()).subspan(source.Position());
    // The source is marked as consumed before inflating, so this holds even when InflateZlib
    // throws.
    source.SetPosition(source.Size());

    std::size_t offset = 0;
    std::vector<std::uint8_t> output;
    InflateZlib(
        [&] {
            // Once everything is handed out, count is 0 and the empty span tells InflateZlib that
            // the input has ended.
            const std::size_t count = std::min(InflatePiece, rest.size() - offset);
            const auto piece = rest.subspan(offset, count);
            offset += count;
            return piece;
        },
        [&](std::span<const std::uint8_t> piece) { output.insert(output.end(), piece.begin(), piece.end()); });
    destination.Write(output);
    // Rewinds the destination so the caller can read the result straight away.
    destination.SetPosition(0);
}
