#include "platform/MessageBox.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Headless.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "platform/WindowInternal.h"

namespace platform {
namespace {
std::mutex g_mutex;
std::deque<int> g_answers;
std::vector<headless::MessageBoxRecord> g_records;
std::atomic<bool> g_boxesOnWindowThread{false};

struct HeldBox {
    std::string text;
    std::string caption;
    uint32_t flags;
};
thread_local int tHoldDepth = 0;
thread_local std::vector<HeldBox> tHeld;


struct Button {
    int id;
    const char* label;
};

std::vector<Button> ButtonsFor(uint32_t flags) {
    switch (flags & 0xF) {
    case MbOkCancel: return {{IdOk, "OK"}, {IdCancel, "Cancel"}};
    case MbYesNoCancel: return {{IdYes, "Yes"}, {IdNo, "No"}, {IdCancel, "Cancel"}};
    case MbYesNo: return {{IdYes, "Yes"}, {IdNo, "No"}};
    default: return {{IdOk, "OK"}};
    }
}

// The answer Esc gives: Cancel, else No, else the only button.
int EscapeAnswer(uint32_t flags) {
    int escape = 0;
    for (const Button& b : ButtonsFor(flags))
        if (escape == 0 || b.id == IdCancel || (b.id == IdNo && escape != IdCancel)) escape = b.id;
    return escape;
}

// Headless: the scripted answer (else the first button), recorded.
int AnswerHeadless(const std::string& text, const std::string& caption, uint32_t flags) {
    std::lock_guard<std::mutex> lk(g_mutex);
    int answer = ButtonsFor(flags).front().id;
    if (!g_answers.empty()) {
        answer = g_answers.front();
        g_answers.pop_front();
    }
    g_records.push_back(headless::MessageBoxRecord{text, caption, flags, answer});
    return answer;
}

int ShowWithSdl(const std::string& text, const std::string& caption, uint32_t flags) {
    const auto buttons = ButtonsFor(flags);
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
        SDL_MessageBoxButtonData b{};
        b.buttonid = buttons[i].id;
        b.text = buttons[i].label;
        if (i == 0) b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (buttons[i].id == EscapeAnswer(flags)) b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back(b);
    }
    SDL_MessageBoxData box{};
    const uint32_t icon = flags & 0xF0;
    box.flags = icon == MbIconError     ? SDL_MESSAGEBOX_ERROR
                : icon == MbIconWarning ? SDL_MESSAGEBOX_WARNING
                                        : SDL_MESSAGEBOX_INFORMATION;
    box.window = detail::MainSdlWindow();
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0) {
        // No way to show it (no display): say it on the error stream and take Esc's answer.
        SDL_Log("%s: %s", caption.c_str(), text.c_str());
        return EscapeAnswer(flags);
    }
    return pressed;
}
} // namespace

// The box drawn by the dialog view: Esc takes Cancel, else No, else the only button.
int detail::ShowDrawnBox(const std::string& text, const std::string& caption, uint32_t flags) {
    std::vector<BoxButton> row;
    for (const Button& b : ButtonsFor(flags)) row.push_back(BoxButton{b.id, b.label});
    const int32_t escape = EscapeAnswer(flags);
    const intptr_t pressed = DialogMessageBox(text, caption, row, escape);
    // Aborted (the game is closing): the answer Esc would give. (0: a test's box left open.)
    return pressed >= 0 ? static_cast<int>(pressed) : escape;
}

int MessageBox(const char* sjisText, const char* sjisCaption, uint32_t flags) {
    const std::string text = sjisText ? sjisText : "";
    const std::string caption = sjisCaption ? sjisCaption : "";
    if (tHoldDepth > 0 && (flags & 0xF) == MbOk) {
        tHeld.push_back(HeldBox{text, caption, flags});
        return IdOk;
    }
    if (headless::Enabled()) {
        if (!g_boxesOnWindowThread.load() || IsWindowThread()) return AnswerHeadless(text, caption, flags);
        int answer = 0;
        RunOnWindowThread([&] { answer = AnswerHeadless(text, caption, flags); });
        return answer;
    }
    // The box is drawn over the frame by the window thread, which goes on painting while it is
    // open, and answers the keyboard (Enter, Space, Esc, a button's letter). Before the window
    // shows, inside a paint (a box there must not start a nested loop of paints) or without
    // the overlay it is the system's own box, which SDL shows on the window thread.
    bool drawn = false;
    int answer = 0;
    RunOnWindowThread([&] {
        drawn = MainWindow() && MainWindowShown() && detail::MainSdlWindow() && !detail::InPaint() &&
                detail::InstallOverlay();
        if (!drawn) answer = ShowWithSdl(SjisToUtf8(text), SjisToUtf8(caption), flags);
    });
    if (drawn) answer = detail::ShowDrawnBox(text, caption, flags);
    return answer;
}

void HoldBoxes() { ++tHoldDepth; }

void ReleaseHeldBoxes() {
    if (tHoldDepth > 0) --tHoldDepth;
    if (tHoldDepth > 0 || tHeld.empty()) return;
    std::vector<HeldBox> boxes;
    boxes.swap(tHeld);
    for (const HeldBox& b : boxes) MessageBox(b.text.c_str(), b.caption.c_str(), b.flags);
}

int HeldBoxCount() { return static_cast<int>(tHeld.size()); }

namespace headless {
void SetBoxesOnWindowThread(bool on) { g_boxesOnWindowThread = on; }
void PushMessageBoxAnswer(int answer) {
    std::lock_guard<std::mutex> lk(g_mutex);
    g_answers.push_back(answer);
}
std::vector<MessageBoxRecord> MessageBoxes() {
    std::lock_guard<std::mutex> lk(g_mutex);
    return g_records;
}
void ClearMessageBoxes() {
    std::lock_guard<std::mutex> lk(g_mutex);
    g_records.clear();
    g_answers.clear();
}
} // namespace headless

} // namespace platform
