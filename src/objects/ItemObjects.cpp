// The item-object table (see ItemObjects.h).
#include "objects/ItemObjects.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "combat/Boxes.h"
#include "state/Zoom.h"
#include "state/GameFlags.h"
#include "state/SceneState.h"
#include "objects/Items.h"
#include "objects/SizeChange.h"
#include "objects/StageObjectUtils.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "state/SceneRecords.h"
#include "shell/FileCache.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "shell/TextWindow.h"
#include "state/DramaState.h"
#include "state/DramaState.h"
#include "state/RoundState.h"
#include "territory/Round.h"

ItemObject ItemObjectTable[ItemObjectCount];
TextureHandle ItemTexture;

namespace {

// Example: 60035 has group 6 and kind 35.
int32_t KindOf(int32_t code) { return code % 10000; }
int32_t GroupOf(int32_t code) { return code / 10000; }

// While either fighter is frozen, DrawItemObject plays no cues.
bool TimeStop() { return Player1.Freeze != 0 || Player2.Freeze != 0; }

// Groups 3 and 5 take player 1's current facing, groups 4 and 6 take player 2's, and every other
// group faces right (1).
int32_t FacingFor(int32_t code) {
    const int32_t g = GroupOf(code);
    if (g == 3 || g == 5) return Player1.Facing;
    if (g == 4 || g == 6) return Player2.Facing;
    return 1;
}

// Frame starts at 0, so the first DrawItemObject step moves the object to frame 1.
void Fill(int slot, int32_t x, int32_t y, int32_t code) {
    ItemObject& it = ItemObjectTable[slot];
    it.Pos.X = x;
    it.Pos.Y = y;
    it.Frame = 0;
    it.Code = code;
    it.Facing = FacingFor(code);
}

// Sounds of the item effects: player 2's extra pool while player 1 is the human side.
void PlayItemSound(const char* path) {
    // HumanSide 0 or 1 plays through PlaySop, and any higher value through PlayFop.
    if (HumanSide <= 1) PlaySop(path);
    else PlayFop(path);
}

// "%d_pt_%03d", "%d_Movept_%03d" or "%d_Hitpt_%03d" by group.
const char* PatternStem(int32_t group) {
    // Example: group 0, kind 35, frame 2 reads "35_pt_002.txt". Groups 1 and 2 also fall to "pt_".
    if (group == 3 || group == 4) return "Movept_";
    if (group == 5 || group == 6) return "Hitpt_";
    return "pt_";
}
const char* CueStem(int32_t group) {
    if (group == 3 || group == 4) return "Move";
    if (group == 5 || group == 6) return "Hit";
    return "";
}

// Cue names drop the "pt_": group 5, kind 35, frame 4 gives "35_Hit004.ot", and group 0 gives
// "35_004.ot".
void CuePath(int32_t group, int32_t kind, int32_t frame, char (&path)[96]) {
    std::snprintf(path, sizeof path, "common\\I0\\stage\\%d_%s%03d.ot", static_cast<int>(kind), CueStem(group),
                  static_cast<int>(frame));
}

struct ScreenRect {
    float Top, Bottom, Left, Right;
};

// The object's touch rectangle (the middle half of its picture) at its DrawPos, size s.
ScreenRect TouchRect(const ItemObject& it, const ItemPatternLine& l, float s) {
    // Example: a 40x20 picture gives top 5, bottom 15, left 10, right 30, each times s. With
    // facing -1 the rectangle is mirrored to the left of DrawPos.
    const int32_t w = l.SrcRight - l.SrcLeft, h = l.SrcBottom - l.SrcTop;
    const int32_t top = h / 4, bottom = 3 * h / 4, left = w / 4, right = 3 * w / 4;
    ScreenRect r;
    r.Top = it.DrawPos[1] + static_cast<float>(top) * s;
    r.Bottom = it.DrawPos[1] + static_cast<float>(bottom) * s;
    if (it.Facing == -1) {
        r.Left = it.DrawPos[0] - static_cast<float>(right) * s;
        r.Right = it.DrawPos[0] - static_cast<float>(left) * s;
    } else {
        r.Left = it.DrawPos[0] + static_cast<float>(left) * s;
        r.Right = it.DrawPos[0] + static_cast<float>(right) * s;
    }
    return r;
}

// Line scale times StageScale truncated to an integer, over the zoom denominator (at least 1),
// times ScaleX. The same factor is used for both axes here.
float TickScale(const ItemPatternLine& l) {
    const int32_t z = ZoomDenominator < 1 ? 1 : static_cast<int32_t>(ZoomDenominator);
    return l.Scale * static_cast<float>(static_cast<int32_t>(StageScale)) / static_cast<float>(z) * ScaleX;
}

// Example: width 40, s 1.5, facing 1, Pos.X 100 gives DrawPos 70. With facing -1 it gives 130, so
// the picture is centred on Pos either way.
void PlaceForTick(ItemObject& it, const ItemPatternLine& l, float s) {
    const int32_t w = l.SrcRight - l.SrcLeft, h = l.SrcBottom - l.SrcTop;
    it.DrawPos[0] = static_cast<float>(it.Pos.X) - static_cast<float>(it.Facing * w) * s / 2.0f;
    it.DrawPos[1] = static_cast<float>(it.Pos.Y) - static_cast<float>(h) * s / 2.0f;
}

// The inequalities are strict, so rectangles that only share an edge do not overlap.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.Top < b.Bottom && a.Bottom > b.Top && a.Left < b.Right && a.Right > b.Left;
}

