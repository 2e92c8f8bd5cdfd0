/*
 * Applies the rewards of a finished adventure fight. DropItem maps the defeated fighter's number,
 * with a few stage and skill cases, to an item code and places that item at the loser's position.
 * GetNewStage asks a per-stage rule which location the win opens. When that location is still
 * closed, it sets the location's bit in the human's save data, plays a sound, shows the message
 * and may apply item 26; either way it then moves EventStep on. GetNewCharacter sets or toggles a
 * fighter's bit in UnlockBits and writes the speed file.
 */
#include "story/Unlocks.h"

#include <cstdio>

#include "flow/Config.h"
#include "objects/ItemObjects.h"
#include "objects/Items.h"
#include "shell/Sound.h"
#include "state/ConfigValues.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"
#include "story/Adventure.h"
#include "story/Dialogue.h"

namespace {

// Gives 2 when the human is on side 1, otherwise 1.
int32_t OtherSideNo() { return HumanSideNo() == 1 ? 2 : 1; }

struct Opening {
    int32_t Location;
    const char* Message;
};

Opening Open(int32_t n, const char* message) { return Opening{n, message}; }

// The location a won fight at L opens (0 when none).
Opening NewStageRule() {
    const int32_t own = AdventureHuman().FighterNo;
    const int32_t opp = Fighter(OtherSideNo()).FighterNo;
    switch (StoryStage) {
    case 1:
        if (own == 8) return Open(5, "校舎前get");
        if (own == 18) return LocationOpen(8) && opp == 10 ? Open(10, "教会get") : Open(9, "道場get");
        break;
    case 2:
        if (own == 7 || own == 12) return Open(5, "校舎前get");
        if (own == 8) {
            if (HoldsItem(0x8000)) return Open(10, "教会get");
            if (HoldsItem(0x40000)) return Open(3, "日影城跡get");
            return Open(1, "駅前広場get");
        }
        if (own == 18) return Open(1, "駅前広場get");
        return Open(3, "日影城跡get");
    case 3: return Open(4, "天守広場get");
    case 4: return LocationOpen(1) && own != 8 ? Open(9, "道場get") : Open(1, "駅前広場get");
    case 5: return Open(17, "new stage");
    case 6: return Open(8, "new stage");
    case 7: return Open(6, "new stage");
    case 8: return Open(5, "new stage");
    case 9: return Open(18, "廃ビルget");
    case 10:
        if (own != 8 || HoldsItem(0x80000)) return Open(11, "修道院get");
        break;
    case 11: return !LocationOpen(1) || own == 5 ? Open(1, "駅前広場get") : Open(14, "裏山get");
    case 12: return Open(13, "千年家get");
    case 13:
        if (own == 7) return Open(17, "山寺get");
        if (!LocationOpen(1)) return Open(1, "駅前広場get");
        break;
    case 14: return Open(15, "山道get");
    case 15: return Open(16, "山門get");
    case 16: return Open(17, "山寺get");
    case 17:
        if (!LocationOpen(1)) return Open(1, "駅前広場get");
        break;
    case 18:
        if (!LocationOpen(1)) return Open(1, "駅前広場get");
        if (own != 12) return Open(5, "校舎前get");
        break;
    default: break;
    }
    return Open(0, "");
}

// The fighter the unlock rule gives (0: none).
int32_t UnlockRule() {
    const int32_t own = AdventureHuman().FighterNo;
    const int32_t opp = Fighter(OtherSideNo()).FighterNo;
    if (StoryStage == 4 && own == 3) return HoldsItem(0x1000) ? 2 : 0;
    if (StoryStage != 17) return 0;
    switch (own) {
    case 1: return 17;
    case 3: return 1;
    case 4: return HoldsItem(0x200) ? 19 : 0;
    case 5: return 13;
    case 6: return 1;
    case 7:
        if (opp != 1) return 0;
        if (RoomNo == 0) return 8;
        if (RoomNo == 4) return 3;
        return 0;
    case 9: return HoldsItem(0x100) ? 15 : 0;
    case 10: return !FighterUnlocked(8) && RoomNo == 0 ? 8 : 0;
    case 12: return opp == 1 ? 2 : 0;
    case 13: return 9;
    case 14: return HoldsItem(0x200) ? 4 : 0;
    case 15: return 16;
    case 16: return 20;
    case 17: return 21;
    case 18:
        if (FighterUnlocked(8)) return 10;
        return opp == 1 ? 7 : 0;
    case 20: return 6;
    default: return 0;
    }
}

} // namespace

