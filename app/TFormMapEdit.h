#pragma once

#include "ExceptionBox.h"
#include "MapSymmetry.h"
#include "TFrameOverlay.h"
#include "TMapDocument.h"
#include "TMapHistory.h"
#include "TWorkingFile.h"

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QRegion>
#include <QRgb>
#include <QStringList>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QListWidget;
class QMimeData;
class QMenu;
class QPushButton;
class TDialogs;
class TDXDraw;
class TDXImageList;
class TDXTimer;
class TFieldCache;
class TPageControl;
class TScrollBox;
class TToolButton;

/// The editor's one window: the map document, the editor state and every control.
/// The symmetry applied to every press; empty while mirrored editing is off.
using TMirrorMode = std::optional<TSymmetry>;

class TFormMapEdit : public QMainWindow
{
    Q_OBJECT

public:
    /// Builds the window and runs FormCreate. `arguments` are the program's command line.
    TFormMapEdit(TDialogs &dialogs, const QStringList &arguments, QWidget *parent = nullptr);
    ~TFormMapEdit() override;

    // Controls, named as their objectName.
    TPageControl *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    QPushButton *btnFullTile = nullptr;
    TScrollBox *ScrollBox1 = nullptr;
    QLabel *Image4 = nullptr;
    TDXDraw *DXDraw = nullptr;
    QFrame *Panel1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *btnSetPlayer1 = nullptr;
    QPushButton *btnSetPlayer2 = nullptr;
    QLabel *Label1 = nullptr;

    // Menu items.
    QMenu *MFile = nullptr;
    QAction *N2 = nullptr;
    QAction *MLoadMap = nullptr;
    QAction *MSaveMap = nullptr;
    QAction *N1 = nullptr;
    QAction *MClose = nullptr;
    QMenu *MConfig = nullptr;
    QAction *mShowFps = nullptr;
    QAction *MShowGrid = nullptr;
    QMenu *A1 = nullptr;
    QAction *A2 = nullptr;
    // Window shortcuts, in no menu: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, Ctrl+M, Ctrl+D (drag
    // painting), F7 (the map check report), Ctrl+O and Ctrl+S (as the File menu's load and
    // save), F5 (the play-test window), F1 (the list of them).
    QAction *MCheckMap = nullptr;
    QAction *ActionPlayTest = nullptr;
    QAction *ActionUndo = nullptr;
    QAction *ActionRedo = nullptr;
    QAction *ActionMirror = nullptr;
    QAction *ActionDragPaint = nullptr;
    QAction *ActionOpen = nullptr;
    QAction *ActionSave = nullptr;
    QAction *ActionHelp = nullptr;

    std::unique_ptr<TDXImageList> DXImageList;
    TDXTimer *DXTimer = nullptr;

    // The editor state, read-only from outside.
    const TMapDocument &Document() const { return FDocument; }
    TToolButton *CurrentButton() const { return FCurrentButton; }
    QPoint MousePos() const { return {FMouseX, FMouseY}; }
    QPoint HoverPos() const { return {FHoverX, FHoverY}; }
    /// Column and row of the last press inside the grid.
    QPoint SelectedCell() const { return {FSelCol, FSelRow}; }
    int PlayerIndex() const { return FPlayerIndex; }
    bool SettingPlayer() const { return FSettingPlayer != 0; }
    const TMapHistory &History() const { return FHistory; }
    TMirrorMode MirrorMode() const { return FMirrorMode; }
    bool DragPainting() const { return FDragPaint; }

    // Event handlers. The two overlay items need none: a checkable action toggles its own
    // check mark, which is the only store of the setting.
    void FormCreate(const QStringList &arguments);
    void DXTimerTimer(int lagCount);
    void DXDrawMouseMove(Qt::KeyboardModifiers shift, int X, int Y);
    void DXDrawMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void btnFullTileClick();
    void Button1Click();
    void MCloseClick();
    void MLoadMapClick();
    void MSaveMapClick();
    void btnSetPlayer1Click();
    void btnSetPlayer2Click();
    void N2Click();
    void A2Click();
    void PaletteButtonClick();
    void ActionUndoExecute();
    void ActionRedoExecute();
    void ActionMirrorExecute();
    void ActionDragPaintExecute();
    void ActionHelpExecute();
    void MCheckMapClick();
    void ActionPlayTestExecute();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Layout (TFormMapEdit_Layout.cpp).
    void CreateComponents();
    void CreatePageControl();
    QLabel *CreateStrip(QWidget *page, const char *name, const char *sheet, QPoint at);
    void CreateScrollBox();
    void CreatePanel();
    void CreateMenus();
    void PlaceRestored();
    void KeepRestoredOnScreen();
    void ConnectEvents();
    template <typename... Args>
    auto Guarded(void (TFormMapEdit::*handler)(Args...));

