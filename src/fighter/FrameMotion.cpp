/*
 * Reads the text file that belongs to a fighter's current frame and applies it: FrameScale uses
 * its fifth number to change the fighter's size or the grab zoom, and FrameMotion uses the first
 * four to move the fighter and set the attack kind and a move event. Both find the file through
 * BuildMotionLinePath and ReadMotionLine, which build the path from FighterId, Form, ActionName
 * and FrameNo and parse up to five integers from the cached block. FrameMotion also starts frame
 * events, calls companions into the two option slots and runs their timers. The shared zoom,
 * SavedScale and the option slots carry state from tick to tick.
 */
#include "fighter/FrameMotion.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "combat/HitEffects.h"
#include "fighter/FighterAccess.h"
#include "state/FighterState.h"
#include "fighter/Zoom.h"
#include "state/GameFlags.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "state/DramaState.h"
#include "objects/ItemCounts.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Reads up to max whitespace-separated decimal integers from the start of the text (the rules
// of scanf's %d: white space, an optional sign, digits; a value beyond 32 bits is clamped),
// never past `size` bytes. Stops at the first text that is not a number.
int ParseInts(const char* p, int32_t size, int32_t* out, int max) {
    int n = 0;
    int32_t i = 0;
    while (n < max) {
        while (i < size && IsSpace(p[i])) ++i;
        int32_t j = i;
        bool neg = false;
        if (j < size && (p[j] == '+' || p[j] == '-')) {
            neg = p[j] == '-';
            ++j;
        }
        // A sign with no digit after it ends the parse, so "- 5" yields no value.
        if (j >= size || p[j] < '0' || p[j] > '9') break;
        int64_t v = 0;
        while (j < size && p[j] >= '0' && p[j] <= '9') {
            // Digits stop adding once the value reaches ten digits, so the 64-bit sum cannot
            // overflow; "99999999999" still clamps to INT32_MAX below.
            if (v < 10000000000LL) v = v * 10 + (p[j] - '0');
            ++j;
        }
        if (neg) v = -v;
        if (v > INT32_MAX) v = INT32_MAX;
        if (v < INT32_MIN) v = INT32_MIN;
        out[n++] = static_cast<int32_t>(v);
        i = j;
    }
    return n;
}

bool IsAirborne(const FighterState& f) { return f.PosY < f.GroundY && f.OnGround == 0; }

// Fills one companion slot (phase 1 with the letter) and pays fighter 5's ammunition.
void FillOptionSlot(int side, int slot, int32_t letter, bool cost) {
    FighterState& f = Fighter(side);
    FighterState& other = OtherFighter(side);
    if (slot == 1) {
        f.Opt1Phase = 1;
        f.Opt1Letter = letter;
        // While the opponent's super effect runs, the timer starts at 727, so StepOptionTimer
        // later opens a second copy.
        if (other.SuperEffectTimer != 0) f.Opt1Timer = 727;
    } else {
        f.Opt2Phase = 1;
        f.Opt2Letter = letter;
        if (other.SuperEffectTimer != 0) f.Opt2Timer = 727;
    }
    // Only fighter 5 pays, 100 per A, B or D companion; below 100 one item 35 adds 1200, e.g. 150
    // becomes 50, then 1250.
    if (cost && f.FighterNo == 5 && (letter == 'A' || letter == 'B' || letter == 'D')) {
        f.FighterCounter -= 100;
        if (f.FighterCounter < 100 && GetItemCount(35, side) >= 1) {
            f.FighterCounter += 1200;
            ChangeItemCount(35, -1, -side);
        }
    }
}

void SpawnOption(int side, int32_t letter, bool cost) {
    FighterState& f = Fighter(side);
    // A MoveCode with a nonzero last digit fills every free slot and may pay twice; otherwise one
    // slot is filled, and only while the other slot is not in phase 1.
    if (f.MoveCode % 10 != 0) {
        if (f.Opt1Phase == 0) FillOptionSlot(side, 1, letter, cost);
        if (f.Opt2Phase == 0) FillOptionSlot(side, 2, letter, cost);
    } else if (f.Opt1Phase == 0 && f.Opt2Phase != 1) {
        FillOptionSlot(side, 1, letter, cost);
    } else if (f.Opt2Phase == 0 && f.Opt1Phase != 1) {
        FillOptionSlot(side, 2, letter, cost);
    }
}

