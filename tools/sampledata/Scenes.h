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

// A landscape filling a w x h picture (any shape: wide, tall or 4:3), with the caption written in
// large letters near the top left.
Canvas LandscapePicture(int w, int h, Landscape kind, const std::string& caption);

// A story page: fighter n's portrait in a room or outdoors (the scene changes with the drama and
// the page), its face's expression and pose changing with `frame`, and a speech balloon holding
// `words`. `title` is written at the top left (for instance "3A DRAMA 2").
Canvas StoryPage(int w, int h, int fighter, int drama, int frame, const std::string& title, const std::string& words);

} // namespace sampledata
