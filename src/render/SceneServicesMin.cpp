// Least form of the scene services (see SceneServicesMin.h), until the renderer holds them.
#include "render/SceneServicesMin.h"

#include "state/FighterState.h"
#include "state/EnemySlots.h"

int32_t StageObjectFlag[StageObjectCount] = {};

int32_t GetShadowOffset(int32_t who) {
    // An enemy is named by a multiple of 100 whose quotient is its slot, and the last two digits
    // of its Kind pick the case: who 200 with Kind 1307 gives 70. Any other who, or an unlisted
    // number, gets 50.
    int32_t number = 0;
    if (who == 1) number = Player1.FighterNo;
    else if (who == 2) number = Player2.FighterNo;
    else if (who >= 0 && who % 100 == 0 && who / 100 < EnemySlotCount) number = EnemySlots[who / 100].Kind % 100;
    switch (number) {
    case 1: case 2: return 75;
    case 3: return 25;
    case 4: case 9: return 65;
    case 5: return 52;
    case 6: case 8: case 20: return 40;
    case 7: case 10: case 12: case 18: return 70;
    case 11: {
        // Fighter number 11 reads player 1's ThrowCode whichever side or slot is asked: hundreds 3
        // or 4 give 90, anything else 15.
        const int32_t t = Player1.ThrowCode / 100;
        return (t == 3 || t == 4) ? 90 : 15;
    }
    case 13: return 30;
    case 14: return 45;
    case 15: return 60;
    case 17: return 20;
    case 19: return 72;
    case 21: return -40;
    case 22: case 23: case 24: return 0;
    case 25: return 80;
    default: return 50;
    }
}

// The spark, option-slot, stage-object and item draws have empty bodies here.
void FDrawSpark() {}
void SDrawSpark() {}
void FDrawOptionSlot1() {}
void SDrawOptionSlot1() {}
void FDrawOptionSlot2() {}
void SDrawOptionSlot2() {}
void DrawStageObject(int, int) {}
void DrawItemObject(int) {}
