// Companion slots and their movement (see Companions.h). The four slots run one step and one
// movement routine on a view of the slot's fields; what differs per slot is data (SlotRules).
#include "objects/Companions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "combat/HitEffects.h"
#include "state/FighterState.h"
#include "state/Zoom.h"
#include "state/GameFlags.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "state/SceneRecords.h"
#include "shell/DecodedPictures.h"
#include "shell/Locks.h"
#include "shell/Sound.h"
#include "state/DramaState.h"
#include "territory/Enemy.h"
#include "state/RoundState.h"
#include "shell/FileCache.h"
#include "territory/Round.h"

namespace {

// Upper bound that leaves a range open: with INT32_MAX as its top, a replay or countdown range
// covers every larger counter.
constexpr int32_t kOpen = 0x7FFFFFFF;

// The replay ranges on OptionCounter that tell the four slots apart.
struct SlotRules {
    int Number;          // 1..4
    int32_t Split;       // slot 1 restarts at 0 or >= Split, slot 2 below Split
    int32_t ReplayLo, ReplayHi;
    int32_t CountLo, CountHi;  // countdown range; CountLo is where it ends
};
// Indexed [side - 1][slot - 1]. OptionCallCount moves a finished recording into a replay range by
// adding 149, 249, 349 or 449, so side 1's first slot replays from 100, side 2's first from 200,
// side 1's second from 300 and side 2's second from 400; each countdown starts one below its
// replay range and ends there.
constexpr SlotRules kRules[2][2] = {
    {{1, 300, 100, 299, 99, 299}, {3, 300, 300, kOpen, 299, kOpen}},
    {{2, 400, 200, kOpen, 199, 399}, {4, 400, 400, kOpen, 399, kOpen}},
};

// The fields of one slot.
struct Slot {
    // Apart from Side, Second, Rules, the Pos and Attach pointers and the sizes, every member
    // refers to a field of the fighter record, so writes through a Slot change the fighter itself.
    int Side;      // 1 or 2
    bool Second;   // slot 2
    const SlotRules& Rules;
    FighterState& F;   // own side
    FighterState& O;   // other side
    Shared<int32_t>& Phase;
    int32_t& PrevPhase;
    Shared<int32_t>& Letter;
    int32_t& Owner;
    Shared<int32_t>& Angle;
    Shared<int32_t>& Facing;
    Shared<int32_t>& FrameCounter;
    Shared<int32_t>& Frame;
    int32_t& RepeatCount;
    int32_t& PhaseLength;
    int32_t& AttackCode;
    Shared<uint8_t>& Connected;
    int32_t& Timer;
    Shared<int32_t>* Pos;
    Shared<int32_t>& SizePercent;
    Shared<int32_t>* Attach;  // width and height of the current picture
    char* Name;
    size_t NameSize;
    char* Path;
    size_t PathSize;
    TextureHandle& Texture;

