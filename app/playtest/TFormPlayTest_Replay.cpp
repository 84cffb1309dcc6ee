// Ctrl+S: the round so far saved as an animated PNG and, beside it, the key script that plays
// it again in `mapctl play`.

#include "TFormPlayTest.h"

#include "ExceptionBox.h"
#include "MapFile.h"
#include "TDXTimer.h"
#include "TDialogs.h"
#include "TRoundRecorder.h"
#include "TWriteTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QShortcut>

#include <filesystem>
#include <sstream>

namespace
{

constexpr int ReplayFps = 60;

void WriteWithoutLoss(const QString &path, std::span<const std::uint8_t> bytes)
{
    WriteFileWithoutLoss(ResolveWriteTarget(std::filesystem::path(path.toStdString())), bytes);
}

} // namespace

void TFormPlayTest::CreateReplayShortcut()
{
    auto *save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, &TFormPlayTest::SaveReplay);
}

// Before each step, what it takes; once the round is over its steps take nothing.
void TFormPlayTest::LogKeys(int step, std::span<const TKeyChange> changes)
{
    for (const TKeyChange &change : changes)
        FKeyLog.push_back({step, change});
}

// The round stands still while the dialog is open and goes on from there when it closes,
// without catching up on the time it stood.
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
        WriteWithoutLoss(chosen, Replay());
        const std::string script = KeyScript();
        WriteWithoutLoss(keys, std::span(reinterpret_cast<const std::uint8_t *>(script.data()), script.size()));
    } catch (...) {
        ShowCurrentException(FDialogs, this);
    }
}

// The round is played again from its seed with the keys it took: the rules are deterministic,
// so it is the same round, recorded as `mapctl play --record` records one.
std::vector<std::uint8_t> TFormPlayTest::Replay() const
{
    TPlayRound round(FMap, FSeed);
    TRoundRecorder recorder(round, ReplayFps);
    PlayScript(
        round, FKeyLog, FRound->Steps(), [](int, const TPlayEvent &) {}, [&] { recorder.Stepped(); });
    return recorder.Finish();
}

// Its first line says how to play it again: a restarted round has another seed.
std::string TFormPlayTest::KeyScript() const
{
    std::ostringstream script;
    script << "# mapctl play MAP --seed " << FSeed << " --steps " << FRound->Steps() << " --input THIS_FILE\n";
    WritePlayScript(script, FKeyLog);
    return script.str();
}
