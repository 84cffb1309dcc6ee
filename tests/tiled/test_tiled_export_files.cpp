// Export's outputs, in process: the map and its three pictures are all checked before any is
// written, so a refused export leaves the folder as it was, and no output ever replaces the
// map being exported.
#include "MapTiles.h"
#include "StreamErrors.h"
#include "TiledExportFiles.h"
#include "TiledSheets.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Every entry under `folder` by its relative name: a link as its target, a folder as
// "folder", a file as its bytes.
void AddEntries(const fs::path &folder, const fs::path &prefix, std::map<std::string, std::string> &entries)
{
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        const fs::path name = prefix / entry.path().filename();
        const fs::file_type type = fs::symlink_status(entry.path()).type();
        if (type == fs::file_type::symlink) {
            entries[name.string()] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (type == fs::file_type::directory) {
            entries[name.string()] = "folder";
            AddEntries(entry.path(), name, entries);
        } else {
            std::ostringstream bytes;
            bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            entries[name.string()] = bytes.str();
        }
    }
}

std::map<std::string, std::string> Snapshot(const fs::path &folder)
{
    std::map<std::string, std::string> entries;
    AddEntries(folder, {}, entries);
    return entries;
}

void WriteBytes(const fs::path &file, const std::string &bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string Replaced(std::string text, const std::string &folder)
{
    for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at))
        text.replace(at, 2, folder);
    return text;
}

struct TExport
{
    fs::path Map;
    fs::path Out;
};

TEST(TiledExportFiles, ARefusedOutputLeavesTheFolderAsItWas)
{
    struct Case
    {
        const char *What;
        std::function<TExport(const fs::path &)> Setup;
        std::string Message; ///< "{}" stands for the case's folder
    };
    const Case cases[] = {
        {"OUT a link to the map",
         [](const fs::path &f) {
             fs::create_symlink("town.Map", f / "link.tmx");
             return TExport{f / "town.Map", f / "link.tmx"};
         },
         "{}/link.tmx is the map being read, {}/town.Map"},
        {"OUT the map itself",
         [](const fs::path &f) {
             fs::rename(f / "town.Map", f / "level.tmx");
             return TExport{f / "level.tmx", f / "level.tmx"};
         },
         "{}/level.tmx is the map being read"},
        {"a map named as a picture",
         [](const fs::path &f) {
             fs::rename(f / "town.Map", f / "box.png");
             return TExport{f / "box.png", f / "box.tmx"};
         },
         "{}/box.png is the map being read"},
        {"a picture a link to the map",
         [](const fs::path &f) {
             fs::create_directory(f / "lvl");
             fs::create_symlink("../town.Map", f / "lvl" / "tile.png");
             return TExport{f / "town.Map", f / "lvl" / "town.tmx"};
         },
         "{}/lvl/tile.png is the map being read, {}/town.Map"},
        {"a picture a link to another map",
         [](const fs::path &f) {
             WriteBytes(f / "other.Map", "another map");
             fs::remove(f / "tile.png");
             fs::create_symlink("other.Map", f / "tile.png");
             return TExport{f / "town.Map", f / "town.tmx"};
         },
         "Cannot create file {}/tile.png: a link to {}/other.Map, which is not a PNG picture"},
        {"OUT a folder",
         [](const fs::path &f) {
             fs::create_directory(f / "out.tmx");
             return TExport{f / "town.Map", f / "out.tmx"};
         },
         "Cannot create file {}/out.tmx: not a regular file"},
        {"OUT read-only",
         [](const fs::path &f) {
             WriteBytes(f / "out.tmx", "kept");
             fs::permissions(f / "out.tmx", fs::perms::owner_read | fs::perms::group_read);
             return TExport{f / "town.Map", f / "out.tmx"};
         },
         "Cannot create file {}/out.tmx: read-only file"},
        {"OUT a loop of links",
         [](const fs::path &f) {
             fs::create_symlink("loop.tmx", f / "loop.tmx");
             return TExport{f / "town.Map", f / "loop.tmx"};
         },
         "Cannot create file {}/loop.tmx: Too many levels of symbolic links"},
        {"OUT a name of 256 bytes",
         [](const fs::path &f) {
             return TExport{f / "town.Map", f / (std::string(252, 'a') + ".tmx")};
         },
         "Cannot create file {}/" + std::string(252, 'a') + ".tmx: the name is too long"},
        {"a picture a folder",
         [](const fs::path &f) {
             fs::create_directory(f / "box.png");
             return TExport{f / "town.Map", f / "town.tmx"};
         },
         "Cannot create file {}/box.png: not a regular file"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        const fs::path folder = fs::path(dir.path().toStdString()) / std::to_string(++number);
        fs::create_directory(folder);
        WriteBytes(folder / "town.Map", "the map");
        WriteBytes(folder / "tile.png", "the designer's own picture");
        const TExport request = c.Setup(folder);
        const auto before = Snapshot(folder);
        try {
            WriteExportFiles(request.Map, request.Out, "<map/>");
            ADD_FAILURE() << "written";
        } catch (const EStreamError &error) {
            EXPECT_EQ(error.what(), Replaced(c.Message, folder.string()));
        }
        EXPECT_EQ(Snapshot(folder), before);
    }
}

// Pictures replace files of their names, and go through a link to a picture.
TEST(TiledExportFiles, PicturesReplaceTheirNamesAndFollowLinksToPictures)
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    fs::create_directory(folder / "art");
    WriteBytes(folder / "art" / "old.png", "\x89PNG\r\n\x1a\nan old picture");
    fs::create_symlink("art/old.png", folder / "tile.png");
    WriteBytes(folder / "box.png", "the designer's own picture");
    WriteBytes(folder / "town.Map", "the map");
    WriteExportFiles(folder / "town.Map", folder / "town.tmx", "<map/>");
    const auto after = Snapshot(folder);
    EXPECT_EQ(after.at("tile.png"), "link to art/old.png");
    EXPECT_EQ(after.at("art/old.png"), SheetPicture(GroundPage).toStdString());
    EXPECT_EQ(after.at("building.png"), SheetPicture(BuildingPage).toStdString());
    EXPECT_EQ(after.at("box.png"), SheetPicture(BoxPage).toStdString());
    EXPECT_EQ(after.at("town.tmx"), "<map/>");
    EXPECT_EQ(after.at("town.Map"), "the map");
}
} // namespace
