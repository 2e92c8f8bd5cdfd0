// Sample enemies: the enemy kinds 21, 22 and 23 of the territory rounds (folders "21A0",
// "22A0", "23A0"), with every action name the enemy slots use: each action has its attack file
// "<name>_attack.txt" (eight attack values and the frame count) and its frame pictures
// "<name>_001.abdc" ..., a few actions have motion lines "<name>_pt_<frame>.txt" (dx dy kind)
// and a repeat file, and some frames have a sound "<name>_<frame>.ot" on disk.
//
// Packs. Kinds 22 and 23 occur only as enemies: their pictures and texts are pack set 0 of
// their folder. Folder "21A0" is also playable fighter 21's folder, whose sets 0 (status-screen
// pictures), 1 (fighter frames) and 5 (status and stage layers) other writers fill; the enemy's
// own data goes into set 4 ("H3"), which the enemy loader reads for that folder before sets 0
// and 1. Set 1 is read last, so fighter 21's frames of the same names are what a kind-21 enemy
// shows: fighter 21 is the same creature, and SampleEnemyPicture below draws its frames. Its
// attack files and its orbs (option letter 'A') are what a kind-21 enemy strikes with too, so
// they carry the first rounds' weights (SampleFighterAttack, AddSampleShotFiles).
//
// Box files "<name>_<name>_<frame>.txt" (16 bytes a box: Top Bottom Left Right in pixels of the
// 64 x 64 picture): frame 001 of every action holds the blob's body without an attack box; the
// middle frames of attacks and specials add an attack box over the bump in front (-x).
//
// Pictures: an enemy is a round coloured blob with eyes and feet (nothing like the stick-figure
// fighters), 64 x 64, with no tint half (the game doubles the recorded height of these kinds).
// Attacks push out a fist-like bump, specials glow with a ring, hit reactions flatten and tilt,
// the lose action flattens and fades, and the blob squashes and sways from frame to frame so an
// animation can be followed; like a game sprite, no number is drawn into a picture.
#include <cstdio>
#include <string>
#include <vector>

#include "Samples.h"
#include "Writers.h"