    // Decides whether a phase change restarts the frame count and whether the repeat table and
    // owner anchoring apply. For side 1, counter 150 fails the first slot's test (neither 0 nor
    // 300 or more) and passes the second slot's (below 300).
    bool RestartTest() const {
        const int32_t oc = F.OptionCounter;
        return Second ? oc < Rules.Split : (oc == 0 || oc >= Rules.Split);
    }
    bool InReplay() const { return F.OptionCounter >= Rules.ReplayLo && F.OptionCounter <= Rules.ReplayHi; }
    bool InCountdown() const { return F.OptionCounter >= Rules.CountLo && F.OptionCounter <= Rules.CountHi; }
    // Angle 360..719 marks a reflected companion; its files come from the other side's folder and
    // it costs no stamina, while turning uses Angle % 360.
    bool Reflected() const { return Angle >= 360 && Angle <= 719; }
};

// Slot 2 selects the Opt2 fields and any other value the Opt1 fields; side 2 selects the second
// rules row and any other side the first.
Slot View(int side, int slot) {
    FighterState& f = Fighter(side);
    FighterState& o = OtherFighter(side);
    const SlotRules& r = kRules[side == 2 ? 1 : 0][slot == 2 ? 1 : 0];
    if (slot == 2)
        return Slot{side, true, r, f, o, f.Opt2Phase, f.Opt2PrevPhase, f.Opt2Letter, f.Opt2Owner, f.Opt2Angle,
                    f.Opt2Facing, f.Opt2FrameCounter, f.Opt2FrameNo, f.Opt2RepeatCount, f.Opt2PhaseLength,
                    f.Opt2AttackCode, f.Opt2Connected, f.Opt2Timer, f.Opt2Pos, f.Opt2SizePercent, f.Opt2Attach,
                    f.Opt2Name, sizeof f.Opt2Name, f.Opt2Path, sizeof f.Opt2Path, f.Opt2Texture};
    return Slot{side, false, r, f, o, f.Opt1Phase, f.Opt1PrevPhase, f.Opt1Letter, f.Opt1Owner, f.Opt1Angle,
                f.Opt1Facing, f.Opt1FrameCounter, f.Opt1FrameNo, f.Opt1RepeatCount, f.Opt1PhaseLength,
                f.Opt1AttackCode, f.Opt1Connected, f.Opt1Timer, f.Opt1Pos, f.Opt1SizePercent, f.Opt1Attach,
                f.Opt1Name, sizeof f.Opt1Name, f.Opt1Path, sizeof f.Opt1Path, f.Opt1Texture};
}

// The partner of a slot: the other slot of the same side.
Slot Partner(const Slot& s) { return View(s.Side, s.Second ? 1 : 2); }

// Companion pictures, decoded once per cached block.
DecodedPictureTable CompanionPictures(128);

// The folder "%s%d" of a slot's files: the other side's for a reflected object, the owning
// enemy's for an enemy's companion, else the own side's.
void SlotFolder(const Slot& s, char (&id)[20], int32_t& form) {
    // A reflected companion takes precedence over an enemy owner.
    if (s.Reflected()) {
        std::snprintf(id, sizeof id, "%s", s.O.FighterId);
        form = s.O.Form;
    } else if (s.Owner >= 0 && s.Owner < EnemySlotCount) {
        // Enemy kind 307 gives id "7A" and form 3, so the files come from the folder "7A3".
        const int32_t kind = EnemySlots[s.Owner].Kind;
        std::snprintf(id, sizeof id, "%dA", static_cast<int>(kind % 100));
        form = kind / 100;
    } else {
        std::snprintf(id, sizeof id, "%s", s.F.FighterId);
        form = s.F.Form;
    }
}

bool InList(int32_t v, std::initializer_list<int32_t> list) {
    for (int32_t x : list)
        if (v == x) return true;
    return false;
}

void PlayOnSidePool(int side, const char* path) {
    // Side 1 plays on PlayFop's pool, every other side on PlaySop's.
    if (side == 1) PlayFop(path);
    else PlaySop(path);
}

// Aim by the stick while the companion appears.
void AimByStick(Slot& s) {
    const int32_t facing = s.F.Facing;
    const int32_t stick = s.F.Stick;
    // Only the listed stick codes change the aim, and any other code keeps the angle. With facing
    // 1, stick 35 gives 45 and keeps the facing, while stick 36 gives 45 and reverses it. 34 and
    // 19 set 90 and 270 without touching the facing, and the forward code sets 0.
    const int32_t forward = facing == 1 ? 1 : 2;
    const int32_t upForward = facing == 1 ? 35 : 36, upBack = facing == 1 ? 36 : 35;
    const int32_t downForward = facing == 1 ? 20 : 21, downBack = facing == 1 ? 21 : 20;
    if (stick == 34) {
        s.Angle = 90;
    } else if (stick == upForward) {
        s.Angle = 45;
        s.Facing = facing;
    } else if (stick == upBack) {
        s.Angle = 45;
        s.Facing = -facing;
    } else if (stick == 19) {
        s.Angle = 270;
    } else if (stick == downForward) {
        s.Angle = 315;
        s.Facing = facing;
    } else if (stick == downBack) {
        s.Angle = 315;
        s.Facing = -facing;
    } else if (stick == forward) {
        s.Angle = 0;
    }
}

void LoadPicture(Slot& s, const char* id, int32_t form) {
    // For id "7A", form 3, name "optionAWAIT" and frame 5 this gives "7A3\optionAWAIT_005.abdc".
    std::snprintf(s.Path, s.PathSize, "%s%d\\%s_%03d.abdc", id, static_cast<int>(form), s.Name,
                  static_cast<int>(s.FrameCounter));
    std::shared_ptr<const FileBlock> block = FindCachedBlock(s.Path);
    // Without a cached block the previous texture and size stay in place.
    if (!block) return;
    std::lock_guard<SceneLock> render(RenderLock);
    // The old texture is swapped out and released under RenderLock. If decoding then yields no
    // texture, the slot is left without one and Attach keeps the previous size.
    platform::Texture* old = s.Texture.exchange(nullptr);
    platform::ReleaseTexture(old);
    const DecodedPicture pic = CompanionPictures.Decode(s.Path, block);
    if (!pic.Texture) return;
    s.Attach[0] = pic.Width;
    s.Attach[1] = pic.Height;
    s.Texture = pic.Texture;
}

void FollowRepeatTable(Slot& s, const char* id, int32_t form) {
    char path[128];
    std::snprintf(path, sizeof path, "%s%d\\%s_repeat_%03d.txt", id, static_cast<int>(form), s.Name,
                  static_cast<int>(s.FrameCounter));
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return;
    int target = 0, count = 0;
    // The file holds a target frame and a repeat count, and a missing field reads as 0. With
    // target 3 and count 2, this frame jumps back to frame 3 twice; the third time RepeatCount
    // returns to 0 and play goes on.
    std::sscanf(block->Data, "%d%d", &target, &count);
    const int32_t oa = s.O.Action;
    const bool opponentReels = InList(oa, {5, 23, 43, 44, 45, 46, 51, 52}) ||
                               (InList(oa, {6, 24}) && s.O.DownFrameCounter <= s.O.FrameCount - 6);
    // While the opponent is in a listed action (6 or 24 only up to six frames before its end), a
    // forward target sets RepeatCount to 100. That skips the jump for any count up to 100 and
    // resets RepeatCount to 0.
    if (s.FrameCounter < target && opponentReels) s.RepeatCount = 100;
    if (s.RepeatCount < count) {
        s.FrameCounter = target;
        s.RepeatCount += 1;
    } else {
        s.RepeatCount = 0;
    }
}

// The attack record of the phase, and the summoner's stamina cost on the phase's first frame.
void ChargeStamina(Slot& s, const char* id, int32_t form) {
    char path[128];
    std::snprintf(path, sizeof path, "%s%d\\%s_attack.txt", id, static_cast<int>(form), s.Name);
    // v[0] divides and v[3] is the cost; AttackCode is 10 * v[1] + v[7] and v[8] the phase length.
    // Fields missing from a short file stay 0.
    int v[9] = {};
    if (std::shared_ptr<const FileBlock> block = FindCachedBlock(path)) {
        const int n = std::sscanf(block->Data, "%d%d%d%d%d%d%d%d%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6],
                                  &v[7], &v[8]);
        // The code of a damaged record stays within 32 bits.
        if (n >= 1) s.AttackCode = static_cast<int32_t>(std::clamp<int64_t>(10 * int64_t{v[1]} + v[7], INT32_MIN, INT32_MAX));
        // PhaseLength changes only when all nine fields were read; otherwise the previous length
        // stays.
        if (n >= 9) s.PhaseLength = FrameCountFromFile(v[8]);
    }
    if (s.Reflected() || s.Owner >= 0) return; // only the side's own companion costs stamina
    FighterState& f = s.F;
    if (s.Phase == 1 && f.Stamina > 0 && f.SlowTimer <= 0) {
        const int64_t divisor = v[0] == 0 ? 1 : v[0];
        const int64_t cost = v[3] == 0 ? 1 : v[3];
        // An odd AttackCode charges per frame group: PhaseLength 20, v[0] 4 and v[3] 2 take (20 /
        // 4) * 2 = 10. An even code takes v[3] as it stands, so a zero there takes nothing.
        const int64_t take = s.AttackCode % 2 != 0 ? (s.PhaseLength / divisor) * cost : v[3];
        f.Stamina = static_cast<int32_t>(std::max<int64_t>(int64_t(f.Stamina) - take, INT32_MIN));
    }
    // Running out costs a further MaxStamina and lowers WalkSpeed by one (1 or less becomes 0).
    // SlowTimer is set to 100 only when it is exactly 0. While SlowTimer is above 0, neither this
    // nor the phase cost applies.
    if (f.Stamina <= 0 && f.SlowTimer <= 0) {
        f.Stamina = static_cast<int32_t>(std::max<int64_t>(int64_t(f.Stamina) - f.MaxStamina, INT32_MIN));
        f.WalkSpeed = f.WalkSpeed > 1 ? f.WalkSpeed - 1 : 0;
        if (f.SlowTimer == 0) f.SlowTimer = 100;
    }
}

void EndPhase(Slot& s, const char* id) {
    FighterState& f = s.F;
    // In a replay each phase end is one countdown step: side 1's first slot at counter 101 steps
    // to 100, then to 99, its CountLo, and counter and phase both return to 0.
    if (s.InCountdown()) {
        s.RepeatCount = 0;
        if (f.OptionCounter > 0) f.OptionCounter -= 1;
        if (f.OptionCounter <= s.Rules.CountLo) {
            f.OptionCounter = 0;
            s.Phase = 0;
        }
        s.Connected = 0;
    } else {
        // Outside a countdown phases run 1 to 2 to 4 and 3 to 4, and 4 returns the slot to 0.
        switch (s.Phase) {
        case 1: s.Phase = 2; break;
        case 2: s.Phase = 4; break;
        case 3:
            s.Phase = 4;
            if (std::strcmp(id, "1A") == 0 && s.Letter == 'B') s.O.Meter = s.O.Meter + 100;
            break;
        case 4:
            s.Phase = 0;
            if (s.Timer <= 719) s.Timer = 0;
            s.Angle = 0;
            // Clears this slot's MoveCode digit, the one MoveOptionSlot reads as its speed factor:
            // 253 becomes 203 for the second slot and 53 for the first.
            if (s.Second) f.MoveCode = (f.MoveCode / 100) * 100 + f.MoveCode % 10;
            else f.MoveCode = f.MoveCode % 100;
            s.Connected = 0;
            break;
        default: break;
        }
        s.RepeatCount = 0;
    }
    // The next tick's StepOptionSlot sets the name at frame 0 and advances to frame 1.
    s.FrameCounter = 0;
}

void SetSlotName(Slot& s) {
    static const char* const words[] = {"APPEAR", "WAIT", "HIT", "VANISH"};
    const int32_t letter = s.Letter, phase = s.Phase;
    // Letters outside A..E or phases outside 1..4 keep the previous name; letter B in phase 3
    // gives "optionBHIT".
    if (letter < 'A' || letter > 'E' || phase < 1 || phase > 4) return;
    std::snprintf(s.Name, s.NameSize, "option%c%s", static_cast<char>(letter), words[phase - 1]);
}

} // namespace

