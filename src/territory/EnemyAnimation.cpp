// Per-tick animation of the enemy slots: frame timing (with the held pictures of hit reactions
// and knock-downs), the frame picture, the end of an action, frame sounds, the body push, the
// frame motion lines and the frame repeats.
//
// Pictures: an enemy shows one frame picture at a time. Each picture file is decoded once per
// cached block and kept by path; a slot takes its own reference to the texture it shows and
// swaps only when the picture changes. Textures are created and released under the render lock.
// Frame sounds are looked up on disk once per path; the answer is remembered.
#include "territory/EnemyBehaviour.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "combat/RoundHits.h"
#include "state/FighterState.h"
#include "state/Zoom.h"
#include "state/GameFlags.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "shell/DecodedPictures.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "territory/BlockNumbers.h"
#include "territory/Enemy.h"
#include "territory/Round.h"
#include "territory/Territory.h"

namespace {


bool FreezeRuns() { return Player1.Freeze != 0 || Player2.Freeze != 0; }

// Plays a sound on the computer side's pool.
void PlayComputerSide(const char* path) {
    if (HumanSide <= 1) PlaySop(path);
    else PlayFop(path);
}

// Frame count as the timing uses it: an action without frames counts as one frame.
int32_t Frames(const EnemySlot& e) {
    const int32_t n = e.FrameCount;
    return n < 1 ? 1 : n;
}

// ------------------------------------------------------------------ decoded pictures
// The enemies' frame pictures, decoded once per cached block.
DecodedPictureTable Decoded(512);

// What each slot shows now: the path and block its texture came from.
struct SlotPicture {
    std::string Path;
    const FileBlock* BlockAddress = nullptr;
    std::weak_ptr<const FileBlock> Block;
    platform::Texture* Texture = nullptr;  // the slot's texture when it was set here
};
SlotPicture Showing[EnemySlotCount];

// Enemy numbers whose pictures have no tint half (their recorded height is doubled).
bool EnemyHasNoTintHalf(int32_t number) { return OneOf(number, {1, 3, 11, 21, 22, 23}); }

// Makes the picture of `block` the slot's texture: the new texture is published first, then the
// old one is released. False when the bytes are not a picture (the slot is left without one).
// Caller holds the render lock.
bool ShowPictureLocked(int slot, const std::string& path, const std::shared_ptr<const FileBlock>& block) {
    EnemySlot& e = EnemySlots[slot];
    const DecodedPicture pic = Decoded.Decode(path, block);
    platform::Texture* old = e.EnemyTexture.exchange(pic.Texture);  // null when the decode failed
    SlotPicture& s = Showing[slot];
    // A texture this code gave the slot that the slot has since forgotten is released too.
    if (s.Texture && s.Texture != old) platform::ReleaseTexture(s.Texture);
    platform::ReleaseTexture(old);
    if (!pic.Texture) {
        s = SlotPicture{};
        return false;
    }
    e.ImageInfo.Width = pic.Width;
    e.ImageInfo.Height = EnemyHasNoTintHalf(e.Kind % 100) ? pic.Height * 2 : pic.Height;
    s.Path = path;
    s.BlockAddress = block.get();
    s.Block = block;
    s.Texture = pic.Texture;
    return true;
}

// True when the slot already shows this very picture (same path, same cached block).
bool AlreadyShowing(int slot, const std::string& path, const std::shared_ptr<const FileBlock>& block) {
    const SlotPicture& s = Showing[slot];
    return s.Texture != nullptr && s.Texture == EnemySlots[slot].EnemyTexture.load() && s.Path == path &&
           s.BlockAddress == block.get() && s.Block.lock() == block;
}

// Step 5 of the animation: the frame picture.
void UpdateFramePicture(int slot) {
    EnemySlot& e = EnemySlots[slot];
    const int32_t kind = e.Kind;
    char path[100];
    std::snprintf(path, sizeof path, "%dA%d\\%s_%03d.abdc", kind % 100, kind / 100, e.ActionName,
                  static_cast<int>(e.Frame));
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return;  // the previous picture stays
    if (AlreadyShowing(slot, path, block)) return;
    std::lock_guard<SceneLock> render(RenderLock);
    if (ShowPictureLocked(slot, path, block)) return;
    // Not a picture: restart in stand with its first picture.
    e.Tick = 1;
    e.Frame = 1;
    e.Action = 0;
    std::snprintf(path, sizeof path, "%dA%d\\stand_001.abdc", kind % 100, kind / 100);
    std::shared_ptr<const FileBlock> stand = FindCachedBlock(path);
    if (stand) ShowPictureLocked(slot, path, stand);
}

// ------------------------------------------------------------------ frame sounds
std::mutex SoundLookupLock;
std::map<std::string, bool> SoundExists;
// The frame whose sound was requested last per slot (a held picture asks only once).
std::string LastSoundKey[EnemySlotCount];

bool FrameSoundExistsImpl(const char* path) {
    std::lock_guard<std::mutex> lock(SoundLookupLock);
    auto it = SoundExists.find(path);
    if (it != SoundExists.end()) return it->second;
    if (SoundExists.size() >= 4096) SoundExists.clear();
    const bool exists = platform::FileExists(path);
    SoundExists.emplace(path, exists);
    return exists;
}

bool VoiceOnePlaying() {
    std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
    const platform::SoundSlot* s = Player1.VoiceSegments[0];
    return s != nullptr && SegmentPlaying(s);
}

void PlayFrameSound(int slot) {
    EnemySlot& e = EnemySlots[slot];
    const int32_t kind = e.Kind;
    char path[100];
    std::snprintf(path, sizeof path, "%dA%d\\%s_%03d.ot", kind % 100, kind / 100, e.ActionName,
                  static_cast<int>(e.Frame));
    const std::string key = std::to_string(kind) + ":" + path;
    if (key == LastSoundKey[slot]) return;  // the same picture is still shown
    LastSoundKey[slot] = key;
    if (!FrameSoundExistsImpl(path)) return;
    PlayComputerSide(path);
    const int32_t action = e.Action;
    const bool voiced = (kind == 11 && action == 71) || (kind == 21 && action == 71) || (kind == 22 && action == 71) ||
                        (kind == 23 && action == 71) || (kind == 21 && action == 72) || (kind == 1 && action == 73) ||
                        (kind == 1 && action == 56) || (kind == 1 && action == 71);
    const int32_t r = FrameRandom;
    if (voiced && !VoiceOnePlaying() && r % 3 == 1) {
        char voice[64];
        std::snprintf(voice, sizeof voice, "common\\ot\\fv_%03d.ot", static_cast<int>(r % 11 + 1));
        PlayFirst(voice, 0);
    }
}

// ------------------------------------------------------------------ timing
void TimeFrames(int slot) {
    EnemySlot& e = EnemySlots[slot];
    const int32_t action = e.Action;
    const int32_t s = e.HitStun;
    const int32_t n = Frames(e);
    const int32_t t = e.Tick;
    int32_t frame = t;
    if (OneOf(action, {5, 23, 43, 83})) {
        if (s > n) {
            if (t <= n / 2) frame = t;
            else if (t <= s + 1 - n / 2) frame = n / 2 + 1;
            else frame = n - s + t;
        } else {
            frame = t <= s / 2 ? t : n - s + t;
        }
    } else if (OneOf(action, {6, 24, 82})) {
        if (t < n - 5) frame = t;
        else if (t <= s + n - 5) frame = n - 5;
        else frame = t - s;
    } else if (action == 44) {
        const int32_t step = 9 * PushStep;
        const int32_t facing = e.Facing;
        int32_t x = e.Pos.X;
        const bool canSlide = (facing == 1 && x < FieldRight - step) || (facing == -1 && x > FieldLeft + step);
        if (canSlide) {
            x += facing == 1 ? step : -step;
            const int32_t gap = facing == 1 ? FieldRight - x : x - FieldLeft;
            frame = e.Frame;
            if (gap <= step) frame = 4;
            else if (gap <= 2 * step) frame = 3;
            else if (frame > 2) frame = 2;
        } else {
            if (t < 5) frame = t;
            else if (t <= s + 5) frame = 5;
            else frame = t - s;
        }
        if (x < FieldLeft) x = FieldLeft;
        if (x > FieldRight) x = FieldRight;
        e.Pos.X = x;
    } else if (action == 45 || action == 46) {
        if (e.HeldByFighter) {
            if (t >= n) e.Tick = n - 1;
        } else {
            e.Action = 0;
            e.Tick = 0;
        }
    }
    if (frame > n) frame = n;
    if (frame < 1) frame = 1;
    e.Frame = frame;
}

// The fighter nearer in x (player 1 on a tie).
FighterState& NearerInX(int32_t x) {
    const int64_t d1 = static_cast<int64_t>(x - Player1.PosX) * (x - Player1.PosX);
    const int64_t d2 = static_cast<int64_t>(x - Player2.PosX) * (x - Player2.PosX);
    return d2 < d1 ? Player2 : Player1;
}

void EndOfAction(int slot) {
    EnemySlot& e = EnemySlots[slot];
    const int32_t action = e.Action;
    const bool atEnd = e.Frame >= Frames(e) || (action == 58 && e.Pos.Y >= e.GroundY);
    if (!atEnd) return;
    const int32_t life = e.Life % 10000;
    if (action != 33 && life <= 0) {
        e.Action = 33;
        const int32_t number = e.Kind % 100;
        if (number == 22 || number == 23) PlayComputerSide("common\\ot\\ground.ot");
    } else if (action == 33 && life <= 0) {
        if (e.Tick >= 50) {
            e.Kind = 0;
            e.Tick = 0;
        }
    } else if (action != 45 && action != 46) {
        e.Action = 0;
        e.Tick = 0;
        const FighterState& f = NearerInX(e.Pos.X);
        const int32_t facing = e.Pos.X >= f.PosX ? 1 : -1;
        if (facing != e.Facing) {
            e.Facing = facing;
            if (e.Kind % 100 == 22) e.Action = 85;
        }
    }
}

bool InPushSet(int32_t a) { return OneOf(a, {0, 1, 2, 5, 6, 7, 8, 10, 11, 19, 20, 21, 23, 24, 26, 27, 29, 30, 58}); }

int32_t Zoom() {
    const int32_t z = ZoomDenominator;
    return z < 1 ? 1 : z;
}

} // namespace

