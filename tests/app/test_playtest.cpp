// F5: the play-test window over the editor, driven with keys and the mouse as a player would.

#include "KeyboardFixture.h"

#include "AssetPicture.h"
#include "SheetTable.h"
#include "TDXImageList.h"
#include "TDXTimer.h"
#include "TFormPlayTest.h"
#include "TPlayBot.h"
#include "TRoundPanel.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace
{

class PlayTest : public KeyboardTest
{
protected:
    std::int64_t Now = 0;

    void SetUp() override
    {
        KeyboardTest::SetUp();
        TMapDocument map;
        map.FillGround(1, 5);
        map.SetPlayerStart(0, 2, 2);
        map.SetPlayerStart(1, 12, 10);
        map.PlaceBox(3, 2, 1);
        LoadMap(map);
        ActivateForm();
    }

    /// Presses `keys` (F5, F6 or Shift+F6) in the editor and runs `play` in the play window
    /// while it is open; the window is closed afterwards if `play` left it open. False when no
    /// window opened.
    bool WhilePlaying(const std::function<void(TFormPlayTest &)> &play, QKeyCombination keys = Qt::Key_F5)
    {
        return WhileModal<TFormPlayTest>(keys, [&](TFormPlayTest &window) {
            const auto closeAfter = qScopeGuard([&window] { window.close(); });
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
            window.activateWindow(); // as a window manager does with a new window
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            // The offscreen platform does not report the application active by itself.
            window.DXTimer->ApplicationStateChanged(Qt::ApplicationActive);
            window.DXTimer->SetClock([this] { return Now; });
            play(window);
        });
    }

    /// One frame, `ms` after the last one on the window's clock.
    void Frame(TFormPlayTest &window, int ms)
    {
        Now += ms;
        window.DXTimer->Tick();
    }

    /// A mouse event on the play window's surface, at `at` of its own pixels.
    static void Mouse(TFormPlayTest &window, QEvent::Type type, QPoint at)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, window.DXDraw->mapTo(&window, at), window.DXDraw->mapToGlobal(at), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(window.DXDraw, &event);
    }

    static void Click(TFormPlayTest &window, QPoint at)
    {
        Mouse(window, QEvent::MouseButtonPress, at);
        Mouse(window, QEvent::MouseButtonRelease, at);
    }

    static void Key(TFormPlayTest &window, QEvent::Type type, Qt::Key key, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(&window, &event);
    }
};

