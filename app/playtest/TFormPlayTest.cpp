/*
 * Runs play-test rounds in a dialog. Each TDXTimer tick advances the window's clock, runs as many
 * round steps as the elapsed time allows through a TRoundRunner, and draws the field, the round
 * panel and, once the round has ended, the end text. The runner takes its input from the keyboard
 * seat and, when there is a bot seat, from a TPlayBot. Key events become TKeyChange entries fed to
 * FKeyboard. Held direction keys are also kept in FHeldKeys, so they can be released when the
 * window loses focus or carried into a restarted round. Restart and SetBotLevel both go through
 * NewBot, which rebuilds the runner over the current round.
 */
#include "TFormPlayTest.h"

#include "AssetPicture.h"
#include "BotLevelText.h"
#include "EditorTexts.h"
#include "Guarded.h"
#include "PlayTestKeys.h"
#include "SheetTable.h"
#include "TDXDraw.h"
#include "TDXImageList.h"
#include "TDXTimer.h"
#include "TDialogs.h"
#include "TPlayBot.h"
#include "TRoundPanel.h"
#include "TRoundRunner.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{

// Where the field lies on the game's screen, as in the editor.
constexpr QPoint FieldOnScreen{19, 40};
// The backdrop's bottom bar between the 金钱 box and the 商店 button, under the field.
constexpr QRect KeyLineArea{224, 574, 460, 22};
// Between the end dialog's banner and its buttons.
constexpr int EndTextHeight = 56;
// Caps one frame's lag, so a long stall adds at most a second to the clock and to the step time.
constexpr int MaxLagMs = 1000;

struct TKeyBinding
{
    Qt::Key Key;
    int Player;
    TPlayKey PlayKey;
};

// PlayerKey takes the first entry whose key matches. Return and Enter both give player two's bomb.
constexpr TKeyBinding KeyBindings[] = {
    {Qt::Key_W, 0, TPlayKey::Up},        {Qt::Key_S, 0, TPlayKey::Down},     {Qt::Key_A, 0, TPlayKey::Left},
    {Qt::Key_D, 0, TPlayKey::Right},     {Qt::Key_Space, 0, TPlayKey::Bomb}, {Qt::Key_Up, 1, TPlayKey::Up},
    {Qt::Key_Down, 1, TPlayKey::Down},   {Qt::Key_Left, 1, TPlayKey::Left},  {Qt::Key_Right, 1, TPlayKey::Right},
    {Qt::Key_Return, 1, TPlayKey::Bomb}, {Qt::Key_Enter, 1, TPlayKey::Bomb},
};

QString WindowTitle(std::optional<int> botSeat, TBotLevel level)
{
    if (!botSeat)
        return QStringLiteral("试玩");
    const QString seat = *botSeat == 0 ? QStringLiteral("玩家一") : QStringLiteral("玩家二");
    // The Expert level is the default, so it is left out of the title; only weaker levels are
    // named.
    const QString shown = level == TBotLevel::Expert ? QString() : QStringLiteral("，") + BotLevelText(level);
    return QStringLiteral("试玩（电脑：") + seat + shown + QStringLiteral("）");
}

// Told from the designer's seat when the bot plays the other.
QString Outcome(const TRoundEnd &end, std::optional<int> botSeat)
{
    // A round that ends with no winner is reported as a draw.
    if (!end.Winner)
        return QStringLiteral("平局：两人都输了");
    const int winner = *end.Winner;
    if (!botSeat)
        return QStringLiteral("%1赢了，%2输了").arg(PlayerName(winner), PlayerName(1 - winner));
    const QString bot = QStringLiteral("电脑（%1）").arg(PlayerName(*botSeat));
    return winner == *botSeat ? QStringLiteral("你输了，%1赢了").arg(bot) : QStringLiteral("你赢了，%1输了").arg(bot);
}

QLabel *TextLabel(QWidget *parent, const char *name, int pixelSize)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1StringView(name));
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // Clicks pass through the label, so the end dialog's buttons beneath it still get them.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