// Whether a side may touch the slot's object this tick.
bool Eligible(int side, int slot) {
    // A side cannot touch while it is being hit, knocked down, side-blown or swinging, or while
    // the opponent's combo display runs. Actions 94, 10 and 33 also block touching.
    const FighterState& f = Fighter(side);
    const FighterState& o = OtherFighter(side);
    if (f.HitFrameCounter != 0 || f.DownFrameCounter != 0 || f.SideBlowCounter != 0 || f.SwingFrameCounter != 0)
        return false;
    if (o.ComboShowTimer != 0) return false;
    const int32_t a = f.Action;
    if (a == 94 || a == 10 || a == 33) return false;
    const bool ownHalf = side == 1 ? slot <= 31 : slot >= 32;
    // A side also ignores an object in its own half whose kind matches the option code it called.
    if (f.OptionCallCode != 0 && ownHalf && KindOf(ItemObjectTable[slot].Code) == f.OptionCallCode) return false;
    return true;
}

// Reads the side's current box file into its Boxes; the box count (0 when not cached).
int ReadSideBoxes(FighterState& f) {
    // The path is fighter id plus form folder, then "<action>_<action>_<frame>.txt".
    char path[160];
    std::snprintf(path, sizeof path, "%s%d\\%s_%s_%03d.txt", f.FighterId, static_cast<int>(f.Form), f.ActionName,
                  f.ActionName, static_cast<int>(f.FrameNo));
    int n = 0;
    if (std::shared_ptr<const FileBlock> b = FindCachedBlock(path)) {
        ParseBoxFile(b->Data, b->Header, f.Boxes);
        // The action file counts Header/16 + 1 boxes. The standing-frame fallback below counts
        // Header/16.
        n = b->Header / 16 + 1;
    }
    // A first box whose top is -1 means the frame has no usable boxes, so the standing frame's
    // first file is read instead.
    if (f.Boxes[1][BoxTop] == -1) {
        std::snprintf(path, sizeof path, "%s%d\\stand_stand_001.txt", f.FighterId, static_cast<int>(f.Form));
        if (std::shared_ptr<const FileBlock> b = FindCachedBlock(path)) {
            ParseBoxFile(b->Data, b->Header, f.Boxes);
            n = b->Header / 16;
        }
    }
    return n;
}

