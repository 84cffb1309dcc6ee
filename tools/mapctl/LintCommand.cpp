/*
 * Implements `mapctl lint`. The options are read once, and then every map named on the command
 * line is linted in turn. Each problem is printed on standard output as one line prefixed with the
 * file name, followed by a line on how each symmetry fares. A file that failed to load is reported
 * on standard error and counts as a failure. The exit status is 1 if any file failed or had a
 * problem, else 0. LintProblemText is exported so problems can be worded the same way elsewhere.
 */
#include "MapctlCommands.h"

#include "LintText.h"
#include "MapLint.h"

#include <iostream>

namespace
{
// Built once, at static initialisation, as the value name the help shows for --symmetric, with the
// choices separated by "|".
const std::string SymmetryValues = SymmetryChoices("|", "|");

const TOptionDeclaration LintOptions[] = {
    {"--range", Takes({"R"}), "blast range of the first bomb for the escape rule, 1 to 15 (default 1)"},
    {"--symmetric", Takes({SymmetryValues}), "breaking this symmetry is a problem"},
};

constexpr TValueDeclaration LintArguments[] = {{"FILE...", TValueRole::Map}};

TSymmetry ParseSymmetry(std::string_view name)
{
    if (const std::optional<TSymmetry> symmetry = SymmetryNamed(name))
        return *symmetry;
    throw EUsageError("lint: --symmetric takes " + SymmetryChoices(", ", " or ") + ", not '" + std::string(name) + "'");
}

TLintOptions ReadLintOptions(const TCommandArgs &args)
{
    TLintOptions options;
    // --range is read within 1 to MapCols. When it is absent, the range TLintOptions starts with
    // stays.
    options.Range = args.Number("--range", 1, MapCols).value_or(options.Range);
    if (const std::optional<std::string_view> symmetry = args.Value("--symmetric"))
        options.RequiredSymmetry = ParseSymmetry(*symmetry);
    return options;
}

// Worked: Cells 1 and no players gives "broken by 1 cell". Cells 3 with players gives "broken by 3
// cells and the players". Cells 0 with players gives "broken by the players".
std::string Breaks(const TSymmetryBreaks &breaks)
{
    if (breaks.Holds())
        return "holds";
    const std::string cells = std::to_string(breaks.Cells) + (breaks.Cells == 1 ? " cell" : " cells");
    if (!breaks.Players)
        return "broken by " + cells;
    return breaks.Cells == 0 ? "broken by the players" : "broken by " + cells + " and the players";
}

std::string Where(const TCellPos &cell)
{
    return "cell " + std::to_string(cell.Col) + ' ' + std::to_string(cell.Row) + ": ";
}

std::string PlayerName(const TLintProblem &problem)
{
    // Player is counted from 0 in the problem and shown counted from 1.
    return "player " + std::to_string(problem.Player + 1);
}

std::string StartPixel(const TLintProblem &problem)
{
    return " (x " + std::to_string(problem.Start.X) + ", y " + std::to_string(problem.Start.Y) + ")";
}

std::string SymmetryLine(const TLintReport &report)
{
    std::string line = "symmetry:";
    // A space goes before LeftRight and "; " before each other symmetry. report.Symmetry is
    // indexed by the enum's integer value.
    for (const TSymmetry symmetry : AllSymmetries)
        line += std::string(symmetry == TSymmetry::LeftRight ? " " : "; ") + std::string(WordsOf(symmetry).English) +
                ' ' + Breaks(report.Symmetry[static_cast<int>(symmetry)]);
    return line;
}

// Returns whether the map loaded and has no problem.
bool LintFile(const TLoadedMap &map, const TLintOptions &options)
{
    const std::string &file = map.Path;
    // A file that did not load is never linted: its failure text goes to standard error and the
    // file counts as not clean.
    if (!map.Failure.empty()) {
        std::cerr << file << ": " << map.Failure << '\n';
        return false;
    }
    const TLintReport report = LintMap(map.Document, options);
    for (const TLintProblem &problem : report.Problems)
        std::cout << file << ": " << LintProblemText(problem, report, options) << '\n';
    std::cout << file << ": " << SymmetryLine(report) << '\n';
    // The symmetry line is printed whatever the result. Only report.Problems decides it, so a
    // symmetry that does not hold fails the file only through a problem listed there.
    return report.Problems.empty();
}
} // namespace

// report and options are read only by NoEscape, for the range, and by NotSymmetric, for the
// breaks. Callers of the other rules can rely on the defaults the header gives.
std::string LintProblemText(const TLintProblem &p, const TLintReport &report, const TLintOptions &options)
{
    const std::string value = std::to_string(p.Value);
    switch (p.Rule) {
    case TLintRule::StartOutsideGrid:
        return PlayerName(p) + " starts outside the field" + StartPixel(p);
    case TLintRule::StartOffCellCorner:
        return Where(p.Cell) + PlayerName(p) + " does not start on the top-left pixel of a cell" + StartPixel(p);
    case TLintRule::StartsShareCell:
        return Where(p.Cell) + "both players start on this cell";
    case TLintRule::StartOnObject:
        return Where(p.Cell) + PlayerName(p) + " starts on an object (index " + value + ")";
    case TLintRule::NoEscape:
        return Where(p.Cell) + PlayerName(p) + " has nowhere to hide from a first bomb of range " +
               std::to_string(options.Range);
    case TLintRule::PlayersCannotMeet:
        return Where(p.Cell) + "the players cannot reach each other through empty or destructible cells";
    case TLintRule::GroundOutOfRange:
        // The bound shown is the page's pattern count. Ground indexes start at 0, while building
        // and box indexes start at 1.
        return Where(p.Cell) + "ground index " + value + " is outside 0-" +
               std::to_string(PagePatternCount(GroundPage));
    case TLintRule::BuildingOutOfRange:
        return Where(p.Cell) + "object index " + value + " is outside the building patterns 1-" +
               std::to_string(PagePatternCount(BuildingPage));
    case TLintRule::BoxOutOfRange:
        return Where(p.Cell) + "object index " + value + " is outside the box patterns 1-" +
               std::to_string(PagePatternCount(BoxPage));
    case TLintRule::CanMoveNotFlag:
        return Where(p.Cell) + "CanMove is " + value + ", not 0 or 1";
    case TLintRule::CanDestroyNotFlag:
        return Where(p.Cell) + "CanDestroy is " + value + ", not 0 or 1";
    case TLintRule::NotSymmetric:
        return "map: not " + std::string(WordsOf(p.Symmetry).English) +
               " symmetric: " + Breaks(report.Symmetry[static_cast<int>(p.Symmetry)]);
    }
    // Reached only for a rule value none of the cases names, and gives an empty string.
    return {};
}

// ReportsEachMap makes Maps() return maps that failed to load instead of throwing, so LintFile can
// report each one and go on to the next.
const TCommandDeclaration LintDeclaration{
    .Name = "lint",
    .Arguments = LintArguments,
    .Summary = "report what makes each map unplayable or unfair; exit 1 if any",
    .Options = LintOptions,
    .ReportsEachMap = true,
};

int LintCommand(const TCommandArgs &args)
{
    const TLintOptions options = ReadLintOptions(args);
    bool clean = true;
    // LintFile is called before the &&, so every map is linted even after one fails. With clean
    // written first, the && would stop linting at the first failure.
    for (const TLoadedMap &map : args.Maps())
        clean = LintFile(map, options) && clean;
    return clean ? 0 : 1;
}
