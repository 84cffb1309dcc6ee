/*
 * Turns the trap counts of a balance run into a PNG. It creates a GUI application and prepares the
 * field sheets in RGB32, then renders the map without a grid but with the players. BalanceHeatmap
 * lays the traps over that field, and the encoded picture is written to the resolved path.
 */
#include "BalanceHeatmapFile.h"

#include "BalanceHeatmap.h"
#include "FieldDrawing.h"
#include "GuiApplication.h"
#include "MapFile.h"
#include "PngEncoder.h"
#include "StreamErrors.h"

#include <QFontDatabase>

#include <filesystem>

using namespace Qt::Literals::StringLiterals;

void WriteBalanceHeatmap(const std::string &path, const TMapDocument &map, const std::string &mapName,
                         const TRoundHeat &heat)
{
    const auto application = MakeGuiApplication();
    const auto images = TDXImageList::FromSheetTable(FieldSheets);
    images->Prepare(QImage::Format_RGB32);
    const QImage field = RenderField(map, *images, TFieldOptions{.Grid = false, .Players = true});
    // The title shows only the file name, without the directories of the given path.
    const QString name = QString::fromStdString(std::filesystem::path(mapName).filename().string());
    // Without a font that writes Chinese the legend would show boxes: it tells numbers only.
    const bool chinese = !QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty();
    // The last argument says whether the legend may use Chinese words.
    const QImage picture = BalanceHeatmap(field, heat.Traps, map.FMap, name, chinese);
    WriteFileWithoutLoss(ResolveWriteTarget(path), EncodePng(picture));
}