TEST_F(PlayTest, F5PlaysACopyAndEscReturnsToTheEditorAsItWas)
{
    ClickTool(QStringLiteral("box_2"));
    PressCell(7, 7);
    const TMapDocument document = Form->Document();
    const std::size_t steps = Form->History().UndoCount();
    QWidget *const tool = Form->CurrentButton();
    const int page = Form->PageControl1->currentIndex();
    const QPoint selected = Form->SelectedCell();

    bool editorFramesPaused = false;
    const bool opened = WhilePlaying([&](TFormPlayTest &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("试玩"));
        EXPECT_TRUE(window.isModal());
        EXPECT_EQ(window.size(), QSize(800, 600));
        EXPECT_EQ(window.DXDraw->geometry(), QRect(19, 40, 600, 520));
        EXPECT_EQ(window.Round().Grid(), document.FMap);
        editorFramesPaused = !Form->DXTimer->Enabled();
        Key(window, QEvent::KeyPress, Qt::Key_Space);
        Key(window, QEvent::KeyPress, Qt::Key_D);
        Frame(window, 500);
        EXPECT_EQ(window.Round().Balloons().size(), 1u);
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(editorFramesPaused);
    EXPECT_TRUE(Form->DXTimer->Enabled()) << "the editor's frames go on";
    EXPECT_EQ(Form->Document().Image(), document.Image());
    EXPECT_EQ(Form->History().UndoCount(), steps);
    EXPECT_EQ(Form->History().RedoCount(), 0u);
    EXPECT_EQ(Form->CurrentButton(), tool);
    EXPECT_EQ(Form->PageControl1->currentIndex(), page);
    EXPECT_EQ(Form->SelectedCell(), selected);
}

TEST_F(PlayTest, StartOutsideTheFieldIsSaidAndNothingOpens)
{
    const QKeyCombination keys[] = {Qt::Key_F5, Qt::Key_F6, Qt::SHIFT | Qt::Key_F6, Qt::Key_F8};
    const struct
    {
        int Player;
        TPlayerStart Start;
        const char *Text;
    } cases[] = {{0, {-40, 0}, "玩家一的出生点在地图之外，无法试玩。"},
                 {1, {600, 40}, "玩家二的出生点在地图之外，无法试玩。"}};
    for (const auto &c : cases) {
        TMapDocument map;
        map.SetPlayerStart(1 - c.Player, 1, 1);
        map.FPlayers[c.Player] = c.Start;
        LoadMap(map);
        ActivateForm();
        for (const QKeyCombination key : keys) {
            Dialogs.Informations.clear();
            EXPECT_FALSE(WhilePlaying([](TFormPlayTest &) {}, key));
            EXPECT_EQ(Dialogs.Informations, QStringList{QString::fromUtf8(c.Text)});
        }
    }
}

// Player one at (2, 2) with a box at (3, 2); player two at (12, 10).
TEST_F(PlayTest, KeysReachTheRoundAsEachPlayersKeyChanges)
{
    WhilePlaying([&](TFormPlayTest &window) {
        const auto facing = [&](int player) { return window.Round().Players()[player].Facing; };
        const auto walking = [&](int player) { return window.Round().Players()[player].Walking(); };
        const struct
        {
            Qt::Key Key;
            int Player;
            TDirection Facing;
        } walks[] = {{Qt::Key_W, 0, TDirection::Up},      {Qt::Key_A, 0, TDirection::Left},
                     {Qt::Key_S, 0, TDirection::Down},    {Qt::Key_D, 0, TDirection::Right},
                     {Qt::Key_Up, 1, TDirection::Up},     {Qt::Key_Left, 1, TDirection::Left},
                     {Qt::Key_Down, 1, TDirection::Down}, {Qt::Key_Right, 1, TDirection::Right}};
        for (const auto &walk : walks) {
            SCOPED_TRACE(QKeySequence(walk.Key).toString().toStdString());
            Key(window, QEvent::KeyPress, walk.Key);
            Frame(window, 17);
            EXPECT_EQ(facing(walk.Player), walk.Facing);
            Key(window, QEvent::KeyRelease, walk.Key);
            for (int frame = 0; frame < 3; ++frame)
                Frame(window, 100);
            EXPECT_FALSE(walking(walk.Player)) << "a released key walks no further";
        }

        // Auto-repeat is no press: player one keeps facing right.
        Key(window, QEvent::KeyPress, Qt::Key_W, true);
        Frame(window, 17);
        EXPECT_EQ(facing(0), TDirection::Right);
        EXPECT_FALSE(walking(0));

        // Held, a key walks on from cell to cell: 60 steps are three walks and a part.
        Key(window, QEvent::KeyPress, Qt::Key_Up);
        for (int frame = 0; frame < 10; ++frame)
            Frame(window, 100);
        EXPECT_TRUE(walking(1));
        EXPECT_EQ(window.Round().Players()[1].To.Row, 6);
        Key(window, QEvent::KeyRelease, Qt::Key_Up);

        for (const Qt::Key bomb : {Qt::Key_Space, Qt::Key_Return})
            Key(window, QEvent::KeyPress, bomb);
        Frame(window, 17);
        ASSERT_EQ(window.Round().Balloons().size(), 2u);
        EXPECT_EQ(window.Round().Balloons()[0].Owner + window.Round().Balloons()[1].Owner, 1);
    });
}

// With the bot in a seat, that seat plays with no key pressed; the designer's seat moves only
// by the designer's keys.
TEST_F(PlayTest, F6AndShiftF6PutTheBotInASeatThatPlaysWithNoKeyPressed)
{
    const struct
    {
        QKeyCombination Keys;
        int Bot;
        const char *Title;
    } cases[] = {{Qt::Key_F6, 1, "试玩（电脑：玩家二）"}, {Qt::SHIFT | Qt::Key_F6, 0, "试玩（电脑：玩家一）"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Title);
        const bool opened = WhilePlaying(
            [&](TFormPlayTest &window) {
                EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.Title));
                const std::array<TPlayCell, 2> starts{window.Round().Players()[0].From,
                                                      window.Round().Players()[1].From};
                bool botMoved = false;
                for (int frame = 0; frame < 100 && !botMoved && !window.Round().End(); ++frame) {
                    Frame(window, 100);
                    const TPlayerState &bot = window.Round().Players()[std::size_t(c.Bot)];
                    botMoved = bot.From != starts[std::size_t(c.Bot)] || bot.Walking();
                }
                EXPECT_TRUE(botMoved);
                const TPlayerState &designer = window.Round().Players()[std::size_t(1 - c.Bot)];
                EXPECT_FALSE(designer.Walking());
                EXPECT_EQ(designer.From, starts[std::size_t(1 - c.Bot)]);
            },
            c.Keys);
        EXPECT_TRUE(opened);
        ActivateForm();
    }
}

