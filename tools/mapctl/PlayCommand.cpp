#include "MapctlCommands.h"

#include "MapFile.h"
#include "PlayEventText.h"
#include "PlayScript.h"
#include "PngEncoder.h"
#include "TProgressLine.h"
#include "TRoundRecorder.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
struct TPlayRequest
{
    std::string MapPath;
    std::optional<std::string> ScriptPath; ///< "-" for standard input
    std::uint64_t Seed = 1;
    int Steps = 36000; // ten minutes of play
    std::optional<std::string> RecordPath;
    int Fps = 60;
    std::optional<int> FrameStep;
    std::string FramePath;
};

std::uint64_t ParseSeed(std::string_view text)
{
    if (const std::optional<std::uint64_t> seed = ReadNumber<std::uint64_t>(text))
        return *seed;
    throw EUsageError("play: --seed must be a whole number from 0 to 2^64 - 1, not '" + std::string(text) + "'");
}

int ParseSteps(std::string_view text)
{
    const std::int32_t steps = ParseInt32(text, "play: --steps");
    if (steps < 0)
        throw EUsageError("play: --steps must not be negative");
    return steps;
}

int ParseFps(std::string_view text)
{
    const std::int32_t fps = ParseInt32(text, "play: --fps");
    if (std::ranges::find(RecordingRates, fps) == RecordingRates.end())
        throw EUsageError("play: --fps must be 60, 30, 20 or 15");
    return fps;
}

TPlayRequest ParsePlayArgs(TArgs args)
{
    TPlayRequest request;
    std::vector<std::string_view> files;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        const bool takesValue = *arg == "--seed" || *arg == "--input" || *arg == "--steps" || *arg == "--record"
            || *arg == "--fps";
        if (takesValue && arg + 1 == args.end())
            throw EUsageError("play: " + std::string(*arg) + " needs a value");
        if (*arg == "--frame") {
            if (args.end() - arg < 3)
                throw EUsageError("play: --frame needs STEP and OUT.png");
            request.FrameStep = ParseSteps(*++arg);
            request.FramePath = std::string(*++arg);
        } else if (*arg == "--record")
            request.RecordPath = std::string(*++arg);
        else if (*arg == "--fps")
            request.Fps = ParseFps(*++arg);
        else if (*arg == "--seed")
            request.Seed = ParseSeed(*++arg);
        else if (*arg == "--input")
            request.ScriptPath = std::string(*++arg);
        else if (*arg == "--steps")
            request.Steps = ParseSteps(*++arg);
        else if (arg->starts_with("--"))
            throw EUsageError("play: unknown option '" + std::string(*arg) + "'");
        else
            files.push_back(*arg);
    }
    if (files.size() != 1)
        throw EUsageError("play takes one FILE");
    if (request.FrameStep > request.Steps)
        throw EUsageError("play: --frame's step is beyond --steps");
    request.MapPath = std::string(files.front());
    return request;
}

std::vector<TScriptLine> ReadScript(std::istream &in, const std::string &name)
{
    try {
        return ReadPlayScript(in);
    } catch (const EPlayScriptError &error) {
        throw EUsageError("play: " + name + ":" + std::to_string(error.Line()) + ": " + error.what());
    }
}

// Under exactly the name given, as mapctl render writes its picture.
void WritePicture(const std::string &path, const std::vector<std::uint8_t> &png)
{
    WriteFileWithoutLoss(ResolveWriteTarget(path), png);
}

std::vector<TScriptLine> LoadScript(const std::optional<std::string> &path)
{
    if (!path)
        return {};
    if (*path == "-")
        return ReadScript(std::cin, "standard input");
    std::ifstream in(*path);
    if (!in)
        throw EUsageError("play: cannot read the input script " + *path);
    return ReadScript(in, *path);
}
} // namespace

int PlayCommand(TArgs args)
{
    const TPlayRequest request = ParsePlayArgs(args);
    const std::vector<TScriptLine> script = LoadScript(request.ScriptPath);
    TMapDocument document;
    LoadMapFile(request.MapPath, document);
    if (const std::optional<int> player = TPlayRound::PlayerOutsideField(document)) {
        std::cerr << request.MapPath << ": player " << *player + 1 << " starts outside the field\n";
        return 1;
    }
    TPlayRound round(document, request.Seed);
    const auto recorder = request.RecordPath ? std::make_unique<TRoundRecorder>(round, request.Fps) : nullptr;
    TProgressLine progress(std::cerr, request.RecordPath && isatty(STDERR_FILENO));
    const auto takeFrame = [&] {
        if (round.Steps() == request.FrameStep)
            WritePicture(request.FramePath, EncodePng(TRoundRecorder::Picture(round)));
    };
    takeFrame();
    PlayScript(
        round, script, request.Steps, [](int step, const TPlayEvent &event) { std::cout << PlayEventLine(step, event) << '\n'; },
        [&] {
            takeFrame();
            if (!recorder)
                return;
            recorder->Stepped();
            progress.Update([&] { return "recording: step " + std::to_string(round.Steps()) + " of at most " + std::to_string(request.Steps); });
        });
    // A round that ended before the step stays as it ended.
    if (request.FrameStep > round.Steps())
        WritePicture(request.FramePath, EncodePng(TRoundRecorder::Picture(round)));
    if (recorder)
        WritePicture(*request.RecordPath, recorder->Finish());
    return 0;
}
