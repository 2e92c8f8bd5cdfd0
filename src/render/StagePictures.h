// The two scene pictures: the stage picture (the sheet every stage layer, stage object and the
// background are cut from; on the title screen the title picture) and the event picture of a
// story scene (on the title screen the standing figure), their loaders that the mode threads
// call once per tick, the loading and closing backdrops, and the title's standing figure.
//
// Threads: the loaders run on the mode threads. A picture is decoded only when its path changes;
// the new texture is made first, then put in its slot and the old one released while holding
// RenderLock, so the window thread (which draws under RenderLock) never meets a released
// texture. DrawLoadingBackdrop and DrawTitleStand run on the window thread inside the frame.
#pragma once
#include <cstdint>

#include "state/Shared.h"
#include "platform/Graphics.h"

constexpr int PicturePathSize = 256;

// The stage picture and what its file said; LoadedStagePath is the path last looked up for it.
extern platform::Texture* StageTexture;
extern platform::ImageInfo StageImageInfo;
extern char LoadedStagePath[PicturePathSize];

// The event picture of a story scene and the path last looked up for it.
extern platform::Texture* EventTexture;
extern platform::ImageInfo EventImageInfo;
extern char LoadedEventPath[PicturePathSize];

// Picture number of the event picture path (1 after Init).
extern Shared<int32_t> EventPictureNo;
// Offset of the event picture (the drama code clears it to (0, 0)).
struct PictureOffset {
    int32_t x = 0;
    int32_t y = 0;
};
extern PictureOffset EventPictureOffset;
// The same records under the names the drama and story code use.
extern Shared<int32_t>& EventPicNo;
extern int32_t& DramaPicOffsetX;
extern int32_t& DramaPicOffsetY;
// Rotation (degrees) of the title's standing figure, from the title stand file.
extern Shared<int32_t> StandRotation;

// The stage picture of the current scene folder and kind; also counts the stage layers' frames
// when a new picture arrives during the pre-round loading. The argument has no effect.
// Mode threads; takes RenderLock itself for the hand-over: do not call it while holding it.
void LoadStageBackground(int flag);
// The event picture of the current drama page (on the title: the standing figure's steps).
// The argument (the set's result code) is not used. Mode threads; takes RenderLock itself.
void LoadEventPicture(int resultCode);
// Black clear, then the loading backdrop (before the first load ends) or the closing backdrop
// (while the program quits), fitted to the window. Window thread.
void DrawLoadingBackdrop();
// The title screen's standing figure (EventTexture). Window thread.
void DrawTitleStand();

// The fit factor of a full-window picture of w x h: by the width when the window is narrower
// than 4:3, else by the height. 0 for an empty picture.
float WindowFitScale(uint32_t w, uint32_t h);

// Releases both pictures and puts the globals back to their start values (tests).
void ResetStagePictures();
