#pragma once

#include "CommandDeclaration.h"
#include "CommandLine.h"
#include "TMapDocument.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A word of the command line that names a file, with what the declaration says it is.
struct TFileValue
{
    std::string_view Name;
    TValueRole Role;
};

/// A map the command line names, loaded before the command runs (LoadCommandMaps).
struct TLoadedMap
{
    std::string Path;
    TMapDocument Document;
    /// Why the map cannot be used: the loader's message, or for a played map a start outside
    /// the field ("FILE: player N starts outside the field"); empty when it can.
    std::string Failure;
};

/// A subcommand's arguments read by its TCommandDeclaration. Anything starting with "--" is an
/// option, anywhere on the line; everything else (also "-" and "-1") is positional. A word
/// "--" ends the options: every word after it is positional, so a file may be named "--x.Map".
///
/// To give a command an option, add a line to its declaration's options and read it here:
///   {"--fps", Takes({"N"}), "frames a second of the recording (default 30)"}
///       -> args.Number<int>("--fps", 1, 240).value_or(30)
///   {"--bot", Takes({"P"}), "player P is played by the bot", true}   (repeated)
///       -> for (TArgs values : args.Occurrences("--bot")) ... values[0]
///   {"--frame", Takes({"STEP"}, {"OUT.png", TValueRole::Output}), "..."}   (two values)
///       -> ReadArgument<int>(values[0], "play: --frame STEP", 0, ...), values[1]
///   {"--keys", Takes({"OUT", TValueRole::Output}), "..."}  -> args.Value("--keys")
///   {"--grid", {}, "..."} -> args.Flag("--grid")
/// A file's role is all a command says about it: the runner checks its outputs and loads its
/// maps (Maps()) before it runs. A new subcommand is a declaration and a function taking
/// TCommandArgs, listed in main.cpp's table.
class TCommandArgs
{
public:
    /// Throws EUsageError on an undeclared option, an option without all its values, or a
    /// count of positional arguments the declaration does not take.
    TCommandArgs(const TCommandDeclaration &declaration, TArgs words);

    /// The words before the "--" that ends the options (all of them when there is none).
    static TArgs OptionWords(TArgs words);

    TArgs Positionals() const { return FPositionals; }
    /// Whether the flag `name` was given.
    bool Flag(std::string_view name) const;
    /// The first value of the last occurrence of `name`, if it was given.
    std::optional<std::string_view> Value(std::string_view name) const;
    /// The values of each occurrence of `name`, in order.
    std::vector<TArgs> Occurrences(std::string_view name) const;
    /// Every word naming a file, with its role: the positional arguments, then the values of
    /// the options' occurrences that count (the last of an option that is not repeated).
    std::vector<TFileValue> Files() const;
    /// The maps named by Map and PlayedMap words, in the order of Files(). Throws EMapError with
    /// the first one's Failure, unless the declaration ReportsEachMap.
    const std::vector<TLoadedMap> &Maps() const;
    /// The document of the first map.
    const TMapDocument &Map() const { return Maps().front().Document; }
    void SetMaps(std::vector<TLoadedMap> maps) { FMaps = std::move(maps); }
    /// Value(name) read as a number from `low` to `high`; a usage error naming the option
    /// when it is anything else.
    template <typename T> std::optional<T> Number(std::string_view name, T low, T high) const
    {
        const std::optional<std::string_view> text = Value(name);
        if (!text)
            return std::nullopt;
        return ReadArgument<T>(*text, Named(name), low, high);
    }

private:
    struct TOccurrence
    {
        const TOptionDeclaration *Option;
        TArgs Values;
    };

    const TOptionDeclaration &Declared(std::string_view name) const;
    std::string Named(std::string_view option) const;
    void CheckPositionalCount() const;
    const TValueDeclaration &PositionalDeclaration(std::size_t index) const;

    const TCommandDeclaration &FDeclaration;
    std::vector<std::string_view> FPositionals;
    std::vector<TOccurrence> FOccurrences;
    std::vector<TLoadedMap> FMaps;
};
