/*
 * Applies a list of edit operations to a map file and saves it as the editor does. Each operation
 * name is looked up in EditOperations, which pairs it with its argument words, its help and a
 * parser. The parser checks every number and returns a closure that changes the document later.
 * All operations are parsed before the file is locked, loaded and changed, so a bad word anywhere
 * leaves the file as it was. The closures then run in command-line order on one document, which is
 * built into bytes and written under the same lock.
 */
#include "MapctlCommands.h"

#include "MapCells.h"
#include "MapFile.h"
#include "MapPatterns.h"
#include "MapTransforms.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <limits>
#include <vector>

namespace
{
using TOperation = std::function<void(TMapDocument &)>;

// An operation the document would ignore (a cell off the grid), or one that would write what
// the editor never writes, is a mistake on the command line: it is refused before the file is
// touched.
void RequireCell(int col, int row, std::string_view op)
{
    // InGrid decides; the message only names the ranges in words.
    if (!TMapDocument::InGrid(col, row))
        throw EUsageError(std::string(op) + ": cell " + std::to_string(col) + ' ' + std::to_string(row) +
                          " is outside the grid (columns 0-14, rows 0-12)");
}

void RequireTag(int page, int tag, std::string_view op)
{
    const int count = PagePatternCount(page);
    // A page with no patterns is treated as unknown. Otherwise tags count from 1, so on a page of
    // 5 patterns, tags 0 and 6 are both refused.
    if (count == 0)
        throw EUsageError(std::string(op) + ": unknown page " + std::to_string(page) +
                          " (0 ground, 1 building, 2 box)");
    if (tag < 1 || tag > count)
        throw EUsageError(std::string(op) + ": tag " + std::to_string(tag) + " is outside 1-" + std::to_string(count) +
                          " of page " + std::to_string(page));
}

TCellPos ParseCell(std::string_view col, std::string_view row, std::string_view op)
{
    // Both numbers are read before the grid check, so a word that is no number gets the C or R
    // wording rather than the grid one.
    const TCellPos cell{ParseInt32(col, "C"), ParseInt32(row, "R")};
    RequireCell(cell.Col, cell.Row, op);
    return cell;
}

TOperation ParseClear(TArgs)
{
    return [](TMapDocument &document) { document.ClearMap(); };
}

TOperation ParseApply(TArgs n)
{
    const TCellPos cell = ParseCell(n[0], n[1], "apply");
    const int page = ParseInt32(n[2], "PAGE"), tag = ParseInt32(n[3], "TAG");
    RequireTag(page, tag, "apply");
    // The closure copies the checked values, so it stays valid after the argument words are gone
    // and runs later without checking again.
    return [=](TMapDocument &document) { document.ApplyTool(cell.Col, cell.Row, page, tag); };
}

TOperation ParseRect(TArgs n)
{
    const TCellPos a = ParseCell(n[0], n[1], "rect"), b = ParseCell(n[2], n[3], "rect");
    const int page = ParseInt32(n[4], "PAGE"), tag = ParseInt32(n[5], "TAG");
    RequireTag(page, tag, "rect");
    return [=](TMapDocument &document) { ApplyToolToRect(document, a.Col, a.Row, b.Col, b.Row, page, tag); };
}

TOperation ParseFill(TArgs n)
{
    const int tag = ParseInt32(n[0], "TAG");
    RequireTag(GroundPage, tag, "fill");
    // fill always works on the ground page, so only its tag is checked, against that page.
    return [=](TMapDocument &document) { document.FillGround(tag, PagePatternCount(GroundPage)); };
}

TOperation ParsePlayer(TArgs n)
{
    const int player = ParseInt32(n[0], "N");
    if (player != 1 && player != 2)
        throw EUsageError("player N must be 1 or 2");
    const TCellPos cell = ParseCell(n[1], n[2], "player");
    // Players are 1 or 2 on the command line and 0 or 1 in the document.
    return [=](TMapDocument &document) { document.SetPlayerStart(player - 1, cell.Col, cell.Row); };
}

TOperation ParseMirror(TArgs n)
{
    const std::optional<TSymmetry> symmetry = SymmetryNamed(n[0]);
    if (!symmetry)
        throw EUsageError("mirror: '" + std::string(n[0]) + "' is not " + SymmetryChoices(", ", " or "));
    return [symmetry = *symmetry](TMapDocument &document) { MirrorMap(document, symmetry); };
}

TOperation ParseRandom(TArgs n)
{
    const int tag = ParseInt32(n[0], "TAG");
    RequireTag(BoxPage, tag, "random");
    const double density = ReadArgument(n[1], "random: DENSITY", 0.0, 1.0);
    // The seed may be any unsigned 64-bit value, while DENSITY must lie from 0 to 1 inclusive; 1.5
    // is a usage error naming random: DENSITY.
    const std::uint64_t seed =
        ReadArgument(n[2], "random: SEED", std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max());
    return [=](TMapDocument &document) { PlaceRandomBoxes(document, tag, density, seed); };
}

// One edit operation: its words, its help and how its arguments are read.
struct TEditOperation
{
    std::string_view Name;
    std::vector<std::string_view> Arguments;
    std::string_view Help; ///< lines after the first are indented under it
    // Parse receives exactly Arguments.size() words from ParseOperation, so each parser indexes
    // its words without checking their count.
    TOperation (*Parse)(TArgs arguments);
};

// The string views in EditOperations point into this string, so it must be defined before the
// table; within one file they are initialised in order.
const std::string MirrorValues = SymmetryChoices("|", "|");

// The operations `edit` takes, in the order of its help.
const std::vector<TEditOperation> EditOperations = {
    {"clear", {}, "empty the map", ParseClear},
    {"apply",
     {"C", "R", "PAGE", "TAG"},
     "place tool TAG at column C, row R by the rule of PAGE\n(0 ground, 1 building, 2 box)",
     ParseApply},
    {"fill", {"TAG"}, "set every cell's ground to TAG", ParseFill},
    {"player", {"N", "C", "R"}, "put player N (1 or 2) at column C, row R", ParsePlayer},
    {"rect", {"C0", "R0", "C1", "R1", "PAGE", "TAG"}, "apply the tool to every cell of the rectangle", ParseRect},
    {"mirror",
     {MirrorValues},
     "copy the left half onto the right, the top onto the bottom, or\n"
     "each cell onto (14 - C, 12 - R); player two mirrors player one",
     ParseMirror},
    {"random",
     {"TAG", "DENSITY", "SEED"},
     "box TAG on each free cell away from the starts with\n"
     "probability DENSITY (0 ... 1); the same SEED gives the same map",
     ParseRandom},
};

std::string OperationUsage(const TEditOperation &operation)
{
    std::string usage(operation.Name);
    for (const std::string_view word : operation.Arguments)
        usage += ' ' + std::string(word);
    return usage;
}

// One line an operation, its help's further lines under the first.
std::string OperationLines()
{
    std::size_t width = 0;
    for (const TEditOperation &operation : EditOperations)
        width = std::max(width, OperationUsage(operation).size());
    const std::string indent(width + 4, ' ');
    std::string lines;
    for (const TEditOperation &operation : EditOperations) {
        const std::string usage = OperationUsage(operation);
        std::string help(operation.Help);
        // Each newline gets the indent after it, which lines continuation lines up under the help
        // column (two spaces, the usage width, two more). Searching again from at + 1 skips the
        // newline just handled.
        for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
            help.insert(at + 1, indent);
        lines += "  " + usage + std::string(width - usage.size() + 2, ' ') + help + '\n';
    }
    return lines;
}

// Takes the operation's arguments from the front of `args`.
TOperation ParseOperation(std::string_view name, TArgs &args)
{
    // Names must match exactly; there are no abbreviations and no case folding.
    const auto operation = std::ranges::find(EditOperations, name, &TEditOperation::Name);
    if (operation == EditOperations.end())
        throw EUsageError("unknown operation '" + std::string(name) + "'");
    const std::size_t count = operation->Arguments.size();
    // For example, apply with three words left fails with "apply needs 4 arguments".
    if (args.size() < count)
        throw EUsageError(std::string(name) + " needs " + std::to_string(count) +
                          (count == 1 ? " argument" : " arguments"));
    // args is a reference and is moved past the taken words, so the caller's loop next reads the
    // following operation name.
    const TArgs taken = args.first(count);
    args = args.subspan(count);
    return operation->Parse(taken);
}

// Every operation is read before FILE is touched, so a mistake anywhere changes nothing.
std::vector<TOperation> ParseOperations(TArgs args)
{
    std::vector<TOperation> operations;
    // Each word in operation position names an operation, and its arguments follow it: "fill 3
    // player 1 0 0" gives two operations.
    while (!args.empty()) {
        const std::string_view op = args.front();
        args = args.subspan(1);
        operations.push_back(ParseOperation(op, args));
    }
    return operations;
}

// FILE is read under the save's lock, as a save reads what it replaces, not as a map read.
constexpr TValueDeclaration EditArguments[] = {{"FILE", TValueRole::OutputMap}, {"OP..."}};
} // namespace

