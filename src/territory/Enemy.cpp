// Filling the enemy slots and naming their actions.
#include "territory/Territory.h"
#include "territory/Enemy.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "state/Zoom.h"
#include "state/ConfigValues.h"
#include "flow/FighterTable.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/Camera.h"
#include "shell/Screen.h"
#include "territory/BlockNumbers.h"

namespace {


// The "%s" format copies the name as plain text; a name longer than ActionName is cut to fit, and
// the result always ends in a terminator.
void SetName(EnemySlot& e, const char* name) { std::snprintf(e.ActionName, sizeof e.ActionName, "%s", name); }

// One row of kKindData; SetEnemyKindData copies the scale for the stage width, Height and Speed
// into the slot.
struct KindData {
    int32_t ScaleSmall, ScaleLarge, Height, Speed;
};

// Per fighter number 1..25: scale % (stage narrower than 1000 / otherwise), height, speed.
constexpr KindData kKindData[25] = {
    {240, 120, 150, 10}, {111, 88, 161, 10}, {60, 60, 125, 10},   {150, 120, 141, 10}, {162, 130, 102, 9},
    {150, 120, 115, 8},  {164, 115, 160, 10}, {125, 125, 97, 10}, {142, 100, 159, 10}, {137, 110, 142, 10},
    {100, 100, 150, 8},  {100, 100, 190, 10}, {125, 125, 155, 10}, {110, 110, 130, 10}, {130, 130, 142, 11},
    {100, 100, 119, 9},  {100, 100, 40, 9},   {115, 115, 150, 10}, {150, 100, 172, 10}, {100, 100, 100, 9},
    {100, 100, 80, 9},   {200, 200, 100, 9},  {100, 100, 100, 9},  {200, 200, 100, 0},  {125, 125, 125, 0},
};

// The attack file of the slot's current name, or null.
std::shared_ptr<const FileBlock> FindAttackFile(const EnemySlot& e) {
    // The path is "<number>A<form>\<name>_attack.txt", with number Kind % 100 and form Kind / 100;
    // for example Kind 212 in "mp" gives "12A2\mp_attack.txt".
    char path[100];
    const int32_t kind = e.Kind;
    std::snprintf(path, sizeof path, "%dA%d\\%s_attack.txt", kind % 100, kind / 100, e.ActionName);
    return FindCachedBlock(path);
}

// Picks a generic name from the action's group when the action's own name has no attack file.
// Action 44 gives "ldamage" and 62 gives "fwalk", and any action not listed gives "stand".
const char* FallbackName(int32_t action) {
    if (OneOf(action, {5, 23, 45})) return "mdamage";
    if (OneOf(action, {6, 24, 43, 44, 57, 82, 83})) return "ldamage";
    if (OneOf(action, {3, 22, 51, 52})) return "gard";
    if (action == 62) return "fwalk";
    if (action == 63) return "bwalk";
    if (OneOf(action, {34, 35, 36, 59, 60, 61, 78, 79, 80})) return "jump";
    if (OneOf(action, {7, 8, 10, 11, 13, 14, 15, 16, 26, 27, 29, 30, 55, 56, 70, 71, 72, 73, 74, 81})) return "sp";
    if (OneOf(action, {37, 38, 40, 41})) return "jsp";
    return "stand";
}

// The name table, before the per-kind substitutions.
void NameFromTable(int slot) {
    // Tests run in this order, so the first match wins. For example action 51 gives "block" before
    // any later range is checked. Branches without a match in the table fall through to the
    // jump/stand default.
    EnemySlot& e = EnemySlots[slot];
    const int32_t a = e.Action;
    // Each group is indexed by its offset from the first action of its range: 7..12 map onto
    // kBasic, 26..31 onto kCrouch and 37..42 onto kAir. For example action 9 gives "lp".
    static const char* const kBasic[] = {"sp", "mp", "lp", "sk", "mk", "lk"};
    static const char* const kCrouch[] = {"csp", "cmp", "clp", "csk", "cmk", "clk"};
    static const char* const kAir[] = {"jsp", "jmp", "jlp", "jsk", "jmk", "jlk"};
    static const char* const kSpecialG[] = {"specialG", "specialH", "specialI", "specialJ", "specialK"};
    static const char* const kSpecialA[] = {"specialA", "specialB", "specialC", "specialD"};
    static const char* const kWin[] = {"win2", "win3", "win4"};
    // Only crouch, walks, jumps and the default branch set the cancel phase. Every other action
    // leaves AttackData[EnemyCancelPhase] as it was.
    bool cancellable = false;
    if (a == 4) SetName(e, "block");
    else if (a == 5) SetName(e, "mdamage");
    else if (a == 23) SetName(e, "cdamage");
    else if (a == 24 || a == 82) SetName(e, "lcdamage");
    else if (a == 43 || a == 83) SetName(e, "adamage");
    else if (a == 6) SetName(e, "ldamage");
    else if (a == 44) SetName(e, "sldamage");
    else if (a == 45) SetName(e, "swinged");
    else if (a == 46) SetName(e, "rolled");
    else if (a == 47) SetName(e, "intro");
    else if (a == 25) {
        SetName(e, "burst");
        // The frame restarts only on entering burst, not on each tick it stays in it.
        if (e.PrevAction != 25) e.Frame = 0;
    } else if (a == 85) SetName(e, "switch");
    else if (a == 57) SetName(e, "throwed");
    else if (a == 32) SetName(e, "win");
    else if (a >= 48 && a <= 50) SetName(e, kWin[a - 48]);
    else if (a == 33) SetName(e, e.Life % 10000 <= 0 ? "lose" : "lose1");
    else if (a == 3) SetName(e, "gard");
    else if (a == 22) SetName(e, "cgard");
    else if (a == 51) SetName(e, "block");
    else if (a == 52) SetName(e, "lblock");
    else if (a >= 13 && a <= 16) SetName(e, kSpecialA[a - 13]);
    else if (a == 55) SetName(e, "specialE");
    else if (a == 56) SetName(e, "specialF");
    else if (a >= 70 && a <= 74) SetName(e, kSpecialG[a - 70]);
    else if (a == 19) { SetName(e, "crouch"); cancellable = true; }
    else if (a == 1) { SetName(e, e.Facing == 1 ? "fwalk" : "bwalk"); cancellable = true; }
    else if (a == 2) { SetName(e, e.Facing == -1 ? "fwalk" : "bwalk"); cancellable = true; }
    else if (OneOf(a, {34, 35, 36, 78, 79, 80})) { SetName(e, "jump"); cancellable = true; }
    else if (OneOf(a, {59, 60, 61})) { SetName(e, "hjump"); cancellable = true; }
    else if (a == 62) SetName(e, "step");
    else if (a == 63) SetName(e, "bstep");
    else if (a >= 7 && a <= 12) SetName(e, kBasic[a - 7]);
    else if (a >= 26 && a <= 31) SetName(e, kCrouch[a - 26]);
    else if (a >= 37 && a <= 42) SetName(e, kAir[a - 37]);
    else {
        // An enemy whose Pos.Y is less than its GroundY counts as airborne and gets "jump". Number
        // 23 never gets "jump" here.
        SetName(e, (e.Pos.Y < e.GroundY && e.Kind % 100 != 23) ? "jump" : "stand");
        cancellable = true;
    }
    if (cancellable) e.AttackData[EnemyCancelPhase] = 1;
}

// Per-number overrides applied after the table. The `to` helper also rewrites Action, so the
// fallback lookup and the timing see the substituted action. A bare SetName changes only the name.
void Substitute(int slot) {
    EnemySlot& e = EnemySlots[slot];
    const int32_t a = e.Action;
    const int32_t number = e.Kind % 100;
    // Bit 0 of UnlockBits decides whether numbers 24 and 25 keep their special actions or drop to
    // "sp" or "stand".
    const bool unlocked = (UnlockBits & 1) != 0;
    auto to = [&](const char* name, int32_t action) {
        SetName(e, name);
        e.Action = action;
    };
    const std::initializer_list<int32_t> jumps = {34, 35, 36, 59, 60, 61, 78, 79, 80};
    if (number == 11 || number == 17) {
        if (OneOf(a, {7, 10, 26, 29})) to("sp", 7);
        else if (OneOf(a, jumps)) SetName(e, "jump");
        else if (OneOf(a, {8, 11, 27, 30})) to("mp", 8);
        else if (OneOf(a, {37, 38, 40, 41})) to("jsp", 37);
    } else if (number == 21) {
        // Number 21 picks "cdamage" in the air and "mdamage" on the ground for every damage
        // action, keeping the action number.
        if (OneOf(a, {5, 6, 23, 24, 43, 45, 57, 82, 83})) SetName(e, e.Pos.Y < e.GroundY ? "cdamage" : "mdamage");
        else if (OneOf(a, {3, 22})) SetName(e, "gard");
        else if (OneOf(a, {51, 52})) SetName(e, "block");
        else if (OneOf(a, jumps)) SetName(e, "jump");
        else if (OneOf(a, {7, 8, 10, 11, 26, 27, 29, 30})) to("sp", 7);
        else if (OneOf(a, {37, 38, 40, 41})) to("jsp", 37);
    } else if (number == 24) {
        if (OneOf(a, {5, 6, 23, 24, 43, 44, 45, 57, 82, 83})) to("ldamage", 6);
        else if (OneOf(a, {1, 2, 3, 22, 51, 52, 58})) to("stand", 0);
        else if (OneOf(a, {13, 16, 55, 56})) unlocked ? to("specialA", 13) : to("sp", 7);
        else if (OneOf(a, {14, 70, 71})) unlocked ? to("specialB", 14) : to("sp", 7);
        else if (OneOf(a, {15, 72, 73})) unlocked ? to("specialC", 15) : to("sp", 7);
        else if (OneOf(a, jumps)) to("stand", 0);
        else if (OneOf(a, {7, 8, 10, 11, 26, 27, 29, 30, 37, 38, 40, 41})) to("sp", 7);
    } else if (number == 25) {
        // Number 25 keeps only action 32, action 7, or 13..15 when unlocked; anything else becomes
        // "stand" with action 0.
        if (!(a == 32 || a == 7 || (OneOf(a, {13, 14, 15}) && unlocked))) to("stand", 0);
    }
}

} // namespace

