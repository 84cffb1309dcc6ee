#pragma once

#include "MapFile.h"
#include "MapTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace maptest
{
/// Makes `folder` one where no new file can be created, for the lifetime of the object. Root
/// ignores folder permissions, so the saves that need this run through StartLockedSave.
class TLockedFolder
{
public:
    explicit TLockedFolder(std::filesystem::path folder) : FFolder(std::move(folder))
    {
        std::filesystem::permissions(FFolder.parent_path(), std::filesystem::perms(0755));
        std::filesystem::permissions(FFolder, std::filesystem::perms(0555));
    }
    ~TLockedFolder() { std::filesystem::permissions(FFolder, std::filesystem::perms(0755)); }
    TLockedFolder(const TLockedFolder &) = delete;
    TLockedFolder &operator=(const TLockedFolder &) = delete;

private:
    std::filesystem::path FFolder;
};

/// The file `name` holding `bytes` in a new folder `folder`, writable by anyone, so that a
/// save that is not root may rewrite it once TLockedFolder keeps it from making files there.
inline std::filesystem::path WritableFileIn(const std::filesystem::path &folder, const std::string &name,
                                            const Bytes &bytes)
{
    std::filesystem::create_directory(folder);
    WriteBytes(folder / name, bytes);
    std::filesystem::permissions(folder / name, std::filesystem::perms(0666));
    return folder / name;
}

/// Starts a save of `bytes` to `target` in a child that is not root and so may write the
/// file but not its folder. `prepare` runs first, still as root (limits, faults, a start
/// signal). FinishLockedSave gives "saved" or the save's message.
inline TChild StartLockedSave(const std::filesystem::path &target, const Bytes &bytes,
                              const std::function<void()> &prepare = {})
{
    return StartChild([&] {
        if (prepare)
            prepare();
        constexpr uid_t Nobody = 65534;
        if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            throw std::runtime_error("could not stop being root");
        WriteFileWithoutLoss(target, bytes);
    });
}

inline std::string FinishLockedSave(const TChild &child)
{
    const std::string message = FinishChild(child);
    return message == "no exception" ? "saved" : message;
}

/// A save in a folder where no new file can be created: the file itself is written in place.
inline std::string SaveInLockedFolder(const std::filesystem::path &target, const Bytes &bytes,
                                      const std::function<void()> &prepare = {})
{
    const TLockedFolder locked(target.parent_path());
    return FinishLockedSave(StartLockedSave(target, bytes, prepare));
}
} // namespace maptest
