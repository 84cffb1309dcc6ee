#include "MapctlCommands.h"

#include "MapFile.h"
#include "MapTiles.h"
#include "TiledExport.h"
#include "TiledFormats.h"
#include "TiledExportFiles.h"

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
    /// The folder whose sheets the map names, written nowhere; empty: pictures beside OUT.
    QString Sheets{};
};

// Enough lines to see what kind of cells stop the export without flooding the terminal.
constexpr std::size_t ListedCells = 5;

TExportRequest ParseExportArgs(TArgs args)
{
    TExportRequest request;
    std::vector<std::string_view> files;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        if (*arg == "--sheets") {
            if (++arg == args.end())
                throw EUsageError("export: --sheets takes a folder");
            request.Sheets = QString::fromUtf8(*arg);
        } else if (*arg == "--players")
            request.Players = true;
        else if (*arg == "--lossy")
            request.Lossy = true;
        else if (arg->starts_with("--"))
            throw EUsageError("export: unknown option '" + std::string(*arg) + "'");
        else
            files.push_back(*arg);
    }
    if (files.size() != 2)
        throw EUsageError("export takes FILE OUT.tmx|OUT.tmj");
    const std::optional<TTiledFormat> format = TiledFormatOf(QString::fromUtf8(files[1]));
    if (!format)
        throw EUsageError("export: OUT must end in .tmx, .tmj or .json");
    request.MapPath = files[0];
    request.OutPath = std::string(files[1]);
    request.Format = *format;
    return request;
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

int ExportCommand(TArgs args)
{
    const TExportRequest request = ParseExportArgs(args);
    TMapDocument document;
    LoadMapFile(request.MapPath, document);
    const TMapTiles tiles = MapToTiles(document);
    ReportLost(request, tiles.Lost);
    // A start away from (0, 0) is always written, so export and import keep every start.
    const bool players = request.Players || document.FPlayers != TPlayerStarts{};
    TTiledMap map = TiledMapOfTiles(tiles, players);
    if (!request.Sheets.isEmpty())
        NameSheetPicturesIn(map, request.Sheets);
    WriteExportFiles(request.MapPath, request.OutPath, WriteTiledMap(map, request.Format), request.Sheets.isEmpty());
    return 0;
}