TFormPlayTest::TFormPlayTest(TDialogs &dialogs, const TMapDocument &map, std::optional<int> botSeat, QWidget *parent)
    : QDialog(parent), FDialogs(dialogs), FMap(map), FBotSeat(botSeat),
      FRound(std::make_unique<TPlayRound>(map, FirstSeed)), FImages(TDXImageList::FromSheetTable(PlaySheets)),
      FDrawing(std::make_unique<TPlayDrawing>(*FImages))
{
    setObjectName(QStringLiteral("FormPlayTest"));
    setWindowTitle(WindowTitle(botSeat, FBotLevel));
    CreateComponents();
    CreateReplayShortcut();
    // NewBot comes last because it needs FRound and FKeyboard to exist.
    NewBot();
}

TFormPlayTest::~TFormPlayTest() = default;

void TFormPlayTest::CreateComponents()
{
    const QImage backdrop = AssetPicture(BackdropPicture);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(backdrop));
    Image1->setGeometry(QRect(QPoint(0, 0), Image1->pixmap().size()));
    CreateRoundPanel(backdrop);
    DXDraw = new TDXDraw(this);
    DXDraw->setObjectName(QStringLiteral("DXDraw"));
    DXDraw->move(FieldOnScreen);
    // The filter watches for the pointer leaving the field, which clears the lit button.
    DXDraw->installEventFilter(this);
    CreateTexts();
    setFixedSize(Image1->size());
    setFocusPolicy(Qt::StrongFocus);

    DXTimer = new TDXTimer(this);
    DXTimer->setObjectName(QStringLiteral("DXTimer"));
    DXTimer->SetInterval(0);
    DXTimer->SetActiveOnly(true);
    connect(DXTimer, &TDXTimer::Timer, this, Guarded(FDialogs, this, &TFormPlayTest::DXTimerTimer));
    connect(DXDraw, &TDXDraw::OnInitialize, this, Guarded(FDialogs, this, &TFormPlayTest::DXDrawInitialize));
    connect(DXDraw, &TDXDraw::MouseMove, this, Guarded(FDialogs, this, &TFormPlayTest::DXDrawMouseMove));
    connect(DXDraw, &TDXDraw::MouseDown, this, Guarded(FDialogs, this, &TFormPlayTest::DXDrawMouseDown));
}

void TFormPlayTest::CreateRoundPanel(const QImage &backdrop)
{
    RoundPanel = new TRoundPanel(backdrop, *FImages, this);
}

void TFormPlayTest::CreateTexts()
{
    KeyLine = TextLabel(this, "KeyLine", 11);
    KeyLine->setGeometry(KeyLineArea);
    KeyLine->setText(PlayTestKeyLine(FBotSeat));
    EndText = TextLabel(this, "EndText", 18);
    // Field coordinates become window coordinates by adding FieldOnScreen. The text spans the
    // dialog's width and its bottom sits 4 pixels above the buttons' top.
    const QRect dialog = FDrawing->DialogRect().translated(FieldOnScreen);
    const int buttonsTop = FDrawing->ButtonRect(TEndButton::Restart).top() + FieldOnScreen.y();
    EndText->setGeometry(dialog.left(), buttonsTop - EndTextHeight - 4, dialog.width(), EndTextHeight);
    EndText->hide();
}

// Shown over the end dialog once it is drawn, so the dialog never shows without its words.
void TFormPlayTest::ShowEndText()
{
    // The return keeps FEndShownAt at the clock of the first frame that drew the end, so the
    // answer delay counts from then.
    if (!FRound->End() || FEndShownAt)
        return;
    FEndShownAt = FClockMs;
    EndText->setText(QStringLiteral("<b>%1</b><br><span style=\"font-size:13px\">%2</span>")
                         .arg(Outcome(*FRound->End(), FBotSeat), EndDialogKeys()));
    EndText->show();
}

