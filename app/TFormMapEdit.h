#pragma once

#include "BalanceRun.h"
#include "BotLevel.h"
#include "Guarded.h"
#include "MapCells.h"
#include "MapSymmetry.h"
#include "TFrameOverlay.h"
#include "TMapDocument.h"
#include "TMapHistory.h"
#include "TSuggestionLayer.h"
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

/// The symmetry applied to every press; empty while mirrored editing is off.
using TMirrorMode = std::optional<TSymmetry>;

/// The editor's one window: the map document, the editor state and every control.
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
    QLabel *HeatLegend = nullptr; ///< the heatmap's legend over the backdrop's 时间 panel, while it shows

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
    // save), F5 (the play-test window), F6 and Shift+F6 (it against the bot as player two or
    // one), Ctrl+F6 (the bot's level), F8 (the balance report; it and Esc hide its heatmap),
    // F1 (the list of them).
    QAction *MCheckMap = nullptr;
    QAction *ActionPlayTest = nullptr;
    QAction *ActionPlayBot2 = nullptr;
    QAction *ActionPlayBot1 = nullptr;
    QAction *ActionBotLevel = nullptr;
    QAction *ActionBalance = nullptr;
    QAction *ActionHideHeatmap = nullptr;
    QAction *ActionUndo = nullptr;
    QAction *ActionRedo = nullptr;
    QAction *ActionMirror = nullptr;
    QAction *ActionDragPaint = nullptr;
    QAction *ActionOpen = nullptr;
    QAction *ActionSave = nullptr;
    QAction *ActionHelp = nullptr;
    // F9 (balance suggestions) and the keys 1..9 that choose one while they show.
    QAction *ActionSuggest = nullptr;
    std::array<QAction *, 9> ActionChooseSuggestion{};

    std::unique_ptr<TDXImageList> DXImageList;
    TDXTimer *DXTimer = nullptr;

    /// How F8 plays its rounds: a thousand, on every core.
    TBalanceOptions BalanceOptions;
    /// How F9 searches: three suggestions, on every core.
    TSuggestOptions SuggestOptions;

    // The editor state, read-only from outside.
    const TMapDocument &Document() const { return FDocument; }
    TToolButton *CurrentButton() const { return FCurrentButton; }
    QPoint MousePos() const { return FMouse; }
    QPoint HoverPos() const { return FHover; }
    /// Column and row of the last press inside the grid.
    QPoint SelectedCell() const { return {FSelected.Col, FSelected.Row}; }
    int PlayerIndex() const { return FPlayerIndex; }
    bool SettingPlayer() const { return FSettingPlayer; }
    const TMapHistory &History() const { return FHistory; }
    TMirrorMode MirrorMode() const { return FMirrorMode; }
    bool DragPainting() const { return FDragPaint; }
    /// How well the bot of F6 and Shift+F6 plays.
    TBotLevel BotLevel() const { return FBotLevel; }
    /// Where F8's rounds caught players, while its heatmap lies over the field.
    std::optional<std::array<TCellCounts, 2>> Heatmap() const
    {
        return FHeatmap ? std::optional(FHeatmap->Traps) : std::nullopt;
    }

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
    void ActionPlayBot2Execute();
    void ActionPlayBot1Execute();
    void ActionBotLevelExecute();
    void ActionBalanceExecute();
    void ActionHideHeatmapExecute();
    void ActionSuggestExecute();
    /// Applies F9's suggestion `index` (from 0) as one step, if it shows.
    void ChooseSuggestion(int index);
    /// F9's suggestions while they lie over the field.
    const TSuggestionLayer *Suggestions() const { return FSuggestions ? &*FSuggestions : nullptr; }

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
    template <typename... Args> auto Guarded(void (TFormMapEdit::*handler)(Args...));

    // Palettes (TFormMapEdit_Palettes.cpp).
    void BuildPalettes();
    void CreatePaletteButtons(const QString &prefix, QWidget *page, int W, int H, const QImage &strip, QRgb key);

    // Shortcuts (TFormMapEdit_Shortcuts.cpp).
    void CreateShortcuts();
    void CreateSuggestionShortcuts();

    // Undo, redo and mirrored editing (TFormMapEdit_History.cpp, TFormMapEdit_Mirror.cpp).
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

    // The play-test window, with or without the bot (TFormMapEdit_PlayTest.cpp).
    /// Shows why and returns false when a start lies outside the field.
    bool StartsInsideField();
    /// Warns of starts the map check rejects, and returns whether to play all the same.
    bool PlayDespiteStartProblems();
    void PlayTest(std::optional<int> botSeat);
    // F8's and F9's rounds (TFormMapEdit_Balance.cpp).
    /// Whether rounds can judge the map; says why not in a message box.
    bool Judgeable();

    const QImage &Field();
    const QImage &WithHeatmap(const QImage &field);
    void ShowHeatLegend(const QImage &legend);
    // F9's suggestions (TFormMapEdit_Suggest.cpp).
    const QImage &WithSuggestions(const QImage &field);
    bool ChooseSuggestionAt(Qt::MouseButton button, QPoint pixel);
    void HideSuggestions();
    void UpdateSuggestionKeys();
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
        bool Heatmap = false;     ///< the balance heatmap lay over the field
        bool Suggestions = false; ///< F9's suggestions lay over the field
        TFrameOverlay Overlay;
        QRegion Area; ///< follows from the rest
        bool SameField(const TFrameInputs &other) const
        {
            return FieldGeneration == other.FieldGeneration && Heatmap == other.Heatmap &&
                   Suggestions == other.Suggestions;
        }
        bool operator==(const TFrameInputs &other) const { return SameField(other) && Overlay == other.Overlay; }
    };
    std::optional<TFrameInputs> FDrawnFrame;
    qint64 FDrawnSurfaceKey = 0;

    bool FFitNextResize = false; ///< the window was just restored: fit it once its size arrives
    QPoint FMouse;               ///< the pointer, in the surface's pixels
    QPoint FHover;               ///< top-left pixel of the cell under the pointer
    TCellPos FSelected;          ///< the last cell pressed inside the grid
    TToolButton *FCurrentButton = nullptr;
    TMapDocument FDocument;
    int FPlayerIndex = 0;
    bool FSettingPlayer = false; ///< the next press places player FPlayerIndex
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
    TBotLevel FBotLevel = TBotLevel::Expert;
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
    /// The balance report's heatmap over the field, for the map it was made of: it hides
    /// once the map differs. The field with it is kept for the field it was drawn over.
    struct THeatmap
    {
        TMapDocument Of;
        std::array<TCellCounts, 2> Traps{}; ///< by the player caught, as a balance round counts them
        QImage Shown;
        std::uint64_t ShownOver = 0; ///< the field generation Shown was drawn over
    };
    std::optional<THeatmap> FHeatmap;
    std::optional<TSuggestionLayer> FSuggestions;
};

template <typename... Args> auto TFormMapEdit::Guarded(void (TFormMapEdit::*handler)(Args...))
{
    return ::Guarded(FDialogs, this, handler);
}