void StepOptionSlot(int side, int slot) {
    // One tick of a slot, in a fixed order where each step reads what the previous one left:
    // folder, restart, name, aim, advance, picture, repeat table, attack record, phase end,
    // partner start and cue sound.
    Slot s = View(side, slot);
    FighterState& f = s.F;
    // 1. Folder.
    char id[20];
    int32_t form = 0;
    SlotFolder(s, id, form);
    // 2. Restart.
    if ((s.PrevPhase != s.Phase || Player1.Action == 25 || Player1.FinishedAction == 25) && s.RestartTest())
        s.FrameCounter = 0;
    // 3. Name.
    if (s.FrameCounter == 0) {
        // At frame 0 a counter in this slot's replay range names the picture set after a recorded
        // action; otherwise the letter and phase name it.
        if (s.InReplay()) SetOptionActionName(s.Rules.Number, side);
        else SetSlotName(s);
    }
    // 4. Aim.
    if (s.Phase == 1 && f.OptionCounter == 0) AimByStick(s);
    // 5. Advance.
    if (s.O.Freeze == 0 || s.FrameCounter == 0 || (s.Reflected() && f.Freeze == 0)) s.FrameCounter = s.FrameCounter + 1;
    // The count only advances while the opponent is unfrozen, at frame 0, or for a reflected
    // companion of an unfrozen fighter. Frame keeps the advanced number for MoveOptionSlot before
    // the repeat table or a phase end can rewind FrameCounter.
    s.Frame = s.FrameCounter.load();
    // PrevPhase is taken before the phase end. A phase changed by EndPhase or elsewhere then
    // differs on the next tick and restarts the count where RestartTest holds.
    s.PrevPhase = s.Phase;
    // 6. Picture.
    LoadPicture(s, id, form);
    // 7. Repeat table.
    if (s.RestartTest()) FollowRepeatTable(s, id, form);
    // 8. Attack record and cost.
    if (s.FrameCounter == 1) ChargeStamina(s, id, form);
    // 9. Phase end.
    if (s.FrameCounter >= s.PhaseLength) EndPhase(s, id);
    // 10. Partner start.
    if (s.Phase == 3 && s.FrameCounter == s.PhaseLength / 2 && f.OptionCounter == 0 && s.Owner < 0 && !s.Reflected() &&
        s.Letter != 'C' && ViewMode != 69) {
        // Halfway through phase 3 of the side's own companion, outside a replay and for any letter
        // but C, an idle partner starts in phase 2. It gets the same letter and position and an
        // angle of 45..315 in steps of 45 for a non-negative FrameRandom.
        Slot p = Partner(s);
        if (p.Phase == 0) {
            p.Phase = 2;
            p.Letter = s.Letter.load();
            p.Angle = (FrameRandom % 7 + 1) * 45;
            p.Pos[0] = s.Pos[0].load();
            p.Pos[1] = s.Pos[1].load();
        }
    }
    // 11. Cue sound.
    if (s.Phase != 0 && f.ActionDone == 0) {
        // A frame's cue sound shares its picture's name with ".ot" and plays only while ActionDone
        // is 0.
        char path[128];
        std::snprintf(path, sizeof path, "%s%d\\%s_%03d.ot", id, static_cast<int>(form), s.Name,
                      static_cast<int>(s.FrameCounter));
        if (platform::FileExists(path)) PlayOnSidePool(side, path);
    }
}

