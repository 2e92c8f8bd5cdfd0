// The title screen and the pre-round loading screen:
//   common\titleback0 pack set 1: stage_001.abdc (the title sheet of SampleTitleSheet: the screen,
//     the menu highlight cells and the moving parts), its part and stand files (SampleTitleTexts),
//     stand_001.abdc .. stand_009.abdc (the title's standing figure, stepped 1 to 9) and
//     stand_attack.txt (the figure's frame count)
//   common\load0\stage\stage_001.abdc (the backdrop before the first load ends)
//   common\end0\stage\stage_001.abdc (the backdrop while the program closes)
#include <cstdio>
#include <string>
#include <vector>

#include "Samples.h"
#include "Writers.h"

namespace {

using namespace sampledata;

// The standing figure, one step of its entrance per picture.
Canvas StandPicture(int step) {
    Canvas c(256, 384, kClear);
    DrawFighter(c, 128, 370, 200 + step * 15, Rgb(200, 60, 60), Rgb(240, 210, 170), step % 3);
    return c;
}

Canvas Backdrop(const char* caption, uint32_t top, uint32_t bottom) {
    Canvas c(1024, 768, kBlack);
    FillGradient(c, top, bottom);
    DrawLabel(c, 320, 340, caption, kWhite, 6);
    return c;
}

} // namespace

void WriteSampleTitle(const std::string& root) {
    std::vector<PackMember> pictures;
    pictures.push_back(PackMember{"stage_001.abdc", EncodePng(SampleTitleSheet())});
    for (int step = 1; step <= 9; ++step) {
        char name[32];
        std::snprintf(name, sizeof name, "stand_%03d.abdc", step);
        pictures.push_back(PackMember{name, EncodePng(StandPicture(step))});
    }
    std::vector<PackMember> texts = SampleTitleTexts();
    texts.push_back(PackMember{"stand_attack.txt", "9\r\n"});
    WritePack(DataPath(root, "common\\titleback0"), 1, pictures, texts);

    WritePng(DataPath(root, "common\\load0\\stage\\stage_001.abdc"),
             Backdrop("LOADING", Rgb(10, 30, 60), Rgb(10, 10, 20)));
    WritePng(DataPath(root, "common\\end0\\stage\\stage_001.abdc"),
             Backdrop("GOOD BYE", Rgb(60, 30, 10), Rgb(20, 10, 10)));
}
