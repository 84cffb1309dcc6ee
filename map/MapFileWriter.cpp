#include "MapFile.h"

#include "InPlaceWrite.h"
#include "SaveName.h"
#include "StreamErrors.h"
#include "TFileDescriptor.h"
#include "WriteTarget.h"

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

// Created with 0666 so the umask decides the mode, as for any new file; an existing
// target's owner, group and mode are carried over once the data is in.
int CreateUniqueTemp(const fs::path &file, fs::path &tempPath)
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        tempPath = FolderOf(file) / TempName(file.filename().string());
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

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

bool IsRegularFile(const fs::path &file)
{
    struct stat info{};
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void ReplaceThroughTemp(int tempFd, const fs::path &tempPath, const fs::path &file, std::span<const std::uint8_t> bytes,
                        const std::string &shownPath)
{
    TFileDescriptor temp(tempFd);
    const bool written = temp.WriteAllAt(bytes, 0) && KeepOwnerAndMode(temp.Get(), file) && ::fsync(temp.Get()) == 0;
    const int writeError = errno;
    const bool closed = temp.Close();
    const int closeError = errno;
    if (!written || !closed || ::rename(tempPath.c_str(), file.c_str()) != 0) {
        const int error = !written ? writeError : !closed ? closeError : errno;
        ::unlink(tempPath.c_str());
        throw EFCreateError(shownPath, ErrorCause(error));
    }
    SyncFolder(file);
}
} // namespace

void WriteFileWithoutLoss(const fs::path &target, std::span<const std::uint8_t> bytes)
{
    const fs::path named = MatchExistingName(target, target.filename().string());
    const std::string shownPath = MessagePath(named);
    const fs::path file = ResolveWriteTarget(named);

    fs::path tempPath;
    const int tempFd = CreateUniqueTemp(file, tempPath);
    if (tempFd >= 0)
        return ReplaceThroughTemp(tempFd, tempPath, file, bytes, shownPath);
    const int error = errno;
    if ((error == EACCES || error == EPERM) && IsRegularFile(file))
        return WriteInPlace(file, bytes, shownPath);
    if (error == EACCES || error == EPERM)
        throw EFCreateError(shownPath, "no permission to create files in " + MessagePath(FolderOf(file)));
    throw EFCreateError(shownPath, ErrorCause(error));
}