void MoveOptionSlot(int side, int slot) {
    // The move runs only under the frame advance's freeze rule, without its frame-0 exception.
    Slot s = View(side, slot);
    FighterState& f = s.F;
    char id[20];
    int32_t form = 0;
    SlotFolder(s, id, form);
    // 2. Gate.
    if (!(s.O.Freeze == 0 || (s.Reflected() && f.Freeze == 0))) return;
    // 3. Line.
    int32_t dx = 0, dy = 0, mode = 0, r = 0;
    // During DramaNo 100 no motion file is read: dx, dy, mode and r stay 0 and SizePercent keeps
    // its value, so only the pursuit and the sinking below can move the companion.
    if (DramaNo != 100) {
        char path[128];
        std::snprintf(path, sizeof path, "%s%d\\%s_pt_%03d.txt", id, static_cast<int>(form), s.Name,
                      static_cast<int>(s.Frame));
        int v[4] = {};
        int32_t size = 100;
        if (std::shared_ptr<const FileBlock> block = FindCachedBlock(path)) {
            // The fields are dx, dy, mode and an optional size percent. A file without a size
            // keeps the current one, and a size outside 1..10000 becomes 100.
            const int n = std::sscanf(block->Data, "%d%d%d%d", &v[0], &v[1], &v[2], &v[3]);
            dx = v[0];
            dy = v[1];
            mode = v[2];
            size = n >= 4 ? v[3] : static_cast<int32_t>(s.SizePercent);
            // r scales the default steps: SpecialPower 2..4 gives 1..3, but a nonzero MoveCode
            // digit overrides it. MoveCode 253 gives r 2 for the first slot and 5 for the second.
            switch (f.SpecialPower) {
            case 2: r = 1; break;
            case 3: r = 2; break;
            case 4: r = 3; break;
            default: r = 0; break;
            }
            const int32_t mc = f.MoveCode;
            if (!s.Second && mc / 100 != 0) r = mc / 100;
            if (s.Second && mc / 10 != 0) r = (mc % 100) / 10;
        }
        s.SizePercent = size < 1 || size > 10000 ? 100 : size;
    }
    // 4. Turn.
    if (mode != 1 && (dx != 0 || dy != 0)) {
        // Turns (dx, dy) by Angle % 360 degrees while keeping its length; at 90 a step (10, 0)
        // becomes about (0, 10), truncated toward zero.
        const double a = static_cast<double>(s.Angle % 360) * static_cast<double>(0.017453292f);
        const double l = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
        const double ux = dx / l, uy = dy / l;
        // Turned steps of the largest lengths a file can hold stay within 32 bits.
        const auto toInt = [](double v) { return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0)); };
        const int32_t ndx = toInt(l * (std::cos(a) * ux - std::sin(a) * uy));
        const int32_t ndy = toInt(l * (std::sin(a) * ux + std::cos(a) * uy));
        dx = ndx;
        dy = ndy;
    }
    // 5. Scale.
    const int32_t z = ZoomDenominator < 1 ? 1 : static_cast<int32_t>(ZoomDenominator);
    const int32_t stage = StageScale == 0 ? 1 : static_cast<int32_t>(StageScale);
    // dx 12 with Scale 50 and ZoomDenominator 100 becomes 6; a denominator below 1 counts as 1.
    dx = static_cast<int32_t>(int64_t(dx) * f.Scale / z);
    dy = static_cast<int32_t>(int64_t(dy) * f.Scale / z);
    // 6. Place.
    int64_t x = s.Pos[0], y = s.Pos[1];
    const int32_t push = PushStep;
    // Mode 1 anchors the companion to its owner, the enemy slot when Owner names one, and adopts
    // the owner's facing. With x 500, facing 1, width 200, scale 100 and z 100, x = 500 - 100 +
    // dx.
    if (mode == 1 && s.RestartTest()) {
        int64_t ox, oy, ofacing, w, h, sc;
        if (s.Owner < 0 || s.Owner >= EnemySlotCount) {
            ox = f.PosX;
            oy = f.PosY;
            ofacing = f.Facing;
            w = f.ImageInfo.Width;
            h = f.ImageInfo.Height;
            sc = f.Scale;
        } else {
            const EnemySlot& e = EnemySlots[s.Owner];
            ox = e.Pos.X;
            oy = e.Pos.Y;
            ofacing = e.Facing;
            w = e.ImageInfo.Width;
            h = e.ImageInfo.Height;
            sc = e.Scale;
        }
        s.Facing = static_cast<int32_t>(ofacing);
        x = ox - (ofacing * w * sc / z) / 2 + ofacing * dx;
        y = oy - (h * sc / z) / 4 + dy;
    } else if (mode == 2) {
        // Mode 2 adds the offsets, with dx turned by the companion's own facing.
        x += int64_t(s.Facing) * dx;
        y += dy;
    } else {
        // Default step: PushStep 8, z and StageScale 1, dx 3, r 2 and facing 1 move x by 8 * 3 * 2
        // / 4 = 12; r 0 moves nothing.
        x += (int64_t(s.Facing) * push * z / stage * dx * r) / 4;
        y += (int64_t(push) * z / stage * dy * r) / 4;
    }
    // A step from a damaged motion line can carry the companion anywhere: it stays within the
    // 32 bits its position is kept in, and the pursuit's squared distance is taken in floating
    // point (exact for every distance on a screen).
    x = std::clamp<int64_t>(x, INT32_MIN, INT32_MAX);
    y = std::clamp<int64_t>(y, INT32_MIN, INT32_MAX);
    // 7. Replay pursuit.
    if (f.OptionCounter > 0 && (s.O.Freeze == 0 || f.Freeze != 0)) {
        const int64_t reach = int64_t(stage) * 90 / z;
        const int64_t r2 = reach * 90 * stage / z;
        const int64_t ox = s.O.PosX;
        const auto square = [](int64_t d) { return static_cast<double>(d) * static_cast<double>(d); };
        if (square(x - ox) > static_cast<double>(r2)) x -= int64_t(s.Facing) * push * 3;
        if (square(x - ox) < static_cast<double>(r2) && dx == 0 && (s.O.PosY == s.O.GroundY || s.O.OnGround != 0))
            x = ox + reach * s.Facing;
        if (dy == 0) {
            // Without a vertical step, y moves three PushSteps per tick toward the floor and is
            // held there: GroundY, or FloorOffset less an eighth of the picture height on an
            // object.
            const int64_t floor = f.StandOnObject != 0 ? int64_t(f.FloorOffset) - f.ImageInfo.Height / 8 : int64_t(f.GroundY);
            if (y < floor) y += int64_t(push) * 3;
            if (y > floor) y = floor;
        }
    }
    // 8. Fighter 6A's companion sinks while it vanishes.
    if (s.Phase == 4 && std::strcmp(id, "6A") == 0) {
        // 40 per tick until y reaches GroundY plus a fifth of the scaled picture height.
        if (y < f.GroundY + (int64_t(s.Attach[1]) * f.Scale / z) / 5) y += 40;
    }
    s.Pos[0] = static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
    s.Pos[1] = static_cast<int32_t>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
}

