// The window's controls and menus, at the places and sizes of the restored 804 x 566 client.

#include "TFormMapEdit.h"

#include "AssetPicture.h"
#include "EditorTexts.h"
#include "SheetTable.h"
#include "TDXDraw.h"
#include "TDXTimer.h"
#include "TPageControl.h"
#include "TScrollBox.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <string_view>
#include <utility>

namespace
{

constexpr int ClientWidth = 804;
constexpr int ClientHeight = 566;
constexpr int PageControlHeight = 89;
constexpr int PanelWidth = 135;
constexpr QPoint SurfaceOnBackdrop{19, 40};

template <typename T, typename... Args> T *Create(QWidget *parent, const char *name, Args &&...args)
{
    auto *widget = new T(std::forward<Args>(args)..., parent);
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

QAction *CreateAction(QMenu *menu, const char *name, const QString &caption)
{
    auto *action = menu->addAction(caption);
    action->setObjectName(QLatin1StringView(name));
    return action;
}

QMenu *CreateMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    auto *menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1StringView(name));
    menu->menuAction()->setObjectName(QLatin1StringView(name));
    return menu;
}

QPixmap Picture(std::string_view resource)
{
    return QPixmap::fromImage(AssetPicture(resource));
}

QPixmap SheetPicture(std::string_view sheet)
{
    const auto info = std::ranges::find(SheetTable, sheet, &TSheetInfo::Name);
    return info == SheetTable.end() ? QPixmap() : Picture(info->Picture);
}

QColor MenuColor()
{
    return QApplication::palette("QMenu").color(QPalette::Window);
}

void SetBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

void TFormMapEdit::CreateComponents()
{
    setWindowTitle(EditorCaption());
    setWindowIcon(QIcon(Picture(IconPicture)));
    SetBackground(this, MenuColor());

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    CreatePageControl();
    CreateScrollBox();
    CreatePanel();

    // Align top for the page control, right for the panel, the rest for the scroll box.
    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(PageControl1);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(ScrollBox1, 1);
    row->addWidget(Panel1);
    column->addLayout(row, 1);

    CreateMenus();
    DXTimer = new TDXTimer(this);
    DXTimer->setObjectName(QStringLiteral("DXTimer"));
    DXTimer->SetInterval(0);
    DXTimer->SetActiveOnly(true);
    DXTimer->SetEnabled(true);
    PlaceRestored();
    ConnectEvents();
}

void TFormMapEdit::CreatePageControl()
{
    PageControl1 = Create<TPageControl>(centralWidget(), "PageControl1");
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->setFixedHeight(PageControlHeight);
    PageControl1->setUsesScrollButtons(false);
    TabSheet1 = Create<QWidget>(nullptr, "TabSheet1");
    TabSheet2 = Create<QWidget>(nullptr, "TabSheet2");
    TabSheet3 = Create<QWidget>(nullptr, "TabSheet3");
    PageControl1->addTab(TabSheet1, QStringLiteral("地表"));
    PageControl1->addTab(TabSheet2, QStringLiteral("建筑"));
    PageControl1->addTab(TabSheet3, QStringLiteral("爆炸物"));
    PageControl1->setCurrentIndex(0);

    Image1 = CreateStrip(TabSheet1, "Image1", "tile", {464, 8});
    btnFullTile = Create<QPushButton>(TabSheet1, "btnFullTile", QStringLiteral("填充地表"));
    btnFullTile->setGeometry(292, 16, 75, 25);
    Image2 = CreateStrip(TabSheet2, "Image2", "building", {476, 0});
    Image3 = CreateStrip(TabSheet3, "Image3", "box", {548, 8});
}

QLabel *TFormMapEdit::CreateStrip(QWidget *page, const char *name, const char *sheet, QPoint at)
{
    auto *strip = Create<QLabel>(page, name);
    strip->setPixmap(SheetPicture(sheet));
    strip->setGeometry(QRect(at, strip->pixmap().size()));
    strip->hide();
    return strip;
}

void TFormMapEdit::CreateScrollBox()
{
    ScrollBox1 = Create<TScrollBox>(centralWidget(), "ScrollBox1");
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetBackground(ScrollBox1->viewport(), Qt::black);

    auto *field = new QWidget;
    field->setObjectName(QStringLiteral("ScrollBox1Content"));
    Image4 = Create<QLabel>(field, "Image4");
    Image4->setPixmap(Picture(BackdropPicture));
    Image4->setGeometry(QRect(QPoint(0, 0), Image4->pixmap().size()));
    DXDraw = Create<TDXDraw>(field, "DXDraw");
    DXDraw->move(SurfaceOnBackdrop);
    field->resize(Image4->size());
    ScrollBox1->setWidget(field);
}

void TFormMapEdit::CreatePanel()
{
    Panel1 = Create<QFrame>(centralWidget(), "Panel1");
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setLineWidth(1);
    Panel1->setFixedWidth(PanelWidth);
    SetBackground(Panel1, MenuColor());

    // Positions are within the panel's client area, inside its border.
    const QPoint inside = Panel1->contentsRect().topLeft();
    const auto place = [inside](QWidget *widget, int left, int top, int width, int height) {
        widget->setGeometry(QRect(inside + QPoint(left, top), QSize(width, height)));
    };
    // Created in tab order.
    ListBox1 = Create<QListWidget>(Panel1, "ListBox1");
    place(ListBox1, 9, 52, 121, 133);
    Button1 = Create<QPushButton>(Panel1, "Button1", QStringLiteral("获取物件"));
    place(Button1, 55, 8, 75, 25);
    btnSetPlayer1 = Create<QPushButton>(Panel1, "btnSetPlayer1", QStringLiteral("玩家一"));
    place(btnSetPlayer1, 55, 188, 75, 25);
    btnSetPlayer2 = Create<QPushButton>(Panel1, "btnSetPlayer2", QStringLiteral("玩家二"));
    place(btnSetPlayer2, 55, 216, 75, 25);
    Label1 = Create<QLabel>(Panel1, "Label1", QStringLiteral("状态"));
    place(Label1, 106, 36, 24, 12);
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(red);
}

