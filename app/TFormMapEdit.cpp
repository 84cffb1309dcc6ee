// Start-up and the simple commands of the window.

#include "TFormMapEdit.h"

#include "TDXDraw.h"
#include "TDXImageList.h"
#include "TDialogs.h"
#include "TFieldCache.h"

#include <QCoreApplication>
#include <QFont>
#include <QTimer>

namespace
{

// The window's face is a Song face; the names map it to the Song faces a Linux desktop has.
QFont SongFont()
{
    const QString song = QStringLiteral("宋体");
    QFont::insertSubstitutions(song, {QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")});
    QFont font(song);
    font.setPixelSize(12);
    return font;
}

} // namespace

TFormMapEdit::TFormMapEdit(TDialogs &dialogs, const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), DXImageList(TDXImageList::FromSheetTable()), FDialogs(dialogs),
      FFieldCache(std::make_unique<TFieldCache>())
{
    setObjectName(QStringLiteral("FormMapEdit"));
    setFont(SongFont());
    CreateComponents();
    CreateShortcuts();
    setAcceptDrops(true);
    FormCreate(arguments);
    FWorkingImage = FDocument.Image();
    KeepUnsavedMapAtSessionEnd();
}

TFormMapEdit::~TFormMapEdit() = default;

void TFormMapEdit::FormCreate(const QStringList &arguments)
{
    BuildPalettes();
    InitImages();
    CheckCommandLine(arguments);
}

void TFormMapEdit::InitImages()
{
    const TColorTable table = DXImageList->BuildColorTable();
    DXDraw->ColorTable = table;
    DXDraw->DefColorTable = table;
    DXDraw->UpdatePalette();
    FDocument.ClearGrid();
}

// A first argument only makes the program say where it lives; no argument is used otherwise.
void TFormMapEdit::CheckCommandLine(const QStringList &arguments)
{
    if (arguments.size() > 1 && !arguments.at(1).isEmpty())
        FDialogs.Information(nullptr, QCoreApplication::applicationFilePath());
}

void TFormMapEdit::DXDrawInitialize()
{
    DXImageList->Prepare(DXDraw->Surface().format());
    DXDraw->installEventFilter(this);
}

// The window manager makes the window active a while after it first shows, or never when the
// desktop keeps a new window from taking the focus, and the frame timer waits for that. One
// frame drawn regardless means the window never stays on an empty field. It is drawn just
// after the surface first reaches the screen: drawn before, it would hold the whole window
// back, while drawn after, it overlaps the display server putting that window up.
bool TFormMapEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DXDraw && event->type() == QEvent::Paint) {
        DXDraw->removeEventFilter(this);
        QTimer::singleShot(0, this, Guarded(&TFormMapEdit::DrawFrame));
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMapEdit::N2Click()
{
    const TMapDocument before = FDocument;
    FDocument.ClearMap();
    RecordStep(before);
}

void TFormMapEdit::MCloseClick()
{
    close();
}

void TFormMapEdit::A2Click()
{
    FDialogs.About(this, QStringLiteral("关于 Tolvo地图编辑器"),
                   QStringLiteral("<p><b>Tolvo地图编辑器</b></p>"
                                  "<p>联系我们：<a href=\"mailto:maps@example.org\">"
                                  "maps@example.org</a></p>"));
}
