/*
 * Brings every story global back to its start value by calling each story module's own reset in
 * turn.
 */
#include "story/StoryProgress.h"

#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/EventActor.h"
#include "story/Talk.h"

void ResetStory() {
    ResetDramaState();
    ResetStoryWords();
    ResetGymState();
    ResetDramaMeters();
    ResetEventActors();
    ResetTalk();
}
