/*
 * Converts a Tiled map given as .tmx, .tmj or .json into the game's map file. The format is chosen
 * from IN's ending, and the file is imported. Each warning gathered on the way is printed to
 * standard error under IN's name. The document is then built and written the same way `edit` saves
 * it.
 */
#include "MapctlCommands.h"

#include "MapFile.h"
#include "TiledImport.h"

#include <iostream>

namespace
{
// The one place import saves: the editor's own save, as `edit` makes it.
void SaveAsTheEditorDoes(const std::filesystem::path &file, const TMapDocument &document)
{
    const TMapFileBytes bytes = BuildMapFile(document);
    // The rate message goes to standard output before the write, so it is printed even when the
    // write then throws.
    std::cout << RateMessage(bytes.Rate) << std::endl;
    WriteFileWithoutLoss(file, bytes.Bytes);
}

constexpr TValueDeclaration ImportArguments[] = {{"IN.tmx|IN.tmj", TValueRole::Input},
                                                 {"OUT.Map", TValueRole::OutputMap}};
} // namespace

const TCommandDeclaration ImportDeclaration{
    .Name = "import",
    .Arguments = ImportArguments,
    .Summary = "a Tiled map of a field, saved as the editor does",
};

int ImportCommand(const TCommandArgs &command)
{
    // The constructor of TCommandArgs has already checked that there are exactly two positionals,
    // one for each entry of ImportArguments, so indexes 0 and 1 are in range.
    const TArgs args = command.Positionals();
    const QString in = QString::fromUtf8(args[0]);
    const std::optional<TTiledFormat> format = TiledFormatOf(in);
    if (!format)
        throw EUsageError("import: IN must end in .tmx, .tmj or .json");
    const TImportedMap imported = ImportTiledFile(in, *format);
    // Warnings never stop the import: the document is saved after them.
    for (const std::string &warning : imported.Warnings)
        std::cerr << args[0] << ": warning: " << warning << '\n';
    SaveAsTheEditorDoes(std::string(args[1]), imported.Document);
    return 0;
}
