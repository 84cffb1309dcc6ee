// The kept field must never show in a frame what drawing every frame from scratch would not,
// and a tick that draws nothing because nothing changed must leave that very frame in the
// back buffer and on screen: long random runs of commands, loads, pointer moves, the modes
// and stray writes to the back buffer, each frame compared pixel for pixel with a frame drawn the old
// way, from nothing, by the steps the frame is defined by.

#include "EditorFixture.h"

#include "FieldDrawing.h"
#include "MapFile.h"
#include "TDXCanvas.h"
#include "TDXImageList.h"
#include "TDXTimer.h"
#include "TFrameOverlay.h"

#include <QFontMetrics>

#include <QTemporaryDir>

#include <random>

namespace
{

using namespace Qt::Literals::StringLiterals;

/// A whole frame drawn from scratch with a canvas of its own, which carries the label font
/// from frame to frame just as the surface's canvas does.
class TReferenceFrame
{
public:
    const QImage &Draw(const TFormMapEdit &form)
    {
        FBuffer.fill(0xff000000u);
        const TDXImageList &images = *form.DXImageList;
        DrawField(form.Document(), images, FCanvas, FBuffer,
                  TFieldOptions{.Grid = form.MShowGrid->isChecked(), .Players = true});
        if (form.MirrorMode())
            DrawAxis(*form.MirrorMode());
        if (const QString modes = ModeText(form); !modes.isEmpty())
            DrawModeText(modes);
        if (form.mShowFps->isChecked())
            DrawFrameRate(form.DXTimer->FrameRate());
        if (form.CurrentButton()) {
            const char *names[] = {"tile", "building", "box"};
            const int page = form.PageControl1->currentIndex();
            const auto &sheet = images.Find(QString::fromLatin1(names[page >= 0 && page < 3 ? page : 0]));
            const QPoint hover = form.HoverPos();
            sheet.Draw(FBuffer, hover.x(), hover.y() - SheetLift(sheet), form.CurrentButton()->Tag - 1);
            const TCellPos mirror = form.MirrorMode()
                                        ? SymmetricCell(*form.MirrorMode(), hover.x() / 40, hover.y() / 40)
                                        : TCellPos{hover.x() / 40, hover.y() / 40};
            if (mirror != TCellPos{hover.x() / 40, hover.y() / 40})
                sheet.Draw(FBuffer, mirror.Col * 40, mirror.Row * 40 - SheetLift(sheet), form.CurrentButton()->Tag - 1);
        }
        DrawSelection(form.SelectedCell());
        images.Find(u"cursor"_s).Draw(FBuffer, form.MousePos().x(), form.MousePos().y(), 0);
        return FBuffer;
    }

private:
    static QString ModeText(const TFormMapEdit &form)
    {
        QStringList modes;
        if (form.MirrorMode()) {
            const char *names[] = {"左右", "上下", "中心"};
            modes << u"镜像："_s + QString::fromUtf8(names[static_cast<int>(*form.MirrorMode())]);
        }
        if (form.DragPainting())
            modes << u"拖动绘制"_s;
        return modes.join(u"  "_s);
    }
    // Dashes of 6 pixels every 10, two pixels wide, through the middle column and row.
    void DrawAxis(TSymmetry axis)
    {
        for (int y = 0; axis != TSymmetry::TopBottom && y < 520; ++y)
            if (y % 10 < 6)
                FBuffer.setPixel(299, y, ModeColor), FBuffer.setPixel(300, y, ModeColor);
        for (int x = 0; axis != TSymmetry::LeftRight && x < 600; ++x)
            if (x % 10 < 6)
                FBuffer.setPixel(x, 259, ModeColor), FBuffer.setPixel(x, 260, ModeColor);
    }
    // Black box at the top-right corner, the text 2 pixels in, every canvas setting kept.
    void DrawModeText(const QString &text)
    {
        const QFontMetrics metrics(FCanvas.Font);
        const QRect box(600 - metrics.horizontalAdvance(text) - 4, 0, metrics.horizontalAdvance(text) + 4,
                        metrics.height() + 4);
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                FBuffer.setPixel(x, y, qRgb(0, 0, 0));
        const QColor fontColor = FCanvas.FontColor;
        FCanvas.Acquire();
        FCanvas.FontColor = QColor::fromRgb(ModeColor);
        FCanvas.TextOut(box.left() + 2, 2, text);
        FCanvas.Release();
        FCanvas.FontColor = fontColor;
    }
    void DrawFrameRate(int rate)
    {
        FCanvas.Acquire();
        FCanvas.BrushStyle = Qt::NoBrush;
        FCanvas.FontColor = Qt::red;
        FCanvas.SetFontSize(12);
        FCanvas.TextOut(0, 0, u"FPS: "_s + QString::number(rate));
        FCanvas.Release();
    }
    void DrawSelection(QPoint cell)
    {
        FCanvas.Acquire();
        FCanvas.BrushStyle = Qt::NoBrush;
        FCanvas.PenColor = Qt::red;
        FCanvas.PenWidth = 2;
        FCanvas.Rectangle(cell.x() * 40, cell.y() * 40, cell.x() * 40 + 40, cell.y() * 40 + 40);
        FCanvas.Release();
    }

