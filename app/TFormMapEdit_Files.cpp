// Saving and loading map files.

#include "TFormMapEdit.h"

#include "MapFile.h"
#include "TDialogs.h"

#include <filesystem>

namespace {

std::filesystem::path PathOf(const QString &name)
{
    return std::filesystem::path(name.toStdString());
}

} // namespace

// The map is compressed in memory and its rate shown before anything touches the disk; the
// file is then replaced in one step, so a failure leaves the previous map as it was.
void TFormMapEdit::MSaveMapClick()
{
    const QString chosen = FDialogs.GetSaveFileName(this);
    if (chosen.isEmpty())
        return;
    const std::filesystem::path target = SaveTargetPath(PathOf(chosen));
    const TMapFileBytes file = BuildMapFile(FDocument);
    FDialogs.Information(this, QString::fromStdString(RateMessage(file.Rate)));
    WriteFileWithoutLoss(target, file.Bytes);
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
}