// Ctrl+F6 goes round the bot's levels from the strongest; F6's window plays the level chosen
// and its title names a level below the strongest.
TEST_F(PlayTest, CtrlF6ChoosesTheLevelOfF6sBot)
{
    const struct
    {
        TBotLevel Level;
        const char *Title;
    } cases[] = {{TBotLevel::Novice, "试玩（电脑：玩家二，新手）"},
                 {TBotLevel::Skilled, "试玩（电脑：玩家二，熟手）"},
                 {TBotLevel::Expert, "试玩（电脑：玩家二）"}};
    ASSERT_EQ(Form->BotLevel(), TBotLevel::Expert);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Title);
        Type(Qt::CTRL | Qt::Key_F6);
        EXPECT_EQ(Form->BotLevel(), c.Level);
        const bool opened = WhilePlaying(
            [&](TFormPlayTest &window) {
                EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.Title));
                ASSERT_NE(window.Bot(), nullptr);
                EXPECT_EQ(window.Bot()->Skill().ReactionMax, SkillOf(c.Level).ReactionMax);
                EXPECT_EQ(window.Bot()->Skill().PlansEscapes, SkillOf(c.Level).PlansEscapes);
            },
            Qt::Key_F6);
        EXPECT_TRUE(opened);
        ActivateForm();
    }
}

// The 时间 panel follows the round the window plays: past a second it tells 0:01.
TEST_F(PlayTest, TimePanelTellsTheRoundBeingPlayed)
{
    WhilePlaying([&](TFormPlayTest &window) {
        Key(window, QEvent::KeyPress, Qt::Key_S);
        while (window.Round().Steps() < 61)
            Frame(window, 100);
        const auto images = TDXImageList::FromSheetTable(PlaySheets);
        TRoundPanel told(AssetPicture(BackdropPicture), *images);
        told.Show(window.Round());
        EXPECT_EQ(window.RoundPanel->geometry(), TRoundPanel::Area);
        EXPECT_EQ(window.RoundPanel->Image(), told.Image());
        EXPECT_NE(told.Image(), TRoundPanel(AssetPicture(BackdropPicture), *images).Image());
    });
}

// At most six steps a frame, as many as the frame's time holds, none while another window
// is active; a key held when the window lost the keyboard counts as let go.
TEST_F(PlayTest, StepsFollowTheClockAndPauseWhileTheWindowIsNotActive)
{
    WhilePlaying([&](TFormPlayTest &window) {
        Frame(window, 1000); // drops what the real clock left
        const int start = window.Round().Steps();
        const struct
        {
            int Ms;
            int Steps;
        } frames[] = {{16, 0}, {1, 1}, {50, 3}, {1000, 6}, {33, 1}, {17, 2}};
        int expected = start;
        for (const auto &frame : frames) {
            Frame(window, frame.Ms);
            expected += frame.Steps;
            EXPECT_EQ(window.Round().Steps(), expected) << frame.Ms << " ms";
        }

        Key(window, QEvent::KeyPress, Qt::Key_S);
        QWidget other(&window, Qt::Window);
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        Frame(window, 500);
        EXPECT_EQ(window.Round().Steps(), expected);
        other.close();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        Frame(window, 17);
        EXPECT_EQ(window.Round().Steps(), expected + 1);
        for (int frame = 0; frame < 3; ++frame)
            Frame(window, 100);
        EXPECT_EQ(window.Round().Players()[0].To, (TPlayCell{2, 2})) << "player one did not walk";
    });
}

