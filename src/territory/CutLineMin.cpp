// Least form of the cut line (see CutLineMin.h). Weak, so the cutting code's own definition
// replaces it without a clash.
#include "territory/CutLineMin.h"

__attribute__((weak)) MyPoint* CutLine_head = nullptr;
