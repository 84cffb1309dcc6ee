#pragma once

#include "CommandDeclaration.h"
#include "TCommandArgs.h"

// Each subcommand is what it accepts (its declaration, in its own file) and a function taking the
// arguments read by that declaration and returning the exit status. File and data failures leave as
// EMapError (status 1), command-line mistakes as EUsageError (2), outputs refused before any work as
// EOutputRefusal (2).

extern const TCommandDeclaration DumpDeclaration;
/// The loaded document as text, its 2356-byte image, or a text picture for diffs.
int DumpCommand(const TCommandArgs &args);

extern const TCommandDeclaration EditDeclaration;
/// Load (or start empty), apply the operations, save as the editor does.
int EditCommand(const TCommandArgs &args);

extern const TCommandDeclaration CheckDeclaration;
/// Whether FILE loads.
int CheckCommand(const TCommandArgs &args);

extern const TCommandDeclaration RenderDeclaration;
/// The 600 x 520 field as the editor draws it, or scaled to fit N x N with its aspect kept.
int RenderCommand(const TCommandArgs &args);

extern const TCommandDeclaration LintDeclaration;
/// What makes each map unplayable or unfair.
int LintCommand(const TCommandArgs &args);

extern const TCommandDeclaration PlayDeclaration;
/// A play-test round with no display, fed key changes from a script, printing one line per event;
/// recorded as an animated PNG, or one step's picture written.
int PlayCommand(const TCommandArgs &args);

extern const TCommandDeclaration BalanceDeclaration;
/// Bot-against-bot rounds on each map, with win rates of both starts and a verdict.
int BalanceCommand(const TCommandArgs &args);

extern const TCommandDeclaration ExportDeclaration;
/// The map as a Tiled map, sheets beside it.
int ExportCommand(const TCommandArgs &args);

extern const TCommandDeclaration ImportDeclaration;
/// A Tiled map of a field, saved as the editor does.
int ImportCommand(const TCommandArgs &args);

extern const TCommandDeclaration TiledExtensionDeclaration;
/// The Tiled extension that opens and saves .Map files, put into or taken from this user's
/// Tiled extensions folder, the only place Tiled 1.8 reads.
int TiledExtensionCommand(const TCommandArgs &args);
