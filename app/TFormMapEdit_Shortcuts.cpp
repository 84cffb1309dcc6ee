// The window's keyboard shortcuts and the list F1 shows of them.

#include "TFormMapEdit.h"

#include "PlayTestKeys.h"
#include "TDialogs.h"

#include <QAction>
#include <QKeySequence>

namespace
{

// Window shortcuts answer whichever control has the focus, and never while a dialog or a
// message box is the active window. They sit in no menu, so the menus stay as they are.
QAction *CreateShortcut(QWidget *window, const char *name, const QList<QKeySequence> &keys)
{
    // The action is parented to the window, so it is deleted with it.
    auto *action = new QAction(window);
    action->setObjectName(QLatin1StringView(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // The action's shortcut only takes effect once it belongs to a widget, here the window itself.
    window->addAction(action);
    return action;
}

// Every shortcut of the window, F5 included, then the play-test window's keys: that window
// is the editor's too.
QString ShortcutList()
{
    // The text is written apart from the key sequences in CreateShortcuts. A key changed there
    // shows here only if it is changed here as well.
    return QStringLiteral("窗口快捷键（不在菜单中）：\n"
                          "Ctrl+Z　撤销\n"
                          "Ctrl+Y 或 Ctrl+Shift+Z　重做\n"
                          "Ctrl+M　镜像模式：关 → 左右 → 上下 → 中心 → 关\n"
                          "Ctrl+D　拖动绘制：开／关\n"
                          "F5　试玩\n"
                          "F6　试玩（电脑：玩家二）\n"
                          "Shift+F6　试玩（电脑：玩家一）\n"
                          "Ctrl+F6　电脑水平：新手 → 熟手 → 高手 → 新手\n"
                          "F8　平衡分析；热图显示时：隐藏热图\n"
                          "F9　平衡建议：在地图上标出最能让地图公平的小改动\n"
                          "1／2／3／4／5／6／7／8／9　采用标出的那条建议（可撤销）\n"
                          "Esc　隐藏热图和建议\n"
                          "F7　地图检查\n"
                          "Ctrl+O　装载地图\n"
                          "Ctrl+S　保存地图\n"
                          "F1　本列表\n\n"
                          "试玩窗口：\n") +
           PlayTestKeyList();
}

} // namespace

// Each action is kept in a member, then connected through Guarded. CreateSuggestionShortcuts must
// run after ActionHideHeatmap exists, since it connects a second slot to it.
void TFormMapEdit::CreateShortcuts()
{
    ActionUndo = CreateShortcut(this, "ActionUndo", {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    // Redo answers two sequences; both are listed in the help text.
    ActionRedo = CreateShortcut(this, "ActionRedo",
                                {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    ActionMirror = CreateShortcut(this, "ActionMirror", {QKeySequence(Qt::CTRL | Qt::Key_M)});
    ActionDragPaint = CreateShortcut(this, "ActionDragPaint", {QKeySequence(Qt::CTRL | Qt::Key_D)});
    MCheckMap = CreateShortcut(this, "MCheckMap", {QKeySequence(Qt::Key_F7)});
    ActionOpen = CreateShortcut(this, "ActionOpen", {QKeySequence(Qt::CTRL | Qt::Key_O)});
    ActionSave = CreateShortcut(this, "ActionSave", {QKeySequence(Qt::CTRL | Qt::Key_S)});
    ActionHelp = CreateShortcut(this, "ActionHelp", {QKeySequence(Qt::Key_F1)});
    ActionPlayTest = CreateShortcut(this, "ActionPlayTest", {QKeySequence(Qt::Key_F5)});
    ActionPlayBot2 = CreateShortcut(this, "ActionPlayBot2", {QKeySequence(Qt::Key_F6)});
    ActionPlayBot1 = CreateShortcut(this, "ActionPlayBot1", {QKeySequence(Qt::SHIFT | Qt::Key_F6)});
    ActionBotLevel = CreateShortcut(this, "ActionBotLevel", {QKeySequence(Qt::CTRL | Qt::Key_F6)});
    ActionBalance = CreateShortcut(this, "ActionBalance", {QKeySequence(Qt::Key_F8)});
    // Escape gets two slots: ActionHideHeatmapExecute here, and HideSuggestions added later. Qt
    // calls them in connection order.
    ActionHideHeatmap = CreateShortcut(this, "ActionHideHeatmap", {QKeySequence(Qt::Key_Escape)});
    connect(ActionUndo, &QAction::triggered, this, Guarded(&TFormMapEdit::ActionUndoExecute));
    connect(ActionRedo, &QAction::triggered, this, Guarded(&TFormMapEdit::ActionRedoExecute));
    connect(ActionMirror, &QAction::triggered, this, Guarded(&TFormMapEdit::ActionMirrorExecute));
    connect(ActionDragPaint, &QAction::triggered, this, Guarded(&TFormMapEdit::ActionDragPaintExecute));
    connect(MCheckMap, &QAction::triggered, this, Guarded(&TFormMapEdit::MCheckMapClick));
    connect(ActionOpen, &QAction::triggered, this, Guarded(&TFormMapEdit::MLoadMapClick));
    connect(ActionSave, &QAction::triggered, this, Guarded(&TFormMapEdit::MSaveMapClick));
    connect(ActionHelp, &QAction::triggered, this, Guarded(&TFormMapEdit::ActionHelpExecute));
    connect(ActionPlayTest, &QAction::triggered, this, Guarded(&TFormMapEdit::ActionPlayTestExecute));
    connect(ActionPlayBot2, &QAction::triggered, this, Guarded(&TFormMapEdit::ActionPlayBot2Execute));
    connect(ActionPlayBot1, &QAction::triggered, this, Guarded(&TFormMapEdit::ActionPlayBot1Execute));
    connect(ActionBotLevel, &QAction::triggered, this, Guarded(&TFormMapEdit::ActionBotLevelExecute));
    connect(ActionBalance, &QAction::triggered, this, Guarded(&TFormMapEdit::ActionBalanceExecute));
    connect(ActionHideHeatmap, &QAction::triggered, this, Guarded(&TFormMapEdit::ActionHideHeatmapExecute));
    CreateSuggestionShortcuts();
}

void TFormMapEdit::ActionHelpExecute()
{
    // The list goes in an information box parented to the editor window.
    FDialogs.Information(this, ShortcutList());
}

void TFormMapEdit::CreateSuggestionShortcuts()
{
    // F9 is created here with the number keys that choose what it finds.
    ActionSuggest = CreateShortcut(this, "ActionSuggest", {QKeySequence(Qt::Key_F9)});
    connect(ActionSuggest, &QAction::triggered, this, Guarded(&TFormMapEdit::ActionSuggestExecute));
    connect(ActionHideHeatmap, &QAction::triggered, this, Guarded(&TFormMapEdit::HideSuggestions));
    // There is one number key per element of ActionChooseSuggestion. Key_1 + i relies on Qt's
    // digit key codes being consecutive, so element 0 gets 1 and element 8 gets 9.
    for (int i = 0; i < static_cast<int>(ActionChooseSuggestion.size()); ++i) {
        const QByteArray name = "ActionChooseSuggestion" + QByteArray::number(i + 1);
        QAction *action = CreateShortcut(this, name.constData(), {QKeySequence(Qt::Key_1 + i)});
        // The keys start disabled; UpdateSuggestionKeys enables one only while a suggestion of
        // that number is shown.
        action->setEnabled(false);
        // The index is captured by value, so each key passes its own index to ChooseSuggestion.
        connect(action, &QAction::triggered, this, [this, i] { Guarded (&TFormMapEdit::ChooseSuggestion)(i); });
        // Stored so UpdateSuggestionKeys can enable and disable each key by its index.
        ActionChooseSuggestion[static_cast<std::size_t>(i)] = action;
    }
}
