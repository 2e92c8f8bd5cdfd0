// Drawing internals between the device and the font (platform layer only).
#pragma once
#include <cstddef>
#include "platform/Graphics.h"

namespace platform::detail {

// Clips the following draws to a back-buffer rectangle within the frame's clip; null goes back
// to that. False when nothing of the rectangle lies inside it (nothing may be drawn; the clip
// stays as it was).
bool SetClip(const RectI* rect);
// Called by BeginBatch (the font ages its cache of rendered lines per frame).
void OnBatchBegin();
// Whether a draw of a fully opaque part at full alpha may copy instead of blending (on by
// default; tests turn it off to compare the two).
void SetOpaqueCopyPath(bool on);
// Whether stretched and mirrored draws on the headless renderer go through the cache of
// stretched copies, and whether work hidden under a later full-screen copy is dropped (both on
// by default; tests turn them off to compare).
void SetStretchCachePath(bool on);
void SetCoverSkip(bool on);
// Number of stretched copies held (tests).
size_t StretchCacheEntries();
// Drops every texture's copy in the renderer and every stretched copy, as if each picture had
// just been made: the next frame uploads and stretches anew (benchmarks of that first frame).
void ForgetDrawnCopies();

}  // namespace platform::detail
