#pragma once

#include <span>
#include <string>
#include <string_view>

/// One option of a subcommand, as its help lists it.
struct TOptionDeclaration
{
    std::string_view Name;   ///< "--seed"
    std::string_view Values; ///< the words that follow it, one a value ("N", "STEP OUT.png"); empty for a flag
    std::string_view Help;   ///< one line
    /// May be given more than once, every occurrence counting (TCommandArgs::Occurrences);
    /// otherwise the last one given counts.
    bool Repeated = false;
};

/// What a subcommand accepts, declared once: the parser, the usage errors, `mapctl help CMD`
/// and the overview all read it.
struct TCommandDeclaration
{
    std::string_view Name;
    /// The positional arguments in order ("FILE OUT.png"); a last word ending in "..." takes
    /// one or more.
    std::string_view Arguments;
    std::string_view Summary; ///< what the command does, for the overview and the help
    std::span<const TOptionDeclaration> Options{};
    std::string Details{}; ///< more help after the options; may be empty
};
