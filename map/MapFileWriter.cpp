#include "MapFile.h"

#include "StreamErrors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace fs = std::filesystem;

namespace
{
constexpr int NameAttempts = 100;

std::string FullPath(const fs::path &path)
{
    return fs::absolute(path).lexically_normal().string();
}

// A missing folder reads best as the plain message; a full disk and other causes say why.
[[noreturn]] void ThrowCreateError(const fs::path &target, int error)
{
    const std::string path = FullPath(target);
    if (error == ENOENT || error == ENOTDIR)
        throw EFCreateError(path);
    if (error == ENOSPC || error == EFBIG || error == EDQUOT)
        throw EFCreateError(path, "the disk is full, the file could not be written completely");
    throw EFCreateError(path, std::strerror(error));
}

std::string RandomSuffix()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string suffix(8, ' ');
    for (char &c : suffix)
        c = Letters[pick(generator)];
    return suffix;
}

// Created with 0666 so the umask decides the mode, as for any new file; an existing
// target's mode is carried over once the data is in.
int CreateUniqueTemp(const fs::path &target, fs::path &tempPath)
{
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        std::string name(1, '.');
        name.append(target.filename().string()).append(".tmp-").append(RandomSuffix());
        tempPath = folder / name;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

bool KeepMode(int fd, const fs::path &target)
{
    struct stat existing{};
    if (::stat(target.c_str(), &existing) != 0)
        return true;
    return ::fchmod(fd, existing.st_mode & 07777) == 0;
}

// The rename has already committed the new file; a folder that refuses to be synced
// (some file systems do) cannot undo that, so its result is not reported as a failure.
void SyncFolder(const fs::path &target)
{
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

void WriteFileWithoutLoss(const fs::path &target, std::span<const std::uint8_t> bytes)
{
    fs::path tempPath;
    const int fd = CreateUniqueTemp(target, tempPath);
    if (fd < 0)
        ThrowCreateError(target, errno);

    const bool written = WriteAll(fd, bytes) && KeepMode(fd, target) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (!written || !closed || ::rename(tempPath.c_str(), target.c_str()) != 0) {
        const int error = !written ? writeError : !closed ? closeError : errno;
        ::unlink(tempPath.c_str());
        ThrowCreateError(target, error);
    }
    SyncFolder(target);
}