    // Palettes (TFormMapEdit_Palettes.cpp).
    void BuildPalettes();
    void CreatePaletteButtons(const QString &prefix, QWidget *page, int W, int H,
                              const QImage &strip, QRgb key);

    // Shortcuts, undo, redo and mirrored editing (TFormMapEdit_History.cpp,
    // TFormMapEdit_Mirror.cpp).
    void CreateShortcuts();
    void RecordStep(const TMapDocument &before);
    void StampTool(int col, int row);
    void PlaceWaitingPlayer(int col, int row);
    std::optional<QPoint> MirroredHover() const;
    void UpdateModeText();
    void ShowSelectedCell();

    // The file worked on and the Trash (TFormMapEdit_Files.cpp).
    void KeepUnsavedMapAtSessionEnd();
    void KeepUnsavedMap();
    QString TrashUnsavedMap();

    // Drag painting (TFormMapEdit_Drag.cpp) and dropped files (TFormMapEdit_Drop.cpp).
    bool StartsStroke(Qt::MouseButton button) const;
    void BeginStroke(const TMapDocument &before, int X, int Y);
    void ContinueStroke(int X, int Y);
    void RecordStroke();
    QString DroppedMap(const QMimeData *data) const;

    void LoadMap(const QString &path);
    void InitImages();
    void CheckCommandLine(const QStringList &arguments);
    void DXDrawInitialize();
    void DrawFrame();
    const QImage &Field();
    void DrawMap(const QImage &field, const QRegion &area);
    TFrameOverlay Overlay() const;
    std::vector<QPoint> PreviewPositions() const;
    void BeginSetPlayer(int player);
    void ShowCell(int col, int row);

    TDialogs &FDialogs;
    std::unique_ptr<TFieldCache> FFieldCache;
    /// What the last frame drawn was drawn from, the pixels its overlay covers, and the
    /// back buffer's cache key after it.
    struct TFrameInputs
    {
        std::uint64_t FieldGeneration = 0;
        TFrameOverlay Overlay;
        QRegion Area; ///< follows from the rest
        bool operator==(const TFrameInputs &other) const
        {
            return FieldGeneration == other.FieldGeneration && Overlay == other.Overlay;
        }
    };
    std::optional<TFrameInputs> FDrawnFrame;
    qint64 FDrawnSurfaceKey = 0;

    bool FFitNextResize = false; ///< the window was just restored: fit it once its size arrives
    int FMouseX = 0;
    int FMouseY = 0;
    int FHoverX = 0;
    int FHoverY = 0;
    int FSelCol = 0;
    int FSelRow = 0;
    TToolButton *FCurrentButton = nullptr;
    TMapDocument FDocument;
    int FPlayerIndex = 0;
    std::uint8_t FSettingPlayer = 0;
    TMapHistory FHistory;
    TMirrorMode FMirrorMode;
    /// The file last loaded or saved, with its bytes then, and the map as it was then: at
    /// start, the empty map.
    TWorkingFile FWorkingFile;
    TMapImage FWorkingImage{};
    /// The map as it last went to the Trash unsaved, or was let go at a close the Trash could
    /// not keep it for, so that neither happens twice.
    std::optional<TMapImage> FTrashedImage;
    bool FDragPaint = false;
    QString FModeText; ///< the modes on, as the frame shows them
    /// A drag stroke under way: the map before it, the cells it entered, where the pointer last was.
    struct TStroke
    {
        TMapDocument Before;
        QPoint Last;
        std::array<std::array<bool, MapRows>, MapCols> Entered{};
        bool Recorded = false; ///< a step of the history stands for the stroke
    };
    std::optional<TStroke> FStroke;
    std::vector<QPoint> FProblemCells; ///< outlined while the map check report is open
};

// A handler as Qt calls it. What it throws is shown here, at the handler's edge: Qt's GUI
// libraries are built without exception support, so an exception passing through their
// frames back to the application object would skip their clean-up.
template <typename... Args>
auto TFormMapEdit::Guarded(void (TFormMapEdit::*handler)(Args...))
{
    return [this, handler](Args... args) {
        try {
            (this->*handler)(args...);
        } catch (...) {
            ShowCurrentException(FDialogs, this);
        }
    };
}
