/*
 * Answers the adventure's questions about sides, locations, items and unlocks from the human's
 * save record and UnlockBits, and writes the start of an adventure. InitStoryStage picks the first
 * location and flags per fighter, SetStageEnemies writes the enemy slot kinds for the current
 * StoryStage, and SetIntroPosition moves the human during the intro pose. The lookups give 0,
 * false or an empty string for numbers outside their tables instead of indexing them.
 */
#include "story/Adventure.h"

#include "state/ConfigValues.h"
#include "state/EnemySlots.h"
#include "state/GameFlags.h"
#include "shell/Screen.h"
#include "state/Zoom.h"

namespace {

// Indexed by location number minus 1.
const char* const kNames[kLocationCount] = {
    "駅前広場", "朝霧商店街", "日影城跡", "天守広場", "地下１Ｆ", "地下３Ｆ", "地下４Ｆ", "地下２Ｆ", "朝霧道場",
    "教会",     "修道院",     "古刹",     "千年家",   "裏山",     "山道",     "山門",     "地上施設", "廃ビル",
};

// Indexed by the item's bit index in ItemBits.
const char* const kItems[22] = {
    "☆の鍵", "焼きたての肉", "腐った肉", "弾丸", "手榴弾", "おにぎり", "りんご", "スコッチ",
    "盾",     "日本刀",       "ライター", "箱",   "クナイ", "傘",       "算盤",   "斧",
    "卵",     "時計",         "テスト",   "壺",   "朝霧道場免許皆伝書", "真実の鏡",
};

// Unit of the intro positions; location 5, for example, puts the human at x = ScreenWidth - 280.
constexpr int32_t kEdgeMargin = 70;

} // namespace

// Location 18 maps to bit 18 while 1..17 map to bits 0..16, so bit 17 (0x20000) names no location;
// location 5 gives 0x10.
int32_t LocationBit(int32_t n) {
    if (n == 18) return 0x40000;
    if (n >= 1 && n <= 17) return 1 << (n - 1);
    return 0;
}

const char* LocationName(int32_t n) { return n >= 1 && n <= kLocationCount ? kNames[n - 1] : ""; }
const char* AdventureItemName(int index) { return index >= 0 && index < 22 ? kItems[index] : ""; }

// HumanSide 0 and 1 both count as side 1.
int HumanSideNo() { return HumanSide > 1 ? 2 : 1; }
FighterState& AdventureHuman() { return Fighter(HumanSideNo()); }

// Player 2 is checked first, so when both sides are computer-driven the answer is 2.
int ComputerSideNo() {
    if (Player2.ControlDigits % 10 != 0) return 2;
    if (Player1.ControlDigits % 10 != 0) return 1;
    return 0;
}

bool LocationOpen(int32_t n) {
    const int32_t bit = LocationBit(n);
    return bit != 0 && (AdventureHuman().SaveData.StageFlags & bit) != 0;
}

bool HoldsItem(int32_t bit) { return (AdventureHuman().SaveData.ItemBits & bit) != 0; }

bool FighterUnlocked(int32_t n) {
    // The n < 31 bound keeps the shift inside the unsigned word and off its top bit.
    return n >= 0 && n < 31 && (static_cast<uint32_t>(UnlockBits.load()) & (1u << n)) != 0;
}

// Each start flag is the start location's own bit: 0x200 is location 10, 0x2 location 2, 0x100
// location 9 and 0x1 location 1.
void InitStoryStage() {
    FighterState& h = AdventureHuman();
    switch (static_cast<int32_t>(h.FighterNo)) {
    case 5: h.SaveData.StageFlags = 0x200; StoryStage = 10; break;
    case 8: case 18: h.SaveData.StageFlags = 0x2; StoryStage = 2; break;
    case 12: h.SaveData.StageFlags = 0x100; StoryStage = 9; break;
    default: h.SaveData.StageFlags = 0x1; StoryStage = 1; break;
    }
    // Bit 0 alone: the first adventure item (code 31).
    h.SaveData.ItemBits = 1;
}

void SetStageEnemies() {
    // The opponent kind used by locations 6, 7, 8 and 17: 3 when the human is fighter 1, else 1.
    const int32_t e = AdventureHuman().FighterNo == 1 ? 3 : 1;
    // Writes the kinds into the slots from slot 0 in order; later slots keep their kinds, and
    // unlisted locations change no slot.
    auto set = [](std::initializer_list<int32_t> kinds) {
        int i = 0;
        for (int32_t k : kinds) EnemySlots[i++].Kind = k;
    };
    switch (StoryStage) {
    case 1: set({25, 24}); break;
    case 2: set({21, 20}); break;
    // Location 3 uses kind 14 once fighter 14 is unlocked, kind 17 before.
    case 3: set({FighterUnlocked(14) ? 14 : 17, 9}); break;
    case 5: set({11, 21, 22, 23, 3}); break;
    case 6: case 7: set({e, 21, 22}); break;
    case 8: set({e, 21, 23}); break;
    case 17: set({e, 11, 21, 22, 23}); break;
    case 18: set({20, 21, 5}); break;
    default: break;
    }
}

void SetIntroPosition() {
    FighterState& h = AdventureHuman();
    // Acts only while the human is in action 47 at pose frame 1; any other call changes nothing.
    if (h.Action != 47 || h.PoseFrameCounter != 1) return;
    const int32_t W = ScreenWidth, H = ScreenHeight, m = kEdgeMargin;
    int32_t x, y;
    switch (StoryStage) {
    case 5: x = W - 4 * m; y = H / 2 + 5 * m; break;
    // Location 6 places the human 140 pixels above the top edge of the screen.
    case 6: x = W - m; y = -2 * m; break;
    case 7: x = W / 2; y = H / 2 + 3 * m; break;
    case 8: x = W - m; y = H / 2 + 5 * m; break;
    case 17: x = W / 2; y = H / 2 + 5 * m; break;
    default: return;
    }
    h.PosX = x;
    h.PosY = y;
}

// Fighters without a listed bit answer false whatever UnlockBits holds.
bool GetFighterUnlockBit() {
    int32_t bit = 0;
    switch (static_cast<int32_t>(AdventureHuman().FighterNo)) {
    case 5: bit = 0x2000; break;
    case 8: bit = 0x40000; break;
    case 9: bit = 0x8000; break;
    case 12: bit = 0x2; break;
    case 13: bit = 0x200; break;
    case 15: bit = 0x10000; break;
    case 16: bit = 0x100000; break;
    case 18: bit = 0x80; break;
    case 20: bit = 0x800; break;
    default: return false;
    }
    return (UnlockBits & bit) != 0;
}
