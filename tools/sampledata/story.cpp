// The story scenes' and the drama gallery's own files:
//   common\event0 pack set 1: drama100_001.abdc, the picture of the ending show
//   memories0 (plain files and pack set 1): the gallery's fixed scene "stage" - two pictures
//     stage_001.abdc / stage_002.abdc that left and right switch between, its page text
//     stage_000.txt and its frame count stage_attack.txt
// The sample dramas (AddSampleDramas, in each fighter folder's pack set 5), frame pictures of
// 320 x 240 placed in the middle of the screen:
//   drama2     the scene after the fifth round: six frames; frames 3 and 4 hold on two hot spots:
//              the left two thirds of the picture branch to "drama6" when pressed, the right
//              third to "windrama10"; its talk line (frames 3 and 4) shows in touch mode, and its
//              page text (page 000) tells what to do
//   drama6     ten frames, each one hot spot over the whole picture: strokes raise the main meter
//              (and the balance every fourth frame); above 299 the rules branch to "drama11"
//   drama11    four frames, the last looping six times; then the rules return to "drama2"
//   windrama10 three frames; leaving it starts the ending show
// and in 3A0 the gallery's entries drama0, drama1 .. drama5, losedrama0 .. losedrama2 (four
// frames each, and a page 000 each). 3A's frames are a figure on a clear ground (FigureFrame),
// except the first two frames of the dramas a block's fourth and fifth round play for
// (RoundScene), which are the figure in an opaque scene (FigureSceneFrame); the other fighters'
// frames are a framed picture; none carries a label. The ending show has lines for two pictures in
// common\event0.
//
// The gallery's backdrop "3A0\drama0_001.abdc" and the story pictures come with round.cpp, the
// palette files with records.cpp and every sound the story threads play with Common.cpp.
#include <string>
#include <utility>
#include <vector>

#include "Samples.h"
#include "Scenes.h"
#include "Writers.h"

using namespace sampledata;