    QImage FBuffer{600, 520, QImage::Format_RGB32};
    TDXCanvas FCanvas{FBuffer};
};

class FrameCacheTest : public EditorTest
{
protected:
    std::mt19937 Random{20240613};
    QTemporaryDir Folder;
    int Loads = 0;

    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(Random); }

    /// Values the editor writes and values only a foreign file holds (indices past the
    /// sheets, odd flags, players off the field), through the File menu's load.
    void LoadRandomMap()
    {
        TMapDocument document;
        for (auto &column : document.FMap)
            for (TMapCell &cell : column) {
                cell.GroundIndex = Between(0, 3) == 0 ? 0 : Between(-1, 7);
                cell.ObjectIndex = Between(0, 2) == 0 ? 0 : Between(-1, 7);
                cell.CanMove = std::uint8_t(Between(0, 2));
                cell.CanDestroy = std::uint8_t(Between(0, 2));
            }
        for (TPlayerStart &player : document.FPlayers)
            player = {Between(-60, 660), Between(-60, 580)};
        const QString path = Folder.filePath(QString::number(++Loads) + u".Map"_s);
        WriteFileWithoutLoss(path.toStdString(), BuildMapFile(document).Bytes);
        Dialogs.OpenAnswer = path;
        Form->MLoadMapClick();
        ASSERT_EQ(Form->Document(), document);
    }

    void ChooseRandomTool()
    {
        if (Between(0, 4) == 0) {
            Click(Form->Button1);
            return;
        }
        const char *pages[] = {"tile_%1", "building_%1", "box_%1"};
        const int page = Between(0, 2);
        ClickTool(QString::fromLatin1(pages[page]).arg(Between(1, page == 2 ? 3 : 5)));
    }

    void RandomStep()
    {
        switch (Between(0, 12)) {
        case 0:
            LoadRandomMap();
            break;
        case 1:
            Press(Between(0, 599), Between(0, 519));
            break;
        case 2:
            Move(Between(-50, 650), Between(-50, 570));
            break;
        case 3:
            Form->MShowGrid->trigger();
            break;
        case 4:
            Form->mShowFps->trigger();
            break;
        case 5:
            ChooseRandomTool();
            break;
        case 6:
            Form->PageControl1->setCurrentIndex(Between(0, 2));
            break;
        case 7:
            Between(0, 3) == 0 ? Form->N2Click() : Form->btnFullTileClick();
            break;
        case 8:
            Click(Between(0, 1) ? Form->btnSetPlayer1 : Form->btnSetPlayer2);
            Press(Between(0, 599), Between(0, 519));
            break;
        case 9: // someone else draws on the back buffer: the next frame must cover it
            Form->DXDraw->Surface().setPixel(Between(0, 599), Between(0, 519), qRgb(1, 2, 3));
            break;
        case 10:
            Form->ActionMirror->trigger();
            break;
        case 11:
            Form->ActionDragPaint->trigger();
            break;
        default:
            break; // a tick with nothing changed
        }
    }
};

TEST_F(FrameCacheTest, EveryFrameEqualsTheFrameDrawnFromScratch)
{
    ASSERT_TRUE(Folder.isValid());
    TReferenceFrame reference;
    int changedFrames = 0;
    QImage previousFrame;
    for (int step = 0; step < 400; ++step) {
        RandomStep();
        if (HasFatalFailure())
            return;
        Form->DXTimerTimer(0);
        const QImage &frame = Form->DXDraw->Surface();
        ASSERT_TRUE(frame == reference.Draw(*Form)) << "step " << step;
        ASSERT_TRUE(Form->DXDraw->Presented() == frame) << "shown at step " << step;
        changedFrames += frame != previousFrame;
        previousFrame = frame.copy();
    }
    EXPECT_GT(changedFrames, 100) << "the run must show many different frames";
}

} // namespace