// Tests the side's boxes 1 up to min(4, n - 2) against the object; n = 4 tests boxes 1 and 2. The
// boxes are anchored at the picture's top-left origin, a quarter of the image height above PosY
// and half the width behind PosX in the facing direction. Box coordinates are scaled by s/z with
// integer division.
void TouchTest(int side, int slot, const ScreenRect& object) {
    if (!Eligible(side, slot)) return;
    FighterState& f = Fighter(side);
    const int n = ReadSideBoxes(f);
    const int32_t z = ZoomDenominator < 1 ? 1 : static_cast<int32_t>(ZoomDenominator);
    const int32_t s = f.Scale, facing = f.Facing;
    const float y0 = static_cast<float>(f.PosY) - static_cast<float>(f.ImageInfo.Height * s / z / 4);
    const float x0 = static_cast<float>(f.PosX) - static_cast<float>(facing * f.ImageInfo.Width * s / z / 2);
    ItemObject& it = ItemObjectTable[slot];
    // Once an effect changes the code, later boxes skip. A side therefore triggers at most one
    // effect per object per tick.
    const int32_t codeBefore = it.Code;
    for (int j = 1; j < n - 1 && j <= 4; ++j) {
        const int32_t* b = f.Boxes[j];
        ScreenRect box;
        box.Top = y0 + static_cast<float>(b[BoxTop] * s / z);
        box.Bottom = y0 + static_cast<float>(b[BoxBottom] * s / z);
        if (facing == -1) {
            box.Left = x0 - static_cast<float>(b[BoxRight] * s / z);
            box.Right = x0 - static_cast<float>(b[BoxLeft] * s / z);
        } else {
            box.Left = x0 + static_cast<float>(b[BoxLeft] * s / z);
            box.Right = x0 + static_cast<float>(b[BoxRight] * s / z);
        }
        if (!Overlap(box, object)) continue;
        if (it.Code != codeBefore) continue; // already taken effect this tick
        const int32_t code = it.Code;
        // Plain group-0 objects go through the default branch of ApplyItemObjectEffect, which adds
        // 10000 or 20000. Example: code 35 touched by side 2 becomes 20035, and the next
        // UpdateItemObject calls ApplyItem(35, 2) and frees the slot.
        if (code < 10000) {
            ApplyItemObjectEffect(slot, code, side);
            PlaySSE("common\\ot\\selectmove.ot");
        } else if (side == 1 && GroupOf(code) == 4) {
            it.Code = KindOf(code) + 60000;
            it.Frame = 0;
            ApplyItemObjectEffect(slot, it.Code, 1);
        } else if (side == 2 && GroupOf(code) == 3) {
            it.Code = KindOf(code) + 50000;
            it.Frame = 0;
            ApplyItemObjectEffect(slot, it.Code, 2);
        }
    }
}

} // namespace

// Groups outside 0..6 have no pattern, and an uncached file also returns false. The line holds six
// integers (movement and source rectangle), a float scale that defaults to 1, then angle, spare
// and the no-touch flag. A line with fewer than eight values leaves the flag at 0.
bool ReadItemPatternLine(int32_t group, int32_t kind, int32_t frame, ItemPatternLine& line) {
    if (group < 0 || group > 6) return false; // a spent object has no pattern
    char path[96];
    std::snprintf(path, sizeof path, "common\\I0\\stage\\%d_%s%03d.txt", static_cast<int>(kind), PatternStem(group),
                  static_cast<int>(frame));
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return false;
    line = ItemPatternLine{};
    int v[6] = {};
    float scale = 1.0f;
    int angle = 0, spare = 0, noTouch = 0;
    const int n = std::sscanf(block->Data, "%d%d%d%d%d%d%f%d%d%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &scale,
                              &angle, &spare, &noTouch);
    // The game's files rely on this: a shorter line's last value among the eighth to the tenth
    // decides whether the object can be touched.
    if (n == 8) noTouch = angle;
    if (n == 9) noTouch = spare;
    line.Dx = v[0];
    line.Dy = v[1];
    line.SrcLeft = v[2];
    line.SrcTop = v[3];
    line.SrcRight = v[4];
    line.SrcBottom = v[5];
    line.Scale = scale;
    line.Angle = angle;
    line.Spare = spare;
    line.NoTouch = noTouch;
    return true;
}

// Value-initialising every slot sets each code to 0, which frees the slot.
void ResetItemObjects() {
    for (ItemObject& o : ItemObjectTable) o = ItemObject{};
}

