#include "MapctlCommands.h"

#include "FieldDrawing.h"
#include "MapFile.h"
#include "StreamErrors.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

#include <memory>
#include <string>
#include <vector>

namespace
{
struct TRenderRequest
{
    std::string MapPath;
    std::string PicturePath;
    TFieldOptions Options{.Grid = false, .Players = false};
};

TRenderRequest ParseRenderArgs(TArgs args)
{
    TRenderRequest request;
    std::vector<std::string_view> files;
    for (const std::string_view arg : args) {
        if (arg == "--grid")
            request.Options.Grid = true;
        else if (arg == "--players")
            request.Options.Players = true;
        else if (arg.starts_with("--"))
            throw EUsageError("render: unknown option '" + std::string(arg) + "'");
        else
            files.push_back(arg);
    }
    if (files.size() != 2)
        throw EUsageError("render takes FILE OUT.png");
    request.MapPath = files[0];
    request.PicturePath = files[1];
    return request;
}

// Text needs a GUI application; the offscreen platform gives one without any display.
std::unique_ptr<QGuiApplication> MakeGuiApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "mapctl";
    static char *argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Written to a temporary file and renamed, so a failed write leaves the old picture alone.
void WritePng(const QImage &picture, const std::string &path)
{
    QSaveFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit())
        throw EFCreateError(path);
}
} // namespace

int RenderCommand(TArgs args)
{
    const TRenderRequest request = ParseRenderArgs(args);
    TMapDocument document;
    LoadMapFile(request.MapPath, document);
    const auto application = MakeGuiApplication();
    const auto images = TDXImageList::FromSheetTable();
    images->Prepare(QImage::Format_RGB32);
    WritePng(RenderField(document, *images, request.Options), request.PicturePath);
    return 0;
}