namespace {

using namespace sampledata;

// How hard the enemies strike. A lost line costs a fifth of the fighter's life, 20 of the 100 a
// new fighter has, and in the first five rounds neither a blow nor a whole orb may cost more than
// that: the round adds the enemy's size / 10 to a blow (the lead enemy's size is the share of the field
// still uncaptured, at most 100, so at most 10; the second enemy of a block's fourth and fifth
// rounds is half that size), and an orb strikes with its waiting damage when it first touches
// the fighter and then with its bursting damage on each tick its burst stays there (three ticks
// at most).
// The kinds take the rounds in turn, five each: 21 rounds 1 to 5 (and 16 to 20, and so on), 22
// rounds 6 to 10, 23 rounds 11 to 15. So kind 21's hardest blow costs 18 at most and a whole orb
// 20 (8 + 3 x 4); kind 22 strikes up to 24 and its orbs 30, kind 23 up to 28 and 35.
constexpr int kKindCount = 3;  // kinds 21, 22, 23
int KindIndex(int number) { return number - 21; }

struct EnemyAction {
    const char* Name;
    int Frames;
    int Strength, Kind, Reaction;  // strength 0: no attack box
    int Damage[kKindCount];        // by kind
    int Cancel;
};

// Every name the enemy slots use for kinds 21 to 23 (after their substitutions), with "stand"
// first: stand_001 is the picture every failed frame falls back to. Kind 21's damages are those
// fighter 21's actions of the same names carry in the shared folder. A blow lands once: the
// counter flag of every attack line is 0, so a fist that stays on the fighter does not strike it
// again on the next tick, only the enemy's next action can.
const EnemyAction kEnemyActions[] = {
    {"stand", 4, 0, 0, 0, {0, 0, 0}, 1},      {"intro", 6, 0, 0, 0, {0, 0, 0}, 1},
    {"fwalk", 6, 0, 0, 0, {0, 0, 0}, 1},      {"bwalk", 6, 0, 0, 0, {0, 0, 0}, 1},
    {"step", 6, 0, 0, 0, {0, 0, 0}, 1},       {"bstep", 6, 0, 0, 0, {0, 0, 0}, 1},
    {"crouch", 2, 0, 0, 0, {0, 0, 0}, 1},     {"jump", 6, 0, 0, 0, {0, 0, 0}, 1},
    {"hjump", 8, 0, 0, 0, {0, 0, 0}, 1},      {"sp", 5, 2, 1, 1, {3, 5, 7}, 1},
    {"mp", 6, 4, 1, 2, {6, 9, 12}, 0},        {"sk", 5, 3, 2, 1, {4, 7, 9}, 1},
    {"mk", 7, 6, 2, 3, {8, 11, 14}, 0},       {"jsp", 5, 2, 1, 1, {3, 5, 7}, 1},
    {"specialA", 8, 5, 1, 3, {8, 14, 18}, 0}, {"specialB", 8, 5, 1, 3, {8, 14, 18}, 0},
    {"specialC", 6, 5, 1, 3, {8, 14, 18}, 0}, {"specialE", 6, 4, 1, 2, {8, 11, 14}, 0},
    {"specialF", 8, 6, 10, 3, {8, 9, 12}, 0}, {"specialH", 8, 6, 10, 3, {8, 9, 12}, 0},
    {"specialI", 8, 6, 10, 3, {8, 9, 12}, 0}, {"switch", 4, 0, 0, 0, {0, 0, 0}, 1},
    {"gard", 3, 0, 0, 0, {0, 0, 0}, 0},       {"cgard", 3, 0, 0, 0, {0, 0, 0}, 0},
    {"block", 3, 0, 0, 0, {0, 0, 0}, 0},      {"mdamage", 8, 0, 0, 0, {0, 0, 0}, 0},
    {"cdamage", 8, 0, 0, 0, {0, 0, 0}, 0},    {"ldamage", 12, 0, 0, 0, {0, 0, 0}, 0},
    {"lcdamage", 12, 0, 0, 0, {0, 0, 0}, 0},  {"adamage", 10, 0, 0, 0, {0, 0, 0}, 0},
    {"sldamage", 8, 0, 0, 0, {0, 0, 0}, 0},   {"swinged", 4, 0, 0, 0, {0, 0, 0}, 0},
    {"rolled", 4, 0, 0, 0, {0, 0, 0}, 0},     {"throwed", 4, 0, 0, 0, {0, 0, 0}, 0},
    {"win", 6, 0, 0, 0, {0, 0, 0}, 0},        {"lose", 6, 0, 0, 0, {0, 0, 0}, 0},
    {"lose1", 6, 0, 0, 0, {0, 0, 0}, 0},
};

// The attack line of an action for a kind: strength, attack kind, hit reaction, damage, cancel,
// hold, effect, counter flag, frame count.
std::string EnemyAttackLine(const EnemyAction& a, int number) {
    char text[120];
    std::snprintf(text, sizeof text, "%d %d %d %d %d 0 0 0 %d\r\n", a.Strength, a.Kind, a.Reaction,
                  a.Damage[KindIndex(number)], a.Cancel, a.Frames);
    return text;
}

// An enemy orb's damage: when it first touches the fighter (waiting) and on each later tick of
// its burst (hit), by kind.
struct ShotWeight {
    int Wait, Hit;
};
const ShotWeight kEnemyShotWeights[kKindCount] = {{8, 4}, {12, 6}, {14, 7}};
// The option item's shots of the fighters (they strike the enemies, whose life is 200).
const ShotWeight kFighterShotWeight = {40, 20};

// Motion lines "dx dy kind" for every frame of a few actions (a step forward is a negative dx).
// The round moves an enemy by (facing x speed / 3 x dx x 3) / 6 pixels a tick on these frames, on
// top of its one pixel a tick along each axis toward the cursor (two toward a line being cut).
// With the speed 9 of the sample kinds a dx of -1 adds 1 pixel and a dx of -2 adds 3, so only the
// walks move a little: the steps, which the lead enemy of the first rounds takes whenever it is
// idle, and the jumping punch it lunges with stay on the spot. Rushing at a line it then closes in
// at 2 pixels a tick (3 while walking) against the cursor's 5 (about 28 against 69 pixels a
// second at the round's pace): a new player can cut lines of a few hundred pixels away from it,
// and lure it to one side before cutting on the other.
struct EnemyMotion {
    const char* Name;
    int Dx, Dy;
};
const EnemyMotion kMotions[] = {
    {"fwalk", -1, 0}, {"bwalk", 1, 0}, {"step", 0, 0}, {"bstep", 0, 0}, {"jsp", 0, 0},
};

// Repeat files "<name>_repeat_<frame>.txt": target frame and count.
struct EnemyRepeat {
    const char* Name;
    int Frame;
    const char* Text;
};
const EnemyRepeat kRepeats[] = {
    {"specialB", 6, "4 2"},  // the vanishing special flickers three times
    {"stand", 4, "1 0"},     // count 0: no repeat
};

// Frames with a sound on disk.
struct EnemySound {
    const char* Name;
    int Frame;
    double Hz;
};
const EnemySound kSounds[] = {
    {"specialA", 3, 520}, {"specialB", 2, 300}, {"sp", 2, 700}, {"lose", 1, 150}, {"intro", 1, 440},
};

// Shot and effect files of an option letter ("option<L><STATE>_<frame>.abdc" and friends): a
// whitish orb that the game tints by the shot's colour mode, growing while it appears, pulsing
// while it waits (its last frame jumps back to the first ten times), bursting on a hit and
// shrinking away.
struct ShotState {
    const char* Name;
    int Frames;
};
const ShotState kShotStates[] = {{"APPEAR", 2}, {"WAIT", 4}, {"HIT", 3}, {"VANISH", 2}};

std::string SampleShotPicture(const std::string& state, int frame) {
    const int w = 24, h = 24;
    Canvas c(w, h, kClear);
    int r = 7 + (frame % 2);
    if (state == "APPEAR") r = 3 + 3 * frame;
    if (state == "VANISH") r = 8 - 3 * frame;
    if (state == "HIT") {
        DrawCircle(c, w / 2, h / 2, 4 + 3 * frame, Rgb(255, 255, 255), 2);
        r = 4;
    }
    FillCircle(c, w / 2, h / 2, r, Rgb(235, 235, 235));
    FillCircle(c, w / 2 - 2, h / 2 - 2, r / 3 + 1, Rgb(255, 255, 255));
    return EncodePng(c);
}

// Adds the file sets of one option letter to a folder's pack members.
void AddShotFiles(char letter, const ShotWeight& weight, std::vector<PackMember>& pictures,
                  std::vector<PackMember>& texts) {
    char name[80];
    for (const ShotState& st : kShotStates) {
        for (int f = 1; f <= st.Frames; ++f) {
            std::snprintf(name, sizeof name, "option%c%s_%03d.abdc", letter, st.Name, f);
            pictures.push_back({name, SampleShotPicture(st.Name, f)});
        }
    }
    // Strength, attack kind, hit reaction, damage, cancel, hold, effect, counter, frames.
    std::snprintf(name, sizeof name, "option%cWAIT_attack.txt", letter);
    char text[80];
    std::snprintf(text, sizeof text, "3 0 1 %d 0 0 0 0 4\r\n", weight.Wait);
    texts.push_back({name, text});
    std::snprintf(name, sizeof name, "option%cHIT_attack.txt", letter);
    std::snprintf(text, sizeof text, "3 0 8 %d 0 0 0 0 3\r\n", weight.Hit);
    texts.push_back({name, text});
    std::snprintf(name, sizeof name, "option%cWAIT_repeat_004.txt", letter);
    texts.push_back({name, "1 10\r\n"});
}

} // namespace

