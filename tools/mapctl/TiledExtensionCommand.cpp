#include "MapctlCommands.h"

#include "MapFile.h"
#include "MapTiles.h"
#include "StreamErrors.h"
#include "TiledSheets.h"

#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <span>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Where Tiled 1.8 looks for extensions: only in the user's configuration, never a system folder.
fs::path ExtensionFolder()
{
    const char *config = std::getenv("XDG_CONFIG_HOME");
    const char *home = std::getenv("HOME");
    if (config && *config)
        return fs::path(config) / "tiled" / "extensions" / "mapedit";
    if (!home || !*home)
        throw EUsageError("tiled-extension: neither XDG_CONFIG_HOME nor HOME is set");
    return fs::path(home) / ".config" / "tiled" / "extensions" / "mapedit";
}

struct TExtensionFile
{
    fs::path Name;
    QByteArray Bytes;
};

QByteArray Resource(const char *path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the program holds no " + std::string(path));
    return file.readAll();
}

// The script, the sheets it names and the path of this mapctl, which the script runs.
std::vector<TExtensionFile> ExtensionFiles()
{
    std::vector<TExtensionFile> files = {{"mapedit-map.js", Resource(":/tiled/mapedit-map.js")}};
    for (const int page : TilePages)
        files.push_back({SheetPictureName(page).toStdString(), SheetPicture(page)});
    files.push_back({"mapctl-path.txt", QByteArray::fromStdString(fs::read_symlink("/proc/self/exe").string() + '\n')});
    return files;
}

void Install(const fs::path &folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw EFCreateError(MessagePath(folder), error.message());
    for (const TExtensionFile &file : ExtensionFiles())
        WriteFileWithoutLoss(
            ResolveWriteTarget(folder / file.Name),
            std::span(reinterpret_cast<const std::uint8_t *>(file.Bytes.constData()), std::size_t(file.Bytes.size())));
    std::cout << "installed " << MessagePath(folder) << '\n';
}

// Only the files the install puts there, then the folder if nothing else is left in it.
void Remove(const fs::path &folder)
{
    for (const TExtensionFile &file : ExtensionFiles())
        fs::remove(folder / file.Name);
    std::error_code notEmpty;
    fs::remove(folder, notEmpty);
    std::cout << "removed " << MessagePath(folder) << '\n';
}

constexpr TValueDeclaration TiledExtensionArguments[] = {{"install|remove"}};
} // namespace

const TCommandDeclaration TiledExtensionDeclaration{
    .Name = "tiled-extension",
    .Arguments = TiledExtensionArguments,
    .Summary =
        "put into (or take from) this user's Tiled extensions the format that opens and saves .Map files in Tiled",
    .Details = "Tiled 1.8 reads extensions only from $XDG_CONFIG_HOME/tiled/extensions (~/.config/tiled/extensions);\n"
               "install writes mapedit/ there: the script, the sheets' pictures and this mapctl's path.\n",
};

int TiledExtensionCommand(const TCommandArgs &command)
{
    const std::string_view action = command.Positionals()[0];
    if (action != "install" && action != "remove")
        throw EUsageError("tiled-extension: say install or remove, not '" + std::string(action) + "'");
    if (action == "install")
        Install(ExtensionFolder());
    else
        Remove(ExtensionFolder());
    return FinishStandardOutput(0);
}
