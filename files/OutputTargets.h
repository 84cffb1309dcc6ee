#pragma once

#include "StreamErrors.h"
#include "TWriteTarget.h"

#include <filesystem>
#include <span>

/// What a write puts at its target: a map as the editor saves it, or anything else (a picture,
/// a recording, a key script, a heatmap, a text).
enum class TOutputKind {
    Map,
    Other,
};

/// A file a command or window reads while it writes others.
struct TInputFile
{
    std::filesystem::path Path;
    bool IsMap = true; ///< a map, else another file (a key script, a Tiled map)
};

/// A file a command or window is about to write.
struct TOutputTarget
{
    std::filesystem::path Path;
    TOutputKind Kind = TOutputKind::Other;
};

/// An output refused before any work, with the message the user is shown.
class EOutputRefusal : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

/// Refuses, before anything is written, every output that would lose a file or fail anyway.
/// Throws EOutputRefusal with the first of, output by output:
/// - "Cannot create file PATH: REASON" for a target no write can take: an empty name, a folder
///   that is missing or not a folder, a folder that allows no new file, and what a save refuses
///   (a folder, device, FIFO or socket, a read-only file, a loop of links);
/// - "OUT is the map being read" ("the file being read" for another input; ", IN" added when
///   the names differ) for an output that is an input;
/// - "A and B name the same file" for two outputs that are one file;
/// - "Cannot create file OUT: it is a map, which only a map may replace" ("a link to the map
///   FILE, ...") for an output that is not a map where an existing map is (IsMapFile).
/// Two names are one file when, links followed (also chains and dangling ones), they are the
/// same existing file (device and inode, so also hard links), or neither exists and their
/// folders resolve to one folder holding the same name. A map output is resolved as a map save
/// resolves it (ResolveMapTarget: a name in another letter case), any other exactly as named.
void CheckOutputTargets(std::span<const TInputFile> inputs, std::span<const TOutputTarget> outputs);

/// Why nothing could be written to `target`, as the reason of "Cannot create file PATH: REASON";
/// empty when a write may try. What CheckOutputTargets refuses about a single target.
std::string TargetProblem(const TWriteTarget &target);

/// Whether an existing map is at `path`, links followed: a regular file that the map loader
/// (LoadMapFile) accepts. A name ending ".Map" alone is not enough, and any name will do.
bool IsMapFile(const std::filesystem::path &path);
