// Sample fighters: for every playable fighter "1A".."21A" in form 0, the actions the territory
// round and the story use, each with its attack file "<name>_attack.txt" and frame pictures
// "<name>_001.abdc" ..., plus a few repeat files. Everything goes into the fighter folder's pack
// set 1 ("SdataP.abdc"/"SguidP.xxx" for the pictures, "SdataT.xxx"/"SguidT.xxx" for the texts),
// which the initial load caches for every fighter. Each action has its box files and the attacks
// their hit-effect lines.
//
// A frame picture is 64 wide: the body (a stick figure in the fighter's colour) over a tint
// layer of the same size (the same figure in white, which the game draws in the player's
// colour), 64 x 128 in all. Fighters 1, 3, 11, 13 and 21 have pictures without a tint half
// (64 x 64; the game doubles their recorded height). The figure's pose changes from frame to
// frame so an animation can be followed by eye.
#include "Writers.h"
#include "Samples.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace sampledata;

struct SampleAction {
    const char* Name;
    int Frames;
    int Pose;            // DrawFighter pose of the action's key frames
    const char* Attack;  // first eight attack values (strength .. counter flag)
};

// The actions of the round (stand, walks, crouch, jump, the four attacks the stick gives while a
// line is cut and their crouching conversions, guards, hit reactions, landing and falling) and
// of the story scenes (intro, win and lose poses).
const SampleAction kActions[] = {
    {"intro", 6, 0, "0 0 0 0 1 0 0 0"},      {"stand", 4, 0, "0 0 0 0 1 0 0 0"},
    {"stamina", 2, 4, "0 0 0 0 1 0 0 0"},    {"fwalk", 6, 1, "0 0 0 0 1 0 0 0"},
    {"bwalk", 6, 1, "0 0 0 0 1 0 0 0"},      {"crouch", 2, 4, "0 0 0 0 1 0 0 0"},
    {"jump", 6, 5, "0 0 0 0 1 0 0 0"},       {"land", 2, 4, "0 0 0 0 1 0 0 0"},
    {"fall", 4, 5, "0 0 0 0 0 0 0 0"},       {"step", 4, 1, "0 0 0 0 1 0 0 0"},
    {"bstep", 4, 1, "0 0 0 0 1 0 0 0"},      {"sp", 5, 2, "2 1 1 30 1 0 0 1"},
    {"mp", 6, 2, "4 1 2 60 0 0 0 1"},        {"sk", 5, 3, "3 2 1 40 1 0 0 1"},
    {"mk", 7, 3, "6 2 3 80 0 0 0 1"},        {"csp", 4, 2, "2 3 1 30 1 0 0 1"},
    {"cmp", 5, 2, "4 3 2 60 0 0 0 1"},       {"csk", 4, 3, "3 3 1 40 1 0 0 1"},
    {"cmk", 6, 3, "6 3 3 80 0 0 0 1"},       {"gard", 3, 4, "0 0 0 0 0 0 0 0"},
    {"cgard", 3, 4, "0 0 0 0 0 0 0 0"},      {"mdamage", 4, 6, "0 0 0 0 0 0 0 0"},
    {"cdamage", 4, 6, "0 0 0 0 0 0 0 0"},    {"ldamage", 10, 7, "0 0 0 0 0 0 0 0"},
    {"lcdamage", 10, 7, "0 0 0 0 0 0 0 0"},  {"win", 6, 5, "0 0 0 0 0 0 0 0"},
    {"lose", 6, 7, "0 0 0 0 0 0 0 0"},       {"lose1", 6, 6, "0 0 0 0 0 0 0 0"},
    {"adamage", 10, 7, "0 0 0 0 0 0 0 0"},   {"sldamage", 8, 6, "0 0 0 0 0 0 0 0"},
    {"swinged", 4, 6, "0 0 0 0 0 0 0 0"},    {"rolled", 4, 7, "0 0 0 0 0 0 0 0"},
    {"throwed", 4, 6, "0 0 0 0 0 0 0 0"},    {"block", 3, 4, "0 0 0 0 0 0 0 0"},
};

