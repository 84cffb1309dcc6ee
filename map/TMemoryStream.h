#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// A growable byte buffer with a current position, as the stream routines expect.
class TMemoryStream
{
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::span<const std::uint8_t> bytes);

    std::size_t Size() const { return FBytes.size(); }
    std::size_t Position() const { return FPosition; }
    /// Positions past the end are clamped to the end.
    void SetPosition(std::size_t position);

    /// Copies up to `out.size()` bytes from the position on; returns how many were read.
    std::size_t Read(std::span<std::uint8_t> out);
    /// Writes at the position, growing the stream as needed, and advances the position.
    void Write(std::span<const std::uint8_t> bytes);

    const std::vector<std::uint8_t> &Bytes() const { return FBytes; }

private:
    std::vector<std::uint8_t> FBytes;
    std::size_t FPosition = 0;
};
