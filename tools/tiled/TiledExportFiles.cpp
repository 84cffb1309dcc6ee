#include "TiledExportFiles.h"

#include "MapFile.h"
#include "MapTiles.h"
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

bool IsSameFile(const fs::path &a, const fs::path &b)
{
    std::error_code error;
    return fs::equivalent(a, b, error);
}

void Check(const TOutput &output, const fs::path &map, bool picture)
{
    const TWriteTarget &target = output.Target;
    if (!target.Refusal.empty())
        throw EFCreateError(target.Shown(), target.Refusal);
    if (target.Exists && IsSameFile(target.File, map))
        throw EFCreateError(target.Shown(), "it is the map being exported, " + MessagePath(map));
    // A link the designer set up for a picture may lead to anything; only a picture is replaced.
    if (picture && target.Exists && fs::is_symlink(target.Named) && !IsPicture(target.File))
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
    for (std::size_t i = 0; i < outputs.size(); ++i)
        Check(outputs[i], map, i + 1 < outputs.size());
    for (const TOutput &output : outputs)
        Write(output);
}
