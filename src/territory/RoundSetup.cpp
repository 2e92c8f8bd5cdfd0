// Round set-up, the clear, the loss and the continue prompt.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "combat/Gauge.h"
#include "state/FighterState.h"
#include "fighter/Zoom.h"
#include "flow/Config.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/SceneState.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "render/Background.h"
#include "state/Camera.h"
#include "render/OptionSlots.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Input.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"
#include "state/DramaState.h"
#include "state/SceneRecords.h"  // SMF, the fight phase switches
#include "story/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "story/Dialogue.h"
#include "territory/Round.h"
#include "territory/RoundInternal.h"
#include "territory/Territory.h"
#include "render/DayCycle.h"
#include "render/Effects.h"
#include "render/FighterDraw.h"
#include "render/Hud.h"
#include "render/StageObjects.h"
#include "objects/ItemObjects.h"

// ---------------------------------------------------------------- globals

const char* const RoundPicturePatterns[9] = {
    "pic\\*jpg", "pic\\*jpeg", "pic\\*jpe", "pic\\*png", "pic\\*bmp",
    "pic\\*tga", "pic\\*ppm",  "pic\\*pnm", "pic\\*abdc",
};

// ---------------------------------------------------------------- lock helpers
namespace {
thread_local int t_roundLockDepth = 0;
}

bool RoundLockHeldHere() { return t_roundLockDepth > 0; }

RoundLockScope::RoundLockScope() {
    if (t_roundLockDepth == 0) {
        RoundLock.lock();
        owns_ = true;
    }
    ++t_roundLockDepth;
}

RoundLockScope::~RoundLockScope() {
    --t_roundLockDepth;
    if (owns_) RoundLock.unlock();
}

void RoundSleep(int ms) {
    if (t_roundLockDepth > 0) {
        RoundLock.unlock();
        platform::SleepMs(ms);
        RoundLock.lock();
    } else {
        platform::SleepMs(ms);
    }
}

// ---------------------------------------------------------------- helpers
namespace {

FighterState& ComputerFighter() { return Fighter(HumanSide > 1 ? 1 : 2); }
int HumanSideNo() { return HumanSide > 1 ? 2 : 1; }

// "%s%d\windrama10_001.abdc" of the current drama folder: the last story picture.
void LastStoryPicture(char* buf, size_t size) {
    std::snprintf(buf, size, "%s%d\\windrama10_001.abdc", DramaFolder, static_cast<int>(DramaFolderNo.load()));
}

// Callers pass names that fit (longer ones are skipped before); the copy is bounded all the same.
void SetPath(char (&dst)[RoundPicturePathSize], const char* text) {
    size_t n = std::strlen(text);
    if (n >= sizeof dst) n = sizeof dst - 1;
    std::memcpy(dst, text, n);
    dst[n] = 0;
}

// The starting rectangle of the field, clockwise from the top-left corner.
void BuildStartingRectangle() {
    AddPoint(MyPoint_head, FieldLeft, FieldTop, 2);
    AddPoint(MyPoint_head, FieldRight, FieldTop, 3);
    AddPoint(MyPoint_head, FieldRight, FieldBottom, 0);
    AddPoint(MyPoint_head, FieldLeft, FieldBottom, 1);
    AddPoint(MyPoint_head, FieldLeft, FieldTop, 2);
}

// The common part of the set-up and the retry after Init: announcer, scene style, the computer
// side out of play, the portrait, and the short pause.
void AfterInit() {
    RoundAnnounce = 1;
    SceneStyle = 1;
    ComputerFighter().Action = 94;
    FighterState& h = HumanFighter();
    GetPortraitPos(h.FighterId, HumanSideNo() == 1 ? 1 : 0);
    RoundSleep(FrameWaitMs.load() * 5);
}

// A plain dark picture that stands in for a field or reward picture that cannot be shown, so the
// round never waits for a picture that will never load.
platform::Texture* PlainPicture(platform::ImageInfo& info) {
    static const uint32_t kPixels[12] = {
        0xFF303848u, 0xFF303848u, 0xFF303848u, 0xFF303848u, 0xFF303848u, 0xFF303848u,
        0xFF303848u, 0xFF303848u, 0xFF303848u, 0xFF303848u, 0xFF303848u, 0xFF303848u,
    };
    platform::Texture* tex = platform::CreateTextureFromPixels(kPixels, 4, 3);
    info = platform::GetTextureInfo(tex);
    return tex;
}

bool SizeAccepted(const platform::ImageInfo& info) {
    return info.Width > 0 && info.Height > 0 && info.Width <= kMaxRoundPictureSide && info.Height <= kMaxRoundPictureSide;
}

} // namespace

