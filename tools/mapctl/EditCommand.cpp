#include "MapctlCommands.h"

#include "MapFile.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <vector>

namespace
{
// The ground sheet as shipped has five patterns.
constexpr int GroundPatternCount = 5;

using TOperation = std::function<void(TMapDocument &)>;

TArgs Take(TArgs &args, std::size_t count, std::string_view op)
{
    if (args.size() < count)
        throw EUsageError(std::string(op) + " needs " + std::to_string(count) + " numbers");
    const TArgs taken = args.first(count);
    args = args.subspan(count);
    return taken;
}

TOperation ParseApply(TArgs &args)
{
    const TArgs n = Take(args, 4, "apply");
    const int col = ParseInt32(n[0], "C"), row = ParseInt32(n[1], "R");
    const int page = ParseInt32(n[2], "PAGE"), tag = ParseInt32(n[3], "TAG");
    return [=](TMapDocument &document) { document.ApplyTool(col, row, page, tag); };
}

TOperation ParseFill(TArgs &args)
{
    const int tag = ParseInt32(Take(args, 1, "fill")[0], "TAG");
    return [=](TMapDocument &document) { document.FillGround(tag, GroundPatternCount); };
}

TOperation ParsePlayer(TArgs &args)
{
    const TArgs n = Take(args, 3, "player");
    const int player = ParseInt32(n[0], "N");
    if (player != 1 && player != 2)
        throw EUsageError("player N must be 1 or 2");
    const int col = ParseInt32(n[1], "C"), row = ParseInt32(n[2], "R");
    return [=](TMapDocument &document) { document.SetPlayerStart(player - 1, col, row); };
}

// Every operation is read before FILE is touched, so a mistake anywhere changes nothing.
std::vector<TOperation> ParseOperations(TArgs args)
{
    std::vector<TOperation> operations;
    while (!args.empty()) {
        const std::string_view op = args.front();
        args = args.subspan(1);
        if (op == "clear")
            operations.push_back([](TMapDocument &document) { document.ClearMap(); });
        else if (op == "apply")
            operations.push_back(ParseApply(args));
        else if (op == "fill")
            operations.push_back(ParseFill(args));
        else if (op == "player")
            operations.push_back(ParsePlayer(args));
        else
            throw EUsageError("unknown operation '" + std::string(op) + "'");
    }
    if (operations.empty())
        throw EUsageError("edit needs at least one OP");
    return operations;
}
} // namespace

int EditCommand(TArgs args)
{
    if (args.empty())
        throw EUsageError("edit takes FILE and OPs");
    const std::filesystem::path file{std::string(args.front())};
    const std::vector<TOperation> operations = ParseOperations(args.subspan(1));

    TMapDocument document;
    std::error_code error;
    if (std::filesystem::exists(file, error) || error)
        LoadMapFile(file, document);
    for (const TOperation &operation : operations)
        operation(document);

    const TMapFileBytes bytes = BuildMapFile(document);
    std::cout << RateMessage(bytes.Rate) << std::endl;
    WriteFileWithoutLoss(file, bytes.Bytes);
    return 0;
}
