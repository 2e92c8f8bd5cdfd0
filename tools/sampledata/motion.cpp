// Sample frame motion lines: "<name>_pt_<frame>.txt" beside a fighter's frame pictures, the
// first line "dx dy attack-kind event scale-delta". They go into the fighter folder's text
// pack with the attack and repeat files (the fighters' writer calls AddSampleMotionLines).
// The big kick swells a little on its strike frames and shrinks back after them, and the big
// punch shows its attack kind on the strike frame, so the size change can be seen in play.
#include <string>
#include <vector>

#include "Writers.h"

void AddSampleMotionLines(std::vector<sampledata::PackMember>& texts) {
    struct Line {
        const char* Name;
        const char* Text;
    };
    static const Line kLines[] = {
        {"mk_pt_003.txt", "0 0 2 0 8\r\n"},  // strike: grows by 8 percent, twice
        {"mk_pt_004.txt", "0 0 2 0 8\r\n"},
        {"mp_pt_003.txt", "-2 0 1 0 0\r\n"},  // a small step forward on the punch
    };
    for (const Line& l : kLines) texts.push_back({l.Name, l.Text});
}
