/*
 * Keeps two pictures, the stage picture and the event picture, each as a texture plus its size and
 * the path it was loaded from. Each loader builds the wanted path and compares it with the loaded
 * path under RenderLock. It decodes outside the lock through the Decoded table, then swaps the new
 * texture in under the lock and releases the old one. Loading a stage picture in the loading or
 * gym scene also recounts every layer's frames into bank A. The draw routines fit these pictures
 * to the window, and ResetStagePictures empties the decode table, both slots and their paths.
 */
#include "render/StagePictures.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "state/ConfigValues.h"
#include "state/ModeFlags.h"
#include "state/SceneState.h"
#include "render/Background.h"
#include "state/Camera.h"
#include "render/SceneColour.h"
#include "render/SceneThreads.h"
#include "render/StageLayers.h"
#include "shell/Device.h"
#include "shell/DecodedPictures.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"
#include "state/DramaState.h"
#include "state/RoundState.h"
#include "shell/FileCache.h"

// LoadedStagePath records the path actually found, which can be the "_001" fallback rather than
// the wanted path.
platform::Texture* StageTexture = nullptr;
platform::ImageInfo StageImageInfo;
char LoadedStagePath[PicturePathSize] = {};

platform::Texture* EventTexture = nullptr;
platform::ImageInfo EventImageInfo;
char LoadedEventPath[PicturePathSize] = {};

Shared<int32_t> EventPictureNo{1};
PictureOffset EventPictureOffset;
// These are references: writing EventPicNo or the DramaPicOffset values changes EventPictureNo and
// EventPictureOffset themselves.
Shared<int32_t>& EventPicNo = EventPictureNo;
int32_t& DramaPicOffsetX = EventPictureOffset.x;
int32_t& DramaPicOffsetY = EventPictureOffset.y;
Shared<int32_t> StandRotation;

namespace {

constexpr const char* kClosingBackdrop = "common\\end0\\stage\\stage_001.abdc";
constexpr const char* kTitleStandFile = "common\\titleback0\\stand_0pt_001.txt";
// Frame files are numbered with three digits: a layer has at most 999 frames.
constexpr int kMaxLayerFrames = 999;

// Stage and event pictures are decoded once per cached block and kept by path: a room without
// its own "_002" picture asks for its "_001" picture again on every tick, and story scenes step
// back and forth through the same few pictures.
DecodedPictureTable Decoded(32);

// A texture from a cached picture (the block's bytes without its size word), carrying one
// reference for the caller; null when the block is absent or is no picture.
platform::Texture* TextureFromBlock(const char* path, const std::shared_ptr<const FileBlock>& block,
                                    platform::ImageInfo& info) {
    // Cleared first so a caller sees zero width and height whenever no texture comes back.
    info = {};
    if (!block || block->Header <= 0) return nullptr;
    const DecodedPicture pic = Decoded.Decode(path, block);
    if (pic.Texture) {
        info.Width = static_cast<uint32_t>(pic.Width);
        info.Height = static_cast<uint32_t>(pic.Height);
    }
    return pic.Texture;
}

// Puts a new texture into a slot and releases the old one. Caller holds RenderLock.
void SwapTexture(platform::Texture*& slot, platform::ImageInfo& slotInfo, platform::Texture* tex,
                 const platform::ImageInfo& info) {
    platform::Texture* old = slot;
    slot = tex;
    // A null texture also clears the size, so the slot never describes a picture it does not hold.
    slotInfo = tex ? info : platform::ImageInfo{};
    platform::ReleaseTexture(old);
}

// snprintf truncates to the buffer and always ends the string.
void CopyPath(char (&dst)[PicturePathSize], const char* src) { std::snprintf(dst, sizeof dst, "%s", src); }

// Counts the consecutive frame files 001, 002 ... of every layer of the current folder and
// kind, and restarts bank A's counters.
void CountLayerFrames() {
    char path[PicturePathSize];
    for (int i = 0; i < StageLayerCount; ++i) {
        int n = 0;
        // Counting stops at the first missing number: with files 001, 002 and 004 the layer gets 2
        // frames. The count is capped at 999.
        while (n < kMaxLayerFrames) {
            std::snprintf(path, sizeof path, "%s0\\%s_%dpt_%03d.txt", StageFolder, SceneKind, i, n + 1);
            if (!FindCachedBlock(path)) break;
            ++n;
        }
        // Only bank A is restarted; bank B's counters are left untouched.
        StageLayerBank& a = StageLayerSet[0];
        a.Counter[i] = 0;
        a.Frame[i] = 0;
        a.Depth[i] = 0;
        a.FrameCount[i] = n;
    }
}

// The % keeps the sign, so -450 degrees becomes -90, then about -1.5708 radians.
float DegreesToRadians(int32_t degrees) { return static_cast<float>(degrees % 360) * 0.017453292f; }

} // namespace

