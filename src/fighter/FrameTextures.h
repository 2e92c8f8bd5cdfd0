// Frame textures of the fighters.
//
// Every fighter shows one picture at a time: the current frame of its current action. The
// frame steppers decide each tick which frame to show, build its path
// ("<code><form>\<action>_<nnn>.abdc") and hand it to the frame loader, which turns the cached
// picture file into the fighter's texture. Missing frames fall back: first to frame 001 of the
// action (the action family's counter restarts), then to form 0 (the fighter loses its armour
// break form), and finally the previous picture simply stays.
//
// Picture layout: the upper half is the body, the lower half a tint layer drawn in the
// player's colour. Fighters 1, 3, 11, 13 and 21 have no tint half: their recorded height is
// doubled, so the renderer's "upper half" is the whole picture.
//
// Threads. The loaders run on the mode thread, the renderer draws on the window thread. A
// fighter's texture, its image size (doubling applied) and the path it came from form one
// published unit (`FrameUnit`): the loader builds it completely and swaps it in under the
// render lock and the fighter's unit lock; the renderer takes a counted reference with
// AcquireFrameUnit and keeps it while it draws, so a texture is never released under it.
// The fighter record's FrameTexture / ImageInfo fields mirror the current unit for readers that
// look at the record directly (they change only under the render lock).
// Each picture file is decoded once per cached block, not every tick: the decoded textures are
// kept by path (and dropped when the file cache hands out a different block for the path).
#pragma once
#include <cstdint>
#include <memory>

namespace platform {
class Texture;
}

struct FrameUnit {
    platform::Texture* Texture = nullptr; // one reference owned by the unit
    int32_t Width = 0;
    int32_t Height = 0; // doubled for the fighters whose pictures have no tint half
    char Path[100] = {};
    FrameUnit() = default;
    FrameUnit(const FrameUnit&) = delete;
    FrameUnit& operator=(const FrameUnit&) = delete;
    ~FrameUnit();
};

// The unit a fighter shows now (null when none). Hold the reference while drawing.
std::shared_ptr<const FrameUnit> AcquireFrameUnit(int side);

// Fighter numbers whose frame pictures have no tint half (height doubled at load).
bool FighterHasNoTintHalf(int32_t fighterNo);

// The frame loader: path = the frame path built by the caller, family = action code naming the
// frame counter to restart when the frame is missing. Takes the render lock (and the fighter's
// unit lock) only around the swap: call it, and every stepper, without holding the render lock.
void FLoadFrameTexture(const char* path, int32_t family);
void SLoadFrameTexture(const char* path, int32_t family);
void LoadFrameTexture(int side, const char* path, int32_t family);

// Looks the picture up in the file cache and, when found, makes it the fighter's frame
// (height doubling included). False when the file is not cached (nothing changes). A cached
// file that is not a picture releases the old frame and leaves none (as a failed creation).
// Takes the render lock itself.
bool ReplaceFrameTexture(int side, const char* path);

// Releases the textures whose owner has become idle: both frames during the ending picture
// show, the effect textures of a fighter without an effect, and option textures 0..9 when both
// option lists are empty. Takes the render lock itself: call it without holding it (the
// *Locked form is for callers that already hold the render lock).
void ReleaseFightTextures();
void ReleaseFightTexturesLocked();

// Drops both fighters' frames (render lock taken inside).
void ReleaseFrameTexture(int side);

// Forgets the decoded pictures and both fighters' frames (tests, return to the title).
void ResetFrameTextures();
