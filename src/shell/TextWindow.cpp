#include "shell/TextWindow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "state/ConfigValues.h"
#include "state/DramaState.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"
#include "state/SceneState.h"

MessageWindow MessageWindow1;
MessageWindow MessageWindow2;
std::mutex TextWindowLock;

char PageText[1024] = {};
char PageTextPath[256] = {};
Shared<uint8_t> PageTextLoaded;
Shared<uint8_t> PageTextComplete;
Shared<int32_t> PageTextTyped;
Shared<int32_t> PageTextStop;

namespace {

constexpr int32_t kMaxText = 1023;

std::mutex g_lastDrawLock;
TextDrawRecord g_lastDraw;

// Length of a text kept in a 1024-byte record: up to its zero byte, at most 1023 bytes.
int32_t TextLength(const char* text) { return static_cast<int32_t>(strnlen(text, kMaxText)); }

// Copies at most 1023 bytes of text into dst (1024 bytes), never ending inside a character.
int32_t CopyText(char* dst, const char* text) {
    const int32_t len = text ? TextLength(text) : 0;
    const int32_t n = WholeCharCount(text, len, len);
    if (n > 0) std::memcpy(dst, text, static_cast<size_t>(n));
    dst[n] = 0;
    return n;
}

int32_t CharLen(const char* s, int32_t i, int32_t n) {
    return static_cast<int32_t>(platform::SjisCharLen(s, static_cast<size_t>(i), static_cast<size_t>(n)));
}

// A character at column col (taking len bytes) reaches the end of a B-byte line: a wrap goes
// before it. A two-byte character that would put its second byte at column B wraps whole.
bool WrapsAt(int32_t col, int32_t len, int32_t bytesPerLine) {
    return col == bytesPerLine || (len == 2 && col + 1 == bytesPerLine);
}

uint32_t OpaqueColour(int32_t red, int32_t green, int32_t blue) {
    return 0xFF000000u | (static_cast<uint32_t>(red & 255) << 16) | (static_cast<uint32_t>(green & 255) << 8) |
           static_cast<uint32_t>(blue & 255);
}

// The device's clear of a rectangle: the colour replaces what is there (the back buffer shows
// no alpha, so the cleared box is opaque).
void ClearRect(const platform::RectI& r, uint32_t argb) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    platform::Sprite().FillRect(static_cast<float>(r.left), static_cast<float>(r.top),
                                static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top),
                                argb | 0xFF000000u);
}

void DrawTextBytes(const char* text, int32_t bytes, const platform::RectI& r, uint32_t flags, uint32_t argb,
                   int32_t channel) {
    {
        std::lock_guard<std::mutex> lock(g_lastDrawLock);
        std::memcpy(g_lastDraw.Text, text, static_cast<size_t>(bytes));
        g_lastDraw.Text[bytes] = 0;
        g_lastDraw.Bytes = bytes;
        g_lastDraw.Left = r.left;
        g_lastDraw.Top = r.top;
        g_lastDraw.Right = r.right;
        g_lastDraw.Bottom = r.bottom;
        g_lastDraw.Flags = flags;
        g_lastDraw.Argb = argb;
        g_lastDraw.Channel = channel;
    }
    if (pFont) platform::DrawText(pFont, text, bytes, r, flags, argb);
}

// The speech-balloon frame and its tail, from the HUD atlas, in the window's own (unscaled)
// coordinates: last digit 1 is a balloon whose tail points right, -1 one whose tail points left.
void DrawBalloon(platform::Texture* hud, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t lastDigit) {
    if (lastDigit != 1 && lastDigit != -1) return;
    const bool smallCells = StageWidth < 1000;
    const platform::RectI frame = smallCells ? platform::RectI{96, 352, 103, 456} : platform::RectI{120, 441, 129, 456};
    const platform::RectI tail = smallCells ? platform::RectI{101, 437, 124, 456} : platform::RectI{127, 437, 156, 456};
    const uint32_t white200 = 0xC8FFFFFFu;
    platform::SpriteBatch& sprite = platform::Sprite();

    const int32_t frameStep = (bottom - top) / 15;
    const float frameW = static_cast<float>(right - left) / 9.0f;
    const platform::Vec2 frameScale{lastDigit == 1 ? frameW : -frameW, static_cast<float>(frameStep)};
    const platform::Vec2 framePos{static_cast<float>(lastDigit == 1 ? left : right),
                                  static_cast<float>(top - 2 * frameStep)};
    sprite.Draw(hud, &frame, &frameScale, nullptr, 0.0f, &framePos, white200);

    const int32_t tailStep = (bottom - top) / 38;
    const float tailW = lastDigit == -1 ? static_cast<float>(70 - left) / 29.0f
                                        : static_cast<float>(ScreenWidth - right - 70) / 29.0f;
    const platform::Vec2 tailScale{tailW, static_cast<float>(tailStep)};
    const platform::Vec2 tailPos{static_cast<float>(lastDigit == -1 ? left : right),
                                 static_cast<float>(top - 2 * tailStep)};
    sprite.Draw(hud, &tail, &tailScale, nullptr, 0.0f, &tailPos, white200);
}

