// mapctl: the command-line companion of the map editor.
#include "CommandFiles.h"
#include "CommandHelp.h"
#include "FileSizeSignal.h"
#include "MapctlCommands.h"
#include "OutputTargets.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <vector>

namespace
{
// One row of the dispatch table. The declaration supplies the name, the arguments and the help
// text; Run is called only after the arguments are parsed, the outputs are checked and the maps
// are loaded, and it returns the exit status.
struct TCommand
{
    const TCommandDeclaration *Declaration;
    int (*Run)(const TCommandArgs &);
};

// One line here adds a subcommand to the dispatch, the overview and `mapctl help`.
constexpr std::array Commands = {
    TCommand{&DumpDeclaration, DumpCommand},       TCommand{&EditDeclaration, EditCommand},
    TCommand{&CheckDeclaration, CheckCommand},     TCommand{&RenderDeclaration, RenderCommand},
    TCommand{&LintDeclaration, LintCommand},       TCommand{&PlayDeclaration, PlayCommand},
    TCommand{&BalanceDeclaration, BalanceCommand}, TCommand{&ExportDeclaration, ExportCommand},
    TCommand{&ImportDeclaration, ImportCommand},   TCommand{&TiledExtensionDeclaration, TiledExtensionCommand},
};

// Prefixes every line with six spaces and ends each with a newline. A trailing newline adds no
// empty line because start then equals the size, and an empty text gives an empty string: "a\nb"
// becomes "      a\n      b\n".
std::string Indented(std::string_view text)
{
    std::string lines;
    for (std::size_t start = 0; start < text.size();) {
        // Taking the min turns npos for the last line into the text's end.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines += "      " + std::string(text.substr(start, end - start)) + '\n';
        start = end + 1;
    }
    return lines;
}

void PrintOverview()
{
    std::cout << "Usage: mapctl COMMAND ARGS...\n\nCommands:\n";
    for (const TCommand &command : Commands)
        std::cout << "  " << CommandSynopsis(*command.Declaration) << '\n' << Indented(command.Declaration->Summary);
    std::cout << "  help [COMMAND]\n"
              << Indented("this overview, or what COMMAND takes (as 'mapctl COMMAND --help' prints it)")
              << "\nOptions may come anywhere after COMMAND; after a word '--' every word is an argument\n"
                 "(mapctl check -- --odd.Map).\n"
              << "\nExit status: 0 success, 1 file or data error (lint: a map has a problem), 2 usage error.\n";
}

// The mistake on one line, then where to read what would have been right.
int UsageError(std::string_view mistake, std::string_view help)
{
    std::cerr << "mapctl: " << mistake << "\ntry '" << help << "'\n";
    // Status 2 is the usage-error status the overview promises.
    return 2;
}

const TCommand *Find(std::string_view name)
{
    // An exact, case-sensitive match on the declaration's name; when two declarations share a
    // name, the first one in the table wins.
    const auto command = std::ranges::find(Commands, name, [](const TCommand &c) { return c.Declaration->Name; });
    return command == Commands.end() ? nullptr : &*command;
}

int Run(const TCommand &command, TArgs args)
{
    // --help is looked for only among the option words, so after a "--" it is an ordinary
    // argument. It is checked before any parsing, so even a line that would be a usage error still
    // prints the help.
    const TArgs optionWords = TCommandArgs::OptionWords(args);
    if (std::ranges::find(optionWords, std::string_view("--help")) != optionWords.end()) {
        std::cout << CommandHelp(*command.Declaration);
        return 0;
    }
    try {
        // The order matters. Parsing raises usage errors first, then the output checks refuse
        // before anything is written, then the maps are loaded so that the command's Maps() finds
        // them, and only then does the command run.
        TCommandArgs parsed(*command.Declaration, args);
        CheckCommandFiles(parsed);
        parsed.SetMaps(LoadCommandMaps(parsed));
        return command.Run(parsed);
    } catch (const EUsageError &error) {
        // Only usage errors and refusals are caught here; any other exception goes on to main,
        // which exits with status 1.
        return UsageError(error.what(), "mapctl " + std::string(command.Declaration->Name) + " --help");
    } catch (const EOutputRefusal &refusal) {
        // Nothing was done: the command line asked for what would lose a file.
        std::cerr << refusal.what() << '\n';
        return 2;
    }
}

int Help(TArgs args)
{
    if (args.empty()) {
        PrintOverview();
        return 0;
    }
    // More than one word after help, or a name that is not in the table, gives a usage error.
    const TCommand *command = args.size() == 1 ? Find(args.front()) : nullptr;
    if (command == nullptr)
        return UsageError(args.size() == 1 ? "unknown command '" + std::string(args.front()) + "'"
                                           : "help takes at most one COMMAND",
                          "mapctl --help");
    std::cout << CommandHelp(*command->Declaration);
    return 0;
}

int Dispatch(TArgs words)
{
    if (words.empty())
        return UsageError("no command given", "mapctl --help");
    // "help" and "--help" are recognized only as the first word; anywhere later they belong to the
    // command.
    if (words.front() == "--help" || words.front() == "help")
        return Help(words.subspan(1));
    if (const TCommand *command = Find(words.front()))
        return Run(*command, words.subspan(1));
    return UsageError("unknown command '" + std::string(words.front()) + "'", "mapctl --help");
}
} // namespace

int main(int argc, char **argv)
{
    IgnoreFileSizeSignal();
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    try {
        // Every status that Dispatch returns passes through FinishStandardOutput, while a thrown
        // exception skips it and exits with status 1.
        return FinishStandardOutput(Dispatch(words));
    } catch (const std::exception &error) {
        // The editor's own message, as its error box would show it.
        std::cerr << error.what() << '\n';
        return 1;
    }
}