void AnimateEnemy(int slot) {
    if (slot < 0 || slot >= EnemySlotCount) return;
    EnemySlot& e = EnemySlots[slot];
    FighterState& h = HumanFighter();

    // 1. A grab sits on the human fighter.
    if (e.AttackData[EnemyAttackKind] == 10) {
        h.Action = kActionNone;
        h.HeldByGrab = 1;
        e.Pos.X = static_cast<int32_t>(h.PosX);
        e.Pos.Y = static_cast<int32_t>(h.PosY);
        e.GroundY = static_cast<int32_t>(h.PosY);
        e.Scale = static_cast<int32_t>(h.Scale);
    }

    // 2. Ticks since the action began.
    if (e.Action != e.PrevAction || e.Frame > Frames(e) || e.Tick > 999) e.Tick = 0;
    e.Tick += 1;
    e.Frame = static_cast<int32_t>(e.Tick);
    e.PrevAction = e.Action;

    // 3. Which picture this tick shows.
    TimeFrames(slot);

    // 4. Hits from a fighter holding or throwing the enemy.
    const bool swung = e.Action == 45 || e.Action == 46;
    auto near = [&](const FighterState& f) {
        const int64_t dx = e.Pos.X - f.PosX;
        const int64_t dy = e.Pos.Y - f.PosY;
        return dx * dx + dy * dy <= 22500;
    };
    char path[120];
    if (HumanSide <= 1 && ((Player1.ThrowPhase == 3 && near(Player1)) || swung)) {
        std::snprintf(path, sizeof path, "%s%d\\%s_ept_%03d.txt", Player1.FighterId, static_cast<int>(Player1.Form),
                      Player1.ActionName, static_cast<int>(Player1.FrameNo));
        FApplyHitEffectToEnemy(path, slot);
    }
    if ((HumanSide == 2 || HumanSide == 0) && ((Player2.ThrowPhase == 3 && near(Player2)) || swung)) {
        std::snprintf(path, sizeof path, "%s%d\\%s_ept_%03d.txt", Player2.FighterId, static_cast<int>(Player2.Form),
                      Player2.ActionName, static_cast<int>(Player2.FrameNo));
        SApplyHitEffectToEnemy(path, slot);
    }

    // 5. The frame picture.
    UpdateFramePicture(slot);

    // 6. End of the action.
    EndOfAction(slot);

    // 7. Frame sounds.
    if (!FreezeRuns() && e.Kind != 0) PlayFrameSound(slot);

    // 8. Body push.
    if (e.HeldByFighter == 0) PushEnemy(slot);
}

