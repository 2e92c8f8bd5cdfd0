// The story scenes' and the drama gallery's own files:
//   common\event0 pack set 1: drama100_001.abdc, the picture of the ending show
//   memories0 (plain files and pack set 1): the gallery's fixed scene "stage" - two pictures
//     stage_001.abdc / stage_002.abdc that left and right switch between, its page text
//     stage_000.txt and its frame count stage_attack.txt
// The gallery's backdrop "3A0\drama0_001.abdc" and the story pictures come with round.cpp, the
// palette files with records.cpp and every sound the story threads play with Common.cpp.
#include <string>
#include <vector>

#include "Samples.h"
#include "Writers.h"

using namespace sampledata;

namespace {

// A picture of the fixed gallery scene: a night sky or a day sky with a label.
Canvas GalleryPicture(bool night) {
    Canvas c(640, 480, Rgb(0, 0, 0));
    FillGradient(c, night ? Rgb(10, 10, 60) : Rgb(120, 180, 250), night ? Rgb(40, 20, 80) : Rgb(230, 240, 255));
    if (night) {
        for (int i = 0; i < 40; ++i) FillCircle(c, (i * 97) % 640, (i * 53) % 300, 2, Rgb(255, 255, 220));
        FillCircle(c, 520, 90, 40, Rgb(250, 240, 200));
    } else {
        FillCircle(c, 110, 90, 50, Rgb(255, 220, 80));
    }
    FillRect(c, 0, 380, 640, 100, night ? Rgb(20, 40, 20) : Rgb(60, 150, 60));
    DrawLabel(c, 24, 24, night ? "MEMORIES 1" : "MEMORIES 2", Rgb(255, 255, 255), 3);
    FrameRect(c, 0, 0, 640, 480, Rgb(255, 255, 255), 4);
    return c;
}

// The ending show's picture: a sunset over the field.
Canvas EndingPicture() {
    Canvas c(1024, 768, Rgb(0, 0, 0));
    FillGradient(c, Rgb(250, 140, 60), Rgb(80, 30, 90));
    FillCircle(c, 512, 520, 140, Rgb(255, 200, 90));
    FillRect(c, 0, 560, 1024, 208, Rgb(30, 20, 40));
    DrawLabel(c, 40, 40, "THE END", Rgb(255, 255, 255), 4);
    return c;
}

} // namespace

void WriteSampleStory(const std::string& root) {
    EnsureDir(DataPath(root, "common\\event0"));
    EnsureDir(DataPath(root, "memories0"));
    // The ending show.
    const std::string ending = EncodePng(EndingPicture());
    WriteBytes(DataPath(root, "common\\event0\\drama100_001.abdc"), ending);
    WritePack(DataPath(root, "common\\event0"), 1, {{"drama100_001.abdc", ending}});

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
