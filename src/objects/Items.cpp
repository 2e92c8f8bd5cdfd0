// Item pick-up and use (see Items.h).
#include "objects/Items.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "combat/Gauge.h"
#include "combat/HitEffects.h"
#include "state/FighterState.h"
#include "state/Zoom.h"
#include "state/DojoState.h"
#include "state/ConfigValues.h"
#include "state/GameFlags.h"
#include "objects/ItemCounts.h"
#include "objects/ItemObjects.h"
#include "objects/OptionObjects.h"
#include "objects/SizeChange.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "state/SceneState.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "shell/TextWindow.h"
#include "state/DramaState.h"
#include "state/RoundState.h"
#include "render/Hud.h"
#include "territory/Round.h"

namespace {

// Score is not changed anywhere in this file, so this ceiling only trims a score that already
// exceeds it when ApplyItem or UseItem writes the progress back.
constexpr int32_t kScoreCap = 999999999;

// The side's progress, unpacked, as ApplyItem and UseItem work on it.
struct Progress {
    // Fields decoded from the decimal digits of SaveData.Status by Take and rebuilt by Pack: LL
    // takes every digit above the seventh, and HH, V, AA and GG take two, one, two and two digits.
    int32_t LL = 0, HH = 0, V = 0, AA = 0, GG = 0;
    int32_t Skills = 0, ItemBits = 0, Score = 0;
};

// Only sides 1 and 2 have a FighterState. For any other side Take returns all zeros, and the
// callers skip the write-back.
bool RealSide(int32_t side) { return side == 1 || side == 2; }

// Example: a status of 51234567 unpacks to LL 5, HH 12, V 3, AA 45 and GG 67.
Progress Take(int32_t side) {
    Progress p;
    if (!RealSide(side)) return p;
    const FighterState& f = Fighter(side);
    const int32_t st = f.SaveData.Status;
    p.LL = st / 10000000;
    p.HH = (st / 100000) % 100;
    p.V = (st / 10000) % 10;
    p.AA = (st / 100) % 100;
    p.GG = st % 100;
    p.Skills = f.Skills;
    p.ItemBits = f.SaveData.ItemBits;
    p.Score = f.Score;
    return p;
}

// The products are formed in 64 bits and narrowed once at the end. With LL at 99 the result is
// 990000000 plus the lower digits, which still fits in int32.
int32_t Pack(const Progress& p) {
    return static_cast<int32_t>(int64_t(p.LL) * 10000000 + int64_t(p.HH) * 100000 + int64_t(p.V) * 10000 +
                                int64_t(p.AA) * 100 + p.GG);
}

// Bit n of a word; n of 32 or more (or negative) has no bit.
int32_t Bit(int32_t n) { return n >= 0 && n < 31 ? (1 << n) : n == 31 ? static_cast<int32_t>(0x80000000u) : 0; }

// One status step up (or back for a negative code), clamped as the status allows.
void StepStatus(int32_t c, bool back, Progress& p) {
    // up reaches the top and stays there: with a top of 99, both 98 and 99 give 99. down never
    // goes below 1.
    auto up = [](int32_t v, int32_t top) { return v >= top - 1 ? top : v + 1; };
    auto down = [](int32_t v) { return v - 1 < 1 ? 1 : v - 1; };
    switch (c) {
    case 21: p.HH = back ? down(p.HH) : up(p.HH, 99); break;
    case 22: p.V = back ? down(p.V) : up(p.V, 9); break;
    case 23: p.AA = back ? down(p.AA) : up(p.AA, 99); break;
    case 24: p.GG = back ? down(p.GG) : up(p.GG, 99); break;
    default: break;
    }
}

// Sounds of the items: player 2's extra pool while player 1 is the human side.
void PlayItemSound(const char* path) {
    // The item sounds go to one of two pools, chosen by which side is human. The side the item
    // belongs to does not matter.
    if (HumanSide <= 1) PlaySop(path);
    else PlayFop(path);
}

void AddUnits(int32_t side, int64_t units) {
    const FighterState& f = Fighter(side);
    // One unit is one MaxLife of gauge. Example: 9 units with MaxLife 1500 add 13500. The product
    // is clamped to the int32 range before AddGauge.
    const int64_t amount = units * f.MaxLife;
    AddGauge(side, static_cast<int32_t>(amount > INT32_MAX ? INT32_MAX : amount < INT32_MIN ? INT32_MIN : amount));
}

void Heal(FighterState& f, int32_t amount) {
    const int64_t life = int64_t(f.Life) + amount;
    // The sum is formed in 64 bits and capped at MaxLife. Life already below MaxLife is raised at
    // most to MaxLife.
    f.Life = static_cast<int32_t>(life > f.MaxLife ? f.MaxLife.load() : life);
}

void ConsumeItem(int32_t item, int32_t side, Progress& p) {
    FighterState& f = Fighter(side);
    // While more than one is counted, the count drops by one and the held bit stays set. The last
    // copy instead toggles its ItemBits bit, which clears it when it is held.
    if (GetItemCount(item, side) > 1) ChangeItemCount(item, -1, -side);
    else f.SaveData.ItemBits = f.SaveData.ItemBits ^ Bit(item - 31);
    // The item bits are copied back into p, so the caller's later write-back does not restore the
    // bit that was just cleared.
    p.ItemBits = f.SaveData.ItemBits;
}

void StartTimeStop(int32_t side) {
    FighterState& f = Fighter(side);
    FighterState& o = OtherFighter(side);
    // A running time stop is not restarted.
    if (f.Freeze != 0) return;
    if (f.Gauge < 2LL * f.MaxLife) AddUnits(side, 2);
    BeginTimeStopTint();
    // Freeze takes the gauge value after the top-up, so it is at least 2 x MaxLife unless AddGauge
    // limits it.
    f.Freeze = f.Gauge.load();
    for (int32_t& j : o.JumpCounters) j = 0;
    f.InAction = 0;
}

void OptionCall(int32_t side, Progress& p) {
    FighterState& f = Fighter(side);
    // Fighter 7 gains a count of item 49 here instead of consuming one; only fighters 1 and 3
    // consume it below.
    if (f.FighterNo == 7) ChangeItemCount(49, 1, side);
    if (f.FighterNo == 1 || f.FighterNo == 3) {
        // The first option phase that is idle is used, as long as the other phase is not in phase
        // 1. If neither qualifies, no phase starts, but the item is still consumed.
        if (f.Opt1Phase == 0 && f.Opt2Phase != 1) {
            f.Opt1Phase = 1;
            f.Opt1Letter = 'E';
            f.Opt1Pos[0] = f.PosX.load();
            f.Opt1Pos[1] = f.PosY.load();
            f.Opt1Facing = f.Facing.load();
        } else if (f.Opt2Phase == 0 && f.Opt1Phase != 1) {
            f.Opt2Phase = 1;
            f.Opt2Letter = 'E';
            f.Opt2Pos[0] = f.PosX.load();
            f.Opt2Pos[1] = f.PosY.load();
            f.Opt2Facing = f.Facing.load();
        }
        ConsumeItem(49, side, p);
    }
    // The option object is always built from the human side's fighter, whatever side used the
    // item. Its folder is "<fighter number>A<form>", and its scale is truncated to a whole number.
    const FighterState& h = HumanSide > 1 ? Player2 : Player1;
    char folder[12];
    std::snprintf(folder, sizeof folder, "%dA%d", static_cast<int>(h.FighterNo), static_cast<int>(h.Form));
    AddOption(&PlayerOptionList, folder, 'A', h.PosX, h.PosY, static_cast<float>(static_cast<int32_t>(h.Scale)), 0,
              h.Facing, 37);
}

void Transform(int32_t side) {
    FighterState& f = Fighter(side);
    // Fighter 8 pays two gauge units unless it is already in action 25. It then switches to form 1
    // with a fixed walk speed of 14.
    if (f.FighterNo == 8) {
        if (f.Action != 25) AddUnits(side, -2);
        f.FinishedAction = f.Action.load();
        f.Form = 1;
        f.SavedForm = 0;
        f.Action = 25;
        f.InAction = 1;
        f.DefaultWalkSpeed = 14;
        f.WalkSpeed = 14;
    } else if (f.FighterNo == 7) {
        ChangeItemCount(50, 1, -side);
        AddItemObject(f.PosX + EdgeMargin, f.PosY, 49);
    }
}

bool OtherSideOutOfPlay() {
    // True when either fighter is in action 94 while the other still has life left.
    return (Player1.Action == 94 && Player2.Life > 0) || (Player2.Action == 94 && Player1.Life > 0);
}

} // namespace