namespace {

// A picture of the fixed gallery scene: a night town or a sunny meadow, with its name.
Canvas GalleryPicture(bool night) {
    return LandscapePicture(640, 480, night ? Landscape::NightTown : Landscape::Meadow, night ? "MEMORIES 1" : "MEMORIES 2");
}

// The ending show's picture: a sunset over the field.
Canvas EndingPicture() { return LandscapePicture(1024, 768, Landscape::Sunset, "THE END"); }

// A drama's scene on the story pages (Scenes.h: the backdrop is the number mod 6, its colours
// change with the number / 6), so that no two dramas of a folder look alike.
int DramaScene(const std::string& drama) {
    static const struct {
        const char* Name;
        int Scene;
    } kScenes[] = {{"drama0", 0},      {"drama1", 2},      {"drama2", 1},      {"drama3", 3},
                   {"drama4", 5},      {"drama5", 8},      {"drama6", 4},      {"drama11", 9},
                   {"windrama10", 11}, {"losedrama0", 6},  {"losedrama1", 7},  {"losedrama2", 10}};
    for (const auto& k : kScenes)
        if (drama == k.Name) return k.Scene;
    return 0;
}

// The scene of a frame a round plays for, or -1. The fourth round of a block has frame 1 of the
// block's drama (0, 1, 2, 3 or 5) as its reward, the fifth frame 1 as its field and frame 2 as its
// reward; the fighter's pack set holding the frames is cached before the round reads them, so
// these members (not the folder's loose story pages) are what the round shows. The two frames
// take the scenes of that drama's story pages (a room by day and by night, a park and a beach
// ...), so that a capture clearly changes the picture.
int RoundScene(const std::string& drama, int frame) {
    static const struct {
        const char* Name;
        int Number;
    } kRoundDramas[] = {{"drama0", 0}, {"drama1", 1}, {"drama2", 2}, {"drama3", 3}, {"drama5", 5}};
    if (frame < 1 || frame > 2) return -1;
    for (const auto& d : kRoundDramas)
        if (drama == d.Name) return d.Number * 2 + frame - 1;
    return -1;
}

// One frame of fighter n's drama: the fighter's portrait in the drama's scene (or, on a frame a
// round plays for, in the scene of its own), saying a word of the frame; the pose, the face and
// the hearts change from frame to frame.
std::string Frame(int n, const std::string& drama, int frame, bool words = true) {
    static const char* const kWords[] = {"HI!", "OH?", "HEHE...", "WOW!", "MORE!", "YES!", "HMM...", "AH!", "OK!", "BYE!"};
    const int round = RoundScene(drama, frame);
    // Frames 1 and 2 are a round's field and reward: their words never stand at one place.
    return EncodePng(StoryPage(320, 240, n, round >= 0 ? round : DramaScene(drama), frame,
                               words ? kWords[(frame - 1) % 10] : "", frame == 2));
}

// The outfit of fighter 3A in one of its dramas: each drama a colour of its own, all of them
// clear colours (never a grey or brown), so that a drama seen shows in colour in the gallery.
uint32_t DramaColour(const std::string& drama) {
    static const uint32_t kOutfits[12] = {
        Rgb(50, 70, 210),  Rgb(40, 150, 70),  Rgb(140, 60, 190), Rgb(230, 120, 30), Rgb(30, 150, 160), Rgb(200, 40, 70),
        Rgb(150, 60, 128), Rgb(180, 160, 30), Rgb(60, 140, 230), Rgb(230, 90, 170), Rgb(170, 80, 40),  Rgb(220, 50, 50),
    };
    return kOutfits[DramaScene(drama) % 12];
}

// A frame of one of fighter 3A's dramas, which the drama gallery shows: the fighter at full
// length in the drama's outfit, on a clear ground, so that it stands in the room. The gallery
// shows a drama not yet seen as a black silhouette of its picture: a figure then, where a
// picture without clear parts would be a black box.
std::string FigureFrame(const std::string& drama, int frame) {
    return EncodePng(StoryFigure(320, 240, 3, DramaColour(drama), frame));
}

// A frame of fighter 3A's that a round plays for (RoundScene): a round's field or reward must be
// a picture of its own wherever a capture uncovers it, so the figure stands in an opaque scene.
// The gallery shows a drama not yet seen from frame 3 on, which stays a figure on a clear ground.
std::string FigureSceneFrame(const std::string& drama, int frame, bool words = true) {
    static const char* const kWords[2] = {"HELLO THERE!", "THANK YOU!"};
    return EncodePng(StoryFigureScene(320, 240, 3, RoundScene(drama, frame), DramaColour(drama), frame,
                                      words ? kWords[(frame - 1) % 2] : "", frame == 2));
}

} // namespace

std::string SampleRoundFrame(int n, const std::string& drama, int frame, bool words) {
    return n == 3 ? FigureSceneFrame(drama, frame, words) : Frame(n, drama, frame, words);
}

namespace {

// A drama's frames: pictures, pattern lines of actor 0 and the frame count.
void Drama(int n, const std::string& drama, int frames, std::vector<PackMember>& pictures, std::vector<PackMember>& texts) {
    char name[64];
    for (int f = 1; f <= frames; ++f) {
        std::snprintf(name, sizeof name, "%s_%03d.abdc", drama.c_str(), f);
        std::string bytes;
        if (n != 3 || RoundScene(drama, f) >= 0) bytes = SampleRoundFrame(n, drama, f, true);
        else bytes = FigureFrame(drama, f);
        pictures.push_back({name, std::move(bytes)});
        std::snprintf(name, sizeof name, "%s_0pt_%03d.txt", drama.c_str(), f);
        texts.push_back({name, "352 200 0 0 320 240 1.0 0 0\r\n"});
    }
    texts.push_back({drama + "_attack.txt", std::to_string(frames) + "\r\n"});
}

PackMember Text(const std::string& name, const std::string& text) { return PackMember{name, text}; }

} // namespace

