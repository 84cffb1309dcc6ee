#pragma once

#include "CommandLine.h"

// Each subcommand takes the arguments after its name and returns the exit status. File and
// data failures leave as EMapError (status 1), command-line mistakes as EUsageError (2).

/// dump [--raw | --grid] FILE: the loaded document as text, its 2356-byte image, or a text
/// picture for diffs.
int DumpCommand(TArgs args);
/// edit FILE OP...: load (or start empty), apply the operations, save as the editor does.
int EditCommand(TArgs args);
/// check FILE: whether FILE loads.
int CheckCommand(TArgs args);
/// render FILE OUT.png [--grid] [--players] [--size N]: the 600 x 520 field as the editor draws
/// it, or scaled to fit N x N with its aspect kept.
int RenderCommand(TArgs args);
/// lint [--range R] [--symmetric lr|tb|point] FILE...: what makes each map unplayable or unfair.
int LintCommand(TArgs args);
/// play FILE [--seed N] [--input SCRIPT|-] [--steps N] [--bot P]... [--keys OUT]: a play-test
/// round with no display, fed key changes from SCRIPT and bots, printing one line per event.
int PlayCommand(TArgs args);
/// balance FILE... [--rounds N] [--seed S] [--cap STEPS] [--jobs J] [--heatmap OUT.png] [--json]:
/// bot-against-bot rounds on each map, with win rates of both starts and a verdict.
int BalanceCommand(TArgs args);
/// export FILE OUT.tmx|OUT.tmj [--players] [--lossy]: the map as a Tiled map, sheets beside it.
int ExportCommand(TArgs args);
/// import IN.tmx|IN.tmj OUT.Map: a Tiled map of a field, saved as the editor does.
int ImportCommand(TArgs args);