// F entries drive side 1 and S entries side 2.
void FStepOptionSlot1() { StepOptionSlot(1, 1); }
void FStepOptionSlot2() { StepOptionSlot(1, 2); }
void SStepOptionSlot1() { StepOptionSlot(2, 1); }
void SStepOptionSlot2() { StepOptionSlot(2, 2); }
void FMoveOptionSlot1() { MoveOptionSlot(1, 1); }
void FMoveOptionSlot2() { MoveOptionSlot(1, 2); }
void SMoveOptionSlot1() { MoveOptionSlot(2, 1); }
void SMoveOptionSlot2() { MoveOptionSlot(2, 2); }

void SetOptionActionName(int slotNumber, int side) {
    if (slotNumber < 1 || slotNumber > 4) return;
    FighterState& f = Fighter(side == 1 ? 1 : 2);
    // The counter's last two digits pick the recorded action: counter 102 gives index 3. An index
    // beyond 50 or an unlisted code gives "stand".
    const int32_t index = f.OptionCounter % 100 + 1;
    const int32_t code = index >= 1 && index <= 50 ? f.ActionHistory[index] : 0;
    const char* name = "stand";
    switch (code) {
    case 13: name = "specialA"; break;
    case 14: name = "specialB"; break;
    case 15: name = "specialC"; break;
    case 16: name = "specialD"; break;
    case 55: name = "specialE"; break;
    case 56: name = "specialF"; break;
    case 70: name = "specialG"; break;
    case 71: name = "specialH"; break;
    case 72: name = "specialI"; break;
    case 73: name = "specialJ"; break;
    case 74: name = "specialK"; break;
    case 34: case 35: case 36: case 78: case 79: case 80: name = "jump"; break;
    case 59: case 60: case 61: name = "hjump"; break;
    case 62: name = "step"; break;
    case 63: name = "bstep"; break;
    case 7: name = "sp"; break;
    case 8: name = "mp"; break;
    case 10: name = "sk"; break;
    case 11: name = "mk"; break;
    case 26: name = "csp"; break;
    case 27: name = "cmp"; break;
    case 29: name = "csk"; break;
    case 30: name = "cmk"; break;
    case 37: name = "jsp"; break;
    case 38: name = "jmp"; break;
    case 40: name = "jsk"; break;
    case 41: name = "jmk"; break;
    default: break;
    }
    // Slots 1 and 3 belong to Player 1, slots 2 and 4 to Player 2. Slots 1 and 2 are first slots,
    // so the name lands where StepOptionSlot's Name points.
    FighterState& owner = Fighter(slotNumber == 1 || slotNumber == 3 ? 1 : 2);
    char* target = slotNumber <= 2 ? owner.Opt1Name : owner.Opt2Name;
    std::snprintf(target, sizeof owner.Opt1Name, "%s", name);
}

