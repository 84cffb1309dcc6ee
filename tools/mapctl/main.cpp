// mapctl: the command-line companion of the map editor.
#include "FileSizeSignal.h"
#include "MapctlCommands.h"

#include <array>
#include <iostream>
#include <vector>

namespace
{
struct TCommand
{
    std::string_view Name;
    int (*Run)(TArgs);
    std::string_view Synopsis;
};

// One line here adds a subcommand to the dispatch and to the help.
constexpr std::array Commands = {
    TCommand{"dump", DumpCommand, "dump [--raw | --grid] FILE\n"
                                  "                        load FILE into an empty map; print players and non-empty cells,\n"
                                  "                        with --raw the 2356-byte map image, with --grid a text picture"},
    TCommand{"edit", EditCommand, "edit FILE OP...       load FILE (or start empty), apply OPs, save FILE as the editor does"},
    TCommand{"check", CheckCommand, "check FILE            exit 0 when FILE loads"},
    TCommand{"render", RenderCommand, "render FILE OUT.png [--grid] [--players] [--size N]\n"
                                      "                        draw FILE's field as the editor does into a 600 x 520 PNG,\n"
                                      "                        or scaled to fit N x N (N from 1 to 4096)"},
    TCommand{"lint", LintCommand, "lint [--range R] [--symmetric lr|tb|point] FILE...\n"
                                  "                        report what makes each map unplayable or unfair; exit 1 if any"},
    TCommand{"play", PlayCommand, "play FILE [--seed N] [--input SCRIPT|-] [--steps N] [--bot P]... [--keys OUT]\n"
                                  "                        play a round of FILE with no display (seed 1, 36000 steps of 1/60 s\n"
                                  "                        unless given) and print each event as STEP EVENT ARGS; SCRIPT (- for\n"
                                  "                        standard input) has a line STEP P KEY per key change: the first step\n"
                                  "                        is 0, P is 1 or 2, KEY one of +up +down +left +right -up -down -left\n"
                                  "                        -right bomb. --bot P (1 or 2, may be given twice): a bot plays seat\n"
                                  "                        P; --keys OUT writes every key change of both seats as a SCRIPT"},
    TCommand{"balance", BalanceCommand,
             "balance FILE... [--rounds N] [--seed S] [--cap STEPS] [--jobs J] [--heatmap OUT.png] [--json]\n"
             "                        play N rounds (1000) of bot against bot on each map, round i with item\n"
             "                        seed S + i (S = 1), ending a round at STEPS (10800, three minutes) as a\n"
             "                        timeout, on J threads (one a core); print each start's wins, draws and\n"
             "                        timeouts with 95 % intervals, whether the starts differ, round lengths,\n"
             "                        items and a verdict (fair, unfair, stalemate); --json one object a map;\n"
             "                        --heatmap (one FILE) the field with where players were trapped"},
    TCommand{"export", ExportCommand, "export FILE OUT.tmx|OUT.tmj [--players] [--lossy]\n"
                                      "                        FILE as a Tiled map, with the sheets' PNGs beside OUT"},
    TCommand{"import", ImportCommand, "import IN.tmx|IN.tmj OUT.Map\n"
                                      "                        a Tiled map of a field, saved as the editor does"},
};

void PrintHelp(std::ostream &out)
{
    out << "Usage: mapctl COMMAND ARGS...\n\nCommands:\n";
    for (const TCommand &command : Commands)
        out << "  " << command.Synopsis << '\n';
    out << "  --help                this text\n\n"
           "OPs of edit, applied in order:\n"
           "  clear                 empty the map\n"
           "  apply C R PAGE TAG    place tool TAG at column C, row R by the rule of PAGE\n"
           "                        (0 ground, 1 building, 2 box)\n"
           "  fill TAG              set every cell's ground to TAG (ground pattern count 5)\n"
           "  player N C R          put player N (1 or 2) at column C, row R\n"
           "  rect C0 R0 C1 R1 PAGE TAG   apply the tool to every cell of the rectangle\n"
           "  mirror lr|tb|point    copy the left half onto the right, the top onto the bottom, or\n"
           "                        each cell onto (14 - C, 12 - R); player two mirrors player one\n"
           "  random TAG DENSITY SEED   box TAG on each free cell away from the starts with\n"
           "                        probability DENSITY (0 ... 1); the same SEED gives the same map\n"
           "Tags: ground 1-5, building 1-5, box 1-3. Columns 0-14, rows 0-12.\n\n"
           "dump --grid: one line per row, two characters a cell, then the players and a full line\n"
           "for every cell the characters do not tell. First character, ground: . none, 1-9 that\n"
           "tile. Second, object: . none, A-E building 1-5, a-c box 1-3 (by the sheet that draws\n"
           "it). ? stands for a value that has no character.\n\n"
           "Exit status: 0 success, 1 file or data error (lint: a map has a problem), 2 usage error.\n";
}

int Dispatch(std::string_view name, TArgs args)
{
    for (const TCommand &command : Commands)
        if (command.Name == name)
            return command.Run(args);
    throw EUsageError("unknown command '" + std::string(name) + "'");
}
} // namespace

int main(int argc, char **argv)
{
    IgnoreFileSizeSignal();
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    if (!words.empty() && words.front() == "--help") {
        PrintHelp(std::cout);
        return FinishStandardOutput(0);
    }
    try {
        if (words.empty())
            throw EUsageError("no command given");
        return FinishStandardOutput(Dispatch(words.front(), TArgs(words).subspan(1)));
    } catch (const EUsageError &error) {
        // The mistake comes last: above the help it scrolls out of a small terminal.
        PrintHelp(std::cerr);
        std::cerr << "\nmapctl: " << error.what() << '\n';
        return 2;
    } catch (const std::exception &error) {
        // The editor's own message, as its error box would show it.
        std::cerr << error.what() << '\n';
        return 1;
    }
}