void ApplyItem(int32_t code, int32_t side) {
    if (code == 0) return;
    Progress p = Take(side);
    // The sign selects the direction and the absolute value selects the code. Example: -22 takes
    // one stamina step back.
    const int32_t c = code < 0 ? -code : code;
    const bool back = code < 0;
    if (c <= 30) {
        if (c >= 21 && c <= 24) {
            StepStatus(c, back, p);
            // This is tested after the step in both directions. Example: HH going from 8 to 9 adds
            // a level, capped at 99, and plays the level-up sound.
            if (c == 21 && p.HH % 3 == 0) {
                if (p.LL != 99) p.LL += 1;
                PlayItemSound("common\\ot\\levelup.ot");
            }
        } else if (c == 26) {
            if (back) {
                if (p.LL != 1) p.LL -= 1;
            } else if (p.LL != 99) {
                p.LL += 1;
            }
        } else if (!back) {
            // An ability already owned is not added again. A lying item appears at the fighter
            // instead.
            if ((p.Skills & Bit(c - 1)) != 0) {
                // Example: TimeMs % 49 gives 0 to 48, and values up to 21 move up by 21. The kind
                // lands in 21..48 (5 gives 26, 30 stays 30), and DowngradeItemKind may then lower
                // it.
                uint32_t t = platform::TimeMs() % 49u;
                if (t <= 21) t += 21;
                const FighterState& at = side == 1 ? Player1 : Player2;
                AddItemObject(at.PosX, at.PosY, DowngradeItemKind(static_cast<int32_t>(t)));
            } else {
                p.Skills |= Bit(c - 1);
                CapShopValue(Bit(c - 1));
            }
        } else {
            p.Skills &= ~Bit(c - 1);
        }
    } else {
        if (back) p.ItemBits &= ~Bit(c - 31);
        else p.ItemBits |= Bit(c - 31);
        // In this case the item is used on the spot, with the time stop (48) and the option call
        // (49) as possible uses. UseItem reads the side's stored bits, not p.
        if ((c == 32 || (c >= 34 && c <= 48)) && OtherSideOutOfPlay()) {
            UseItem(c, side);
        } else if (c == 49 && OtherSideOutOfPlay()) {
            UseItem(49, side);
            if (RealSide(side)) ChangeItemCount(49, back ? -1 : 1, -side);
        } else if (c == 52) {
            if (RealSide(side)) AddUnits(side, back ? -1 : 1);
        } else if (c == 53) {
            // Extra time is never kept as a held item: its bit is cleared at once.
            TimeLimit += 30;
            p.ItemBits &= ~Bit(c - 31);
        } else if (c == 54) {
            UnlockBits = UnlockBits | 1;
            PlayItemSound("common\\ot\\fv_003.ot");
            FighterState& h = HumanSide <= 1 ? Player1 : Player2;
            // The Meter raised here is the human fighter's, whatever side picked the item.
            h.Meter = h.Meter + 100;
        }
    }
    // For a side other than 1 or 2, the effects above (sounds, TimeLimit, UnlockBits, Meter) still
    // happen, but nothing is written back.
    if (!RealSide(side)) return;
    // Write back.
    FighterState& f = Fighter(side);
    f.Level = p.LL;
    // Life shifts by the change of the maximum. Example: HH going from 12 to 13 raises MaxLife
    // from 1200 to 1300 and Life by 100.
    f.Life = static_cast<int32_t>(int64_t(f.Life) + int64_t(p.HH) * 100 - f.MaxLife);
    f.MaxLife = p.HH * 100;
    // Stamina grows only when the new V x 100 exceeds the old maximum. The old maximum includes
    // the LL x LL / 5 bonus.
    if (p.V * 100 > f.MaxStamina) f.Stamina = f.Stamina + (p.V * 100 - f.MaxStamina);
    f.MaxStamina = p.V * 100 + p.LL * p.LL / 5;
    f.Attack = p.AA;
    f.Defence = p.GG;
    f.SaveData.Status = Pack(p);
    f.Skills = p.Skills;
    f.SaveData.Skills = p.Skills;
    f.SaveData.ItemBits = p.ItemBits;
    f.Score = p.Score > kScoreCap ? kScoreCap : p.Score;
}

