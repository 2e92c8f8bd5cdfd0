// The fighters whose command interpreters exist, and their entry points on the two sides.
// A fighter without an entry here has no interpreter yet: its command step runs nothing.
#pragma once
#include "commands/CommandEngine.h"

namespace commands {

extern const CommandMember kMember1A;
extern const CommandMember kMember2A;
extern const CommandMember kMember3A;
extern const CommandMember kMember4A;
extern const CommandMember kMember5A;
extern const CommandMember kMember6A;
extern const CommandMember kMember7A;
extern const CommandMember kMember8A;
extern const CommandMember kMember9A;
extern const CommandMember kMember10A;
extern const CommandMember kMember11A;
extern const CommandMember kMember12A;
extern const CommandMember kMember13A;
extern const CommandMember kMember17A;
extern const CommandMember kMember18A;
extern const CommandMember kMember19A;
extern const CommandMember kMember20A;
extern const CommandMember kMember14A;
extern const CommandMember kMember15A;
extern const CommandMember kMember16A;
extern const CommandMember kMember21A;

// The member of a fighter code (exact comparison), or nullptr.
const CommandMember* FindMember(const char* fighterId);

}  // namespace commands

void FCommand1A();
void SCommand1A();
void FCommand2A();
void SCommand2A();
void FCommand3A();
void SCommand3A();
void FCommand7A();
void SCommand7A();
void FCommand9A();
void SCommand9A();
void FCommand10A();
void SCommand10A();
void FCommand12A();
void SCommand12A();
void FCommand13A();
void SCommand13A();
void FCommand17A();
void SCommand17A();
void FCommand18A();
void SCommand18A();
void FCommand19A();
void SCommand19A();
void FCommand20A();
void SCommand20A();
void FCommand21A();
void SCommand21A();
void FCommand4A();
void SCommand4A();
void FCommand5A();
void SCommand5A();
void FCommand6A();
void SCommand6A();
void FCommand8A();
void SCommand8A();
void FCommand11A();
void SCommand11A();
void FCommand14A();
void SCommand14A();
void FCommand15A();
void SCommand15A();
void FCommand16A();
void SCommand16A();
