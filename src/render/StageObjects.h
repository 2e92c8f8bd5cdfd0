// Stage objects: the frame line of an object and the drawing of one object (the record is
// state/StageObjects.h). Window thread inside the frame; the draw writes the object's ScreenPos.
#pragma once
#include <cstddef>
#include <cstdint>

#include "state/StageObjects.h"

// One frame of an object: the ten numbers of its frame file.
struct ObjectLine {
    int32_t X = 0, Y = 0;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    float Scale = 1.0f;
    int32_t Rotation = 0;
    int32_t Depth = 0;
    int32_t Motion = 0;  // odd: a moving object placed at its Anchor
};

// Parses an object line from at most `size` bytes. Values the text does not hold keep their
// defaults. Returns the number of values read.
int ParseObjectLine(const char* data, size_t size, ObjectLine& line);
// The object number of a slot in a room: room x 100 + slot mod 32.
int32_t StageObjectNumber(int slot, int room);

// Draws object `slot` (0..63) of `room`. Nothing while the stage picture is absent or the
// object's frame file is not cached.
void DrawStageObject(int slot, int room);

