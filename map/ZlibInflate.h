#pragma once

#include <cstdint>
#include <functional>
#include <span>

/// Hands out the next piece of compressed input; an empty span means the input has ended.
using TInflateSource = std::function<std::span<const std::uint8_t>()>;
/// Receives each piece of inflated output as it is produced.
using TInflateSink = std::function<void(std::span<const std::uint8_t>)>;

/// The wrapper around the deflate data: zlib's (Adler-32) or gzip's (CRC-32).
enum class TDeflateWrapper {
    Zlib,
    Gzip,
};

/// Inflates one zlib stream (15 window bits, Adler-32 verified; with TDeflateWrapper::Gzip one
/// gzip member, CRC-32 verified) pulled piece by piece from `source` and pushes the output to
/// `sink` in pieces of bounded size, so memory does not grow with the stream. An input that is
/// empty from the start produces nothing. Bytes after the end of the stream are ignored.
/// Throws EDecompressionError on invalid data, a wrong checksum, a stream that needs a preset
/// dictionary or one that ends early.
void InflateZlib(const TInflateSource &source, const TInflateSink &sink,
                 TDeflateWrapper wrapper = TDeflateWrapper::Zlib);
