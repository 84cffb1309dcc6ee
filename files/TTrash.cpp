#include "TTrash.h"

#include "StreamErrors.h"
#include "TFileDescriptor.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Name attempts before giving up: far more entries of one name than anyone keeps.
constexpr int NameAttempts = 10000;

fs::path HomeFolder()
{
    if (const char *home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    const passwd *user = ::getpwuid(::getuid());
    return user != nullptr ? fs::path(user->pw_dir) : fs::path("/");
}

// What a URI keeps as it is; every other byte (UTF-8 included) becomes %XX.
bool KeptInPath(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("/-_.~!*'()").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string PercentEncoded(const std::string &path)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : path) {
        if (KeptInPath(c))
            encoded += static_cast<char>(c);
        else
            encoded.append({'%', Hex[c >> 4], Hex[c & 0x0F]});
    }
    return encoded;
}

std::string InfoText(const fs::path &original, std::time_t deleted)
{
    std::tm local{};
    ::localtime_r(&deleted, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    return "[Trash Info]\nPath=" + PercentEncoded(MessagePath(original)) + "\nDeletionDate=" + date + "\n";
}

std::string CandidateName(const fs::path &original, int attempt)
{
    if (attempt == 1)
        return original.filename().string();
    return original.stem().string() + " (" + std::to_string(attempt) + ")" + original.extension().string();
}

void MakeFolder(const fs::path &folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        const int error = errno;
        throw EFCreateError(MessagePath(folder), ErrorCause(error));
    }
}

bool Exists(const fs::path &path)
{
    struct stat info{};
    return ::lstat(path.c_str(), &info) == 0;
}

// A new file of exactly `bytes`, synced; false with errno set (EEXIST when the name is taken),
// and nothing left, when that fails.
bool WriteNewFile(const fs::path &path, std::span<const std::uint8_t> bytes, mode_t mode)
{
    TFileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!file.IsOpen())
        return false;
    if (file.WriteAllAt(bytes, 0) && ::fsync(file.Get()) == 0 && file.Close())
        return true;
    const int error = errno;
    ::unlink(path.c_str());
    errno = error;
    return false;
}

std::span<const std::uint8_t> AsBytes(const std::string &text)
{
    return {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()};
}
} // namespace

TTrash TTrash::Home()
{
    const char *data = std::getenv("XDG_DATA_HOME");
    const fs::path dataHome = data != nullptr && fs::path(data).is_absolute() ? fs::path(data)
                                                                              : HomeFolder() / ".local" / "share";
    return TTrash(dataHome / "Trash");
}

std::string TTrash::Put(std::span<const std::uint8_t> bytes, const fs::path &original, std::time_t deleted) const
{
    // A new account may have no data folder yet; the Trash's own folders stay private.
    std::error_code ignored;
    fs::create_directories(FFolder.parent_path(), ignored);
    MakeFolder(FFolder);
    MakeFolder(FFolder / "files");
    MakeFolder(FFolder / "info");
    const std::string info = InfoText(original, deleted);
    for (int attempt = 1; attempt <= NameAttempts; ++attempt) {
        const std::string name = CandidateName(original, attempt);
        const fs::path entry = FFolder / "files" / name;
        const fs::path infoPath = FFolder / "info" / (name + ".trashinfo");
        if (Exists(entry))
            continue; // an entry whose info is gone still holds its name
        // The info file is made first, exclusively: that is what reserves the name.
        if (!WriteNewFile(infoPath, AsBytes(info), 0600)) {
            const int error = errno;
            if (error == EEXIST)
                continue;
            throw EFCreateError(MessagePath(infoPath), ErrorCause(error));
        }
        // Made as any new file is, so that a restore gives the mode the umask would.
        if (WriteNewFile(entry, bytes, 0666))
            return name;
        const int error = errno;
        ::unlink(infoPath.c_str());
        throw EFCreateError(MessagePath(entry), ErrorCause(error));
    }
    throw EFCreateError(MessagePath(FFolder / "files" / original.filename()), ErrorCause(EEXIST));
}

std::string TTrash::PutCopy(const fs::path &file, std::time_t deleted) const
{
    TFileDescriptor source(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    std::vector<std::uint8_t> bytes;
    if (!source.IsOpen() || !source.ReadWhole(bytes)) {
        const int error = errno;
        throw EFOpenError(MessagePath(file), ErrorCause(error));
    }
    return Put(bytes, file, deleted);
}
