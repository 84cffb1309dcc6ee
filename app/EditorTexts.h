#pragma once

#include <QString>

/// The window's caption, also the title of its message boxes.
inline QString EditorCaption()
{
    return QStringLiteral("地图编辑器");
}

/// The one filter of both file dialogs.
inline QString MapFileFilter()
{
    return QStringLiteral("地图文件 (*.map)");
}

/// The play-test window's save dialog: its title and filter.
inline QString ReplayDialogTitle()
{
    return QStringLiteral("保存回放");
}

inline QString ReplayFileFilter()
{
    return QStringLiteral("回放 (*.png)");
}

/// A player's name, 0 for player one.
inline QString PlayerName(int player)
{
    return player == 0 ? QStringLiteral("玩家一") : QStringLiteral("玩家二");
}
