/*
 * Runs `mapctl play`: one round of a map with no display, each seat driven by the key script or by
 * a bot, with each event printed to standard output. PlayRound reads and checks every option and
 * the script before the round exists. It then builds the seats, the scripted seat first and then
 * one bot per --bot seat, and hands them to TRoundRunner. The runner's callbacks collect key
 * changes for --keys, write the --frame picture at its step and feed the recorder. The key script,
 * a frame past the round's end and the recording are completed after the run stops, and
 * PlayCommand turns running out of memory into exit status 1.
 */
#include "MapctlCommands.h"

#include "BalanceRound.h"
#include "GuiApplication.h"
#include "MapFile.h"
#include "PlayEventText.h"
#include "PlayRules.h"
#include "PlayScript.h"
#include "PngEncoder.h"
#include "ScriptMapOf.h"
#include "TPlayBot.h"
#include "TProgressLine.h"
#include "TRoundRecorder.h"
#include "TRoundRunner.h"
#include "TScriptSeat.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// --frame takes two values, STEP then OUT.png. --panel and --force take none and are read as
// flags.
constexpr TOptionDeclaration PlayOptions[] = {
    {"--seed", Takes({"N"}), "seed of the item draws (default 1)"},
    {"--input", Takes({"SCRIPT|-", TValueRole::Input}), "read the key changes from SCRIPT, - for standard input"},
    {"--steps", Takes({"N"}),
     "stop after N steps of 1/60 s (default 36000, ten minutes; at most 1000000000, as the rules count no further)"},
    {"--record", Takes({"OUT.png", TValueRole::Output}),
     "write the round as an animated PNG of the play window's field"},
    {"--fps", Takes({"N"}), "frames a second of the recording: 60 (the default), 30, 20 or 15"},
    {"--panel", {}, "show the round's panel beside the field (the clock, each player's items) in --record and --frame"},
    {"--frame", Takes({"STEP"}, {"OUT.png", TValueRole::Output}), "write the picture of the field after STEP steps"},
    {"--bot", Takes({"P"}), "the bot plays seat P (1 or 2; give it twice for both seats)", true},
    {"--level", Takes({"P"}, {"LEVEL"}), "the bot of seat P plays as a novice, skilled or expert (the default)", true},
    {"--keys", Takes({"OUT", TValueRole::Output}),
     "write every key change of the round, both seats, as a SCRIPT to OUT"},
    {"--force", {}, "play a SCRIPT that names another map on FILE all the same"},
};

constexpr TValueDeclaration PlayArguments[] = {{"FILE", TValueRole::PlayedMap}};

// The picture asked for by --frame.
struct TFrameRequest
{
    int Step = 0;
    std::string Path;
};

// Only the last --frame counts. STEP must lie within 0 to steps, so asking for a picture beyond
// the run's length is rejected before the round starts.
std::optional<TFrameRequest> FrameRequest(const TCommandArgs &args, int steps)
{
    const std::vector<TArgs> frames = args.Occurrences("--frame");
    if (frames.empty())
        return std::nullopt;
    const TArgs values = frames.back();
    return TFrameRequest{ReadArgument<int>(values[0], "play: --frame STEP", 0, steps), std::string(values[1])};
}

int Fps(const TCommandArgs &args)
{
    // --fps is first bounded to 1 to StepsPerSecond and must then be one of RecordingRates. When
    // it is absent, the recording runs at StepsPerSecond.
    const int fps = args.Number("--fps", 1, StepsPerSecond).value_or(StepsPerSecond);
    if (std::ranges::find(RecordingRates, fps) == RecordingRates.end())
        throw EUsageError("play: --fps must be 60, 30, 20 or 15, not '" + std::to_string(fps) + "'");
    return fps;
}

// Under exactly the name given, as mapctl render writes its picture.
void WritePicture(const std::string &path, const std::vector<std::uint8_t> &png)
{
    WriteFileWithoutLoss(ResolveWriteTarget(path), png);
}

TKeyScript ReadScript(std::istream &in, const std::string &name)
{
    try {
        return ReadKeyScript(in);
    } catch (const EPlayScriptError &error) {
        // A parse error becomes a usage error naming the source and its line, e.g. "play:
        // moves.txt:7: " followed by the parser's message.
        throw EUsageError("play: " + name + ":" + std::to_string(error.Line()) + ": " + error.what());
    }
}