void LoadEnemyData(int32_t number, int32_t form) {
    // Nothing loads when either player already uses this fighter number.
    if (number == Player1.FighterNo || number == Player2.FighterNo) return;
    const int32_t h = HumanFighter().FighterNo;
    if (GameMode == 0) PickFighterColours();
    char folder[32], humanFolder[32];
    std::snprintf(folder, sizeof folder, "%dA0", number);
    std::snprintf(humanFolder, sizeof humanFolder, "%dA0", h);
    // Form 0 adds the shared packs. Pack 2 is loaded for both folders when either side is number
    // 1, and pack 3 when either is number 11. Pack 4 always loads for both folders.
    if (form == 0) {
        LoadPack(folder, 5);
        if (h == 1 || number == 1) {
            LoadPack(folder, 2);
            LoadPack(humanFolder, 2);
        }
        if (h == 11 || number == 11) {
            LoadPack(folder, 3);
            LoadPack(humanFolder, 3);
        }
        LoadPack(folder, 4);
        LoadPack(humanFolder, 4);
        if ((UnlockBits & 1) != 0 && number == 17) LoadPack("17A0", 4);
    }
    // Packs 0 and 1 of "<number>A<form>" load for every form.
    std::snprintf(folder, sizeof folder, "%dA%d", number, form);
    LoadPack(folder, 0);
    LoadPack(folder, 1);
}

