#pragma once

#include "BotLevel.h"
#include "PlayScript.h"
#include "TKeyboardSeat.h"
#include "TMapDocument.h"
#include "TPlayDrawing.h"
#include "TPlayRound.h"

#include <QDialog>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QTimer;
class TDialogs;
class TDXDraw;
class TDXImageList;
class TDXTimer;
class TPlayBot;
class TRoundRunner;
class TRoundPanel;

/// The play-test window: the game's screen playing rounds on a copy of a map, two players
/// on one keyboard, or one of them and the bot in the other seat. Both starts must lie
/// inside the field. Ctrl+S saves the round so far as an animated PNG, with its key script
/// beside it, and says so in the window for a few seconds. A line under the field names the
/// window's keys; F1 lists them.
class TFormPlayTest : public QDialog
{
    Q_OBJECT

public:
    /// The first round's seed; each restart adds one.
    static constexpr std::uint64_t FirstSeed = 1;
    /// Steps one frame may run at most: a stall slows the game instead of jumping it.
    static constexpr int MaxStepsPerFrame = 6;

    /// `dialogs` shows what a handler throws and runs the replay's save dialog and its error
    /// box, and outlives the window; `botSeat` (0 or 1) is the seat the bot plays, whose keys
    /// the keyboard then leaves alone.
    TFormPlayTest(TDialogs &dialogs, const TMapDocument &map, std::optional<int> botSeat = std::nullopt,
                  QWidget *parent = nullptr);
    ~TFormPlayTest() override;

    /// How well the bot plays (the strongest unless set); its seat's title names a weaker level.
    void SetBotLevel(TBotLevel level);
    /// The bot of the round being played; none without a bot's seat.
    const TPlayBot *Bot() const { return FBot.get(); }

    // Controls, named as their objectName.
    QLabel *Image1 = nullptr; ///< the backdrop
    TDXDraw *DXDraw = nullptr;
    TDXTimer *DXTimer = nullptr;
    TRoundPanel *RoundPanel = nullptr; ///< over the backdrop's 时间 panel
    QLabel *KeyLine = nullptr;         ///< the window's keys, on the backdrop's bottom bar
    QLabel *EndText = nullptr;         ///< in the end dialog: who won and who lost, and its keys
    QLabel *ReplaySaved = nullptr;     ///< says for a few seconds where Ctrl+S saved the replay

    /// The file the map was loaded from or last saved to (none for a map never saved): the
    /// replay's key script names it.
    void SetMapFile(std::filesystem::path file) { FMapFile = std::move(file); }

    const TPlayRound &Round() const { return *FRound; }
    std::uint64_t Seed() const { return FSeed; }
    /// The end dialog's button under the pointer.
    std::optional<TEndButton> LitButton() const { return FLit; }

    void DXTimerTimer(int lagCount);
    void DXDrawInitialize();
    void DXDrawMouseMove(Qt::KeyboardModifiers shift, int X, int Y);
    void DXDrawMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    /// A new round on the map, with the next seed.
    void Restart();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateComponents();
    void CreateRoundPanel(const QImage &backdrop);
    void CreateTexts();
    void ShowEndText();
    /// Return or Enter pressed: answers the end dialog only when neither the dialog nor
    /// the key's last press is younger than EndDialogKeyDelayMs.
    void AnswerKeyPressed(const QKeyEvent *event);
    void RunSteps(int lagCount);
    void DrawFrame();
    /// Feeds a key of the players' keyboard to the next step; false for any other key.
    bool PlayerKey(const QKeyEvent *event, bool pressed);
    void ReleaseHeldKeys();

    // The replay (TFormPlayTest_Replay.cpp).
    void CreateReplayShortcut();
    void LogKeys(int step, std::span<const TKeyChange> changes);
    void SaveReplay();
    void CheckReplayTargets(const QString &picture, const QString &keys) const;
    void ShowReplaySaved(const QString &names);
    void RecordReplay(const QString &path) const;
    std::string KeyScript() const;

    // The bot's seat (F6, Shift+F6).
    /// A new bot for the round just started, seeded by the round's seed, and the runner that
    /// plays the round from the keyboard and the bot.
    void NewBot();

    TDialogs &FDialogs;
    const TMapDocument FMap;
    std::filesystem::path FMapFile;
    const std::optional<int> FBotSeat;
    TBotLevel FBotLevel = TBotLevel::Expert;
    std::uint64_t FSeed = FirstSeed;
    std::unique_ptr<TPlayRound> FRound;
    std::unique_ptr<TPlayBot> FBot; ///< none without a bot's seat
    std::unique_ptr<TRoundRunner> FRunner;
    std::unique_ptr<TDXImageList> FImages;
    std::unique_ptr<TPlayDrawing> FDrawing;
    TKeyboardSeat FKeyboard;           ///< changes since the last step, for the next
    std::vector<TKeyChange> FHeldKeys; ///< direction keys down now, as their presses
    int FStepTime = 0;                 ///< real time not yet run, in 1/60000 s
    std::optional<TEndButton> FLit;
    std::int64_t FClockMs = 0;                ///< the time the window has run, in frames' lags
    std::optional<std::int64_t> FEndShownAt;  ///< on FClockMs, when this round's end was drawn
    std::optional<std::int64_t> FAnswerKeyAt; ///< on FClockMs, Return's or Enter's last press
    std::vector<TScriptLine> FKeyLog;         ///< the round's key changes by the step that took them
    QTimer *FReplaySavedTimer = nullptr;
};