bool ReactionRuns(const FighterState& f) {
    return f.HitFrameCounter != 0 || f.DownFrameCounter != 0 || f.MotionFrameCounter != 0 ||
           f.SideBlowCounter != 0 || f.ThrownFrameCounter != 0 || f.SwingFrameCounter != 0;
}

// One slot's timer: counts down from 727 to 720, then asks for a second copy.
void StepOptionTimer(int side, int slot) {
    FighterState& f = Fighter(side);
    int32_t& timer = slot == 1 ? f.Opt1Timer : f.Opt2Timer;
    // From 727 the timer reaches 720 after seven ticks and fires once; the next tick leaves it at
    // 719, where it rests, and any value below 719, 0 included, is idle.
    if (timer < 719) return;
    if (timer > 719) timer -= 1;
    if (timer == 720) {
        Shared<int32_t>& ownPhase = slot == 1 ? f.Opt1Phase : f.Opt2Phase;
        Shared<int32_t>& otherPhase = slot == 1 ? f.Opt2Phase : f.Opt1Phase;
        int32_t& otherTimer = slot == 1 ? f.Opt2Timer : f.Opt1Timer;
        const int32_t letter = slot == 1 ? f.Opt1Letter : f.Opt2Letter;
        // If neither slot can be opened, nothing happens and the timer goes on to 719.
        if (side == 2 && ownPhase == 0) {
            // Player 2 re-opens the timer's own slot first.
            ownPhase = 1;
            timer = 0;
        } else if (otherPhase == 0) {
            otherPhase = 1;
            (slot == 1 ? f.Opt2Letter : f.Opt1Letter) = letter;
            otherTimer = 0;
        }
    }
    // Any running reaction counter cancels both timers, even in mid-countdown.
    if (ReactionRuns(f)) {
        f.Opt1Timer = 0;
        f.Opt2Timer = 0;
    }
}

}  // namespace

void BuildMotionLinePath(int side, char* buf, int size) {
    const FighterState& f = Fighter(side);
    // FrameNo is zero-padded to three digits, so frame 7 reads "<id><form>\<action>_pt_007.txt";
    // snprintf cuts a longer path to the buffer.
    std::snprintf(buf, static_cast<size_t>(size), "%s%d\\%s_pt_%03d.txt", f.FighterId, f.Form.load(),
                  f.ActionName, f.FrameNo.load());
}

bool ReadMotionLine(int side, MotionLine& line) {
    char path[200];
    BuildMotionLinePath(side, path, sizeof path);
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    // False only when no cached block exists; a cached file with no numbers returns true with
    // Count 0.
    if (!block) return false;
    line = MotionLine{};
    // Header bounds the parse as the text length, and a negative Header counts as empty.
    line.Count = ParseInts(block->Data, block->Header < 0 ? 0 : block->Header, line.Values, 5);
    return true;
}

