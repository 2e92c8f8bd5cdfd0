// Which mode threads run, as the scene drawing asks it. Tests can make a thread count as
// running (or not) without starting it.
#pragma once

enum class SceneThread { Round, Gym, Story, Title, Gallery, Loading };

bool SceneThreadRunning(SceneThread t);
// state 1: counts as running, 0: counts as not running, -1: ask the real thread.
void SetSceneThreadOverride(SceneThread t, int state);
void ResetSceneThreadOverrides();