// Repeat files: "<name>_repeat_<frame>.txt" with the target frame and the count.
struct SampleRepeat {
    const char* Name;
    int Frame;
    const char* Text;
};
const SampleRepeat kRepeats[] = {
    {"sp", 4, "2 1"},       // the punch jabs twice
    {"mk", 5, "3 1"},       // the kick swings twice
    {"intro", 5, "3 2"},    // the intro flourish
    {"ldamage", 9, "8 0"},  // a table with count 0: no repeat
};

// The actions that each fighter's command interpreter starts, beyond the round's own: the
// specials by their names, and "throwA" / "throwL" for the four phases of a throw. Each special
// frame carries the move's name so a person can tell which one runs.
struct SampleCommandSet {
    int Fighter;
    const char* Names;  // space-separated
};
const SampleCommandSet kCommandSets[] = {
    {1, "specialA specialB specialC specialD specialE specialF specialG specialH specialI specialJ special1 "
        "stop throwA throwL throwTHIT"},
    {2, "specialA specialB specialC specialD specialE specialF specialG throwA throwL"},
    {3, "specialA specialB specialC specialD specialE specialF specialG specialH jmp jsk throwL"},
    {4, "specialA specialB specialC specialD specialE specialF specialG specialH specialI win2 win3 throwA throwL"},
    {5, "specialA specialB specialC specialD specialE specialF specialI special10 special11 special12 win2 win3 win4 "
        "throwA throwL"},
    {6, "specialA specialB specialC specialD specialE specialF specialG burst win2 throwA throwL"},
    {7, "specialA specialB specialC specialD specialE specialF specialG specialH specialI specialJ specialK "
        "special12 special13 throwA"},
    {8, "specialA specialB specialC specialD specialE specialF specialG specialH burst win2 win3 throwA throwL"},
    {9, "specialA specialB specialC specialD specialE specialF specialG specialH specialI specialJ throwA"},
    {10, "specialA specialB specialC specialD specialE specialF specialG specialH specialI specialJ throwA throwL"},
    {11, "specialB specialD specialH throwA throwL"},
    {12, "specialA specialB specialC specialD throwA throwL"},
    {13, "specialA specialB specialC specialD specialE specialF specialG specialH specialI throwA throwL"},
    {17, "specialA specialB specialC specialD special0 special1 special2 special3 special4 special5 special6 "
         "special7 special8 throwA"},
    {18, "specialA specialB specialC specialD specialE specialF specialG specialH specialI specialJ throwA"},
    {19, "specialA specialB specialC specialD specialE specialF specialG specialH specialI throwA"},
    {20, "specialA specialB specialC specialD specialE specialF special7 special8 special9 special10 throwA throwL"},
    {14, "specialA specialB specialC specialD specialE specialF specialG specialH specialI throwA"},
    {15, "specialA specialB specialC specialD specialE specialF specialG specialH throwA"},
    {16, "specialA specialB specialC specialD specialE specialF specialG special8 special9 special10 special11 "
         "throwA"},
    {21, "specialA specialB specialC specialD specialE specialF specialH specialI special7"},
};

// Attack values of the command actions: specials strike hard and cannot be cancelled; throws
// are grabs of attack kind 2.
constexpr const char* kSpecialAttack = "5 1 2 80 0 0 0 1";
constexpr const char* kThrowAttack = "4 2 3 60 0 0 0 0";
constexpr const char* kPoseAttack = "0 0 0 0 0 0 0 0";
constexpr int kSpecialFrames = 6;

