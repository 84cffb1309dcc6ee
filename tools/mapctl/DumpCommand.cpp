#include "MapctlCommands.h"

#include "MapFile.h"

#include <cstdio>
#include <iomanip>
#include <iostream>

namespace
{
bool IsBlank(const TMapCell &cell)
{
    return cell == TMapCell{};
}

void PrintText(const TMapDocument &document)
{
    for (std::size_t i = 0; i < document.FPlayers.size(); ++i)
        std::cout << "player " << i + 1 << " x " << document.FPlayers[i].X << " y " << document.FPlayers[i].Y
                  << '\n';
    for (int col = 0; col < MapCols; ++col) {
        for (int row = 0; row < MapRows; ++row) {
            const TMapCell &cell = document.FMap[col][row];
            if (IsBlank(cell))
                continue;
            std::cout << "cell " << col << ' ' << row << " ground " << cell.GroundIndex << " object "
                      << cell.ObjectIndex << " move " << int(cell.CanMove) << " destroy " << int(cell.CanDestroy)
                      << " reserved " << std::hex << std::setfill('0') << std::setw(2) << int(cell.Reserved[0])
                      << ' ' << std::setw(2) << int(cell.Reserved[1]) << std::dec << '\n';
        }
    }
}

void PrintRaw(const TMapDocument &document)
{
    const TMapImage image = document.Image();
    std::cout.write(reinterpret_cast<const char *>(image.data()), static_cast<std::streamsize>(image.size()));
}
} // namespace

int DumpCommand(TArgs args)
{
    const bool raw = !args.empty() && args.front() == "--raw";
    if (raw)
        args = args.subspan(1);
    if (args.size() != 1)
        throw EUsageError("dump takes one FILE");

    TMapDocument document;
    LoadMapFile(std::string(args.front()), document);
    if (raw)
        PrintRaw(document);
    else
        PrintText(document);
    std::cout.flush();
    return std::cout ? 0 : 1;
}
