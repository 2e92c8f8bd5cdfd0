// Dialog models, their modal loop and their ImGui view.
#include "platform/Dialog.h"
#include "platform/Input.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "platform/Headless.h"
#include "platform/Text.h"

namespace platform {
namespace {

struct Control {
    ControlDef def;
    std::string text;                 // edits, combo edit parts (Shift-JIS)
    bool checked = false;             // radios
    std::vector<std::string> entries; // combo boxes
    int sel = -1;
    int32_t smin = 0, smax = 0, spos = 0;
    bool rangeSet = false;
    bool listOpen = false;            // combo boxes: the view shows the drop-down list
    bool openList = false;            // the user asked for the list; the view opens it
    bool closeList = false;           // a key closed the list; the view closes it
};

struct Dialog {
    DialogHandle handle = 0;
    const DialogDef* def = nullptr;
    DialogProcFn proc = nullptr;
    std::vector<Control> controls;
    bool ended = false;
    intptr_t result = 0;
    // Message boxes: the def and its texts live as long as the dialog (the view may still be
    // drawing it when the caller has its answer); Esc presses escapeId; Space and letters work.
    std::shared_ptr<const void> owned;
    int32_t escapeId = IdDlgCancel;
    bool box = false;
};

struct BoxKeys {
    std::shared_ptr<const void> owned;
    int32_t escapeId = IdDlgCancel;
    bool box = false;
};

std::mutex g_mutex;                  // guards every model and the registry
std::condition_variable g_cv;        // a dialog ended
std::map<DialogHandle, std::shared_ptr<Dialog>> g_open;
std::map<DialogHandle, intptr_t> g_results; // results of ended dialogs (small: one per open)
DialogHandle g_nextHandle = 1;
std::function<bool()> g_abort;       // window thread sets it before opening; read under g_mutex
std::vector<std::string> g_openedLog; // names of the dialogs opened, in order
std::set<DialogHandle> g_viewShown;   // dialogs the view has drawn (window thread only)
std::vector<DialogViewLayout> g_lastLayouts;  // the view's last frame (guarded by g_mutex)

std::shared_ptr<Dialog> Find(DialogHandle h) {
    auto it = g_open.find(h);
    return it == g_open.end() ? nullptr : it->second;
}

Control* FindControl(Dialog& d, int32_t id) {
    for (auto& c : d.controls)
        if (c.def.id == id && id != -1) return &c;
    return nullptr;
}

// Ends a dialog under g_mutex; false when it had ended already.
bool EndLocked(DialogHandle h, intptr_t result) {
    auto d = Find(h);
    if (!d || d->ended) return false;
    d->ended = true;
    d->result = result;
    g_open.erase(h);
    g_results[h] = result;
    while (g_results.size() > 64) g_results.erase(g_results.begin());
    return true;
}

// Runs the procedure on the calling (window) thread, unless the dialog has ended.
void CallProc(DialogHandle h, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    DialogProcFn proc = nullptr;
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        auto d = Find(h);
        if (!d || d->ended) return;
        proc = d->proc;
    }
    if (proc) proc(h, msg, wParam, lParam);
}

bool AbortRequested() {
    std::function<bool()> check;
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        check = g_abort;
    }
    return check && check();
}

// Creates the model and registers it; the procedure then gets its first message, with the
// opener's parameter.
DialogHandle Open(const DialogDef& def, DialogProcFn proc, const BoxKeys& keys = {}, intptr_t param = 0) {
    auto d = std::make_shared<Dialog>();
    d->def = &def;
    d->proc = proc;
    d->owned = keys.owned;
    d->escapeId = keys.escapeId;
    d->box = keys.box;
    for (size_t i = 0; i < def.controlCount; ++i) {
        Control c;
        c.def = def.controls[i];
        d->controls.push_back(std::move(c));
    }
    DialogHandle h;
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        g_openedLog.push_back(def.name);
        h = g_nextHandle++;
        d->handle = h;
        g_open[h] = d;
    }
    if (!headless::Enabled()) detail::InstallOverlay();
    CallProc(h, DlgInitDialog, 0, param);
    return h;
}

bool Ended(DialogHandle h, intptr_t& result) {
    auto it = g_results.find(h);
    if (it == g_results.end()) return false;
    result = it->second;
    return true;
}

