// Frame textures of the fighters (see FrameTextures.h).
#include "fighter/FrameTextures.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "fighter/FighterAccess.h"
#include "state/ConfigValues.h"
#include "state/ModeFlags.h"
#include "state/DramaState.h"
#include "state/GameFlags.h"
#include "state/TerritoryState.h"
#include "platform/Graphics.h"
#include "shell/DecodedPictures.h"
#include "shell/Locks.h"
#include "objects/OptionObjects.h"

namespace {

// The fighters' frame pictures, decoded once per cached block.
DecodedPictureTable Decoded(768);

std::mutex UnitLock[2]; // per fighter, taken after the render lock
std::shared_ptr<const FrameUnit> Units[2];

int SideIndex(int side) { return side == 2 ? 1 : 0; }

// Swaps in a new unit (or none) and mirrors it into the fighter record. Caller holds RenderLock.
void PublishLocked(int side, std::shared_ptr<const FrameUnit> unit) {
    FighterState& me = Fighter(side);
    std::shared_ptr<const FrameUnit> old;
    {
        std::lock_guard<std::mutex> lock(UnitLock[SideIndex(side)]);
        old = std::move(Units[SideIndex(side)]);
        Units[SideIndex(side)] = unit;
        me.FrameTexture = unit ? unit->Texture : nullptr;
        if (unit && unit->Texture) {
            me.ImageInfo.Width = unit->Width;
            me.ImageInfo.Height = unit->Height;
        }
    }
    // `old` is released here; its texture's GPU copy is freed by the window thread between
    // frames, and a renderer still holding the unit keeps it alive.
}

Shared<int32_t>& FamilyCounter(FighterState& me, int32_t family) {
    switch (family) {
    case 0: return me.StandFrameCounter;
    case 1: case 2: case 34: return me.WalkFrameCounter;
    case 3: case 22: return me.GuardFrameCounter;
    case 5: case 23: case 43: case 83: return me.HitFrameCounter;
    case 6: case 24: case 82: return me.DownFrameCounter;
    case 17: case 18: return me.MotionFrameCounter;
    case 19: return me.CrouchFrameCounter;
    case 32: case 33: case 47: return me.PoseFrameCounter;
    case 35: case 36: case 59: case 60: case 61: case 78: case 79: case 80: return me.JumpFrameCounter;
    case 44: return me.SideBlowCounter;
    case 45: case 46: return me.SwingFrameCounter;
    case 67: return me.ThrownFrameCounter;
    default: return me.FrameCounter;
    }
}

void BuildFirstFramePath(FighterState& me) {
    std::snprintf(me.FramePath, sizeof me.FramePath, "%s%d\\%s_001.abdc", me.FighterId, static_cast<int>(me.Form),
                  me.ActionName);
}

} // namespace

FrameUnit::~FrameUnit() { platform::ReleaseTexture(Texture); }

bool FighterHasNoTintHalf(int32_t n) { return n == 1 || n == 3 || n == 11 || n == 13 || n == 21; }

std::shared_ptr<const FrameUnit> AcquireFrameUnit(int side) {
    std::lock_guard<std::mutex> lock(UnitLock[SideIndex(side)]);
    return Units[SideIndex(side)];
}

bool ReplaceFrameTexture(int side, const char* path) {
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return false;
    FighterState& me = Fighter(side);
    std::lock_guard<SceneLock> render(RenderLock);
    const DecodedPicture pic = Decoded.Decode(path, block);
    if (!pic.Texture) {
        // Not a picture: as a failed creation, the old frame is gone and none replaces it.
        PublishLocked(side, nullptr);
        return true;
    }
    auto unit = std::make_shared<FrameUnit>();
    unit->Texture = pic.Texture; // the reference Decode took for us
    unit->Width = pic.Width;
    unit->Height = FighterHasNoTintHalf(me.FighterNo) ? pic.Height * 2 : pic.Height;
    std::snprintf(unit->Path, sizeof unit->Path, "%s", path);
    PublishLocked(side, std::move(unit));
    return true;
}

void LoadFrameTexture(int side, const char* pathIn, int32_t family) {
    FighterState& me = Fighter(side);
    char path[sizeof me.FramePath];
    std::snprintf(path, sizeof path, "%s", pathIn ? pathIn : "");

    // 1. The frame itself.
    if (ReplaceFrameTexture(side, path)) return;

    // 2. Restart the action at its first frame.
    FamilyCounter(me, family) = 1;
    me.FrameNo = 1;
    BuildFirstFramePath(me);
    if (ReplaceFrameTexture(side, me.FramePath)) return;

    // 3. No pictures in this form: back to form 0.
    me.Form = 0;
    me.Armour = 200;
    me.StunLength = 10;
    if (me.Action == 25) {
        me.Action = 24;
        std::snprintf(me.ActionName, sizeof me.ActionName, "%s", "lcdamage");
    }
    BuildFirstFramePath(me);
    ReplaceFrameTexture(side, me.FramePath);
    // 4. Nothing found: the previous picture stays.
}

void FLoadFrameTexture(const char* path, int32_t family) { LoadFrameTexture(1, path, family); }
void SLoadFrameTexture(const char* path, int32_t family) { LoadFrameTexture(2, path, family); }

void ReleaseFrameTexture(int side) {
    std::lock_guard<SceneLock> render(RenderLock);
    PublishLocked(side, nullptr);
}

void ReleaseFightTexturesLocked() {
    if (DramaNo == 100) {
        PublishLocked(1, nullptr);
        PublishLocked(2, nullptr);
    }
    for (int side = 1; side <= 2; ++side) {
        FighterState& me = Fighter(side);
        if (me.EffectKind != 0) continue;
        for (auto& slot : me.EffectTextures) {
            platform::Texture* tex = slot.exchange(nullptr);
            platform::ReleaseTexture(tex);
        }
    }
    if (EnemyOptionList == nullptr && PlayerOptionList == nullptr) {
        for (int i = 0; i < 10; ++i) {
            platform::Texture* tex = OptionTexture[i].exchange(nullptr);
            platform::ReleaseTexture(tex);
        }
    }
}

void ReleaseFightTextures() {
    std::lock_guard<SceneLock> render(RenderLock);
    ReleaseFightTexturesLocked();
}

void ResetFrameTextures() {
    std::lock_guard<SceneLock> render(RenderLock);
    PublishLocked(1, nullptr);
    PublishLocked(2, nullptr);
    Decoded.Clear();
}
