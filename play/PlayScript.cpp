/*
 * Reads and writes input scripts of key changes. Reading takes lines one at a time with bounds on
 * length and total size, splits them into blank-separated fields, scans comment lines for the
 * map's name and hash, and parses the rest into step, player and key through one word table.
 * Writing uses the same table in reverse. PlayScript feeds a parsed script to a round through a
 * script seat and a round runner.
 */
#include "PlayScript.h"

#include "TRoundRunner.h"
#include "TScriptSeat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <sstream>
#include <string_view>

namespace
{
struct TKeyWord
{
    std::string_view Word;
    TPlayKey Key;
    bool Pressed;
};

// The one table both parsing and writing use; bomb has only a press, so a bomb release has no
// word.
constexpr std::array KeyWords = {
    TKeyWord{"+up", TPlayKey::Up, true},      TKeyWord{"+down", TPlayKey::Down, true},
    TKeyWord{"+left", TPlayKey::Left, true},  TKeyWord{"+right", TPlayKey::Right, true},
    TKeyWord{"-up", TPlayKey::Up, false},     TKeyWord{"-down", TPlayKey::Down, false},
    TKeyWord{"-left", TPlayKey::Left, false}, TKeyWord{"-right", TPlayKey::Right, false},
    TKeyWord{"bomb", TPlayKey::Bomb, true},
};

std::optional<int> WholeNumber(std::string_view text)
{
    int value = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Only text that is wholly a non-negative int passes: trailing characters, a leading plus or
    // an out-of-range value give nothing.
    if (text.empty() || error != std::errc() || stop != end || value < 0)
        return std::nullopt;
    return value;
}

TScriptLine ParseLine(const std::vector<std::string> &fields, int number)
{
    if (fields.size() != 3)
        throw EPlayScriptError(number, "expected STEP P KEY");
    const std::optional<int> step = WholeNumber(fields[0]);
    if (!step)
        throw EPlayScriptError(number, "step '" + fields[0] + "' is not a whole number from 0");
    // Only the exact texts "1" and "2" pass (not "01"), stored as players 0 and 1.
    if (fields[1] != "1" && fields[1] != "2")
        throw EPlayScriptError(number, "player '" + fields[1] + "' is not 1 or 2");
    for (const TKeyWord &key : KeyWords)
        if (key.Word == fields[2])
            return {*step, {fields[1] == "1" ? 0 : 1, key.Key, key.Pressed}};
    throw EPlayScriptError(number, "unknown key '" + fields[2] + "'");
}

std::string_view KeyWord(const TKeyChange &change)
{
    for (const TKeyWord &key : KeyWords)
        if (key.Key == change.Key && key.Pressed == change.Pressed)
            return key.Word;
    // An empty word for a change the table lacks, that is a bomb release.
    return {};
}

std::vector<std::string> Fields(const std::string &line)
{
    std::istringstream words(line);
    std::vector<std::string> fields;
    // Stream extraction skips all whitespace, so tabs, runs of blanks and a trailing '\r' from a
    // CRLF line all separate fields.
    for (std::string word; words >> word;)
        fields.push_back(word);
    return fields;
}
// Reads the next line, bounded in length and in the script's total size, so that a stream
// with no end (a device, a pipe that never closes a line) is refused instead of filling memory.
bool ReadLine(std::istream &in, std::string &line, int number, std::size_t &total)
{
    line.clear();
    std::streambuf &source = *in.rdbuf();
    for (int c = source.sbumpc(); c != std::char_traits<char>::eof(); c = source.sbumpc()) {
        // The count includes line ends, so a script of exactly MaxScriptSize bytes passes and one
        // byte more fails.
        if (++total > MaxScriptSize)
            throw EPlayScriptError(number, "the script is longer than " + std::to_string(MaxScriptSize) + " bytes");
        if (c == '\n')
            return true;
        // Checked before appending, so a line of exactly MaxScriptLineLength bytes is still taken.
        if (line.size() == MaxScriptLineLength)
            throw EPlayScriptError(number, "the line is longer than " + std::to_string(MaxScriptLineLength) + " bytes");
        line += static_cast<char>(c);
    }
    // A last line with no line end is still returned; once nothing remains, reading stops.
    return !line.empty();
}

constexpr std::string_view MapFileMark = "# map: ";
constexpr std::string_view MapShaMark = "# map sha256: ";

// A comment that names the script's map fills in that part of `map`.
void ReadMapLine(std::string_view line, TScriptMap &map)
{
    // ReadLine splits only on '\n', so a CRLF line keeps its '\r', which would otherwise end up in
    // the name or hash.
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    if (line.starts_with(MapFileMark))
        map.File = line.substr(MapFileMark.size());
    else if (line.starts_with(MapShaMark))
        map.Sha256 = line.substr(MapShaMark.size());
}
} // namespace

EPlayScriptError::EPlayScriptError(int line, const std::string &message) : std::runtime_error(message), FLine(line)
{
}

void WriteScriptMap(std::ostream &out, const TScriptMap &map)
{
    std::string file = map.File;
    // A line break would end the comment early and leave the rest of the name to be parsed as a
    // key line.
    std::ranges::replace_if(
        file, [](char c) { return c == '\n' || c == '\r'; }, '?');
    out << MapFileMark << file << '\n' << MapShaMark << map.Sha256 << '\n';
}

std::vector<TScriptLine> ReadPlayScript(std::istream &in)
{
    return ReadKeyScript(in).Lines;
}

TKeyScript ReadKeyScript(std::istream &in)
{
    TKeyScript script;
    TScriptMap map;
    int number = 0;
    std::size_t total = 0;
    // ReadLine gets number + 1 so that a size error names the line being read.
    for (std::string line; ReadLine(in, line, number + 1, total);) {
        ++number;
        const std::vector<std::string> fields = Fields(line);
        if (fields.empty() || fields.front().starts_with('#')) {
            // The raw line is passed, so a mark preceded by blanks is not matched; a repeated mark
            // overrides the earlier one.
            ReadMapLine(line, map);
            continue;
        }
        const TScriptLine parsed = ParseLine(fields, number);
        // Equal steps are allowed and keep their order, so several changes can fall on one step.
        if (!script.Lines.empty() && parsed.Step < script.Lines.back().Step)
            throw EPlayScriptError(number, "step " + fields[0] + " comes before the step of the line above");
        script.Lines.push_back(parsed);
    }
    // The map is kept only when both its name and its hash were found non-empty.
    if (!map.File.empty() && !map.Sha256.empty())
        script.Map = map;
    return script;
}

std::string PlayScriptLine(int step, const TKeyChange &change)
{
    return std::to_string(step) + ' ' + std::to_string(change.Player + 1) + ' ' + std::string(KeyWord(change));
}

void WritePlayScript(std::ostream &out, std::span<const TScriptLine> script)
{
    for (const TScriptLine &line : script)
        if (line.Change.Key != TPlayKey::Bomb || line.Change.Pressed)
            out << PlayScriptLine(line.Step, line.Change) << '\n';
}

void PlayScript(TPlayRound &round, std::span<const TScriptLine> script, int steps,
                const std::function<void(int step, const TPlayEvent &event)> &onEvent,
                const std::function<void()> &afterStep)
{
    TScriptSeat keys(script);
    // The runner reaches the seat through a pointer, and Run returns before the seat on this frame
    // goes away.
    TRoundRunner(round, {&keys}).Run(steps, {.Event = onEvent, .AfterStep = afterStep});
}
