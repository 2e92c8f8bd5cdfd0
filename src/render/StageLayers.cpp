/*
 * Draws the stage's animated layers frame by frame from small number files found in the file
 * cache, and steps the four title parts. Each layer keeps its frame and repeat counter in a bank:
 * bank 0 for RoomNo, bank 1 for the neighbouring room. DrawStageLayer advances a layer, reads its
 * frame file, records its depth, sizes the room's meter layers, clips it to the camera view, picks
 * its colour, draws it, and then plays its cue and applies its repeat file. DrawLoadingLayer does
 * the same for the loading screen, fitted to the window by layer 0's extent. A layer with no files
 * raises LayerLoopStop so the caller's layer loop can stop.
 */
#include "render/StageLayers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "state/FighterState.h"
#include "state/Zoom.h"
#include "state/ModeFlags.h"
#include "state/SceneState.h"
#include "state/GameFlags.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "state/Camera.h"
#include "render/SceneColour.h"
#include "render/SceneThreads.h"
#include "render/StagePictures.h"
#include "shell/FileCache.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"
#include "state/DramaState.h"
#include "state/RoundState.h"

// Raised when a layer has no frame file at all; each draw clears it before reading, so a caller
// checks it right after one draw.
std::atomic<uint8_t> LayerLoopStop{0};
// DrawStageLayer stores layer 19's source height here; DrawLoadingLayer instead stores layer 0's
// width or height and fits every loading layer by it. It starts, and resets, at 750.
Shared<int32_t> Layer19Height{750};
Shared<int32_t> TitlePartFrame[TitlePartSlots];
Shared<int32_t> TitlePartClock[TitlePartSlots];
// Last frame of each title part; AnimateStageParts pins a part there once it is reached.
const int32_t TitlePartLastFrame[4] = {2, 1, 4, 1};

namespace {

constexpr size_t kLineBuffer = 256;

// The numbers of a layer or title-part file: six integers, a float, then up to three integers.
struct PartNumbers {
    int32_t v[6] = {0, 0, 0, 0, 0, 0};
    float scale = 1.0f;
    // Fields the scan does not reach keep these defaults, so a file holding only six integers
    // gives rotation 0 and no slide steps.
    int32_t tail[3] = {0, 0, 0};
};

// Copies at most the block's bytes into a terminated buffer and scans it there, so the scan
// never runs past the block.
int ScanNumbers(const char* data, size_t size, PartNumbers& n) {
    char buf[kLineBuffer];
    // At most 255 bytes are scanned, which leaves room for the terminator; longer data is cut.
    const size_t len = size < kLineBuffer - 1 ? size : kLineBuffer - 1;
    if (data && len) std::memcpy(buf, data, len);
    buf[len] = 0;
    const int got = std::sscanf(buf, "%d%d%d%d%d%d%f%d%d%d", &n.v[0], &n.v[1], &n.v[2], &n.v[3], &n.v[4], &n.v[5],
                                &n.scale, &n.tail[0], &n.tail[1], &n.tail[2]);
    // sscanf returns EOF, a negative value, on empty input; that is reported as zero fields read.
    return got < 0 ? 0 : got;
}

bool ReadNumbers(const char* path, PartNumbers& n) {
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return false;
    // Header is taken as the block's byte count, and a negative value as 0, so the scan then reads
    // nothing and n keeps its defaults.
    ScanNumbers(block->Data, static_cast<size_t>(block->Header < 0 ? 0 : block->Header), n);
    return true;
}

// A time stop runs while either fighter's Freeze is non-zero.
bool TimeStopRuns() { return Player1.Freeze != 0 || Player2.Freeze != 0; }

float Radians(int32_t degrees) { return static_cast<float>(degrees % 360) * 0.017453292f; }

// Cue sounds play on the extra pool of the side that is not the human's.
void PlayCue(const char* path) {
    if (HumanSide <= 1)
        PlaySop(path);
    else
        PlayFop(path);
}

// The cue of a shown frame (when its file exists on disk) and the frame's repeat file.
void CueAndRepeat(const char* cuePath, const char* repeatPath, int32_t& frame, int32_t& counter) {
    // The counter belongs to the layer. Example: frame 8 has the repeat file "5 2", and counter
    // starts at 0. At frame 8 the layer jumps to 5 and counter becomes 1; frames 6 and 7 follow,
    // and at frame 8 it jumps to 5 again with counter 2. The next time frame 8 comes, counter goes
    // back to 0 and the frame stays, so frames 5..8 play three times in all.
    if (platform::FileExists(cuePath)) PlayCue(cuePath);
    std::shared_ptr<const FileBlock> block = FindCachedBlock(repeatPath);
    if (!block) return;
    char buf[64];
    const size_t size = static_cast<size_t>(block->Header < 0 ? 0 : block->Header);
    const size_t len = size < sizeof buf - 1 ? size : sizeof buf - 1;
    std::memcpy(buf, block->Data, len);
    buf[len] = 0;
    int target = 0, count = 0;
    // A file with fewer than two numbers, or with a count of zero, changes neither the frame nor
    // the counter.
    if (std::sscanf(buf, "%d%d", &target, &count) < 2 || count == 0) return;
    if (counter < count) {
        frame = target;
        ++counter;
    } else {
        counter = 0;
    }
}

// Colour of a room meter layer: S from |value|; the first colour for a positive value, the
// second for a negative one.
uint32_t MeterColour(int32_t value, bool positive) {
    // Example: -300 gives g 300 and s 153, so the colour is (SceneAlpha, 0, 113, 255). Any size
    // under 100 uses s 51, and 500 or more uses s 255.
    const int32_t g = std::abs(value);
    int32_t s;
    if (g < 100)
        s = 51;
    else if (g < 500)
        s = g * 51 / 100;
    else
        s = 255;
    return positive ? MakeArgb(SceneAlpha, 255, 215, (s - 40) & 255) : MakeArgb(SceneAlpha, 0, (s - 40) & 255, 255);
}

bool WindowNarrowerThan43() {
    const int32_t w = WindowRect.right - WindowRect.left;
    const int32_t h = WindowRect.bottom - WindowRect.top;
    // Integer maths: a 1000 x 750 window does not count as narrower, but a 999 x 750 one does.
    return w < h * 4 / 3;
}

} // namespace

