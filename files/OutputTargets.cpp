/*
 * Checks planned outputs against the inputs and each other before any write. Each output is
 * resolved to a write target, as a map save resolves it when it is a map. That target is reduced
 * to an identity: device and inode when it exists, else its canonical folder plus name. The checks
 * run in a fixed order, and each accepted output is kept so later outputs are compared with all
 * earlier ones.
 */
#include "OutputTargets.h"

#include "Folders.h"
#include "MapFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// What a name ends up writing or reading: an existing file by device and inode (so a hard
// link is the file it links), else the name in its folder with the folder's links resolved.
struct TIdentity
{
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    // Set only for a missing file, so two missing names compare equal when their folders resolve
    // to one folder.
    std::string Name{};

    bool operator==(const TIdentity &) const = default;
};

// `file` has its own links followed already (TWriteTarget::File).
TIdentity IdentityOf(const fs::path &file)
{
    struct stat info
    {};
    if (::stat(file.c_str(), &info) == 0)
        return {.Exists = true, .Device = info.st_dev, .Inode = info.st_ino};
    std::error_code error;
    const fs::path folder = fs::canonical(FolderOf(file), error);
    // When the folder cannot be resolved, the shown path is the name, so only names shown alike
    // compare equal.
    return {.Name = error ? MessagePath(file) : (folder / file.filename()).string()};
}

struct TResolved
{
    TWriteTarget Target;
    TIdentity Identity;
};

TResolved Resolve(const TWriteTarget &target)
{
    return {target, IdentityOf(target.File)};
}

TWriteTarget TargetOf(const TOutputTarget &output)
{
    return output.Kind == TOutputKind::Map ? ResolveMapTarget(output.Path) : ResolveWriteTarget(output.Path);
}

std::string FolderProblem(const fs::path &folder)
{
    struct stat info
    {};
    const int found = ::stat(folder.c_str(), &info) == 0 ? 0 : errno;
    if (found == ENOENT)
        return "the folder " + MessagePath(folder) + " does not exist";
    if (found == ENOTDIR || (found == 0 && !S_ISDIR(info.st_mode)))
        return MessagePath(folder) + " is not a folder";
    if (found != 0)
        return ErrorCause(found);
    // Creating an entry needs write and search permission on the folder; AT_EACCESS checks them
    // with the effective ids.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return NoNewFileReason(folder);
    return {};
}

void RefuseReadOne(const TResolved &output, std::span<const TInputFile> inputs)
{
    for (const TInputFile &input : inputs) {
        // Inputs are resolved exactly as named, never by letter case, and an input with an empty
        // path is skipped.
        if (input.Path.empty() || Resolve(ResolveWriteTarget(input.Path)).Identity != output.Identity)
            continue;
        const std::string shownInput = MessagePath(input.Path);
        const std::string shown = output.Target.Shown();
        // When the input was named differently, for example through a link to the output, its own
        // name is appended.
        throw EOutputRefusal(shown + (input.IsMap ? " is the map being read" : " is the file being read") +
                             (shownInput == shown ? "" : ", " + shownInput));
    }
}

void RefuseEarlierOutput(const TResolved &output, std::span<const TResolved> earlier)
{
    for (const TResolved &other : earlier)
        if (other.Identity == output.Identity)
            throw EOutputRefusal(other.Target.Shown() + " and " + output.Target.Shown() + " name the same file");
}

void RefuseMapLoss(const TResolved &output, TOutputKind kind)
{
    const TWriteTarget &target = output.Target;
    // Only an output that is not a map is refused, and only over an existing file that loads as a
    // map.
    if (kind == TOutputKind::Map || !target.Exists || !IsMapFile(target.File))
        return;
    // Named differs from File when links were followed, so the message then names the map behind
    // the link.
    const std::string what =
        target.File == target.Named ? "it is a map" : "a link to the map " + MessagePath(target.File);
    throw EOutputRefusal(EFCreateError(target.Shown(), what + ", which only a map may replace").what());
}
} // namespace

std::string TargetProblem(const TWriteTarget &target)
{
    if (target.Named.empty())
        return "the name is empty";
    if (!target.Refusal.empty())
        return target.Refusal;
    // Only a new file needs the folder check; the folder must exist, be a folder and take new
    // entries.
    return target.Exists ? std::string() : FolderProblem(FolderOf(target.File));
}

bool IsMapFile(const fs::path &path)
{
    // The scratch document is thrown away; loading only tests whether the file is accepted.
    TMapDocument scratch;
    try {
        LoadMapFile(path, scratch);
        return true;
    } catch (const EMapError &) {
        return false;
    }
}

void CheckOutputTargets(std::span<const TInputFile> inputs, std::span<const TOutputTarget> outputs)
{
    std::vector<TResolved> resolved;
    for (const TOutputTarget &output : outputs) {
        // An empty name resolves to nothing a message could show, nor a folder to look at.
        if (output.Path.empty())
            throw EOutputRefusal(EFCreateError("''", TargetProblem(TWriteTarget{})).what());
        const TResolved current = Resolve(TargetOf(output));
        // Which file is lost says more than why it could not be written anyway.
        RefuseReadOne(current, inputs);
        RefuseEarlierOutput(current, resolved);
        if (const std::string problem = TargetProblem(current.Target); !problem.empty())
            throw EOutputRefusal(EFCreateError(current.Target.Shown(), problem).what());
        RefuseMapLoss(current, output.Kind);
        resolved.push_back(current);
    }
}
