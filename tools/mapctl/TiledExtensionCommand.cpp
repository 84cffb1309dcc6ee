#include "MapctlCommands.h"

#include "MapFile.h"
#include "MapTiles.h"
#include "OutputTargets.h"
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

std::span<const std::uint8_t> BytesOf(const QByteArray &bytes)
{
    return std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
}

bool IsLink(const fs::path &path)
{
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error));
}

// A link in the folder is the install's own name, whatever it leads to: it is replaced, never
// written through. Every other name is checked as any output is, all before the first write.
void CheckTargets(const fs::path &folder, const std::vector<TExtensionFile> &files)
{
    std::error_code error;
    if (!fs::exists(folder, error))
        return;
    std::vector<TOutputTarget> targets;
    for (const TExtensionFile &file : files)
        if (!IsLink(folder / file.Name))
            targets.push_back({folder / file.Name, TOutputKind::Other});
    CheckOutputTargets({}, targets);
}

void Install(const fs::path &folder)
{
    const std::vector<TExtensionFile> files = ExtensionFiles();
    CheckTargets(folder, files);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw EFCreateError(MessagePath(folder), ErrorCause(error.value()));
    for (const TExtensionFile &file : files) {
        const fs::path target = folder / file.Name;
        if (IsLink(target))
            fs::remove(target, error);
        if (error)
            throw EFCreateError(MessagePath(target), ErrorCause(error.value()));
        WriteFileWithoutLoss(ResolveWriteTarget(target), BytesOf(file.Bytes));
    }
    std::cout << "installed " << MessagePath(folder) << '\n';
}

// Only the files the install puts there, then the folder if nothing else is left in it.
void Remove(const fs::path &folder)
{
    int removed = 0;
    for (const TExtensionFile &file : ExtensionFiles()) {
        const fs::path path = folder / file.Name;
        std::error_code error;
        if (fs::remove(path, error))
            ++removed;
        else if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
            throw EMapError("Cannot remove file " + MessagePath(path) + ": " + ErrorCause(error.value()));
    }
    // A folder that still holds something of the user's stays; a file of that name is not ours.
    std::error_code notEmpty;
    if (fs::is_directory(fs::symlink_status(folder, notEmpty)))
        fs::remove(folder, notEmpty);
    if (removed == 0)
        std::cout << "nothing to remove: " << MessagePath(folder) << " holds no file of the extension\n";
    else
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
