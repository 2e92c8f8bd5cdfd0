// Sample enemies: the enemy kinds 22 and 23 of the territory rounds (folders "22A0" and "23A0",
// pack set 0), with the action names the enemy slots use, each with its attack file
// "<name>_attack.txt" (eight attack values and the frame count) and its frame pictures
// "<name>_001.abdc" ... Kind 21 uses fighter 21's folder, which the fighter samples write.
//
// An enemy picture is a round blob with eyes (so it is not mistaken for a fighter), 64 wide:
// the body over a white tint layer of the same size, 64 x 128 in all. The blob squashes, hops
// and leans from frame to frame so an animation can be followed by eye.
#include <cstdio>
#include <string>
#include <vector>

#include "Samples.h"
#include "Writers.h"

void WriteSampleEnemies(const std::string& root);

namespace {

using namespace sampledata;

struct EnemyAction {
    const char* Name;
    int Frames;
    int Hop;             // pixels the blob rises at the middle frame
    const char* Attack;  // first eight attack values (strength .. counter flag)
};

const EnemyAction kEnemyActions[] = {
    {"intro", 6, 0, "0 0 0 0 1 0 0 0"},    {"stand", 4, 0, "0 0 0 0 1 0 0 0"},
    {"fwalk", 6, 2, "0 0 0 0 1 0 0 0"},    {"bwalk", 6, 2, "0 0 0 0 1 0 0 0"},
    {"jump", 6, 12, "0 0 0 0 1 0 0 0"},    {"hjump", 8, 20, "0 0 0 0 1 0 0 0"},
    {"sp", 5, 0, "2 1 1 30 1 0 0 1"},      {"mp", 6, 0, "4 1 2 60 0 0 0 1"},
    {"sk", 5, 0, "3 2 1 40 1 0 0 1"},      {"mk", 7, 0, "6 2 3 80 0 0 0 1"},
    {"jsp", 5, 8, "2 1 1 30 1 0 0 1"},     {"specialA", 8, 4, "5 1 3 90 0 0 0 1"},
    {"gard", 3, 0, "0 0 0 0 0 0 0 0"},     {"block", 3, 0, "0 0 0 0 0 0 0 0"},
    {"mdamage", 4, 0, "0 0 0 0 0 0 0 0"},  {"cdamage", 4, 0, "0 0 0 0 0 0 0 0"},
    {"ldamage", 10, 0, "0 0 0 0 0 0 0 0"}, {"adamage", 10, 6, "0 0 0 0 0 0 0 0"},
    {"win", 6, 6, "0 0 0 0 0 0 0 0"},      {"lose", 6, 0, "0 0 0 0 0 0 0 0"},
    {"lose1", 6, 0, "0 0 0 0 0 0 0 0"},
};

uint32_t EnemyColour(int number) { return number == 22 ? Rgb(150, 60, 200) : Rgb(60, 170, 120); }

std::string EnemyFrame(int number, const EnemyAction& a, int f) {
    const int w = 64, h = 64;
    Canvas c(w, 2 * h, kClear);
    const int middle = (a.Frames + 1) / 2;
    const int rise = a.Hop * (middle - (f > middle ? f - middle : middle - f)) / (middle > 0 ? middle : 1);
    const bool down = a.Name[0] == 'l' || a.Name[0] == 'a';  // lose, ldamage, adamage: flattened
    const int r = down ? 18 : 22;
    const int cx = w / 2 + ((f % 3) - 1) * 2;
    const int cy = h - 4 - r - rise;
    DrawBlob(c, cx, cy, r, EnemyColour(number), f);
    DrawLabel(c, 2, 2, std::to_string(number), kWhite);
    DrawLabel(c, w - 20, 2, std::to_string(f), kBlack);
    DrawBlob(c, cx, h + cy, r, kWhite, f);  // the tint layer
    return EncodePng(c);
}

} // namespace

void WriteSampleEnemies(const std::string& root) {
    for (int number : {22, 23}) {
        const std::string folder = std::to_string(number) + "A0";
        std::vector<PackMember> pictures;
        std::vector<PackMember> texts;
        for (const EnemyAction& a : kEnemyActions) {
            char name[80];
            char text[120];
            std::snprintf(name, sizeof name, "%s_attack.txt", a.Name);
            std::snprintf(text, sizeof text, "%s %d\r\n", a.Attack, a.Frames);
            texts.push_back({name, text});
            for (int f = 1; f <= a.Frames; ++f) {
                std::snprintf(name, sizeof name, "%s_%03d.abdc", a.Name, f);
                pictures.push_back({name, EnemyFrame(number, a, f)});
            }
        }
        WritePack(DataPath(root, folder), 0, pictures, texts);
    }
}
