#include "render/RoundSceneMin.h"

#include "fighter/FighterState.h"
#include "platform/Clock.h"
#include "territory/Round.h"

__attribute__((weak)) void DrawHud() {
    if (Player1.Freeze != 0 || Player2.Freeze != 0) return;
    const uint32_t elapsed = platform::TimeMs() - static_cast<uint32_t>(ClockStartTime.load());
    int64_t seconds = static_cast<int64_t>(elapsed / 1000u);
    if (seconds > TimeLimit) seconds = TimeLimit;
    RoundSeconds = static_cast<int32_t>(seconds);
}
__attribute__((weak)) void FDrawBody() {}
__attribute__((weak)) void SDrawBody() {}
__attribute__((weak)) void FDrawSpark() {}
__attribute__((weak)) void SDrawSpark() {}
__attribute__((weak)) void FDrawOptionSlot1() {}
__attribute__((weak)) void SDrawOptionSlot1() {}
__attribute__((weak)) void FDrawOptionSlot2() {}
__attribute__((weak)) void SDrawOptionSlot2() {}
__attribute__((weak)) const int32_t* GetPortraitPos(const char*, int32_t player1) {
    return Fighter(player1 ? 1 : 2).PortraitPos;
}
__attribute__((weak)) void FLoadEffectSlot(int32_t) {}
__attribute__((weak)) void SLoadEffectSlot(int32_t) {}
__attribute__((weak)) void UpdateTint() {}