void LoadEnemyKinds() {
    // The scan stops at the first slot whose number (Kind % 100) is 0. For example, Kind 312 loads
    // number 12 with form 3. Each slot scanned is then emptied, and a kind held by two slots is
    // loaded twice.
    for (int i = 0; i < EnemySlotCount && EnemySlots[i].Kind % 100 != 0; ++i) {
        const int32_t kind = EnemySlots[i].Kind;
        LoadEnemyData(kind % 100, kind / 100);
        EnemySlots[i].Kind = 0;
    }
}

int32_t SpawnEnemies(int32_t kind, int32_t life, int32_t x, int32_t y, float sizeFactor, int32_t count) {
    int32_t filled = 0;
    // Occupied slots already holding `kind` count toward `count`. For example, count 3 with one
    // such slot fills at most two free slots. A count of 0 or less fills nothing and returns 0.
    for (int i = 0; i < EnemySlotCount && count > 0; ++i) {
        EnemySlot& e = EnemySlots[i];
        if (e.Kind != 0) {
            if (e.Kind == kind) --count;
            continue;
        }
        e.Kind = kind;
        e.Pos.X = x;
        e.Pos.Y = y;
        // Action 47 is named "intro" by the name table.
        e.Action = 47;
        // Life is capped at 9999 and packed as l * 10001, so maximum and current both start at l.
        // For example, 500 becomes 5000500.
        const int32_t l = life < 9999 ? life : 9999;
        e.Life = l * 10001;
        e.Facing = -HumanFighter().Facing;
        SetEnemyKindData(i);
        // sizeFactor scales the kind's scale after the stage-width and ScaleX adjustments.
        e.Scale = static_cast<int32_t>(static_cast<float>(e.Scale) * sizeFactor);
        --count;
        filled = 1;
    }
    return filled;
}

