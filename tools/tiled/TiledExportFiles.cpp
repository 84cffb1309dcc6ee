#include "TiledExportFiles.h"

#include "MapFile.h"
#include "MapTiles.h"
#include "OutputTargets.h"
#include "StreamErrors.h"
#include "TiledSheets.h"

#include <QFile>

#include <span>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct TOutput
{
    TWriteTarget Target;
    QByteArray Bytes;
};

const QByteArray PngSignature("\x89PNG\r\n\x1a\n", 8);

bool IsPicture(const fs::path &file)
{
    QFile picture(QString::fromStdString(file.string()));
    return picture.open(QIODevice::ReadOnly) && picture.read(PngSignature.size()) == PngSignature;
}

// A link the designer set up for a picture may lead to anything; only a picture is replaced.
void CheckPicture(const TWriteTarget &target)
{
    if (target.Exists && fs::is_symlink(target.Named) && !IsPicture(target.File))
        throw EFCreateError(target.Shown(), "a link to " + MessagePath(target.File) + ", which is not a PNG picture");
}

void Write(const TOutput &output)
{
    WriteFileWithoutLoss(output.Target, std::span(reinterpret_cast<const std::uint8_t *>(output.Bytes.constData()),
                                                  std::size_t(output.Bytes.size())));
}
} // namespace

// The map last: a folder holding it holds the pictures it names.
void WriteExportFiles(const fs::path &map, const fs::path &out, const QByteArray &text, bool pictures)
{
    std::vector<TOutput> outputs;
    if (pictures) {
        for (const int page : TilePages)
            outputs.push_back(
                {ResolveWriteTarget(out.parent_path() / SheetPictureName(page).toStdString()), SheetPicture(page)});
    }
    // Not a map: the name is written as given, without the map name's letter-case rule.
    outputs.push_back({ResolveWriteTarget(out), text});
    std::vector<TOutputTarget> targets;
    for (const TOutput &output : outputs)
        targets.push_back({output.Target.Named, TOutputKind::Other});
    const TInputFile read[] = {{map}};
    CheckOutputTargets(read, targets);
    for (std::size_t i = 0; i + 1 < outputs.size(); ++i)
        CheckPicture(outputs[i].Target);
    for (const TOutput &output : outputs)
        Write(output);
}