// The last whole Shift-JIS characters of s that fit in max - 1 bytes.
size_t SjisPrefix(const std::string& s, size_t maxBytes) {
    size_t i = 0;
    while (i < s.size()) {
        const size_t len = SjisCharLen(s.data(), i, s.size());
        if (i + len > maxBytes) break;
        i += len;
    }
    return i;
}

// Opens a dialog through `open` and runs it (see DialogBoxParam).
intptr_t RunDialog(const std::function<DialogHandle()>& open) {
    // With no window (unit tests of a procedure) the caller counts as the window thread.
    if (IsWindowThread() || !MainWindow()) {
        const DialogHandle h = open();
        if (headless::Enabled() || !MainWindow()) {
            std::lock_guard<std::mutex> lk(g_mutex);
            intptr_t r = 0;
            return Ended(h, r) ? r : 0;
        }
        // Modal: a nested loop that keeps serving messages and painting until the dialog ends.
        Uint32 lastFrame = 0;
        for (;;) {
            intptr_t r = 0;
            bool ended;
            {
                std::lock_guard<std::mutex> lk(g_mutex);
                ended = Ended(h, r);
            }
            if (ended) {
                detail::RemoveOverlayIfIdle(); // takes g_mutex itself
                return r;
            }
            if (AbortRequested() || !MainWindow()) break;
            // The view needs frames of its own (about 60 a second) while the game asks for none:
            // the last frame again with the view over it, which the game's pacing never sees.
            const Uint32 now = SDL_GetTicks();
            if (now - lastFrame >= 16) {
                lastFrame = now;
                detail::RefreshOverlay();
            }
            if (!PumpOnce(16)) break;
        }
        {
            std::lock_guard<std::mutex> lk(g_mutex);
            EndLocked(h, -1);
        }
        g_cv.notify_all();
        detail::RemoveOverlayIfIdle();
        std::lock_guard<std::mutex> lk(g_mutex);
        intptr_t r = -1;
        Ended(h, r);
        return r;
    }
    // A request from another thread: the window thread opens it; this thread waits for its end.
    DialogHandle h = 0;
    RunOnWindowThread([&] { h = open(); });
    std::unique_lock<std::mutex> lk(g_mutex);
    const bool view = !headless::Enabled();
    for (;;) {
        intptr_t r = 0;
        if (Ended(h, r)) return r;
        g_cv.wait_for(lk, std::chrono::milliseconds(20));
        if (view) {
            // The waiting thread asks for the frames that show the dialog: the last frame again
            // with the view over it (coalesced), not a new scene that the game's pacing counts.
            lk.unlock();
            detail::QueueOverlayRefresh();
            lk.lock();
        }
        if (Ended(h, r)) return r;
        std::function<bool()> check = g_abort;
        lk.unlock();
        const bool abort = check && check();
        lk.lock();
        if (abort) {
            EndLocked(h, -1);
            g_cv.notify_all();
            return -1;
        }
    }
}

// A message box's procedure: any button ends it with its own id.
intptr_t BoxProc(DialogHandle dlg, uint32_t msg, uintptr_t wParam, intptr_t) {
    if (msg != DlgCommand || HiWord(wParam) != BnClicked) return 0;
    EndDialog(dlg, static_cast<intptr_t>(LoWord(wParam)));
    return 1;
}

// A message box's layout in dialog units: the text's lines, then the buttons in a row.
struct BoxResource {
    std::string text, caption;
    std::vector<std::string> captions;
    std::vector<ControlDef> controls;
    DialogDef def{};
};