void FrameScale(int side) {
    FighterState& f = Fighter(side);
    FighterState& other = OtherFighter(side);

    // 1. The frame's size change (or, while the opponent is held, the grab zoom target).
    MotionLine line;
    // Only a nonzero fifth value acts, while steps 2 and 3 run on every call.
    if (ReadMotionLine(side, line) && line.Values[4] != 0) {
        const int32_t d = line.Values[4];
        if (other.HeldByGrab != 0) {
            // A target below 1 would ease the zoom to 0 or below, and every size on the fight
            // view is divided by it: the smallest target is 1.
            const int64_t target = d < 1 ? 1 : d;
            // The target goes into the thousands and the current scale below, e.g. target 3 with
            // scale 120 gives 3120; steps 2 and 3 read the parts back with % 1000 and / 1000.
            const int64_t saved = target * 1000 + f.Scale;
            f.SavedScale = static_cast<int32_t>(saved > INT32_MAX ? INT32_MAX : saved);
        } else {
            // The first change keeps the original size so step 2 can restore it.
            if (f.SavedScale == 0) f.SavedScale = f.Scale;
            // When the thousands of SlowStepCounter equal FrameCounter, the delta goes onto the
            // saved size rather than the current one, so repeated ticks on that frame do not
            // compound it.
            const bool hitStopHold = f.SlowStepCounter / 1000 == f.FrameCounter;
            // The deltas come from data and add up tick after tick: sums in 64 bits, held
            // within 32.
            if (f.SlowTimer > 0) {
                // Under a slow timer half the delta is added, e.g. 7 adds 3.
                f.Scale = ClampToInt32(static_cast<int64_t>(f.Scale) + d / 2);
            } else if (hitStopHold || f.SlowStepCounter == 0) {
                if (hitStopHold)
                    f.Scale = ClampToInt32(static_cast<int64_t>(f.SavedScale) + d);
                else
                    f.Scale = ClampToInt32(static_cast<int64_t>(f.Scale) + d);
                // Fighter 1 excepted, ApexY scales by SavedScale over the new scale, e.g. apex
                // 200, saved 100, scale 125 gives 160; a zero scale divides by 100.
                if (f.FighterNo != 1) {
                    if (f.SavedApexY == 0) f.SavedApexY = f.ApexY;
                    const int32_t s = f.Scale == 0 ? 100 : f.Scale;
                    const int64_t base = hitStopHold ? f.SavedApexY : f.ApexY;
                    f.ApexY = ClampToInt32(base * f.SavedScale / s);
                }
            }
        }
    }

    // 2. Back to the saved size on the first frame and in the reactions.
    const int32_t a = f.Action;
    const bool restoreAction = a == 0 || a == 5 || a == 23 || a == 45 || a == 6 || a == 24 || a == 44 ||
                               a == 43 || a == 46;
    // Standing on an object in story stage 16 keeps the changed size.
    if ((f.FrameCounter == 0 || restoreAction) && !(f.StandOnObject != 0 && StoryStage == 16)) {
        if (f.SavedScale != 0 && f.SavedScale % 1000 != f.Scale) f.Scale = f.SavedScale % 1000;
        f.SavedScale = 0;
        if (f.SavedApexY != 0) f.ApexY = f.SavedApexY;
        f.SavedApexY = 0;
    }

    // 3. Grab zoom: ease a tenth of the gap per tick toward the target in the thousands.
    if (other.HeldByGrab != 0 && f.SavedScale != 0) {
        int32_t t = f.SavedScale / 1000;
        if (t < 1) t = 1;
        int32_t z = ZoomDenominator;
        z = z + (t - z) / 10;
        // Below a target under 100 the zoom jumps straight to it, and above a target of 100 or
        // more it snaps down, so easing only comes from the other side: target 50 turns zoom 80
        // into 77 and zoom 10 into 50.
        if (t < 100 && z < t) z = t;
        if (t >= 100 && z > t) z = t;
        ZoomDenominator = z < 1 ? 1 : z;
    }
}

void FFrameScale() { FrameScale(1); }
void SFrameScale() { FrameScale(2); }

