// The members: one decision routine per fighter, each a set of tables and hooks on the common
// frame (ComFrame.h), called by the side step with (side 1 or 2, ComRandom).
#pragma once
#include <cstdint>

void ComAI1A(int side, int32_t comRandom);
void ComAI3A(int side, int32_t comRandom);
void ComAI4A(int side, int32_t comRandom);
void ComAI7A(int side, int32_t comRandom);
void ComAI9A(int side, int32_t comRandom);
void ComAI10A(int side, int32_t comRandom);
void ComAI11A(int side, int32_t comRandom);
void ComAI12A(int side, int32_t comRandom);
void ComAI13A(int side, int32_t comRandom);
void ComAI21A(int side, int32_t comRandom);
void ComAI14A(int side, int32_t comRandom);
void ComAI5A(int side, int32_t comRandom);
void ComAI6A(int side, int32_t comRandom);
void ComAI8A(int side, int32_t comRandom);
void ComAI8AForm1(int side, int32_t comRandom);
void ComAI15A(int side, int32_t comRandom);
void ComAI16A(int side, int32_t comRandom);
void ComAI17A(int side, int32_t comRandom);
void ComAI18A(int side, int32_t comRandom);
void ComAI19A(int side, int32_t comRandom);
void ComAI20A(int side, int32_t comRandom);
// Fighter 2A and every fighter without a member of its own.
void ComAIDefault(int side, int32_t comRandom);

// The 1A throw follow-up after its write-back (FrameRandom % 3 for both sides).
void FComThrowFollowUp(int32_t comRandom);
void SComThrowFollowUp(int32_t comRandom);