std::shared_ptr<BoxResource> MakeBoxResource(const std::string& text, const std::string& caption,
                                             const std::vector<BoxButton>& buttons) {
    constexpr int16_t kMargin = 10, kLine = 9, kButtonW = 50, kButtonH = 14, kGap = 8, kMinW = 160;
    auto r = std::make_shared<BoxResource>();
    r->text = text;
    r->caption = caption;
    int16_t lines = 1;
    for (char ch : text)
        if (ch == '\n') ++lines;
    if (lines > 40) lines = 40;
    const int16_t rowW = static_cast<int16_t>(buttons.size() * kButtonW + (buttons.empty() ? 0 : (buttons.size() - 1) * kGap));
    const int16_t w = static_cast<int16_t>(std::max<int>(kMinW, rowW + 2 * kMargin));
    const int16_t textH = static_cast<int16_t>(lines * kLine);
    const int16_t rowY = static_cast<int16_t>(kMargin + textH + kMargin);
    for (const BoxButton& b : buttons) r->captions.emplace_back(b.caption ? b.caption : "");
    r->controls.push_back({ControlKind::Label, -1, r->text.c_str(), kMargin, kMargin,
                           static_cast<int16_t>(w - 2 * kMargin), textH, 0});
    int16_t x = static_cast<int16_t>((w - rowW) / 2);
    for (size_t i = 0; i < buttons.size(); ++i) {
        r->controls.push_back({i == 0 ? ControlKind::DefPushButton : ControlKind::PushButton, buttons[i].id,
                               r->captions[i].c_str(), x, rowY, kButtonW, kButtonH, i == 0 ? CtlGroupStart : 0u});
        x = static_cast<int16_t>(x + kButtonW + kGap);
    }
    r->def = DialogDef{kMessageBoxDialogName, r->caption.c_str(), w, static_cast<int16_t>(rowY + kButtonH + 4),
                       "", 9, r->controls.data(), r->controls.size()};
    return r;
}

} // namespace

// ------------------------------------------------------------------ opening
intptr_t DialogBoxParam(const DialogDef& def, WindowHandle, DialogProcFn proc, intptr_t param) {
    return RunDialog([&] { return Open(def, proc, {}, param); });
}

intptr_t DialogMessageBox(const std::string& sjisText, const std::string& sjisCaption,
                          const std::vector<BoxButton>& buttons, int32_t escapeId) {
    const std::shared_ptr<BoxResource> r = MakeBoxResource(sjisText, sjisCaption, buttons);
    BoxKeys keys;
    keys.owned = r;
    keys.escapeId = escapeId;
    keys.box = true;
    return RunDialog([&] { return Open(r->def, BoxProc, keys); });
}

void SetDialogAbortCheck(std::function<bool()> check) {
    std::lock_guard<std::mutex> lk(g_mutex);
    g_abort = std::move(check);
}

// ------------------------------------------------------------------ services
bool EndDialog(DialogHandle dlg, intptr_t result) {
    bool ended;
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        ended = EndLocked(dlg, result);
    }
    g_cv.notify_all();
    return ended;
}

void PostDialogMessage(DialogHandle dlg, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    if (!DialogIsOpen(dlg)) return;
    RunOnWindowThread([=] { CallProc(dlg, msg, wParam, lParam); });
}

void SetDlgItemText(DialogHandle dlg, int32_t id, const char* text) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    if (!d) return;
    if (Control* c = FindControl(*d, id)) c->text = text ? text : "";
}

std::string GetDlgItemText(DialogHandle dlg, int32_t id) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    if (!d) return {};
    const Control* c = FindControl(*d, id);
    return c ? c->text : std::string();
}

size_t GetDlgItemText(DialogHandle dlg, int32_t id, char* buf, size_t max) {
    if (!buf || max == 0) return 0;
    const std::string s = GetDlgItemText(dlg, id);
    const size_t n = SjisPrefix(s, max - 1);
    std::memcpy(buf, s.data(), n);
    buf[n] = '\0';
    return n;
}

void CheckRadioButton(DialogHandle dlg, int32_t first, int32_t last, int32_t check) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    if (!d) return;
    for (auto& c : d->controls)
        if (c.def.kind == ControlKind::Radio && c.def.id >= first && c.def.id <= last)
            c.checked = c.def.id == check;
}

bool IsDlgButtonChecked(DialogHandle dlg, int32_t id) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    if (!d) return false;
    const Control* c = FindControl(*d, id);
    return c && c->checked;
}

