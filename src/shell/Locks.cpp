#include "shell/Locks.h"

std::mutex RoundLock;
std::mutex RenderLock;