std::vector<std::string> CommandActionNames(int fighter) {
    std::vector<std::string> out;
    for (const SampleCommandSet& set : kCommandSets) {
        if (set.Fighter != fighter) continue;
        std::string names = set.Names;
        size_t at = 0;
        while (at < names.size()) {
            size_t end = names.find(' ', at);
            if (end == std::string::npos) end = names.size();
            const std::string name = names.substr(at, end - at);
            if (name == "throwA" || name == "throwL") {
                for (const char* phase : {"APPEAR", "WAIT", "HIT", "VANISH"}) out.push_back(name + phase);
            } else if (!name.empty()) {
                out.push_back(name);
            }
            at = end + 1;
        }
    }
    return out;
}

// Box files "<name>_<name>_<frame>.txt": one box per 16-byte line {Top Bottom Left Right} in
// pixels of the 64 x 64 frame picture (the figure faces left, towards x 0). Frame 001 of every
// action holds the body box without an attack box (it also stands for frames that have no file
// of their own); the strike frames of the attacks (all but the first and the last) add an attack
// box in front of the figure: high for punches, low for kicks and crouching attacks.
std::string BoxLine(int top, int bottom, int left, int right) {
    char line[40];
    std::snprintf(line, sizeof line, "%d %d %d %d", top, bottom, left, right);
    std::string s = line;
    s.resize(14, ' ');
    return s + "\r\n";
}

bool IsAttack(const SampleAction& a) { return a.Pose == 2 || a.Pose == 3; }

void AddBoxFiles(const SampleAction& a, std::vector<PackMember>& texts) {
    const bool crouching = a.Name[0] == 'c';
    const std::string body = crouching ? BoxLine(28, 62, 20, 44) : BoxLine(10, 62, 20, 44);
    char name[80];
    std::snprintf(name, sizeof name, "%s_%s_001.txt", a.Name, a.Name);
    texts.push_back({name, BoxLine(-1, 0, 0, 0) + body});
    if (!IsAttack(a)) return;
    const bool kick = a.Pose == 3;
    const std::string attack = crouching ? BoxLine(44, 60, 0, 24) : kick ? BoxLine(30, 48, 0, 24) : BoxLine(16, 30, 0, 22);
    for (int f = 2; f < a.Frames; ++f) {
        std::snprintf(name, sizeof name, "%s_%s_%03d.txt", a.Name, a.Name, f);
        texts.push_back({name, attack + body});
    }
}

// Hit-effect lines "<name>_ept_<frame>.txt" (push x, push y, turn, flip, spin, reaction, effect,
// spark kind) of the strike frames: the big attacks push harder and knock down.
void AddHitEffectFiles(const SampleAction& a, std::vector<PackMember>& texts) {
    if (!IsAttack(a)) return;
    const bool big = a.Name[std::string(a.Name).size() - 2] == 'm';
    for (int f = 2; f < a.Frames; ++f) {
        char name[80];
        std::snprintf(name, sizeof name, "%s_ept_%03d.txt", a.Name, f);
        texts.push_back({name, big ? "2 0 0 0 0 0 0 2\r\n" : "1 0 0 0 0 0 0 1\r\n"});
    }
}

// Fighter 17's specials A and B send out companion A, which shares its pictures and its WAIT
// and HIT attack files with the option item's shot A of every folder. The companion also reads
// the phase lengths of APPEAR and VANISH (attack files without any strike, so the shot reads
// the same zero values it read without them) and a movement line per frame: beside the fighter
// while it appears and waits, forward when it strikes, fading upward when it vanishes.
void AddShotCompanionMoves(char letter, std::vector<PackMember>& texts) {
    struct Phase {
        const char* Name;
        int Frames;
        const char* Attack;  // nullptr: the shot's own file
        const char* Move;
    } const phases[] = {
        {"APPEAR", 2, "0 0 0 0 0 0 0 0 2", "-70 -60 1 100"},
        {"WAIT", 4, nullptr, "-70 -60 1 100"},
        {"HIT", 3, nullptr, "10 0 0 120"},
        {"VANISH", 2, "0 0 0 0 0 0 0 0 2", "0 -4 2 80"},
    };
    char name[80];
    for (const Phase& ph : phases) {
        for (int f = 1; f <= ph.Frames; ++f) {
            std::snprintf(name, sizeof name, "option%c%s_pt_%03d.txt", letter, ph.Name, f);
            texts.push_back({name, std::string(ph.Move) + "\r\n"});
        }
        if (ph.Attack) {
            std::snprintf(name, sizeof name, "option%c%s_attack.txt", letter, ph.Name);
            texts.push_back({name, std::string(ph.Attack) + "\r\n"});
        }
    }
}