// ---------------------------------------------------------------- fitting
bool ComputeFieldFit(uint32_t w, uint32_t h, FieldFit& out) {
    if (w == 0 || h == 0 || ScreenWidth <= 0 || ScreenHeight <= 0) return false;
    const uint64_t sw = static_cast<uint64_t>(ScreenWidth);
    const uint64_t sh = static_cast<uint64_t>(ScreenHeight);
    // Wider than the screen: fit to the width; otherwise to the height.
    const float scale = static_cast<uint64_t>(h) * sw / sh < w ? static_cast<float>(ScreenWidth) / static_cast<float>(w)
                                                                 : static_cast<float>(ScreenHeight) / static_cast<float>(h);
    const float pw = static_cast<float>(w) * scale;
    const float ph = static_cast<float>(h) * scale;
    out.Scale = scale;
    out.Offset.y = static_cast<int32_t>(static_cast<float>(ScreenHeight) - ph) / 2;
    out.Offset.x = static_cast<int32_t>(static_cast<float>(ScreenWidth) - pw) / 2;
    out.Rest.x = static_cast<int32_t>(pw + static_cast<float>(out.Offset.x)) % kGridStep;
    out.Rest.y = static_cast<int32_t>(ph + static_cast<float>(out.Offset.y)) % kGridStep;
    out.Left = out.Offset.x + kGridStep - out.Offset.x % kGridStep;
    out.Top = out.Offset.y + kGridStep - out.Offset.y % kGridStep;
    out.Right = static_cast<int32_t>(pw + static_cast<float>(out.Offset.x) - static_cast<float>(out.Rest.x) - 7.0f);
    out.Bottom = static_cast<int32_t>(ph + static_cast<float>(out.Offset.y) - static_cast<float>(out.Rest.y) - 7.0f);
    // A picture so thin that no field is left between the grid lines cannot be played on.
    return out.Right > out.Left && out.Bottom > out.Top;
}

bool FitFieldPicture(uint32_t w, uint32_t h) {
    FieldFit fit;
    if (!ComputeFieldFit(w, h, fit)) return false;
    FieldFitScale = fit.Scale;
    FieldPicOffset = fit.Offset;
    FieldGridRest = fit.Rest;
    FieldLeft = fit.Left;
    FieldTop = fit.Top;
    FieldRight = fit.Right;
    FieldBottom = fit.Bottom;
    FieldCorners[0] = {FieldRight, FieldTop};
    FieldCorners[1] = {FieldRight, FieldBottom};
    FieldCorners[2] = {FieldLeft, FieldBottom};
    return true;
}

void LoadFieldPictureIfChanged(bool takeRenderLock) {
    if (FieldTexture && std::strcmp(FieldTextureName, FieldPicture) == 0) return;
    std::shared_ptr<const FileBlock> block = FindCachedBlock(FieldPicture);
    // A missing picture leaves the old one in place; with none at all the plain field stands in.
    if (!block && FieldTexture) return;

    platform::ImageInfo info;
    platform::Texture* tex = nullptr;
    std::vector<uint32_t> prepared;
    if (block && block->Header > 0 && TakePreparedRoundPicture(FieldPicture, block->Header, prepared, info))
        tex = platform::CreateTextureFromDecoded(std::move(prepared), info);
    if (!tex && block && block->Header > 0)
        tex = platform::CreateTextureFromMemory(block->Data, static_cast<size_t>(block->Header), {}, &info);
    FieldFit fit;
    if (tex && (!SizeAccepted(info) || !ComputeFieldFit(info.Width, info.Height, fit))) platform::ReleaseTexture(tex);
    if (!tex) tex = PlainPicture(info);

    std::unique_lock<SceneLock> render;
    if (takeRenderLock) render = std::unique_lock<SceneLock>(RenderLock);
    platform::Texture* old = FieldTexture;
    FieldTexture = tex;
    FieldImageInfo = tex ? info : platform::ImageInfo{};
    platform::ReleaseTexture(old);
    std::snprintf(FieldTextureName, sizeof FieldTextureName, "%s", FieldPicture);
    if (tex) FitFieldPicture(FieldImageInfo.Width, FieldImageInfo.Height);
}

