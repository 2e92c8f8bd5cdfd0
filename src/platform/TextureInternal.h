// Drawing internals between the device and the font (platform layer only).
#pragma once
#include "platform/Graphics.h"

namespace platform::detail {

// Clips the following draws to a back-buffer rectangle; null removes the clip.
bool SetClip(const RectI* rect);
// Called by BeginBatch (the font ages its cache of rendered lines per frame).
void OnBatchBegin();
// Whether a draw of a fully opaque part at full alpha may copy instead of blending (on by
// default; tests turn it off to compare the two).
void SetOpaqueCopyPath(bool on);

}  // namespace platform::detail