// A window narrower than 4:3 fits the picture by width, otherwise by height; a zero size gives 0.
// Example: 1000 x 800 is under 800 x 4 / 3 = 1066, so the scale is ScreenWidth / w.
float WindowFitScale(uint32_t w, uint32_t h) {
    const int32_t ww = WindowRect.right - WindowRect.left;
    const int32_t wh = WindowRect.bottom - WindowRect.top;
    if (ww < wh * 4 / 3) return w ? static_cast<float>(ScreenWidth) / static_cast<float>(w) : 0.0f;
    return h ? static_cast<float>(ScreenHeight) / static_cast<float>(h) : 0.0f;
}

void LoadStageBackground(int /*flag*/) {
    const bool room = std::strcmp(SceneKind, "room") == 0;
    // The room kind asks for its "_002" picture and every other kind asks for "_001".
    std::snprintf(RewardPicture, sizeof RewardPicture, "%s0\\%s_%s.abdc", StageFolder, SceneKind, room ? "002" : "001");

    bool same;
    {
        std::lock_guard<SceneLock> lock(RenderLock);
        same = StageTexture && std::strcmp(RewardPicture, LoadedStagePath) == 0;
    }
    if (!same) {
        // Decode first, then swap under the lock, so a frame never sees the slot half done.
        char looked[PicturePathSize];
        CopyPath(looked, RewardPicture);
        // Without "_002" the loader falls back to "_001". LoadedStagePath then never equals
        // RewardPicture, so that room repeats the lookup on every call and relies on the Decoded
        // table.
        std::shared_ptr<const FileBlock> block = FindCachedBlock(looked);
        if (!block) {
            std::snprintf(looked, sizeof looked, "%s0\\%s_001.abdc", StageFolder, SceneKind);
            block = FindCachedBlock(looked);
        }
        platform::ImageInfo info;
        // tex can be null. The swap still happens and empties the slot.
        platform::Texture* tex = TextureFromBlock(looked, block, info);
        {
            std::lock_guard<SceneLock> lock(RenderLock);
            SwapTexture(StageTexture, StageImageInfo, tex, info);
            CopyPath(LoadedStagePath, looked);
        }
        if (SceneThreadRunning(SceneThread::Loading) || SceneThreadRunning(SceneThread::Gym)) CountLayerFrames();
    }
    // The view centre is reset on every call, even when the picture did not change.
    ViewCentreX = LogicalWidth / 2;
    ViewCentreY = LogicalHeight / 2;
}

void LoadEventPicture(int /*resultCode*/) {
    if (SceneThreadRunning(SceneThread::Title)) {
        DramaFolderNo = 0;
        // On the title screen the picture number restarts at 1 while part clock 3 is below 10, and
        // steps up one per call after that. It stops at 9, where the frame wait doubles: going
        // from 8 to 9 sets 14.
        EventPictureNo = TitlePartClock[3] < 10 ? 1 : EventPictureNo + 1;
        if (EventPictureNo >= 9) {
            EventPictureNo = 9;
            FrameWaitMul = 14;
        } else {
            FrameWaitMul = 7;
        }
    }
    char numbered[PicturePathSize];
    std::snprintf(numbered, sizeof numbered, "%s%d\\%s_%03d.abdc", DramaFolder, static_cast<int>(DramaFolderNo),
                  DramaName, static_cast<int>(EventPictureNo));
    // Drama 100 always asks for one fixed picture. If it is not cached, the loader falls back to
    // the numbered picture.
    if (DramaNo == 100)
        std::snprintf(FieldPicture, sizeof FieldPicture, "%s", "common\\event0\\drama100_001.abdc");
    else
        std::snprintf(FieldPicture, sizeof FieldPicture, "%s", numbered);

    bool same;
    {
        std::lock_guard<SceneLock> lock(RenderLock);
        same = EventTexture && std::strcmp(FieldPicture, LoadedEventPath) == 0;
    }
    if (!same) {
        char looked[PicturePathSize];
        CopyPath(looked, FieldPicture);
        std::shared_ptr<const FileBlock> block = FindCachedBlock(looked);
        if (!block) {
            CopyPath(looked, numbered);
            block = FindCachedBlock(looked);
        }
        platform::ImageInfo info;
        platform::Texture* tex = TextureFromBlock(looked, block, info);
        std::lock_guard<SceneLock> lock(RenderLock);
        SwapTexture(EventTexture, EventImageInfo, tex, info);
        CopyPath(LoadedEventPath, looked);
    }
    // The picture tick wraps to 0 once it reaches the frame count.
    if (EventPicTick >= EventPicFrames) EventPicTick = 0;
}

