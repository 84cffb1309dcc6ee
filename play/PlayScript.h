#pragma once

#include "TPlayRound.h"

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

/// One key change of an input script: "STEP P KEY", applied in the first phase of step STEP
/// (the first step is step 0) for player P (1 or 2).
struct TScriptLine
{
    int Step = 0;
    TKeyChange Change;
    friend bool operator==(const TScriptLine &, const TScriptLine &) = default;
};

/// A script line that cannot be read: what() says why, Line() is its number, from 1.
class EPlayScriptError : public std::runtime_error
{
public:
    EPlayScriptError(int line, const std::string &message);
    int Line() const { return FLine; }

private:
    int FLine;
};

/// The longest line a script may have, and the most bytes it may hold: far beyond any real
/// script, and a bound on what an endless stream can cost.
inline constexpr std::size_t MaxScriptLineLength = 4096;
inline constexpr std::size_t MaxScriptSize = 64 * 1024 * 1024;

/// The map a script was played on, as its first lines (comments) name it: the map file's name
/// and the SHA-256 of the map's 2356-byte image, 64 lower-case hex digits. The image, not the
/// file's bytes: it is what the round was played on (the editor plays its document, saved or
/// not), and a map saved again unchanged, or by another program that compresses otherwise,
/// is still the same map.
struct TScriptMap
{
    std::string File;
    std::string Sha256;
    friend bool operator==(const TScriptMap &, const TScriptMap &) = default;
};

/// A whole script: the map it names, when its comments name one, and its key changes.
struct TKeyScript
{
    std::optional<TScriptMap> Map;
    std::vector<TScriptLine> Lines;
};

/// Writes the comment lines that name `map`, "# map: FILE" and "# map sha256: HEX"; a line
/// break in the file's name is written as '?'.
void WriteScriptMap(std::ostream &out, const TScriptMap &map);

/// Reads a whole input script. KEY is one of +up +down +left +right -up -down -left -right
/// (+ press, - release) or bomb; fields are separated by blanks; empty lines and lines whose
/// first non-blank character is # are skipped. Steps never go back from one line to the
/// next. Throws EPlayScriptError on the first line that breaks a rule, or is longer than
/// MaxScriptLineLength, or ends past MaxScriptSize bytes.
std::vector<TScriptLine> ReadPlayScript(std::istream &in);
/// The same, with the map its comments name (WriteScriptMap): a map is named when both lines
/// are there.
TKeyScript ReadKeyScript(std::istream &in);

/// The script line of one key change: "STEP P KEY", without its line end. The balloon key
/// going up has no word (the rules ignore it): requires any other change.
std::string PlayScriptLine(int step, const TKeyChange &change);

/// Writes a whole script, one line a key change, in the order given, so ReadPlayScript reads
/// it back as it was; the balloon key going up is left out, as the rules ignore it.
void WritePlayScript(std::ostream &out, std::span<const TScriptLine> script);

/// Runs `round` until it ends or has run `steps` steps, feeding each step the script's key
/// changes for it (a TScriptSeat through a TRoundRunner), hands every event to `onEvent` with
/// its step and, when given, calls `afterStep` once the step and its events are done.
void PlayScript(TPlayRound &round, std::span<const TScriptLine> script, int steps,
                const std::function<void(int step, const TPlayEvent &event)> &onEvent,
                const std::function<void()> &afterStep = {});
