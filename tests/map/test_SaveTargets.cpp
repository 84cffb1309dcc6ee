// Saving on a Linux file system: names that differ only in case, links, owners, things that
// are not regular files, read-only files, folders that allow no new file, long names.
#include "FileSizeSignal.h"
#include "LockedFolder.h"
#include "MapFile.h"
#include "MapTestSupport.h"
#include "StreamErrors.h"
#include "TWriteTarget.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <map>

using namespace maptest;
namespace fs = std::filesystem;

namespace
{
// The map every save here writes unless a test passes other bytes; each test fills its files
// beforehand with Pattern bytes, so comparing contents with NewMap shows which file received the
// save.
const Bytes NewMap = Zlib(Pattern(MapImageSize, 9));

// Takes its argument by value and sorts the copy, so a directory listing, whose order the file
// system decides, can be compared with a fixed list.
std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::ranges::sort(names);
    return names;
}

// What a save reports: its message, or "saved".
template <typename Target> std::string Save(const Target &target, const Bytes &bytes = NewMap)
{
    // Only EFCreateError is turned into text; any other exception leaves the test and fails it.
    // The template lets the same helper take a plain path or a resolved write target, as the
    // picture test does.
    try {
        WriteFileWithoutLoss(target, bytes);
        return "saved";
    } catch (const EFCreateError &error) {
        return error.what();
    }
}

// Uses lstat, so for a link it describes the link itself, which lets the tests check that a link
// stays a link.
struct stat Stat(const fs::path &path)
{
    struct stat info
    {};
    ::lstat(path.c_str(), &info);
    return info;
}

