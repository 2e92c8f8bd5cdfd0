/*
 * Reloads the data of the computer-controlled side. It sets that side's parameters, may pick
 * colours, then loads data packs for each form the fighter uses, with folder names built from its
 * id and form number, and reads that side's save through Fload or Sload. OneForm lists ids that
 * have only form 0. The skill mask and the id "6A" decide how many further forms are loaded.
 */
#include "story/Reload.h"

#include <cstdio>
#include <cstring>

#include "flow/FighterTable.h"
#include "flow/Save.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "state/ConfigValues.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"

namespace {

bool OneForm(const char* code, bool narrow) {
    static const char* const kOne[] = {"9A",  "1A",  "11A", "15A", "12A", "13A", "14A", "16A", "17A",
                                       "18A", "20A", "21A", "7A",  "10A", "22A", "23A", "24A", "25A"};
    // The narrow check uses only the first 14 codes, so the last four ids are not treated as
    // single-form in ReloadEnemyTwoForms.
    const int n = narrow ? 14 : 18;
    for (int i = 0; i < n; ++i)
        if (std::strcmp(code, kOne[i]) == 0) return true;
    return false;
}

constexpr int32_t kFormMask = 0xF4240;

// Pack sets go into both fighters' form-0 folders: set 5 when asked, set 2 when either number is
// 1, set 3 when either is 11, and set 4 always.
void LoadExtraSets(const char* code, const char* other, int32_t a, int32_t b, bool setFive) {
    char mine[32], theirs[32];
    // %.16s caps the id at 16 characters, so the name with its trailing 0 always fits.
    std::snprintf(mine, sizeof mine, "%.16s0", code);
    std::snprintf(theirs, sizeof theirs, "%.16s0", other);
    auto both = [&](int set) {
        LoadPack(mine, set);
        LoadPack(theirs, set);
    };
    if (setFive) both(5);
    if (a == 1 || b == 1) both(2);
    if (a == 11 || b == 11) both(3);
    both(4);
}

// Each form first rereads the side's save, then loads pack 0 from the form's own folder and pack 1
// from the form-0 folder.
void LoadForm(int side, const char* code, int form) {
    char name[64];
    ReloadSaveName(side, name, sizeof name);
    if (side == 1) Fload(name);
    else Sload(name);
    char folder[32];
    std::snprintf(folder, sizeof folder, "%.16s%d", code, form);
    LoadPack(folder, 0);
    std::snprintf(folder, sizeof folder, "%.16s0", code);
    LoadPack(folder, 1);
}

} // namespace

void ReloadSaveName(int side, char* out, size_t size) {
    const FighterState& f = Fighter(side);
    const bool computer = f.ControlDigits % 10 != 0;
    // A computer side (last control digit nonzero) in GameMode 0 uses the shared ComLevel.
    // Otherwise dummies and computers use their own Level (level 7 gives com_007.sav), and a human
    // side reads SaveName.
    if (computer && GameMode == 0) std::snprintf(out, size, "com_%03d.sav", static_cast<int>(ComLevel));
    else if (f.DummyMode != 0 || computer) std::snprintf(out, size, "com_%03d.sav", static_cast<int>(f.Level));
    else std::snprintf(out, size, "%s", SaveName);
}

void ReloadEnemy() {
    const int side = HumanSide > 1 ? 1 : 2;
    FighterState& f = Fighter(side);
    const FighterState& o = Fighter(side == 1 ? 2 : 1);
    SetFighterParams(side);
    char code[20], other[20];
    std::snprintf(code, sizeof code, "%s", f.FighterId);
    std::snprintf(other, sizeof other, "%s", o.FighterId);
    const int32_t a = f.FighterNo, b = o.FighterNo;
    const bool formSkill = ((f.Skills | o.Skills) & kFormMask) != 0;
    if (GameMode == 0) PickFighterColours();
    const bool six = std::strcmp(code, "6A") == 0;
    // Trace: id "6A" loads forms 0 to 3, a single-form id loads only form 0, and any other id
    // loads form 0 plus form 1 when either fighter has a masked skill.
    for (int i = 0; i <= 3; ++i) {
        if (i > 0 && OneForm(code, false)) break;
        if (!six && ((i > 0 && !formSkill) || i > 1)) break;
        // Extra sets are loaded once, before form 0.
        if (i == 0) LoadExtraSets(code, other, a, b, true);
        LoadForm(side, code, i);
    }
}

int32_t ReloadEnemyTwoForms() {
    const int side = HumanSide > 1 ? 1 : 2;
    FighterState& f = Fighter(side);
    const FighterState& o = Fighter(side == 1 ? 2 : 1);
    SetFighterParams(side);
    char code[20], other[20];
    std::snprintf(code, sizeof code, "%s", f.FighterId);
    std::snprintf(other, sizeof other, "%s", o.FighterId);
    const int32_t a = f.FighterNo, b = o.FighterNo;
    const bool six = std::strcmp(code, "6A") == 0;
    for (int i = 0; i <= 1; ++i) {
        if (i > 0 && OneForm(code, true)) break;
        if (i > 0 && !six && (f.Skills & kFormMask) == 0) break;
        if (i == 0 && (UnlockBits & 1)) LoadExtraSets(code, other, a, b, GameMode == 0);
        LoadForm(side, code, i);
        if (QuitRequested.load()) break;
    }
    return 1;
}
