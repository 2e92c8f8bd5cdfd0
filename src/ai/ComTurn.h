// The computer turn of the two-fighter duel.
//
// A duel tick calls ComTurn once per tick, after input polling and the players' input decoder
// (which turns the human side's stick and buttons into its request) and before the commit step
// and the command interpreters. Before the fight it keeps the pre-fight message up (a stage
// banner in the endless challenge, else the pre-battle line), keeps both fighters harmless and
// waits for the human side's punch or kick; from then on it runs the side step of the
// computer-driven side, which calls the fighter's own decision routine (its member,
// ComMembers.h) and then applies the rules every computer fighter shares.
//
// The computer side writes only what a human side's input would fill (RequestedAction, Stick,
// InAction), so the commit step, the command interpreters and the hit checks treat both sides
// alike. Duel thread only.
#pragma once
#include <cstdint>

void ComTurn();
void FComStep();
void SComStep();
// One routine for both side steps (side 1 = player 1, 2 = player 2).
void ComStep(int side);

// The random number handed to a member: FrameRandom for player 1, FrameRandom - 1 for player 2
// (so -1 when FrameRandom is 0).
int32_t ComRandom(int side);
// The level test: passes when the residue (ComRandom % 100, or % 70) is at most ComLevel in the
// story (GameMode 0) or at most the side's own Level otherwise.
bool ComGate(int side, int32_t residue);

// The member of a fighter code (the dispatch by FighterId, with the 8A form test).
using ComMemberFn = void (*)(int side, int32_t comRandom);
ComMemberFn ComMemberFor(const char* fighterId, int32_t form);

// The endless challenge's stage banner for round n ("This is 12th stage.\nPress ...") into buf.
void FormatStageBanner(char* buf, int size, int32_t round);
