#pragma once

#include "CommandSpec.h"

#include <string>

/// "play FILE [--seed N] [--bot P]...": the command's name, arguments and options on one line.
std::string CommandSynopsis(const TCommandSpec &declaration);

/// What `mapctl help CMD` prints: the synopsis, the summary, one line an option, the details.
std::string CommandHelp(const TCommandSpec &declaration);