// ---------------------------------------------------------------- picture choice
namespace {

struct UsableMemo {
    int64_t Size = -1;
    bool Usable = false;
    // The decoded picture while it waits for its texture (the prepared field and reward only).
    std::vector<uint32_t> Pixels;
    platform::ImageInfo Info;
};
std::mutex g_usableMutex;
std::map<std::string, UsableMemo> g_usable;
std::mutex g_prepareMutex;  // guards g_prepare (the helper's handle), taken before g_usableMutex
std::future<void> g_prepare;

int64_t DiskFileSize(const char* path) {
    FILE* f = platform::OpenFile(path, "rb");
    if (!f) return -1;
    int64_t size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = static_cast<int64_t>(std::ftell(f));
    std::fclose(f);
    return size;
}

// RoundPictureUsable; with keep, a usable picture's pixels stay for its texture.
bool PictureUsable(const char* path, bool keep) {
    const int64_t size = DiskFileSize(path);
    if (size <= 0 || size > kMaxRoundPictureBytes) return false;
    {
        std::lock_guard<std::mutex> lock(g_usableMutex);
        auto it = g_usable.find(path);
        if (it != g_usable.end() && it->second.Size == size && (!keep || !it->second.Usable || !it->second.Pixels.empty()))
            return it->second.Usable;
    }
    bool usable = false;
    std::vector<uint32_t> pixels;
    platform::ImageInfo info;
    std::string bytes;
    if (platform::ReadWholeFile(path, bytes) && !bytes.empty()) {
        FieldFit fit;
        usable = platform::DecodeImage(bytes.data(), bytes.size(), pixels, info) && SizeAccepted(info) &&
                 ComputeFieldFit(info.Width, info.Height, fit);
    }
    UsableMemo memo{size, usable, {}, {}};
    if (usable && keep) {
        memo.Pixels = std::move(pixels);
        memo.Info = info;
    }
    std::lock_guard<std::mutex> lock(g_usableMutex);
    g_usable[path] = std::move(memo);
    return usable;
}

// The helper's work: the folder walked as ChooseRoundPictures walks it, the candidates for the
// field (picture n - 1) and the reward (picture n) kept decoded.
void PrepareCandidates(int32_t round) {
    {
        // Pictures prepared for an earlier round and never shown are dropped.
        std::lock_guard<std::mutex> lock(g_usableMutex);
        for (auto& entry : g_usable) std::vector<uint32_t>().swap(entry.second.Pixels);
    }
    const int32_t n = round - round / 5;
    int32_t i = 0;
    for (const char* pattern : RoundPicturePatterns) {
        for (const std::string& name : platform::ListFiles(pattern)) {
            if (i > n) return;
            if (name.size() + 4 >= RoundPicturePathSize) continue;
            char path[RoundPicturePathSize];
            std::snprintf(path, sizeof path, "pic\\%s", name.c_str());
            if (PictureUsable(path, i == n - 1 || i == n)) ++i;
        }
    }
}
} // namespace

bool RoundPictureUsable(const char* path) { return PictureUsable(path, false); }

void PrepareRoundPictures(int32_t roundCount) {
    std::lock_guard<std::mutex> lock(g_prepareMutex);
    if (g_prepare.valid()) g_prepare.wait();
    g_prepare = std::async(std::launch::async, PrepareCandidates, roundCount);
}

void WaitRoundPicturesPrepared() {
    std::lock_guard<std::mutex> lock(g_prepareMutex);
    if (g_prepare.valid()) g_prepare.get();
}

void DropPreparedRoundPictures() {
    WaitRoundPicturesPrepared();
    std::lock_guard<std::mutex> lock(g_usableMutex);
    for (auto& entry : g_usable) std::vector<uint32_t>().swap(entry.second.Pixels);
}

bool TakePreparedRoundPicture(const char* path, int64_t size, std::vector<uint32_t>& argb, platform::ImageInfo& info) {
    std::lock_guard<std::mutex> lock(g_usableMutex);
    auto it = g_usable.find(path);
    if (it == g_usable.end() || it->second.Size != size || !it->second.Usable || it->second.Pixels.empty()) return false;
    argb = std::move(it->second.Pixels);
    it->second.Pixels = {};
    info = it->second.Info;
    return true;
}

int32_t BlockDramaNumber(int32_t block) {
    int32_t f = block;
    if (f > 5) f = f % 5;
    if (f == 1) return 2;
    if (f == 2) return 1;
    if (f == 4) return 5;
    return f;
}

