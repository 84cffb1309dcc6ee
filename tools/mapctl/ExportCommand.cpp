#include "MapctlCommands.h"

#include "MapFile.h"
#include "MapTiles.h"
#include "TiledExport.h"
#include "TiledFormats.h"
#include "TiledSheets.h"

#include <iostream>
#include <vector>

namespace
{
struct TExportRequest
{
    std::string MapPath;
    std::filesystem::path OutPath;
    TTiledFormat Format = TTiledFormat::Tmx;
    bool Players = false;
    bool Lossy = false;
};

// Enough lines to see what kind of cells stop the export without flooding the terminal.
constexpr std::size_t ListedCells = 5;

constexpr TOptionSpec ExportOptions[] = {
    {"--players", "", "write the start points even when both are (0, 0)"},
    {"--lossy", "", "drop what the tiles cannot keep, listing it, instead of refusing"},
};

TExportRequest ReadExportRequest(const TCommandArgs &args)
{
    const std::string_view out = args.Positionals()[1];
    const std::optional<TTiledFormat> format = TiledFormatOf(QString::fromUtf8(out));
    if (!format)
        throw EUsageError("export: OUT must end in .tmx, .tmj or .json");
    return {.MapPath = std::string(args.Positionals()[0]),
            .OutPath = std::string(out),
            .Format = *format,
            .Players = args.Flag("--players"),
            .Lossy = args.Flag("--lossy")};
}

// What the tiles cannot keep stops the export, unless the designer has asked to lose it.
void ReportLost(const TExportRequest &request, const std::vector<std::string> &lost)
{
    if (lost.empty())
        return;
    if (request.Lossy) {
        for (const std::string &line : lost)
            std::cerr << "dropped: " << line << '\n';
        return;
    }
    std::string message = request.MapPath + ": " + std::to_string(lost.size()) +
                          " cells or starts hold what no tool writes, which a Tiled map cannot keep:";
    for (std::size_t i = 0; i < std::min(lost.size(), ListedCells); ++i)
        message += "\n  " + lost[i];
    if (lost.size() > ListedCells)
        message += "\n  and " + std::to_string(lost.size() - ListedCells) + " more";
    throw ETiledError(message + "\nexport --lossy writes the map without them");
}
} // namespace

const TCommandSpec ExportSpec{
    .Name = "export",
    .Arguments = "FILE OUT.tmx|OUT.tmj",
    .Summary = "FILE as a Tiled map, with the sheets' PNGs beside OUT",
    .Options = ExportOptions,
};

// The map, then the pictures it names: a folder holding both opens in Tiled as it is.
int ExportCommand(const TCommandArgs &args)
{
    const TExportRequest request = ReadExportRequest(args);
    TMapDocument document;
    LoadMapFile(request.MapPath, document);
    const TMapTiles tiles = MapToTiles(document);
    ReportLost(request, tiles.Lost);
    // A start away from (0, 0) is always written, so export and import keep every start.
    const bool players = request.Players || document.FPlayers != TPlayerStarts{};
    const QByteArray text = WriteTiledMap(TiledMapOfTiles(tiles, players), request.Format);
    WriteSheetPictures(request.OutPath.parent_path());
    // Not a map: the name is written as given, without the map name's letter-case rule.
    WriteFileWithoutLoss(ResolveWriteTarget(request.OutPath),
                         std::span(reinterpret_cast<const std::uint8_t *>(text.constData()), std::size_t(text.size())));
    return 0;
}
