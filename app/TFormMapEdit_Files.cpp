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

namespace
{

std::filesystem::path PathOf(const QString &name)
{
    return std::filesystem::path(name.toStdString());
}

QString CloseAnywayQuestion(const QString &cause)
{
    return QStringLiteral("回收站无法收下未保存的地图（%1）。仍要关闭吗？").arg(cause);
}

} // namespace

// The map is compressed in memory and its rate shown before the map file is touched; the
// file is then replaced in one step, so a failure leaves the previous map as it was. A map
// that is not the designer's own earlier version goes to the Trash first, or nothing is
// replaced.
void TFormMapEdit::MSaveMapClick()
{
    const QString chosen = FDialogs.GetSaveFileName(this);
    if (chosen.isEmpty())
        return;
    const TWriteTarget target = ResolveWriteTarget(SaveTargetPath(PathOf(chosen)));
    const TMapFileBytes file = BuildMapFile(FDocument);
    FDialogs.Information(this, QString::fromStdString(RateMessage(file.Rate)));
    FWorkingFile.Save(target, file.Bytes, TTrash::Home(), QDateTime::currentSecsSinceEpoch());
    FWorkingImage = FDocument.Image();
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
    FWorkingFile.Loaded(PathOf(path));
    FWorkingImage = FDocument.Image();
}

void TFormMapEdit::KeepUnsavedMapAtSessionEnd()
{
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &TFormMapEdit::KeepUnsavedMap);
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, &TFormMapEdit::KeepUnsavedMap);
}

// The session is ending: there is no one to ask.
void TFormMapEdit::KeepUnsavedMap()
{
    if (const QString failure = TrashUnsavedMap(); !failure.isEmpty())
        qWarning("%s", qUtf8Printable(failure));
}

// The map a close would drop goes to the Trash, once for each state of the map, however many
// ways the program is told to end. Returns why the Trash could not take it; empty when it
// did or nothing was due.
QString TFormMapEdit::TrashUnsavedMap()
{
    const TMapImage image = FDocument.Image();
    if (image == FWorkingImage || image == FTrashedImage)
        return {};
    const QDateTime now = QDateTime::currentDateTime();
    const QString name = QStringLiteral("未保存的地图 %1.Map").arg(now.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")));
    const std::filesystem::path &working = FWorkingFile.File();
    const std::filesystem::path folder = working.empty() ? PathOf(QDir::homePath()) : working.parent_path();
    try {
        TTrash::Home().Put(BuildMapFile(FDocument).Bytes, folder / name.toStdString(), now.toSecsSinceEpoch());
        FTrashedImage = image;
        return {};
    } catch (const EMapError &error) {
        return QString::fromStdString(error.what());
    }
}

// Closing asks nothing, as it always has, unless the Trash cannot keep the unsaved map: then
// once, whether to close anyway.
void TFormMapEdit::closeEvent(QCloseEvent *event)
{
    if (const QString failure = TrashUnsavedMap(); !failure.isEmpty()) {
        if (!FDialogs.Question(this, CloseAnywayQuestion(failure))) {
            event->ignore();
            return;
        }
        FTrashedImage = FDocument.Image();
    }
    QMainWindow::closeEvent(event);
}