void SetEnemyKindData(int slot) {
    EnemySlot& e = EnemySlots[slot];
    const int32_t number = e.Kind % 100;
    // Numbers outside 1..25 leave Scale, Height, Speed and GroundY unchanged.
    if (number < 1 || number > 25) return;
    const KindData& k = kKindData[number - 1];
    e.Scale = StageWidth < 1000 ? k.ScaleSmall : k.ScaleLarge;
    e.Height = k.Height;
    e.Speed = k.Speed;
    e.Scale = static_cast<int32_t>(static_cast<float>(e.Scale) * ScaleX);
    int32_t zoom = ZoomDenominator;
    if (zoom == 0) zoom = 1;  // never 0 in play; keeps the divisions safe
    const int32_t stage = StageScale;
    const int32_t scale = e.Scale;
    // Each term is divided by zoom on its own, with integer truncation, in 64 bits to avoid
    // overflow. The sum is screen height plus twice the camera's offset from home, minus the floor
    // margin and the scaled body height.
    const int64_t ground = static_cast<int64_t>(ScreenHeight) +
                           static_cast<int64_t>(CameraHomeY - CameraY) * 2 * stage / zoom -
                           static_cast<int64_t>(FloorMargin) * stage / zoom -
                           static_cast<int64_t>(e.Height) * scale / zoom;
    const int32_t logical = LogicalHeight != 0 ? LogicalHeight : 768;
    // The logical ground is mapped to screen height, using 768 when LogicalHeight is 0.
    e.GroundY = static_cast<int32_t>(static_cast<float>(ground) * static_cast<float>(ScreenHeight) / static_cast<float>(logical));
}

void SetEnemyActionName(int slot) {
    EnemySlot& e = EnemySlots[slot];
    // The table runs first, then the per-number override, and only then the attack-file lookup. If
    // no file exists, the fallback name comes from the possibly substituted action and the lookup
    // is retried.
    NameFromTable(slot);
    Substitute(slot);
    std::shared_ptr<const FileBlock> block = FindAttackFile(e);
    if (!block) {
        SetName(e, FallbackName(e.Action));
        block = FindAttackFile(e);
    }
    int32_t values[9] = {};
    const int n = block ? ReadBlockInts(*block, values, 9) : 0;
    // FrameCount changes only when all nine values are read; otherwise the earlier count stays.
    if (n >= 9) e.FrameCount = FrameCountFromFile(values[8]);
    // Attack values are taken only on the action's first frame. The hold and counter flags are
    // forced to 0 unless they are exactly 1.
    if (e.Frame == 1) {
        if (block) {
            for (int i = 0; i < 8 && i < n; ++i) e.AttackData[i] = values[i];
            if (e.AttackData[EnemyHoldFlag] != 1) e.AttackData[EnemyHoldFlag] = 0;
            if (e.AttackData[EnemyCounterFlag] != 1) e.AttackData[EnemyCounterFlag] = 0;
        } else {
            // Without any attack file, only strength, damage and effect kind are cleared; the
            // other entries keep their old values.
            e.AttackData[EnemyStrength] = 0;
            e.AttackData[EnemyDamage] = 0;
            e.AttackData[EnemyEffectKind] = 0;
        }
    }
}
