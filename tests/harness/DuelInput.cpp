// Input polling of the duel tick (kept apart: the shell's input header and the fighter's commit
// header both name the stick codes).
#include "shell/Input.h"

namespace harness {
void DuelPollInput() {
    FPollInput();
    SPollPad();
}
}  // namespace harness