TKeyScript LoadScript(std::optional<std::string_view> path)
{
    // With no --input the script is empty, so the scripted seat receives no key changes.
    if (!path)
        return {};
    if (*path == "-")
        return ReadScript(std::cin, "standard input");
    const std::string name(*path);
    // A folder would read as an empty script, and a device or FIFO might never end.
    std::error_code error;
    // With an error_code, a path whose status cannot be read counts as not existing, and it falls
    // through to the ifstream check below.
    if (fs::exists(name, error) && !fs::is_regular_file(name, error))
        throw EUsageError("play: the input script " + name + " is not a regular file");
    std::ifstream in(name);
    if (!in)
        throw EUsageError("play: cannot read the input script " + name);
    return ReadScript(in, name);
}
// The seats --bot names take no keys from the script; their bots draw from the seeds a balance
// run gives its round 0, so `play --seed S --bot 1 --bot 2` is that run's first round.
std::vector<TPlayBot> Bots(const TCommandArgs &args, std::uint64_t seed, std::vector<TScriptLine> &script)
{
    // --bot P with P of 1 or 2 marks seat P-1. Naming the same seat twice only marks it again.
    std::array<bool, 2> seats{};
    for (const TArgs values : args.Occurrences("--bot"))
        seats[ReadArgument<int>(values[0], "play: --bot", 1, 2) - 1] = true;
    // The bot seats' lines are erased from the caller's script, so the TScriptSeat built later
    // never sees them. This is how a bot's seat ignores its script lines.
    std::erase_if(script, [&seats](const TScriptLine &line) { return seats[line.Change.Player]; });
    // Both seats default to expert. A --level for a seat without --bot is still checked, but no
    // bot uses it.
    std::array levels{TBotLevel::Expert, TBotLevel::Expert};
    for (const TArgs values : args.Occurrences("--level")) {
        const int seat = ReadArgument<int>(values[0], "play: --level P", 1, 2);
        const std::optional<TBotLevel> level = BotLevelNamed(values[1]);
        if (!level)
            throw EUsageError("play: --level must be novice, skilled or expert, not '" + std::string(values[1]) + "'");
        levels[static_cast<std::size_t>(seat - 1)] = *level;
    }
    std::vector<TPlayBot> bots;
    const TRoundSeeds seeds = BalanceRoundSeeds(seed, 0);
    for (int player = 0; player < 2; ++player)
        if (seats[player])
            bots.emplace_back(player, seeds.Bots[player], levels[static_cast<std::size_t>(player)]);
    return bots;
}

// A script played on another map would mean other moves here: it is played only when asked.
bool OnItsMap(const TKeyScript &script, const TScriptMap &map, const TCommandArgs &args)
{
    // A script with no map line, or one whose SHA-256 matches, plays without remark. Otherwise the
    // message goes to standard error either way, as a warning under --force and as a refusal
    // without it. PlayRound returns 1 when this gives false.
    if (!script.Map || script.Map->Sha256 == map.Sha256)
        return true;
    const bool force = args.Flag("--force");
    std::cerr << "play: " << (force ? "warning: " : "") << "the input script was played on another map, "
              << script.Map->File << " (SHA-256 " << script.Map->Sha256 << "), not on " << map.File << " (SHA-256 "
              << map.Sha256 << ")" << (force ? "" : "; --force plays it all the same") << '\n';
    return force;
}