// Scans from slot 1, so slot 0 is never used here. Returns -1 when a slot before the first free
// one already holds this kind, or when the table is full. A copy further down is not seen. Adding
// code 0 always returns -1, because the first free slot's kind is 0.
int32_t AddItemObject(int32_t x, int32_t y, int32_t code) {
    for (int i = 1; i < ItemObjectCount; ++i) {
        const int32_t c = ItemObjectTable[i].Code;
        if (KindOf(c) == code) return -1;
        if (c != 0) continue;
        Fill(i, x, y, code);
        return i;
    }
    return -1;
}

// Side 1 uses slots 0..31, and any other side uses 32..63. A full half or a duplicate kind adds
// nothing and reports nothing.
void AddItemObjectHalf(int32_t x, int32_t y, int32_t code, int32_t side) {
    const int first = side == 1 ? 0 : 32;
    for (int i = first; i < first + 32; ++i) {
        const int32_t c = ItemObjectTable[i].Code;
        if (KindOf(c) == code) return;
        if (c != 0) continue;
        Fill(i, x, y, code);
        return;
    }
}

// Overwrites the side's display slot whatever it holds, unless it already shows this kind. Any
// side other than 1 uses the second display slot.
void AddItemObjectFixed(int32_t x, int32_t y, int32_t code, int32_t side) {
    const int slot = side == 1 ? ItemDisplaySlot1 : ItemDisplaySlot2;
    if (KindOf(ItemObjectTable[slot].Code) == code) return;
    Fill(slot, x, y, code);
}

// The new texture replaces the old one under the render lock, and the old one is released. A
// missing sheet or a failed creation keeps the current texture. A negative header is treated as
// size 0.
void LoadItemTexture() {
    std::shared_ptr<const FileBlock> block = FindCachedBlock("common\\I0\\stage_001.abdc");
    if (!block) return;
    std::lock_guard<SceneLock> render(RenderLock);
    platform::Texture* tex = platform::CreateTextureFromMemory(block->Data, static_cast<size_t>(block->Header > 0 ? block->Header : 0));
    if (!tex) return;
    platform::Texture* old = ItemTexture.exchange(tex);
    platform::ReleaseTexture(old);
}

void ReleaseItemTexture() {
    std::lock_guard<SceneLock> render(RenderLock);
    platform::Texture* old = ItemTexture.exchange(nullptr);
    platform::ReleaseTexture(old);
}

// Per-tick logic for one slot: apply a touched item, read the frame's pattern line, place the
// object, then run touch tests. Side 1 is tested before side 2.
void UpdateItemObject(int slot) {
    if (slot < 0 || slot >= ItemObjectCount) return;
    ItemObject& it = ItemObjectTable[slot];
    const int32_t code = it.Code;
    const int32_t group = GroupOf(code), kind = KindOf(code);
    // 1. A picked item is applied and the slot freed.
    if (group == 1 || group == 2) {
        // The group doubles as the side number, so group 1 applies for side 1 and group 2 for side
        // 2.
        ApplyItem(kind, group);
        it.Code = 0;
        return;
    }
    // 2. Pattern line.
    ItemPatternLine line;
    // A frame past the last pattern file falls back to frame 1 here. Only DrawItemObject advances
    // the frame.
    if (!ReadItemPatternLine(group, kind, it.Frame, line)) {
        it.Frame = 1;
        if (!ReadItemPatternLine(group, kind, 1, line)) return;
    }
    // 3. Placement.
    const float s = TickScale(line);
    PlaceForTick(it, line, s);
    // 4, 5. An empty touch box (a picture under 2 pixels each way) touches nothing.
    if (line.NoTouch == 1) return;
    const int32_t w = line.SrcRight - line.SrcLeft, h = line.SrcBottom - line.SrcTop;
    if (h / 4 == 3 * h / 4 && w / 4 == 3 * w / 4) return;
    const ScreenRect rect = TouchRect(it, line, s);
    // When side 1's touch has already turned the object into group 1, side 2 finds a group that
    // neither branch handles. Side 1 therefore wins a simultaneous touch.
    TouchTest(1, slot, rect);
    TouchTest(2, slot, rect);
}