int ComboAddString(DialogHandle dlg, int32_t id, const char* text) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    if (!d) return -1;
    Control* c = FindControl(*d, id);
    if (!c) return -1;
    std::string s = text ? text : "";
    if (c->def.flags & CtlSorted) {
        // Sorted like the system's list: case-insensitive on single-byte letters.
        auto less = [](const std::string& a, const std::string& b) {
            const size_t n = std::min(a.size(), b.size());
            for (size_t i = 0; i < n; ++i) {
                unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
                if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
                if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
                if (x != y) return x < y;
            }
            return a.size() < b.size();
        };
        auto it = std::upper_bound(c->entries.begin(), c->entries.end(), s, less);
        const int index = static_cast<int>(it - c->entries.begin());
        c->entries.insert(it, std::move(s));
        if (c->sel >= index) ++c->sel;
        return index;
    }
    c->entries.push_back(std::move(s));
    return static_cast<int>(c->entries.size()) - 1;
}

int ComboFindStringExact(DialogHandle dlg, int32_t id, const char* text) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    if (!d || !text) return -1;
    const Control* c = FindControl(*d, id);
    if (!c) return -1;
    for (size_t i = 0; i < c->entries.size(); ++i)
        if (c->entries[i] == text) return static_cast<int>(i);
    return -1;
}

bool ComboSetCurSel(DialogHandle dlg, int32_t id, int index) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    if (!d) return false;
    Control* c = FindControl(*d, id);
    if (!c) return false;
    if (index < 0 || index >= static_cast<int>(c->entries.size())) {
        c->sel = -1;
        return false;
    }
    c->sel = index;
    c->text = c->entries[static_cast<size_t>(index)];
    return true;
}

int ComboGetCurSel(DialogHandle dlg, int32_t id) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    if (!d) return -1;
    const Control* c = FindControl(*d, id);
    return c ? c->sel : -1;
}

std::vector<std::string> ComboEntries(DialogHandle dlg, int32_t id) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    if (!d) return {};
    const Control* c = FindControl(*d, id);
    return c ? c->entries : std::vector<std::string>();
}

void SetScrollRange(DialogHandle dlg, int32_t id, int32_t min, int32_t max) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    if (!d) return;
    Control* c = FindControl(*d, id);
    if (!c) return;
    c->smin = min;
    c->smax = max;
    c->rangeSet = true;
    c->spos = std::clamp(c->spos, std::min(min, max), std::max(min, max));
}

void SetScrollPos(DialogHandle dlg, int32_t id, int32_t pos) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    if (!d) return;
    Control* c = FindControl(*d, id);
    if (!c) return;
    c->spos = c->rangeSet ? std::clamp(pos, std::min(c->smin, c->smax), std::max(c->smin, c->smax)) : pos;
}

int32_t GetScrollPos(DialogHandle dlg, int32_t id) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    if (!d) return 0;
    const Control* c = FindControl(*d, id);
    return c ? c->spos : 0;
}

bool ScrollRangeSet(DialogHandle dlg, int32_t id) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    if (!d) return false;
    const Control* c = FindControl(*d, id);
    return c && c->rangeSet;
}

// ------------------------------------------------------------------ queries
bool DialogIsOpen(DialogHandle dlg) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    return d && !d->ended;
}

DialogHandle FindOpenDialog(const char* name) {
    std::lock_guard<std::mutex> lk(g_mutex);
    DialogHandle found = 0;
    for (auto& [h, d] : g_open)
        if (name && std::strcmp(d->def->name, name) == 0) found = h;
    return found;
}

std::string DialogName(DialogHandle dlg) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    return d ? d->def->name : "";
}

intptr_t DialogResult(DialogHandle dlg) {
    std::lock_guard<std::mutex> lk(g_mutex);
    intptr_t r = 0;
    Ended(dlg, r);
    return r;
}

int OpenDialogCount() {
    std::lock_guard<std::mutex> lk(g_mutex);
    return static_cast<int>(g_open.size());
}

// ------------------------------------------------------------------ user actions
void DialogClick(DialogHandle dlg, int32_t id) {
    ControlKind kind;
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        auto d = Find(dlg);
        if (!d) return;
        Control* c = FindControl(*d, id);
        if (!c) return;
        kind = c->def.kind;
        if (kind == ControlKind::Radio) {
            // An auto radio checks itself and clears the radios of its group.
            size_t i = static_cast<size_t>(c - d->controls.data());
            size_t first = i;
            while (first > 0 && !(d->controls[first].def.flags & CtlGroupStart) &&
                   d->controls[first - 1].def.kind == ControlKind::Radio)
                --first;
            for (size_t k = first; k < d->controls.size() && d->controls[k].def.kind == ControlKind::Radio;
                 ++k) {
                if (k != first && (d->controls[k].def.flags & CtlGroupStart)) break;
                d->controls[k].checked = k == i;
            }
        }
    }
    CallProc(dlg, DlgCommand, MakeWParam(static_cast<uint32_t>(id), BnClicked), 0);
}