// Returns false only when the path is not in the cache, and line is then left untouched.
bool ReadLayerFile(const char* path, LayerLine& line) {
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return false;
    ParseLayerLine(block->Data, static_cast<size_t>(block->Header < 0 ? 0 : block->Header), line);
    return true;
}

void DrawStageLayer(int i, int room) {
    // These early returns leave LayerLoopStop and the bank as they were.
    if (!StageTexture || DramaNo == 100) return;
    if (i < 0 || i >= StageLayerCount) return;
    // L numbers the layer within its room's files, so layer 3 drawn for room 2 reads the files of
    // layer 203.
    StageLayerBank& bank = StageLayerSet[room == RoomNo ? 0 : 1];
    const bool bankB = room != RoomNo;
    const int32_t L = i + 100 * room;
    LayerLoopStop = 0;
    int32_t frame = bank.Frame[i];
    int32_t counter = bank.Counter[i];
    const bool stopped = TimeStopRuns();

    // 3-4. Advance (a running layer holds its frame during a time stop), wrapping to 001.
    // (A repeat file can have sent the frame to the int range's end: no file follows it, so it
    // wraps to 001 like any frame past the last.)
    if (!(stopped && frame != 0)) frame = frame == INT32_MAX ? 1 : frame + 1;
    // A layer still at frame 0 moves to 1 even during a time stop, so it always gets its first
    // frame.
    char path[256];
    std::snprintf(path, sizeof path, "%s0\\%s_%dpt_%03d.txt", StageFolder, SceneKind, L, frame);
    LayerLine line;
    // A missing frame file restarts the animation at 001 and clears the repeat counter. If 001 is
    // missing too, the layer has no files: the bank keeps frame 1 and the caller sees
    // LayerLoopStop.
    if (!ReadLayerFile(path, line)) {
        frame = 1;
        counter = 0;
        std::snprintf(path, sizeof path, "%s0\\%s_%dpt_%03d.txt", StageFolder, SceneKind, L, 1);
        if (!ReadLayerFile(path, line)) {
            LayerLoopStop = 1;
            bank.Frame[i] = frame;
            bank.Counter[i] = counter;
            return;
        }
    }
    // 5-6. Depths: this layer's, and on its first frame the next layer's too.
    bank.Depth[i] = line.Depth;
    // Reading the next layer's depth ahead lets a depth-parity filter that reads Depth before
    // drawing, such as the room-layer loops, sort layer i+1 before it has ever been drawn.
    if (frame == 1 && i + 1 < StageLayerCount) {
        LayerLine next;
        std::snprintf(path, sizeof path, "%s0\\%s_%dpt_%03d.txt", StageFolder, SceneKind, L + 1, 1);
        if (ReadLayerFile(path, next)) bank.Depth[i + 1] = next.Depth;
    }

    // 7. The room's meter layers grow and shrink about the middle of their bottom edge.
    const bool roomKind = std::strcmp(SceneKind, "room") == 0;
    // These layers take their scale from Fl, Slo, or Slo + Sli, each taken as a size and divided
    // by 100; layer 12 is capped at 3. Example: Slo -250 gives scale 2.5.
    if (roomKind && (L == 10 || L == 11 || L == 12)) {
        double s;
        if (L == 10)
            s = std::abs(static_cast<int32_t>(Fl)) / 100.0;
        else if (L == 11)
            s = std::abs(static_cast<int32_t>(Slo)) / 100.0;
        else {
            s = std::abs(static_cast<int32_t>(Slo) + Sli) / 100.0;
            if (s >= 3.0) s = 3.0;
        }
        // The shift keeps the middle of the bottom edge in place. A 100 x 40 layer going from
        // Scale 1 to 2.5 moves X by -75 and Y by -60, so its centre stays at X+50 and its bottom
        // at Y+40.
        line.X += static_cast<int32_t>((line.Right - line.Left) * (line.Scale - s) / 2);
        line.Y += static_cast<int32_t>((line.Bottom - line.Top) * (line.Scale - s));
        line.Scale = static_cast<float>(s);
    }

    // 8. Placement.
    const bool story = SceneThreadRunning(SceneThread::Story);
    platform::Vec2 pos{0, 0}, scale{0, 0};
    platform::RectI src{line.Left, line.Top, line.Right, line.Bottom};
    // Layers 19 and above, GameMode -3 and the story scene use their file coordinates directly,
    // with no camera, zoom or clipping.
    if (i >= 19 || GameMode == -3 || story) {
        if (i == 19) Layer19Height = line.Bottom - line.Top;
        pos = {static_cast<float>(line.X), static_cast<float>(line.Y)};
        scale = {line.Scale, line.Scale};
    } else {
        int32_t X = line.X, Y = line.Y;
        if (bankB) {
            // A neighbour numbered one higher is placed half a stage to the right; one numbered
            // ten lower is placed half a stage below.
            if (NeighbourRoomNo - RoomNo == 1) X += StageWidth / 2;
            if (RoomNo - NeighbourRoomNo == 10) Y += StageHeight / 2;
        }
        // A zero zoom or stage scale from the data counts as 1.
        const int32_t zd = ZoomDenominator != 0 ? static_cast<int32_t>(ZoomDenominator) : 1;
        const int32_t ss = StageScale != 0 ? static_cast<int32_t>(StageScale) : 1;
        // z turns stage pixels into logical pixels. StageScale 2 over ZoomDenominator 4 gives 0.5,
        // and the view then spans two LogicalWidths of stage around CameraX.
        const float z = static_cast<float>(ss) / static_cast<float>(zd);
        const int32_t x2 = static_cast<int32_t>(X + line.Scale * (line.Right - line.Left));
        const int32_t y2 = static_cast<int32_t>(Y + line.Scale * (line.Bottom - line.Top));
        // halfW and halfH are the view's half size in stage pixels; the 64-bit product keeps a
        // large zoom from overflowing.
        const int32_t halfW = static_cast<int32_t>(static_cast<int64_t>(LogicalWidth / 2) * zd / ss);
        const int32_t halfH = static_cast<int32_t>(static_cast<int64_t>(LogicalHeight / 2) * zd / ss);
        const int32_t vl = CameraX - halfW, vr = CameraX + halfW;
        const int32_t vt = CameraY - halfH, vb = CameraY + halfH;
        // A layer outside the view still advances its frame and still plays its cue and repeat.
        if (x2 < vl || y2 < vt || vr < X || vb < Y || line.Scale == 0.0f) {
            // Outside the view (or of no size): nothing to draw.
            src = {0, 0, 0, 0};
        } else {
            // An edge inside the view moves the draw position, while an edge outside it trims the
            // source by the hidden part over Scale. Example: vl 100, X 40, Scale 2, Left 0 gives
            // src.left 30 and tx 0.
            int32_t tx = 0, ty = 0;
            if (vl < X)
                tx = X - vl;
            else
                src.left = line.Left + static_cast<int32_t>((vl - X) / line.Scale);
            if (vr < x2) src.right = line.Left + static_cast<int32_t>((vr - X) / line.Scale);
            if (vt < Y)
                ty = Y - vt;
            else
                src.top = line.Top + static_cast<int32_t>((vt - Y) / line.Scale);
            if (vb < y2) src.bottom = line.Top + static_cast<int32_t>((vb - Y) / line.Scale);
            pos = {tx * z, ty * z};
            scale = {z * line.Scale, z * line.Scale};
        }
    }
    // Every placement then goes to back-buffer pixels through ScaleX and ScaleY plus the letterbox
    // offset.
    pos = {pos.x * ScaleX + static_cast<float>(LetterboxX), pos.y * ScaleY + static_cast<float>(LetterboxY)};
    scale = {scale.x * ScaleX, scale.y * ScaleY};

    // 9. The gallery's scroll arrows.
    if (i == 13 || i == 14) {
        if (story || TouchMode != 0) return; // neither drawn nor advanced
        // A click, where button 1 is down but not yet held, is divided back by MouseScale; a zero
        // axis reads as 0. If it lands inside the arrow's drawn rectangle, WheelDelta is set to
        // -120 for layer 13 or 120 for layer 14.
        if (GameMode == -3 && MouseButton == 1 && !MouseHeld) {
            const float msx = MouseScale.x.load(), msy = MouseScale.y.load();
            const float mx = msx != 0.0f ? static_cast<float>(MousePoint.x.load()) / msx : 0.0f;
            const float my = msy != 0.0f ? static_cast<float>(MousePoint.y.load()) / msy : 0.0f;
            const float x1 = pos.x + static_cast<float>(line.Right - line.Left) * scale.x;
            const float y1 = pos.y + static_cast<float>(line.Bottom - line.Top) * scale.y;
            if (mx >= pos.x && mx <= x1 && my >= pos.y && my <= y1) WheelDelta = i == 13 ? -120 : 120;
        }
    }

    // 10-11. Colour, then the draw.
    bool draw = true;
    uint32_t colour = 0xFFFFFFFFu;
    // Outside the room kind, the story scene fades by EventFade. Otherwise, layers up to 19, or
    // every layer once SceneAlpha exceeds 254, use the scene colour below depth 2 and white at
    // SceneAlpha from depth 2 up; any other layer is skipped.
    if (!roomKind) {
        if (story) {
            colour = MakeArgb(EventFade, 255, 255, 255);
        } else if (SceneAlpha > 254 || i <= 19) {
            colour = line.Depth < 2 ? SceneColour() : MakeArgb(SceneAlpha, 255, 255, 255);
        } else {
            draw = false;
        }
    } else if (L == 10 || L == 11) {
        // A meter at 0 is hidden. A meter of size 500 or more is written back as ±500, but this
        // frame's scale above was already taken from the value before the clamp.
        Shared<int32_t>& meter = L == 10 ? Fl : Slo;
        const int32_t m = meter;
        if (m == 0) {
            draw = false;
        } else {
            colour = MeterColour(m, m > 0);
            if (std::abs(m) >= 500) meter = m > 0 ? 500 : -500;
        }
    } else if (L == 12) {
        // Layer 12 shows only while Slo + Sli lies beyond ±200.
        const int32_t v = Slo + Sli;
        if (v > 200 || v < -200)
            colour = MeterColour(v, v > 0);
        else
            draw = false;
    } else {
        colour = MakeArgb(SceneAlpha, 255, 255, 255);
    }
    // The angle keeps its sign through the % 360 before it is turned into radians.
    if (draw) platform::Sprite().Draw(StageTexture, &src, &scale, nullptr, Radians(line.Rotation), &pos, colour);

    // 12. Cue and repeat, not during a time stop.
    if (!stopped) {
        char cue[256], repeat[256];
        // The cue file sits in a subfolder named by SceneKind, while the repeat file sits beside
        // the frame files.
        std::snprintf(cue, sizeof cue, "%s0\\%s\\%dpt%03d.ot", StageFolder, SceneKind, L, frame);
        std::snprintf(repeat, sizeof repeat, "%s0\\%s_%drepeat_%03d.txt", StageFolder, SceneKind, L, frame);
        CueAndRepeat(cue, repeat, frame, counter);
    }
    // Written back last, so a repeat jump is where the next draw advances from.
    bank.Frame[i] = frame;
    bank.Counter[i] = counter;
}