void ChooseRoundPictures() {
    if (SongNo < 0) ClearPercent = 99;

    const int32_t round = RoundCount;
    int32_t n = round - round / 5;
    char last[RoundPicturePathSize];
    LastStoryPicture(last, sizeof last);
    if (std::strcmp(RewardPicture, last) == 0) n = round;

    bool fieldFound = false;
    bool rewardFound = false;
    int32_t i = 0;
    bool stop = false;
    for (const char* pattern : RoundPicturePatterns) {
        if (stop || (fieldFound && rewardFound)) break;
        for (const std::string& name : platform::ListFiles(pattern)) {
            if (i > n) {
                stop = true;
                break;
            }
            // A name that does not fit the path buffer, and a file that is no usable picture
            // (undecodable, too large, or leaving no field), are passed over.
            if (name.size() + 4 >= RoundPicturePathSize) continue;
            char path[RoundPicturePathSize];
            std::snprintf(path, sizeof path, "pic\\%s", name.c_str());
            if (!RoundPictureUsable(path)) continue;
            if (i == n - 1 && !fieldFound) {
                SetPath(FieldPicture, path);
                fieldFound = true;
            }
            if (i == n && !rewardFound) {
                SetPath(RewardPicture, path);
                rewardFound = true;
            }
            ++i;
            if (fieldFound && rewardFound) {
                stop = true;
                break;
            }
        }
    }

    const bool fourth = (round + 1) % 5 == 0 || (fieldFound && !rewardFound);
    const bool fifth = !fourth && (round % 5 == 0 || (!fieldFound && !rewardFound));
    if (!fourth && !fifth) return;

    FighterState& h = HumanFighter();
    std::snprintf(DramaFolder, sizeof DramaFolder, "%s", h.FighterId);
    DramaFolderNo = h.Form.load();
    const bool found = fourth ? rewardFound : fieldFound;
    if (found) {
        DramaNo = BlockDramaNumber(fourth ? (round + 1) / 5 : round / 5);
        std::snprintf(DramaName, sizeof DramaName, "drama%d", static_cast<int>(DramaNo));
    } else {
        std::snprintf(DramaName, sizeof DramaName, "%s", "drama2");
    }
    const int folderNo = static_cast<int>(DramaFolderNo.load());
    char path[RoundPicturePathSize * 2];
    if (fourth) {
        std::snprintf(path, sizeof path, "%s%d\\%s_%03d.abdc", DramaFolder, folderNo, DramaName, 1);
        SetPath(RewardPicture, path);
    } else {
        std::snprintf(path, sizeof path, "%s%d\\%s_%03d.abdc", DramaFolder, folderNo, DramaName, 2);
        SetPath(RewardPicture, path);
        std::snprintf(path, sizeof path, "%s%d\\%s_001.abdc", DramaFolder, folderNo, DramaName);
        SetPath(FieldPicture, path);
    }
}

int32_t BlockEnemyKind() {
    int32_t u = (RoundCount - 1) / 5;
    if (u > 2) u = u % 3;
    if (u == 0) return StoryStage != 0 ? 20 + StoryStage : 21;
    return u == 1 ? 22 : 23;
}

namespace {
// A question the round puts to the player (the clear's confirmation, the continue prompt), round
// thread only (and the resets). It is on screen once the window has presented a frame after the
// tick that put it, whatever that frame could draw of it (the prompt's text needs the head-up
// display's picture, the fade a reward picture; a player is never left waiting for a drawing
// that cannot come). The first tick that finds it on screen notes every key's and button's
// presses so far: it is answered only by a press that began after that, which the player can
// have made having seen the question.
struct OnScreenQuestion {
    bool open = false;
    uint64_t openedAtFrame = 0;
    bool seen = false;
    ButtonMark seenAt;
};

void PutQuestion(OnScreenQuestion& q) {
    q.open = true;
    q.openedAtFrame = platform::FramesPresented();
    q.seen = false;
}

// True from the tick after the one that first finds the question on screen (that tick takes the
// mark, and a press it reads was made before it).
bool QuestionSeen(OnScreenQuestion& q) {
    if (q.seen) return true;
    if (platform::FramesPresented() > q.openedAtFrame) {
        q.seenAt = MarkButtons();
        q.seen = true;
    }
    return false;
}

OnScreenQuestion g_prompt; // the continue prompt
OnScreenQuestion g_clear;  // the clear's confirmation: re-marked at each Q it takes
} // namespace

