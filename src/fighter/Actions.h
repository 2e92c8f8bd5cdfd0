// Action codes, action names and attack records.
//
// A fighter is a state machine over its action code (`Action`, 0..94; 94 = none / held / hidden,
// which also ends input patterns). Each tick, once the commit step and the command interpreter
// have settled `Action`, the naming step turns it into a short file stem in `ActionName`
// ("stand", "sp", "specialA", "throwAHIT" ...). The stem names every per-action data file of the
// fighter: its frame pictures, repeat tables, box files and its attack file
// "<code><form>\<name>_attack.txt", whose nine numbers are the attack record (strength, attack
// kind, hit reaction, damage, cancel phase, hold flag, effect kind, counter flag, frame count).
// The fuller variants of the naming step also turn a pre-jump into the jump, land a fighter
// that has been airborne long enough (with fall damage after a long fall) and drop a fighter
// that walked off a ledge.
//
// Mode thread only.
#pragma once
#include <cstdint>

struct FighterState;

// --- Action codes -------------------------------------------------------------------------
constexpr int32_t ActionStand = 0;
constexpr int32_t ActionWalkLeft = 1;   // walk towards stick code 1
constexpr int32_t ActionWalkRight = 2;  // walk towards stick code 2
constexpr int32_t ActionGuard = 3;
constexpr int32_t ActionBlock = 4;
constexpr int32_t ActionHit = 5;
constexpr int32_t ActionKnockDown = 6;
constexpr int32_t ActionThrowA = 17;
constexpr int32_t ActionThrowL = 18;
constexpr int32_t ActionCrouch = 19;
constexpr int32_t ActionCrouchGuard = 22;
constexpr int32_t ActionCrouchHit = 23;
constexpr int32_t ActionCrouchKnockDown = 24;
constexpr int32_t ActionBurst = 25;
constexpr int32_t ActionWin = 32;
constexpr int32_t ActionLose = 33;
constexpr int32_t ActionJump = 34;
constexpr int32_t ActionAirKnockDown = 43;
constexpr int32_t ActionSideBlow = 44;
constexpr int32_t ActionSwinged = 45;
constexpr int32_t ActionRolled = 46;
constexpr int32_t ActionIntro = 47;
constexpr int32_t ActionThrown = 57;
constexpr int32_t ActionLand = 58;
constexpr int32_t ActionPairedThrow = 67;
constexpr int32_t ActionSpecialN = 81;
constexpr int32_t ActionCrouchWalk = 84;
constexpr int32_t ActionPreJump = 86;
constexpr int32_t ActionFall = 87;
constexpr int32_t ActionHang = 89;
constexpr int32_t ActionNone = 94;
constexpr int32_t ActionCodeCount = 95;

// The name that every live naming routine gives a code whatever the state ("gard", "sp",
// "specialA" ...), or nullptr for the codes whose name depends on the state or is the default.
const char* FixedActionName(int32_t action);

// --- Attack files ---------------------------------------------------------------------------
// Reads up to `maxCount` whitespace-separated decimal integers from the cached file `path`
// (scanf "%d" rules: leading white space, an optional sign, digits; a value beyond 32 bits is
// clamped), never reading past the block's byte count. Stops at the first text that is not a
// number. Returns the number of values read, or -1 when the file is not in the cache.
int ReadCachedInts(const char* path, int32_t* values, int maxCount);

// Builds "<code><form>\<name>_attack.txt" into buf (bounded).
void BuildAttackPath(char* buf, int bufSize, const char* fighterId, int32_t form, const char* actionName);

// --- Naming step ----------------------------------------------------------------------------
// Round variant (territory round): player 1 names only; player 2 also ends a pre-jump and lands.
void FRoundActionName();
void SRoundActionName();
// Full variant (picture show of the story scene; older fight threads).
void FSetActionName();
void SSetActionName();

// Older naming routines that nothing calls (kept with their own smaller tables).
void FSetActionNameOldA();
void SSetActionNameOldA();
void FSetActionNameOldB();
void SSetActionNameOldB();
void FSetActionNameOldC();
void SSetActionNameOldC();

// The sounds of a hard landing.
extern const char* const LandingSoundHeavy;  // "common\ot\打撃大.ot"
extern const char* const LandingSoundMedium; // "common\ot\打撃中.ot"
// A hard landing puts the fighter down crouching: knocked down when its StunLength has reached
// `knockDownAt`, else hit (InAction 1). Returns the landing sound that goes with it.
const char* StartHardLanding(FighterState& me, int32_t knockDownAt);