void DialogType(DialogHandle dlg, int32_t id, const char* text) {
    uint32_t code = EnChange;
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        auto d = Find(dlg);
        if (!d) return;
        Control* c = FindControl(*d, id);
        if (!c) return;
        c->text = text ? text : "";
        if (c->def.kind == ControlKind::Combo) code = CbnEditChange;
    }
    CallProc(dlg, DlgCommand, MakeWParam(static_cast<uint32_t>(id), code), 0);
}

void DialogSelect(DialogHandle dlg, int32_t id, int index) {
    if (!ComboSetCurSel(dlg, id, index)) return;
    CallProc(dlg, DlgCommand, MakeWParam(static_cast<uint32_t>(id), CbnSelChange), 0);
}

void DialogScroll(DialogHandle dlg, int32_t id, uint32_t request, int32_t thumb) {
    CallProc(dlg, DlgHScroll, MakeWParam(request, static_cast<uint32_t>(thumb)), id);
}

std::vector<std::string> DialogsOpenedLog() {
    std::lock_guard<std::mutex> lk(g_mutex);
    return g_openedLog;
}

void ClearDialogsOpenedLog() {
    std::lock_guard<std::mutex> lk(g_mutex);
    g_openedLog.clear();
}

void CloseAllDialogs() {
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        std::vector<DialogHandle> open;
        for (auto& [h, d] : g_open) open.push_back(h);
        for (DialogHandle h : open) EndLocked(h, -1);
    }
    g_cv.notify_all();
}

// ------------------------------------------------------------------ ImGui view
bool detail::DialogKeyDown(uint32_t key) {
    const bool escape = key == static_cast<uint32_t>(vk::Escape);
    const bool enter = key == static_cast<uint32_t>(vk::Return);
    const bool space = key == static_cast<uint32_t>(vk::Space);
    const bool letter = key >= 'A' && key <= 'Z';
    DialogHandle newest = 0;
    int32_t button = 0;
    bool box = false;
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        if (g_open.empty()) return false;
        Dialog& d = *g_open.rbegin()->second;
        newest = d.handle;
        box = d.box;
        // An open drop-down list takes Esc and Enter first: they close the list, not the dialog.
        if (escape || enter) {
            bool closed = false;
            for (Control& c : d.controls)
                if ((c.listOpen || c.openList) && !c.closeList) {
                    c.openList = false;
                    c.closeList = true;
                    closed = true;
                }
            if (closed) {
                input::OverlayTookKey(static_cast<int>(key));
                return true;
            }
        }
        for (const Control& c : d.controls) {
            const bool push = c.def.kind == ControlKind::PushButton || c.def.kind == ControlKind::DefPushButton;
            if (escape && c.def.id == d.escapeId && push) button = c.def.id;
            if ((enter || (box && space)) && c.def.kind == ControlKind::DefPushButton) button = c.def.id;
            if (box && letter && push && button == 0) {
                const unsigned char first = static_cast<unsigned char>(c.def.text[0]);
                if (static_cast<uint32_t>(std::toupper(first)) == key) button = c.def.id;
            }
        }
    }
    if (enter && !box && ImGui::GetCurrentContext() && ImGui::IsAnyItemActive()) return false;
    if (button == 0) return false;
    // The dialog took the key: the game does not see the same press once the dialog is gone.
    input::OverlayTookKey(static_cast<int>(key));
    DialogClick(newest, button);
    return true;
}

void detail::DialogKey(bool escape) { DialogKeyDown(static_cast<uint32_t>(escape ? vk::Escape : vk::Return)); }

void DialogOpenList(DialogHandle dlg, int32_t id) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    if (!d) return;
    Control* c = FindControl(*d, id);
    if (c && c->def.kind == ControlKind::Combo) {
        c->openList = true;
        c->closeList = false;
    }
}

