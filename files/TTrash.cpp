#include "TTrash.h"

#include "Folders.h"
#include "StreamErrors.h"
#include "TFileDescriptor.h"
#include "TTempFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace fs = std::filesystem;

namespace
{
// Name attempts before giving up: far more entries of one name than anyone keeps.
constexpr int TrashNameAttempts = 10000;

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
    struct stat info
    {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Throws naming `name` when `done` is false, with errno as the cause.
void Check(bool done, const fs::path &name)
{
    if (!done) {
        const int error = errno;
        throw EFCreateError(MessagePath(name), ErrorCause(error));
    }
}

// Puts `bytes` in `temp`, a file of `folder` that has no name yet, synced.
void Fill(const TTempFile &temp, std::span<const std::uint8_t> bytes, const fs::path &folder)
{
    Check(temp.IsOpen() && temp.Fd().WriteAllAt(bytes, 0) && ::fsync(temp.Fd().Get()) == 0, folder);
}

std::span<const std::uint8_t> AsBytes(const std::string &text)
{
    return {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()};
}
} // namespace

TTrash TTrash::Home()
{
    const char *data = std::getenv("XDG_DATA_HOME");
    const fs::path dataHome =
        data != nullptr && fs::path(data).is_absolute() ? fs::path(data) : HomeFolder() / ".local" / "share";
    return TTrash(dataHome / "Trash");
}

std::string TTrash::Put(std::span<const std::uint8_t> bytes, const fs::path &original, std::time_t deleted) const
{
    // A new account may have no data folder yet; the Trash's own folders stay private.
    std::error_code ignored;
    fs::create_directories(FFolder.parent_path(), ignored);
    const fs::path files = FFolder / "files";
    const fs::path infos = FFolder / "info";
    MakeFolder(FFolder);
    MakeFolder(files);
    MakeFolder(infos);
    const TTempFile file(files / "entry", 0666); // as any new file, so a restore gives the umask's mode
    Fill(file, bytes, files);
    const TTempFile info(infos / "entry", 0600);
    Fill(info, AsBytes(InfoText(original, deleted)), infos);
    // An entry appears whole or not at all: both are written before either is named, and the
    // file is named first, so a process killed between the two leaves a file no trash tool
    // lists rather than an info whose file is missing.
    for (int attempt = 1; attempt <= TrashNameAttempts; ++attempt) {
        const std::string name = CandidateName(original, attempt);
        const fs::path infoPath = infos / (name + ".trashinfo");
        if (Exists(infoPath))
            continue;
        if (!file.LinkAs(files / name)) {
            Check(errno == EEXIST, files / name); // an entry whose info is gone still holds its name
            continue;
        }
        if (info.LinkAs(infoPath)) {
            SyncFolder(files);
            SyncFolder(infos);
            return name;
        }
        const int error = errno;
        ::unlink((files / name).c_str());
        errno = error;
        Check(error == EEXIST, infoPath);
    }
    throw EFCreateError(MessagePath(files / original.filename()), ErrorCause(EEXIST));
}
