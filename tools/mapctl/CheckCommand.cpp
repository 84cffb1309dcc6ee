/*
 * Declares the check command, which succeeds exactly when its one map loads.
 */
#include "MapctlCommands.h"

namespace
{
constexpr TValueDeclaration CheckArguments[] = {{"FILE", TValueRole::Map}};
} // namespace

const TCommandDeclaration CheckDeclaration{
    .Name = "check", .Arguments = CheckArguments, .Summary = "exit 0 when FILE loads"};

int CheckCommand(const TCommandArgs &args)
{
    args.Map();
    return 0;
}