void TFormPlayTest::DXDrawInitialize()
{
    // The images are converted to the surface's format before the first frame is drawn.
    FImages->Prepare(DXDraw->Surface().format());
    DrawFrame();
}

// The round runs only while its window is the active one: a player who looks away finds
// the game where it was.
void TFormPlayTest::DXTimerTimer(int lagCount)
{
    if (isActiveWindow()) {
        // The clock moves only while the window is active, so the end dialog's key delays count
        // active time only.
        FClockMs += std::min(lagCount, MaxLagMs);
        RunSteps(lagCount);
    }
    DrawFrame();
}

// As many steps as the real time since the last frame holds, the remainder carried over.
void TFormPlayTest::RunSteps(int lagCount)
{
    // The remainder carries over between frames. For example, with 700 left over and 900 added,
    // steps is 1 and 600 carries over. Beyond MaxStepsPerFrame, the leftover time is dropped
    // rather than saved up.
    FStepTime += std::min(lagCount, MaxLagMs) * StepsPerSecond;
    int steps = FStepTime / 1000;
    FStepTime %= 1000;
    if (steps > MaxStepsPerFrame) {
        steps = MaxStepsPerFrame;
        FStepTime = 0;
    }
    // Each step's key changes are logged with their step number into FKeyLog, which the replay
    // plays again.
    const TRoundWatch watch{.Keys = [this](int step, std::span<const TKeyChange> changes) { LogKeys(step, changes); }};
    for (int i = 0; i < steps; ++i)
        FRunner->Step(watch);
}

void TFormPlayTest::DrawFrame()
{
    if (!DXDraw->CanDraw())
        return;
    // The hovered button is passed only after the round's end, so the pointer has no effect on the
    // picture during play.
    DXDraw->Flip(FDrawing->Draw(*FRound, FRound->End() ? FLit : std::nullopt, DXDraw->Surface()));
    RoundPanel->Show(*FRound);
    ShowEndText();
}

void TFormPlayTest::DXDrawMouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    FLit = FDrawing->ButtonAt(QPoint(X, Y));
}

void TFormPlayTest::DXDrawMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int X, int Y)
{
    if (button != Qt::LeftButton || !FRound->End())
        return;
    const std::optional<TEndButton> pressed = FDrawing->ButtonAt(QPoint(X, Y));
    if (pressed == TEndButton::Restart)
        Restart();
    else if (pressed == TEndButton::Close)
        close();
}

// Direction keys still held go on walking in the new round.
void TFormPlayTest::Restart()
{
    // The seed is incremented before the round is built, so the first restart plays seed FirstSeed
    // + 1. The log is cleared because a replay covers only this round.
    FRound = std::make_unique<TPlayRound>(FMap, ++FSeed);
    FKeyLog.clear();
    // NewBot must follow the new FRound, because the old runner was built over the round just
    // replaced.
    NewBot();
    FKeyboard.Clear();
    // Only held direction keys are fed again. A pending bomb press is dropped with Clear.
    for (const TKeyChange &press : FHeldKeys)
        FKeyboard.Feed(press);
    // Step time left from the old round must not run in the new one.
    FStepTime = 0;
    FEndShownAt.reset();
    EndText->hide();
    DrawFrame();
}

// Auto-repeat is the keyboard's, not the player's: a held key is one press.
void TFormPlayTest::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Return and Enter are handled before the auto-repeat check, because their repeats must still
    // refresh FAnswerKeyAt.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        AnswerKeyPressed(event);
    } else if (event->isAutoRepeat()) {
        return;
    } else if (key == Qt::Key_Escape) {
        close();
    } else if (key == Qt::Key_F5) {
        Restart();
    } else if (key == Qt::Key_F1) {
        FDialogs.Information(this, QStringLiteral("试玩窗口的按键：\n") + PlayTestKeyList());
    } else if (!PlayerKey(event, true)) {
        QDialog::keyPressEvent(event);
    }
}

