/*
 * Writes a loaded map as a Tiled map in the format the OUT name picks. ReadExportRequest reads the
 * positional words and flags, then the map's cells are turned into tiles. Whatever the tiles
 * cannot hold is either listed and dropped (--lossy) or stops the export before anything is
 * written. The Tiled map then goes out through WriteExportFiles. With --sheets, the sheets'
 * pictures are named in that folder and none are written beside OUT.
 */
#include "MapctlCommands.h"

#include "MapFile.h"
#include "MapTiles.h"
#include "TiledExport.h"
#include "TiledExportFiles.h"
#include "TiledFormats.h"

#include <iostream>
#include <vector>

namespace
{
// Everything export takes from its command line, read once before the map is converted.
struct TExportRequest
{
    std::string MapPath;
    std::filesystem::path OutPath;
    TTiledFormat Format = TTiledFormat::Tmx;
    bool Players = false;
    bool Lossy = false;
    /// The folder whose sheets the map names, written nowhere; empty: pictures beside OUT.
    QString Sheets{};
};

// Enough lines to see what kind of cells stop the export without flooding the terminal.
constexpr std::size_t ListedCells = 5;

constexpr TOptionDeclaration ExportOptions[] = {
    {"--players", {}, "write the start points even when both are (0, 0)"},
    {"--lossy", {}, "drop what the tiles cannot keep, listing it, instead of refusing"},
    {"--sheets", Takes({"DIR"}), "name the sheets' PNGs in DIR and write none beside OUT"},
};

constexpr TValueDeclaration ExportArguments[] = {{"FILE", TValueRole::Map}, {"OUT.tmx|OUT.tmj", TValueRole::Output}};

TExportRequest ReadExportRequest(const TCommandArgs &args)
{
    const std::string_view out = args.Positionals()[1];
    // The format comes from OUT's ending; .json is accepted as well as the two endings the
    // synopsis shows.
    const std::optional<TTiledFormat> format = TiledFormatOf(QString::fromUtf8(out));
    if (!format)
        throw EUsageError("export: OUT must end in .tmx, .tmj or .json");
    return {.MapPath = std::string(args.Positionals()[0]),
            .OutPath = std::string(out),
            .Format = *format,
            .Players = args.Flag("--players"),
            .Lossy = args.Flag("--lossy"),
            .Sheets = QString::fromUtf8(args.Value("--sheets").value_or(""))};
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
    // With 8 lost entries, the message lists the first 5 and then "and 3 more".
    for (std::size_t i = 0; i < std::min(lost.size(), ListedCells); ++i)
        message += "\n  " + lost[i];
    if (lost.size() > ListedCells)
        message += "\n  and " + std::to_string(lost.size() - ListedCells) + " more";
    // Thrown after the tiles are built but before any file is written, so a refused export leaves
    // OUT untouched.
    throw ETiledError(message + "\nexport --lossy writes the map without them");
}
} // namespace

const TCommandDeclaration ExportDeclaration{
    .Name = "export",
    .Arguments = ExportArguments,
    .Summary = "FILE as a Tiled map, with the sheets' PNGs beside OUT",
    .Options = ExportOptions,
};

int ExportCommand(const TCommandArgs &args)
{
    const TExportRequest request = ReadExportRequest(args);
    const TMapDocument &document = args.Map();
    const TMapTiles tiles = MapToTiles(document);
    ReportLost(request, tiles.Lost);
    // A start away from (0, 0) is always written, so export and import keep every start.
    const bool players = request.Players || document.FPlayers != TPlayerStarts{};
    TTiledMap map = TiledMapOfTiles(tiles, players);
    if (!request.Sheets.isEmpty())
        NameSheetPicturesIn(map, request.Sheets);
    // The last argument tells WriteExportFiles whether to write the sheets' pictures beside OUT;
    // with --sheets given, it does not.
    WriteExportFiles(request.MapPath, request.OutPath, WriteTiledMap(map, request.Format), request.Sheets.isEmpty());
    return 0;
}
