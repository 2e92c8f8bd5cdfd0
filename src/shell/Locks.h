// The game's locks, always taken in this order:
//   "Title" baton (flow) -> RoundLock -> RenderLock -> short locks (cache, sound, text, the
//   fighters' frame units, ZoomLock in fighter/Zoom.h).
// Never hold RoundLock or RenderLock while waiting for "Title", for another thread, or sleeping.
#pragma once
#include <mutex>

// Guards the territory lists, the cut line, the field rectangle and pictures, the enemy slots.
extern std::mutex RoundLock;
// Guards the device, sprite batcher, font, every texture and the clearing of the file cache.
// The window thread holds it from the sprite batch's begin to the present.
extern std::mutex RenderLock;
