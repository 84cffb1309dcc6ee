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
    std::cout << RateMessage(bytes.Rate) << std::endl;
    WriteFileWithoutLoss(file, bytes.Bytes);
}
} // namespace

int ImportCommand(TArgs args)
{
    for (const std::string_view arg : args)
        if (arg.starts_with("--"))
            throw EUsageError("import: unknown option '" + std::string(arg) + "'");
    if (args.size() != 2)
        throw EUsageError("import takes IN.tmx|IN.tmj OUT.Map");
    const QString in = QString::fromUtf8(args[0]);
    const std::optional<TTiledFormat> format = TiledFormatOf(in);
    if (!format)
        throw EUsageError("import: IN must end in .tmx, .tmj or .json");
    const TImportedMap imported = ImportTiledFile(in, *format);
    for (const std::string &warning : imported.Warnings)
        std::cerr << args[0] << ": warning: " << warning << '\n';
    SaveAsTheEditorDoes(std::string(args[1]), imported.Document);
    return 0;
}
