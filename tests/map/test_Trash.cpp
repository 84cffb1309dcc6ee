// The desktop's Trash as a file manager reads it: entries, their .trashinfo, and a restore
// that brings the bytes back to where they came from.
#include "MapTestSupport.h"
#include "StreamErrors.h"
#include "TTrash.h"
#include "TrashEntries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace maptest;
namespace fs = std::filesystem;

namespace
{
// Each test gets a fresh temporary folder and a Trash under it; Bin is built after Dir because
// members are set up in the order they are declared.
class Trash : public ::testing::Test
{
protected:
    TTempDir Dir;
    TTrash Bin{Dir / "Trash"};

    // Set once for the suite, so the expected DeletionDate text is the same on every machine.
    static void SetUpTestSuite()
    {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
};

TEST_F(Trash, EntriesRecordTheirPathEncodedAndTheirTimeAndAreRestoredByIt)
{
    // The folder name has non-ASCII letters, a space and '#', each of which must be
    // percent-encoded in Path.
    const fs::path folder = Dir / "我的 地图#1";
    fs::create_directory(folder);
    const struct
    {
        const char *name; ///< the entry for "town.Map" when these are taken
        std::vector<std::string> taken;
    } cases[] = {
        {"town.Map", {}},
        {"town (2).Map", {"files/town.Map"}},
        {"town (3).Map", {"files/town.Map", "info/town (2).Map.trashinfo"}},
    };
    std::time_t deleted = 1700000000; // 2023-11-14T22:13:20 UTC
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The Trash is rebuilt for each case, so only that case's taken names exist.
        fs::remove_all(Dir / "Trash");
        fs::create_directories(Dir / "Trash" / "files");
        fs::create_directories(Dir / "Trash" / "info");
        for (const std::string &taken : c.taken)
            WriteBytes(Dir / "Trash" / taken, Bytes{1});
        // The fill depends on the case, so restoring the wrong entry would show as different
        // bytes.
        const Bytes bytes = Pattern(100, static_cast<std::uint8_t>(c.taken.size()));

        ASSERT_EQ(Bin.Put(bytes, folder / "town.Map", deleted), c.name);
        const auto fields = TrashInfoFields(Dir / "Trash" / "info" / (std::string(c.name) + ".trashinfo"));
        EXPECT_EQ(fields.at("group"), "[Trash Info]");
        EXPECT_EQ(fields.at("Path"),
                  (Dir.Path() / "%E6%88%91%E7%9A%84%20%E5%9C%B0%E5%9B%BE%231" / "town.Map").string());
        EXPECT_EQ(fields.at("DeletionDate"), "2023-11-14T22:13:20");
        // Exactly the group header, Path and DeletionDate, nothing more.
        EXPECT_EQ(fields.size(), 3u);

        // The restore must decode Path back to the original folder name.
        EXPECT_EQ(RestoreFromTrash(Dir / "Trash", c.name), folder / "town.Map");
        EXPECT_EQ(ReadBytes(folder / "town.Map"), bytes);
        fs::remove(folder / "town.Map");
    }
}

TEST_F(Trash, TheTrashFoldersArePrivate)
{
    const Bytes bytes = Pattern(300);
    EXPECT_EQ(Bin.Put(bytes, Dir / "a.Map", 0), "a.Map");
    EXPECT_EQ(ReadBytes(Dir / "Trash" / "files" / "a.Map"), bytes);
    // The empty name checks the Trash folder itself; owner_all is mode 0700.
    for (const char *folder : {"", "files", "info"})
        EXPECT_EQ(fs::status(Dir / "Trash" / folder).permissions(), fs::perms::owner_all) << folder;
}

// A new account has no ~/.local/share until something makes it.
TEST_F(Trash, ATrashWhoseDataFolderIsMissingIsMadeWithIt)
{
    // Three folders above the Trash are missing here and must be made along with it.
    const TTrash fresh(Dir / "home" / ".local" / "share" / "Trash");
    const Bytes bytes = Pattern(40);
    ASSERT_EQ(fresh.Put(bytes, Dir / "town.Map", 0), "town.Map");
    EXPECT_EQ(ReadBytes(Dir / "home" / ".local" / "share" / "Trash" / "files" / "town.Map"), bytes);
}

TEST_F(Trash, ATrashThatCannotTakeAnEntryThrowsAndKeepsNoHalfEntry)
{
    const struct
    {
        const char *name;
        std::function<void()> spoil;
        std::string message;
    } cases[] = {
        {"the trash is a file", [&] { WriteBytes(Dir / "Trash", Bytes{1}); },
         "Cannot create file " + (Dir / "Trash" / "files").string()},
        {"its files folder is a file",
         [&] {
             fs::create_directories(Dir / "Trash" / "info");
             WriteBytes(Dir / "Trash" / "files", Bytes{1});
         },
         "Cannot create file " + (Dir / "Trash" / "files").string()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Dir / "Trash");
        c.spoil();
        try {
            Bin.Put(Pattern(10), Dir / "a.Map", 0);
            ADD_FAILURE() << "no exception";
        } catch (const EFCreateError &error) {
            // In both cases the message names the files folder, the first thing that cannot be
            // made.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        // In the first case info cannot exist; where it does, it must be empty, so no .trashinfo
        // is left without its file.
        if (fs::is_directory(Dir / "Trash" / "info")) {
            EXPECT_TRUE(fs::is_empty(Dir / "Trash" / "info"));
        }
    }
}

// Only an absolute XDG_DATA_HOME is used; unset, empty and relative values all fall back to the
// home folder's .local/share.
TEST(TrashHome, TheDataHomeWhenItIsAbsoluteElseTheHomeFolders)
{
    const char *home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    const struct
    {
        const char *dataHome; ///< nullptr: unset
        fs::path trash;
    } cases[] = {
        {"/srv/data", "/srv/data/Trash"},
        {nullptr, fs::path(home) / ".local/share/Trash"},
        {"", fs::path(home) / ".local/share/Trash"},
        {"relative/data", fs::path(home) / ".local/share/Trash"},
    };
    for (const auto &c : cases) {
        if (c.dataHome)
            ::setenv("XDG_DATA_HOME", c.dataHome, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(TTrash::Home().Folder(), c.trash) << (c.dataHome ? c.dataHome : "unset");
    }
}
} // namespace