// Player one drops a balloon and stays on it: the round ends at step 400, player two wins.
TEST_F(PlayTest, EndDialogButtonsLightUnderThePointerAndRestartOrClose)
{
    WhilePlaying([&](TFormPlayTest &window) {
        const auto playToTheEnd = [&] {
            Key(window, QEvent::KeyPress, Qt::Key_Space);
            while (!window.Round().End() && window.Round().Steps() < 1000)
                Frame(window, 100);
            ASSERT_TRUE(window.Round().End());
        };
        EXPECT_EQ(window.Seed(), 1u);
        playToTheEnd();
        EXPECT_EQ(window.Round().End()->Winner, 1);

        Mouse(window, QEvent::MouseMove, {226, 334});
        EXPECT_EQ(window.LitButton(), TEndButton::Restart);
        Mouse(window, QEvent::MouseMove, {226, 300});
        EXPECT_EQ(window.LitButton(), std::nullopt);
        Click(window, {226, 334});
        EXPECT_EQ(window.Seed(), 2u);
        EXPECT_FALSE(window.Round().End());
        EXPECT_EQ(window.Round().Steps(), 0);

        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F5}) {
            playToTheEnd();
            Frame(window, 500);
            QTest::keyClick(&window, key);
            EXPECT_FALSE(window.Round().End());
        }
        EXPECT_EQ(window.Seed(), 5u);
        QTest::keyClick(&window, Qt::Key_F5);
        EXPECT_EQ(window.Seed(), 6u) << "F5 restarts during a round too";

        playToTheEnd();
        Mouse(window, QEvent::MouseMove, {374, 334});
        EXPECT_EQ(window.LitButton(), TEndButton::Close);
        Click(window, {374, 334});
        EXPECT_FALSE(window.isVisible());
    });
}

// Return is player two's balloon key: pressed for the game as the round ends, or held, it
// does not answer the end dialog; a press of its own, half a second after the dialog and the
// key's last press, does. The dialog says so, and who won.
TEST_F(PlayTest, ReturnHeldOrJustPressedForTheGameDoesNotAnswerTheEndDialog)
{
    WhilePlaying([&](TFormPlayTest &window) {
        Key(window, QEvent::KeyPress, Qt::Key_Space);
        Key(window, QEvent::KeyPress, Qt::Key_Return);
        while (!window.Round().End() && window.Round().Steps() < 1000) {
            Frame(window, 100);
            Key(window, QEvent::KeyPress, Qt::Key_Return, true);
        }
        ASSERT_TRUE(window.Round().End());
        EXPECT_TRUE(window.EndText->isVisible());
        EXPECT_TRUE(window.EndText->text().contains(QStringLiteral("回车 或 F5：确定　Esc：退出")));

        for (int frame = 0; frame < 10; ++frame) {
            Frame(window, 100);
            Key(window, QEvent::KeyPress, Qt::Key_Return, true);
        }
        EXPECT_TRUE(window.Round().End()) << "held for a second";
        Key(window, QEvent::KeyRelease, Qt::Key_Return);
        Frame(window, 400);
        Key(window, QEvent::KeyPress, Qt::Key_Return);
        EXPECT_TRUE(window.Round().End()) << "pressed again within half a second";
        Frame(window, 100);
        Key(window, QEvent::KeyRelease, Qt::Key_Return);
        Frame(window, 300);
        Key(window, QEvent::KeyPress, Qt::Key_Enter);
        EXPECT_TRUE(window.Round().End()) << "Enter too, half a second after Return";
        Frame(window, 500);
        Key(window, QEvent::KeyPress, Qt::Key_Return);
        EXPECT_FALSE(window.Round().End());
        EXPECT_EQ(window.Seed(), 2u);
        EXPECT_FALSE(window.EndText->isVisible());
        Key(window, QEvent::KeyRelease, Qt::Key_Return);

        // A round ending with no key pressed lately still waits half a second.
        Key(window, QEvent::KeyPress, Qt::Key_Space);
        while (!window.Round().End() && window.Round().Steps() < 1000)
            Frame(window, 100);
        ASSERT_TRUE(window.Round().End());
        Frame(window, 300);
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_TRUE(window.Round().End());
    });
}

