// The title thread's steps (ThreadFunc5 and its tick are declared in flow/ModeThreads.h).
#pragma once
#include "platform/Window.h"

// The title's start after it took "Title": option calls, cursor, fighters, the save test that
// locks the menu, the flags, the music and the moving parts.
void TitleBegin(platform::WindowHandle window);
// The menu is locked on the new game (no save file at the start).
bool TitleMenuLocked();
