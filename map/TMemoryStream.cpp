/*
 * Keeps a byte vector with a cursor. Read copies only up to the end and advances, Write overwrites
 * from the cursor and extends the vector when needed, and SetPosition keeps the cursor within the
 * size.
 */
#include "TMemoryStream.h"

#include <algorithm>

TMemoryStream::TMemoryStream(std::span<const std::uint8_t> bytes) : FBytes(bytes.begin(), bytes.end())
{
}

void TMemoryStream::SetPosition(std::size_t position)
{
    FPosition = std::min(position, FBytes.size());
}

std::size_t TMemoryStream::Read(std::span<std::uint8_t> out)
{
    // The cursor never goes past the size, so this subtraction cannot wrap around.
    const std::size_t count = std::min(out.size(), FBytes.size() - FPosition);
    std::copy_n(FBytes.begin() + static_cast<std::ptrdiff_t>(FPosition), count, out.begin());
    FPosition += count;
    return count;
}

void TMemoryStream::Write(std::span<const std::uint8_t> bytes)
{
    const std::size_t end = FPosition + bytes.size();
    if (end > FBytes.size())
        FBytes.resize(end);
    std::copy(bytes.begin(), bytes.end(), FBytes.begin() + static_cast<std::ptrdiff_t>(FPosition));
    FPosition = end;
}
