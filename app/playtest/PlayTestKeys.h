#pragma once

#include <QString>

#include <optional>

/// How long after it appears the end dialog takes no key, and how long after a key's last
/// press that key does not answer it: a key meant for the game never answers the dialog.
inline constexpr int EndDialogKeyDelayMs = 500;

/// Every key of the play-test window, one a line, for the editor's list and the window's F1.
QString PlayTestKeyList();

/// The play-test window's keys in one line; with the bot in `botSeat`, that seat's keys left
/// out.
QString PlayTestKeyLine(std::optional<int> botSeat);

/// The keys that answer the end dialog, as the dialog says them.
QString EndDialogKeys();