void DrawLoadingBackdrop() {
    platform::ClearBackBuffer(0xFF000000u);
    const bool round = SceneThreadRunning(SceneThread::Round);
    const bool title = SceneThreadRunning(SceneThread::Title);
    if (QuitRequested) {
        // The closing backdrop is read from disk; decoded once and kept while it stays loaded.
        if (!StageTexture || std::strcmp(LoadedStagePath, kClosingBackdrop) != 0) {
            platform::ImageInfo info;
            platform::Texture* tex = platform::CreateTextureFromFile(kClosingBackdrop, {}, &info);
            SwapTexture(StageTexture, StageImageInfo, tex, info);
            CopyPath(LoadedStagePath, kClosingBackdrop);
        }
        BackgroundPos = {static_cast<float>(LetterboxX), static_cast<float>(LetterboxY)};
    } else if (!round && !title && !StageTexture) {
        char path[PicturePathSize + 64];
        // %.254s caps the base folder so the full path fits the buffer.
        std::snprintf(path, sizeof path, "%.254s\\common\\load0\\stage\\stage_001.abdc", BaseDir);
        platform::ImageInfo info;
        platform::Texture* tex = platform::CreateTextureFromFile(path, {}, &info);
        SwapTexture(StageTexture, StageImageInfo, tex, info);
        // Not a stage picture: the stage loader must load its own picture over it.
        LoadedStagePath[0] = 0;
        BackgroundPos = {0.0f, 0.0f};
    }
    // During a round or on the title screen, nothing more is drawn unless quitting.
    if (!QuitRequested && (round || title)) return;
    if (!StageTexture) return;
    const float s = WindowFitScale(StageImageInfo.Width, StageImageInfo.Height);
    const platform::RectI src{0, 0, static_cast<int32_t>(StageImageInfo.Width), static_cast<int32_t>(StageImageInfo.Height)};
    const platform::Vec2 scale{s, s};
    const platform::Vec2 pos = BackgroundPos;
    // No centre is passed, so the picture's top-left corner goes at BackgroundPos.
    platform::Sprite().Draw(StageTexture, &src, &scale, nullptr, 0.0f, &pos, SceneColour());
}

void DrawTitleStand() {
    if (!EventTexture) return;
    // The centre is half the picture size in whole pixels.
    const float cx = static_cast<float>(EventImageInfo.Width / 2);
    const float cy = static_cast<float>(EventImageInfo.Height / 2);
    if (SceneThreadRunning(SceneThread::Title)) {
        LayerLine line;
        // StandRotation changes only when the stand file is cached. Otherwise it keeps its last
        // value while the line's defaults place the sprite at 0,0 with scale 1.
        if (ReadLayerFile(kTitleStandFile, line)) StandRotation = line.Rotation;
        const platform::Vec2 pos{static_cast<float>(line.X) * ScaleX + static_cast<float>(LetterboxX),
                                 static_cast<float>(line.Y) * ScaleY + static_cast<float>(LetterboxY)};
        const platform::Vec2 scale{ScaleX * line.Scale, ScaleY * line.Scale};
        const platform::Vec2 centre{cx, cy};
        const platform::RectI src{line.Left, line.Top, line.Right, line.Bottom};
        platform::Sprite().Draw(EventTexture, &src, &scale, &centre, DegreesToRadians(StandRotation), &pos, 0xFFFFFFFFu);
        return;
    }
    uint32_t colour;
    if (SceneThreadRunning(SceneThread::Gallery)) {
        // In the gallery, bit 0 of UnlockBits lowers red to 55, tinting the picture cyan.
        colour = MakeArgb(SceneAlpha, (UnlockBits & 1) ? 255 - 200 : 255, 255, 255);
    } else {
        EventFade = 255;
        colour = 0xFFFFFFFFu;
    }
    const float s = WindowFitScale(EventImageInfo.Width, EventImageInfo.Height);
    // The offset is added unscaled, unlike the title stand, whose position is multiplied by ScaleX
    // and ScaleY.
    const platform::Vec2 pos{static_cast<float>(EventPictureOffset.x + LetterboxX),
                             static_cast<float>(EventPictureOffset.y + LetterboxY)};
    const platform::Vec2 scale{s, s};
    const platform::Vec2 centre{cx, cy};
    const platform::RectI src{0, 0, static_cast<int32_t>(EventImageInfo.Width), static_cast<int32_t>(EventImageInfo.Height)};
    platform::Sprite().Draw(EventTexture, &src, &scale, &centre, DegreesToRadians(StandRotation), &pos, colour);
}

void ResetStagePictures() {
    // The decode table is cleared before the lock is taken; then both textures are released and
    // both paths emptied, so the next load of any picture decodes again.
    Decoded.Clear();
    std::lock_guard<SceneLock> lock(RenderLock);
    platform::ReleaseTexture(StageTexture);
    platform::ReleaseTexture(EventTexture);
    StageImageInfo = {};
    EventImageInfo = {};
    LoadedStagePath[0] = 0;
    LoadedEventPath[0] = 0;
    EventPictureNo = 1;
    EventPictureOffset = {};
    StandRotation = 0;
}
