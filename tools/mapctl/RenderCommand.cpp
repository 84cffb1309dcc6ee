#include "MapctlCommands.h"

#include "FieldDrawing.h"
#include "GuiApplication.h"
#include "MapFile.h"
#include "PngEncoder.h"
#include "StreamErrors.h"

#include <QImage>

#include <optional>
#include <string>
#include <vector>

namespace
{
struct TRenderRequest
{
    std::string MapPath;
    std::string PicturePath;
    TFieldOptions Options{.Grid = false, .Players = false};
    std::optional<int> Size; ///< fit the picture into Size x Size
};

// A bound that keeps a mistyped size from asking for gigabytes of picture.
constexpr int MaxPictureSize = 4096;

int ParseSize(std::string_view text)
{
    const std::int32_t size = ParseInt32(text, "render: --size");
    if (size < 1 || size > MaxPictureSize)
        throw EUsageError("render: --size must be from 1 to " + std::to_string(MaxPictureSize));
    return size;
}

TRenderRequest ParseRenderArgs(TArgs args)
{
    TRenderRequest request;
    std::vector<std::string_view> files;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        if (*arg == "--size") {
            if (++arg == args.end())
                throw EUsageError("render: --size needs a number");
            request.Size = ParseSize(*arg);
        } else if (*arg == "--grid")
            request.Options.Grid = true;
        else if (*arg == "--players")
            request.Options.Players = true;
        else if (arg->starts_with("--"))
            throw EUsageError("render: unknown option '" + std::string(*arg) + "'");
        else
            files.push_back(*arg);
    }
    if (files.size() != 2)
        throw EUsageError("render takes FILE OUT.png");
    request.MapPath = files[0];
    request.PicturePath = files[1];
    return request;
}

// Thumbnails want the whole field in a square; shrinking is smoothed so that thin lines
// still show, enlarging keeps the cells' hard edges.
QImage FitInto(const QImage &field, int size)
{
    const QSize target = field.size().scaled(size, size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const Qt::TransformationMode mode =
        target.width() < field.width() ? Qt::SmoothTransformation : Qt::FastTransformation;
    return field.scaled(target, Qt::IgnoreAspectRatio, mode);
}

} // namespace

// Only the sheets the field draws are loaded, and a GUI is started only for the labels.
int RenderCommand(TArgs args)
{
    const TRenderRequest request = ParseRenderArgs(args);
    TMapDocument document;
    LoadMapFile(request.MapPath, document);
    const auto application = request.Options.Players ? MakeGuiApplication() : nullptr;
    const auto images = TDXImageList::FromSheetTable(FieldSheets);
    images->Prepare(QImage::Format_RGB32);
    const QImage field = RenderField(document, *images, request.Options);
    // The picture goes to disk the way a map does (links followed, devices and read-only files
    // refused, and a failed write leaves the old picture alone) but under exactly the name it
    // is given: the letter-case rule is a map name's, and a picture beside it is another file.
    WriteFileWithoutLoss(ResolveWriteTarget(request.PicturePath),
                         EncodePng(request.Size ? FitInto(field, *request.Size) : field));
    return 0;
}