void AddSampleDramas(int n, std::vector<PackMember>& pictures, std::vector<PackMember>& texts) {
    // The gym's status explanations of this fighter's own abilities (items 9 to 12; items 13 to
    // 18 are not offered).
    for (int item = 9; item <= 12; ++item) {
        char name[40];
        std::snprintf(name, sizeof name, "status_exp_%03d.txt", item);
        texts.push_back(Text(name, "A move of this fighter's own.;\r\n"));
    }
    Drama(n, "drama2", 6, pictures, texts);
    // Hot spots: Top Bottom Left Right PressFrame PressScript PressNumber IdleFrame IdleScript
    // IdleNumber NeedFl NeedSlo (rectangles in picture pixels).
    for (int f = 3; f <= 4; ++f) {
        char name[64];
        std::snprintf(name, sizeof name, "drama2_H0pt_%03d.txt", f);
        texts.push_back(Text(name, "0 240 0 212 1 drama 6 3 0 0 0 0\r\n"));
        std::snprintf(name, sizeof name, "drama2_H1pt_%03d.txt", f);
        texts.push_back(Text(name, "0 240 214 320 1 windrama 10 0 0 0 0 0\r\n"));
        // The talk line (the plain talk file of the frame): text, then PosX PosY, the balloon's
        // rectangle in the room sheet, rotation, frames to live and the text colour.
        std::snprintf(name, sizeof name, "drama2_%03d.txt", f);
        texts.push_back(Text(name, "Stroke the left side... or touch the right.;\r\n"
                                   "560 140 400 900 520 980 0 90 40 40 40\r\n"));
    }
    texts.push_back(Text("drama2_000.txt", "A quiet evening. Press OK (or click) to touch the picture;\r\n"
                                           "the cancel button or a right click leaves.;\r\n"));

    Drama(n, "drama6", 10, pictures, texts);
    for (int f = 1; f <= 10; ++f) {
        char name[64], text[64];
        std::snprintf(name, sizeof name, "drama6_H0pt_%03d.txt", f);
        std::snprintf(text, sizeof text, "0 240 0 320 %d 0 0 0 0 0 0 0\r\n", f);
        texts.push_back(Text(name, text));
    }
    texts.push_back(Text("drama6_005.txt", "Mmm... faster!;\r\n600 120 400 900 520 980 0 60 40 40 40\r\n"));

    Drama(n, "drama11", 4, pictures, texts);
    texts.push_back(Text("drama11_0repeat_004.txt", "3 6\r\n"));

    Drama(n, "windrama10", 3, pictures, texts);
    texts.push_back(Text("windrama10_000.txt", "You made it to the end. The cancel button starts the ending show.;\r\n"));

    if (n == 3) {
        // Each with the page under its picture ("not yet" in the gallery while it is unseen).
        const struct {
            const char* Name;
            const char* Page;
        } gallery[] = {
            {"drama0", "A walk home after the first day. She hums a little tune.;"},
            {"drama1", "Rain on the window. She waits for it to stop.;"},
            {"drama3", "A picnic in the park. She made far too many sandwiches.;"},
            {"drama4", "At the beach she builds a sand castle and guards it fiercely.;"},
            {"drama5", "Festival night: she wins a goldfish and gives it a name.;"},
            {"losedrama0", "Beaten, she sits down on the floor and laughs it off. Next time!;"},
            {"losedrama1", "She rubs a bruised arm. That enemy was quick...;"},
            {"losedrama2", "She stares at the ceiling, planning a better line to cut.;"},
        };
        for (const auto& d : gallery) {
            Drama(n, d.Name, 4, pictures, texts);
            texts.push_back(Text(std::string(d.Name) + "_000.txt", std::string(d.Page) + "\r\n"));
        }
    }
}