// The last steps of setting a round up or retrying it: the enemies' start points, a starting
// rectangle when no territory exists yet, and the round clock started again.
static void StartRoundPlay() {
    Teki = {FieldRight / 2, FieldBottom / 2};
    Teki2 = {0, 0};
    if (!MyPoint_head) BuildStartingRectangle();

    ContinueFlag = 0;
    g_prompt.open = false;
    // The fight phase switches: with element 0 at 1 the head-up display's round clock runs.
    SMF[0] = 1;
    SMF[1] = 1;
    ClockStartTime = static_cast<int32_t>(platform::TimeMs());
    // The clock starts again at once, not only at the next drawn frame: a round continued after
    // a time-out must not count as timed out again before the display has caught up.
    RoundSeconds = 0;
}

// ---------------------------------------------------------------- set-up
void SetupRound() {
    // The helper preparing this round's pictures ends first (never waited for under the lock:
    // a set-up from EndRound, under the lock, has no helper running).
    if (!RoundLockHeldHere()) WaitRoundPicturesPrepared();
    RoundLockScope lock;
    ChooseRoundPictures();

    CacheFileSized(FieldPicture);
    CacheFileSized(RewardPicture);

    FreePointList(CutLine_head);
    FreePointList(Split_head);
    FreePointList(MyPoint_head);
    // A new round is played uncleared, also when the last one was left during its reward fade
    // (back to the title, then a new game).
    ClearFade = 0;
    Init();
    FightStarted = 1;  // the cutting rounds have no pre-fight message

    AfterInit();

    LoadFieldPictureIfChanged(true);

    CursorX = FieldLeft;
    CursorY = FieldTop;
    StartRoundPlay();
}

void EndRound() {
    RoundLockScope lock;
    char last[RoundPicturePathSize];
    LastStoryPicture(last, sizeof last);
    if (std::strcmp(FieldPicture, last) != 0 && RoundCount % 5 != 0) {
        RoundCount += 1;
        SetupRound();
        return;
    }

    // The end of a block: the set is won and the story scene follows.
    Player1.ActionDone = 1;
    Player2.ActionDone = 1;
    HumanFighter().WinCount = WinsNeeded;
    Player1.Scale = 114;
    Player2.Scale = 114;
    if (std::strcmp(DramaName, "windrama10") == 0)
        SetDramaFlag(9);
    else
        SetDramaFlag(DramaNo != 0 ? DramaNo : 10);

    const int32_t lh = LogicalHeight != 0 ? LogicalHeight : 768;
    CameraHomeX = static_cast<int32_t>(static_cast<int64_t>(500) * ScreenHeight / lh);
    const int32_t sh = StageHeight != 0 ? StageHeight : 1;
    const int32_t stage = StageScale != 0 ? static_cast<int32_t>(StageScale) : 1;
    const int64_t span = static_cast<int64_t>(StageHeight) * 750 / sh * ZoomDenominator / stage;
    CameraHomeY = static_cast<int32_t>(StageHeight - span / 4);
    CameraX = CameraHomeX.load();
    CameraY = CameraHomeY.load();
    CameraRefX = CameraHomeX.load();
    CameraRefY = CameraHomeY.load();
    UpdateZoom();
    {
        // Only the camera and floor-line step of the background matters here; its drawing off
        // the window thread draws nothing.
        std::lock_guard<SceneLock> render(RenderLock);
        DrawBackground();
    }
    RoundCount += 1;
}

void ForceEndRound() {
    RoundLockScope lock;
    ClearFade = 1;
    ClearFade = 0;
    EndRound();
}

void RetryRound() {
    RoundLockScope lock;
    FreePointList(CutLine_head);
    FreePointList(Split_head);
    Init();
    FightStarted = 1;  // the cutting rounds have no pre-fight message

    AfterInit();

    if (MyPoint_head && !FindEdgeAt(MyPoint_head, CursorX, CursorY).Node) {
        CursorX = MyPoint_head->X;
        CursorY = MyPoint_head->Y;
    }
    StartRoundPlay();
}

// ---------------------------------------------------------------- clear, loss, continue
void ConfirmClear() {
    if (ClearFade == 0) {
        g_clear.open = false;
        return;
    }
    // Q takes only a press made after the fade was on screen, and each Q a press of its own: Q is
    // also the cut button, and one held from the closing cut, or another key let go beside it, is
    // no answer.
    if (!g_clear.open) {
        PutQuestion(g_clear);
        return;
    }
    if (!QuestionSeen(g_clear)) return;
    bool pressed = false;
    for (int side = 1; side <= 2; ++side)
        if (ButtonPressedSince(side, BtnSmallPunch, g_clear.seenAt)) pressed = true;
    if (!pressed) return;
    g_clear.seenAt = MarkButtons();
    if (ClearFade < 255) {
        ClearFade = 255;
    } else {
        ClearFade = 0;
        g_clear.open = false;
        EndRound();
    }
}

