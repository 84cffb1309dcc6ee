// Saving when the system fails or kills the saver at a chosen call, and two savers at once.
// This program puts its own fsync and open in front of the C library's, so a child process
// can arm a fault at an exact call of a save; disarmed, they pass straight to the kernel.
#include "InPlaceWrite.h"
#include "LockedFolder.h"
#include "MapFile.h"
#include "MapTestSupport.h"
#include "TWorkingFile.h"
#include "TrashEntries.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <fstream>
#include <set>

using namespace maptest;
namespace fs = std::filesystem;

namespace
{
/// What the next calls of a save meet. Fsync calls are counted from 1 once armed.
struct TFaults
{
    bool Armed = false;
    int FsyncCalls = 0;
    int FailFsyncFrom = 0;           ///< this fsync and every later one fails with EIO; 0: none
    int FailFsyncTo = 0;             ///< the last one that fails
    int KillAtFsync = 0;             ///< the process is killed on entering this fsync; 0: never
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
        {"fsync after the write",
         Longer,
         {.FailFsyncFrom = 1, .FailFsyncTo = 1},
         "and its previous content was put back",
         true},
        {"fsync after the cut, shorter map",
         Shorter,
         {.FailFsyncFrom = 2, .FailFsyncTo = 2},
         "and its previous content was put back",
         true},
        {"fsync after the cut, longer map",
         Longer,
         {.FailFsyncFrom = 2, .FailFsyncTo = 2},
         "and its previous content was put back",
         true},
        {"every fsync from the cut on",
         Shorter,
         {.FailFsyncFrom = 2, .FailFsyncTo = 99},
         "and its previous content could not be put back: the file may be damaged",
         false},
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

// A saver that never lets go costs the next one a clear message, not a hung program; a save
// by rename waits for the same lock, or it would replace the file under an in-place save,
// whose work would then be lost.
TEST(SaveFaults, EverySaveWaitsForAnotherOnlySoLong)
{
    const struct
    {
        const char *name;
        bool inPlace;
    } cases[] = {{"in place", true}, {"by rename", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTempDir dir;
        const fs::path target = WritableFileIn(dir / "locked", "a.Map", Previous);
        const int holder = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(holder, LOCK_EX), 0);

        const std::string message =
            c.inPlace ? SaveInLockedFolder(target, Longer) : RunInChild([&] { WriteFileWithoutLoss(target, Longer); });
        EXPECT_EQ(message, "Cannot create file " + target.string() +
                               ": another program is saving the file and did not finish within " +
                               std::to_string(InPlaceLockWaitSeconds) + " seconds");
        ::close(holder);
        EXPECT_EQ(ReadBytes(target), Previous);
    }
}

// A save that waited while another renamed a new file over the name locks that new file, not
// the old one the other save left behind.
TEST(SaveFaults, ASaveThatWaitedLocksTheFileNowThere)
{
    TTempDir dir;
    WriteBytes(dir / "a.Map", Previous);
    const int holder = ::open((dir / "a.Map").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    const TChild waiting = StartChild([&] {
        ::close(holder); // the lock stays with the parent's copy of it
        const TTargetLock lock(ResolveMapTarget(dir / "a.Map"));
        Bytes content;
        if (!lock.Read(content) || content != Longer)
            throw std::runtime_error("locked the old file");
    });
    ::usleep(100'000);
    WriteFileWithoutLoss(dir / "elsewhere.Map", Longer);
    fs::rename(dir / "elsewhere.Map", dir / "a.Map");
    ::close(holder);
    EXPECT_EQ(FinishChild(waiting), "no exception");
}

/// Runs `body` in a child under ptrace; the child is killed on entering its `killAt`th system
/// call (counted from 1; 0: never). Returns how many system calls it entered.
int RunKilledAtSystemCall(const std::function<void()> &body, int killAt)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        try {
            body();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int calls = 0;
    long signal = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, signal);
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status))
            return calls;
        signal = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
        __ptrace_syscall_info info{};
        if (signal == 0 && ::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) > 0 &&
            info.op == PTRACE_SYSCALL_INFO_ENTRY && ++calls == killAt) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return calls;
        }
    }
}

std::set<std::string> Names(const fs::path &folder)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string Shell(const std::string &command)
{
    const fs::path output = fs::temp_directory_path() / ("trash-cli-" + std::to_string(::getpid()));
    const int status = std::system((command + " >'" + output.string() + "' 2>&1").c_str());
    std::ifstream in(output);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(output);
    return status == 0 ? text : "failed: " + text;
}

// A save that trashes is killed at each of its system calls in turn. Whatever the moment, the
// map is the old one or the new one, the new one only once the old one is in the Trash, every
// entry a Trash tool lists restores whole, and the next save leaves no temporary file.
TEST(SaveFaults, ASaveThatTrashesKilledAtAnySystemCallLosesNothing)
{
    TTempDir dir;
    fs::create_directory(dir / "maps");
    const fs::path map = dir / "maps" / "a.Map";
    const TTrash trash(dir / "Trash");
    WriteBytes(map, Previous);
    const TWriteTarget target = ResolveMapTarget(map);
    const auto save = [&] { TWorkingFile().Save(target, Longer, trash, 0); };
    const int calls = RunKilledAtSystemCall(save, 0);
    ASSERT_GT(calls, 10);
    EXPECT_EQ(ReadBytes(map), Longer);

    for (int killAt = 1; killAt <= calls; ++killAt) {
        SCOPED_TRACE("killed at system call " + std::to_string(killAt) + " of " + std::to_string(calls));
        WriteBytes(map, Previous);
        const std::set<std::string> before = Names(trash.Folder() / "info");
        RunKilledAtSystemCall(save, killAt);
        const Bytes after = ReadBytes(map);
        EXPECT_TRUE(after == Previous || after == Longer);
        const std::set<std::string> infos = Names(trash.Folder() / "info");
        if (after == Longer) {
            EXPECT_EQ(infos.size(), before.size() + 1);
        }
        for (const std::string &info : infos) {
            ASSERT_TRUE(info.ends_with(".trashinfo")) << info;
            const std::string name = info.substr(0, info.size() - std::string(".trashinfo").size());
            const auto fields = TrashInfoFields(trash.Folder() / "info" / info);
            EXPECT_EQ(fields.contains("Path") ? PercentDecoded(fields.at("Path")) : fs::path(), map) << info;
            EXPECT_EQ(ReadBytes(trash.Folder() / "files" / name), Previous) << name;
        }
        WriteFileWithoutLoss(map, Previous);
        EXPECT_EQ(Names(dir / "maps"), std::set<std::string>{"a.Map"});
    }

    const std::string listed = Shell("XDG_DATA_HOME='" + dir.Path().string() + "' trash-list");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), static_cast<long>(Names(trash.Folder() / "info").size()))
        << listed;
    EXPECT_EQ(listed.find("Error"), std::string::npos) << listed;
    fs::remove(map);
    Shell("cd '" + (dir / "maps").string() + "' && echo 0 | XDG_DATA_HOME='" + dir.Path().string() + "' trash-restore");
    EXPECT_EQ(ReadBytes(map), Previous);
}
} // namespace
