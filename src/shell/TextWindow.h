// Text windows: every message on screen goes through these two routines and the one text font.
//
// DrawMessage draws a text into a rectangle of the logical screen. On channels 1 and 2 it types
// the text out one byte per drawn frame through MessageWindow1 / MessageWindow2, scrolls so that
// the last lines stay in the window, aligns by the style's last digit and, for the speech
// balloons of a round (|Style| > 9), draws a balloon frame with a tail from the HUD atlas.
// DrawInfoWindow is the page-text window of the room scene: it loads the page's text from the
// file cache by page number and types it out the same way.
//
// Texts are Shift-JIS bytes. A line-feed byte breaks the line, the first ';' ends the text. The
// layout counts bytes: a line holds B = ((right - left) / h) * 2 bytes (a full-width character,
// two bytes, is as wide as the font is high) and the window L = (bottom - top) / h lines. All
// scans step over whole characters, so a second byte that looks like '\', ';' or a control byte
// is never taken for one, and no break or cut ever falls inside a character.
//
// Threads. Both routines run on the window thread inside a frame (the render lock is held). The
// mode threads and the story code open and close the windows: fill the fields, then set Shown to
// 1 (one store); set Shown to 0 to close. A window's Text is shared with the drawing: write it
// only while holding TextWindowLock, or through OpenMessageWindow / SetMessageText, which do.
// The drawing copies the text under the same lock before it uses it and advances Shown there.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

#include "state/Shared.h"

// A typewriter text window (channel 1 or 2).
struct MessageWindow {
    Shared<int32_t> FontSize;              // font height in logical pixels
    char Text[1024] = {};                  // Shift-JIS, at most 1023 bytes (guarded by TextWindowLock)
    Shared<int32_t> Left, Top, Right, Bottom; // the window in logical pixels
    Shared<int32_t> Red, Green, Blue;      // text colour 0..255
    Shared<int32_t> Style;                 // last digit: 0 centre, 1 right, 2 / -1 left; |Style| > 9 balloon
    std::atomic<int32_t> Shown{0};         // bytes revealed; 0 = window closed
    Shared<int32_t> StopIndex;             // position of the first ';' (or the length)
};
extern MessageWindow MessageWindow1; // channel 1
extern MessageWindow MessageWindow2; // channel 2

// The short lock of the text windows (after RenderLock in the lock order): guards the windows'
// Text, the typewriter step of Shown, and PageTextPath.
extern std::mutex TextWindowLock;

// Opens a window: fills every field (the text cut to 1023 bytes, never inside a character),
// then Shown := 1. Any thread.
void OpenMessageWindow(MessageWindow& w, int32_t size, const char* text, int32_t left, int32_t top, int32_t right,
                       int32_t bottom, int32_t red, int32_t green, int32_t blue, int32_t style);
// Replaces the text without reopening: Shown and StopIndex keep their values. Any thread.
void SetMessageText(MessageWindow& w, const char* text);
// Closes a window (Shown := 0). Any thread.
void CloseMessageWindow(MessageWindow& w);

// ------------------------------------------------------------------- page-text window state
extern char PageText[1024];           // the current page's text (window thread only)
extern char PageTextPath[256];        // path of the page last loaded (guarded by TextWindowLock)
extern Shared<uint8_t> PageTextLoaded;   // a text was found for the current page
extern Shared<uint8_t> PageTextComplete; // the text is typed out
extern Shared<int32_t> PageTextTyped;    // bytes typed so far
extern Shared<int32_t> PageTextStop;     // position of the first ';'
// Empties PageTextPath so that the page-text window reloads its page (the title does this).
void ForgetPageTextPath();

// ----------------------------------------------------------------------------- drawing
// Draws one text. Channel 1 or 2 types out through MessageWindow1 / MessageWindow2 (the caller
// passes that window's fields); any other channel draws the whole text up to its first ';' at
// once. Nothing at all while the HUD atlas is not loaded. Window thread, inside a frame.
void DrawMessage(int32_t size, const char* text, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 int32_t red, int32_t green, int32_t blue, int32_t style, int32_t channel);
// Draws channel 1 or 2 from its window record when the window is open.
void DrawMessageWindow(int32_t channel);
// The page-text window of the room scene. Window thread, inside a frame.
void DrawInfoWindow();

// Puts every global of this file back to its start value (windows closed, no page text).
void ResetTextWindows();

// ----------------------------------------------------------------------------- layout
// These are the steps the two windows share, exposed for tests.

// Position of the first ';' of text[0, length) found character by character, or length.
int32_t FindTextStop(const char* text, int32_t length);
// Line breaks in the first n bytes for B bytes per line: starting at column 1, a line feed or a
// character reaching column B (a two-byte character: column B - 1 or B) counts a break and puts
// the column to 0; then the column advances by the character's bytes.
int32_t CountTextBreaks(const char* text, int32_t n, int32_t bytesPerLine);

// The result of the scroll-and-copy walk: what is left to draw.
struct ScrolledText {
    char Out[1024] = {}; // the kept bytes, zero-terminated
    int32_t OutLen = 0;  // bytes in Out
    int32_t Count = 0;   // n after the walk: bytes of Out to draw (not yet trimmed to a character)
};
// Walks text[0, limit) dropping the first breaks - L + 1 lines once the first n bytes have L or
// more breaks, and copies the rest up to a zero byte or ';'. n loses one for every dropped byte
// and is kept at most limit.
void ScrollText(const char* text, int32_t n, int32_t limit, int32_t bytesPerLine, int32_t lines, ScrolledText& out);
// n cut back so that it does not end inside a two-byte character of text (at most length).
int32_t WholeCharCount(const char* text, int32_t length, int32_t n);

// What the text windows last handed to the font (tests and debugging): the bytes, the
// back-buffer rectangle, the text flags and the colour. Bytes is -1 before the first draw.
struct TextDrawRecord {
    char Text[1024] = {};
    int32_t Bytes = -1;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    uint32_t Flags = 0;
    uint32_t Argb = 0;
    int32_t Channel = 0;
};
TextDrawRecord LastTextDraw();
