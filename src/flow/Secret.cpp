/*
 * Records the human side's stick in a 50-entry history every tick. On a new press of either
 * player's OK button, it looks for the first table sequence whose codes appear in order inside
 * that sequence's window of newest entries. It then applies that sequence's effect to the unlock
 * bits, the song number or the story stage.
 */
#include "territory/Territory.h"
#include "flow/Secret.h"

#include <cstdio>

#include "state/FighterState.h"
#include "flow/Config.h"
#include "state/GameFlags.h"
#include "flow/ModeThreads.h"
#include "shell/Input.h"
#include "shell/Sound.h"
#include "state/DramaState.h"

// Codes are StickCodes: 1 left, 2 right, 19 down, 20 down-left, 21 down-right, 34 up,
// 35 up-left, 36 up-right.
const SecretSequence kSecretTable[kSecretRecords + 1] = {
    {20, {34, 34, 19, 19, 2, 94}},   // 0: extra content on
    {20, {1, 2, 1, 2, 34, 94}},      // 1: extra content toggled
    {16, {20, 21, 20, 21, 94}},      // 2
    {16, {35, 36, 35, 36, 94}},      // 3
    {12, {20, 36, 20, 94}},          // 4
    {6, {21, 35, 94}},               // 5
    {10, {36, 20, 35, 94}},          // 6
    {8, {34, 36, 2, 94}},            // 7: next music
    {8, {34, 35, 1, 94}},            // 8: previous music
    {4, {36, 94}},                   // 9: next story stage
    {4, {35, 94}},                   // 10: previous story stage
    {0, {94}},                       // end
};

namespace {

// Only neutral (0), the plain directions and their folded forms enter the history. A code outside
// this list leaves h[0] holding the previous entry, so that entry repeats.
bool IsHistoryCode(int32_t c) {
    switch (c) {
    case 0: case 1: case 2: case 19: case 20: case 21: case 34: case 35: case 36: return true;
    default: return false;
    }
}

// Song 0 and song -1 change nothing here. Song 5 plays "common\ot\round_005.ot" when sound is on.
void ChangeMusicToSong() {
    if (SongNo > 0 && SoundMode != 0) {
        BgmNumber = SongNo;
        char path[64];
        std::snprintf(path, sizeof path, "common\\ot\\round_%03d.ot", static_cast<int>(SongNo));
        ChangeSound(path);
    }
}
} // namespace

int32_t FoldStickCode(int32_t code) {
    switch (code) {
    case 53: return 1;
    case 54: return 2;
    case 64: return 19;
    case 65: return 20;
    case 66: return 21;
    default: return code;
    }
}

void SecretUpdateHistory() {
    int32_t* h = Player1.InputHistory;
    // Shifting from the old end first keeps each entry from being overwritten before it is copied.
    // The oldest entry, h[49], drops out.
    for (int i = 49; i >= 1; --i) h[i] = h[i - 1];
    const int32_t code = FoldStickCode(HumanFighter().Stick);
    if (IsHistoryCode(code)) h[0] = code;
}

int SecretMatch() {
    const int32_t* h = Player1.InputHistory;
    for (int r = 0; kSecretTable[r].Window != 0; ++r) {
        const SecretSequence& s = kSecretTable[r];
        int pos = 0;
        // Records are tried in table order, and the first one that matches wins, so a short
        // sequence placed later never hides an earlier long one.
        const int window = s.Window > 50 ? 50 : s.Window;
        // The scan runs from oldest to newest, and each entry that equals the next wanted code
        // advances pos. Other entries in between are skipped, so a held direction or a brief
        // neutral doesn't break the sequence.
        for (int i = window - 1; i >= 0; --i) {
            if (h[i] == s.Codes[pos]) ++pos;
            // Record 9 with window 4 matches as soon as any of h[3]..h[0] is 36.
            if (pos >= kSecretCodes || s.Codes[pos] == 94) return r;
        }
    }
    return -1;
}

void SecretEffect(int index) {
    const bool extraOn = (UnlockBits & 1) != 0;
    switch (index) {
    case 0:
        // Record 0 only sets bit 0 and stores it in the speed file. Record 1 flips the bit without
        // storing it.
        UnlockBits = UnlockBits | 1;
        WriteSpeedFile("commandSecret");
        PlaySSE("common\\ot\\picon.ot");
        break;
    case 1:
        UnlockBits = UnlockBits ^ 1;
        PlaySSE("common\\ot\\deny.ot");
        break;
    case 7:
        if (extraOn) break;
        // The song number runs from -1 to 12 and wraps. Song 12 steps up to 0, and song -1 steps
        // down to 12.
        SongNo = SongNo + 1 > 12 ? 0 : SongNo + 1;
        ChangeMusicToSong();
        PlaySSE("common\\ot\\ブロ.ot");
        break;
    case 8:
        if (extraOn) break;
        SongNo = SongNo - 1 < -1 ? 12 : SongNo - 1;
        ChangeMusicToSong();
        PlaySSE("common\\ot\\投げキャッチ.ot");
        break;
    case 9:
        if (extraOn) break;
        // Records 9 and 10, like 7 and 8, act only while the extra content is off. The story stage
        // wraps within 0..3.
        StoryStage = StoryStage + 1 > 3 ? 0 : StoryStage + 1;
        PlaySSE("common\\ot\\dofu.ot");
        break;
    case 10:
        if (extraOn) break;
        StoryStage = StoryStage - 1 < 0 ? 3 : StoryStage - 1;
        PlaySSE("common\\ot\\zu.ot");
        break;
    default:
        break; // records 2 to 6 open nothing
    }
}

void commandSecret() {
    // The history is updated on every tick, pressed or not, so the sequence is already recorded
    // when OK comes.
    SecretUpdateHistory();
    const FighterState& human = HumanFighter();
    // No button (code 0) never counts as OK, even when a broken button file left an OK code 0.
    const int32_t button = human.Button;
    const bool ok = button != 0 && (button == Player1.ButtonConfig[BtnSmallPunch] ||
                                    button == Player2.ButtonConfig[BtnSmallPunch]);
    // A button still held from the last tick is ignored, so one press applies an effect only once.
    if (!ok || human.SameButtonHeld) return;
    const int r = SecretMatch();
    if (r >= 0) SecretEffect(r);
}
