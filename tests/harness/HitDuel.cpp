#include "harness/HitDuel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "commands/CommandStep.h"
#include "fighter/Actions.h"
#include "fighter/FrameTextures.h"
#include "flow/FighterTable.h"
#include "flow/FightRound.h"
#include "harness/DuelDriver.h"
#include "shell/FileCache.h"
#include "state/FighterState.h"

namespace harness {
namespace {

void Cache(const std::string& path, const std::string& bytes) {
    auto block = NewFileBlock(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(block->Data, bytes.data(), bytes.size());
    CacheFile(path.c_str(), block);
}

// One picture of `w` x `h` pixels in one colour, shared by every frame path of a fighter.
std::shared_ptr<FileBlock> Picture(int w, int h) {
    std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    s.append(static_cast<size_t>(w) * h * 3, '\x60');
    auto block = NewFileBlock(static_cast<int32_t>(s.size()));
    std::memcpy(block->Data, s.data(), s.size());
    return block;
}

// One line of a box file: 14 characters and a line break, so that the file offers one box per
// line (byte count / 16).
std::string BoxLine(int t, int b, int l, int r) {
    char line[64];
    std::snprintf(line, sizeof line, "%d %d %d %d", t, b, l, r);
    std::string s = line;
    s.resize(14, ' ');
    return s + "\r\n";
}

bool IsPlainAttack(int32_t a) { return (a >= 7 && a <= 12) || (a >= 26 && a <= 31) || (a >= 37 && a <= 42); }
bool IsSpecial(int32_t a) {
    return a == 4 || (a >= 13 && a <= 16) || a == 55 || a == 56 || (a >= 70 && a <= 74);
}

// The fighter's body in the units of its frame picture. A frame is 2a x 2a pixels (a = the
// fighter's ApexY): the fighter stands centred in it with its feet on the bottom row, so that,
// drawn at its scale on its ground line, its feet rest on the floor line. The picture faces left
// as stored (facing +1): forward is towards smaller x.
struct Body {
    int a;
    int Top() const { return a * 35 / 100; }
    int Bottom() const { return a * 195 / 100; }
    int Back() const { return a * 130 / 100; }
    int Front() const { return a * 70 / 100; }
    std::string BodyBox() const { return BoxLine(Top(), Bottom(), Front(), Back()); }
    // A plain attack reaches from the chest down to the knees and forward to the picture's edge;
    // a special covers the whole height.
    std::string PlainAttack() const { return BoxLine(a * 50 / 100, a * 160 / 100, a * 5 / 100, a * 80 / 100); }
    std::string Grab() const { return BoxLine(a * 40 / 100, a * 150 / 100, a * 20 / 100, a * 80 / 100); }
    std::string SpecialAttack() const { return BoxLine(a * 25 / 100, a * 190 / 100, a * 2 / 100, a * 90 / 100); }
};

// Frames of an action and the frames whose attack box is out.
struct Timing {
    int frames;
    int firstActive;
    int lastActive;
};

class FighterData {
public:
    FighterData(const std::string& folder, int32_t fighterNo)
        : f_(folder), body_{FighterTableRow(fighterNo).ApexY} {
        const int side = 2 * body_.a;
        // Fighters whose picture files hold no tint half are drawn from the upper half of a
        // texture twice the file's height; the others' files hold both halves.
        picture_ = FighterHasNoTintHalf(fighterNo) ? Picture(side, side) : Picture(side, 2 * side);
    }

    void Action(const std::string& n, const std::string& attackLine, const Timing& t, const std::string* attackBox,
                int stepDx) {
        Cache(f_ + "\\" + n + "_attack.txt", attackLine);
        Cache(f_ + "\\" + n + "_" + n + "_001.txt", BoxLine(-1, 0, 0, 0) + body_.BodyBox());
        for (int k = 1; k <= t.frames; ++k) {
            char num[16];
            std::snprintf(num, sizeof num, "%03d", k);
            CacheFile((f_ + "\\" + n + "_" + num + ".abdc").c_str(), picture_);
            if (attackBox && k >= t.firstActive && k <= t.lastActive) {
                Cache(f_ + "\\" + n + "_" + n + "_" + num + ".txt", *attackBox + body_.BodyBox());
                Cache(f_ + "\\" + n + "_ept_" + num + ".txt", "1 0 0 0 0 0 0 1\r\n");
            }
            // Motion lines: a step or a special carries the fighter along (a negative dx is
            // forward); the line's attack kind stays that of the action.
            if (stepDx != 0 && k < t.frames) {
                char line[40];
                std::snprintf(line, sizeof line, "%d 0 %s 0 0\r\n", stepDx, kind_.c_str());
                Cache(f_ + "\\" + n + "_pt_" + num + ".txt", line);
            }
        }
    }
    void SetKind(int kind) { kind_ = std::to_string(kind); }
    const Body& body() const { return body_; }
    const std::string& folder() const { return f_; }

private:
    std::string f_;
    Body body_;
    std::shared_ptr<FileBlock> picture_;
    std::string kind_ = "0";
};

}  // namespace

void CacheHitDuelFighter(const char* folder) {
    // The folder is the fighter code and the form digit ("3A0"): the fighter number leads it.
    const int32_t fighterNo = std::atoi(folder);
    FighterData d(folder, fighterNo);
    const std::string plain = d.body().PlainAttack();
    const std::string special = d.body().SpecialAttack();
    for (int32_t a = 0; a < 94; ++a) {
        const char* name = a == 0 ? "stand" : FixedActionName(a);
        if (!name) continue;
        char text[80];
        if (IsPlainAttack(a)) {
            // strength, kind (crouching kicks low), reaction, damage, cancel, hold, effect,
            // counter, frames
            const int kind = (a == 29 || a == 30 || a == 31) ? 2 : 0;
            std::snprintf(text, sizeof text, "%d %d %d %d 1 0 0 0 6\r\n", 3 + a % 3, kind, a % 2, 40 + 10 * (a % 3));
            d.SetKind(kind);
            d.Action(name, text, {6, 3, 4}, &plain, 0);
        } else if (IsSpecial(a)) {
            // A special rushes forward over its first frames and strikes with the whole body.
            std::snprintf(text, sizeof text, "6 0 %d 90 0 0 0 0 8\r\n", a % 2 == 0 ? 1 : 0);
            d.SetKind(0);
            Timing t{8, 3, 6};
            d.Action(name, text, t, &special, 0);
            for (int k = 1; k <= 4; ++k) {
                char path[80];
                std::snprintf(path, sizeof path, "%s\\%s_pt_%03d.txt", folder, name, k);
                Cache(path, "-3 0 0 0 0\r\n");
            }
        } else if (a == 62 || a == 63) {
            // A step (forward) and a back step move the fighter on every frame. A step that has
            // reached nobody skips its last frame (hold flag and a forward repeat table), so a
            // member whose step loops while the stick rests still finishes it.
            d.Action(name, "0 0 0 0 1 1 0 0 6\r\n", {6, 0, -1}, nullptr, a == 62 ? -2 : 2);
            char path[80];
            std::snprintf(path, sizeof path, "%s\\%s_repeat_004.txt", folder, name);
            Cache(path, "5 1\r\n");
        } else {
            // Everything else (stand, guards, reactions, poses, jumps): ten frames, knock-downs
            // need more than five.
            d.Action(name, "0 0 0 0 1 0 0 0 10\r\n", {10, 0, -1}, nullptr, 0);
        }
    }
    // The names the action naming gives beyond the fixed table (walks by facing, throw phases and
    // the like): without their pictures a fighter in another form would fall back to form 0.
    static const char* const kExtra[] = {"fwalk", "bwalk", "qwalk", "throwSHIT", "throwTHIT", "stamina",
                                         "gard",  "cdamage", "ldamage", "mdamage", "vjump", "hjump",
                                         "hvjump", "land", "fall", "crouch", "jump", "intro", "bstep", "block",
                                         "lose", "lose1"};
    // Throws: the grab reaches a little way forward while the throw waits; a grab that catches
    // the opponent throws it (reaction 3) and the throw's hit phase plays as long as the thrown
    // fighter's pose, which follows the thrower's frames.
    const std::string grab = d.body().Grab();
    for (const char* t : {"throwA", "throwL"}) {
        const std::string n = t;
        d.Action(n + "APPEAR", "0 0 0 0 1 0 0 0 3\r\n", {3, 0, -1}, nullptr, 0);
        d.Action(n + "WAIT", "5 3 3 80 1 0 0 0 6\r\n", {6, 1, 6}, &grab, 0);
        d.Action(n + "HIT", "5 3 3 80 1 0 0 0 8\r\n", {8, 0, -1}, nullptr, 0);
        d.Action(n + "VANISH", "0 0 0 0 1 0 0 0 4\r\n", {4, 0, -1}, nullptr, 0);
    }
    d.Action("throwed", "0 0 0 0 1 0 0 0 8\r\n", {8, 0, -1}, nullptr, 0);
    for (const char* name : kExtra) {
        bool fixed = std::strcmp(name, "stand") == 0;
        for (int32_t a = 1; a < 94 && !fixed; ++a) {
            const char* n = FixedActionName(a);
            fixed = n && std::strcmp(n, name) == 0;
        }
        if (fixed) continue;
        d.Action(name, "0 0 0 0 1 0 0 0 10\r\n", {10, 0, -1}, nullptr, 0);
    }
}

void CacheHitDuelItems() {
    constexpr int kItemSide = 32;
    CacheFile("common\\I0\\stage_001.abdc", Picture(kItemSide, kItemSide));
    // dx dy, source left top right bottom, scale, angle, spare, no-touch
    char line[64];
    std::snprintf(line, sizeof line, "0 0 0 0 %d %d 1.0 0 0 0\r\n", kItemSide, kItemSide);
    for (int kind = 1; kind <= 60; ++kind) {
        char path[64];
        std::snprintf(path, sizeof path, "common\\I0\\stage\\%d_pt_001.txt", kind);
        Cache(path, line);
    }
}

namespace {

// Level and life of both sides.
constexpr int32_t kHitDuelLevel = 2;
constexpr int32_t kHitDuelLife = 2000;

std::unique_ptr<DuelDriver> g_duel;

// The sides' hands in this tick: player 1 on the keyboard, player 2 on the pad.
void Hold(int side, int x, int y) {
    if (side == 1) HoldKeys(x, y);
    else HoldPad(x, y);
}

// The arrow towards the opponent.
int Towards(int side) { return Fighter(side).PosX < OtherFighter(side).PosX ? 1 : -1; }

int32_t Gap() {
    const int32_t d = Player2.PosX - Player1.PosX;
    return d < 0 ? -d : d;
}

}  // namespace

void TearDownHitDuel() { g_duel.reset(); }

void SetUpHitDuel() {
    g_duel.reset();
    DuelOptions o;
    o.p1 = {"3A", 3, 0, kHitDuelLevel, kHitDuelLife};
    o.p2 = {"2A", 2, 0, kHitDuelLevel, kHitDuelLife};
    o.storyStage = 1;  // no pre-fight line
    g_duel = std::make_unique<DuelDriver>(o);
    g_duel->StartRound();
    // Both walk towards each other until the push between two standing fighters holds them.
    constexpr int kWalkTicks = 600;
    int32_t last = Gap() + 1;
    for (int t = 0; t < kWalkTicks && Gap() < last; ++t) {
        last = Gap();
        for (int side = 1; side <= 2; ++side) Hold(side, Towards(side), 0);
        g_duel->Tick();
    }
    for (int side = 1; side <= 2; ++side) Hold(side, 0, 0);
    g_duel->Tick();
}

void HitDuelTick(int tick, const std::function<HitDuelInput(int side, int tick)>& script) {
    HitDuelInput in[3];
    for (int side = 1; side <= 2; ++side) {
        in[side] = script(side, tick);
        Hold(side, in[side].StickX, in[side].StickY);
    }
    // The duel's own tick, with the scripted attacks between its two phases: they start where
    // the command interpreters start one, on a free fighter whose command step runs.
    g_duel->Tick([&in] {
        for (int side = 1; side <= 2; ++side) {
            FighterState& f = Fighter(side);
            if (in[side].Attack != 0 && !f.InAction && CommandStepRuns(side)) {
                f.Action = in[side].Attack;
                f.InAction = 1;
            }
        }
    });
}

}  // namespace harness