// Adds the companion files of one letter to a fighter folder: the same orb pictures, phase
// lengths in the attack files (appearing costs 10 stamina) and movement lines that keep the
// companion beside its fighter while it appears and waits and send it forward when it strikes.
void AddSampleCompanionFiles(char letter, std::vector<PackMember>& pictures, std::vector<PackMember>& texts) {
    struct Phase {
        const char* Name;
        int Frames;
        const char* Attack;
        const char* Move;
    } const phases[] = {
        {"APPEAR", 6, "1 0 0 10 0 0 0 0 6", "-70 -60 1 100"},
        {"WAIT", 8, "0 0 0 0 0 0 0 0 24", "-70 -60 1 100"},
        {"HIT", 6, "3 0 1 30 0 0 0 0 6", "10 0 0 120"},
        {"VANISH", 4, "0 0 0 0 0 0 0 0 4", "0 -4 2 80"},
    };
    char name[80];
    for (const Phase& ph : phases) {
        for (int f = 1; f <= ph.Frames; ++f) {
            const int shown = (f - 1) % 4 + 1;
            std::snprintf(name, sizeof name, "option%c%s_%03d.abdc", letter, ph.Name, f);
            pictures.push_back({name, SampleShotPicture(std::string(ph.Name) == "HIT" ? "HIT" : "WAIT", shown % 3 + 1)});
            std::snprintf(name, sizeof name, "option%c%s_pt_%03d.txt", letter, ph.Name, f);
            texts.push_back({name, std::string(ph.Move) + "\r\n"});
        }
        std::snprintf(name, sizeof name, "option%c%s_attack.txt", letter, ph.Name);
        texts.push_back({name, std::string(ph.Attack) + "\r\n"});
    }
}

