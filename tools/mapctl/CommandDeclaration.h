#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

/// What a word of the command line names. The command runner reads it before the command
/// runs: every output is checked against every input and every other output
/// (CheckOutputTargets), and every map read is loaded and handed to the command.
enum class TValueRole {
    Plain,     ///< a number, a word, a folder
    Map,       ///< a map the command reads
    PlayedMap, ///< a map the command plays: also refused when a player starts outside the field
    Input,     ///< another file the command reads ("-" is standard input)
    OutputMap, ///< a map the command saves as the editor does (and may read first)
    Output,    ///< another file the command writes: a picture, a recording, a key script, a text
};

/// One word a command or an option takes.
struct TValueDeclaration
{
    std::string_view Name; ///< as the help shows it: "OUT.png"; a command's last "FILE..." takes one or more
    TValueRole Role = TValueRole::Plain;
    /// An option's whole number that may be left out: the next word is its value only when it
    /// is one, so `--suggest FILE` and `--suggest 5 FILE` both read.
    bool Optional = false;
};

/// The words an option takes, at most two; the unused ones have no name.
using TOptionValues = std::array<TValueDeclaration, 2>;

/// An option's values: Takes({"N"}), Takes({"STEP"}, {"OUT.png", TValueRole::Output}).
constexpr TOptionValues Takes(TValueDeclaration first, TValueDeclaration second = {})
{
    return {first, second};
}

/// One option of a subcommand, as its help lists it.
struct TOptionDeclaration
{
    std::string_view Name;  ///< "--seed"
    TOptionValues Values{}; ///< the words that follow it; none for a flag
    std::string_view Help;  ///< one line
    /// May be given more than once, every occurrence counting (TCommandArgs::Occurrences);
    /// otherwise the last one given counts.
    bool Repeated = false;

    /// How many words follow the option.
    constexpr std::size_t ValueCount() const { return Values[0].Name.empty() ? 0 : Values[1].Name.empty() ? 1 : 2; }
};

/// What a subcommand accepts, declared once: the parser, the usage errors, the check of its
/// files, the maps it is given, `mapctl help CMD` and the overview all read it.
struct TCommandDeclaration
{
    std::string_view Name;
    std::span<const TValueDeclaration> Arguments; ///< the positional arguments in order
    std::string_view Summary;                     ///< what the command does, for the overview and the help
    std::span<const TOptionDeclaration> Options{};
    std::string Details{}; ///< more help after the options; may be empty
    /// A map that does not load, or whose starts lie outside the field, is the command's to
    /// report (as lint reports it and goes on); otherwise it stops the command before it runs.
    bool ReportsEachMap = false;
};
