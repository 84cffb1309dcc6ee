#pragma once

#include "CommandDeclaration.h"
#include "CommandLine.h"

#include <optional>
#include <string_view>
#include <vector>

/// A subcommand's arguments read by its TCommandDeclaration. Anything starting with "--" is an
/// option, anywhere on the line; everything else (also "-" and "-1") is positional. A word
/// "--" ends the options: every word after it is positional, so a file may be named "--x.Map".
///
/// To give a command an option, add a line to its declaration's options and read it here:
///   {"--fps", "N", "frames a second of the recording (default 30)"}
///       -> args.Number<int>("--fps", 1, 240).value_or(30)
///   {"--bot", "P", "player P is played by the bot", true}   (repeated)
///       -> for (TArgs values : args.Occurrences("--bot")) ... values[0]
///   {"--frame", "STEP OUT.png", "...", true}                (two values an occurrence)
///       -> ReadArgument<int>(values[0], "play: --frame STEP", 0, ...), values[1]
///   {"--keys", "OUT", "..."}  -> args.Value("--keys");  {"--grid", "", "..."} -> args.Flag("--grid")
/// A new subcommand is a declaration and a function taking TCommandArgs, listed in main.cpp's table.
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

    const TCommandDeclaration &FDeclaration;
    std::vector<std::string_view> FPositionals;
    std::vector<TOccurrence> FOccurrences;
};