// Unlike DrawStageLayer, this clears LayerLoopStop even when i is out of range.
void DrawLoadingLayer(int i, int mode) {
    LayerLoopStop = 0;
    if (i < 0 || i >= StageLayerCount) return;
    StageLayerBank& bank = StageLayerSet[0];
    int32_t frame = bank.Frame[i];
    int32_t counter = bank.Counter[i];
    // The frame wraps at the bank's FrameCount, so it runs from 1 to FrameCount; a FrameCount of 0
    // or less keeps the layer on frame 1. The frame is stored before the file is read, so a
    // missing file still leaves it advanced.
    if (frame >= bank.FrameCount[i]) {
        frame = 0;
        counter = 0;
    }
    ++frame;
    bank.Frame[i] = frame;
    bank.Counter[i] = counter;

    char path[256];
    std::snprintf(path, sizeof path, "%s0\\%s_%dpt_%03d.txt", StageFolder, SceneKind, i, frame);
    LayerLine line;
    if (!ReadLayerFile(path, line)) {
        LayerLoopStop = 1;
        return;
    }
    bank.Depth[i] = line.Depth;

    // Every layer is fitted by the backdrop layer 0's extent (a zero extent counts as 1).
    const bool narrow = WindowNarrowerThan43();
    // Layers drawn before layer 0 in a pass use the previous extent, or 750 after a reset.
    if (i == 0) Layer19Height = narrow ? line.Right - line.Left : line.Bottom - line.Top;
    const int32_t extent = Layer19Height != 0 ? static_cast<int32_t>(Layer19Height) : 1;
    // Example: ScreenHeight 600 over an extent of 750 gives f 0.8.
    const float f = static_cast<float>(narrow ? ScreenWidth : ScreenHeight) / static_cast<float>(extent);

    const platform::Vec2 pos{line.X * f + static_cast<float>(LetterboxX), line.Y * f + static_cast<float>(LetterboxY)};
    const platform::Vec2 scale{f, f};
    const platform::RectI src{line.Left, line.Top, line.Right, line.Bottom};
    if ((SceneAlpha >= 255 || i <= 19) && StageTexture) {
        uint32_t colour;
        // Modes 1 to 3 tint every layer with one fixed colour each; any other mode tints layers 1
        // to 8 and leaves the rest white.
        switch (mode) {
        case 1: colour = MakeArgb(255, 60, 60, 60); break;
        case 2: colour = MakeArgb(255, 200, 60, 150); break;
        case 3: colour = MakeArgb(255, 200, 60, 200); break;
        default: colour = (i >= 1 && i <= 8) ? MakeArgb(255, 97, 191, 102) : 0xFFFFFFFFu; break;
        }
        platform::Sprite().Draw(StageTexture, &src, &scale, nullptr, Radians(line.Rotation), &pos, colour);
    }

    // The frame advances even during a time stop; only the cue and repeat wait. This cue path has
    // no SceneKind subfolder.
    if (!TimeStopRuns()) {
        char cue[256], repeat[256];
        std::snprintf(cue, sizeof cue, "%s0\\%s_%dpt%03d.ot", StageFolder, SceneKind, i, frame);
        std::snprintf(repeat, sizeof repeat, "%s0\\%s_%drepeat_%03d.txt", StageFolder, SceneKind, i, frame);
        CueAndRepeat(cue, repeat, frame, counter);
        bank.Frame[i] = frame;
        bank.Counter[i] = counter;
    }
}

