// Ctrl+S: the round so far saved as an animated PNG, the round's panel beside the field, and,
// beside it, the key script that plays it again in `mapctl play`.

#include "TFormPlayTest.h"

#include "ExceptionBox.h"
#include "MapFile.h"
#include "OutputTargets.h"
#include "ScriptMapOf.h"
#include "TDXDraw.h"
#include "TDXTimer.h"
#include "TDialogs.h"
#include "TRoundRecorder.h"
#include "TWriteTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QShortcut>
#include <QTimer>

#include <filesystem>
#include <sstream>
#include <vector>

namespace
{

constexpr int ReplayFps = 60;
// How long the window says where the replay went.
constexpr int SavedShownMs = 4000;

std::filesystem::path PathOf(const QString &path)
{
    return std::filesystem::path(path.toStdString());
}

void WriteWithoutLoss(const QString &path, std::span<const std::uint8_t> bytes)
{
    WriteFileWithoutLoss(ResolveWriteTarget(PathOf(path)), bytes);
}

// The files' names without their folder, which the save dialog has just shown.
QString Names(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names << QFileInfo(path).fileName();
    return names.join(QStringLiteral(" 和 "));
}

// Those of `paths` that name something now, a dangling link included.
QStringList Existing(const QStringList &paths)
{
    QStringList existing;
    for (const QString &path : paths) {
        std::error_code error;
        if (std::filesystem::symlink_status(PathOf(path), error).type() != std::filesystem::file_type::not_found)
            existing << path;
    }
    return existing;
}

} // namespace

void TFormPlayTest::CreateReplayShortcut()
{
    auto *save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, &TFormPlayTest::SaveReplay);
    ReplaySaved = new QLabel(this);
    ReplaySaved->setObjectName(QStringLiteral("ReplaySaved"));
    ReplaySaved->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 170); color: white; padding: 0 8px;"));
    ReplaySaved->hide();
    FReplaySavedTimer = new QTimer(this);
    FReplaySavedTimer->setSingleShot(true);
    FReplaySavedTimer->setInterval(SavedShownMs);
    connect(FReplaySavedTimer, &QTimer::timeout, ReplaySaved, &QLabel::hide);
}

// Before each step, what it takes; once the round is over its steps take nothing.
void TFormPlayTest::LogKeys(int step, std::span<const TKeyChange> changes)
{
    for (const TKeyChange &change : changes)
        FKeyLog.push_back({step, change});
}

// The round stands still while the dialogs are open and goes on from there when they close,
// without catching up on the time it stood. Neither file may land on a map, the open one or
// any other; a file already there is replaced only when the player says so.
void TFormPlayTest::SaveReplay()
{
    DXTimer->SetEnabled(false);
    const auto resume = qScopeGuard([this] {
        FStepTime = 0;
        DXTimer->SetEnabled(true);
    });
    const QString chosen = FDialogs.GetSaveReplayName(this);
    if (chosen.isEmpty())
        return;
    const QFileInfo picture(chosen);
    const QString keys = picture.dir().filePath(picture.completeBaseName() + QStringLiteral(".keys"));
    try {
        CheckReplayTargets(chosen, keys);
        const QStringList existing = Existing({chosen, keys});
        if (!existing.isEmpty() &&
            !FDialogs.Question(this, QStringLiteral("%1 已存在。要替换吗？").arg(Names(existing))))
            return;
        RecordReplay(chosen);
        const std::string script = KeyScript();
        WriteWithoutLoss(keys, std::span(reinterpret_cast<const std::uint8_t *>(script.data()), script.size()));
        ShowReplaySaved(Names({chosen, keys}));
    } catch (...) {
        ShowCurrentException(FDialogs, this);
    }
}

void TFormPlayTest::CheckReplayTargets(const QString &picture, const QString &keys) const
{
    std::vector<TInputFile> inputs;
    if (!FMapFile.empty())
        inputs.push_back({FMapFile, true});
    const TOutputTarget outputs[] = {{PathOf(picture), TOutputKind::Other}, {PathOf(keys), TOutputKind::Other}};
    CheckOutputTargets(inputs, outputs);
}

// Along the bottom of the field, where it hides the least of the round.
void TFormPlayTest::ShowReplaySaved(const QString &names)
{
    const QRect field = DXDraw->geometry();
    ReplaySaved->setText(QStringLiteral("回放已保存：%1").arg(names));
    ReplaySaved->setGeometry(field.left(), field.bottom() - 27, field.width(), 28);
    ReplaySaved->show();
    ReplaySaved->raise();
    FReplaySavedTimer->start();
}

// The round is played again from its seed with the keys it took: the rules are deterministic,
// so it is the same round, recorded as `mapctl play --record` records one.
void TFormPlayTest::RecordReplay(const QString &path) const
{
    TPlayRound round(FMap, FSeed);
    TRoundRecorder recorder(round, ReplayFps, TRecordedFrame::TArea::FieldAndPanel, ResolveWriteTarget(PathOf(path)));
    PlayScript(
        round, FKeyLog, FRound->Steps(), [](int, const TPlayEvent &) {}, [&] { recorder.Stepped(); });
    recorder.Finish();
}

// Its first lines name the map, and say how to play it again: a restarted round has another
// seed.
std::string TFormPlayTest::KeyScript() const
{
    std::ostringstream script;
    WriteScriptMap(script, ScriptMapOf(FMapFile, FMap));
    script << "# mapctl play MAP --seed " << FSeed << " --steps " << FRound->Steps() << " --input THIS_FILE\n";
    WritePlayScript(script, FKeyLog);
    return script.str();
}
