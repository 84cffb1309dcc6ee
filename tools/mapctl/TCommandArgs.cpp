/*
 * Parses one subcommand's words against its declaration. Words before a lone "--" are scanned for
 * declared options and their values, and every other word becomes a positional. The number of
 * positionals is then checked against the declared arguments. Flag, Value and Occurrences look
 * options up by name and require that name to be declared. Files lists every positional and option
 * value whose declared role is not Plain, with that role, and Maps returns the loaded maps.
 */
#include "TCommandArgs.h"

#include "CommandHelp.h"
#include "StreamErrors.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace
{
constexpr std::string_view EndOfOptions = "--";

// A last argument whose name ends in "...", like lint's "FILE...", accepts one or more
// positionals.
bool TakesMore(std::span<const TValueDeclaration> arguments)
{
    return !arguments.empty() && arguments.back().Name.ends_with("...");
}

bool WholeNumber(std::string_view word)
{
    return !word.empty() && std::ranges::all_of(word, [](char c) { return c >= '0' && c <= '9'; });
}

// How many of the words after an option are its values.
std::size_t ValuesGiven(const TOptionDeclaration &option, TArgs after)
{
    const std::size_t count = option.ValueCount();
    // An option with a single optional value takes the next word only when that word is a whole
    // number. Worked: in "--opt 3 x" the 3 is its value, while "--opt x", or --opt as the last
    // word, takes none.
    if (count == 1 && option.Values[0].Optional && (after.empty() || !WholeNumber(after.front())))
        return 0;
    return count;
}

std::string NeedsValues(std::size_t count)
{
    return count == 1 ? "needs a value" : "needs " + std::to_string(count) + " values";
}
} // namespace

TArgs TCommandArgs::OptionWords(TArgs words)
{
    // Everything before the first "--". With no "--", find returns the end and every word is kept.
    return words.first(static_cast<std::size_t>(std::ranges::find(words, EndOfOptions) - words.begin()));
}

TCommandArgs::TCommandArgs(const TCommandDeclaration &declaration, TArgs words) : FDeclaration(declaration)
{
    const TArgs optionWords = OptionWords(words);
    // Words after "--" become positionals even when they begin with "--". The min keeps subspan in
    // range when there is no "--": optionWords.size() + 1 would then pass the end.
    const TArgs afterOptions = words.subspan(std::min(optionWords.size() + 1, words.size()));
    words = optionWords;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Any word not starting with "--" is positional, including single-dash words such as "-".
        if (!words[i].starts_with("--")) {
            FPositionals.push_back(words[i]);
            continue;
        }
        const auto option = std::ranges::find(declaration.Options, words[i], &TOptionDeclaration::Name);
        if (option == declaration.Options.end())
            throw EUsageError(std::string(declaration.Name) + ": unknown option '" + std::string(words[i]) + "'");
        const std::size_t count = ValuesGiven(*option, words.subspan(i + 1));
        // Values are counted only among the words before "--", so "--" can never serve as a value.
        if (words.size() - i - 1 < count)
            throw EUsageError(Named(option->Name) + ' ' + NeedsValues(count));
        FOccurrences.push_back({&*option, words.subspan(i + 1, count)});
        i += count;
    }
    FPositionals.insert(FPositionals.end(), afterOptions.begin(), afterOptions.end());
    CheckPositionalCount();
}

const std::vector<TLoadedMap> &TCommandArgs::Maps() const
{
    // Unless the declaration sets ReportsEachMap, the first load failure is thrown as EMapError
    // when the maps are asked for.
    if (!FDeclaration.ReportsEachMap)
        for (const TLoadedMap &map : FMaps)
            if (!map.Failure.empty())
                throw EMapError(map.Failure);
    return FMaps;
}

bool TCommandArgs::Flag(std::string_view name) const
{
    return !Occurrences(name).empty();
}

std::optional<std::string_view> TCommandArgs::Value(std::string_view name) const
{
    const std::vector<TArgs> given = Occurrences(name);
    // Only the last occurrence's first value is returned. An option given with no values, such as
    // a flag or an optional value left out, gives nullopt.
    if (given.empty() || given.back().empty())
        return std::nullopt;
    return given.back().front();
}

std::vector<TArgs> TCommandArgs::Occurrences(std::string_view name) const
{
    const TOptionDeclaration &option = Declared(name);
    std::vector<TArgs> given;
    for (const TOccurrence &occurrence : FOccurrences)
        if (occurrence.Option == &option)
            given.push_back(occurrence.Values);
    return given;
}

// Asking for an option the declaration does not declare is a mistake in mapctl, not on the command line.
const TOptionDeclaration &TCommandArgs::Declared(std::string_view name) const
{
    const auto option = std::ranges::find(FDeclaration.Options, name, &TOptionDeclaration::Name);
    if (option == FDeclaration.Options.end())
        throw std::logic_error(std::string(FDeclaration.Name) + " reads the undeclared option " + std::string(name));
    return *option;
}

std::string TCommandArgs::Named(std::string_view option) const
{
    return std::string(FDeclaration.Name) + ": " + std::string(option);
}

void TCommandArgs::CheckPositionalCount() const
{
    const std::size_t wanted = FDeclaration.Arguments.size();
    if (FPositionals.size() == wanted || (TakesMore(FDeclaration.Arguments) && FPositionals.size() > wanted))
        return;
    throw EUsageError(std::string(FDeclaration.Name) + " takes " + ArgumentsSynopsis(FDeclaration));
}

// The last declared argument stands for every word past it.
const TValueDeclaration &TCommandArgs::PositionalDeclaration(std::size_t index) const
{
    // Worked: with lint's single "FILE..." argument, the third positional gives min(2, 0) = 0 and
    // uses that argument's declaration. This is never reached with no declared arguments, since
    // CheckPositionalCount then allows no positionals.
    return FDeclaration.Arguments[std::min(index, FDeclaration.Arguments.size() - 1)];
}

std::vector<TFileValue> TCommandArgs::Files() const
{
    std::vector<TFileValue> files;
    const auto add = [&files](std::string_view name, const TValueDeclaration &value) {
        // Plain values name no file and are left out.
        if (value.Role != TValueRole::Plain)
            files.push_back({name, value.Role});
    };
    for (std::size_t i = 0; i < FPositionals.size(); ++i)
        add(FPositionals[i], PositionalDeclaration(i));
    for (const TOptionDeclaration &option : FDeclaration.Options) {
        const std::vector<TArgs> given = Occurrences(option.Name);
        // For an option that is not Repeated, only its last occurrence is listed, just as Value
        // reads only the last. Given two --record options, only the second path is listed. A
        // Repeated option lists every occurrence.
        const std::size_t counted = option.Repeated || given.empty() ? 0 : given.size() - 1;
        for (std::size_t i = counted; i < given.size(); ++i)
            for (std::size_t v = 0; v < given[i].size(); ++v)
                add(given[i][v], option.Values[v]);
    }
    return files;
}
