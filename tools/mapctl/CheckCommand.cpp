#include "MapctlCommands.h"

#include "MapFile.h"

int CheckCommand(TArgs args)
{
    if (args.size() != 1)
        throw EUsageError("check takes one FILE");
    TMapDocument document;
    LoadMapFile(std::string(args.front()), document);
    return 0;
}
