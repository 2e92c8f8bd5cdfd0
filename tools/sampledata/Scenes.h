// Generated pictures that a player plays for: the round's field and reward pictures, the story
// pages and the gallery's scenes. Each is a little scene a person recognises at a glance (a
// harbour, a meadow, a night town, a fighter's portrait with a speech balloon ...), drawn with
// gradients, shapes and a few words, and busy all over, so that whatever part of a picture a
// capture uncovers shows something of it.
#pragma once
#include <cstdint>
#include <string>

#include "Writers.h"

namespace sampledata {

// The landscapes, in the order of the round's pictures.
enum class Landscape {
    Harbour, Meadow, Desert, NightTown, Mountains, Tower, Forest, Snow, Volcano, Lagoon, Sunset, Count
};

// Where a landscape's caption goes: large at the top left (a title, as on the ending show), or
// at the foot, bottom left or bottom right: a round's field fitted to the screen has the head-up
// display across its top (portrait, life bars, clock, capture bar), so its caption stays clear of
// it and sized for the screen. The field and the reward of one round take the two corners of the
// foot, so a capture never shows half of each caption at one place.
enum class CaptionPlace { TopLeft, Foot, FootRight };

// A landscape filling a w x h picture (any shape: wide, tall or 4:3), with the caption written
// where `place` says (an empty caption writes nothing).
Canvas LandscapePicture(int w, int h, Landscape kind, const std::string& caption,
                        CaptionPlace place = CaptionPlace::TopLeft);

// A story page: fighter n's portrait in a room or outdoors (the scene changes with the drama and
// the page), its face's expression and pose changing with `frame`, and a speech balloon holding
// `words`, at the top right, or with `balloonLow` at the foot on the right. Like a picture in a
// book, it carries no label of its own. The two pictures a round shows (its field and reward) never
// carry words at the same place: a capture would show half of each (the second page of a round's
// drama holds its balloon low).
Canvas StoryPage(int w, int h, int fighter, int drama, int frame, const std::string& words, bool balloonLow = false);

// Fighter n standing at full length on a clear ground, like a fighter's or an enemy's frame (no
// label drawn into it), in clothes of the given colour; its face, tilt and a waving hand change
// with `frame`. A drama's frames stand in the story room this way, and the gallery shows one not
// yet seen as the figure's black silhouette.
Canvas StoryFigure(int w, int h, int fighter, uint32_t clothes, int frame);

// The same figure standing in a story page's scene (the backdrop chosen by `scene` as StoryPage's
// `drama`), left of the middle, with a speech balloon holding `words`, framed: an opaque picture,
// like a story page, for the frames a round also plays for.
Canvas StoryFigureScene(int w, int h, int fighter, int scene, uint32_t clothes, int frame, const std::string& words,
                        bool balloonLow = false);

} // namespace sampledata