// Details is built at startup, so the tag ranges it lists follow the page pattern counts.
const TCommandDeclaration EditDeclaration{
    .Name = "edit",
    .Arguments = EditArguments,
    .Summary = "load FILE (or start empty), apply the OPs in order, save FILE as the editor does",
    .Details = "OPs:\n" + OperationLines() + "Tags: ground 1-" + std::to_string(PagePatternCount(GroundPage)) +
               ", building 1-" + std::to_string(PagePatternCount(BuildingPage)) + ", box 1-" +
               std::to_string(PagePatternCount(BoxPage)) +
               ". Columns 0-14, rows 0-12.\n"
               "An operation off the grid, or with an unknown page or tag, is refused and FILE is left\n"
               "untouched; one that leaves the map as it was is no mistake, and FILE is saved as it is.\n",
};

int EditCommand(const TCommandArgs &args)
{
    // The first positional word is FILE; all the words after it are operations.
    const std::vector<TOperation> operations = ParseOperations(args.Positionals().subspan(1));

    // What is loaded is what the save replaces, whatever letter case the name was given in,
    // and no other save of it may come between the load and the write.
    const TWriteTarget target = ResolveMapTarget(std::string(args.Positionals().front()));
    // The lock is held from before the load until the write, and WriteFileWithoutLoss receives it
    // with the target.
    const TTargetLock lock(target);
    TMapDocument document;
    // A file that does not exist yet starts as an empty document, so edit can create a map.
    if (target.Exists)
        LoadMapFile(target.Named, document);
    for (const TOperation &operation : operations)
        operation(document);

    const TMapFileBytes bytes = BuildMapFile(document);
    // endl flushes the message before the write begins.
    std::cout << RateMessage(bytes.Rate) << std::endl;
    WriteFileWithoutLoss(target, lock, bytes.Bytes);
    return 0;
}