// Makes the font h pixels high when it is not. Inside a frame the window thread already holds
// the render lock; outside one the lock is taken for the swap and the frame's sleep follows,
// with no lock held.
void EnsureFontHeight(int32_t h) {
    if (h == LogFont.Height) return;
    const bool inFrame = platform::BatchOpen();
    bool made = false;
    if (inFrame) {
        made = RecreateFont(h);
    } else {
        std::lock_guard<SceneLock> render(RenderLock);
        made = RecreateFont(h);
    }
    if (!made) platform::MessageBox("E_OUTOFMEMORY", "CreateFontIndirect");
    if (!inFrame) {
        const int32_t wait = FrameWaitMs;
        platform::SleepMs(wait > 0 ? wait : 0);
    }
}

int32_t TruncToInt(float v) { return static_cast<int32_t>(v); }

platform::RectI LogicalToScreen(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    platform::RectI r;
    r.left = TruncToInt(static_cast<float>(LetterboxX) + static_cast<float>(left) * ScaleX);
    r.top = TruncToInt(static_cast<float>(LetterboxY) + static_cast<float>(top) * ScaleY);
    r.right = TruncToInt(static_cast<float>(LetterboxX) + static_cast<float>(right) * ScaleX);
    r.bottom = TruncToInt(static_cast<float>(LetterboxY) + static_cast<float>(bottom) * ScaleY);
    return r;
}

// The room scene of the endless challenge puts every message into one strip at the top left.
bool EndlessRoomStrip() {
    return GameMode == 3 && (RoundCount % 25 != 1 || ResultCode == 33) && !RoundThreadRunning() && RoomScene != 0 &&
           std::strcmp(SceneKind, "room") == 0;
}

} // namespace

// ----------------------------------------------------------------------------- layout
int32_t FindTextStop(const char* text, int32_t length) {
    for (int32_t i = 0; i < length;) {
        if (text[i] == ';') return i;
        i += CharLen(text, i, length);
    }
    return length;
}

int32_t CountTextBreaks(const char* text, int32_t n, int32_t bytesPerLine) {
    int32_t breaks = 0;
    int32_t col = 1;
    for (int32_t i = 0; i < n;) {
        const int32_t len = CharLen(text, i, n);
        if (text[i] == '\n' || WrapsAt(col, len, bytesPerLine)) {
            ++breaks;
            col = 0;
        }
        i += len;
        col += len;
    }
    return breaks;
}

void ScrollText(const char* text, int32_t n, int32_t limit, int32_t bytesPerLine, int32_t lines, ScrolledText& out) {
    out.OutLen = 0;
    out.Out[0] = 0;
    if (limit > kMaxText) limit = kMaxText;
    const int32_t breaks = CountTextBreaks(text, n < limit ? n : limit, bytesPerLine);
    int32_t drop = breaks - lines + 1; // lines still to drop from the top
    int32_t col = 1;
    bool rewrapped = false; // the character at pos was put on a new line already
    for (int32_t pos = 0; pos < limit;) {
        const int32_t len = CharLen(text, pos, limit);
        const char c = text[pos];
        if (breaks >= lines && drop > 0 && breaks != 0) {
            if (c == '\n') {
                --drop;
                col = 0;
                n -= 1;
            } else if (!rewrapped && WrapsAt(col, len, bytesPerLine)) {
                // The wrap lies before this character: it starts the next line and is looked at
                // again there (and counted only once).
                --drop;
                col = 0;
                rewrapped = true;
                continue;
            } else {
                n -= len;
            }
        } else {
            if (c == 0 || c == ';') break;
            std::memcpy(out.Out + out.OutLen, text + pos, static_cast<size_t>(len));
            out.OutLen += len;
        }
        if (n > limit) n = limit;
        pos += len;
        col += len;
        rewrapped = false;
    }
    out.Out[out.OutLen] = 0;
    out.Count = n < 0 ? 0 : n;
}

int32_t WholeCharCount(const char* text, int32_t length, int32_t n) {
    if (n > length) n = length;
    int32_t i = 0;
    while (i < n) {
        const int32_t len = CharLen(text, i, length);
        if (i + len > n) break;
        i += len;
    }
    return i;
}

