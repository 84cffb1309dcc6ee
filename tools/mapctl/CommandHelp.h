#pragma once

#include "CommandDeclaration.h"

#include <string>

/// "FILE OUT.png": the names of the command's positional arguments.
std::string ArgumentsSynopsis(const TCommandDeclaration &declaration);

/// "play FILE [--seed N] [--bot P]...": the command's name, arguments and options on one line.
std::string CommandSynopsis(const TCommandDeclaration &declaration);

/// What `mapctl help CMD` prints: the synopsis, the summary, one line an option, the details.
std::string CommandHelp(const TCommandDeclaration &declaration);
