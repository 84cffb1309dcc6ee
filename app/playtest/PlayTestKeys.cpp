/*
 * Builds the key help texts for the play-test window: a full list, one key per line, a single-line
 * summary that leaves out the bot's seat, and the end dialog's keys.
 */
#include "PlayTestKeys.h"

QString PlayTestKeyList()
{
    return QStringLiteral("W A S D　玩家一移动\n"
                          "空格　玩家一放水球\n"
                          "方向键　玩家二移动\n"
                          "回车　玩家二放水球；回合结束半秒后：确定（再来一局）\n"
                          "F5　重新开始\n"
                          "Esc　退出试玩\n"
                          "Ctrl+S　保存回放\n"
                          "F1　试玩窗口的按键");
}

QString PlayTestKeyLine(std::optional<int> botSeat)
{
    const QString players[] = {QStringLiteral("玩家一 WASD 空格"), QStringLiteral("玩家二 方向键 回车")};
    QString line;
    // `player != botSeat` compares an int with an optional, and an empty optional equals no int,
    // so without a bot both players' keys are listed.
    for (int player = 0; player < 2; ++player)
        if (player != botSeat)
            line += players[player] + QStringLiteral("　");
    return line + QStringLiteral("F5 重来　Esc 退出　Ctrl+S 回放　F1 按键");
}

QString EndDialogKeys()
{
    return QStringLiteral("回车 或 F5：确定　Esc：退出");
}