// Adds the shot files of option letter 'A' of a fighter folder (the option item's shots); the
// creature's folder holds its orbs as an enemy of the first rounds.
void AddSampleShotFiles(int n, std::vector<PackMember>& pictures, std::vector<PackMember>& texts) {
    AddShotFiles('A', n == 21 ? kEnemyShotWeights[KindIndex(21)] : kFighterShotWeight, pictures, texts);
}

// The creature's blows are weighed like the first rounds' enemy: a tenth of a fighter's damage
// (3 to 8 for the fighters' 30 to 80), and each lands once (counter flag 0).
std::string SampleFighterAttack(int n, const char* values) {
    if (n != 21) return values;
    int v[8] = {};
    if (std::sscanf(values, "%d %d %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]) != 8)
        return values;
    char text[80];
    std::snprintf(text, sizeof text, "%d %d %d %d %d %d %d 0", v[0], v[1], v[2], v[3] / 10, v[4], v[5], v[6]);
    return text;
}

namespace {

uint32_t EnemyColour(int number) {
    switch (number) {
    case 21: return Rgb(240, 140, 30);   // orange
    case 22: return Rgb(150, 60, 200);   // purple
    case 23: return Rgb(50, 170, 110);   // green
    default: return kGrey;
    }
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Blends a colour toward another (t of 255).
uint32_t Mix(uint32_t a, uint32_t b, int t) {
    auto ch = [&](int shift) {
        const int x = int((a >> shift) & 255), y = int((b >> shift) & 255);
        return uint32_t((x * (255 - t) + y * t) / 255) << shift;
    };
    return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

} // namespace

std::string SampleEnemyPicture(int number, const std::string& action, int frame, int frames) {
    const int w = 64, h = 64;
    Canvas c(w, h, kClear);
    const int middle = (frames + 1) / 2;
    const int fromMiddle = frame > middle ? frame - middle : middle - frame;
    const bool jumping = action == "jump" || action == "hjump" || action == "jsp" || action == "intro";
    const int hop = jumping ? (action == "hjump" ? 14 : 9) * (middle - fromMiddle) / (middle > 0 ? middle : 1) : 0;
    const bool hurt = StartsWith(action, "mdamage") || StartsWith(action, "cdamage") || action == "adamage" ||
                      action == "sldamage" || action == "swinged" || action == "rolled" || action == "throwed";
    const bool down = StartsWith(action, "ldamage") || StartsWith(action, "lcdamage") || StartsWith(action, "lose");
    const bool attack = action == "sp" || action == "mp" || action == "sk" || action == "mk" || action == "jsp";
    const bool special = StartsWith(action, "special");
    const bool guard = action == "gard" || action == "cgard" || action == "block";

    uint32_t body = EnemyColour(number);
    int r = 20;
    if (down) {
        r = 16;
        if (StartsWith(action, "lose")) body = Mix(body, Rgb(60, 60, 60), 40 * frame > 200 ? 200 : 40 * frame);
    }
    if (hurt) body = Mix(body, kWhite, frame % 2 ? 120 : 40);
    const int lean = hurt ? 4 : (StartsWith(action, "fwalk") || action == "step" ? -2 : 0);
    const int cx = w / 2 + lean + ((frame % 3) - 1) * 2;
    const int cy = h - 8 - r - hop + (down ? 6 : 0);

    if (special) {  // a glowing ring, growing to the middle frame
        const int ring = r + 4 + (middle - fromMiddle) * 2;
        DrawCircle(c, cx, cy, ring, Rgb(255, 240, 120), 2);
    }
    DrawBlob(c, cx, cy, r, body, frame);
    if (attack || special) {  // a bump pushed out to the front (-x), furthest at the middle frame
        const int reach = 4 + 10 * (middle - fromMiddle) / (middle > 0 ? middle : 1);
        FillCircle(c, cx - r - reach / 2, cy + 2, 6, Mix(body, kBlack, 60));
    }
    if (guard) FillRect(c, cx - r - 6, cy - r / 2, 4, r, kWhite);  // a little shield
    if (action == "switch") DrawLine(c, cx - 12, cy - r - 6, cx + 12, cy - r - 6, kWhite, 2);
    return EncodePng(c);
}

std::string EnemyBoxLine(int top, int bottom, int left, int right) {
    char line[40];
    std::snprintf(line, sizeof line, "%d %d %d %d", top, bottom, left, right);
    std::string s = line;
    s.resize(14, ' ');
    return s + "\r\n";
}

void AddEnemyBoxFiles(const EnemyAction& a, std::vector<PackMember>& texts) {
    const std::string n = a.Name;
    const std::string body = EnemyBoxLine(14, 60, 12, 52);
    texts.push_back({n + "_" + n + "_001.txt", EnemyBoxLine(-1, 0, 0, 0) + body});
    if (a.Strength == 0) return;  // no attack
    for (int f = 2; f < a.Frames; ++f) {
        char num[16];
        std::snprintf(num, sizeof num, "%03d", f);
        texts.push_back({n + "_" + n + "_" + num + ".txt", EnemyBoxLine(22, 46, 0, 22) + body});
    }
}

void WriteSampleEnemies(const std::string& root) {
    for (int number : {21, 22, 23}) {
        const std::string folder = std::to_string(number) + "A0";
        std::vector<PackMember> pictures;
        std::vector<PackMember> texts;
        char name[80];
        char text[120];
        for (const EnemyAction& a : kEnemyActions) {
            std::snprintf(name, sizeof name, "%s_attack.txt", a.Name);
            texts.push_back({name, EnemyAttackLine(a, number)});
            AddEnemyBoxFiles(a, texts);
            for (int f = 1; f <= a.Frames; ++f) {
                std::snprintf(name, sizeof name, "%s_%03d.abdc", a.Name, f);
                pictures.push_back({name, SampleEnemyPicture(number, a.Name, f, a.Frames)});
            }
        }
        for (const EnemyMotion& m : kMotions) {
            int frames = 1;
            for (const EnemyAction& a : kEnemyActions)
                if (std::string(a.Name) == m.Name) frames = a.Frames;
            for (int f = 1; f <= frames; ++f) {
                std::snprintf(name, sizeof name, "%s_pt_%03d.txt", m.Name, f);
                std::snprintf(text, sizeof text, "%d %d 0\r\n", m.Dx, m.Dy);
                texts.push_back({name, text});
            }
        }
        for (const EnemyRepeat& r : kRepeats) {
            std::snprintf(name, sizeof name, "%s_repeat_%03d.txt", r.Name, r.Frame);
            texts.push_back({name, std::string(r.Text) + "\r\n"});
        }
        // Shots: kinds 21 and 22 fire letter 'A', kind 23 letters 'A' (its chain), 'B' and 'C'.
        for (char letter : number == 23 ? std::string("ABC") : std::string("A"))
            AddShotFiles(letter, kEnemyShotWeights[KindIndex(number)], pictures, texts);
        // Kind 21 shares fighter 21's folder: its own data goes into a set no fighter writer uses.
        WritePack(DataPath(root, folder), number == 21 ? 4 : 0, pictures, texts);
        for (const EnemySound& s : kSounds) {
            char path[80];
            std::snprintf(path, sizeof path, "%s\\%s_%03d.ot", folder.c_str(), s.Name, s.Frame);
            WriteWave(DataPath(root, path), s.Hz + 40.0 * (number - 21), 160, 0.5);
        }
        char cue[80];
        std::snprintf(cue, sizeof cue, "%s\\optionAAPPEAR_001.ot", folder.c_str());
        WriteWave(DataPath(root, cue), 880.0 + 60.0 * (number - 21), 90, 0.4);
    }
}
