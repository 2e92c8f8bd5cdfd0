// The ending picture show: up to ten pictures, each three layers cut from the one picture
// "common\event0\drama100_001.abdc" and placed by "common\event0\drama100_%dpt_%03d.txt" (layer,
// picture), faded in and out in a fixed rhythm; after every second picture a clip of the
// player's fighter plays between the backdrop layer and the front layers.
//
// State: k = EventFade / 1000 is the picture (from 1), EventFade % 1000 the front layers' alpha,
// DOc[0] the phase: 0 fading in, 1 fading out, 2 fighter clip, 3 clip ended, 4 fading in,
// 5 fading out.
//
// Threads: runs on the window thread inside the scene drawing; the drama thread plays the clip,
// skips to picture 9 and ends the show on its own tick.
#pragma once

// Steps the show and draws layer 0 (backdrop), 1 or 2. Nothing without the event picture; raises
// EventEnd and draws nothing when picture 1 has no line for the layer.
void DrawEndingPicture(int layer);
// The fit factor of the show's pictures for a layer line scale (exactly 1.0 = fit the screen).
float EndingScale(float lineScale);