void CheckRoundLoss() {
    FighterState& h = HumanFighter();
    if (h.Life < 1 || TimeLimit - RoundSeconds < 1) {
        h.Action = 33;
        // Held, so that the next tick's commit step does not replace the lose action with the
        // stick's request before its pose has run (the prompt waits for that pose's end).
        h.InAction = 1;
        FighterState& c = ComputerFighter();
        c.ActionDone = 1;
        c.WinCount = WinsNeeded;
        ContinueFlag = 1;
    }
}

void RunContinuePrompt() {
    if (!ContinueFlag || !Player1.ActionDone || !Player2.ActionDone) return;
    FighterState& h = HumanFighter();
    const int side = HumanSideNo();

    char text[64];
    if (side == 1)
        std::snprintf(text, sizeof text, "Continue?    Yes'%c' No'%c'", static_cast<char>(h.ButtonConfig[0]),
                      static_cast<char>(h.ButtonConfig[3]));
    else
        std::snprintf(text, sizeof text, "Continue?    Yes'%d' No'%d'", h.ButtonConfig[0] % 100 + 1,
                      h.ButtonConfig[3] % 100 + 1);
    const int32_t right = 90 + 26 * static_cast<int32_t>(std::strlen(text));
    if (MessageWindow1.Shown == 0) {
        OpenMessageWindow(MessageWindow1, 26, text, 90, 4, right, 56, 50, 255, 50, -1);
    } else {
        SetMessageText(MessageWindow1, text);
        MessageWindow1.FontSize = 26;
        MessageWindow1.Left = 90;
        MessageWindow1.Top = 4;
        MessageWindow1.Right = right;
        MessageWindow1.Bottom = 56;
        MessageWindow1.Red = 50;
        MessageWindow1.Green = 255;
        MessageWindow1.Blue = 50;
        MessageWindow1.Style = -1;
    }

    // Yes and No take only a press of a key (or pad button) that gives the small punch's or the
    // small kick's code and began after the prompt was first on screen, seen key by key: Q and A
    // are also cut buttons, and one held from the cut, or pressed before the question could be
    // seen, answers nothing until it is let go and pressed again, whatever other keys are
    // pressed and let go meanwhile. A new press of the one beside the other still held answers
    // at once; new presses of both at once answer nothing until one of them is let go.
    bool yes = false, no = false;
    if (!g_prompt.open) {
        PutQuestion(g_prompt);
    } else if (QuestionSeen(g_prompt)) {
        yes = ButtonPressedSince(side, BtnSmallPunch, g_prompt.seenAt);
        no = ButtonPressedSince(side, BtnSmallKick, g_prompt.seenAt);
        // A key that gives both answers (a button file can make it so) answers Yes, the round's
        // own order: a press of it is never no answer at all.
        if (yes && no && OnePressGivesBoth(side, BtnSmallPunch, BtnSmallKick, g_prompt.seenAt)) no = false;
    }
    const int32_t maxLife = h.MaxLife;
    if (yes && !no && h.Gauge >= maxLife) {
        RetryRound();
        CloseMessageWindow(MessageWindow1);
        AddGauge(side, -maxLife);
    } else if ((no && !yes) || h.Gauge < maxLife) {
        ContinueFlag = 0;
        g_prompt.open = false;
        CloseMessageWindow(MessageWindow1);
        if (RoundCount <= 5) {
            SetDramaFlag(12);
            LoseDramaNo = 1;
        } else if (RoundCount <= 10) {
            SetDramaFlag(11);
            LoseDramaNo = 0;
        } else {
            SetDramaFlag(13);
            LoseDramaNo = 2;
        }
    }
}

// ---------------------------------------------------------------- reset
void ResetRound() {
    {
        std::lock_guard<SceneLock> render(RenderLock);
        platform::ReleaseTexture(FieldTexture);
    }
    ResetRoundRecords();
    ResetRoundDrawing();
    g_prompt.open = false;
    g_clear.open = false;
    WaitRoundPicturesPrepared();
    std::lock_guard<std::mutex> lock(g_usableMutex);
    g_usable.clear();
}
