// The hit primitives in one place: box files, placement and overlap (Boxes.h); damage, combo,
// gauges, score, armour and chip damage (Gauge.h); hit effects (HitEffects.h). The contact
// checks, the command interpreters and the computer opponents include this header.
#pragma once
#include "combat/Boxes.h"
#include "combat/Gauge.h"
#include "combat/HitEffects.h"
