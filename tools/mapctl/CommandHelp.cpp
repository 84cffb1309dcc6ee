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

std::string OptionLines(const TCommandSpec &spec)
{
    std::size_t width = Usage(HelpOption).size();
    for (const TOptionSpec &option : spec.Options)
        width = std::max(width, Usage(option).size());
    std::string lines;
    const auto line = [&](const TOptionSpec &option) {
        const std::string usage = Usage(option);
        lines += "  " + usage + std::string(width - usage.size() + 2, ' ') + std::string(option.Help) + '\n';
    };
    std::ranges::for_each(spec.Options, line);
    line(HelpOption);
    return lines;
}
} // namespace

std::string CommandSynopsis(const TCommandSpec &spec)
{
    std::string synopsis = std::string(spec.Name) + ' ' + std::string(spec.Arguments);
    for (const TOptionSpec &option : spec.Options)
        synopsis += " [" + Usage(option) + (option.Repeated ? "]..." : "]");
    return synopsis;
}

std::string CommandHelp(const TCommandSpec &spec)
{
    std::string help = "Usage: mapctl " + CommandSynopsis(spec) + "\n\n" + std::string(spec.Summary) +
                       "\n\nOptions:\n" + OptionLines(spec);
    if (!spec.Details.empty())
        help += '\n' + spec.Details;
    return help;
}
