#pragma once

#include <QSize>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The pieces every PNG this program writes is made of, still or animated.

/// The eight bytes every PNG file starts with.
inline constexpr std::array<std::uint8_t, 8> PngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

/// The colour types written: three bytes a pixel, or one index into the palette.
inline constexpr std::uint8_t PngColourRgb = 2;
inline constexpr std::uint8_t PngColourIndexed = 3;
/// The filter byte that starts each row: the row as it is.
inline constexpr std::uint8_t PngFilterNone = 0;

/// Appends `value` most significant byte first, as PNG stores its numbers.
void PutBigEndian(std::vector<std::uint8_t> &out, std::uint32_t value);
void PutBigEndian16(std::vector<std::uint8_t> &out, std::uint16_t value);

/// Appends one chunk: the data's length, the type, the data and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t> &out, std::string_view type, std::span<const std::uint8_t> data);

/// The rows compressed as one zlib stream; throws std::bad_alloc when zlib finds no memory,
/// std::runtime_error when it fails otherwise.
std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> rows);

/// IHDR's data: the size, 8 bits a sample, `colourType`, deflate, filters by row, no interlace.
std::vector<std::uint8_t> HeaderData(QSize size, std::uint8_t colourType);
