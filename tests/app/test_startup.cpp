// The window as it stands right after start-up: state, layout, menus, the command line.

#include "EditorFixture.h"

#include "TDXDraw.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace
{

using StartupTest = EditorTest;

// A fresh editor has a current tool button, box_3 with Tag 3, yet no TToolButton is checked, so
// the current tool is not shown by any button's checked state.
TEST_F(StartupTest, EditorStateStartsAtZeroWithBox3AsTheTool)
{
    EXPECT_EQ(Form->PageControl1->currentIndex(), 0);
    EXPECT_EQ(Form->PageControl1->currentWidget(), Form->TabSheet1);
    for (TToolButton *tool : Form->findChildren<TToolButton *>())
        EXPECT_FALSE(tool->isChecked()) << tool->objectName().toStdString();
    ASSERT_NE(Form->CurrentButton(), nullptr);
    EXPECT_EQ(Form->CurrentButton()->objectName(), QStringLiteral("box_3"));
    EXPECT_EQ(Form->CurrentButton()->Tag, 3);
    EXPECT_EQ(Form->ListBox1->count(), 0);
    EXPECT_FALSE(Form->mShowFps->isChecked());
    EXPECT_FALSE(Form->MShowGrid->isChecked());
    // A default TMapDocument is the empty map; other tests compare against the same value after N2
    // or a cancelled load.
    EXPECT_EQ(Form->Document(), TMapDocument{});
    EXPECT_EQ(Form->MousePos(), QPoint(0, 0));
    EXPECT_EQ(Form->HoverPos(), QPoint(0, 0));
    EXPECT_EQ(Form->SelectedCell(), QPoint(0, 0));
    EXPECT_EQ(Form->PlayerIndex(), 0);
    EXPECT_FALSE(Form->SettingPlayer());
}

TEST_F(StartupTest, WindowCaptionFontAndColours)
{
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("地图编辑器"));
    EXPECT_FALSE(Form->windowIcon().isNull());
    EXPECT_EQ(Form->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(Form->font().pixelSize(), 12);
    // The family is matched through its font substitutes, case-insensitively, so the window's
    // named family maps to a font that may be installed where the named one is not.
    EXPECT_TRUE(
        QFont::substitutes(QStringLiteral("宋体")).contains(QStringLiteral("AR PL UMing CN"), Qt::CaseInsensitive));
    // Restored client size: the pages' 89 plus the scroll box's 477 make the 566 height, and the
    // scroll box's 669 plus the panel's 135 make the 804 width, as ControlsSitAtTheirPlaces lays
    // them out.
    EXPECT_EQ(Form->centralWidget()->size(), QSize(804, 566));
    const QColor menu = QApplication::palette("QMenu").color(QPalette::Window);
    EXPECT_EQ(Form->palette().color(QPalette::Window), menu);
    EXPECT_EQ(Form->Panel1->palette().color(QPalette::Window), menu);
    // The black viewport shows wherever the viewport is larger than the 800 x 600 field, as
    // AlignmentsFollowALargerWindow checks.
    EXPECT_EQ(Form->ScrollBox1->viewport()->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(Form->Label1->palette().color(QPalette::WindowText), QColor(Qt::red));
}

// Geometry relative to the parent's client area (inside a frame's border), at the restored size.
TEST_F(StartupTest, ControlsSitAtTheirPlaces)
{
    struct Place
    {
        const char *name;
        QWidget *parent;
        QRect rect;
        bool visible;
    };
    QWidget *client = Form->centralWidget();
    // The scroll area's content widget, parent of both Image4 and DXDraw.
    QWidget *field = Form->ScrollBox1->widget();
    const Place places[] = {
        {"PageControl1", client, {0, 0, 804, 89}, true},
        {"ScrollBox1", client, {0, 89, 669, 477}, true},
        {"Panel1", client, {669, 89, 135, 477}, true},
        {"Image1", Form->TabSheet1, {464, 8, 200, 40}, false},
        {"btnFullTile", Form->TabSheet1, {292, 16, 75, 25}, true},
        {"Image2", Form->TabSheet2, {476, 0, 200, 56}, false},
        {"Image3", Form->TabSheet3, {548, 8, 120, 44}, false},
        {"Image4", field, {0, 0, 800, 600}, true},
        {"DXDraw", field, {19, 40, 600, 520}, true},
        {"ListBox1", Form->Panel1, {9, 52, 121, 133}, true},
        {"Button1", Form->Panel1, {55, 8, 75, 25}, true},
        {"btnSetPlayer1", Form->Panel1, {55, 188, 75, 25}, true},
        {"btnSetPlayer2", Form->Panel1, {55, 216, 75, 25}, true},
        {"Label1", Form->Panel1, {106, 36, 24, 12}, true},
    };
    for (const Place &place : places) {
        SCOPED_TRACE(place.name);
        QWidget *widget = Find(QLatin1StringView(place.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), place.parent);
        // Subtracting the parent's contentsRect origin measures from inside its frame border, so a
        // parent's border width never shifts the expected rectangles.
        EXPECT_EQ(widget->geometry().translated(-place.parent->contentsRect().topLeft()), place.rect);
        // isVisibleTo asks about the parent, not the screen, so the check holds before the window
        // is shown; Image1 to Image3 are hidden.
        EXPECT_EQ(widget->isVisibleTo(place.parent), place.visible);
    }
}

// Larger than restored, as maximised: the pages span the top, the panel keeps to the right,
// the scroll box takes the rest and shows black beyond the backdrop.
TEST_F(StartupTest, AlignmentsFollowALargerWindow)
{
    Form->resize(1200, 800);
    // Lets the resize's queued events run so the layout has placed the children before they are
    // read.
    QApplication::processEvents();
    const QSize client = Form->centralWidget()->size();
    EXPECT_EQ(Form->PageControl1->geometry(), QRect(0, 0, client.width(), 89));
    // The panel keeps its 135 width on the right and the scroll box takes what is left: for a
    // client width W, the panel starts at W - 135.
    EXPECT_EQ(Form->Panel1->geometry(), QRect(client.width() - 135, 89, 135, client.height() - 89));
    EXPECT_EQ(Form->ScrollBox1->geometry(), QRect(0, 89, client.width() - 135, client.height() - 89));
    // The field keeps the backdrop's 800 x 600 and is not stretched, so with a viewport at least
    // that large no scroll bar is needed.
    EXPECT_EQ(Form->ScrollBox1->widget()->geometry(), QRect(0, 0, 800, 600));
    EXPECT_FALSE(Form->ScrollBox1->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(Form->ScrollBox1->verticalScrollBar()->isVisible());
    const QImage shown = Form->ScrollBox1->viewport()->grab().toImage();
    // The viewport's bottom-right pixel lies beyond the 800 x 600 field, so it shows the
    // viewport's black.
    EXPECT_EQ(shown.pixelColor(shown.width() - 1, shown.height() - 1), QColor(Qt::black));
}

// The bars fit a new size before anything queued runs, so the paint that follows shows the
// right ones; otherwise the first picture of a maximised window has its restored size's bars.
TEST_F(StartupTest, ScrollBarsFitANewSizeBeforeTheNextPaint)
{
    TScrollBox *box = Form->ScrollBox1;
    const QSize restored = box->size();
    ASSERT_TRUE(box->horizontalScrollBar()->isVisible() && box->verticalScrollBar()->isVisible());
    // No events are processed between resize and the checks, so the bars must be set inside the
    // resize itself; 1145 x 899 is large enough for no bars, and going back to the restored size
    // must bring both back.
    for (const auto &[size, bars] : {std::pair{QSize(1145, 899), false}, std::pair{restored, true}}) {
        box->resize(size);
        EXPECT_EQ(box->horizontalScrollBar()->isVisible(), bars) << size.width();
        EXPECT_EQ(box->verticalScrollBar()->isVisible(), bars) << size.width();
    }
}

TEST_F(StartupTest, CaptionsOfPagesAndButtons)
{
    EXPECT_EQ(Form->PageControl1->tabPosition(), QTabWidget::South);
    ASSERT_EQ(Form->PageControl1->count(), 3);
    const QWidget *pages[] = {Form->TabSheet1, Form->TabSheet2, Form->TabSheet3};
    const QString captions[] = {QStringLiteral("地表"), QStringLiteral("建筑"), QStringLiteral("爆炸物")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Form->PageControl1->widget(i), pages[i]);
        EXPECT_EQ(Form->PageControl1->tabText(i), captions[i]);
    }
    const std::pair<const char *, QString> buttons[] = {{"btnFullTile", QStringLiteral("填充地表")},
                                                        {"Button1", QStringLiteral("获取物件")},
                                                        {"btnSetPlayer1", QStringLiteral("玩家一")},
                                                        {"btnSetPlayer2", QStringLiteral("玩家二")}};
    for (const auto &[name, caption] : buttons)
        EXPECT_EQ(Find<QPushButton>(QLatin1StringView(name))->text(), caption) << name;
    EXPECT_EQ(Form->Label1->text(), QStringLiteral("状态"));
}

TEST_F(StartupTest, BackdropAndSurfaceScrollTogetherInABlackBox)
{
    EXPECT_EQ(Form->Image4->pixmap().size(), QSize(800, 600));
    EXPECT_EQ(Form->DXDraw->parentWidget(), Form->Image4->parentWidget());
    EXPECT_EQ(Form->DXDraw->Surface().size(), QSize(600, 520));
    EXPECT_EQ(Form->DXDraw->Surface().format(), QImage::Format_RGB32);
    EXPECT_TRUE(Form->DXDraw->CanDraw());

    // The box is smaller than the backdrop, so scrolling moves both by the same amount.
    QScrollBar *bar = Form->ScrollBox1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Positions in form coordinates before and after scrolling to the end; their vertical
    // difference must equal the bar's maximum, one pixel of movement per unit of scroll.
    const QPoint before = Form->DXDraw->mapTo(Form.get(), QPoint(0, 0));
    bar->setValue(bar->maximum());
    const QPoint after = Form->DXDraw->mapTo(Form.get(), QPoint(0, 0));
    EXPECT_EQ(before.y() - after.y(), bar->maximum());
    // The backdrop's point (19, 40) still lies under the surface's top-left after scrolling,
    // matching the surface's place in the field.
    EXPECT_EQ(Form->Image4->mapTo(Form.get(), QPoint(19, 40)), after);
}

TEST_F(StartupTest, MenuTreeAsLaidOut)
{
    struct Item
    {
        const char *name;
        QString caption;
        bool checkable;
    };
    struct Menu
    {
        const char *name;
        QString caption;
        std::vector<Item> items;
    };
    const Menu menus[] = {
        {"MFile",
         QStringLiteral("文件(&F)"),
         {{"N2", QStringLiteral("初始化(&N)"), false},
          {"MLoadMap", QStringLiteral("装载地图(&L)"), false},
          {"MSaveMap", QStringLiteral("保存地图(&S)"), false},
          {"N1", QString(), false},
          {"MClose", QStringLiteral("关闭(&C)"), false}}},
        {"MConfig",
         QStringLiteral("设置(&C)"),
         {{"mShowFps", QStringLiteral("显示FPS(&F)"), true}, {"MShowGrid", QStringLiteral("显示网格"), true}}},
        {"A1", QStringLiteral("帮助(&A)"), {{"A2", QStringLiteral("关于(&A)..."), false}}},
    };
    const QList<QAction *> bar = Form->menuBar()->actions();
    ASSERT_EQ(bar.size(), 3);
    for (int m = 0; m < 3; ++m) {
        const Menu &menu = menus[m];
        SCOPED_TRACE(menu.name);
        EXPECT_EQ(bar[m]->objectName(), QLatin1StringView(menu.name));
        EXPECT_EQ(bar[m]->text(), menu.caption);
        const QList<QAction *> actions = bar[m]->menu()->actions();
        // Counts must match exactly, so an extra or missing item fails before items are compared
        // by position.
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(menu.items.size()));
        for (std::size_t i = 0; i < menu.items.size(); ++i) {
            const Item &item = menu.items[i];
            QAction *action = actions[static_cast<qsizetype>(i)];
            EXPECT_EQ(action->objectName(), QLatin1StringView(item.name));
            // An empty caption in the table marks a separator, as for N1, whose text is then not
            // compared.
            EXPECT_EQ(action->isSeparator(), item.caption.isEmpty()) << item.name;
            if (!action->isSeparator()) {
                EXPECT_EQ(action->text(), item.caption);
            }
            EXPECT_EQ(action->isCheckable(), item.checkable) << item.name;
            EXPECT_FALSE(action->isChecked()) << item.name;
            // No menu item carries a shortcut; the window's shortcuts are separate actions, as the
            // shortcut tests check.
            EXPECT_TRUE(action->shortcut().isEmpty()) << item.name;
        }
    }
}

// A first argument only makes the window show the program's path before it appears.
TEST(CommandLineTest, NonEmptyFirstArgumentShowsTheProgramPath)
{
    // Used as the first list element, where a program's own name stands; only what follows it
    // decides whether the message appears.
    const QString program = QStringLiteral("mapedit");
    const struct
    {
        QStringList arguments;
        bool message;
    } cases[] = {
        {{program}, false},
        {{program, QString()}, false},
        {{program, QStringLiteral("/maps/a.map")}, true},
        {{program, QStringLiteral("-x"), QStringLiteral("y")}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        TFakeDialogs dialogs;
        // The form is built but never shown, so any message is given during construction, before
        // the window would appear.
        TFormMapEdit form(dialogs, c.arguments);
        EXPECT_FALSE(form.isVisible());
        // The message is the running binary's own path from QCoreApplication, not the argument, so
        // "/maps/a.map" and "-x y" both give the same text.
        const QStringList expected = c.message ? QStringList{QCoreApplication::applicationFilePath()} : QStringList{};
        EXPECT_EQ(dialogs.Informations, expected);
        // A path as argument loads nothing: the document stays empty and no error box is raised.
        EXPECT_EQ(form.Document(), TMapDocument{});
        EXPECT_TRUE(dialogs.Criticals.isEmpty());
    }
}

} // namespace