void AnimateStageParts(int p) {
    if (!StageTexture) return;
    if (p < 0 || p > 3) return;
    // A part steps to its last frame and stays there.
    if ((p == 0 && TitlePartClock[0] > 31) || (p == 2 && TitlePartClock[2] > 24) ||
        TitlePartFrame[p] >= TitlePartLastFrame[p])
        TitlePartFrame[p] = TitlePartLastFrame[p];
    // The pin above runs before this tick, so part 0 is pinned from its 33rd draw and part 2 from
    // its 26th. The clock stops at 287.
    if (TitlePartClock[p] < 287) ++TitlePartClock[p];
    const int32_t clock = TitlePartClock[p];

    char path[256];
    std::snprintf(path, sizeof path, "%s0\\stage_%dpt_%03d.txt", StageFolder, p, static_cast<int>(TitlePartFrame[p]));
    PartNumbers n;
    if (!ReadNumbers(path, n)) return;
    int32_t rotation = n.tail[0];

    // The title art is laid out on a 500 x 375 grid.
    const float f = WindowNarrowerThan43() ? static_cast<float>(ScreenWidth) / 500.0f
                                           : static_cast<float>(ScreenHeight) / 375.0f;
    float tx = static_cast<float>(n.v[0]) * f;
    float ty = static_cast<float>(n.v[1]) * f;
    const platform::RectI src{n.v[2], n.v[3], n.v[4], n.v[5]};

    // Slide toward the next frame's position by the next frame's steps.
    if ((p == 0 && clock >= 25 && clock <= 32) || (p == 2 && clock >= 20 && clock <= 25)) {
        // In the slide window (clock 25 to 32 for part 0, 20 to 25 for part 2), the part moves
        // from its own position by the next frame's tail[1] and tail[2] steps times the clock. It
        // then takes the next frame's rotation, is kept no lower than ny and no left of nx, and
        // steps to that frame when the test above holds.
        std::snprintf(path, sizeof path, "%s0\\stage_%dpt_%03d.txt", StageFolder, p,
                      static_cast<int>(TitlePartFrame[p]) + 1);
        PartNumbers next;
        if (ReadNumbers(path, next)) {
            rotation = next.tail[0];
            const float nx = static_cast<float>(next.v[0]) * f;
            const float ny = static_cast<float>(next.v[1]) * f;
            tx += static_cast<float>(next.tail[1]) * static_cast<float>(clock) * f;
            ty += static_cast<float>(next.tail[2]) * static_cast<float>(clock) * f;
            if (nx >= tx && ny < ty) ++TitlePartFrame[p];
            if (nx > tx) tx = nx;
            if (ny < ty) ty = ny;
        }
    }
    const platform::Vec2 pos{tx + static_cast<float>(LetterboxX), ty + static_cast<float>(LetterboxY)};
    const platform::Vec2 scale{f, f};
    // Part 3 stays hidden until clock 25, then fades in with alpha clock - 25, which reaches 255
    // at clock 280.
    if (p != 3) {
        platform::Sprite().Draw(StageTexture, &src, &scale, nullptr, Radians(rotation), &pos, SceneColour());
    } else if (clock >= 25) {
        const int32_t alpha = clock <= 280 ? clock - 25 : 255;
        platform::Sprite().Draw(StageTexture, &src, &scale, nullptr, Radians(rotation), &pos,
                                MakeArgb(alpha, SceneTintR, SceneTintG, SceneTintB));
    }
    // The cue plays at most once per part after each reset, on the draw whose clock reaches 10,
    // and only if that frame's file was found.
    if (clock == 10) PlayCue("common\\ot\\skn.ot");
}

void ResetTitleParts() {
    for (int k = 0; k < TitlePartSlots; ++k) {
        TitlePartClock[k] = 0;
        // Clocks restart at 0 and frames at 1, the first frame file of each part.
        TitlePartFrame[k] = 1;
    }
}

void ResetStageLayers() {
    ResetStageLayerBanks();
    LayerLoopStop = 0;
    Layer19Height = 750;
    ResetTitleParts();
}