void AddSampleEndingShow(std::vector<PackMember>& pictures, std::vector<PackMember>& texts) {
    pictures.push_back({"drama100_001.abdc", EncodePng(EndingPicture())});
    // Two pictures of three layers: the backdrop, the title and the sun (later pictures reuse
    // the first one's lines). The title layer is the part of the picture that holds its whole
    // caption.
    texts.push_back({"drama100_0pt_001.txt", "0 0 0 0 1024 768 1.0 0 0\r\n"});
    texts.push_back({"drama100_1pt_001.txt", "8 8 8 8 600 120 1.0 0 0\r\n"});
    texts.push_back({"drama100_2pt_001.txt", "372 380 372 380 652 560 1.0 0 0\r\n"});
    texts.push_back({"drama100_0pt_002.txt", "0 0 0 0 1024 768 1.0 0 0\r\n"});
    texts.push_back({"drama100_1pt_002.txt", "300 300 8 8 600 120 1.0 0 0\r\n"});
    texts.push_back({"drama100_2pt_002.txt", "100 100 372 380 652 560 0.5 15 0\r\n"});
}

namespace {

// The adventure map: a 1024 x 768 sheet: the background, 18 location markers (the stage picture
// rows below 600) and an arrow.
Canvas MapSheet() {
    Canvas c(1024, 1024, Rgb(0, 0, 0));
    FillRect(c, 0, 0, 1024, 768, Rgb(40, 80, 50));
    for (int i = 0; i < 30; ++i) DrawLine(c, (i * 131) % 1024, 0, (i * 71) % 1024, 767, Rgb(60, 110, 70), 2);
    DrawLabel(c, 24, 24, "ADVENTURE MAP", Rgb(255, 255, 255), 3);
    for (int i = 0; i < 18; ++i) {
        const int x = (i % 9) * 110 + 10, y = 800 + (i / 9) * 100;
        FillCircle(c, x + 40, y + 40, 36, Rgb(230, 200, 90));
        DrawLabel(c, x + 24, y + 30, std::to_string(i + 1), Rgb(40, 30, 20), 2);
    }
    for (int k = 0; k < 20; ++k) DrawLine(c, 10 + k, 1000 - k, 10 + k, 1000 + k, Rgb(255, 255, 255)); // arrow
    return c;
}

// Where the 18 locations lie on the map (logical pixels).
constexpr int kMapPos[18][2] = {
    {480, 360}, {380, 460}, {300, 540}, {200, 540}, {420, 230}, {260, 170}, {300, 250}, {340, 120}, {480, 470},
    {600, 460}, {700, 540}, {600, 360}, {700, 360}, {480, 250}, {600, 200}, {700, 150}, {200, 250}, {480, 580},
};

} // namespace

void AddSampleAdventure(std::vector<PackMember>& pictures, std::vector<PackMember>& texts) {
    pictures.push_back({"stage_001.abdc", EncodePng(MapSheet())});
    texts.push_back({"stage_19pt_001.txt", "0 0 0 0 1024 768 1.0 0 0\r\n"});
    for (int i = 0; i < 18; ++i) {
        char name[40], text[80];
        const int x = (i % 9) * 110 + 10, y = 800 + (i / 9) * 100;
        std::snprintf(name, sizeof name, "stage_%dpt_001.txt", i + 1);
        std::snprintf(text, sizeof text, "%d %d %d %d %d %d 0.5 0 0\r\n", kMapPos[i][0], kMapPos[i][1], x, y, x + 80,
                      y + 80);
        texts.push_back({name, text});
    }
    // Arrows around the cursor, laid out like a keypad.
    const int dx[10] = {0, -60, 0, 60, -60, 0, 60, -60, 0, 60};
    const int dy[10] = {0, 60, 60, 60, 0, 0, 0, -60, -60, -60};
    for (int n = 1; n <= 9; ++n) {
        if (n == 5) continue;
        char name[40], text[80];
        std::snprintf(name, sizeof name, "stage_%darrow.txt", n);
        std::snprintf(text, sizeof text, "%d %d 10 980 30 1020\r\n", 166 + dx[n], 124 + dy[n]);
        texts.push_back({name, text});
    }
}