// The end says who won and who lost, from the designer's seat when the bot plays the other.
// Balloons dropped where the players stand catch them: player one alone, or both at once.
TEST_F(PlayTest, EndDialogSaysWhoWonAndWhoLost)
{
    const struct
    {
        QKeyCombination Keys;
        std::vector<Qt::Key> Presses;
        const char *Outcome;
    } cases[] = {
        {Qt::Key_F5, {Qt::Key_Space}, "玩家二赢了，玩家一输了"},
        {Qt::Key_F5, {Qt::Key_Return}, "玩家一赢了，玩家二输了"},
        {Qt::Key_F5, {Qt::Key_Space, Qt::Key_Return}, "平局"},
        {Qt::Key_F6, {Qt::Key_Space}, "你输了，电脑（玩家二）赢了"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Outcome);
        const bool opened = WhilePlaying(
            [&](TFormPlayTest &window) {
                for (const Qt::Key key : c.Presses)
                    Key(window, QEvent::KeyPress, key);
                while (!window.Round().End() && window.Round().Steps() < 1000)
                    Frame(window, 100);
                ASSERT_TRUE(window.Round().End());
                EXPECT_TRUE(window.EndText->text().contains(QString::fromUtf8(c.Outcome)))
                    << window.EndText->text().toStdString();
            },
            c.Keys);
        EXPECT_TRUE(opened);
        ActivateForm();
    }
}

// The play window names its keys in a line under the field, leaving out the bot's seat, and
// F1 lists them; the editor's F1 list holds the same keys.
TEST_F(PlayTest, PlayKeysAreShownInTheWindowAndListedByF1InBothWindows)
{
    const QStringList keys{QStringLiteral("WASD"),   QStringLiteral("空格"), QStringLiteral("方向键"),
                           QStringLiteral("回车"),   QStringLiteral("F5"),   QStringLiteral("Esc"),
                           QStringLiteral("Ctrl+S"), QStringLiteral("F1")};
    const auto names = [&](const QString &text) {
        QString words = text;
        words.remove(QLatin1Char(' '));
        QStringList missing;
        for (const QString &key : keys)
            if (!words.contains(key))
                missing << key;
        return missing.join(u' ').toStdString();
    };
    QString windowList;
    WhilePlaying([&](TFormPlayTest &window) {
        const QRect field = window.DXDraw->geometry();
        EXPECT_FALSE(window.KeyLine->geometry().intersects(field));
        EXPECT_TRUE(window.rect().contains(window.KeyLine->geometry()));
        EXPECT_EQ(names(window.KeyLine->text()), "");
        EXPECT_LE(window.KeyLine->fontMetrics().horizontalAdvance(window.KeyLine->text()), window.KeyLine->width())
            << "the whole line shows";
        QTest::keyClick(&window, Qt::Key_F1);
        ASSERT_EQ(Dialogs.Informations.size(), 1);
        windowList = Dialogs.Informations.takeFirst();
        EXPECT_EQ(window.Round().Steps(), 0) << "F1 is no player's key";
    });
    EXPECT_EQ(names(windowList), "");
    ActivateForm();
    WhilePlaying(
        [&](TFormPlayTest &window) {
            EXPECT_FALSE(window.KeyLine->text().contains(QStringLiteral("方向键"))) << "the bot's seat";
            EXPECT_TRUE(window.KeyLine->text().contains(QStringLiteral("WASD")));
        },
        Qt::Key_F6);
    ActivateForm();
    Type(Qt::Key_F1);
    ASSERT_EQ(Dialogs.Informations.size(), 1);
    EXPECT_TRUE(Dialogs.Informations[0].contains(windowList.section(u'\n', 1)));
}

