#include "MapctlCommands.h"

#include "MapFile.h"

const TCommandDeclaration CheckDeclaration{.Name = "check", .Arguments = "FILE", .Summary = "exit 0 when FILE loads"};

int CheckCommand(const TCommandArgs &args)
{
    TMapDocument document;
    LoadMapFile(std::string(args.Positionals().front()), document);
    return 0;
}
