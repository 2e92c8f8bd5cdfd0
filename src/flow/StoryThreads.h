// The story-scene thread (ThreadFunc4) and the drama gallery thread (ThreadFunc6).
//
// ThreadFunc4 follows every round set: it plays the drama the set's result selects, lets the
// player switch into a mouse-driven touch mode (the OK button or a left click; the cancel button
// or a right click leaves it), turns pages, shows the ending picture show with its sunset and
// fireworks after the final dramas, saves the human side's progress and returns to the title,
// or hands back to the round thread after a lost set with a continue.
//
// ThreadFunc6 is the drama gallery started from the title: without the extra content it shows a
// fixed two-picture scene (left and right switch the picture); with it the player chooses
// dramas to replay. Every tick it also runs the hidden button sequences. Leaving always opens
// the extra content for the next visit.
//
// Each thread keeps its per-tick body as a function so tests can step it directly.
#pragma once
#include <cstdint>

#include "platform/Window.h"

// What a tick asks of its thread.
enum class StoryTickResult {
    Continue, // go on with the next tick
    Leave,    // the scene ended: run the thread's exit
    Title,    // F2 or Esc: back to the title (already handled)
    Quit,     // QuitRequested: release "Title" and end
};

// Dramas whose leaving of touch mode also acts on the scene (the click is not swallowed).
bool InLeaveTouchList(const char* dramaName);
// Dramas after which the advance starts the ending picture show.
bool InEndingList(const char* dramaName);
// The pause box: logical rectangle x 1003..1023, y 626..646 mapped to client pixels by the
// screen scale, the letterbox offset and MouseScale.
bool InPauseBox(int32_t clientX, int32_t clientY);

// Adventure dramas are searched for at most up to the next multiple of ten.
constexpr int kAdventureSearchLimit = 10;

// --- the story-scene thread
uint32_t ThreadFunc4(platform::WindowHandle window);
// Start steps after "Title" was taken (variants, effect objects, font, flags, first page,
// music, packs, actor 0, enlargement, drama code).
void StoryStart();
StoryTickResult StoryTick(platform::WindowHandle window);
// One step of the ending picture show (DramaNo 100).
void EndingShowStep();
// Starts the ending show (the advance in a drama of the ending list).
void StartEndingShow(bool parkCursorAndFreeEffects);
// The exit after the loop: retry, save and return to the title.
void StoryExit(platform::WindowHandle window);

// --- the gallery thread
uint32_t ThreadFunc6(platform::WindowHandle window);
void GalleryStart();
StoryTickResult GalleryTick(platform::WindowHandle window);
// Leaves the gallery: clears the scene, opens the extra content, starts the title.
void GalleryLeave(platform::WindowHandle window);

// Start values of this file's own state (tests).
void ResetStoryThreads();
