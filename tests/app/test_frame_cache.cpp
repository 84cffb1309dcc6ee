// The kept field must never show in a frame what drawing every frame from scratch would not,
// and a tick that draws nothing because nothing changed must leave that very frame in the
// back buffer and on screen: long random runs of commands, loads, pointer moves and stray
// writes to the back buffer, each frame compared pixel for pixel with a frame drawn the old
// way, from nothing, by the steps the frame is defined by.

#include "EditorFixture.h"

#include "FieldDrawing.h"
#include "MapFile.h"
#include "TDXCanvas.h"
#include "TDXImageList.h"
#include "TDXTimer.h"

#include <QTemporaryDir>

#include <random>

namespace {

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
        if (form.mShowFps->isChecked())
            DrawFrameRate(form.DXTimer->FrameRate());
        if (form.CurrentButton()) {
            const char *names[] = {"tile", "building", "box"};
            const int page = form.PageControl1->currentIndex();
            const auto &sheet = images.Find(QString::fromLatin1(names[page >= 0 && page < 3 ? page : 0]));
            sheet.Draw(FBuffer, form.HoverPos().x(), form.HoverPos().y() - SheetLift(sheet),
                       form.CurrentButton()->Tag - 1);
        }
        DrawSelection(form.SelectedCell());
        images.Find(u"cursor"_s).Draw(FBuffer, form.MousePos().x(), form.MousePos().y(), 0);
        return FBuffer;
    }

private:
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
        switch (Between(0, 10)) {
        case 0: LoadRandomMap(); break;
        case 1: Press(Between(0, 599), Between(0, 519)); break;
        case 2: Move(Between(-50, 650), Between(-50, 570)); break;
        case 3: Form->MShowGrid->trigger(); break;
        case 4: Form->mShowFps->trigger(); break;
        case 5: ChooseRandomTool(); break;
        case 6: Form->PageControl1->setCurrentIndex(Between(0, 2)); break;
        case 7: Between(0, 3) == 0 ? Form->N2Click() : Form->btnFullTileClick(); break;
        case 8:
            Click(Between(0, 1) ? Form->btnSetPlayer1 : Form->btnSetPlayer2);
            Press(Between(0, 599), Between(0, 519));
            break;
        case 9: // someone else draws on the back buffer: the next frame must cover it
            Form->DXDraw->Surface().setPixel(Between(0, 599), Between(0, 519), qRgb(1, 2, 3));
            break;
        default: break; // a tick with nothing changed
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