void TFormMapEdit::CreateMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    MFile = CreateMenu(bar, "MFile", QStringLiteral("文件(&F)"));
    N2 = CreateAction(MFile, "N2", QStringLiteral("初始化(&N)"));
    MLoadMap = CreateAction(MFile, "MLoadMap", QStringLiteral("装载地图(&L)"));
    MSaveMap = CreateAction(MFile, "MSaveMap", QStringLiteral("保存地图(&S)"));
    N1 = MFile->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    MClose = CreateAction(MFile, "MClose", QStringLiteral("关闭(&C)"));

    MConfig = CreateMenu(bar, "MConfig", QStringLiteral("设置(&C)"));
    mShowFps = CreateAction(MConfig, "mShowFps", QStringLiteral("显示FPS(&F)"));
    MShowGrid = CreateAction(MConfig, "MShowGrid", QStringLiteral("显示网格"));
    mShowFps->setCheckable(true);
    MShowGrid->setCheckable(true);

    A1 = CreateMenu(bar, "A1", QStringLiteral("帮助(&A)"));
    A2 = CreateAction(A1, "A2", QStringLiteral("关于(&A)..."));

    // Menus are windows of their own, which take the window's font only when asked to.
    for (QMenu *menu : {MFile, MConfig, A1})
        menu->setAttribute(Qt::WA_WindowPropagation);
}

// The restored geometry: a client of 804 x 566 below the menu bar, centred on the screen.
// On a screen too small for it (a small one, or a large display scale) it shrinks to the
// screen's available area, so its menus and panel stay reachable and the scroll box
// scrolls the field. The sizes below it follow from the alignments, so the layout is
// settled here already, as the palettes are cut to the pages' heights before the window
// first shows.
void TFormMapEdit::PlaceRestored()
{
    const QSize size(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    QRect restored(QPoint(0, 0), size);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        restored.setSize(size.boundedTo(available.size()));
        restored.moveCenter(available.center());
    }
    setGeometry(restored);
    layout()->activate();
    centralWidget()->layout()->activate();
}

// The restored geometry was chosen before the window had a frame. When the window leaves the
// maximised state, the frame is known: the whole window, title bar included, is kept inside
// the screen's available area. A window manager may report the new state before it gives the
// window its restored size, so the first resize after the change is checked as well.
void TFormMapEdit::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && windowState() == Qt::WindowNoState) {
        FFitNextResize = true;
        QTimer::singleShot(0, this, &TFormMapEdit::KeepRestoredOnScreen);
    }
}

void TFormMapEdit::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (FFitNextResize && windowState() == Qt::WindowNoState) {
        FFitNextResize = false;
        QTimer::singleShot(0, this, &TFormMapEdit::KeepRestoredOnScreen);
    }
}

void TFormMapEdit::KeepRestoredOnScreen()
{
    const QRect available = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    if (available.contains(frame))
        return;
    const QRect client = geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const QRect inside = available.marginsRemoved(margins);
    QRect fitted(QPoint(0, 0), client.size().boundedTo(inside.size()));
    fitted.moveCenter(inside.center());
    setGeometry(fitted);
}

void TFormMapEdit::ConnectEvents()
{
    connect(DXTimer, &TDXTimer::Timer, this, Guarded(&TFormMapEdit::DXTimerTimer));
    connect(DXDraw, &TDXDraw::OnInitialize, this, Guarded(&TFormMapEdit::DXDrawInitialize));
    connect(DXDraw, &TDXDraw::MouseMove, this, Guarded(&TFormMapEdit::DXDrawMouseMove));
    connect(DXDraw, &TDXDraw::MouseDown, this, Guarded(&TFormMapEdit::DXDrawMouseDown));
    connect(btnFullTile, &QPushButton::clicked, this, Guarded(&TFormMapEdit::btnFullTileClick));
    connect(Button1, &QPushButton::clicked, this, Guarded(&TFormMapEdit::Button1Click));
    connect(btnSetPlayer1, &QPushButton::clicked, this, Guarded(&TFormMapEdit::btnSetPlayer1Click));
    connect(btnSetPlayer2, &QPushButton::clicked, this, Guarded(&TFormMapEdit::btnSetPlayer2Click));
    connect(N2, &QAction::triggered, this, Guarded(&TFormMapEdit::N2Click));
    connect(MLoadMap, &QAction::triggered, this, Guarded(&TFormMapEdit::MLoadMapClick));
    connect(MSaveMap, &QAction::triggered, this, Guarded(&TFormMapEdit::MSaveMapClick));
    connect(MClose, &QAction::triggered, this, Guarded(&TFormMapEdit::MCloseClick));
    connect(A2, &QAction::triggered, this, Guarded(&TFormMapEdit::A2Click));
    // Scrolling moves the field under a pointer that stays put: what it hovers has changed.
    for (QScrollBar *bar : {ScrollBox1->horizontalScrollBar(), ScrollBox1->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, DXDraw, &TDXDraw::RereadPointer);
}
