/*
 * Keeps a doubly linked list of speech balloons under TalkLock, fills it from cached talk files of
 * the current drama frame, and draws every balloon each frame. ShowTalk picks a path with
 * TalkVariantPath and reads it with ParseTalkLine. It skips text a balloon already shows and
 * appends through AddLocked, which keeps the list at 12 nodes or fewer. DrawOne measures the text
 * with ScanTalkText, stretches the balloon rectangle to fit it, counts Shown up towards the text
 * length and fades the picture as TimeToLive runs down; ShowTalk then removes the nodes whose time
 * is up. The Locked helpers expect TalkLock held; the public entry points take it themselves.
 */
#include "story/Talk.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "flow/SceneFolder.h"
#include "platform/Graphics.h"
#include "render/StageLayers.h"
#include "render/StagePictures.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/StoryProgress.h"

TalkNode* Talk_head = nullptr;
std::mutex TalkLock;

namespace {

// Clamps a 64-bit value into int32 range, e.g. 3000000000 becomes INT32_MAX.
int32_t Saturate(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
}
// Float to int32 conversion that gives 0 for NaN (the only value for which v != v) and clamps
// out-of-range values instead of casting them.
int32_t SaturateFloat(float v) {
    if (v != v) return 0;
    if (v >= 2147483648.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// True for a byte that starts a two-byte character; the text walks below step over both bytes
// after it.
bool LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Deletes the node and every node after it by following Next; it does not touch the Next of the
// node before, so callers cut or replace that link themselves.
void ReleaseFrom(TalkNode* node) {
    while (node) {
        TalkNode* next = node->Next;
        delete node;
        node = next;
    }
}

// Unlinks and releases one node; the caller holds TalkLock. A node given through the head slot
// takes the whole list with it.
void DeleteLocked(TalkNode** slot) {
    // A null slot, or a slot already holding null, does nothing.
    if (!slot || !*slot) return;
    TalkNode* node = *slot;
    // Passing the address of Talk_head clears the whole list, not just its first node.
    if (slot == &Talk_head) {
        Talk_head = nullptr;
        ReleaseFrom(node);
        return;
    }
    // A node with a follower is spliced out; with no Prev it was the head, so the follower becomes
    // the head.
    if (node->Next) {
        if (node->Prev) node->Prev->Next = node->Next;
        else Talk_head = node->Next;
        node->Next->Prev = node->Prev;
    } else if (node->Prev) {
        node->Prev->Next = nullptr;
    } else if (Talk_head == node) {
        Talk_head = nullptr;
    }
    delete node;
    *slot = nullptr;
}

// Copies the eleven values in talk-file order (position, source rectangle, Rotation, TimeToLive,
// colour) into a new node and appends it; the text goes through %s, so it is cut to 99 bytes and
// never read as a format.
TalkNode* AddLocked(TalkNode** head, const char* text, const int32_t v[11]) {
    // GymScore -1 turns balloons off, so no node is made.
    if (GymScore == -1) return nullptr;
    auto* node = new TalkNode;
    std::snprintf(node->Text, sizeof node->Text, "%s", text ? text : "");
    node->PosX = v[0];
    node->PosY = v[1];
    node->SrcLeft = v[2];
    node->SrcTop = v[3];
    node->SrcRight = v[4];
    node->SrcBottom = v[5];
    node->Rotation = v[6];
    node->TimeToLive = v[7];
    node->Red = v[8];
    node->Green = v[9];
    node->Blue = v[10];
    if (!*head) {
        *head = node;
        return node;
    }
    TalkNode* at = *head;
    // Walks at most 10 links, so at ends on the 11th node or on the tail. E.g. with 15 nodes the
    // 12th to 15th are released and the new node becomes the 12th.
    for (int i = 0; i < 10 && at->Next; ++i) at = at->Next;
    // From the 12th place on the old nodes leave the list.
    ReleaseFrom(at->Next);
    at->Next = node;
    node->Prev = at;
    return node;
}

// Exact byte comparison against every balloon, so a line is not added again while its balloon is
// still up.
bool HoldsText(const char* text) {
    for (TalkNode* n = Talk_head; n; n = n->Next)
        if (std::strcmp(n->Text, text) == 0) return true;
    return false;
}

// Reads the talk file at `path` and adds its line unless a balloon already shows the same text.
void AddFromFile(const char* path) {
    // Only cached files count: a file missing from the cache adds nothing.
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return;
    TalkLine line;
    // A negative Header is read as size 0, which ParseTalkLine rejects.
    if (!ParseTalkLine(block->Data, static_cast<size_t>(std::max(block->Header, 0)), line)) return;
    if (HoldsText(line.Text)) return;
    AddLocked(&Talk_head, line.Text, line.Values);
}

// Draws one balloon for this frame with font height L and advances its state: it measures the text
// on the first frames, rescales the balloon, steps TimeToLive down and Shown up, then draws the
// picture and the lines that fit.
void DrawOne(TalkNode& n, int32_t L) {
    // Sizes and places in 64 bits, brought back into the int range only where drawn: a damaged
    // talk file's numbers cannot overflow them.
    const int64_t W = static_cast<int64_t>(n.SrcRight) - n.SrcLeft;
    const int64_t Hs = static_cast<int64_t>(n.SrcBottom) - n.SrcTop;

    // Measures only while Shown is at most 1, that is on the first frames of a balloon.
    if (n.Shown <= 1) ScanTalkText(n);

    // Fit the balloon to the text (a balloon of no width or height keeps its stretch).
    if (W != 0 && Hs != 0) {
        // Short unbroken text, where half a font height per byte (plus one) fits a third of the
        // screen: the width is two thirds of a height per byte and the height two font heights.
        // E.g. L 24 and Length 10 give 132, which fits from a LogicalWidth of 396; the width is
        // 160, so ScaleX is 160 / W.
        if ((n.Length + 1) * L / 2 <= LogicalWidth / 3 && n.BreakCount == 0) {
            n.ScaleX = static_cast<float>(n.Length * L * 2 / 3) / static_cast<float>(W);
            n.ScaleY = static_cast<float>(2 * L) / static_cast<float>(Hs);
        } else if (n.BreakCount != 0) {
            n.ScaleX = static_cast<float>((n.FirstBreak + 1) * L * 2 / 3) / static_cast<float>(W);
            n.ScaleY = static_cast<float>((n.BreakCount + 1) * L * 3 / 2) / static_cast<float>(Hs);
        } else {
            // Long unbroken text gets a fixed width of three eighths of the screen plus two
            // heights, and as many lines as that width holds at two thirds of a height per byte.
            const int32_t w = LogicalWidth * 3 / 8 + 2 * L;
            n.ScaleX = static_cast<float>(w) / static_cast<float>(W);
            const int32_t perLine = (2 * L / 3) != 0 ? w / (2 * L / 3) : 0;
            const int32_t lines = perLine != 0 ? (n.Length + 1) / perLine : 0;
            n.ScaleY = static_cast<float>(lines * 2 * L) / static_cast<float>(Hs);
        }
    }

    // Place (logical units); right of the screen's middle the balloon is mirrored.
    float sx = ScaleX != 0.0f ? n.ScaleX / ScaleX : 0.0f;
    // Dividing out the screen scale turns the balloon scale into logical units; a zero screen
    // scale gives 0 rather than a division by zero.
    const float sy = ScaleY != 0.0f ? n.ScaleY / ScaleY : 0.0f;
    int64_t left = int64_t{n.PosX} + SaturateFloat(static_cast<float>(L * 5 / 12) * sx);
    const int64_t top = int64_t{n.PosY} + SaturateFloat(static_cast<float>(L * 5 / 6) * sy);
    int64_t right = left + SaturateFloat(sx * static_cast<float>(W - L * 5 / 12));
    const int64_t bottom = top + SaturateFloat(sy * static_cast<float>(Hs));
    float picX = static_cast<float>(n.PosX);
    // The test runs in screen pixels. Past half the screen width the text box starts two thirds of
    // a height in, and the picture is anchored at its far edge with sx negated.
    if (static_cast<float>(n.PosX) * ScaleX + static_cast<float>(LetterboxX) > static_cast<float>(ScreenWidth) / 2) {
        left = int64_t{n.PosX} + SaturateFloat(sx * static_cast<float>(2 * L / 3));
        right = left + SaturateFloat(sx * static_cast<float>(W));
        picX = static_cast<float>(n.PosX) + sx * static_cast<float>(W);
        sx = -sx;
    }

    // Counts down once per drawn frame; the guard keeps it from wrapping below INT32_MIN.
    if (n.TimeToLive > INT32_MIN) n.TimeToLive -= 1;

    // Bytes per line are the text box width over L, doubled, and the visible lines are the box
    // height over L. Both are 0 when L is 0, which turns wrapping and trimming off.
    const int32_t perLine = L != 0 ? Saturate((right - left) / L * 2) : 0;
    const int32_t visible = L != 0 ? Saturate((bottom - top) / L) : 0;

    bool drawText = true;
    // Length 0 (empty text, or ';' first) draws no text this frame and takes the full string
    // length instead.
    if (n.Length == 0) {
        n.Length = static_cast<int32_t>(std::strlen(n.Text));
        drawText = false;
    }
    // Shown counts drawn frames until it reaches Length and then stays there; it is the divisor of
    // the fade below.
    if (!n.Complete) n.Shown += 1;
    if (n.Shown >= n.Length) {
        n.Shown = n.Length;
        n.Complete = 1;
    }

    // The shown text: the first Length bytes, a backslash or a full line starting a new line,
    // only the last lines that fit.
    std::string text;
    {
        std::string current;
        std::vector<std::string> all;
        const int32_t end = std::min<int32_t>(n.Length, static_cast<int32_t>(std::strlen(n.Text)));
        for (int32_t i = 0; i < end;) {
            const unsigned char c = static_cast<unsigned char>(n.Text[i]);
            if (c == ';') break;
            if (c == '\\') {
                all.push_back(current);
                current.clear();
                ++i;
                continue;
            }
            // A lead byte takes its trail byte along, so a two-byte character is never split
            // across lines; a lead byte in the last place stays single.
            const int32_t step = LeadByte(c) && i + 1 < end ? 2 : 1;
            // Wraps before a character that would pass perLine bytes, e.g. perLine 10, 9 bytes
            // held and a two-byte character start a new line.
            if (perLine > 0 && static_cast<int32_t>(current.size()) + step > perLine) {
                all.push_back(current);
                current.clear();
            }
            current.append(n.Text + i, static_cast<size_t>(step));
            i += step;
        }
        all.push_back(current);
        size_t first = 0;
        if (visible > 0 && all.size() > static_cast<size_t>(visible)) first = all.size() - static_cast<size_t>(visible);
        for (size_t k = first; k < all.size(); ++k) {
            if (k > first) text.push_back('\n');
            text += all[k];
        }
    }

    // The balloon picture.
    // A line with nothing to count (empty, or starting with ';') stays opaque.
    const int64_t fade = n.Shown > 0 ? static_cast<int64_t>(n.TimeToLive) * 255 / n.Shown : 255;
    // The picture stays opaque while TimeToLive is at least Shown; e.g. Shown 40 and TimeToLive 20
    // give alpha 127, and TimeToLive 0 gives 0.
    const int32_t alpha = static_cast<int32_t>(std::clamp<int64_t>(fade, 0, 255));
    // The balloon picture is this source rectangle cut from the stage texture.
    const platform::RectI src{n.SrcLeft, n.SrcTop, n.SrcRight, n.SrcBottom};
    const platform::Vec2 scale{sx * ScaleX, sy * ScaleY};
    // Picture position in screen pixels with the letterbox offset, moved 5 left and 3 up.
    const platform::Vec2 pos{picX * ScaleX + static_cast<float>(LetterboxX) - 5.0f,
                             static_cast<float>(n.PosY) * ScaleY + static_cast<float>(LetterboxY) - 3.0f};
    // Rotation in degrees, reduced modulo 360 and turned into radians.
    const float angle = static_cast<float>(n.Rotation % 360) * 0.017453292f;
    if (StageTexture)
        platform::Sprite().Draw(StageTexture, &src, &scale, nullptr, angle, &pos,
                                (static_cast<uint32_t>(alpha & 255) << 24) | 0xFFFFFFu);

    // The text.
    if (drawText && !LoadingScreen.load() && pFont && !text.empty()) {
        // Text box in screen pixels: each edge is scaled, offset by the letterbox and clamped into
        // int range.
        const platform::RectI rect{Saturate(int64_t{SaturateFloat(static_cast<float>(left) * ScaleX)} + LetterboxX),
                                   Saturate(int64_t{SaturateFloat(static_cast<float>(top) * ScaleY)} + LetterboxY),
                                   Saturate(int64_t{SaturateFloat(static_cast<float>(right) * ScaleX)} + LetterboxX),
                                   Saturate(int64_t{SaturateFloat(static_cast<float>(bottom) * ScaleY)} + LetterboxY)};
        // Opaque colour with each channel masked to its low byte, e.g. Red 300 becomes 44.
        const uint32_t colour = 0xFF000000u | (static_cast<uint32_t>(n.Red & 255) << 16) |
                                (static_cast<uint32_t>(n.Green & 255) << 8) | static_cast<uint32_t>(n.Blue & 255);
        platform::DrawText(pFont, text.c_str(), static_cast<int>(text.size()), rect, platform::TextWordBreak, colour);
    }
}

} // namespace

// The first line is the text, keeping up to 99 bytes and dropping the rest of a longer line. Up to
// eleven signed decimal numbers follow, separated by white space; the first token that is not a
// number ends the reading, and the values after it stay 0.
bool ParseTalkLine(const char* data, size_t size, TalkLine& out) {
    out = TalkLine{};
    if (!data || size == 0) return false;
    size_t i = 0;
    size_t len = 0;
    while (i < size && data[i] != '\n') {
        if (len < sizeof out.Text - 1) out.Text[len++] = data[i];
        ++i;
    }
    out.Text[len] = 0;
    // An empty first line (data starting with a line break) is no talk line.
    if (len == 0) return false;
    // The numbers follow the line break.
    if (i < size) ++i;
    for (int k = 0; k < 11; ++k) {
        while (i < size && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n')) ++i;
        if (i >= size) break;
        bool neg = false;
        if (data[i] == '-' || data[i] == '+') {
            neg = data[i] == '-';
            ++i;
        }
        if (i >= size || data[i] < '0' || data[i] > '9') break;
        int64_t v = 0;
        while (i < size && data[i] >= '0' && data[i] <= '9') {
            // Digits past the cap no longer add up, so the value cannot overflow before it is
            // clamped; e.g. 99999999999 becomes INT32_MAX.
            if (v < 100000000000LL) v = v * 10 + (data[i] - '0');
            ++i;
        }
        if (neg) v = -v;
        out.Values[k] = static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    }
    return true;
}

// With an odd pointer sum, m from 250 to 299 picks _EX and b from -299 to -250 picks _KL; when
// both hold, EX wins only if m exceeds -b. Otherwise a letter is chosen: A when both are at least
// 200, B for m high and b negative, C for m negative and b high, D for both negative. Any other
// mix leaves the path empty.
void TalkVariantPath(char* out, size_t size, int32_t n, int32_t m, int32_t b, int32_t s) {
    const char* folder = DramaFolder;
    const int folderNo = DramaFolderNo;
    const char* name = DramaName;
    const bool ex = m >= 250 && m <= 299;
    const bool kl = b >= -299 && b <= -250;
    if (s % 2 != 0) {
        if (ex && kl) {
            std::snprintf(out, size, m > -b ? "%s%d\\%s_EX.txt" : "%s%d\\%s_KL.txt", folder, folderNo, name);
            return;
        }
        if (ex) {
            std::snprintf(out, size, "%s%d\\%s_EX.txt", folder, folderNo, name);
            return;
        }
        if (kl) {
            std::snprintf(out, size, "%s%d\\%s_KL.txt", folder, folderNo, name);
            return;
        }
    }
    char v = 0;
    if (m >= 200 && b >= 200) v = 'A';
    else if (m >= 200 && b < 0) v = 'B';
    else if (m < 0 && b >= 200) v = 'C';
    else if (m < 0 && b < 0) v = 'D';
    if (v == 0) {
        if (size) out[0] = 0;
        return;
    }
    std::snprintf(out, size, "%s%d\\%s_%03d%c.txt", folder, folderNo, name, static_cast<int>(n), v);
}

void ScanTalkText(TalkNode& n) {
    // strnlen keeps the scan inside the 100-byte buffer even without a terminator.
    const int32_t len = static_cast<int32_t>(strnlen(n.Text, sizeof n.Text));
    int32_t stop = len;
    int32_t breaks = 0;
    int32_t first = 0;
    // Steps over two-byte characters whole, so a trail byte is never taken for ';' or a backslash.
    // E.g. ab\cd;x gives Length 5, BreakCount 1 and FirstBreak 2; a backslash at position 0 counts
    // as a break but leaves FirstBreak 0.
    for (int32_t i = 0; i < len;) {
        const unsigned char c = static_cast<unsigned char>(n.Text[i]);
        if (c == ';') {
            stop = i;
            break;
        }
        if (c == '\\') {
            ++breaks;
            if (first == 0 && i > 0) first = i;
        }
        i += LeadByte(c) && i + 1 < len ? 2 : 1;
    }
    n.Length = stop;
    n.BreakCount = breaks;
    n.FirstBreak = first;
}

// Packs the arguments in talk-file order and appends under TalkLock; a null head means Talk_head.
TalkNode* AddTalk(TalkNode** head, const char* text, int32_t posX, int32_t posY, int32_t srcLeft, int32_t srcTop,
                  int32_t srcRight, int32_t srcBottom, int32_t rotation, int32_t timeToLive, int32_t red,
                  int32_t green, int32_t blue) {
    const int32_t v[11] = {posX, posY, srcLeft, srcTop, srcRight, srcBottom, rotation, timeToLive, red, green, blue};
    std::lock_guard<std::mutex> lock(TalkLock);
    return AddLocked(head ? head : &Talk_head, text, v);
}

// Taking TalkLock keeps the unlink from overlapping a ShowTalk walk on another thread.
void DeleteTalk(TalkNode** node) {
    std::lock_guard<std::mutex> lock(TalkLock);
    DeleteLocked(node);
}

int CountTalk() {
    std::lock_guard<std::mutex> lock(TalkLock);
    int count = 0;
    for (TalkNode* n = Talk_head; n; n = n->Next) ++count;
    return count;
}

// The frame number comes from the stage layer, the meters from Slo and Sli. The pointer sum both
// picks the variant and gates the add: a variant file is read when the sum is a multiple of 3, the
// plain frame file when it is even. HoldsText then keeps a line from being added twice while its
// balloon lives.
void ShowTalk() {
    std::lock_guard<std::mutex> lock(TalkLock);
    const int32_t n = StageLayerSet[1].Frame[0];
    const int32_t m = Slo, b = Sli;
    const int32_t s = MousePoint.x.load() + MousePoint.y.load();

    // 1, 2. The line of this frame.
    char path[200];
    TalkVariantPath(path, sizeof path, n, m, b, s);
    // The plain frame file is the fallback when no variant applies or the variant file is not
    // cached.
    if (path[0] && FindCachedBlock(path)) {
        if (s % 3 == 0) AddFromFile(path);
    } else {
        std::snprintf(path, sizeof path, "%s%d\\%s_%03d.txt", DramaFolder, static_cast<int>(DramaFolderNo), DramaName,
                      static_cast<int>(n));
        if (s % 2 == 0) AddFromFile(path);
    }

    // 3. Draw and age every balloon.
    const int32_t L = LogFont.Height;
    for (TalkNode* node = Talk_head; node;) {
        DrawOne(*node, L);
        // Next is read before any delete, so removing the current node does not break the walk.
        TalkNode* next = node->Next;
        // A balloon whose time has run out leaves (a line read with no time at all included).
        if (node->TimeToLive <= 0) {
            TalkNode* victim = node;
            // Passing a copy of the pointer makes DeleteLocked unlink only this node; the head
            // slot itself would release the whole list.
            DeleteLocked(&victim);
        }
        node = next;
    }
}

// Detaches the list under the lock, then frees every node.
void ResetTalk() {
    std::lock_guard<std::mutex> lock(TalkLock);
    TalkNode* head = Talk_head;
    Talk_head = nullptr;
    ReleaseFrom(head);
}