TextDrawRecord LastTextDraw() {
    std::lock_guard<std::mutex> lock(g_lastDrawLock);
    return g_lastDraw;
}

// ----------------------------------------------------------------------------- writers
void OpenMessageWindow(MessageWindow& w, int32_t size, const char* text, int32_t left, int32_t top, int32_t right,
                       int32_t bottom, int32_t red, int32_t green, int32_t blue, int32_t style) {
    std::lock_guard<std::mutex> lock(TextWindowLock);
    w.FontSize = size;
    CopyText(w.Text, text);
    w.Left = left;
    w.Top = top;
    w.Right = right;
    w.Bottom = bottom;
    w.Red = red;
    w.Green = green;
    w.Blue = blue;
    w.Style = style;
    w.Shown = 1;
}

void SetMessageText(MessageWindow& w, const char* text) {
    std::lock_guard<std::mutex> lock(TextWindowLock);
    CopyText(w.Text, text);
}

void CloseMessageWindow(MessageWindow& w) {
    std::lock_guard<std::mutex> lock(TextWindowLock);
    w.Shown = 0;
}

void ForgetPageTextPath() {
    std::lock_guard<std::mutex> lock(TextWindowLock);
    PageTextPath[0] = 0;
}

// ----------------------------------------------------------------------------- DrawMessage
void DrawMessage(int32_t size, const char* text, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 int32_t red, int32_t green, int32_t blue, int32_t style, int32_t channel) {
    platform::Texture* hud = HudTexture;
    if (!hud || !text) return;

    const int32_t lastDigit = style % 10;

    // Speech balloon of a round.
    if (RoundThreadRunning() && (MessageWindow1.Shown != 0 || MessageWindow2.Shown != 0) && (style > 9 || style < -9))
        DrawBalloon(hud, left, top, right, bottom, lastDigit);

    // Font height from the logical size; a height below one pixel counts as one (the layout
    // divides by it).
    int32_t h = TruncToInt(static_cast<float>(size) * ScaleX);
    if (h < 1) h = 1;
    EnsureFontHeight(h);

    const platform::RectI r =
        EndlessRoomStrip() ? LogicalToScreen(0, 0, 520, 40) : LogicalToScreen(left, top, right, bottom);
    const int32_t bytesPerLine = ((r.right - r.left) / h) * 2;
    const int32_t lines = (r.bottom - r.top) / h;

    if (!RoundThreadRunning() && GymMenu > 100 && channel == 1) ClearRect(r, 0xB4687F81u);

    // Copy the text (the writers may replace it meanwhile) and step the typewriter.
    char copy[1024];
    int32_t length = 0;
    int32_t n = 0;
    int32_t limit = 0;
    const bool typed = channel == 1 || channel == 2;
    {
        std::lock_guard<std::mutex> lock(TextWindowLock);
        length = TextLength(text);
        std::memcpy(copy, text, static_cast<size_t>(length));
        copy[length] = 0;
        if (typed) {
            MessageWindow& w = channel == 1 ? MessageWindow1 : MessageWindow2;
            int32_t shown = w.Shown;
            if (shown == 0) return; // closed by its writer since the caller looked
            if (shown <= 1) w.StopIndex = FindTextStop(copy, length);
            // One more byte per frame, at most the text's length: an empty text thus closes its
            // window after this frame, and a writer waiting for the window to close can go on.
            ++shown;
            if (shown > length) shown = length;
            w.Shown = shown;
            if (channel == 1 && GameMode == 1) w.StopIndex = length; // the dojo's texts run past ';'
            n = shown;
            limit = w.StopIndex;
        } else {
            limit = length;
            n = FindTextStop(copy, length);
        }
    }
    if (limit <= 0 || limit > length) limit = length;

    ScrolledText scrolled;
    ScrollText(copy, n, limit, bytesPerLine, lines, scrolled);
    int32_t count = typed ? scrolled.Count : scrolled.OutLen;
    // Never hand the font half a character (the typewriter reveals one byte per frame).
    count = WholeCharCount(scrolled.Out, scrolled.OutLen, count);

    uint32_t flags = platform::TextWordBreak;
    switch (lastDigit) {
    case 0: flags |= platform::TextCenter; break;
    case 1: flags |= platform::TextRight; break;
    case 2:
    case -1: flags |= platform::TextLeft; break;
    default: return;
    }
    DrawTextBytes(scrolled.Out, count, r, flags, OpaqueColour(red, green, blue), channel);
}

void DrawMessageWindow(int32_t channel) {
    if (channel != 1 && channel != 2) return;
    MessageWindow& w = channel == 1 ? MessageWindow1 : MessageWindow2;
    if (w.Shown == 0) return;
    DrawMessage(w.FontSize, w.Text, w.Left, w.Top, w.Right, w.Bottom, w.Red, w.Green, w.Blue, w.Style, channel);
}

