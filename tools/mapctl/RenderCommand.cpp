#include "MapctlCommands.h"

#include "FieldDrawing.h"
#include "MapFile.h"
#include "PngEncoder.h"
#include "StreamErrors.h"

#include <QGuiApplication>
#include <QImage>

#include <memory>
#include <optional>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace
{
// A bound that keeps a mistyped size from asking for gigabytes of picture.
constexpr int MaxPictureSize = 4096;

constexpr TOptionSpec RenderOptions[] = {
    {"--grid", "", "draw the grid as the editor's menu does"},
    {"--players", "", "draw the player starts"},
    {"--size", "N", "scale the picture to fit N x N, its aspect kept (N from 1 to 4096)"},
};

QtMessageHandler PreviousMessageHandler = nullptr;

// Drops the one line Qt prints while starting a GUI when XDG_RUNTIME_DIR is unset: a
// picture drawn offscreen never uses the runtime directory, and the line would only alarm.
void QuietAboutRuntimeDir(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR"_s))
        return;
    PreviousMessageHandler(type, context, message);
}

// Text needs a GUI application. It always draws offscreen, whatever QT_QPA_PLATFORM says:
// the picture goes to a file, and a display named but missing must not stop it.
std::unique_ptr<QGuiApplication> MakeGuiApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "mapctl";
    static char *argv[] = {name, nullptr};
    PreviousMessageHandler = qInstallMessageHandler(QuietAboutRuntimeDir);
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(PreviousMessageHandler);
    return application;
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

const TCommandSpec RenderSpec{
    .Name = "render",
    .Arguments = "FILE OUT.png",
    .Summary = "draw FILE's field as the editor does into a 600 x 520 PNG",
    .Options = RenderOptions,
};

// Only the sheets the field draws are loaded, and a GUI is started only for the labels.
int RenderCommand(const TCommandArgs &args)
{
    const TFieldOptions options{.Grid = args.Flag("--grid"), .Players = args.Flag("--players")};
    const std::optional<int> size = args.Number("--size", 1, MaxPictureSize);
    TMapDocument document;
    LoadMapFile(std::string(args.Positionals()[0]), document);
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
