// Saving when the system fails or kills the saver at a chosen call, and two savers at once.
// This program puts its own fsync and open in front of the C library's, so a child process
// can arm a fault at an exact call of a save; disarmed, they pass straight to the kernel.
#include "InPlaceWrite.h"
#include "LockedFolder.h"
#include "MapFile.h"
#include "MapTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdarg>

using namespace maptest;
namespace fs = std::filesystem;

namespace
{
/// What the next calls of a save meet. Fsync calls are counted from 1 once armed.
struct TFaults
{
    bool Armed = false;
    int FsyncCalls = 0;
    int FailFsyncFrom = 0; ///< this fsync and every later one fails with EIO; 0: none
    int FailFsyncTo = 0;   ///< the last one that fails
    int KillAtFsync = 0;   ///< the process is killed on entering this fsync; 0: never
    bool RefuseUnnamedFiles = false; ///< O_TMPFILE fails as on a file system without it
};
TFaults Faults;
} // namespace

extern "C" int fsync(int fd)
{
    if (Faults.Armed) {
        const int call = ++Faults.FsyncCalls;
        if (call == Faults.KillAtFsync)
            ::kill(::getpid(), SIGKILL);
        if (call >= Faults.FailFsyncFrom && call <= Faults.FailFsyncTo) {
            errno = EIO;
            return -1;
        }
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int open(const char *path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = va_arg(rest, mode_t);
        va_end(rest);
    }
    if (Faults.Armed && Faults.RefuseUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

namespace
{
const Bytes Previous = Zlib(Pattern(MapImageSize, 3));
const Bytes Longer = RandomBytes(2000, 1);
const Bytes Shorter = RandomBytes(60, 2);

void Arm(const TFaults &faults)
{
    Faults = faults;
    Faults.Armed = true;
}

std::vector<std::string> TemporaryNames(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

// An fsync that fails after the file was cut to a shorter length used to leave the old
// file's first bytes and zeros, while the message said it was put back.
TEST(SaveFaults, AFailedInPlaceSaveSaysTruthfullyWhetherThePreviousMapIsBack)
{
    const std::string inPlace = "; it was written in place, as no new file can be created in its folder, ";
    const struct
    {
        const char *name;
        Bytes bytes;
        TFaults faults;
        std::string outcome;
        bool previousBack;
    } cases[] = {
        {"fsync after the write", Longer, {.FailFsyncFrom = 1, .FailFsyncTo = 1},
         "and its previous content was put back", true},
        {"fsync after the cut, shorter map", Shorter, {.FailFsyncFrom = 2, .FailFsyncTo = 2},
         "and its previous content was put back", true},
        {"fsync after the cut, longer map", Longer, {.FailFsyncFrom = 2, .FailFsyncTo = 2},
         "and its previous content was put back", true},
        {"every fsync from the cut on", Shorter, {.FailFsyncFrom = 2, .FailFsyncTo = 99},
         "and its previous content could not be put back: the file may be damaged", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTempDir dir;
        const fs::path target = WritableFileIn(dir / "locked", "a.Map", Previous);

        EXPECT_EQ(SaveInLockedFolder(target, c.bytes, [&] { Arm(c.faults); }),
                  "Cannot create file " + target.string() + ": Input/output error" + inPlace + c.outcome);
        if (c.previousBack) {
            EXPECT_EQ(ReadBytes(target), Previous);
        }
    }
}

// A save killed while it writes leaves no hidden temporary file, through links too; killed
// after the rename (at the folder's fsync) it has saved.
TEST(SaveFaults, ASaveKilledAtAnyFsyncLeavesNoTemporaryFile)
{
    const struct
    {
        const char *name;
        const char *saved; // the name given to the save
        int killAt;
        bool saves;
    } cases[] = {
        {"at the file's fsync", "a.Map", 1, false},
        {"at the folder's fsync", "a.Map", 2, true},
        {"through a link, at the file's fsync", "link.Map", 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTempDir dir;
        WriteBytes(dir / "a.Map", Previous);
        fs::create_symlink("a.Map", dir / "link.Map");
        EXPECT_EQ(RunInChild([&] {
                      Arm({.KillAtFsync = c.killAt});
                      WriteFileWithoutLoss(dir / c.saved, Longer);
                  }),
                  "killed by signal 9");
        EXPECT_EQ(TemporaryNames(dir.Path()), std::vector<std::string>{});
        EXPECT_EQ(ReadBytes(dir / "a.Map"), c.saves ? Longer : Previous);
    }
}

// Where unnamed files cannot be made, the hidden named temporary of old is used and removed.
TEST(SaveFaults, AFileSystemWithoutUnnamedFilesStillSavesThroughANamedTemporary)
{
    TTempDir dir;
    WriteBytes(dir / "a.Map", Previous);
    EXPECT_EQ(RunInChild([&] {
                  Arm({.RefuseUnnamedFiles = true});
                  WriteFileWithoutLoss(dir / "a.Map", Longer);
              }),
              "no exception");
    EXPECT_EQ(ReadBytes(dir / "a.Map"), Longer);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.Map"});

    EXPECT_EQ(RunInChild([&] {
                  Arm({.FailFsyncFrom = 1, .FailFsyncTo = 1, .RefuseUnnamedFiles = true});
                  WriteFileWithoutLoss(dir / "a.Map", Shorter);
              }),
              "Cannot create file " + (dir / "a.Map").string() + ": Input/output error");
    EXPECT_EQ(ReadBytes(dir / "a.Map"), Longer);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.Map"});
}

// Without the lock, two in-place saves interleave their writes and cuts: the file ends up a
// mixture of both maps, or one map with the other's tail, or one saver reads the other's
// half-written file as the content to put back.
TEST(SaveFaults, TwoInPlaceSavesAtOnceLeaveOneWholeMap)
{
    TTempDir dir;
    const fs::path target = WritableFileIn(dir / "locked", "a.Map", Previous);
    const TLockedFolder locked(dir / "locked");

    constexpr int Rounds = 300;
    int failed = 0;
    int mixed = 0;
    for (int round = 0; round < Rounds; ++round) {
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        const auto waitForGo = [&] {
            ::close(go[1]);
            char byte;
            (void)!::read(go[0], &byte, 1);
        };
        const TChild one = StartLockedSave(target, Longer, waitForGo);
        const TChild two = StartLockedSave(target, Shorter, waitForGo);
        ::close(go[0]);
        ::close(go[1]); // both start now
        failed += (FinishLockedSave(one) != "saved") + (FinishLockedSave(two) != "saved");
        const Bytes after = ReadBytes(target);
        mixed += after != Longer && after != Shorter;
    }
    EXPECT_EQ(failed, 0) << "saves failed in " << Rounds << " rounds";
    EXPECT_EQ(mixed, 0) << "rounds of " << Rounds << " left neither map whole";
}

// A saver that never lets go costs the next one a clear message, not a hung program.
TEST(SaveFaults, AnInPlaceSaveWaitsForAnotherOnlySoLong)
{
    TTempDir dir;
    const fs::path target = WritableFileIn(dir / "locked", "a.Map", Previous);
    const int holder = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    EXPECT_EQ(SaveInLockedFolder(target, Longer),
              "Cannot create file " + target.string() + ": another program is saving the file and did not finish within " +
                  std::to_string(InPlaceLockWaitSeconds) + " seconds");
    ::close(holder);
    EXPECT_EQ(ReadBytes(target), Previous);
}
} // namespace
