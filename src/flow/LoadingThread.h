// The pre-round loading thread's steps (ThreadFunc8 and its tick are in flow/ModeThreads.h).
#pragma once
#include <cstdint>

// Kind of enemy slot 0 by the round block: b = (round - 1) / 5, modulo 3 above 2; b 0: the
// story stage + 20 (21 at stage 0), b 1: 22, b 2: 23.
int32_t LeadEnemyKind(int32_t roundCount, int32_t storyStage);
// Number of forms (from 0) whose packs are loaded for a fighter: 1 for the single-form fighters,
// 1 or 2 for "6A" (2 when either side's skills have a bit of 0xF4240), else 4.
int FormsToLoad(const char* fighterId, int32_t skillsEither);
// The start before the status screen: music, fade, save records, lead enemy, scene folders.
void LoadingBegin();
// The status screen's set-up: font, flags, colours, stage.
void LoadingShowStatus();
// Loads both fighters' pack sets form by form.
void LoadFighterPacks();