// Return is player two's balloon key too: a player pressing it for the game as the round
// ends, or holding it, would otherwise skip the end unseen. A repeat of a held key counts as
// a press, so holding it never answers.
void TFormPlayTest::AnswerKeyPressed(const QKeyEvent *event)
{
    // Stores this press's clock and gets back the previous press's, or none if there was none.
    const std::optional<std::int64_t> lastPress = std::exchange(FAnswerKeyAt, FClockMs);
    // During play the key is only player two's bomb, and its repeats are ignored.
    if (!FRound->End()) {
        if (!event->isAutoRepeat())
            PlayerKey(event, true);
        return;
    }
    const auto settled = [this](std::optional<std::int64_t> since) {
        return !since || FClockMs - *since >= EndDialogKeyDelayMs;
    };
    // For example, with the end shown at 10000, a press at 10300 does nothing, and another at
    // 10600 does nothing either, since the last press was only 300 ms earlier. Holding the key
    // keeps refreshing the time, so it never answers.
    if (FEndShownAt && settled(FEndShownAt) && settled(lastPress))
        Restart();
}

void TFormPlayTest::keyReleaseEvent(QKeyEvent *event)
{
    // Repeat releases are dropped to match the dropped repeat presses.
    if (event->isAutoRepeat())
        return;
    if (!PlayerKey(event, false))
        QDialog::keyReleaseEvent(event);
}

bool TFormPlayTest::PlayerKey(const QKeyEvent *event, bool pressed)
{
    const auto binding = std::ranges::find(KeyBindings, event->key(), &TKeyBinding::Key);
    if (binding == std::end(KeyBindings))
        return false;
    // The bot seat's keys are swallowed: they act on nothing and don't reach the dialog.
    if (binding->Player == FBotSeat)
        return true;
    const TKeyChange press{binding->Player, binding->PlayKey, true};
    // A bomb is a single action: only its press is fed, and it is never kept as held.
    if (binding->PlayKey == TPlayKey::Bomb) {
        if (pressed)
            FKeyboard.Feed(press);
        return true;
    }
    // FHeldKeys stores the press form of each key, so the search matches on both press and
    // release. Pressing a held key or releasing one not held is dropped, so FKeyboard sees presses
    // and releases alternate.
    const bool held = std::ranges::find(FHeldKeys, press) != FHeldKeys.end();
    if (pressed == held)
        return true;
    if (pressed)
        FHeldKeys.push_back(press);
    else
        std::erase(FHeldKeys, press);
    FKeyboard.Feed({binding->Player, binding->PlayKey, pressed});
    return true;
}

// A key let go while another window had the keyboard never reports its release here.
void TFormPlayTest::ReleaseHeldKeys()
{
    for (const TKeyChange &press : FHeldKeys)
        FKeyboard.Feed({press.Player, press.Key, false});
    FHeldKeys.clear();
}

void TFormPlayTest::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // On losing focus, held keys are released so no player keeps walking, and step time is dropped
    // so nothing catches up on return.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        ReleaseHeldKeys();
        FStepTime = 0;
    }
}

bool TFormPlayTest::eventFilter(QObject *watched, QEvent *event)
{
    // With the pointer gone, no end button stays lit.
    if (watched == DXDraw && event->type() == QEvent::Leave)
        FLit.reset();
    return QDialog::eventFilter(watched, event);
}

void TFormPlayTest::SetBotLevel(TBotLevel level)
{
    FBotLevel = level;
    setWindowTitle(WindowTitle(FBotSeat, level));
    // The bot and runner are rebuilt for the round in play, with the level just set.
    NewBot();
}

void TFormPlayTest::NewBot()
{
    // Without a bot seat, FBot stays empty and only the keyboard plays.
    if (FBotSeat)
        FBot = std::make_unique<TPlayBot>(*FBotSeat, FSeed, FBotLevel);
    std::vector<TSeat *> seats{&FKeyboard};
    if (FBot)
        seats.push_back(FBot.get());
    FRunner = std::make_unique<TRoundRunner>(*FRound, seats);
}
