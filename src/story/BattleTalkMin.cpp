// Pre-fight talk: the balloon set-up in full, the line choice as its least form.
#include "story/BattleTalkMin.h"

#include <cstring>

#include "state/GameFlags.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"

int32_t FightStarted = 0;

namespace {
constexpr int32_t kBalloonFont = 26;
constexpr int32_t kBalloonTop = 70;
constexpr int32_t kLineBytes = 34;
constexpr int32_t kBalloonMargin = 170;
}  // namespace

int32_t SetMessage(const char* text, int32_t type) {
    MessageWindow& w = HumanSide < 2 ? MessageWindow2 : MessageWindow1;
    w.FontSize = kBalloonFont;
    w.Top = kBalloonTop;
    w.Red = 100;
    w.Green = 150;
    w.Blue = 100;
    // Other types return before the text is set, so the returned Bottom is the one left by the
    // last layout.
    if (type != 1 && type != 2) return w.Bottom;
    SetMessageText(w, text ? text : "");
    if (w.Shown.load() == 0) w.Shown.store(1);
    const int32_t len = static_cast<int32_t>(std::strlen(text ? text : ""));
    const int32_t width = len <= kLineBytes ? len : 36;
    // 26 * 3 / 5 = 15 logical units per byte. For example, a 20-byte right balloon is 300 wide and
    // has 2 lines, so Bottom = 70 + 2 * 26 * 2 = 174.
    const int32_t unit = kBalloonFont * 3 / 5;
    if (type == 2) {
        w.Right = LogicalWidth - kBalloonMargin;
        w.Left = w.Right - width * unit;
        w.Style = 11;
    } else {
        w.Left = kBalloonMargin;
        w.Right = w.Left + width * unit;
        w.Style = -11;
    }
    const int32_t lines = len <= kLineBytes ? 2 : len / kLineBytes + 1;
    w.Bottom = w.Top + 2 * kBalloonFont * lines;
    return w.Bottom;
}

// Always 0, so every fight starts without waiting.
int32_t TalkBeforeBattle() { return 0; }

void ResetBattleTalkMin() { FightStarted = 0; }