// Returns 0 for a side other than 1 or 2 and for a negative slot, so 0 also means nothing was
// added. Fighter 7 and unlisted numbers drop code 32.
int32_t DropItem(int32_t side) {
    if (side != 1 && side != 2) return 0;
    const FighterState& loser = Fighter(side);
    const FighterState& winner = Fighter(side == 1 ? 2 : 1);
    const int32_t d = loser.FighterNo;
    const int32_t human = AdventureHuman().FighterNo;
    int32_t code;
    switch (d) {
    case 1: code = 47; break;
    case 2: case 19: code = 43; break;
    case 3: code = 49; break;
    case 4: code = 40; break;
    case 5: code = 35; break;
    case 6: code = 46; break;
    case 8: code = 45; break;
    case 9: code = 37; break;
    case 10: case 21: code = 36; break;
    case 11: case 20: code = 33; break;
    case 12: code = StoryStage == 8 && human == 8 ? 49 : 34; break;
    case 13: code = StoryStage == 17 && human != 12 ? 50 : 33; break;
    case 14: code = 44; break;
    case 15: code = 39; break;
    case 16: code = 41; break;
    case 17: code = 42; break;
    case 18: {
        const int32_t skills = AdventureHuman().Skills;
        // Fighter 18's drop follows the human's skills: code 4 while skill bit 0x8 is missing,
        // then 6 while 0x20 is missing, then 38.
        code = (skills & 0x8) == 0 ? 4 : ((skills & 0x20) == 0 ? 6 : 38);
        break;
    }
    default: code = 32; break;
    }
    // A match of one fighter against the same fighter drops code 52 on frames where FrameRandom is
    // odd.
    if (loser.FighterNo == winner.FighterNo && (FrameRandom & 1) != 0) code = 52;
    const int32_t slot = AddItemObject(loser.PosX, loser.PosY, code);
    return slot < 0 ? 0 : slot;
}

void GetNewStage(int32_t step) {
    // The last two digits of EventStep count the steps; past `step` means this reward already ran.
    // E.g. EventStep 1203 with step 3 runs and leaves 1204.
    if (EventStep % 100 > step) return;
    const Opening o = NewStageRule();
    // A location without a bit, such as 0, opens nothing, and a location already open is not
    // reported again.
    const int32_t bit = LocationBit(o.Location);
    if (bit != 0 && !LocationOpen(o.Location)) {
        FighterState& h = AdventureHuman();
        h.SaveData.StageFlags |= bit;
        if (HumanSide > 1) PlayFop("common\\I0\\stage\\91_Hit001.ot");
        else PlaySop("common\\I0\\stage\\91_Hit001.ot");
        SetMessage(o.Message, 2);
        // With enough wins the human also gets item 26.
        if (h.WinCount >= WinsNeeded) ApplyItem(26, HumanSideNo());
    }
    EventStep = EventStep / 100 * 100 + step + 1;
}

// Acts only in GameMode 0. A negative request toggles: -5 sets bit 5 when clear and clears it when
// set. Otherwise the bit is only set, and the rule's fighter overrides a positive request; e.g.
// request 3 while the rule gives 13 unlocks 13.
int32_t GetNewCharacter(int32_t request) {
    if (GameMode != 0) return 0;
    const int32_t a = UnlockRule();
    int32_t n;
    if (request < 0) n = -request;
    else if (a != 0) n = a;
    else if (request > 0) n = request;
    else return 0;
    // Numbers above 30 are refused so the shift stays inside 32 bits.
    if (n < 0 || n > 30) return 0;
    const int32_t bit = static_cast<int32_t>(1u << n);
    if (UnlockBits & bit) {
        // A fighter already unlocked returns 0 and writes nothing unless the request toggles.
        if (request >= 0) return 0;
        UnlockBits = UnlockBits & ~bit;
    } else {
        UnlockBits = UnlockBits | bit;
    }
    // Written whole through a temporary file, as every save is; a failure says
    // "can't write speed.xxx" and keeps the new bits in memory.
    WriteSpeedFile("commandSecret");
    return n;
}