void PushEnemy(int slot) {
    if (slot < 0 || slot >= EnemySlotCount) return;
    EnemySlot& e = EnemySlots[slot];
    FighterState& h = HumanFighter();
    const int64_t z = Zoom();
    const int64_t stage = StageScale;
    const int64_t base = (e.Kind == 21 || e.Kind == 11) ? 6400 : 8100;
    const int64_t r2 = base * stage / z * stage / z;
    if (!InPushSet(h.Action) || !InPushSet(e.Action)) return;
    const int64_t dx = static_cast<int64_t>(h.PosX) - e.Pos.X;
    if (dx * dx > r2) return;
    if (!(h.PosY == h.GroundY || h.OnGround)) return;
    if (e.Pos.Y != e.GroundY) return;
    const int32_t step = PushStep;
    if (h.PosX < e.Pos.X) {
        h.PosX -= step;
        e.Pos.X += step;
    } else {
        h.PosX += step;
        e.Pos.X -= step;
    }
}

void MoveEnemyByPattern(int slot) {
    if (slot < 0 || slot >= EnemySlotCount) return;
    EnemySlot& e = EnemySlots[slot];
    const int32_t x0 = e.Pos.X, y0 = e.Pos.Y;
    const int32_t q = e.Speed / 3;
    const int32_t kind = e.Kind;
    char path[100];
    std::snprintf(path, sizeof path, "%dA%d\\%s_pt_%03d.txt", kind % 100, kind / 100, e.ActionName,
                  static_cast<int>(e.Frame));
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (block) {
        int32_t v[3] = {};
        ReadBlockInts(*block, v, 3);
        const int32_t dx = v[0], dy = v[1], attackKind = v[2];
        e.AttackData[EnemyAttackKind] = attackKind;
        const int32_t action = e.Action;
        const int32_t facing = e.Facing;
        // Offsets come from data files: positions are worked out in 64 bits and held within 32.
        int64_t x = x0, y = y0;
        if (action == 47 && e.Frame == 1) {
            if (x >= LogicalWidth / 2) {
                if (dx != 0) x = static_cast<int64_t>(LogicalWidth) - dx;
            } else if (dx != 0) {
                x = dx;
            }
            if (dy != 0) y = dy;
        } else if (OneOf(action, {32, 48, 49, 50}) && e.Frame >= e.FrameCount - 1) {
            x += static_cast<int64_t>((facing * q) / 4) * dx * 3;
            if (dy != 0) y = dy;
        } else if (action == 57) {
            const FighterState& h = HumanFighter();
            x = static_cast<int64_t>(h.PosX) + dx;
            y = static_cast<int64_t>(h.PosY) + dy;
        } else {
            x += static_cast<int64_t>(facing) * q * dx * 3 / 6;
            y += static_cast<int64_t>(q) * dy * 3 / 6;
            if (x <= FieldLeft) x = FieldLeft + 2 * EdgeMargin;
            if (x >= FieldRight) x = FieldRight - 2 * EdgeMargin;
            if (y <= FieldTop) y = FieldTop + 2 * EdgeMargin;
            if (y >= FieldBottom) y = FieldBottom - 2 * EdgeMargin;
        }
        e.Pos.X = static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
        e.Pos.Y = static_cast<int32_t>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));

        // Option start on the computer side.
        int32_t letter = 0;
        switch (attackKind) {
        case 5: letter = 'A'; break;
        case 6: letter = 'D'; break;
        case 8: letter = 'B'; break;
        case 11: letter = 'E'; break;
        default: break;
        }
        if (letter != 0) {
            FighterState& c = Fighter(HumanSide <= 1 ? 2 : 1);
            if (c.Opt1Phase == 0) {
                c.Opt1Phase = 1;
                c.Opt1Letter = letter;
                c.Opt1Owner = slot;
            } else if (c.Opt2Phase == 0) {
                c.Opt2Phase = 1;
                c.Opt2Letter = letter;
                c.Opt2Owner = slot;
            }
        }
    }
    if (IsInPolygon(MyPoint_head, e.Pos.X, e.Pos.Y) == 0) {
        e.Pos.X = x0;
        e.Pos.Y = y0;
    }
}

