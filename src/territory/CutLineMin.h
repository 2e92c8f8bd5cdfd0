// Least form of the cut line that the fighter's commit step reads (until the cutting code holds
// it): the first node of the line being cut, null while no line is being cut.
#pragma once

struct MyPoint;
extern MyPoint* CutLine_head;
