// Drawing an enemy slot and its life bar, on the window thread.
//
// Call both inside the frame's sprite batch, holding RoundLock (and the render lock, which the
// window thread holds from the batch's begin to the present): drawing writes a few fields of
// the record (a thrown enemy's position and facing, the end of an enemy's grab, a life with no
// maximum), and RoundLock makes those writes safe against the round thread.
#pragma once

// The enemy with its ground shadow and its tint layer; nothing while the slot has no texture.
void DrawEnemy(int slot);
// The enemy's life bar under its feet (from the head-up display atlas); nothing without the
// atlas or for the kind that shows no bar.
void DrawEnemyLife(int slot);
