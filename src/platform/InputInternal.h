// Input internals shared inside the platform layer only.
#pragma once
#include <SDL.h>

namespace platform::detail {

// The window loop hands every SDL event to the input layer (keys, focus, mouse, pads, and the
// input layer's own requests to clip, warp or show the cursor, which must run on this thread).
void InputOnSdlEvent(const SDL_Event& event);
// A dialog, box or menu over the frame took this event: a press in it is not kept for the game.
void InputOnOverlayTook(const SDL_Event& event);

// Tests only. The hook is called between the steps of a read and of a key's change, so a test
// can act as the other thread at exactly that moment (null: no call, as in the game).
void SetInputStepHook(void (*hook)());
// Tests only: the real devices' keys and buttons as at start-up (nothing held, focus here).
void ResetInputDevices();

// SDL scancode -> Windows virtual-key code (0 when the key has none).
int VirtualKeyFromScancode(SDL_Scancode sc);

}  // namespace platform::detail