bool NoTintHalf(int n) { return n == 1 || n == 3 || n == 11 || n == 13 || n == 21; }

uint32_t FighterColour(int n) {
    // Distinct hues round the colour wheel.
    static const uint32_t kColours[] = {kRed, kBlue, kGreen, kYellow, Rgb(200, 60, 200), Rgb(40, 190, 200),
                                        Rgb(230, 130, 30)};
    return kColours[(n - 1) % 7];
}

// The pose of frame f (1-based) of an n-frame action whose key pose is `pose`: the key pose in
// the middle frames, standing or the previous stage at the ends, and the figure shifts a little
// per frame so no two neighbouring frames look alike.
int FramePose(int pose, int f, int n) {
    if (pose == 2 || pose == 3) return (f == 1 || f == n) ? 0 : pose;  // attacks: wind-up, strike, back
    if (pose == 1) return f % 2 == 0 ? 1 : 0;                          // walking: alternate steps
    if (pose == 7) return f <= 2 ? 6 : (f >= n - 1 ? 4 : 7);           // knock-down: hit, lie, get up
    return pose;
}

// The glow of a special move: a ring round the figure that swells to the middle frame, in a
// colour of its own for each move name, so two specials can be told apart without a caption.
void SpecialGlow(Canvas& c, int cx, int cy, int f, int n, const std::string& move) {
    static const uint32_t kGlows[] = {Rgb(255, 240, 120), Rgb(120, 220, 255), Rgb(255, 140, 220),
                                      Rgb(160, 255, 140), Rgb(255, 170, 90)};
    unsigned hash = 0;
    for (char ch : move) hash = hash * 31u + static_cast<unsigned char>(ch);
    const int middle = (n + 1) / 2;
    const int fromMiddle = f > middle ? f - middle : middle - f;
    const int r = 18 + (middle - fromMiddle) * 3;
    DrawCircle(c, cx, cy, r, kGlows[hash % (sizeof kGlows / sizeof kGlows[0])], 2);
}

// One frame: the figure alone, like a game sprite (no number or caption drawn into it); a
// special move's frames add its glow.
std::string FramePicture(int fighter, int pose, int f, int n, const std::string& special = "") {
    const int w = 64, h = 64;
    const bool tint = !NoTintHalf(fighter);
    Canvas c(w, tint ? 2 * h : h, kClear);
    const int framePose = FramePose(pose, f, n);
    const int bob = (f % 3) - 1; // -1, 0, 1: a small per-frame movement
    const int cx = w / 2 + bob * 2;
    const int baseY = h - 4 + (framePose == 5 ? -6 : 0) + bob;
    if (!special.empty()) SpecialGlow(c, cx, baseY - 26, f, n, special);
    DrawFighter(c, cx, baseY, 52, FighterColour(fighter), Rgb(240, 210, 170), framePose);
    if (tint) DrawFighter(c, cx, h + baseY, 52, kWhite, kWhite, framePose);
    return EncodePng(c);
}

} // namespace