void UseItem(int32_t code, int32_t side) {
    if (code == 0 || !RealSide(side)) return;
    Progress p = Take(side);
    FighterState& f = Fighter(side);
    const int32_t c = code < 0 ? -code : code;
    if (c <= 30) {
        // Codes up to 30 change only the status or the ability bits here. Items consume themselves
        // in their own cases below.
        if (c >= 21 && c <= 24) StepStatus(c, code < 0, p);
        else if (code < 0) p.Skills &= ~Bit(c - 1);
        else p.Skills |= Bit(c - 1);
    } else {
        switch (c) {
        case 32:
            ConsumeItem(c, side, p);
            Heal(f, f.MaxLife / 2);
            break;
        case 33:
            p.ItemBits &= ~Bit(c - 31);
            f.Life = f.Life - f.MaxLife / 2;
            if (p.LL != 1) p.LL -= 1;
            break;
        case 34:
            ConsumeItem(c, side, p);
            AddUnits(side, 1);
            break;
        case 35: case 43:
            ConsumeItem(c, side, p);
            // The thrown object is placed 50 pixels behind the fighter's facing. Its code is group
            // 3 or 4 plus the item. Example: side 1 throwing item 35 adds code 30035.
            AddItemObjectHalf(f.PosX - 50 * f.Facing, f.PosY, (side == 1 ? 30000 : 40000) + c, side);
            break;
        case 36:
            ConsumeItem(c, side, p);
            Heal(f, f.MaxLife / 3);
            AddGauge(side, f.MaxLife / 3);
            PlayItemSound("common\\ot\\eat.ot");
            break;
        case 37:
            ConsumeItem(c, side, p);
            f.WalkSpeed = f.WalkSpeed + 2;
            f.SlowTimer -= 200;
            Heal(f, f.MaxLife / 4);
            PlayItemSound("common\\ot\\eat.ot");
            break;
        case 38:
            ConsumeItem(c, side, p);
            f.AttackBonus = f.AttackBonus + f.MaxLife / 100;
            f.AttackBuffTimer += 100;
            PlayItemSound("common\\ot\\drink.ot");
            break;
        case 39: case 44:
            ConsumeItem(c, side, p);
            f.DefenceBuffTimer = f.DefenceBuffTimer + 150;
            break;
        case 40:
            ConsumeItem(c, side, p);
            AddUnits(side, 5);
            break;
        case 41:
            StartSizeChange(side, true, 2);
            ConsumeItem(c, side, p);
            PlayItemSound("common\\ot\\bigger.ot");
            break;
        case 42:
            StartSizeChange(side, false, -2);
            ConsumeItem(c, side, p);
            PlayItemSound("common\\ot\\minimize.ot");
            break;
        case 45: case 46:
            ConsumeItem(c, side, p);
            break;
        case 47:
            ConsumeItem(c, side, p);
            f.Stamina = f.Stamina + f.MaxStamina / 2;
            Heal(f, f.MaxLife / 4);
            PlayItemSound("common\\ot\\eat.ot");
            break;
        case 48:
            // The time stop starts before the 9 units are added, so Freeze holds the gauge from
            // before those units.
            StartTimeStop(side);
            ConsumeItem(c, side, p);
            AddUnits(side, 9);
            break;
        case 49:
            OptionCall(side, p);
            break;
        case 50:
            ConsumeItem(c, side, p);
            Transform(side);
            break;
        case 52:
            if (f.Gauge < 2LL * f.MaxLife) AddUnits(side, 2);
            f.Action = 4;
            f.InAction = 1;
            f.OptionCounter = -5050;
            ConsumeItem(c, side, p);
            if (side == 1) PlayFop("common\\ot\\gardcancel.ot");
            else PlaySop("common\\ot\\gardcancel.ot");
            break;
        case 54:
            f.Life = f.MaxLife.load();
            f.Stamina = f.MaxStamina.load();
            AddUnits(side, 9);
            f.Meter = 0;
            ConsumeItem(c, side, p);
            if (side == 1) PlaySop("common\\ot\\gardcancel.ot");
            else PlayFop("common\\ot\\gardcancel.ot");
            // This clears the unlock bit that picking up item 54 set in ApplyItem.
            UnlockBits = UnlockBits & ~1;
            break;
        default:
            break;
        }
    }
    // Write back (the life and stamina are not adjusted to the new maxima).
    f.Level = p.LL;
    f.MaxLife = p.HH * 100;
    f.MaxStamina = p.V * 100 + p.LL * p.LL / 5;
    f.Attack = p.AA;
    f.Defence = p.GG;
    f.SaveData.Status = Pack(p);
    f.Skills = p.Skills;
    f.SaveData.Skills = p.Skills;
    f.SaveData.ItemBits = p.ItemBits;
    f.Score = p.Score > kScoreCap ? kScoreCap : p.Score;
}

