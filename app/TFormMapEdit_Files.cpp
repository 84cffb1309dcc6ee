// Saving and loading map files, and the Trash that keeps every map a save replaces or a close
// would drop.

#include "TFormMapEdit.h"

#include "MapFile.h"
#include "StreamErrors.h"
#include "TDialogs.h"
#include "TTrash.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>

#include <filesystem>

namespace {

std::filesystem::path PathOf(const QString &name)
{
    return std::filesystem::path(name.toStdString());
}

// The same file, whatever letter case, link or ".." its name went through.
std::filesystem::path Identity(const std::filesystem::path &file)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
    return error ? std::filesystem::absolute(file).lexically_normal() : canonical;
}

QString NoCopyKept()
{
    return QStringLiteral("回收站无法收下被替换的地图，未保留它的副本。");
}

} // namespace

// The map is compressed in memory and its rate shown before the map file is touched; the
// file is then replaced in one step, so a failure leaves the previous map as it was.
void TFormMapEdit::MSaveMapClick()
{
    const QString chosen = FDialogs.GetSaveFileName(this);
    if (chosen.isEmpty())
        return;
    const TWriteTarget target = ResolveWriteTarget(SaveTargetPath(PathOf(chosen)));
    const TMapFileBytes file = BuildMapFile(FDocument);
    QString message = QString::fromStdString(RateMessage(file.Rate));
    if (!KeepReplacedMap(target))
        message += u'\n' + NoCopyKept();
    FDialogs.Information(this, message);
    WriteFileWithoutLoss(target, file.Bytes);
    RememberWorkingFile(target.File);
}

void TFormMapEdit::MLoadMapClick()
{
    const QString chosen = FDialogs.GetOpenFileName(this);
    if (chosen.isEmpty())
        return;
    LoadMap(chosen);
}

// However the file was chosen, a load is the same messages, the same rules and one step.
void TFormMapEdit::LoadMap(const QString &path)
{
    const TMapDocument before = FDocument;
    LoadMapFile(PathOf(path), FDocument);
    RecordStep(before);
    RememberWorkingFile(PathOf(path));
}

void TFormMapEdit::RememberWorkingFile(const std::filesystem::path &file)
{
    FWorkingFile = Identity(file);
    FWorkingImage = FDocument.Image();
}

// A save over the file this window loaded or saved replaces the designer's own earlier
// version; any other map it replaces is someone's work, kept in the Trash first. Returns
// false when a copy was due and the Trash could not take it.
bool TFormMapEdit::KeepReplacedMap(const TWriteTarget &target) const
{
    if (!target.Exists || !target.Refusal.empty() || Identity(target.File) == FWorkingFile)
        return true;
    try {
        TTrash::Home().PutCopy(target.File, QDateTime::currentSecsSinceEpoch());
        return true;
    } catch (const EMapError &) {
        return false;
    }
}

void TFormMapEdit::KeepUnsavedMapAtSessionEnd()
{
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &TFormMapEdit::KeepUnsavedMap);
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, &TFormMapEdit::KeepUnsavedMap);
}

// Closing asks nothing, as it always has; the map it would drop goes to the Trash instead,
// once for each state of the map, however many ways the program is told to end.
void TFormMapEdit::KeepUnsavedMap()
{
    const TMapImage image = FDocument.Image();
    if (image == FWorkingImage || image == FTrashedImage)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QString name = QStringLiteral("未保存的地图 %1.Map").arg(now.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")));
    const std::filesystem::path folder = FWorkingFile.empty() ? PathOf(QDir::homePath()) : FWorkingFile.parent_path();
    try {
        TTrash::Home().Put(BuildMapFile(FDocument).Bytes, folder / name.toStdString(), now.toSecsSinceEpoch());
        FTrashedImage = image;
    } catch (const EMapError &error) {
        qWarning("%s", error.what());
    }
}

void TFormMapEdit::closeEvent(QCloseEvent *event)
{
    KeepUnsavedMap();
    QMainWindow::closeEvent(event);
}
