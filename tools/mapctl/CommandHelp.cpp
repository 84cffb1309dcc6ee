/*
 * Builds a subcommand's synopsis and help text from its declaration. Words joins the names of
 * argument or option values, skipping unnamed slots and bracketing optional ones. Usage joins an
 * option's name with its words. OptionLines lines up every option's help in one column after the
 * widest usage. The list always ends with --help, which no declaration holds itself.
 */
#include "CommandHelp.h"

#include <algorithm>

namespace
{
constexpr TOptionDeclaration HelpOption{"--help", {}, "this text"};

std::string Words(std::span<const TValueDeclaration> values)
{
    std::string words;
    for (const TValueDeclaration &value : values)
        if (!value.Name.empty())
            words += (words.empty() ? "" : " ") +
                     (value.Optional ? '[' + std::string(value.Name) + ']' : std::string(value.Name));
    return words;
}

std::string Usage(const TOptionDeclaration &option)
{
    const std::string values = Words(option.Values);
    return values.empty() ? std::string(option.Name) : std::string(option.Name) + ' ' + values;
}

std::string OptionLines(const TCommandDeclaration &declaration)
{
    // Starting from the width of --help keeps the column right even for a command with no options.
    // With usages "--seed N" (8) and "--help" (6), the help text starts after 2 + 8 + 2
    // characters.
    std::size_t width = Usage(HelpOption).size();
    for (const TOptionDeclaration &option : declaration.Options)
        width = std::max(width, Usage(option).size());
    std::string lines;
    const auto line = [&](const TOptionDeclaration &option) {
        const std::string usage = Usage(option);
        lines += "  " + usage + std::string(width - usage.size() + 2, ' ') + std::string(option.Help) + '\n';
    };
    std::ranges::for_each(declaration.Options, line);
    line(HelpOption);
    return lines;
}
} // namespace

std::string ArgumentsSynopsis(const TCommandDeclaration &declaration)
{
    return Words(declaration.Arguments);
}

std::string CommandSynopsis(const TCommandDeclaration &declaration)
{
    std::string synopsis = std::string(declaration.Name) + ' ' + ArgumentsSynopsis(declaration);
    for (const TOptionDeclaration &option : declaration.Options)
        synopsis += " [" + Usage(option) + (option.Repeated ? "]..." : "]");
    return synopsis;
}

std::string CommandHelp(const TCommandDeclaration &declaration)
{
    std::string help = "Usage: mapctl " + CommandSynopsis(declaration) + "\n\n" + std::string(declaration.Summary) +
                       "\n\nOptions:\n" + OptionLines(declaration);
    if (!declaration.Details.empty())
        help += '\n' + declaration.Details;
    return help;
}