int32_t DowngradeItemKind(int32_t kind) {
    // Bit n of UnlockBits decides whether a kind stays or drops to its replacement. Example: 38
    // stays 38 only with bit 17 set; otherwise it becomes 37.
    auto unlocked = [](int n) { return (UnlockBits & (1 << n)) != 0; };
    switch (kind) {
    case 25: case 26: case 27: return 33;
    // Kind 31 survives only on story stage 8.
    case 31: return StoryStage == 8 ? 31 : 21;
    case 38: return unlocked(17) ? 38 : 37;
    case 39: return unlocked(14) ? 39 : 21;
    case 40: return unlocked(4) ? 40 : 22;
    case 41: return unlocked(15) ? 41 : 23;
    case 42: return unlocked(16) ? 42 : 24;
    case 43: return unlocked(2) ? 43 : 32;
    case 44: return unlocked(13) ? 44 : 33;
    case 45: return unlocked(9) ? 45 : 34;
    case 46: return unlocked(4) || unlocked(5) ? 46 : 35;
    case 47: return unlocked(1) ? 47 : 36;
    case 48: return unlocked(3) ? 48 : 37;
    case 49: return unlocked(7) ? 49 : 32;
    default: return kind;
    }
}

// bitValue is an ability's Skills bit. Values 2, 4, 64 and 128 are ability codes 2, 3, 7 and 8,
// and every other value changes nothing.
void CapShopValue(int32_t bitValue) {
    int32_t cap, flags;
    switch (bitValue) {
    case 2: cap = 33; flags = 33; break;
    case 4: cap = 31; flags = 331; break;
    case 64: cap = 35; flags = 35; break;
    case 128: cap = 37; flags = 37; break;
    default: return;
    }
    // The progress values are only lowered, never raised. Example: ability 3 sets all five values
    // to 31 only when ProgressValue is above 31.
    if (ProgressValue <= cap) return;
    ProgressValue = cap;
    BgmSilenceCount = cap;
    ProgressCopy = cap;
    DojoCount = cap;   // the next dojo visit resumes at the lesson of that ability
    DojoCursor = cap;
    // The flags are added to the seen-flags: a plain store would forget dramas already seen.
    DramaFlags = DramaFlags | flags;
}

