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
    TCommand{"dump", DumpCommand, "dump [--raw] FILE     load FILE into an empty map; print players and non-empty cells,\n"
                                  "                        or with --raw the 2356-byte map image"},
    TCommand{"edit", EditCommand, "edit FILE OP...       load FILE (or start empty), apply OPs, save FILE as the editor does"},
    TCommand{"check", CheckCommand, "check FILE            exit 0 when FILE loads"},
    TCommand{"render", RenderCommand, "render FILE OUT.png [--grid] [--players] [--size N]\n"
                                      "                        draw FILE's field as the editor does into a 600 x 520 PNG,\n"
                                      "                        or scaled to fit N x N (N from 1 to 4096)"},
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
           "  player N C R          put player N (1 or 2) at column C, row R\n\n"
           "Exit status: 0 success, 1 file or data error, 2 usage error.\n";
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
        return 0;
    }
    try {
        if (words.empty())
            throw EUsageError("no command given");
        return Dispatch(words.front(), TArgs(words).subspan(1));
    } catch (const EUsageError &error) {
        std::cerr << "mapctl: " << error.what() << "\n\n";
        PrintHelp(std::cerr);
        return 2;
    } catch (const std::exception &error) {
        // The editor's own message, as its error box would show it.
        std::cerr << error.what() << '\n';
        return 1;
    }
}