void AddSampleGym(std::vector<PackMember>& pictures, std::vector<PackMember>& texts,
                  std::vector<PackMember>& explanations) {
    Canvas c(1024, 640, Rgb(0, 0, 0));
    FillRect(c, 0, 0, 1024, 600, Rgb(90, 60, 40));
    DrawLabel(c, 40, 40, "GYM", Rgb(255, 255, 255), 4);
    FillRect(c, 155, 603, 79, 18, Rgb(200, 200, 255));  // "leave" cursor
    FillRect(c, 38, 604, 113, 19, Rgb(200, 200, 255));  // "talk" cursor
    FillRect(c, 0, 601, 34, 23, Rgb(255, 255, 255));    // the hand
    pictures.push_back({"gym_001.abdc", EncodePng(c)});
    for (int a = 0; a <= 4; ++a) {
        char name[40], text[64];
        std::snprintf(name, sizeof name, "gym_%dpt_001.txt", a);
        std::snprintf(text, sizeof text, "%d 300 %d 100 %d 400 1.0 0 0\r\n", 560 + a * 60, a * 200, a * 200 + 180);
        texts.push_back({name, text});
    }
    texts.push_back({"gym_attack.txt", "1\r\n"});
    for (int item : {1, 2, 3, 4, 5, 6, 7, 8, 19, 20, 21, 22, 23, 24}) {
        char name[40];
        std::snprintf(name, sizeof name, "\\gym_exp_%03d.txt", item);
        const std::string text = item == 23 ? "Leave the shop?;" : (item == 24 ? "Talk a while?;" :
                                                                    "An ability for your fighter.;");
        explanations.push_back({name, text + "\r\n"});
    }
}

void WriteSampleStory(const std::string& root) {
    // The adventure map (folder M, pack set 1, which the initial load reads).
    {
        std::vector<PackMember> pictures, texts;
        AddSampleAdventure(pictures, texts);
        EnsureDir(DataPath(root, "M0"));
        WritePack(DataPath(root, "M0"), 1, pictures, texts);
    }
    // The gym's event picture and actors (plain files and pack set 1 of event0).
    std::vector<PackMember> gymExplanations;
    {
        std::vector<PackMember> pictures, texts;
        AddSampleGym(pictures, texts, gymExplanations);
        EnsureDir(DataPath(root, "event0"));
        for (const PackMember& m : pictures) WriteBytes(DataPath(root, "event0\\" + m.Name), m.Bytes);
        WritePack(DataPath(root, "event0"), 1, pictures, texts);
    }
    EnsureDir(DataPath(root, "common\\event0"));
    EnsureDir(DataPath(root, "memories0"));
    // The ending show.
    const std::string ending = EncodePng(EndingPicture());
    WriteBytes(DataPath(root, "common\\event0\\drama100_001.abdc"), ending);
    std::vector<PackMember> pictures, lines;
    AddSampleEndingShow(pictures, lines);
    for (const PackMember& m : gymExplanations) lines.push_back(m);
    WritePack(DataPath(root, "common\\event0"), 1, pictures, lines);

    // The gallery's fixed scene.
    const std::string night = EncodePng(GalleryPicture(true));
    const std::string day = EncodePng(GalleryPicture(false));
    const std::string page = "Memories of the field. Left and right switch the picture;\r\n"
                             "the cancel button leaves.;\r\n";
    const std::string frames = "2\r\n";
    WriteBytes(DataPath(root, "memories0\\stage_001.abdc"), night);
    WriteBytes(DataPath(root, "memories0\\stage_002.abdc"), day);
    WriteTextSjis(DataPath(root, "memories0\\stage_000.txt"), page);
    WriteTextSjis(DataPath(root, "memories0\\stage_attack.txt"), frames);
    WritePack(DataPath(root, "memories0"), 1, {{"stage_001.abdc", night}, {"stage_002.abdc", day}},
              {{"stage_000.txt", page}, {"stage_attack.txt", frames}});
}