void OptionCallCount() {
    for (int side = 1; side <= 2; ++side) {
        FighterState& f = Fighter(side);
        FighterState& o = OtherFighter(side);
        // A negative counter means the side is recording actions to replay. Each tick adds 100,
        // and each new action on its first frame, except the listed ones, is pushed to the front
        // of ActionHistory (entry 50 drops off) and adds 1.
        if (f.OptionCounter >= 0) continue;
        // -5050 also freezes the fighter for MaxLife * 5 / 2 (2500 for MaxLife 1000), and starts
        // the time-stop tint when the opponent is not frozen.
        if (f.OptionCounter == -5050) {
            if (o.Freeze == 0) BeginTimeStopTint();
            f.Freeze = static_cast<int32_t>(int64_t(f.MaxLife) * 5 / 2);
        }
        const int32_t a = f.Action;
        if (f.FrameCounter == 1 &&
            !InList(a, {0, 1, 2, 4, 19, 20, 21, 34, 35, 36, 58, 59, 60, 61, 78, 79, 80})) {
            for (int i = 50; i >= 2; --i) f.ActionHistory[i] = f.ActionHistory[i - 1];
            // Jump attacks 37, 38, 40 and 41 are stored as 7, 8, 10 and 11.
            f.ActionHistory[1] = a == 37 ? 7 : a == 38 ? 8 : a == 40 ? 10 : a == 41 ? 11 : a;
            f.OptionCounter += 1;
        }
        f.OptionCounter += 100;
        Player1.Invulnerable = 1;
        Player2.Invulnerable = 1;
        // Recording ends once the counter passes -100 or a hit, down, side-blow or swing counter
        // runs. From -5050 with three actions and no hit, tick 50 leaves -47. Adding 149 on side 1
        // gives 102, so entries 3, 2 and 1 replay at 102, 101 and 100, and the replay stops at 99.
        if (f.OptionCounter > -100 || f.HitFrameCounter != 0 || f.DownFrameCounter != 0 || f.SideBlowCounter != 0 ||
            f.SwingFrameCounter != 0) {
            // The first slot takes the replay while its phase is 0, else the second.
            const bool first = f.Opt1Phase == 0;
            f.OptionCounter += first ? (side == 1 ? 149 : 249) : (side == 1 ? 349 : 449);
            Slot s = View(side, first ? 1 : 2);
            s.Phase = 1;
            s.FrameCounter = 0;
            s.Facing = f.Facing.load();
            s.Pos[0] = f.PosX.load();
            s.Pos[1] = f.PosY.load();
            f.Freeze = 0;
            Player1.Invulnerable = 0;
            Player2.Invulnerable = 0;
            // Scene tint, fighter tints (base / 1000) and the clock start are restored only when
            // the opponent is not frozen itself.
            if (o.Freeze == 0) {
                SceneTintR = SavedSceneTint[0];
                SceneTintG = SavedSceneTint[1];
                SceneTintB = SavedSceneTint[2];
                for (int k = 1; k <= 2; ++k) {
                    FighterState& g = Fighter(k);
                    g.TintR = g.BaseTintR / 1000;
                    g.TintG = g.BaseTintG / 1000;
                    g.TintB = g.BaseTintB / 1000;
                }
                ClockStartTime = static_cast<int32_t>(platform::TimeMs());
            }
        }
    }
}

void ReleaseCompanionTextures() {
    // Both slot textures of both sides are swapped out and released under RenderLock, then
    // CompanionPictures is cleared.
    std::lock_guard<SceneLock> render(RenderLock);
    for (int side = 1; side <= 2; ++side) {
        FighterState& f = Fighter(side);
        platform::Texture* a = f.Opt1Texture.exchange(nullptr);
        platform::Texture* b = f.Opt2Texture.exchange(nullptr);
        platform::ReleaseTexture(a);
        platform::ReleaseTexture(b);
    }
    CompanionPictures.Clear();
}
