#include "harness/HitDuel.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "combat/Contacts.h"
#include "fighter/Actions.h"
#include "fighter/Animation.h"
#include "fighter/Commit.h"
#include "state/FighterState.h"
#include "fighter/FrameTextures.h"
#include "fighter/StatusTimers.h"
#include "fighter/Zoom.h"
#include "state/Zoom.h"
#include "state/GameFlags.h"
#include "state/Camera.h"
#include "render/FighterDraw.h"
#include "shell/FileCache.h"
#include "state/EnemySlots.h"
#include "territory/Round.h"

namespace harness {
namespace {

void Cache(const std::string& path, const std::string& bytes) {
    auto block = NewFileBlock(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(block->Data, bytes.data(), bytes.size());
    CacheFile(path.c_str(), block);
}

std::string Picture(int w, int h) {
    std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    s.append(static_cast<size_t>(w) * h * 3, '\x60');
    return s;
}

std::string BoxLine(int t, int b, int l, int r) {
    char line[40];
    std::snprintf(line, sizeof line, "%d %d %d %d", t, b, l, r);
    std::string s = line;
    s.resize(14, ' ');
    return s + "\r\n";
}

bool IsAttack(int32_t a) { return (a >= 7 && a <= 12) || (a >= 26 && a <= 31); }

}  // namespace

void CacheHitDuelFighter(const char* folder) {
    const std::string f = folder;
    const std::string body = BoxLine(10, 62, 20, 44);
    const std::string picture = Picture(64, 128);
    for (int32_t a = 0; a < 94; ++a) {
        const char* name = a == 0 ? "stand" : FixedActionName(a);
        if (!name) continue;
        const std::string n = name;
        const int frames = IsAttack(a) ? 5 : 10;  // knock-downs need more than five frames
        char text[80];
        if (IsAttack(a))
            std::snprintf(text, sizeof text, "%d %d %d %d 0 0 0 0 %d\r\n", 3 + a % 3, a >= 26 ? 2 : 0, a % 2, 10 + a,
                          frames);
        else
            std::snprintf(text, sizeof text, "0 0 0 0 0 0 0 0 %d\r\n", frames);
        Cache(f + "\\" + n + "_attack.txt", text);
        Cache(f + "\\" + n + "_" + n + "_001.txt", BoxLine(-1, 0, 0, 0) + body);
        for (int k = 1; k <= frames; ++k) {
            char num[8];
            std::snprintf(num, sizeof num, "%03d", k);
            Cache(f + "\\" + n + "_" + num + ".abdc", picture);
            if (IsAttack(a) && k >= 2 && k < frames) {
                Cache(f + "\\" + n + "_" + n + "_" + num + ".txt", BoxLine(16, 40, 0, 24) + body);
                Cache(f + "\\" + n + "_ept_" + num + ".txt", "1 0 0 0 0 0 0 1\r\n");
            }
        }
    }
    // The names the action naming gives beyond the fixed table (walks by facing, throw phases and
    // the like): without their pictures a fighter in another form would fall back to form 0.
    static const char* const kExtra[] = {"fwalk", "bwalk", "qwalk", "throwSHIT", "throwTHIT", "stamina",
                                         "gard",  "cdamage", "ldamage", "mdamage", "vjump", "hjump",
                                         "hvjump", "land", "fall", "crouch", "jump", "intro", "bstep", "block"};
    for (const char* name : kExtra) {
        bool fixed = std::strcmp(name, "stand") == 0;
        for (int32_t a = 1; a < 94 && !fixed; ++a) {
            const char* n = FixedActionName(a);
            fixed = n && std::strcmp(n, name) == 0;
        }
        if (fixed) continue;
        const std::string n = name;
        Cache(f + "\\" + n + "_attack.txt", "0 0 0 0 0 0 0 0 10\r\n");
        Cache(f + "\\" + n + "_" + n + "_001.txt", BoxLine(-1, 0, 0, 0) + body);
        for (int k = 1; k <= 10; ++k) {
            char num[8];
            std::snprintf(num, sizeof num, "%03d", k);
            Cache(f + "\\" + n + "_" + num + ".abdc", picture);
        }
    }
}


void TearDownHitDuel() {
    ResetFrameTextures();
    ResetFighters();
    ResetFileCache();
}

void SetUpHitDuel(int32_t distance) {
    ResetFrameTextures();
    ResetFighters();
    ResetFileCache();
    ResetEnemySlots();
    ResetZoom();
    ResetCamera();
    ZoomDenominator = 100;
    StageScale = 100;
    PushStep = 5;
    EdgeMargin = 70;
    HumanSide = 0;
    Paused = 0;
    CacheHitDuelFighter("3A0");
    CacheHitDuelFighter("2A0");
    const char* ids[2] = {"3A", "2A"};
    for (int side = 1; side <= 2; ++side) {
        FighterState& f = Fighter(side);
        std::snprintf(f.FighterId, sizeof f.FighterId, "%s", ids[side - 1]);
        f.FighterNo = side == 1 ? 3 : 2;
        f.Form = 0;
        f.Action = 0;
        f.PosX = side == 1 ? 512 - distance / 2 : 512 + distance / 2;
        f.PosY = 500;
        f.GroundY = 500;
        f.OnGround = 1;
        f.Facing = side == 1 ? -1 : 1;
        f.Scale = 100;
        f.ImageInfo.Width = 64;
        f.ImageInfo.Height = 128;
        f.Life = 2000;
        f.MaxLife = 2000;
        f.Level = 2;
        f.Attack = 2;
        f.Defence = 2;
        f.Skills = 0;
        f.ControlDigits = 0;
        f.DummyMode = 0;
        std::snprintf(f.ActionName, sizeof f.ActionName, "stand");
        for (int k = 1; k <= 10; ++k) f.Trail.TrailPos[k] = TrailPoint{f.PosX.load(), f.PosY.load()};
    }
}

void HitDuelTick(int tick, const std::function<HitDuelInput(int side, int tick)>& script) {
    for (int side = 1; side <= 2; ++side) {
        FighterState& f = Fighter(side);
        FighterState& o = OtherFighter(side);
        const HitDuelInput in = script(side, tick);
        f.Stick = in.Stick;
        // The commit step of the side.
        NormaliseCommand(side);
        if (!f.InAction && o.ThrowPhase != 3 && f.Action != kActionNone) CommitAction(side);
        // The scripted command step: a free fighter starts the attack it was given.
        if (in.Attack != 0 && !f.InAction && f.HitFrameCounter == 0 && f.DownFrameCounter == 0 &&
            f.GuardFrameCounter == 0 && f.Life > 0) {
            f.Action = in.Attack;
            f.InAction = 1;
        }
    }
    FSetActionName();
    SSetActionName();
    RepeatFrames();
    HoldFrozenFrames();
    UpdateStatusTimers();
    FAnimate();
    SAnimate();
    UpdateFighters();
    // The fighters' textures keep the test's size (the steppers may load the pictures).
    for (int side = 1; side <= 2; ++side) {
        Fighter(side).ImageInfo.Width = 64;
        Fighter(side).ImageInfo.Height = 128;
    }
    UpdateCollisions();
    // The frame drawn between two ticks shifts the motion trails.
    ShiftMotionTrail(1);
    ShiftMotionTrail(2);
}

}  // namespace harness