// Starts the map check rejects are warned of before any round: No plays nothing, Yes plays
// on. A map with sound starts is played without a question.
TEST_F(PlayTest, StartsTheMapCheckRejectsAreWarnedOfAndPlayedOnlyWhenAsked)
{
    const QKeyCombination keys[] = {Qt::Key_F5, Qt::Key_F6, Qt::SHIFT | Qt::Key_F6};
    EXPECT_TRUE(WhilePlaying([](TFormPlayTest &) {}));
    EXPECT_TRUE(Dialogs.Questions.isEmpty());
    ActivateForm();
    TMapDocument shared;
    shared.SetPlayerStart(0, 4, 4);
    shared.SetPlayerStart(1, 4, 4);
    TMapDocument onBuilding;
    onBuilding.SetPlayerStart(0, 4, 4);
    onBuilding.SetPlayerStart(1, 10, 4);
    onBuilding.PlaceBuilding(10, 4, 2);
    TMapDocument offCorner;
    offCorner.SetPlayerStart(0, 4, 4);
    offCorner.FPlayers[1] = {413, 160};
    const struct
    {
        const TMapDocument &Map;
        const char *Problem;
    } cases[] = {{shared, "两名玩家的出生点在同一个单元格"},
                 {onBuilding, "玩家二的出生点上有物件"},
                 {offCorner, "玩家二的出生点 (413, 160) 不在单元格的左上角"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Problem);
        LoadMap(c.Map);
        ActivateForm();
        for (const QKeyCombination key : keys) {
            for (const bool yes : {false, true}) {
                Dialogs.Questions.clear();
                Dialogs.QuestionAnswer = yes;
                EXPECT_EQ(WhilePlaying([](TFormPlayTest &) {}, key), yes);
                ASSERT_EQ(Dialogs.Questions.size(), 1);
                EXPECT_TRUE(Dialogs.Questions[0].contains(QString::fromUtf8(c.Problem)))
                    << Dialogs.Questions[0].toStdString();
                ActivateForm();
            }
        }
    }
}

// Ctrl+S in a restarted round (seed 2): the round so far as an animated PNG, the panel beside
// the field, and its keys beside it, which name the map and which mapctl plays to the same
// recording, byte for byte; the round goes on. A save that fails says so and leaves the files
// as they were.
TEST_F(PlayTest, CtrlSSavesTheRoundSoFarWithKeysThatPlayItAgain)
{
    const QString picture = MapFolder.filePath(QStringLiteral("round.png"));
    const QString keys = MapFolder.filePath(QStringLiteral("round.keys"));
    const auto read = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    int steps = 0;
    WhilePlaying([&](TFormPlayTest &window) {
        QTest::keyClick(&window, Qt::Key_F5);
        Frame(window, 1000);
        Key(window, QEvent::KeyPress, Qt::Key_D);
        for (int frame = 0; frame < 8; ++frame)
            Frame(window, 100);
        Key(window, QEvent::KeyRelease, Qt::Key_D);
        Key(window, QEvent::KeyPress, Qt::Key_Space);
        Key(window, QEvent::KeyPress, Qt::Key_Up);
        for (int frame = 0; frame < 8; ++frame)
            Frame(window, 100);

        Dialogs.ReplayAnswer = picture;
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Dialogs.ReplayRuns, 1);
        EXPECT_TRUE(Dialogs.Criticals.isEmpty()) << Dialogs.Criticals.join(u'\n').toStdString();
        steps = window.Round().Steps();
        EXPECT_TRUE(window.DXTimer->Enabled());
        Frame(window, 50);
        EXPECT_EQ(window.Round().Steps(), steps + 3) << "goes on, not catching up on the dialog's time";

        const QByteArray saved = read(picture);
        const QByteArray savedKeys = read(keys);
        ASSERT_TRUE(QFile::setPermissions(picture, QFile::ReadOwner));
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Dialogs.Criticals,
                  QStringList{QStringLiteral("Cannot create file %1: read-only file.").arg(picture)});
        EXPECT_EQ(read(picture), saved);
        EXPECT_EQ(read(keys), savedKeys);

        Dialogs.ReplayAnswer.clear();
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Dialogs.ReplayRuns, 3) << "cancelled";
        EXPECT_EQ(Dialogs.Criticals.size(), 1);
    });
    ASSERT_GT(steps, 90);
    const QList<QByteArray> lines = read(keys).split('\n');
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[0], "# map: loaded.map");
    EXPECT_TRUE(lines[1].startsWith("# map sha256: ") && lines[1].size() == 14 + 64) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("# mapctl play MAP --seed 2 --steps %1 ").arg(steps).toUtf8()));

    QProcess mapctl;
    const QString again = MapFolder.filePath(QStringLiteral("again.png"));
    mapctl.start(QStringLiteral(MAPCTL_PATH),
                 {QStringLiteral("play"), MapFolder.filePath(QStringLiteral("loaded.map")), QStringLiteral("--seed"),
                  QStringLiteral("2"), QStringLiteral("--steps"), QString::number(steps), QStringLiteral("--input"),
                  keys, QStringLiteral("--record"), again, QStringLiteral("--panel")});
    ASSERT_TRUE(mapctl.waitForFinished(60000));
    EXPECT_EQ(mapctl.exitCode(), 0) << mapctl.readAllStandardError().toStdString();
    EXPECT_TRUE(mapctl.readAllStandardOutput().contains(" balloon 1 ")) << "the keys played: a balloon";
    EXPECT_EQ(read(again), read(picture));
}

