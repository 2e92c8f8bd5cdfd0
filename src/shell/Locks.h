// The game's locks, always taken in this order:
//   "Title" baton (flow) -> RoundLock -> RenderLock -> short locks (cache, sound, text, the
//   fighters' frame units, ZoomLock in state/Zoom.h).
// Never hold RoundLock or RenderLock while waiting for "Title", for another thread, or sleeping.
//
// The window thread needs both locks for every frame it paints, and a message box asked for on a
// mode thread is shown by the window thread. So while a thread holds either lock, the OK boxes it
// asks for are collected and shown only once it has let go of both (platform::HoldBoxes).
#pragma once
#include <mutex>

class SceneLock {
public:
    void lock();
    bool try_lock();
    void unlock();

private:
    std::mutex m_;
};

// Guards the territory lists, the cut line, the field rectangle and pictures, the enemy slots.
extern SceneLock RoundLock;
// Guards the device, sprite batcher, font, every texture and the clearing of the file cache.
// The window thread holds it from the sprite batch's begin to the present.
extern SceneLock RenderLock;