void RemoveRecordItem(int32_t code, int32_t side) {
    if (!RealSide(side)) return;
    FighterState& f = Fighter(side);
    // Codes that are multiples of 30 map to bit 29. Example: code 65 gives m 5, which clears
    // StageFlags bit 4.
    const int32_t m = code % 30;
    const int32_t bit = m == 0 ? (1 << 29) : Bit(m - 1);
    if (code <= 30) {
        f.Skills = f.Skills & ~bit;
        f.SaveData.Skills = f.Skills;
    } else if (code >= 61) {
        f.SaveData.StageFlags &= ~bit;
    } else if (GetItemCount(code, side) > 1) {
        ChangeItemCount(code, -1, -side);
    } else {
        f.SaveData.ItemBits &= ~Bit(code - 31);
        // The last copy clears its held bit, and the count is set to zero.
        ChangeItemCount(code, 0, side);
    }
    // These items are dropped as thrown objects of group 3 or 4. The other codes, abilities
    // included, are dropped lying, with the plain code.
    const bool thrown = code == 32 || code == 33 || code == 36 || code == 41 || code == 42 || code == 45 ||
                        code == 46 || code == 47 || code == 48;
    // On story stage 17, room 3, facing fighter 8, every dropped item lies instead of being
    // thrown.
    const bool lying = StoryStage == 17 && RoomNo == 3 && OtherFighter(side).FighterNo == 8;
    const int32_t dropped = thrown && !lying ? (side == 1 ? 30000 : 40000) + code : code;
    // The drop lands 200 pixels behind the fighter's facing, within the side's half of the slots.
    AddItemObjectHalf(f.PosX - 200 * f.Facing, f.PosY, dropped, side);
}

