#include "MapctlCommands.h"

#include "MapFile.h"
#include "MapGridText.h"

#include <iostream>

namespace
{
enum class TDumpForm
{
    Text,
    Raw,
    Grid,
};

bool IsBlank(const TMapCell &cell)
{
    return cell == TMapCell{};
}

void PrintText(const TMapDocument &document)
{
    for (int player = 0; player < 2; ++player)
        std::cout << PlayerLine(player, document.FPlayers[player]) << '\n';
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row)
            if (!IsBlank(document.FMap[col][row]))
                std::cout << CellLine(col, row, document.FMap[col][row]) << '\n';
}

void PrintRaw(const TMapDocument &document)
{
    const TMapImage image = document.Image();
    std::cout.write(reinterpret_cast<const char *>(image.data()), static_cast<std::streamsize>(image.size()));
}

TDumpForm TakeForm(TArgs &args)
{
    if (args.empty())
        return TDumpForm::Text;
    const std::string_view first = args.front();
    const TDumpForm form = first == "--raw" ? TDumpForm::Raw : first == "--grid" ? TDumpForm::Grid : TDumpForm::Text;
    if (form != TDumpForm::Text)
        args = args.subspan(1);
    return form;
}
} // namespace

int DumpCommand(TArgs args)
{
    const TDumpForm form = TakeForm(args);
    if (args.size() != 1)
        throw EUsageError("dump takes one FILE");

    TMapDocument document;
    LoadMapFile(std::string(args.front()), document);
    switch (form) {
    case TDumpForm::Text:
        PrintText(document);
        break;
    case TDumpForm::Raw:
        PrintRaw(document);
        break;
    case TDumpForm::Grid:
        std::cout << MapGridText(document);
        break;
    }
    return 0;
}
