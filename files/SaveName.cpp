/*
 * Picks the path a save writes to, so that an existing file differing only in letter case is
 * reused. The exact path wins when anything occupies it; otherwise the folder's case-insensitive
 * matches decide.
 */
#include "SaveName.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace fs = std::filesystem;

namespace
{
bool EqualIgnoringCase(const std::string &a, const std::string &b)
{
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

bool NameTaken(const fs::path &path)
{
    struct stat info
    {};
    // Any failure other than ENOENT, such as EACCES, counts as taken, so an entry that cannot be
    // examined is never bypassed.
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Folders are left out: a save never puts a map in place of one.
std::vector<std::string> NamesIgnoringCase(const fs::path &folder, const std::string &name)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string candidate = it->path().filename().string();
        std::error_code statusError;
        if (EqualIgnoringCase(candidate, name) && !it->is_directory(statusError))
            names.push_back(candidate);
    }
    return names;
}
} // namespace

fs::path MatchExistingName(const fs::path &target, const std::string &chosenName)
{
    if (NameTaken(target))
        return target;
    const fs::path folder = target.parent_path();
    // An empty parent, as for a bare file name, means the current folder.
    const std::vector<std::string> names = NamesIgnoringCase(folder.empty() ? "." : folder, target.filename().string());
    if (std::ranges::find(names, chosenName) != names.end())
        return folder / chosenName;
    // Several matches without the chosen spelling stay ambiguous, so for map.txt, beside Map.txt
    // and MAP.txt, the target is kept.
    if (names.size() == 1)
        return folder / names.front();
    return target;
}