void ItemMenu() {
    for (int side = 1; side <= 2; ++side) {
        FighterState& f = Fighter(side);
        // A nonzero OptionCallCode means the side's menu is open, and its value is the selected
        // item code (31..60).
        int32_t k = f.OptionCallCode;
        if (k == 0) continue;
        MessageWindow& window = side == 1 ? MessageWindow1 : MessageWindow2;
        auto held = [&](int32_t item) { return (f.SaveData.ItemBits & Bit(item - 31)) != 0; };
        // The selection cycles through item codes: below 31 wraps to 60, and above 60 wraps to 31.
        auto wrap = [](int32_t item) { return item < 31 ? 60 : item > 60 ? 31 : item; };
        // 1. Browsing.
        if (!f.SameButtonHeld && !f.SameStickHeld && (f.Stick == 34 || f.Stick == 19)) {
            // One stick value steps back and the other steps forward. Clearing Shown lets the new
            // item's text open below.
            const int32_t step = f.Stick == 34 ? -1 : 1;
            window.Shown = 0;
            k = wrap(k + step);
            for (int i = 0; i < 30 && !held(k); ++i) k = wrap(k + step);
            PlaySSE("common\\ot\\selectmove.ot");
        }
        // A code that is not held moves forward to the next held one. Thirty steps cover all 30
        // codes, so when nothing is held, k comes back to where it started.
        for (int i = 0; i < 30 && !held(k); ++i) k = wrap(k + 1);
        f.OptionCallCode = k;
        // 2. Display.
        AddItemObjectFixed(f.PosX, f.PosY, k, side);
        // 3. Text.
        char path[96];
        // The text file depends on the item count, and the "_exp0" file is used when no file
        // exists for that count.
        std::snprintf(path, sizeof path, "common\\I0\\stage\\%d_exp%d.txt", static_cast<int>(k),
                      static_cast<int>(GetItemCount(k, side)));
        std::shared_ptr<const FileBlock> text = FindCachedBlock(path);
        if (!text) {
            std::snprintf(path, sizeof path, "common\\I0\\stage\\%d_exp0.txt", static_cast<int>(k));
            text = FindCachedBlock(path);
        }
        if (text && window.Shown == 0) {
            // The window goes on the side away from the other fighter. It is 390 pixels wide and
            // 102 tall, and its top sits at four fifths of the screen height.
            const bool otherLeft = side == 1 ? Player2.PosX < Player1.PosX : !(Player2.PosX < Player1.PosX);
            const int32_t top = LogicalHeight * 4 / 5;
            const int32_t left = otherLeft ? LogicalWidth - 400 : 10;
            const int32_t right = otherLeft ? LogicalWidth - 10 : 400;
            OpenMessageWindow(window, 26, text->Data, left, top, right, top + 102, 200, 255, 200, -1);
        }
        // 4. Buttons.
        if (f.SameButtonHeld) continue;
        const int32_t b = f.Button;
        const bool option = b == f.ButtonConfig[5], smallKick = b == f.ButtonConfig[3], smallPunch = b == f.ButtonConfig[0];
        // The option button closes the menu. Small kick discards, small punch uses, and F2 or a
        // fighter without life closes it as well.
        if ((b != 0 && (option || smallKick || smallPunch)) || platform::input::KeyDown(platform::vk::F2) || f.Life <= 0) {
            if (b != 0 && smallKick) RemoveRecordItem(k, side);
            else if (b != 0 && smallPunch) UseItem(k, side);
            f.OptionCallCode = 0;
            // Freeing the display slot removes the pinned picture of the menu's item.
            ItemObjectTable[side == 1 ? ItemDisplaySlot1 : ItemDisplaySlot2].Code = 0;
            window.Shown = 0;
            // The press is marked as held, so the same button is not read again next tick.
            f.SameButtonHeld = 1;
            if (f.Action == 7 || f.Action == 8 || f.Action == 10) f.Action = 0;
        }
    }
}
