#include "CommandHelp.h"

#include <algorithm>

namespace
{
constexpr TOptionSpec HelpOption{"--help", "", "this text"};

std::string Usage(const TOptionSpec &option)
{
    return option.Values.empty() ? std::string(option.Name)
                                 : std::string(option.Name) + ' ' + std::string(option.Values);
}

std::string OptionLines(const TCommandSpec &declaration)
{
    std::size_t width = Usage(HelpOption).size();
    for (const TOptionSpec &option : declaration.Options)
        width = std::max(width, Usage(option).size());
    std::string lines;
    const auto line = [&](const TOptionSpec &option) {
        const std::string usage = Usage(option);
        lines += "  " + usage + std::string(width - usage.size() + 2, ' ') + std::string(option.Help) + '\n';
    };
    std::ranges::for_each(declaration.Options, line);
    line(HelpOption);
    return lines;
}
} // namespace

std::string CommandSynopsis(const TCommandSpec &declaration)
{
    std::string synopsis = std::string(declaration.Name) + ' ' + std::string(declaration.Arguments);
    for (const TOptionSpec &option : declaration.Options)
        synopsis += " [" + Usage(option) + (option.Repeated ? "]..." : "]");
    return synopsis;
}

std::string CommandHelp(const TCommandSpec &declaration)
{
    std::string help = "Usage: mapctl " + CommandSynopsis(declaration) + "\n\n" + std::string(declaration.Summary) +
                       "\n\nOptions:\n" + OptionLines(declaration);
    if (!declaration.Details.empty())
        help += '\n' + declaration.Details;
    return help;
}