void StepEnemyRepeat(int slot) {
    if (slot < 0 || slot >= EnemySlotCount) return;
    EnemySlot& e = EnemySlots[slot];
    const int32_t x = e.Pos.X, y = e.Pos.Y;
    auto dist = [&](const FighterState& f) {
        const int64_t dx = x - f.PosX;
        const int64_t dy = y - f.PosY;
        return dx * dx + dy * dy;
    };
    const bool second = HumanSide == 2 || (HumanSide != 1 && dist(Player1) >= dist(Player2));
    FighterState& f = second ? Player2 : Player1;
    const int32_t kind = e.Kind;

    char own[100];
    std::snprintf(own, sizeof own, "%dA%d\\%s_repeat_%03d.txt", kind % 100, kind / 100, e.ActionName,
                  static_cast<int>(e.Frame));
    char path[120];
    const bool pairedThrow = f.Action == 67;
    if (pairedThrow) {
        if (!second)
            std::snprintf(path, sizeof path, "%s%d\\%s_repeat_%03d.txt", f.FighterId, static_cast<int>(f.Form),
                          f.ActionName, static_cast<int>(f.FrameNo));
        else
            std::snprintf(path, sizeof path, "%s0\\%s_repeat_%03d.txt", f.FighterId, f.ActionName,
                          static_cast<int>(f.FrameNo));
    } else {
        std::snprintf(path, sizeof path, "%s", own);
    }
    if (e.Action != e.PrevAction) e.RepeatCount = 0;

    int32_t target = 0, count = 0;
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block && pairedThrow) block = FindCachedBlock(own);
    if (block) {
        int32_t v[2] = {};
        ReadBlockInts(*block, v, 2);
        target = v[0];
        count = v[1];
    }
    if (e.Action == 67 || e.Action == 57) {
        char srepeat[100];
        std::snprintf(srepeat, sizeof srepeat, "%dA%d\\%s_srepeat_%03d.txt", kind % 100, kind / 100, e.ActionName,
                      static_cast<int>(e.Frame));
        std::shared_ptr<const FileBlock> s = FindCachedBlock(srepeat);
        if (s) {
            int32_t v[2] = {};
            ReadBlockInts(*s, v, 2);
            target = v[0];
            count = v[1];
        }
    }
    if (count != 0) {
        const int32_t fa = f.Action;
        const bool fHit = fa == 5 || fa == 23 || ((fa == 6 || fa == 24) && f.FrameCount - 6 >= f.DownFrameCounter) ||
                          OneOf(fa, {43, 44, 45, 46, 51, 52});
        if (e.Frame < target && e.AttackData[EnemyHoldFlag] == 1 && fHit) e.RepeatCount = 100;
        if (e.RepeatCount < count) {
            e.Tick = target;
            e.RepeatCount += 1;
        } else {
            e.RepeatCount = 0;
        }
    }
    if (FreezeRuns()) e.Tick -= 1;
}

void ReleaseEnemyTextures() {
    {
        std::lock_guard<SceneLock> render(RenderLock);
        for (int i = 0; i < EnemySlotCount; ++i) {
            platform::Texture* old = EnemySlots[i].EnemyTexture.exchange(nullptr);
            if (Showing[i].Texture && Showing[i].Texture != old) platform::ReleaseTexture(Showing[i].Texture);
            platform::ReleaseTexture(old);
            Showing[i] = SlotPicture{};
        }
        Decoded.Clear();
    }
    ResetEnemySoundLookups();
}

bool EnemyFrameSoundExists(const char* path) { return path && FrameSoundExistsImpl(path); }

void ResetEnemySoundLookups() {
    std::lock_guard<std::mutex> lock(SoundLookupLock);
    SoundExists.clear();
    for (std::string& k : LastSoundKey) k.clear();
}