void FrameMotion(int side) {
    FighterState& f = Fighter(side);
    FighterState& other = OtherFighter(side);
    // A negative OptionCounter skips the whole step, the hit effect and option timers included.
    if (f.OptionCounter < 0) return;

    MotionLine line;
    if (ReadMotionLine(side, line)) {
        const int32_t s = StageScale;
        int32_t z = ZoomDenominator;
        if (z < 1) z = 1;
        int64_t k;
        // k turns the file's offsets into positions: in the duel scene from SpecialPower,
        // StageScale and zoom, 6/4 for fighter 3 and 6/3 otherwise; elsewhere from the scale
        // floored at 114, e.g. StageScale 100, zoom 1, scale 114 gives 500.
        if (SceneStyle == 69) {
            k = static_cast<int64_t>(f.SpecialPower) * s / z * 6 / (f.FighterNo == 3 ? 4 : 3);
        } else {
            const int32_t scale = f.Scale < 114 ? 114 : f.Scale;
            k = static_cast<int64_t>(s) * 5 / z * scale / 114;
        }
        const int32_t dx = line.Count >= 1 ? line.Values[0] : 0;
        const int32_t dy = line.Count >= 2 ? line.Values[1] : 0;
        if (line.Count >= 3) f.AttackKind = line.Values[2];
        if (line.Count >= 4) f.MoveEvent = line.Values[3];

        const int32_t a = f.Action;
        const int64_t facing = f.Facing;
        const int64_t speed = f.WalkSpeed;
        auto toInt = [](int64_t v) {
            return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v));
        };
        // The computer side takes dx as it stands, while the human side is mirrored from the right
        // edge, e.g. dx 100 on width 640 gives 540.
        if (a == 47 && f.FrameNo == 1) {
            const bool computer = (side == 1) == (HumanSide == 2);
            if (dx != 0) f.PosX = computer ? dx : toInt(static_cast<int64_t>(LogicalWidth) - dx);
            if (dy != 0) f.PosY = dy;
        } else if ((a == 32 || a == 48 || a == 49 || a == 50) && f.FrameNo >= f.FrameCount - 1) {
            // Player 1 divides by 4 before the multiply, so facing -1 with speed 3 moves by
            // nothing.
            if (side == 1)
                f.PosX = toInt(f.PosX + facing * speed / 4 * dx * k);
            else
                f.PosX = toInt(f.PosX + facing * speed * dx * k / 4);
            if (dy != 0) f.PosY = dy;
        } else if (a == 57) {
            f.PosX = toInt(static_cast<int64_t>(other.PosX) + dx);
            f.PosY = toInt(static_cast<int64_t>(other.PosY) + dy);
        } else {
            f.PosX = toInt(f.PosX + facing * speed * dx * k / 4);
            f.PosY = toInt(f.PosY + speed * dy * k / 4);
            // Only the screen edges bound the position; fighter 14 in action 13 is kept inside the
            // margin.
            if (f.PosX <= EdgeMargin) {
                if (f.PosX < 0) f.PosX = 0;
                if (f.FighterNo == 14 && a == 13) f.PosX = EdgeMargin;
            }
            if (f.PosX >= LogicalWidth - EdgeMargin) {
                if (f.PosX > LogicalWidth) f.PosX = LogicalWidth;
                if (f.FighterNo == 14 && a == 13) f.PosX = LogicalWidth - EdgeMargin;
            }
        }

        switch (f.MoveEvent) {
        case 1:  // time stop
            // A time stop starts only when this side is not frozen, and the tint only when the
            // opponent is not frozen either.
            if (f.Freeze == 0) {
                if (other.Freeze == 0) BeginTimeStopTint();
                f.Freeze = f.Gauge;
                for (int32_t& j : other.JumpCounters) j = 0;
                other.Stick = 0;
                other.Action = 0;
                other.JumpKind = 0;
                f.InAction = 0;
            }
            break;
        case 4:  // haste
            f.WalkSpeed = toInt(static_cast<int64_t>(f.WalkSpeed) + 2);
            f.SlowTimer = toInt(static_cast<int64_t>(f.SlowTimer) - 200);
            break;
        case 5:  // attack buff
            f.AttackBonus = toInt(static_cast<int64_t>(f.AttackBonus) + f.MaxLife / 100);
            f.AttackBuffTimer = 150;
            break;
        case 7:  // super effect on the opponent
            f.SuperEffectTimer = toInt(static_cast<int64_t>(f.MaxLife) * 2);
            other.EffectKind = 8;
            break;
        default:
            break;
        }

        // Companions called by the frame's attack kind.
        const int32_t kind = f.AttackKind;
        const bool lowAmmo = f.FighterNo == 5 && f.FighterCounter < 100;
        if (kind == 6 && !lowAmmo) SpawnOption(side, 'D', true);
        if (kind == 8) SpawnOption(side, 'B', true);
        if (kind == 5) {
            if (IsAirborne(f) && std::strcmp(f.FighterId, "5A") == 0 && f.FighterCounter >= 100)
                SpawnOption(side, 'B', true);
            else if (!lowAmmo)
                SpawnOption(side, 'A', true);
        }
        // Player 1 calls E on kind 11 and player 2 on kind 6, so player 2's kind 6 can call D and
        // E on one frame.
        if (kind == (side == 1 ? 11 : 6)) SpawnOption(side, 'E', false);
    }

    // The opponent's hit effect while it throws this side or this side is swung or rolled.
    if (other.ThrowPhase == 3 || f.Action == 45 || f.Action == 46) {
        char path[200];
        // The path names the opponent's current frame with "_ept_" in place of "_pt_".
        std::snprintf(path, sizeof path, "%s%d\\%s_ept_%03d.txt", other.FighterId, other.Form.load(),
                      other.ActionName, other.FrameNo.load());
        if (side == 1)
            FApplyHitEffect(path);
        else
            SApplyHitEffect(path);
    }

    // The timers run on every tick, even when the frame has no motion file.
    StepOptionTimer(side, 1);
    StepOptionTimer(side, 2);
}

void FFrameMotion() { FrameMotion(1); }
void SFrameMotion() { FrameMotion(2); }