void WriteKeys(const std::string &path, const TScriptMap &map, const std::vector<TScriptLine> &keys)
{
    std::ostringstream text;
    // The map lines come before the key lines, so a file written by --keys and read back with
    // --input carries the map that OnItsMap compares.
    WriteScriptMap(text, map);
    WritePlayScript(text, keys);
    const std::string bytes = text.str();
    WriteFileWithoutLoss(ResolveWriteTarget(path),
                         std::span(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
}
} // namespace

const TCommandDeclaration PlayDeclaration{
    .Name = "play",
    .Arguments = PlayArguments,
    .Summary = "play a round of FILE with no display and print each event as STEP EVENT ARGS",
    .Options = PlayOptions,
    .Details = "SCRIPT has a line STEP P KEY per key change: the first step is 0, P is 1 or 2, KEY one of\n"
               "+up +down +left +right -up -down -left -right bomb; a bot's seat ignores its lines. --keys\n"
               "starts its SCRIPT with the comments '# map: NAME' and '# map sha256: HEX' (of the map's\n"
               "2356-byte image); a SCRIPT that names another map is played only with --force. The run\n"
               "stops in the step the round ends, or after its steps. A recording has a frame every 60/fps\n"
               "steps, each shown that long, and holds the last for two seconds; --frame after the round's\n"
               "end shows the end.\n",
};

namespace
{
int PlayRound(const TCommandArgs &args)
{
    // The one positional is FILE.
    const std::string mapPath(args.Positionals().front());
    // The seed may be any 64-bit value, 0 included. When it is absent, the seed is 1.
    const std::uint64_t seed =
        args.Number("--seed", std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max()).value_or(1);
    // The default of 36000 steps at 60 steps a second is 600 seconds, the ten minutes the help
    // gives.
    const int steps = args.Number("--steps", 0, MaxPlaySteps).value_or(36000);
    // The script and every option are read and checked here, before any recorder, picture or round
    // exists, so a mistake on the command line stops the run before anything is written.
    TKeyScript script = LoadScript(args.Value("--input"));
    std::vector<TPlayBot> bots = Bots(args, seed, script.Lines);
    const std::optional<std::string_view> keysPath = args.Value("--keys");
    const std::optional<std::string_view> recordPath = args.Value("--record");
    const int fps = Fps(args);
    const std::optional<TFrameRequest> frame = FrameRequest(args, steps);
    const TScriptMap map = ScriptMapOf(mapPath, args.Map());
    if (!OnItsMap(script, map, args))
        return 1;
    // The round is seeded by seed directly. The bots' seeds come separately, from
    // BalanceRoundSeeds in Bots.
    TPlayRound round(args.Map(), seed);
    const bool panel = args.Flag("--panel");
    const TRecordedFrame::TArea area = panel ? TRecordedFrame::TArea::FieldAndPanel : TRecordedFrame::TArea::Field;
    // The panel's words are drawn with a font.
    const auto application = panel ? MakeGuiApplication() : nullptr;
    const auto recorder =
        recordPath ? std::make_unique<TRoundRecorder>(round, fps, area, ResolveWriteTarget(std::string(*recordPath)))
                   : nullptr;
    // The progress line is live only while recording and only when standard error is a terminal.
    TProgressLine progress(std::cerr, recorder && isatty(STDERR_FILENO));
    // A picture is written only when the round's step count equals the requested step. If the
    // round ends at step 500 and --frame asks for 800, no call matches, and the end picture is
    // written after the run instead.
    const auto takeFrame = [&] {
        if (frame && round.Steps() == frame->Step)
            WritePicture(frame->Path, EncodePng(TRoundRecorder::Picture(round, area)));
    };
    // Called once before any step, so --frame 0 shows the starting field.
    takeFrame();
    const auto afterStep = [&] {
        takeFrame();
        if (!recorder)
            return;
        recorder->Stepped();
        progress.Update([&] {
            return "recording: step " + std::to_string(round.Steps()) + " of at most " + std::to_string(steps);
        });
    };
    std::vector<TScriptLine> keys;
    // Every change the runner reports is kept with its step for --keys, from the script and the
    // bots alike.
    const auto onKeys = [&keys](int step, std::span<const TKeyChange> changes) {
        for (const TKeyChange &change : changes)
            keys.push_back({step, change});
    };
    TScriptSeat scripted(script.Lines);
    // After Bots erased their lines, the scripted seat holds only the lines of the seats no bot
    // plays.
    std::vector<TSeat *> seats{&scripted};
    for (TPlayBot &bot : bots)
        seats.push_back(&bot);
    TRoundRunner(round, seats)
        .Run(steps,
             {.Keys = onKeys,
              .Event = [](int step, const TPlayEvent &event) { std::cout << PlayEventLine(step, event) << '\n'; },
              .AfterStep = afterStep});
    // The keys are written after the run, whether or not the round ended.
    if (keysPath)
        WriteKeys(std::string(*keysPath), map, keys);
    // A round that ended before the step stays as it ended.
    if (frame && frame->Step > round.Steps())
        WritePicture(frame->Path, EncodePng(TRoundRecorder::Picture(round, area)));
    // The recording is finished only after the run and the late frame.
    if (recorder)
        recorder->Finish();
    // A run with no events would otherwise look as if nothing was played.
    if (!round.End())
        std::cerr << mapPath << ": the round did not end within " << steps << " steps\n";
    // The status is 0 even when the round did not end. Only a refused script gives 1 here.
    return 0;
}
} // namespace

// Memory running out ends the run before any output is put in place: each is written to a
// temporary file first.
int PlayCommand(const TCommandArgs &args)
{
    try {
        return PlayRound(args);
    } catch (const std::bad_alloc &) {
        std::cerr << "play: out of memory; the recording, and any output not yet written, are left as they were\n";
        return 1;
    }
}