// A negative code reverses the sign of the life effects. Any side other than 2 acts as side 1.
void ApplyItemObjectEffect(int slot, int32_t code, int32_t side) {
    if (code == 0 || slot < 0 || slot >= ItemObjectCount) return;
    ItemObject& it = ItemObjectTable[slot];
    FighterState& me = Fighter(side == 2 ? 2 : 1);
    const int32_t magnitude = code < 0 ? -code : code;
    const int32_t sign = code < 0 ? -1 : 1;
    auto clampLives = [] {
        for (int k = 1; k <= 2; ++k) {
            FighterState& f = Fighter(k);
            if (f.Life > f.MaxLife) f.Life = f.MaxLife.load();
        }
    };
    // Strikes land only while the frame is still 0, which TouchTest sets just before calling.
    // DrawItemObject then advances it, so each hit lands once.
    auto strike = [&](FighterState& victim, FighterState& striker, int32_t divisor, int32_t action) {
        if (it.Frame != 0) return;
        // Example: MaxLife 1000 with divisor 5 removes 200, and divisor 20 removes 50.
        victim.Life = victim.Life - victim.MaxLife / divisor;
        if (victim.HitFrameCounter != 0) victim.HitFrameCounter = 1;
        striker.SparkPoint[0] = it.Pos.X;
        striker.SparkPoint[1] = it.Pos.Y;
        victim.StunLength = 7;
        victim.Action = action;
        victim.InAction = 1;
    };
    // Kinds 32 and 33 heal or cost half of maximum life, with lives clamped to their maximum after
    // healing. Kinds 35 and 43 strike the other fighter. Kinds 41 and 42 grow or shrink the
    // fighter, 45 knocks it down, and 46 blows it sideways.
    switch (magnitude) {
    case 50032: case 60032:
        me.Life = me.Life + sign * (me.MaxLife / 2);
        clampLives();
        break;
    case 50033: case 60033:
        me.Life = me.Life - sign * (me.MaxLife / 2);
        if (sign < 0) clampLives();
        break;
    case 50035: strike(Player2, Player1, 5, 43); break;
    case 60035: strike(Player1, Player2, 5, 43); break;
    case 50043: strike(Player2, Player1, 20, 5); break;
    case 60043: strike(Player1, Player2, 20, 5); break;
    case 50041: case 60041:
        StartSizeChange(side == 2 ? 2 : 1, true, 1);
        PlayItemSound("common\\ot\\bigger.ot");
        break;
    case 50042: case 60042:
        StartSizeChange(side == 2 ? 2 : 1, false, -1);
        PlayItemSound("common\\ot\\minimize.ot");
        break;
    case 50045: case 60045:
        me.Action = 6;
        me.DownFrameCounter = 1;
        me.StunLength = 5;
        me.InAction = 1;
        break;
    case 50046: case 60046:
        me.Action = 44;
        // The blow direction is +1 when the opponent faces -1, otherwise -1.
        me.SideBlowCounter = OtherFighter(side == 2 ? 2 : 1).Facing == -1 ? 1 : -1;
        me.StunLength = 7;
        me.InAction = 1;
        break;
    default:
        // In story stage 6, fighter 8 touching a kind ending in 49 leaves the code unchanged, so
        // no ApplyItem follows.
        if (!(StoryStage == 6 && me.FighterNo == 8 && (KindOf(magnitude) % 100) == 49))
            it.Code = it.Code + (side == 1 ? 10000 : 20000);
        break;
    }
    // In story stage 17, room 3, the computer side touching kinds 31..52 sets bit kind - 31.
    // Example: kind 35 ORs 16 into DramaCode.
    const int computerSide = HumanSide <= 1 ? 2 : 1;
    const int32_t m = magnitude % 100;
    if (StoryStage == 17 && RoomNo == 3 && m >= 31 && m <= 52 && side == computerSide)
        DramaCode = DramaCode | (1 << (KindOf(magnitude) % 100 - 31));
}

