// The fighters whose command interpreters exist, and their entry points on the two sides.
// A fighter without an entry here has no interpreter yet: its command step runs nothing.
#pragma once
#include "commands/CommandEngine.h"

namespace commands {

extern const CommandMember kMember21A;

// The member of a fighter code (exact comparison), or nullptr.
const CommandMember* FindMember(const char* fighterId);

}  // namespace commands

void FCommand21A();
void SCommand21A();
