/*
 * Builds new content beside a target file and renames it over the target. OpenTemp prefers an
 * unnamed O_TMPFILE and falls back to an exclusively created hidden name; Commit names an unnamed
 * file through LinkAs before it renames. FPath holds whichever name exists, so the destructor can
 * unlink an uncommitted one.
 */
#include "TTempFile.h"

#include "Folders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <random>
#include <string_view>

namespace fs = std::filesystem;

namespace
{
constexpr int TempNameAttempts = 100;
constexpr std::size_t SuffixLength = 8;
constexpr std::string_view TempMark = ".tmp-";
constexpr std::string_view SuffixLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomSuffix()
{
    // One generator per thread, seeded once.
    static thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, SuffixLetters.size() - 1);
    std::string suffix(SuffixLength, ' ');
    for (char &c : suffix)
        c = SuffixLetters[pick(generator)];
    return suffix;
}

// The hidden name's start, "." and `name` cut short where needed to fit NAME_MAX with the
// mark and the suffix, never inside a UTF-8 character.
std::string TempPrefix(const std::string &name)
{
    // NAME_MAX less the leading dot, the mark and the suffix; with NAME_MAX 255 that leaves 255 -
    // 1 - 5 - 8 = 241 bytes.
    const std::size_t room = NAME_MAX - 1 - TempMark.size() - SuffixLength;
    std::size_t kept = std::min(name.size(), room);
    // Steps back over UTF-8 continuation bytes (10xxxxxx), so the cut falls where a character
    // starts.
    while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80)
        --kept;
    std::string prefix = ".";
    prefix.append(name, 0, kept).append(TempMark);
    return prefix;
}

bool IsTempOf(const std::string &candidate, const std::string &prefix)
{
    // The exact length and an all-suffix-letter tail leave hidden files that merely share the
    // prefix alone.
    return candidate.size() == prefix.size() + SuffixLength && candidate.starts_with(prefix) &&
           candidate.find_first_not_of(SuffixLetters, prefix.size()) == std::string::npos;
}

// Gives the temporary file a free hidden name beside `file` with `makeName` (an exclusive
// create or a link), which fails with EEXIST when the name is taken.
template <typename MakeName> bool NameBeside(const fs::path &file, fs::path &tempPath, MakeName makeName)
{
    const std::string prefix = TempPrefix(file.filename().string());
    for (int attempt = 0; attempt < TempNameAttempts; ++attempt) {
        tempPath = FolderOf(file) / (prefix + RandomSuffix());
        if (makeName(tempPath))
            return true;
        // Only a taken name is worth another try; any other error ends the loop with errno kept.
        if (errno != EEXIST)
            break;
    }
    tempPath.clear();
    return false;
}

int OpenTemp(const fs::path &file, mode_t mode, fs::path &tempPath)
{
    const int unnamed = ::open(FolderOf(file).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    // Only errors that mean unnamed files are unsupported lead to a named file; others, such as
    // EACCES, return as they are.
    if (unnamed >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return unnamed;
    int named = -1;
    NameBeside(file, tempPath, [&named, mode](const fs::path &path) {
        named = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        return named >= 0;
    });
    return named;
}
} // namespace

TTempFile::TTempFile(const fs::path &file, mode_t mode) : FFile(file), FFd(OpenTemp(file, mode, FPath))
{
}

TTempFile::~TTempFile()
{
    if (!FPath.empty())
        ::unlink(FPath.c_str());
}

bool TTempFile::Commit()
{
    if (FPath.empty()) {
        fs::path named;
        // A rename needs a source name, so an unnamed file first gets a free hidden one.
        if (!NameBeside(FFile, named, [this](const fs::path &path) { return LinkAs(path); }))
            return false;
        FPath = named;
    }
    if (!FFd.Close() || ::rename(FPath.c_str(), FFile.c_str()) != 0)
        return false;
    // Clearing the name keeps the destructor from unlinking the file that now stands at the
    // target.
    FPath.clear();
    return true;
}

bool TTempFile::LinkAs(const fs::path &name) const
{
    if (!FPath.empty())
        return ::link(FPath.c_str(), name.c_str()) == 0;
    // Linking the /proc/self/fd entry with AT_SYMLINK_FOLLOW gives an O_TMPFILE file its first
    // name.
    const std::string self = "/proc/self/fd/" + std::to_string(FFd.Get());
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

void TTempFile::RemoveStale(const fs::path &file)
{
    const std::string prefix = TempPrefix(file.filename().string());
    std::error_code error;
    for (fs::directory_iterator entry(FolderOf(file), error), end; !error && entry != end; entry.increment(error))
        if (IsTempOf(entry->path().filename().string(), prefix))
            ::unlink(entry->path().c_str());
}
