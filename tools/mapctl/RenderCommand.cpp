#include "MapctlCommands.h"

#include "FieldDrawing.h"
#include "GuiApplication.h"
#include "MapFile.h"
#include "PngEncoder.h"
#include "StreamErrors.h"

#include <QImage>

#include <optional>
#include <string>

namespace
{
// A bound that keeps a mistyped size from asking for gigabytes of picture.
constexpr int MaxPictureSize = 4096;

constexpr TOptionDeclaration RenderOptions[] = {
    {"--grid", {}, "draw the grid as the editor's menu does"},
    {"--players", {}, "draw the player starts"},
    {"--size", Takes({"N"}), "scale the picture to fit N x N, its aspect kept (N from 1 to 4096)"},
};

constexpr TValueDeclaration RenderArguments[] = {{"FILE", TValueRole::Map}, {"OUT.png", TValueRole::Output}};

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

const TCommandDeclaration RenderDeclaration{
    .Name = "render",
    .Arguments = RenderArguments,
    .Summary = "draw FILE's field as the editor does into a 600 x 520 PNG",
    .Options = RenderOptions,
};

// Only the sheets the field draws are loaded, and a GUI is started only for the labels.
int RenderCommand(const TCommandArgs &args)
{
    const TFieldOptions options{.Grid = args.Flag("--grid"), .Players = args.Flag("--players")};
    const std::optional<int> size = args.Number("--size", 1, MaxPictureSize);
    const TMapDocument &document = args.Map();
    const auto application = options.Players ? MakeGuiApplication() : nullptr;
    const auto images = TDXImageList::FromSheetTable(FieldSheets);
    images->Prepare(QImage::Format_RGB32);
    const QImage field = RenderField(document, *images, options);
    // The picture goes to disk the way a map does (links followed, devices and read-only files
    // refused, and a failed write leaves the old picture alone) but under exactly the name it
    // is given: the letter-case rule is a map name's, and a picture beside it is another file.
    WriteFileWithoutLoss(ResolveWriteTarget(std::string(args.Positionals()[1])),
                         EncodePng(size ? FitInto(field, *size) : field));
    return 0;
}