// Ctrl+S never lands on a map: the open map's own file, a link to it, or a picture whose
// .keys beside it links to it is refused in a box, naming the map, and nothing changes. A
// picture or key script already there is replaced only once the question naming both is
// answered yes; a save is then said in the window, with both names, for a few seconds.
TEST_F(PlayTest, CtrlSRefusesAMapAndAsksBeforeReplacingEitherFile)
{
    const QString map = MapFolder.filePath(QStringLiteral("loaded.map"));
    const auto read = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray mapBytes = read(map);
    const QString link = MapFolder.filePath(QStringLiteral("link.png"));
    ASSERT_TRUE(QFile::link(map, link));
    ASSERT_TRUE(QFile::link(map, MapFolder.filePath(QStringLiteral("town.keys"))));
    const QString picture = MapFolder.filePath(QStringLiteral("round.png"));
    const QString keys = MapFolder.filePath(QStringLiteral("round.keys"));
    WhilePlaying([&](TFormPlayTest &window) {
        Frame(window, 1000);
        for (const QString &target : {map, link, MapFolder.filePath(QStringLiteral("town.png"))}) {
            Dialogs.Criticals.clear();
            Dialogs.ReplayAnswer = target;
            QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
            ASSERT_EQ(Dialogs.Criticals.size(), 1) << target.toStdString();
            EXPECT_TRUE(Dialogs.Criticals[0].contains(map)) << Dialogs.Criticals[0].toStdString();
            EXPECT_TRUE(Dialogs.Questions.isEmpty()) << "refused before anything is asked";
        }
        EXPECT_EQ(read(map), mapBytes);
        EXPECT_FALSE(QFile::exists(MapFolder.filePath(QStringLiteral("town.png"))));
        EXPECT_FALSE(QFile::exists(MapFolder.filePath(QStringLiteral("loaded.keys"))));
        EXPECT_FALSE(window.ReplaySaved->isVisible());

        QFile old(keys);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old keys\n");
        old.close();
        Dialogs.Criticals.clear();
        Dialogs.ReplayAnswer = picture;
        Dialogs.QuestionAnswer = false;
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Dialogs.Questions, QStringList{QStringLiteral("round.keys 已存在。要替换吗？")});
        EXPECT_EQ(read(keys), "old keys\n") << "no: nothing written";
        EXPECT_FALSE(QFile::exists(picture));

        Dialogs.QuestionAnswer = true;
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(read(keys).startsWith("# map: loaded.map\n"));
        EXPECT_TRUE(read(picture).startsWith("\x89PNG"));
        EXPECT_TRUE(window.ReplaySaved->isVisible());
        EXPECT_EQ(window.ReplaySaved->text(), QStringLiteral("回放已保存：round.png 和 round.keys"));

        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Dialogs.Questions.last(), QStringLiteral("round.png 和 round.keys 已存在。要替换吗？"));
        EXPECT_TRUE(Dialogs.Criticals.isEmpty()) << Dialogs.Criticals.join(u'\n').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.ReplaySaved->isVisible(); }, 10000))
            << "the word of the save goes after a few seconds";
    });
}

} // namespace
