#include "shell/Locks.h"

#include "platform/MessageBox.h"

SceneLock RoundLock;
SceneLock RenderLock;

void SceneLock::lock() {
    m_.lock();
    platform::HoldBoxes();
}

bool SceneLock::try_lock() {
    if (!m_.try_lock()) return false;
    platform::HoldBoxes();
    return true;
}

void SceneLock::unlock() {
    m_.unlock();
    // Boxes held meanwhile show now, unless the thread still holds the other lock.
    platform::ReleaseHeldBoxes();
}