// Tests the slot's item against a stage object's boxes, which the caller has placed in
// StageObjectBoxes with boxCount. An uncached pattern frame tests nothing.
void CheckItemObjectHit(int object, int boxCount, float objectScale, int slot) {
    if (object < 0 || object >= StageObjectCount || slot < 0 || slot >= ItemObjectCount) return;
    ItemObject& it = ItemObjectTable[slot];
    const int32_t group = GroupOf(it.Code), kind = KindOf(it.Code);
    ItemPatternLine line;
    if (!ReadItemPatternLine(group, kind, it.Frame, line)) return;
    const float s = TickScale(line);
    PlaceForTick(it, line, s);
    // The object's touch box, held in player 1's box 1 for this test.
    const int32_t w = line.SrcRight - line.SrcLeft, h = line.SrcBottom - line.SrcTop;
    // This overwrites player 1's first box as a side effect.
    Player1.Boxes[1][BoxTop] = h / 4;
    Player1.Boxes[1][BoxBottom] = 3 * h / 4;
    Player1.Boxes[1][BoxLeft] = w / 4;
    Player1.Boxes[1][BoxRight] = 3 * w / 4;
    if (Player1.Boxes[1][BoxTop] == -1) return;
    const ScreenRect mine = TouchRect(it, line, s);
    const float ox = StageObjectTable[object].ScreenPos.X, oy = StageObjectTable[object].ScreenPos.Y;
    const int32_t of = StageObjectTable[object].Facing;
    for (int j = 1; j < boxCount && j <= 4; ++j) {
        const int32_t* b = StageObjectBoxes[j];
        // An all-zero box ends the list.
        if (b[BoxTop] == 0 && b[BoxBottom] == 0 && b[BoxLeft] == 0 && b[BoxRight] == 0) break;
        ScreenRect r;
        r.Top = oy + static_cast<float>(b[BoxTop]) * objectScale;
        r.Bottom = oy + static_cast<float>(b[BoxBottom]) * objectScale;
        if (of == -1) {
            r.Left = ox - static_cast<float>(b[BoxRight]) * objectScale;
            r.Right = ox - static_cast<float>(b[BoxLeft]) * objectScale;
        } else {
            r.Left = ox + static_cast<float>(b[BoxLeft]) * objectScale;
            r.Right = ox + static_cast<float>(b[BoxRight]) * objectScale;
        }
        // Each overlapping box deals damage again, so one call can hit several times.
        if (!Overlap(mine, r)) continue;
        int32_t& okind = StageObjectTable[object].Kind;
        // Any state other than 5 or 7 becomes 6. The state drops to 5 below half of |MaxHitPoints|
        // and to 7 below zero. Example: max 100, 60 points, damage 15 leaves 45, below 50, so
        // state 5.
        if (okind != 5 && okind != 7) okind = 6;
        StageObjectTable[object].HitPoints -= ObjectAttack.Damage;
        const int32_t maxPoints = StageObjectTable[object].MaxHitPoints < 0 ? -StageObjectTable[object].MaxHitPoints : StageObjectTable[object].MaxHitPoints;
        if (StageObjectTable[object].HitPoints < maxPoints / 2) okind = 5;
        if (StageObjectTable[object].HitPoints < 0) okind = 7;
        ObjectAttack.HitStop = ObjectAttack.Strength;
        const int32_t k = kind % 100;
        // In stage folder "1A", three room and kind cases change the object's state. Each also
        // turns the item into code 50091 at frame 1.
        if (std::strcmp(StageFolder, "1A") == 0) {
            if (object == 0 && RoomNo == 1 && k == 46) {
                okind = 5;
                it.Code = 50091;
                it.Frame = 1;
            } else if (object == 0 && RoomNo == 1 && k == 43 && okind == 5) {
                okind = 7;
                it.Code = 50091;
                it.Frame = 1;
            } else if (object <= 4 && RoomNo == 0 && k == 33) {
                okind = 5;
                it.Code = 50091;
                it.Frame = 1;
            }
        }
        // Story stage 16 with kind 48 sets the object to state 7 and hides both message windows.
        if (StoryStage == 16 && k == 48) {
            okind = 7;
            MessageWindow1.Shown = 0;
            MessageWindow2.Shown = 0;
        }
        char cue[96];
        CuePath(group, kind, it.Frame, cue);
        // The cue plays only when its file exists: on the first channel when HumanSide is 0 or 1,
        // otherwise on the second.
        if (platform::FileExists(cue)) {
            if (HumanSide <= 1) PlayFirst(cue, 2);
            else PlaySecond(cue, 2);
        }
    }
}