// ----------------------------------------------------------------------------- DrawInfoWindow
void DrawInfoWindow() {
    char path[256];
    std::snprintf(path, sizeof path, "%s%d\\%s_%03d.txt", DramaFolder, static_cast<int>(DramaFolderNo), DramaName,
                  static_cast<int>(DramaPage));

    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(TextWindowLock);
        changed = std::strcmp(path, PageTextPath) != 0;
    }
    if (changed) {
        std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
        if (block) {
            PageTextLoaded = 1;
            PageTextComplete = 0;
            PageTextTyped = 0;
            const int32_t bytes = block->Header < 0 ? 0 : block->Header;
            int32_t len = static_cast<int32_t>(strnlen(block->Data, static_cast<size_t>(bytes)));
            len = WholeCharCount(block->Data, len, len < kMaxText ? len : kMaxText);
            std::memcpy(PageText, block->Data, static_cast<size_t>(len));
            PageText[len] = 0;
            {
                std::lock_guard<std::mutex> lock(TextWindowLock);
                std::memcpy(PageTextPath, path, sizeof PageTextPath);
            }
            const int32_t code = DramaCode;
            if (GameMode == -3 && ((code / 100 == 1 && !IsDramaFlagSet(code % 100)) ||
                                   (code / 100 == 2 && !IsDramaFlagSet(code % 100 + 8))))
                std::strcpy(PageText, "not yet");
        } else {
            PageTextLoaded = 0;
            PageTextComplete = 0;
        }
    }

    // The page window's place in screen pixels of the picture: on a screen of another shape it
    // moves with the picture, so that it never reaches into the bars beside it.
    const platform::RectI r{LetterboxX + 40, LetterboxY + 658, LetterboxX + 984, LetterboxY + 738};
    int32_t h = LogFont.Height;
    if (h < 1) h = 1;
    const int32_t bytesPerLine = ((r.right - r.left) / h) * 2;
    const int32_t lines = (r.bottom - r.top) / h;

    const int32_t length = TextLength(PageText);
    if (PageTextTyped <= 1) PageTextStop = FindTextStop(PageText, length);
    if (!PageTextComplete) PageTextTyped += 1;
    if (PageTextTyped >= PageTextStop) {
        PageTextTyped = static_cast<int32_t>(PageTextStop);
        PageTextComplete = 1;
    }
    if (PageTextTyped > length) PageTextTyped = length;
    if (PageTextStop == 0) PageTextStop = length;
    const int32_t n = PageTextTyped;
    int32_t limit = PageTextStop;
    if (limit <= 0 || limit > length) limit = length;

    ScrolledText scrolled;
    ScrollText(PageText, n, limit, bytesPerLine, lines, scrolled);

    if ((GameMode == 0 || GameMode == 3 || GameMode == -3) && DramaNo != 80 && PageTextLoaded && scrolled.OutLen > 1)
        ClearRect(r, 0x32CCE3E5u);

    if (!PageTextLoaded) return;
    int32_t typedNow = PageTextTyped;
    if (typedNow >= length) {
        PageTextTyped = length;
        PageTextComplete = 1;
        typedNow = length;
    }
    if (typedNow >= 0 && typedNow < static_cast<int32_t>(sizeof PageText) && PageText[typedNow] == ';')
        PageTextComplete = 1;

    if (LoadingScreen) return;
    const int32_t count = WholeCharCount(scrolled.Out, scrolled.OutLen, scrolled.Count);
    DrawTextBytes(scrolled.Out, count, r, platform::TextLeft | platform::TextWordBreak, 0xFF000000u, 0);
}

// ----------------------------------------------------------------------------- reset
void ResetTextWindows() {
    std::lock_guard<std::mutex> lock(TextWindowLock);
    for (MessageWindow* w : {&MessageWindow1, &MessageWindow2}) {
        w->FontSize = 0;
        w->Text[0] = 0;
        w->Left = 0;
        w->Top = 0;
        w->Right = 0;
        w->Bottom = 0;
        w->Red = 0;
        w->Green = 0;
        w->Blue = 0;
        w->Style = 0;
        w->Shown = 0;
        w->StopIndex = 0;
    }
    PageText[0] = 0;
    PageTextPath[0] = 0;
    PageTextLoaded = 0;
    PageTextComplete = 0;
    PageTextTyped = 0;
    PageTextStop = 0;
    std::lock_guard<std::mutex> drawLock(g_lastDrawLock);
    g_lastDraw = TextDrawRecord{};
}