void WriteSampleFighters(const std::string& root) {
    ParallelFor(21, [&root](int i) {
        const int n = i + 1;
        const std::string folder = std::to_string(n) + "A0";
        std::vector<PackMember> pictures;
        std::vector<PackMember> texts;
        for (const SampleAction& a : kActions) {
            char name[80];
            char text[120];
            std::snprintf(name, sizeof name, "%s_attack.txt", a.Name);
            std::snprintf(text, sizeof text, "%s %d\r\n", SampleFighterAttack(n, a.Attack).c_str(), a.Frames);
            texts.push_back({name, text});
            AddBoxFiles(a, texts);
            AddHitEffectFiles(a, texts);
            for (int f = 1; f <= a.Frames; ++f) {
                std::snprintf(name, sizeof name, "%s_%03d.abdc", a.Name, f);
                // Fighter 21's folder is also the creature enemy's: it draws as that creature.
                pictures.push_back({name, n == 21 ? SampleEnemyPicture(21, a.Name, f, a.Frames)
                                                  : FramePicture(n, a.Pose, f, a.Frames)});
            }
        }
        for (const std::string& action : CommandActionNames(n)) {
            const bool isThrow = action.compare(0, 5, "throw") == 0;
            // The win poses and the burst the commands choose are poses, not attacks.
            const bool isPose = action.compare(0, 3, "win") == 0 || action == "burst";
            char name[80];
            char text[120];
            std::snprintf(name, sizeof name, "%s_attack.txt", action.c_str());
            std::snprintf(text, sizeof text, "%s %d\r\n",
                          SampleFighterAttack(n, isPose ? kPoseAttack : isThrow ? kThrowAttack : kSpecialAttack).c_str(),
                          kSpecialFrames);
            texts.push_back({name, text});
            const SampleAction boxes{action.c_str(), kSpecialFrames, isPose ? 5 : isThrow ? 6 : 2, ""};
            AddBoxFiles(boxes, texts);
            AddHitEffectFiles(boxes, texts);
            // A special glows in its own colour; throws and poses show the figure alone.
            const std::string special = action.compare(0, 7, "special") == 0 ? action : std::string();
            for (int f = 1; f <= kSpecialFrames; ++f) {
                std::snprintf(name, sizeof name, "%s_%03d.abdc", action.c_str(), f);
                pictures.push_back({name, n == 21 ? SampleEnemyPicture(21, action.c_str(), f, kSpecialFrames)
                                                  : FramePicture(n, isPose ? 5 : isThrow ? 6 : 2 + f % 2, f, kSpecialFrames, special)});
            }
        }
        // Grip points of the throw's hold: the thrower's hand on every frame of "throwL" (x y,
        // no turn, drawn in front, no hold damage) and the thrown body's grip on every frame of
        // "throwed", so the held fighter hangs in front of the thrower at chest height.
        for (int f = 1; f <= kSpecialFrames; ++f) {
            char name[80];
            std::snprintf(name, sizeof name, "throwL_Smag0_%03d.txt", f);
            texts.push_back({name, "40 -80 0 0 0\r\n"});
        }
        for (const SampleAction& a : kActions) {
            if (std::string(a.Name) != "throwed") continue;
            for (int f = 1; f <= a.Frames; ++f) {
                char name[80];
                std::snprintf(name, sizeof name, "throwed_Nmag0_%03d.txt", f);
                texts.push_back({name, "0 -60\r\n"});
            }
        }
        for (const SampleRepeat& r : kRepeats) {
            char name[80];
            std::snprintf(name, sizeof name, "%s_repeat_%03d.txt", r.Name, r.Frame);
            texts.push_back({name, std::string(r.Text) + "\r\n"});
        }
        AddSampleMotionLines(texts);
        // The option item's shots, and the companion it calls for fighters 1 and 3.
        AddSampleShotFiles(n, pictures, texts);
        if (n == 1 || n == 3) AddSampleCompanionFiles('E', pictures, texts);
        if (n == 17) AddShotCompanionMoves('A', texts);
        WritePack(DataPath(root, folder), 1, pictures, texts);
    });
}
