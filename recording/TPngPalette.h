#pragma once

#include <QRgb>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

/// Up to 256 colours in the order they were first met, each found again by its index. A
/// small open-addressing table: a field has a few dozen colours, and looking each pixel up
/// in a node-based map would cost more than the whole deflate.
class TPngPalette
{
public:
    static constexpr std::size_t MaxSize = 256;

    /// The index of `colour` (all 32 bits compared), added when new; nothing when the
    /// palette is full and the colour is not in it.
    std::optional<std::uint8_t> Find(QRgb colour);
    const std::vector<QRgb> &Colours() const { return FColours; }
    /// PLTE's data: red, green and blue of every colour, in index order.
    std::vector<std::uint8_t> ChunkData() const;

private:
    static constexpr std::size_t Slots = 1024;
    std::vector<QRgb> FColours;
    std::array<bool, Slots> FUsed{};
    std::array<QRgb, Slots> FColour{};
    std::array<std::uint8_t, Slots> FIndex{};
};
