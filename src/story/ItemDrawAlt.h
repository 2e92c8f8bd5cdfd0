// The second item-object drawer: steps a slot's frame, reads its pattern line, moves or places
// the object, draws it from the item sheet and plays the frame's sound. Items lying on the
// ground keep their place and are drawn relative to the camera; no zoom or screen scale is
// applied to sizes. Nothing in the game draws with it.
#pragma once

void DrawItemObjectAlt(int slot);
