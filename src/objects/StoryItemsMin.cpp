/*
 * Item services for the story in their smallest form. A shop cap lowers the dojo progress values
 * to a limit chosen by skill bit. The adventure's start location is chosen from the human side's
 * fighter number and the number of open locations. ItemTexture stays null here.
 */
#include "objects/StoryItemsMin.h"

#include "state/ConfigValues.h"
#include "state/DramaState.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"

platform::Texture* ItemTexture = nullptr;

void CapShopValue(int32_t skillBit) {
    int32_t cap;
    switch (skillBit) {
    case 0x2: cap = 33; break;
    case 0x4: cap = 31; break;
    case 0x40: cap = 35; break;
    case 0x80: cap = 37; break;
    default: return;
    }
    if (ProgressValue <= cap) return;
    ProgressValue = cap;
    DojoCount = cap;
    DojoCursor = cap;
    DramaFlags = cap;
}

int32_t GetStoryStageOfFighter(int32_t count) {
    // A HumanSide above 1 means the human plays player 2's fighter.
    const int32_t own = HumanSide > 1 ? Player2.FighterNo : Player1.FighterNo;
    switch (own) {
    case 1: case 3: case 13: {
        static const int32_t starts[] = {0, 7, 6, 8, 5, 17};
        // Counts 1 to 5 index the table, so count 3 gives location 8.
        if (count >= 1 && count <= 5) return starts[count];
        break;
    }
    case 5: if (count == 1) return 10; break;
    case 8: case 18: if (count == 1) return 2; break;
    case 12:
        if (count == 1) return 9;
        if (count == 2) return 18;
        if (count == 3) return 1;
        if (count == 4) return 2;
        if (count >= 5 && count <= 8) return count;
        if (count >= 9) return 1;
        break;
    default: if (count == 1) return 1; break;
    }
    return StoryStage;
}