bool DialogListOpen(DialogHandle dlg, int32_t id) {
    std::lock_guard<std::mutex> lk(g_mutex);
    auto d = Find(dlg);
    if (!d) return false;
    const Control* c = FindControl(*d, id);
    return c && (c->listOpen || c->openList) && !c->closeList;
}

bool detail::DialogViewActive() {
    if (headless::Enabled()) return false;
    std::lock_guard<std::mutex> lk(g_mutex);
    return !g_open.empty();
}

void detail::DrawDialogViews() {
    std::vector<std::shared_ptr<Dialog>> open;
    // A message box keeps the dialogs opened before it from taking clicks while it is open.
    DialogHandle newestBox = 0;
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        for (auto& [h, d] : g_open) {
            open.push_back(d);
            if (d->box) newestBox = std::max(newestBox, h);
        }
    }
    if (open.empty()) g_viewShown.clear();
    // One dialog unit in pixels. The resource was laid out for a smaller font than the view's,
    // so a dialog widens (all its columns alike, keeping the resource's arrangement) until every
    // control holds its text: a radio its circle and caption, a button its caption, a combo its
    // longest entry beside its arrow.
    const float sy = 2.4f;
    enum class Act { Click, Type, Select, Scroll, List };
    struct Action {
        Act act;
        DialogHandle h;
        int32_t id;
        std::string text;
        int index;
    };
    std::vector<Action> actions;
    std::vector<DialogViewLayout> layouts;
    for (auto& d : open) {
        std::vector<Control> controls;
        {
            std::lock_guard<std::mutex> lk(g_mutex);
            if (d->ended) continue;
            controls = d->controls;
        }
        const DialogDef& def = *d->def;
        const ImGuiStyle& style = ImGui::GetStyle();
        const float frameH = ImGui::GetFrameHeight();
        // The width in pixels that each control needs for its text.
        std::vector<float> needed(controls.size(), 0.0f);
        float sx = 2.4f;
        for (size_t i = 0; i < controls.size(); ++i) {
            const Control& c = controls[i];
            const ControlDef& cd = c.def;
            const float text = ImGui::CalcTextSize(SjisToUtf8(cd.text, std::strlen(cd.text)).c_str()).x;
            float need = 0.0f;
            switch (cd.kind) {
            case ControlKind::Radio: need = frameH + style.ItemInnerSpacing.x + text; break;
            case ControlKind::Label: need = text; break;
            case ControlKind::GroupBox: need = text + 2.0f * style.FramePadding.x; break;
            case ControlKind::PushButton:
            case ControlKind::DefPushButton: need = text + 2.0f * style.FramePadding.x; break;
            case ControlKind::Combo: {
                // Its entries, not what is being typed (a long name scrolls in the edit part
                // instead of widening the dialog past the screen).
                float widest = 0.0f;
                for (const std::string& e : c.entries) widest = std::max(widest, ImGui::CalcTextSize(SjisToUtf8(e).c_str()).x);
                need = widest + 2.0f * style.FramePadding.x + frameH + style.ScrollbarSize;
                break;
            }
            default: break;
            }
            needed[i] = need;
            if (cd.w > 0) sx = std::max(sx, need / static_cast<float>(cd.w));
        }
        const std::string caption = SjisToUtf8(def.caption, std::strlen(def.caption)) + "##dlg" +
                                    std::to_string(d->handle);
        // Tall enough for every combo's open list too.
        float bottom = def.h * sy;
        for (const Control& c : controls)
            if (c.def.kind == ControlKind::Combo) bottom = std::max(bottom, (c.def.y + c.def.h) * sy + style.WindowPadding.y);
        const ImVec2 size(def.w * sx + 16.0f, bottom + 40.0f);
        const ImGuiIO& io = ImGui::GetIO();
        ImGui::SetNextWindowSize(size, ImGuiCond_Always);
        ImGui::SetNextWindowPos(ImVec2((io.DisplaySize.x - size.x) / 2, (io.DisplaySize.y - size.y) / 2),
                                ImGuiCond_Appearing);
        if (g_viewShown.insert(d->handle).second) ImGui::SetNextWindowFocus(); // focus once, when it appears
        if (!ImGui::Begin(caption.c_str(), nullptr,
                          ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                              ImGuiWindowFlags_NoSavedSettings)) {
            ImGui::End();
            continue;
        }
        const bool underBox = d->handle < newestBox;
        if (underBox) ImGui::BeginDisabled();
        DialogViewLayout layout;
        layout.name = def.name;
        const ImVec2 wpos = ImGui::GetWindowPos(), wsize = ImGui::GetWindowSize();
        layout.window = {wpos.x, wpos.y, wsize.x, wsize.y};
        const ImVec2 origin = ImGui::GetCursorPos();
        for (const Control& c : controls) {
            const ControlDef& cd = c.def;
            const size_t index = static_cast<size_t>(&c - controls.data());
            const std::string label = SjisToUtf8(cd.text, std::strlen(cd.text));
            const std::string tag = "##" + std::to_string(cd.id) + "_" + std::to_string(index);
            ImGui::SetCursorPos(ImVec2(origin.x + cd.x * sx, origin.y + cd.y * sy));
            const float w = cd.w * sx, h = cd.h * sy;
            const ImVec2 at = ImGui::GetCursorScreenPos();
            DialogViewLayout::Item item;
            item.id = cd.id;
            item.kind = cd.kind;
            item.text = cd.text;
            item.box = {at.x, at.y, w, h};
            item.needed = needed[index];
            ImGui::PushID(static_cast<int>(index));
            switch (cd.kind) {
            case ControlKind::GroupBox: {
                ImDrawList* dl = ImGui::GetWindowDrawList();
                dl->AddRect(ImVec2(at.x, at.y + 8), ImVec2(at.x + w, at.y + h), ImGui::GetColorU32(ImGuiCol_Border));
                ImGui::TextUnformatted(label.c_str());
                break;
            }
            case ControlKind::Label:
                ImGui::TextUnformatted(label.c_str());
                break;
            case ControlKind::Radio:
                if (ImGui::RadioButton((label + tag).c_str(), c.checked))
                    actions.push_back({Act::Click, d->handle, cd.id, {}, 0});
                break;
            case ControlKind::Edit: {
                char buf[256];
                const std::string u8 = SjisToUtf8(c.text);
                std::snprintf(buf, sizeof buf, "%s", u8.c_str());
                ImGui::SetNextItemWidth(w);
                if (ImGui::InputText(tag.c_str(), buf, sizeof buf))
                    actions.push_back({Act::Type, d->handle, cd.id, Utf8ToSjis(std::string(buf)), 0});
                break;
            }
            case ControlKind::PushButton:
            case ControlKind::DefPushButton: {
                // The default button (Enter's) wears a frame, as on the desktop.
                const bool def = cd.kind == ControlKind::DefPushButton;
                if (def) {
                    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 2.0f);
                    ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0.16f, 0.32f, 0.62f, 1.0f));
                }
                if (ImGui::Button((label + tag).c_str(), ImVec2(w, h)))
                    actions.push_back({Act::Click, d->handle, cd.id, {}, 0});
                if (def) {
                    ImGui::PopStyleColor();
                    ImGui::PopStyleVar();
                }
                break;
            }
            case ControlKind::Combo: {
                // The resource's height is the combo with its list open; the closed combo is
                // one line, an edit part and an arrow. The list opens under the whole combo,
                // exactly as wide, so it stays inside the dialog.
                item.box.h = frameH;
                char buf[256];
                const std::string u8 = SjisToUtf8(c.text);
                std::snprintf(buf, sizeof buf, "%s", u8.c_str());
                ImGui::SetNextItemWidth(w - frameH);
                if (ImGui::InputText(tag.c_str(), buf, sizeof buf))
                    actions.push_back({Act::Type, d->handle, cd.id, Utf8ToSjis(std::string(buf)), 0});
                ImGui::SameLine(0, 0);
                const std::string popup = tag + "list";
                if (ImGui::ArrowButton((tag + "arrow").c_str(), ImGuiDir_Down) || c.openList)
                    ImGui::OpenPopup(popup.c_str());
                const float listH = std::max(h - frameH, frameH);
                item.list = {at.x, at.y + frameH, w, listH};
                ImGui::SetNextWindowPos(ImVec2(at.x, at.y + frameH));
                ImGui::SetNextWindowSizeConstraints(ImVec2(w, 0.0f), ImVec2(w, listH));
                bool listShown = false;
                if (ImGui::BeginPopup(popup.c_str())) {
                    if (c.closeList) {
                        // Esc or Enter closed the list (the dialog stays).
                        ImGui::CloseCurrentPopup();
                    } else {
                        listShown = true;
                        for (size_t i = 0; i < c.entries.size(); ++i) {
                            const std::string e = SjisToUtf8(c.entries[i]) + "##e" + std::to_string(i);
                            if (ImGui::Selectable(e.c_str(), static_cast<int>(i) == c.sel))
                                actions.push_back({Act::Select, d->handle, cd.id, {}, static_cast<int>(i)});
                        }
                    }
                    ImGui::EndPopup();
                }
                // The list's state as this frame shows it, for the dialog's keys.
                // (bit 0: shown; bits 1 and 2: the close and open requests this frame served).
                actions.push_back({Act::List, d->handle, cd.id, {},
                                   (listShown ? 1 : 0) | (c.closeList ? 2 : 0) | (c.openList ? 4 : 0)});
                break;
            }
            case ControlKind::HScroll: {
                ImGui::SetNextItemWidth(w);
                int v = c.spos;
                if (!c.rangeSet) {
                    ImGui::BeginDisabled();
                    ImGui::SliderInt(tag.c_str(), &v, 0, 1, "");
                    ImGui::EndDisabled();
                } else if (ImGui::SliderInt(tag.c_str(), &v, std::min(c.smin, c.smax), std::max(c.smin, c.smax), "")) {
                    // A scroll bar: its thumb shows the position, with no number (the bars
                    // hold internal units, such as hundredths of a decibel above a floor).
                    actions.push_back({Act::Scroll, d->handle, cd.id, {}, v});
                }
                break;
            }
            }
            ImGui::PopID();
            layout.items.push_back(std::move(item));
        }
        if (underBox) ImGui::EndDisabled();
        ImGui::End();
        layouts.push_back(std::move(layout));
    }
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        g_lastLayouts = std::move(layouts);
    }
    // The lists' states as this frame showed them.
    std::vector<Action> user;
    for (Action& a : actions) {
        if (a.act != Act::List) {
            user.push_back(std::move(a));
            continue;
        }
        std::lock_guard<std::mutex> lk(g_mutex);
        if (auto dd = Find(a.h)) {
            if (Control* c = FindControl(*dd, a.id)) {
                // A request that came in after this frame's snapshot waits for the next frame.
                c->listOpen = (a.index & 1) != 0;
                if (a.index & 2) c->closeList = false;
                if (a.index & 4) c->openList = false;
                if (c->closeList) c->listOpen = false;
            }
        }
    }
    if (user.empty()) return;
    // The user's actions reach the procedures after this frame, outside the paint: none of them
    // changes a model mid-draw, and a procedure may show a message box, which runs a loop of
    // frames of its own.
    PostToWindowThread([user = std::move(user)] {
        for (const Action& a : user) {
            switch (a.act) {
            case Act::Click: DialogClick(a.h, a.id); break;
            case Act::Type: DialogType(a.h, a.id, a.text.c_str()); break;
            case Act::Select: DialogSelect(a.h, a.id, a.index); break;
            case Act::Scroll: DialogScroll(a.h, a.id, SbThumbTrack, a.index); break;
            case Act::List: break;
            }
        }
    });
}

std::vector<DialogViewLayout> LastDialogViewLayouts() {
    std::lock_guard<std::mutex> lk(g_mutex);
    return g_lastLayouts;
}

int LayOutDialogViewsForTests(int width, int height) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* ctx = ImGui::CreateContext();
    ImGui::SetCurrentContext(ctx);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = 1.0f / 60.0f;
    detail::SetUpOverlayFontAndStyle();
    unsigned char* pixels = nullptr;
    int fw = 0, fh = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &fw, &fh);
    ImGui::NewFrame();
    detail::DrawDialogViews();
    ImGui::Render();
    const int vertices = ImGui::GetDrawData() ? ImGui::GetDrawData()->TotalVtxCount : 0;
    ImGui::DestroyContext(ctx);
    ImGui::SetCurrentContext(previous);
    return vertices;
}

} // namespace platform