// Per-draw step. The frame advances first and wraps to 1 at 32766. A missing pattern frame frees
// groups 3 and above as spent, while lower groups loop back to frame 1. The object moves, display
// slots snap to their fighter, the sprite is drawn, and the frame's cue plays.
void DrawItemObject(int slot) {
    if (slot < 0 || slot >= ItemObjectCount) return;
    ItemObject& it = ItemObjectTable[slot];
    // 1, 2.
    it.Frame = it.Frame >= 32766 ? 1 : it.Frame + 1;
    const int32_t code = it.Code;
    const int32_t group = GroupOf(code), kind = KindOf(code);
    ItemPatternLine line;
    if (!ReadItemPatternLine(group, kind, it.Frame, line)) {
        if (group >= 3) {
            it.Code = 0;
            return;
        }
        it.Frame = 1;
        if (!ReadItemPatternLine(group, kind, 1, line)) return;
    }
    // 3. Move.
    const int32_t push = PushStep;
    // Movement is the line's step times PushStep / 4, mirrored on X by facing. Example: Dx 8 with
    // PushStep 2 moves 4 pixels.
    it.Pos.X += it.Facing * line.Dx * push / 4;
    it.Pos.Y += line.Dy * push / 4;
    const uint32_t z = ZoomDenominator < 1 ? 1u : static_cast<uint32_t>(static_cast<int32_t>(ZoomDenominator));
    const uint32_t stage = static_cast<uint32_t>(static_cast<int32_t>(StageScale));
    // 4. Display slots follow their fighter.
    if (slot == ItemDisplaySlot1 || slot == ItemDisplaySlot2) {
        // A display slot sits at its fighter's X and a quarter of the fighter's image height above
        // PosY, scaled by stage scale over zoom and ScaleY.
        const FighterState& f = slot == ItemDisplaySlot1 ? Player1 : Player2;
        const uint32_t quarter = static_cast<uint32_t>(static_cast<int32_t>(f.ImageInfo.Height)) / 4u;
        it.Pos.X = f.PosX;
        it.Pos.Y = f.PosY - static_cast<int32_t>(static_cast<float>(quarter * stage / z) * ScaleY);
    }
    // 5, 6.
    const float k = static_cast<float>(static_cast<int32_t>(StageScale)) / static_cast<float>(z);
    const float w = static_cast<float>(line.SrcRight - line.SrcLeft), h = static_cast<float>(line.SrcBottom - line.SrcTop);
    it.DrawPos[0] = static_cast<float>(it.Pos.X) - static_cast<float>(it.Facing) * w * line.Scale / 2.0f * k * ScaleX;
    it.DrawPos[1] = static_cast<float>(it.Pos.Y) - h * line.Scale / 2.0f * k * ScaleY;
    if (platform::Texture* tex = ItemTexture.load()) {
        const platform::RectI src{line.SrcLeft, line.SrcTop, line.SrcRight, line.SrcBottom};
        // A negative x scale mirrors the sprite for facing -1. The angle is taken modulo 360 and
        // turned into radians.
        const platform::Vec2 scale{static_cast<float>(it.Facing) * line.Scale * k * ScaleX, line.Scale * k * ScaleY};
        const platform::Vec2 centre{0.0f, 0.0f};
        const platform::Vec2 at{it.DrawPos[0], it.DrawPos[1]};
        // SceneAlpha, clamped to 0..255, becomes the top byte of a white tint.
        const uint32_t alpha = static_cast<uint32_t>(std::clamp<int32_t>(SceneAlpha, 0, 255));
        platform::Sprite().Draw(tex, &src, &scale, &centre, static_cast<float>(line.Angle % 360) * 3.14159265f / 180.0f,
                                &at, alpha << 24 | 0xFFFFFFu);
    }
    // 7. Cue.
    if (!TimeStop()) {
        // A cue plays on every frame that has a cue file, not only on the first frame.
        char cue[96];
        CuePath(group, kind, it.Frame, cue);
        if (platform::FileExists(cue)) PlayItemSound(cue);
    }
}
