/*
 * Runs one actor (layer) of the current drama scene per call, on the story thread or in the
 * gallery. The actor's frame count and placement come from cached text files. Its frame moves on
 * once the fade and the page text allow it, and repeat tables loop it back. Mouse hot spots can
 * jump to a frame or switch to another drama through BranchToDrama. After the drama's own rules
 * run, the actor is drawn with its shadow and its voices are played. Per-actor Frame, Counter and
 * FrameCount live in StageLayerSet[1]. SetEventBackground loads the picture and counts frames, and
 * ResetEventActors clears that state and HotSpots.
 */
#include "story/EventActor.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "state/FighterState.h"
#include "flow/Config.h"
#include "state/GameFlags.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "render/SceneColour.h"
#include "render/SceneThreads.h"
#include "render/StagePictures.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "shell/TextWindow.h"
#include "story/DramaMeters.h"
#include "story/DramaRules.h"
#include "shell/Locks.h"
#include "story/DramaState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"
#include "story/StoryProgress.h"
#include "territory/Round.h"

// Refilled from the frame's hot-spot files and turned into mouse coordinates on each draw. The
// story uses entries 0 and 1, and gallery touch mode uses all four.
HotSpot HotSpots[4];

namespace {

// The big-punch toggle of the balloons acts once per press even when a tick is drawn many times.
bool g_balloonToggleLatched = false;

// A fresh press counts only if it is the button configured for this slot.
bool Fresh(const FighterState& f, int slot) {
    return ButtonFreshlyPressed(f) && f.Button == f.ButtonConfig[slot];
}

// A positive wheel total counts as held input, like a held button or stick.
bool InputHeld() {
    return ButtonHeldOver(Player1) || Player1.SameStickHeld || ButtonHeldOver(Player2) || Player2.SameStickHeld ||
           WheelTotal.load() > 0;
}

// Returns the first integer in the cached file; a missing file or one not starting with a number
// gives the fallback.
int32_t FirstNumber(const char* path, int32_t fallback) {
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return fallback;
    int v = 0;
    if (std::sscanf(block->Data, "%d", &v) != 1) return fallback;
    return v;
}

bool Cached(const char* path) { return FindCachedBlock(path) != nullptr; }

// Casting a float outside the int32 range is undefined, so it is clamped first; v != v holds only
// for NaN, which becomes 0.
int32_t SaturateToInt32(float v) {
    if (v != v) return 0;
    if (v >= 2147483648.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

struct Scene {
    char folder[64];
    int folderNo;
    char name[64];
};

// Copies the drama folder and name, and cuts them to 63 characters. The folder number is used only
// on the story thread; otherwise it is 0.
Scene CurrentScene(bool storyThread) {
    Scene s;
    std::memcpy(s.folder, DramaFolder, sizeof s.folder);
    s.folder[sizeof s.folder - 1] = 0;
    std::memcpy(s.name, DramaName, sizeof s.name);
    s.name[sizeof s.name - 1] = 0;
    s.folderNo = storyThread ? static_cast<int>(DramaFolderNo) : 0;
    return s;
}

void PatternPath(char* out, size_t size, const Scene& s, int actor, int frame) {
    // Folder "x" numbered 2, scene "drama3", actor 1, frame 7 gives "x2\drama3_1pt_007.txt".
    std::snprintf(out, size, "%s%d\\%s_%dpt_%03d.txt", s.folder, s.folderNo, s.name, actor, frame);
}

// Reads the pattern of `frame`; a missing frame takes frame 001's line. False when frame 1 itself
// has none (the actor ends).
bool ReadPattern(const Scene& s, int actor, int32_t frame, LayerLine& line) {
    char path[200];
    PatternPath(path, sizeof path, s, actor, frame);
    line = LayerLine{};
    if (ReadLayerFile(path, line)) return true;
    if (frame == 1) return false;
    PatternPath(path, sizeof path, s, actor, 1);
    line = LayerLine{};
    // Even when frame 1's line is missing this still returns true, with an empty line.
    if (!ReadLayerFile(path, line)) line = LayerLine{};
    return true;
}

bool PointerInside(const HotSpot& h) {
    const int32_t x = MousePoint.x.load(), y = MousePoint.y.load();
    // Bounds are inclusive on all four sides.
    return x >= h.Left && x <= h.Right && y >= h.Top && y <= h.Bottom;
}

void ShowPointer() {
    // Raises the cursor display count until it is 0 or more, with at most 64 calls; HidePointer
    // lowers it below 0 the same way.
    for (int i = 0; i < 64 && platform::input::CursorShowCount() < 0; ++i) platform::input::ShowCursor(true);
}

void HidePointer() {
    for (int i = 0; i < 64 && platform::input::CursorShowCount() >= 0; ++i) platform::input::ShowCursor(false);
}

// Bit 0 of UnlockBits: the extra content is open.
bool Extra() { return (UnlockBits & 1) != 0; }

} // namespace

// All twelve fields must parse, in the order top, bottom, left, right, press frame, press script,
// press number, idle frame, idle script, idle number, Fl and Slo needs. Parsing goes into a copy,
// so a failure leaves `h` as it was. Script names keep at most 19 characters.
bool ParseHotSpot(const char* data, size_t size, HotSpot& h) {
    if (!data || size == 0) return false;
    const std::string text(data, size);
    HotSpot v = h;
    char press[20] = {}, idle[20] = {};
    const int n = std::sscanf(text.c_str(), "%d %d %d %d %d %19s %d %d %19s %d %d %d", &v.Top, &v.Bottom, &v.Left,
                              &v.Right, &v.PressFrame, press, &v.PressNumber, &v.IdleFrame, idle, &v.IdleNumber,
                              &v.NeedFl, &v.NeedSlo);
    if (n != 12) return false;
    // A script name becomes part of file names: one that could leave the scene's folder (a
    // separator, a drive colon or "..") is taken as no branch.
    auto plain = [](const char* name) {
        return std::strpbrk(name, "\\/:") == nullptr && std::strstr(name, "..") == nullptr;
    };
    if (!plain(press)) std::snprintf(press, sizeof press, "%s", "0");
    if (!plain(idle)) std::snprintf(idle, sizeof idle, "%s", "0");
    std::memcpy(v.PressScript, press, sizeof press);
    std::memcpy(v.IdleScript, idle, sizeof idle);
    h = v;
    return true;
}

// The name is the stem's first 19 characters plus the number: "drama" and 4 give "drama4". Only
// exact forms set a result: the round trip through snprintf turns "drama04" away. drama0 to drama8
// and drama16 set ResultCode 32 with DramaNo, and windrama10 sets ResultCode 32 with DramaNo 99.
// losedrama0 to losedrama5 and losedrama12 set ResultCode 33 with LoseDramaNo. Every name still
// becomes the drama name and sets the drama code to 1.
void BranchToDrama(const char* stem, int32_t number) {
    char name[64];
    std::snprintf(name, sizeof name, "%.19s%d", stem, static_cast<int>(number));
    SetDramaName(name);
    int k = 0;
    if (std::sscanf(name, "drama%d", &k) == 1 && std::strncmp(name, "drama", 5) == 0) {
        char check[32];
        std::snprintf(check, sizeof check, "drama%d", k);
        if (std::strcmp(check, name) == 0 && ((k >= 0 && k <= 8) || k == 16)) {
            ResultCode = 32;
            DramaNo = k;
        }
    } else if (std::strcmp(name, "windrama10") == 0) {
        ResultCode = 32;
        DramaNo = 99;
    } else if (std::sscanf(name, "losedrama%d", &k) == 1 && std::strncmp(name, "losedrama", 9) == 0) {
        char check[32];
        std::snprintf(check, sizeof check, "losedrama%d", k);
        if (std::strcmp(check, name) == 0 && ((k >= 0 && k <= 5) || k == 12)) {
            ResultCode = 33;
            LoseDramaNo = k;
        }
    }
    SetDramaCode(1);
    // The picture itself is loaded by the drama thread's next tick: the frame holds the render
    // lock, so the new picture shows one frame later (with the new rectangle at most once on the
    // old picture).
}

// Only hot spot 1 can take the stroke cursor: always in drama5 and windrama10, and in drama4 and
// losedrama1 and 2 only when that spot needs Fl.
void SetDramaCursor(int hotspot) {
    char name[64];
    std::memcpy(name, DramaName, sizeof name);
    name[sizeof name - 1] = 0;
    int shape = platform::input::kCursorHotSpot;
    if (hotspot == 1) {
        if (std::strcmp(name, "drama5") == 0 || std::strcmp(name, "windrama10") == 0)
            shape = platform::input::kCursorStroke;
        else if ((std::strcmp(name, "drama4") == 0 || std::strcmp(name, "losedrama1") == 0 ||
                  std::strcmp(name, "losedrama2") == 0) &&
                 HotSpots[1].NeedFl != 0)
            shape = platform::input::kCursorStroke;
    }
    platform::input::SetCursorShape(shape);
}

void DrawEventActor(int a) {
    if (a < 0 || a >= StageLayerCount) return;
    // 1.
    if (!EventTexture) return;
    // The seconds clock is read once; later it picks the extra voice files.
    const int64_t t = platform::TimeSeconds();
    EventEnd = 0;
    StageLayerBank& bank = StageLayerSet[1];
    const bool story = SceneThreadRunning(SceneThread::Story);
    const bool gallery = GameMode == -3;
    Scene scene = CurrentScene(story);

    // 2. The actor's length, and the endless challenge's count.
    if (story || gallery) {
        char path[200];
        std::snprintf(path, sizeof path, "%s%d\\%s_attack.txt", scene.folder, scene.folderNo, scene.name);
        // The actor's length is the first number of the scene's attack file, or 1 when that file
        // is missing.
        bank.FrameCount[a] = FirstNumber(path, 1);
        // In mode 3 the count is left out on rounds where RoundCount % 25 is 1, unless the last
        // result was a loss. A loss counts one round fewer: RoundCount 7 after a win shows 6
        // defeated opponents, after a loss 5.
        if (GameMode == 3 && !(RoundCount % 25 == 1 && ResultCode != 33)) {
            char text[64];
            std::snprintf(text, sizeof text, "You defeated %d opponents.",
                          static_cast<int>(RoundCount - (ResultCode == 33 ? 2 : 1)));
            DrawMessage(40, text, 0, 0, 520, 40, 180, 180, 200, 1, -1);
        }
    }

    // 3. Debug read-out.
    if (SongNo < 0) {
        char text[96];
        std::snprintf(text, sizeof text, "%d %d %f %f", static_cast<int>(MousePoint.x.load()),
                      static_cast<int>(MousePoint.y.load()), static_cast<double>(MouseScale.x.load()),
                      static_cast<double>(MouseScale.y.load()));
        DrawMessage(28, text, 0, 0, 500, 100, 180, 180, 200, 0, -1);
        // In the debug read-out, four stick codes nudge Sli and Slo up or down by 10 on each draw.
        const int32_t stick = Player1.Stick;
        if (stick == 1) Sli -= 10;
        if (stick == 2) Sli += 10;
        if (stick == 34) Slo += 10;
        if (stick == 19) Slo -= 10;
    }

    // 4. Big punch switches the speech balloons off and on.
    {
        // The latch lets a press toggle only on its first call: GymScore 0 or more becomes -1, and
        // a negative one becomes 0.
        const bool fresh = Fresh(Player1, 1) || Fresh(Player2, 1);
        if (fresh && !g_balloonToggleLatched) GymScore = GymScore >= 0 ? -1 : 0;
        g_balloonToggleLatched = fresh;
    }

    // 5. Loop restart.
    bool windowTyped;
    {
        std::lock_guard<std::mutex> lock(TextWindowLock);
        // The window counts as fully typed when its shown count equals its text length.
        windowTyped = static_cast<int32_t>(strnlen(MessageWindow1.Text, sizeof MessageWindow1.Text)) ==
                      MessageWindow1.Shown.load();
    }
    // Past its last frame, or once the message window is fully typed outside the gallery, the
    // actor loops. It goes back to frame 0 for the status and losedrama0 to losedrama2 scenes; all
    // others go back to 3, so their loop skips the opening frames.
    if (bank.Frame[a] >= bank.FrameCount[a] || (windowTyped && !gallery)) {
        const bool fromZero = std::strcmp(scene.name, "status") == 0 || std::strcmp(scene.name, "losedrama0") == 0 ||
                              std::strcmp(scene.name, "losedrama1") == 0 || std::strcmp(scene.name, "losedrama2") == 0;
        bank.Frame[a] = fromZero ? 0 : 3;
        bank.Counter[a] = 0;
    }

    // 6. The gallery keeps an entry not yet seen out of touch mode.
    if (TouchMode && gallery && !GalleryEntrySeen(DramaCode)) {
        // An unseen gallery entry forces touch mode and the pause off.
        TouchMode = 0;
        Paused = 0;
    }

    // 7. Advance.
    {
        const bool pageDone = PageTextComplete || !PageTextLoaded;
        // The frame advances at full fade once the page text is done (in the gallery only for a
        // seen entry). It also always advances from frame 0 or when the actor has one frame. While
        // input is held, a new frame with no repeat table and no voice is skipped: 4 becomes 6,
        // capped at FrameCount.
        if ((EventFade == 255 && pageDone && (!gallery || GalleryEntrySeen(DramaCode))) || bank.Frame[a] == 0 ||
            bank.FrameCount[a] == 1) {
            bank.Frame[a] += 1;
            const int32_t f = bank.Frame[a];
            char repeat[200], voice[200];
            std::snprintf(repeat, sizeof repeat, "%s%d\\%s_%drepeat_%03d.txt", scene.folder, scene.folderNo, scene.name,
                          a, static_cast<int>(f));
            std::snprintf(voice, sizeof voice, "%s%d\\%s_%dpt%03d.ot", scene.folder, scene.folderNo, scene.name, a,
                          static_cast<int>(f));
            if (!Cached(repeat) && !platform::FileExists(voice) && InputHeld() && bank.FrameCount[a] >= 2) {
                const int32_t next = f + 1;
                bank.Frame[a] = next > bank.FrameCount[a] ? static_cast<int32_t>(bank.FrameCount[a]) : next;
            }
        }
    }

    // 8.
    EventPictureNo = bank.Frame[a];
    // The gallery without the extra content shows picture 1 or 2 by ContinueFlag.
    if (gallery && !Extra()) EventPictureNo = ContinueFlag ? 1 : 2;

    // 9. Pattern.
    LayerLine line;
    if (!ReadPattern(scene, a, bank.Frame[a], line)) {
        EventEnd = 1;
        return;
    }
    // Maps the line's logical position to the screen through ScaleX/ScaleY and the letterbox, and
    // multiplies the size by the line's own scale.
    auto place = [&](float& px, float& py, float& dsx, float& dsy) {
        px = static_cast<float>(line.X) * ScaleX + static_cast<float>(LetterboxX);
        py = static_cast<float>(line.Y) * ScaleY + static_cast<float>(LetterboxY);
        dsx = ScaleX * line.Scale;
        dsy = ScaleY * line.Scale;
    };
    float px, py, dsx, dsy;
    place(px, py, dsx, dsy);

    // 10. Hot spots.
    const int spots = story ? 2 : (gallery && TouchMode ? 4 : 0);
    for (int h = 0; h < spots; ++h) {
        HotSpot& hs = HotSpots[h];
        char path[200];
        std::snprintf(path, sizeof path, "%s%d\\%s_H%dpt_%03d.txt", scene.folder, scene.folderNo, scene.name, h,
                      static_cast<int>(bank.Frame[a]));
        std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
        // The block header is taken as the data size; a negative one becomes 0, which fails the
        // parse and skips the spot.
        if (!block || !ParseHotSpot(block->Data, static_cast<size_t>(block->Header > 0 ? block->Header : 0), hs))
            continue;
        const float msx = MouseScale.x.load(), msy = MouseScale.y.load();
        // A hot spot far off the picture (a damaged file) stays at the int range's edge.
        auto conv = [](int32_t v, float s, float origin, float mouse) {
            const int32_t screen = SaturateToInt32(static_cast<float>(v) * s + origin);
            return SaturateToInt32(static_cast<float>(screen) * mouse);
        };
        hs.Top = conv(hs.Top, dsy, py, msy);
        hs.Bottom = conv(hs.Bottom, dsy, py, msy);
        hs.Left = conv(hs.Left, dsx, px, msx);
        hs.Right = conv(hs.Right, dsx, px, msx);
        int32_t clip = 0;
        // ClipMouse adds up the Stroking of all four spots as they stand before this spot is
        // updated; a nonzero value blocks idle jumps and new presses.
        for (const HotSpot& o : HotSpots) clip += o.Stroking;
        ClipMouse = clip;
        // A spot whose Fl or Slo need is not met is treated as neither hovered nor stroked.
        if (Fl < hs.NeedFl || Slo < hs.NeedSlo) {
            hs.Stroking = 0;
            hs.Hovering = 0;
            continue;
        }
        const bool inside = PointerInside(hs);
        const int32_t button = MouseButton.load();
        const bool leftDown = button == 1;
        bool branched = false;
        // Jumps to the idle frame when the actor is within its length, IdleFrame is at least 1 and
        // no stroke is under way. Script "0" means a jump without a branch.
        auto idleAction = [&] {
            if (bank.Frame[a] > bank.FrameCount[a] || hs.IdleFrame < 1 || ClipMouse.load() != 0) return;
            bank.Counter[a] = 0;
            bank.Frame[a] = hs.IdleFrame;
            EventPictureNo = hs.IdleFrame;
            WheelTotal = 0;
            if (std::strcmp(hs.IdleScript, "0") == 0) return;
            BranchToDrama(hs.IdleScript, hs.IdleNumber);
            branched = true;
        };
        if (inside && !leftDown) {
            SetDramaCursor(h);
            hs.Stroking = 0;
            hs.Hovering = 1;
            ShowPointer();
            idleAction();
        } else if (leftDown && ((inside && ClipMouse.load() == 0) || hs.Stroking)) {
            HidePointer();
            hs.Stroking = ApplyMouseStroke(h);
            hs.Hovering = 0;
            if (bank.Frame[a] > bank.FrameCount[a]) continue;
            bank.Counter[a] = 0;
            bank.Frame[a] = hs.PressFrame;
            EventPictureNo = hs.PressFrame;
            WheelTotal = 0;
            // A real branch ends the stroke, so the new drama starts with no spot held.
            if (std::strcmp(hs.PressScript, "0") == 0) continue;
            hs.Stroking = 0;
            BranchToDrama(hs.PressScript, hs.PressNumber);
            branched = true;
        } else {
            const bool moved = MousePoint.x.load() != PrevMousePoint.x.load() ||
                               MousePoint.y.load() != PrevMousePoint.y.load();
            if (moved && button == 0) ShowPointer();
            hs.Stroking = 0;
            hs.Hovering = 0;
            idleAction();
        }
        // After a branch, the pattern is read again from the new scene at the frame just set;
        // without a line for frame 1 the actor ends.
        if (branched) {
            // The scene now plays the new drama: its pattern at the actor's frame.
            scene = CurrentScene(story);
            if (!ReadPattern(scene, a, bank.Frame[a], line)) {
                EventEnd = 1;
                return;
            }
            place(px, py, dsx, dsy);
        }
    }

    // 11. The drama's own rules.
    RunDramaScript(a);

    // 12.
    EventFade = EventFade >= 245 ? 255 : EventFade + 10;

    // 13. Draw.
    const platform::RectI src{line.Left, line.Top, line.Right, line.Bottom};
    const platform::Vec2 scale{dsx, dsy};
    const platform::Vec2 pos{px, py};
    const float angle = static_cast<float>(line.Rotation % 360) * 0.017453292f;
    const int32_t fade = EventFade;
    auto shadow = [&] {
        // The shadow is shifted right by a fiftieth of the picture's width times its scale. It
        // sits against the bottom of the logical screen at nine tenths of the scaled height,
        // squashed to 90% and drawn in translucent black.
        const float x = static_cast<float>(line.X) + static_cast<float>((line.Right - line.Left) / 50) * line.Scale;
        const float y = static_cast<float>(LogicalHeight) -
                        static_cast<float>(line.Bottom - line.Top) * line.Scale * 9.0f / 10.0f;
        const platform::Vec2 spos{x * ScaleX + static_cast<float>(LetterboxX), y * ScaleY + static_cast<float>(LetterboxY)};
        const platform::Vec2 sscale{dsx, dsy * 9.0f / 10.0f};
        platform::Sprite().Draw(EventTexture, &src, &sscale, nullptr, angle, &spos, MakeArgb(80, 0, 0, 0));
    };
    // In the story the shadow is left out in the gym menu and the status scene. The gallery uses
    // SceneAlpha without the extra content, a tinted picture for a seen entry, and a black
    // silhouette for an unseen one.
    if (!gallery) {
        if (GymMenu.load() == 0 && std::strcmp(scene.name, "status") != 0) shadow();
        platform::Sprite().Draw(EventTexture, &src, &scale, nullptr, angle, &pos, MakeArgb(fade, 255, 255, 255));
    } else if (!Extra()) {
        platform::Sprite().Draw(EventTexture, &src, &scale, nullptr, angle, &pos, MakeArgb(SceneAlpha, 255, 255, 255));
    } else if (GalleryEntrySeen(DramaCode)) {
        shadow();
        platform::Sprite().Draw(EventTexture, &src, &scale, nullptr, angle, &pos,
                                MakeArgb(fade, SceneTintR, SceneTintG, SceneTintB));
    } else {
        platform::Sprite().Draw(EventTexture, &src, &scale, nullptr, angle, &pos, MakeArgb(fade, 0, 0, 0));
    }

    // 14, 15. Voices.
    const int32_t frame = bank.Frame[a];
    const int32_t code = DramaCode;
    // Drama codes whose extra voices come from the soft set, files 1 to 4, instead of 5 to 14.
    const bool softVoices = (code >= 208 && code <= 212) || (code >= 216 && code <= 220) || code == 228 ||
                            code == 229 || code == 235;
    {
        char voice[200];
        std::snprintf(voice, sizeof voice, "%s%d\\%s_%dpt%03d.ot", scene.folder, scene.folderNo, scene.name, a,
                      static_cast<int>(frame));
        if (platform::FileExists(voice)) {
            if (HumanSide > 1) PlayFop(voice);
            else PlaySop(voice);
            bool voiceBusy;
            {
                std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
                const platform::SoundSlot* slot = Player1.VoiceSegments[0];
                voiceBusy = slot != nullptr && SegmentPlaying(slot);
            }
            // When the first voice segment is idle and the second count leaves remainder 1 mod 3,
            // an extra voice plays: t = 7 picks fv_012 normally, or fv_004 in a soft drama.
            if (!voiceBusy && t % 3 == 1) {
                char fv[64];
                std::snprintf(fv, sizeof fv, "common\\ot\\fv_%03d.ot",
                              static_cast<int>(softVoices ? t % 4 + 1 : t % 10 + 5));
                PlayFirst(fv, 0);
            }
        }
    }
    // Soft dramas also add a soft voice on frame 1, even with no voice file for that frame.
    if (softVoices && frame == 1) {
        char fv[64];
        std::snprintf(fv, sizeof fv, "common\\ot\\fv_%03d.ot", static_cast<int>(t % 4 + 1));
        PlayFirst(fv, 0);
    }

    // 16. Repeat table.
    {
        char path[200];
        std::snprintf(path, sizeof path, "%s%d\\%s_%drepeat_%03d.txt", scene.folder, scene.folderNo, scene.name, a,
                      static_cast<int>(frame));
        if (std::shared_ptr<const FileBlock> block = FindCachedBlock(path)) {
            int target = 0, count = 0;
            // The table holds a target frame and a count. With "5 2" the actor jumps back to frame
            // 5 twice, and on the third arrival the counter resets and play goes on. A count of 0
            // is ignored.
            if (std::sscanf(block->Data, "%d%d", &target, &count) == 2 && count != 0) {
                if (bank.Counter[a] < count) {
                    bank.Frame[a] = target;
                    bank.Counter[a] += 1;
                } else {
                    bank.Counter[a] = 0;
                }
            }
        }
    }
}

// A path already loaded returns at once. The new texture is built outside RenderLock, from the
// file cache or from disk, then swapped in under the lock while the old one is released.
void SetEventBackground(const char* path) {
    if (!path) return;
    char looked[PicturePathSize];
    std::snprintf(looked, sizeof looked, "%s", path);
    {
        std::lock_guard<SceneLock> lock(RenderLock);
        if (std::strcmp(looked, LoadedEventPath) == 0) return;
    }
    platform::ImageInfo info;
    platform::Texture* tex = nullptr;
    if (std::shared_ptr<const FileBlock> block = FindCachedBlock(looked))
        tex = platform::CreateTextureFromMemory(block->Data, static_cast<size_t>(block->Header), {}, &info);
    else
        tex = platform::CreateTextureFromFile(looked, {}, &info);
    {
        std::lock_guard<SceneLock> lock(RenderLock);
        platform::ReleaseTexture(EventTexture);
        EventTexture = tex;
        EventImageInfo = info;
        std::snprintf(LoadedEventPath, sizeof LoadedEventPath, "%s", looked);
    }
    StageLayerBank& bank = StageLayerSet[1];
    for (int i = 0; i < StageLayerCount; ++i) {
        int n = 1;
        char p[200];
        // Counts each actor's cached pattern files in folder number 0 from 001 on. The stop is the
        // first missing number, so files 001 to 004 give FrameCount 5.
        for (; n < 1000; ++n) {
            std::snprintf(p, sizeof p, "%s0\\%s_%dpt_%03d.txt", DramaFolder, DramaName, i, n);
            if (!Cached(p)) break;
        }
        bank.FrameCount[i] = n;
        bank.Counter[i] = 0;
        bank.Frame[i] = 0;
        bank.Depth[i] = 0;
    }
}

void LoadLoseDramaSet() {
    // This applies only with the extra content open, and only when one fighter is from the first
    // group and the other from the second.
    if (!Extra()) return;
    const int32_t a = Player1.FighterNo, b = Player2.FighterNo;
    auto inFirst = [](int32_t n) { return n == 2 || n == 3 || n == 4 || n == 5 || n == 8; };
    auto inSecond = [](int32_t n) { return n == 1 || n == 6 || n == 11 || n == 12 || n == 13; };
    if (!((inFirst(a) && inSecond(b)) || (inFirst(b) && inSecond(a)))) return;
    const char* code = "";
    // The id comes from Player2 when Player1's control digit is nonzero, otherwise from Player1
    // when Player2's is. The folder is that id cut to 8 characters, then "0\losedrama" and
    // LoseDramaNo + 1.
    if (Player1.ControlDigits % 10 != 0) code = Player2.FighterId;
    else if (Player2.ControlDigits % 10 != 0) code = Player1.FighterId;
    char folder[64];
    std::snprintf(folder, sizeof folder, "%.8s0\\losedrama%d", code, static_cast<int>(LoseDramaNo + 1));
    LoadFolderSets(folder, 1001);
}

void ResetEventActors() {
    // Clears the hot spots, the balloon latch and every actor's frame state in StageLayerSet[1].
    for (HotSpot& h : HotSpots) h = HotSpot{};
    g_balloonToggleLatched = false;
    StageLayerBank& bank = StageLayerSet[1];
    for (int i = 0; i < StageLayerCount; ++i) {
        bank.Counter[i] = 0;
        bank.Frame[i] = 0;
        bank.FrameCount[i] = 0;
        bank.Depth[i] = 0;
    }
}