// Expected order of choice, as the cases show: the name SaveTargetPath makes (a.Map), then the
// chosen spelling, then a single other spelling; with two other spellings, or only a folder, a new
// a.Map is made and nothing else changes.
TEST(SaveTargets, NamesThatDifferOnlyInCaseAreReplacedNotDoubled)
{
    const struct
    {
        const char *name;
        std::vector<std::string> before; // files there, each with its own content
        const char *chosen;              // the name picked in the dialog
        const char *replaced;            // the file that receives the map
    } cases[] = {
        {"chosen name exists", {"a.map"}, "a.map", "a.map"},
        {"only one other spelling", {"A.MAP"}, "a.map", "A.MAP"},
        {"exact save name wins", {"a.Map", "a.map"}, "a.map", "a.Map"},
        {"chosen name wins over others", {"A.MAP", "a.map"}, "a.map", "a.map"},
        {"two other spellings: a new file", {"A.map", "a.MAP"}, "a.map", "a.Map"},
        {"chosen name without extension", {"b"}, "b", "b.Map"},
        {"a folder of that name is no file", {"A.MAP/"}, "a.map", "a.Map"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTempDir dir;
        std::map<std::string, Bytes> contents;
        for (const std::string &name : c.before) {
            // A trailing slash marks a folder; it gets no entry in contents, so it is only checked
            // through the listing.
            if (name.ends_with('/')) {
                fs::create_directory(dir / name);
                continue;
            }
            // Each file gets a different fill (1, then 2), so a save that lands on the wrong
            // spelling shows up as changed bytes.
            contents[name] = Pattern(100, static_cast<std::uint8_t>(contents.size() + 1));
            WriteBytes(dir / name, contents[name]);
        }
        // The chosen name goes through SaveTargetPath first, as a save from the dialog would.
        WriteFileWithoutLoss(SaveTargetPath(dir / c.chosen), NewMap);
        contents[c.replaced] = NewMap;

        // Expected listing: the names set up, folders without their slash, plus the replaced file
        // when it is new; any extra name would be a doubled file or a leftover temporary.
        std::vector<std::string> expectedNames;
        for (const std::string &name : c.before)
            expectedNames.push_back(name.ends_with('/') ? name.substr(0, name.size() - 1) : name);
        if (std::ranges::find(expectedNames, c.replaced) == expectedNames.end())
            expectedNames.push_back(c.replaced);
        EXPECT_EQ(Sorted(dir.Names()), Sorted(expectedNames));
        for (const auto &[name, bytes] : contents)
            EXPECT_EQ(ReadBytes(dir / name), bytes) << name;
    }
}

// mapctl edit saves to the name it is given, through the same matching.
TEST(SaveTargets, AGivenNameMatchesTheOnlyOtherSpelling)
{
    // Level.MAP is the only spelling of level.map, so the save must land there and make no
    // level.map.
    TTempDir dir;
    WriteBytes(dir / "Level.MAP", Pattern(100));
    EXPECT_EQ(Save(dir / "level.map"), "saved");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Level.MAP"});
    EXPECT_EQ(ReadBytes(dir / "Level.MAP"), NewMap);
}

// The link target's folder may lie on another file system (/dev/shm is usually one): the
// rename only works there when the temporary file is made beside the file, not the link.
TEST(SaveTargets, SavingThroughLinksReplacesTheFileTheyNameAndKeepsTheLinks)
{
    TTempDir dir;
    // /dev/shm when writable, else the usual temporary folder.
    TTempDir other(::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path());
    WriteBytes(other / "real.map", Pattern(100));
    WriteBytes(dir / "beside.map", Pattern(100));
    // Four kinds of link: absolute into the other folder, relative, a chain of two, and one to
    // created.map, which does not exist yet.
    fs::create_symlink(other / "real.map", dir / "absolute.Map");
    fs::create_symlink("beside.map", dir / "relative.Map");
    fs::create_symlink("relative.Map", dir / "chain.Map");
    fs::create_symlink("created.map", dir / "dangling.Map");

    const struct
    {
        fs::path link, file;
    } cases[] = {
        {dir / "absolute.Map", other / "real.map"},
        {dir / "relative.Map", dir / "beside.map"},
        {dir / "chain.Map", dir / "beside.map"},
        {dir / "dangling.Map", dir / "created.map"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        // Reset each round, so the relative and chain cases each start from the old content.
        WriteBytes(dir / "beside.map", Pattern(100));
        ASSERT_EQ(Save(c.link), "saved");
        // Replacing the path of the link itself would turn it into a regular file.
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(ReadBytes(c.file), NewMap);
    }
    EXPECT_EQ(Sorted(dir.Names()),
              Sorted({"absolute.Map", "beside.map", "chain.Map", "created.map", "dangling.Map", "relative.Map"}));
    EXPECT_EQ(other.Names(), std::vector<std::string>{"real.map"});
}

TEST(SaveTargets, LinksThatLeadNowhereUsableFailWithTheLinkPathAndTheCause)
{
    TTempDir dir;
    // This link names a file in a folder that does not exist, so its message carries no cause
    // after the path; loop.Map names itself.
    fs::create_symlink(dir / "missing" / "a.map", dir / "into-missing.Map");
    fs::create_symlink("loop.Map", dir / "loop.Map");
    EXPECT_EQ(Save(dir / "into-missing.Map"), "Cannot create file " + (dir / "into-missing.Map").string());
    EXPECT_EQ(Save(dir / "loop.Map"),
              "Cannot create file " + (dir / "loop.Map").string() + ": Too many levels of symbolic links");
    EXPECT_EQ(Sorted(dir.Names()), Sorted({"into-missing.Map", "loop.Map"}));
}

// Root may give the file away; anyone else finds its own owner and group kept. The set-user-id
// bit survives only when the mode is set after the owner.
TEST(SaveTargets, OwnerGroupAndModeOfTheReplacedFileAreKept)
{
    TTempDir dir;
    const fs::path target = dir / "a.Map";
    WriteBytes(target, Pattern(100));
    // Only root can give the file to other ids; for anyone else the ids kept are the test user's
    // own.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(target.c_str(), 1234, 5678), 0);
    }
    // 04751 is the set-user-id bit with rwx for the owner, r-x for the group and x for others.
    ASSERT_EQ(::chmod(target.c_str(), 04751), 0);
    const struct stat before = Stat(target);

    ASSERT_EQ(Save(target), "saved");
    const struct stat after = Stat(target);
    // A new inode proves the save replaced the file, so owner and mode were carried over by the
    // save rather than simply left in place.
    EXPECT_NE(after.st_ino, before.st_ino); // replaced, not written in place
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // Masking with 07777 compares the permission and special bits and leaves out the file-type
    // bits.
    EXPECT_EQ(after.st_mode & 07777, 04751u);
    EXPECT_EQ(ReadBytes(target), NewMap);
}

TEST(SaveTargets, WhatIsNotAWritableRegularFileIsRefusedAndStaysAsItWas)
{
    TTempDir dir;
    fs::create_directory(dir / "folder.Map");
    WriteBytes(dir / "folder.Map" / "inside", Bytes{1});
    ASSERT_EQ(::mkfifo((dir / "fifo.Map").c_str(), 0666), 0);
    WriteBytes(dir / "readonly.Map", Pattern(100));
    fs::permissions(dir / "readonly.Map", fs::perms(0444));
    // A device node of our own, like /dev/full, where root may make one.
    const bool device = ::mknod((dir / "full.Map").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    // The check must follow links: a link to a fifo is refused like the fifo.
    fs::create_symlink("fifo.Map", dir / "link-to-fifo.Map");

    const struct
    {
        const char *name, *cause;
    } cases[] = {
        {"folder.Map", "not a regular file"},       {"fifo.Map", "not a regular file"},
        {"link-to-fifo.Map", "not a regular file"}, {"readonly.Map", "read-only file"},
        {"full.Map", "not a regular file"},
    };
    for (const auto &c : cases) {
        // Skipped where mknod failed, which happens without root.
        if (std::string(c.name) == "full.Map" && !device)
            continue;
        SCOPED_TRACE(c.name);
        // Same inode and mode before and after show the refused item was neither replaced nor
        // changed; for the link, Stat compares the link itself.
        const struct stat before = Stat(dir / c.name);
        EXPECT_EQ(Save(dir / c.name), "Cannot create file " + (dir / c.name).string() + ": " + c.cause);
        const struct stat after = Stat(dir / c.name);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
    EXPECT_EQ(ReadBytes(dir / "readonly.Map"), Pattern(100));
    EXPECT_EQ(ReadBytes(dir / "folder.Map" / "inside"), Bytes{1});
    // Five items are made when the device node exists, four otherwise; any extra name would be a
    // leftover temporary.
    EXPECT_EQ(dir.Names().size(), device ? 5u : 4u); // no temporary file left
}

// The same refusal guards mapctl render's picture, which is written without a map's rules.
TEST(SaveTargets, WriteTargetOfAPictureFollowsLinksAndRefusesDevices)
{
    TTempDir dir;
    fs::create_symlink("real.png", dir / "link.png");
    fs::create_symlink("/dev/null", dir / "null.png");
    // A link is followed even when its target does not exist yet; a name with no link is kept as
    // given.
    EXPECT_EQ(ResolveWriteTarget(dir / "link.png").File, dir / "real.png");
    EXPECT_EQ(ResolveWriteTarget(dir / "new.png").File, dir / "new.png");
    EXPECT_EQ(ResolveWriteTarget(dir / "null.png").Refusal, "not a regular file");
    // The message names the link given, not /dev/null.
    EXPECT_EQ(Save(ResolveWriteTarget(dir / "null.png")),
              "Cannot create file " + (dir / "null.png").string() + ": not a regular file");
}

// Saves that must not create the file, with the file-size limit `sizeLimit`.
std::string SaveInPlace(const fs::path &target, const Bytes &bytes, rlim_t sizeLimit = RLIM_INFINITY)
{
    return maptest::SaveInLockedFolder(target, bytes, [sizeLimit] {
        // The signal is ignored before the limit is set, so passing the limit makes the write
        // fail, which the test expects as a message, rather than SIGXFSZ, whose default action
        // ends the process.
        IgnoreFileSizeSignal();
        const rlimit limit{sizeLimit, sizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
}

TEST(SaveTargets, AFolderThatAllowsNoNewFileIsWrittenInPlaceAndPutBackOnFailure)
{
    TTempDir dir;
    fs::create_directory(dir / "locked");
    const fs::path target = dir / "locked" / "a.Map";
    const Bytes previous = Pattern(300);
    WriteBytes(target, previous);
    // The file itself stays writable while its folder allows no new file, so only writing in place
    // is possible.
    fs::permissions(target, fs::perms(0666));
    const ino_t inode = Stat(target).st_ino;
    const std::string shown = "Cannot create file " + target.string();

    // 1000 bytes over a 300-byte file grows it and 50 bytes shrinks it; the unchanged inode proves
    // both were written in place.
    for (const Bytes &bytes : {RandomBytes(1000), RandomBytes(50)}) { // longer and shorter
        EXPECT_EQ(SaveInPlace(target, bytes), "saved");
        EXPECT_EQ(ReadBytes(target), bytes);
        EXPECT_EQ(Stat(target).st_ino, inode);
    }

    WriteBytes(target, previous);
    // 4096 bytes against a 1000-byte limit stop part way; putting back the previous 300 bytes fits
    // under the limit, so the old map returns whole.
    EXPECT_EQ(SaveInPlace(target, RandomBytes(4096), 1000),
              shown + ": the file size limit was reached, the file could not be written completely; it was written in "
                      "place, as no new file can be created in its folder, and its previous content was put back");
    EXPECT_EQ(ReadBytes(target), previous);

    EXPECT_EQ(SaveInPlace(dir / "locked" / "new.Map", NewMap),
              "Cannot create file " + (dir / "locked" / "new.Map").string() + ": no permission to create files in " +
                  (dir / "locked").string());
    // One entry left means only a.Map: the refused new.Map left nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "locked"), fs::directory_iterator()), 1);
}

// NAME_MAX is 255 bytes: every name up to it saves, the temporary name included.
TEST(SaveTargets, EveryNameTheFileSystemAllowsSaves)
{
    TTempDir dir;
    for (std::size_t length : {241u, 242u, 250u, 255u}) {
        SCOPED_TRACE(length);
        // The length counts the .map suffix, so 255 is a name of exactly NAME_MAX bytes.
        const std::string name = std::string(length - 4, 'a') + ".map";
        const fs::path target = SaveTargetPath(dir / name);
        ASSERT_EQ(Save(target), "saved");
        EXPECT_EQ(ReadBytes(target), NewMap);
        fs::remove(target);
    }
    // 252 letters plus .Map make 256 bytes, one over NAME_MAX.
    const fs::path tooLong = dir / (std::string(252, 'a') + ".Map");
    EXPECT_EQ(Save(tooLong), "Cannot create file " + tooLong.string() + ": the name is too long");
    // Empty, as each name that saved in the loop was removed and the refused name made nothing.
    EXPECT_TRUE(dir.Names().empty());
}
} // namespace
