/*
 * Looks colours up in a 1024-slot open-addressing table with linear probing. At most 256 slots are
 * ever used, so a probe always ends at the colour or at a free slot.
 */
#include "TPngPalette.h"

std::optional<std::uint8_t> TPngPalette::Find(QRgb colour)
{
    // Multiplicative hash: bits 22 and up of the 32-bit product, masked to the ten bits that index
    // Slots.
    std::size_t slot = (colour * 2654435761u) >> 22 & (Slots - 1);
    while (FUsed[slot] && FColour[slot] != colour)
        slot = (slot + 1) & (Slots - 1);
    if (FUsed[slot])
        return FIndex[slot];
    if (FColours.size() == MaxSize)
        return std::nullopt;
    FUsed[slot] = true;
    FColour[slot] = colour;
    FIndex[slot] = std::uint8_t(FColours.size());
    FColours.push_back(colour);
    return FIndex[slot];
}

std::vector<std::uint8_t> TPngPalette::ChunkData() const
{
    std::vector<std::uint8_t> data;
    for (const QRgb colour : FColours)
        data.insert(data.end(),
                    {std::uint8_t(qRed(colour)), std::uint8_t(qGreen(colour)), std::uint8_t(qBlue(colour))});
    return data;
}
