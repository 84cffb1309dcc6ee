#include "MapFile.h"

#include "InPlaceWrite.h"
#include "SaveName.h"
#include "StreamErrors.h"
#include "TFileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <random>

namespace fs = std::filesystem;

namespace
{
constexpr int NameAttempts = 100;
constexpr std::size_t SuffixLength = 8;
constexpr std::string_view TempMark = ".tmp-";

fs::path FolderOf(const fs::path &file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::string RandomSuffix()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string suffix(SuffixLength, ' ');
    for (char &c : suffix)
        c = Letters[pick(generator)];
    return suffix;
}

// A hidden name beside the target that fits NAME_MAX however long the target's name is: the
// name is cut short where needed, never inside a UTF-8 character.
std::string TempName(const std::string &name)
{
    const std::size_t room = NAME_MAX - 1 - TempMark.size() - SuffixLength;
    std::size_t kept = std::min(name.size(), room);
    while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80)
        --kept;
    std::string temp = ".";
    temp.append(name, 0, kept).append(TempMark).append(RandomSuffix());
    return temp;
}

// Gives the temporary file a free hidden name beside `file` with `makeName` (an exclusive
// create or a link), which fails with EEXIST when the name is taken.
template <typename MakeName>
bool NameBeside(const fs::path &file, fs::path &tempPath, MakeName makeName)
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        tempPath = FolderOf(file) / TempName(file.filename().string());
        if (makeName(tempPath))
            return true;
        if (errno != EEXIST)
            break;
    }
    tempPath.clear();
    return false;
}

// The new content, on its way to replacing the file. It has no name while it is written, so
// a process killed meanwhile leaves nothing behind; a file system that cannot make unnamed
// files gets a hidden named one from the start. Created with 0666 so the umask decides the
// mode, as for any new file; an existing file's owner, group and mode are carried over once
// the data is in.
class TTempFile
{
public:
    explicit TTempFile(const fs::path &file) : FFile(file), FFd(Open(file, FPath)) {}
    ~TTempFile()
    {
        if (!FPath.empty())
            ::unlink(FPath.c_str());
    }
    TTempFile(const TTempFile &) = delete;
    TTempFile &operator=(const TTempFile &) = delete;

    bool IsOpen() const { return FFd.IsOpen(); }
    const TFileDescriptor &Fd() const { return FFd; }

    /// Names the file (when it has no name yet), closes it and renames it over the file;
    /// false with errno set.
    bool Commit()
    {
        if (FPath.empty() && !NameBeside(FFile, FPath, [this](const fs::path &path) { return LinkAs(path); }))
            return false;
        if (!FFd.Close() || ::rename(FPath.c_str(), FFile.c_str()) != 0)
            return false;
        FPath.clear();
        return true;
    }

private:
    fs::path FFile;
    fs::path FPath; ///< the temporary's name; empty while it has none, and once renamed
    TFileDescriptor FFd;

    static int Open(const fs::path &file, fs::path &tempPath)
    {
        const int unnamed = ::open(FolderOf(file).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (unnamed >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return unnamed;
        int named = -1;
        NameBeside(file, tempPath, [&named](const fs::path &path) {
            named = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return named >= 0;
        });
        return named;
    }

    bool LinkAs(const fs::path &path) const
    {
        const std::string self = "/proc/self/fd/" + std::to_string(FFd.Get());
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }
};

// Owner and group are kept where the process may set them (root may set both, an owner
// the group among its own); the mode comes last, as a change of owner clears set-id bits.
bool KeepOwnerAndMode(int fd, const fs::path &file)
{
    struct stat existing{};
    if (::stat(file.c_str(), &existing) != 0)
        return true;
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid) != 0) {
        // neither may be set: the file is the process's own, like any file it creates
    }
    return ::fchmod(fd, existing.st_mode & 07777) == 0;
}

// The rename has already committed the new file; a folder that refuses to be synced
// (some file systems do) cannot undo that, so its result is not reported as a failure.
void SyncFolder(const fs::path &file)
{
    TFileDescriptor folder(::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsOpen())
        ::fsync(folder.Get());
}

void ReplaceThroughTemp(const TWriteTarget &target, std::span<const std::uint8_t> bytes)
{
    TTempFile temp(target.File);
    if (!temp.IsOpen()) {
        const int error = errno;
        if (error == EACCES || error == EPERM)
            throw EFCreateError(target.Shown(), "no permission to create files in " + MessagePath(FolderOf(target.File)));
        throw EFCreateError(target.Shown(), ErrorCause(error));
    }
    const int fd = temp.Fd().Get();
    if (!temp.Fd().WriteAllAt(bytes, 0) || !KeepOwnerAndMode(fd, target.File) || ::fsync(fd) != 0 || !temp.Commit()) {
        const int error = errno;
        throw EFCreateError(target.Shown(), ErrorCause(error));
    }
    SyncFolder(target.File);
}
} // namespace

TWriteTarget ResolveMapTarget(const fs::path &target)
{
    return ResolveWriteTarget(MatchExistingName(target, target.filename().string()));
}

void WriteFileWithoutLoss(const TWriteTarget &target, std::span<const std::uint8_t> bytes)
{
    if (!target.Refusal.empty())
        throw EFCreateError(target.Shown(), target.Refusal);
    if (target.Branch == TWriteBranch::InPlace)
        return WriteInPlace(target, bytes);
    ReplaceThroughTemp(target, bytes);
}

void WriteFileWithoutLoss(const fs::path &target, std::span<const std::uint8_t> bytes)
{
    WriteFileWithoutLoss(ResolveMapTarget(target), bytes);
}
