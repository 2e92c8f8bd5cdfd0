/*
 * Runs the drama rules for one tick. g_name starts as DramaName, and numbered blocks then run in
 * order. Each block matches g_name and, by the drama frame DOc[0] and the repeat count DOcRepeat,
 * moves Slo, Fl and Sli or calls Branch. Branch renames g_name, so later blocks in the same call
 * already see the new drama. Effects are option objects on EnemyOptionList, handled under
 * OptionLock, and NoEffect stops a second one while the list is not empty. The call ends by
 * clamping all three meters.
 */
#include "story/DramaRules.h"

#include <cstring>
#include <mutex>

#include "combat/Gauge.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "flow/SceneFolder.h"
#include "objects/OptionObjects.h"
#include "render/StagePictures.h"
#include "shell/Device.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/StoryProgress.h"
#include "story/EventActor.h"
#include "story/Talk.h"

// Indexed 1 to 3 by FixedLine and passed to AddTalk as they stand.
const char* const kFixedTalkLines[3] = {
    "Easy now... that felt right.;",
    "Hey! Not like that!;",
    "Wow... you really know me.;",
};

namespace {

// The name being played; a branch changes it for the later rules of the same call.
char g_name[64];

bool Is(const char* name) { return std::strcmp(g_name, name) == 0; }
int32_t D() { return DOc[0]; }
bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Subtracts only while m is above the bound; for example, Dec(Slo, 100, 299) takes 350 to 250,
// then stops.
void Dec(Shared<int32_t>& m, int32_t k, int32_t above) {
    if (m > above) m -= k;
}
// Adds while m is at most the bound, so m can pass it by up to k; for example, Inc(Fl, 50, 50)
// takes 50 to 100.
void Inc(Shared<int32_t>& m, int32_t k, int32_t atMost) {
    if (m <= atMost) m += k;
}

bool NoEffect() {
    std::lock_guard<std::recursive_mutex> lock(OptionLock());
    return EnemyOptionList == nullptr;
}

void FreeEffects() {
    std::lock_guard<std::recursive_mutex> lock(OptionLock());
    if (EnemyOptionList) FreeOptionList(&EnemyOptionList);
}

// Branch to `name`: the number that belongs to it, the drama frame and picture, the code.
void Branch(const char* name, int32_t number, int32_t frame, bool freeList = false) {
    // Names beginning with "losedrama" set LoseDramaNo and all others set DramaNo. The frame
    // becomes both DOc[0] and EventPictureNo.
    SetDramaName(name);
    std::snprintf(g_name, sizeof g_name, "%s", name);
    if (std::strncmp(name, "losedrama", 9) == 0) LoseDramaNo = number;
    else DramaNo = number;
    DOc[0] = frame;
    EventPictureNo = frame;
    if (freeList) FreeEffects();
    SetDramaCode(1);
    // The drama thread's next tick loads the new picture (the frame holds the render lock).
}

void Effect(char letter, int32_t x, int32_t y, float scale) {
    // Converts logical coordinates to screen pixels through the letterbox offset and scale.
    const int32_t sx = static_cast<int32_t>(static_cast<float>(LetterboxX) + static_cast<float>(x) * ScaleX);
    const int32_t sy = static_cast<int32_t>(static_cast<float>(LetterboxY) + static_cast<float>(y) * ScaleY);
    AddOption(&EnemyOptionList, "3A0", letter, sx, sy, scale, 0, 1, 0);
}

void FixedLine(int k) {
    AddTalk(&Talk_head, kFixedTalkLines[k - 1], 200, 20, 390, 620, 485, 710, 0, 30, 255, 127, 191);
}

void HumanGauge(int sign) {
    // Adds sign times the human side's MaxLife to that side's gauge.
    if (HumanSide <= 1) FAddGauge(sign * Player1.MaxLife);
    else SAddGauge(sign * Player2.MaxLife);
}

void HumanSound(const char* path) {
    if (HumanSide <= 1) PlayFop(path);
    else PlaySop(path);
}

// The three-way choice by the balance: effect and fixed line.
void BalanceEffect() {
    const int32_t b = Sli;
    if (b >= 1 && b <= 299) {
        Effect('D', 500, 630, 150.0f);
        FixedLine(1);
    } else if (b <= 0) {
        Effect('B', 540, 600, 80.0f);
        FixedLine(2);
    } else {
        Effect('F', 515, 550, 80.0f);
        FixedLine(3);
    }
}

// "Sli +v if Slo > 200, else -100; then Slo -40, or 0 below 40".
void Verdict(int32_t up) {
    if (Slo > 200) Sli += up;
    else Sli -= 100;
    Slo = Slo < 40 ? 0 : Slo - 40;
}

// Rules of the calm group: their branch when the main meter runs over.
struct CalmRow {
    const char* Name;
    const char* To;
    int32_t Number;
};
// A calm drama whose Slo passes 299 branches to its To entry at frame 1.
constexpr CalmRow kCalm[] = {
    {"drama6", "drama11", 11},         {"drama7", "drama12", 12},         {"drama8", "drama9", 9},
    {"drama15", "drama16", 16},        {"losedrama12", "losedrama13", 13}, {"losedrama3", "losedrama6", 6},
    {"losedrama4", "losedrama5", 5},
};

// The returns after a good scene (step 21).
struct ReturnRow {
    const char* Name;
    const char* To;
    int32_t Number, Frame;
};
// For example, drama25 returns to drama4, number 4, at frame 71.
constexpr ReturnRow kReturns[] = {
    {"drama25", "drama4", 4, 71},
    {"losedrama11", "losedrama2", 2, 1},
    {"drama27", "windrama10", 99, 71},
    {"losedrama10", "losedrama1", 1, 83},
};

bool FirstEffectShows(int32_t frame, int32_t letter) {
    std::lock_guard<std::recursive_mutex> lock(OptionLock());
    const OptionObject* first = EnemyOptionList;
    // Only the head of the list is checked; letter 0 matches any letter.
    return first && first->Frame == frame && (letter == 0 || first->Letter == letter);
}

bool OneOf(std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (Is(n)) return true;
    return false;
}

} // namespace

void RunDramaScript(int actor) {
    std::memcpy(g_name, DramaName, sizeof g_name);
    g_name[sizeof g_name - 1] = 0;
    // An actor outside the layer range falls back to 0; C reads that actor's repeat count.
    const int a = actor >= 0 && actor < StageLayerCount ? actor : 0;
    auto C = [a] { return static_cast<int32_t>(DOcRepeat[a]); };

    // 0. The wheel sets the speed.
    if (const int32_t w = WheelTotal.load(); w != 0) {
        // Each wheel step of 120 lowers the multiplier by 1 from 12; for example, 360 gives 9, and
        // -1200 gives 22, which is clamped to 20.
        int32_t m = 12 - w / 120;
        if (m < 2) m = 2;
        if (m > 20) m = 20;
        FrameWaitMul = m;
    }

    // 1.
    if (Is("drama0")) {
        if (In(D(), 3, 6)) Dec(Slo, 1, 0);
        if (In(D(), 7, 12)) Inc(Slo, 1, 49);
        if (D() == 28) Inc(Fl, 50, 50);
        if (In(D(), 37, 48)) {
            Dec(Slo, 1, 0);
            Inc(Fl, 5, 95);
        }
        if (In(D(), 49, 63)) Inc(Slo, 5, 245);
    }

    // 2.
    if (Is("drama3")) {
        if (In(D(), 3, 12)) Dec(Slo, 5, 4);
        if (D() == 13 && Slo <= 150) Sli -= 150;
        // The branch to drama16 makes the next block skip, and block 4 runs in this same call.
        if (In(D(), 24, 47) && Slo > 299) Branch("drama16", 16, 1);
    }
    if (Is("drama3")) {
        // Inside frames 24 to 35, two full meters jump the drama to frame 36 at a cost of 50 each;
        // frames 36 to 42 jump to 43 the same way.
        if (In(D(), 24, 35)) {
            if (Fl > 199 && Slo > 199) {
                DOc[0] = 36;
                Fl -= 50;
                Slo -= 50;
            }
            if (D() % 6 == 0) Inc(Sli, 1, 395);
        }
        if (In(D(), 36, 42)) {
            if (Fl > 199 && Slo > 199) {
                DOc[0] = 43;
                Fl -= 50;
                Slo -= 50;
            }
            if (D() % 6 == 0) Inc(Sli, 2, 395);
        }
        if (In(D(), 43, 47)) {
            if (D() == 44) Slo += 5;
            if (D() == 47) Fl += 5;
            if (Fl > 299) Branch("drama4", 4, 49);
        }
    }

    // 3.
    if (Is("drama4")) {
        if (In(D(), 3, 16)) Dec(Slo, 1, 0);
        if (D() == 52) Dec(Fl, 100, 99);
        if (D() == 57) Verdict(100);
        if (In(D(), 62, 74)) Dec(Slo, 1, 0);
        const int32_t d = D();
        // A high main meter on the listed frames goes to drama9; otherwise, from 250 up in frames
        // 56 to 75, it goes to drama10 once no effect is shown.
        if ((d == 33 || d == 34 || d == 43 || d == 44 || d == 45) && Slo > 299) Branch("drama9", 9, 1);
        else if (Slo > 249 && In(D(), 56, 75) && NoEffect()) Branch("drama10", 10, 1);
    }

    // 4.
    if (Is("drama16")) {
        if (NoEffect()) Effect(Fl < 400 ? 'D' : 'H', 500, 500, 150.0f);
        Dec(Slo, 100, 299);
        Dec(Fl, 100, 299);
        // After more than 4 repeats of the current frame, drama16 returns to drama3 at frame 3.
        if (C() > 4) Branch("drama3", 3, 3);
    }

    // 5.
    if (Is("drama9")) {
        Dec(Slo, 100, 299);
        if (NoEffect()) Effect('D', 500, 500, 150.0f);
        if (C() > 4) Branch("drama4", 4, 3);
    }

    // 6.
    if (Is("drama10")) {
        Dec(Slo, 100, 299);
        if (NoEffect()) BalanceEffect();
        if (C() > 4) {
            // A balance below 300 returns to drama4 at frame 71; 300 or more goes to drama25 and
            // clears the effects.
            if (Sli < 300) Branch("drama4", 4, 71);
            else Branch("drama25", 25, 1, true);
        }
    }

    // 7.
    if (Is("drama17") || Is("drama19")) {
        Dec(Slo, 100, 299);
        if (NoEffect()) Effect('B', 560, 330, 80.0f);
        if (C() > 4) {
            if (Is("drama19")) Branch("windrama10", 99, 3);
            else Branch("drama5", 5, 3, true);
        }
    }

    // 8.
    if (Is("drama18") || Is("drama20")) {
        Dec(Slo, 100, 249);
        if (NoEffect()) BalanceEffect();
        if (C() > 4) {
            if (Is("drama20")) {
                if (Sli < 300) Branch("windrama10", 99, 71);
                else Branch("drama27", 27, 1, true);
            } else {
                if (Sli < 300) Branch("drama5", 5, 64);
                else Branch("drama26", 26, 1, true);
            }
        }
    }

    // 9.
    if (Is("drama5")) {
        if (In(D(), 3, 10)) Dec(Slo, 1, 0);
        if (D() == 11 && Slo < 150) Sli -= 50;
        if (D() % 6 == 0 && In(D(), 11, 53)) Inc(Sli, 1, 395);
        if (D() == 56) Dec(Fl, 100, 99);
        if (D() == 61) Verdict(50);
        if (In(D(), 64, 79)) Dec(Slo, 1, 0);
        if (In(D(), 3, 53) && Slo > 299) Branch("drama17", 17, 1);
        else if (Slo > 249 && In(D(), 64, 79) && NoEffect()) Branch("drama18", 18, 1);
    }

    // 10. The calm group.
    for (const CalmRow& r : kCalm) {
        // Only one row matches, and the break stops the renamed g_name from matching a later row
        // in the same call.
        if (!Is(r.Name)) continue;
        if (D() % 4 == 0) Inc(Sli, 1, 199);
        if (Slo > 299 && NoEffect()) {
            // Halving Slo keeps the new drama from branching again at once.
            Slo = Slo / 2;
            Branch(r.To, r.Number, 1);
        }
        break;
    }

    // 11, 12.
    if (Is("drama11") || Is("drama12")) {
        if (D() == 1 && NoEffect()) Effect('F', 515, 550, 80.0f);
        // drama11 returns to drama2 at frame 3 and drama12 returns at frame 44.
        if (C() > 4) Branch("drama2", 2, Is("drama11") ? 3 : 44);
    }

    // 13.
    if (Is("losedrama0")) {
        if (In(D(), 1, 11)) Dec(Slo, 1, 0);
        if (In(D(), 11, 19)) {
            Inc(Slo, 3, 27);
            Inc(Fl, 5, 90);
        }
        if (D() == 20) Sli -= 100;
        if (In(D(), 29, 46)) Dec(Slo, 1, 0);
    }

    // 14.
    if (Is("losedrama1")) {
        if (In(D(), 1, 11)) Dec(Slo, 1, 0);
        if (D() == 74) Dec(Fl, 100, 99);
        if (D() == 78) Verdict(100);
        if (In(D(), 83, 98)) Dec(Slo, 1, 0);
        if (In(D(), 51, 67) && Slo > 299) Branch("losedrama6", 6, 1);
        else if (Slo > 249 && In(D(), 81, 98) && NoEffect()) Branch("losedrama7", 7, 1);
    }

    // 15.
    if (Is("losedrama2")) {
        if (In(D(), 1, 14)) Dec(Slo, 1, 0);
        if (D() == 16 && Slo < 150) Sli -= 50;
        if (D() % 6 == 0 && In(D(), 43, 60)) Inc(Sli, 5, 395);
        if (D() == 61) Dec(Fl, 100, 99);
        if (D() == 68) Verdict(100);
        if (In(D(), 73, 86)) Dec(Slo, 1, 0);
        // Either a high meter in frames 43 to 60 or a meter above 249 in frames 68 to 72 sets
        // ResultCode 33 and branches.
        if ((In(D(), 43, 60) && Slo > 299) || (In(D(), 68, 72) && Slo > 249)) {
            ResultCode = 33;
            Branch("losedrama5", 5, 1);
        }
    }

    // 16.
    if (Is("losedrama5")) {
        if (D() == 5 && NoEffect()) Effect('D', 500, 500, 150.0f);
        // This branch waits for only 2 repeats, not the 5 of the other blocks.
        if (C() > 1) {
            if (Sli < 300) {
                ResultCode = 33;
                Branch("losedrama2", 2, 17);
            } else {
                Branch("losedrama11", 11, 1);
            }
        }
    }

    // 17 to 19.
    if (Is("losedrama6") || Is("losedrama7") || Is("losedrama13")) {
        Dec(Slo, 100, 299);
        if (NoEffect()) Effect('F', 515, 550, 80.0f);
        if (C() > 4) {
            // losedrama6 always returns to losedrama1 at frame 1 and losedrama13 to losedrama0 at
            // frame 28; losedrama7 chooses by the balance.
            if (Is("losedrama6")) Branch("losedrama1", 1, 1);
            else if (Is("losedrama13")) Branch("losedrama0", 0, 28);
            else if (Sli < 300) Branch("losedrama1", 1, 83);
            else Branch("losedrama10", 10, 1);
        }
    }

    // 20.
    if (Is("windrama10")) {
        if (In(D(), 3, 16)) Dec(Slo, 1, 0);
        if (D() == 17 && Slo < 150) Sli -= 100;
        if (D() % 6 == 0 && In(D(), 19, 59)) Inc(Sli, 1, 395);
        if (D() == 65) Dec(Fl, 100, 99);
        if (D() == 70) Verdict(10);
        if (In(D(), 71, 84)) Dec(Slo, 1, 0);
        if (In(D(), 19, 59) && Slo > 299) Branch("drama19", 19, 1);
        else if (Slo > 249 && In(D(), 71, 84) && NoEffect()) Branch("drama20", 20, 1);
    }

    // 21.
    if (OneOf({"drama25", "losedrama10", "losedrama11", "drama27"})) {
        // After 20 repeats the drama returns through kReturns, with its effects freed.
        if (C() > 19) {
            for (const ReturnRow& r : kReturns)
                if (Is(r.Name)) {
                    Branch(r.To, r.Number, r.Frame, true);
                    break;
                }
        }
        if (FirstEffectShows(5, 'I')) HumanSound("common\\ot\\ClearedA.ot");
    }

    // 22.
    if (Is("drama26")) {
        // drama26 waits for 100 repeats before returning to drama5 at frame 64.
        if (C() > 99) Branch("drama5", 5, 64, true);
        if (FirstEffectShows(2, 'I')) HumanSound("common\\ot\\ClearedA.ot");
    }

    // 23. The bad branch.
    if (Sli < -299 && !OneOf({"drama13", "drama14", "drama3", "drama15", "drama21", "drama22", "drama23", "drama24",
                              "losedrama8", "losedrama9"})) {
        // Runs for any drama outside the excluded list whose balance is below -299. The current
        // name and frame choose which bad drama to enter, and drama13 is the fallback.
        const int32_t d = D();
        if (Is("drama4") && In(d, 52, 74)) Branch("drama14", 14, 1);
        else if ((Is("losedrama1") && In(d, 72, 99)) || Is("losedrama7") || Is("losedrama2"))
            Branch("losedrama9", 9, 1);
        else if (OneOf({"losedrama1", "losedrama0", "losedrama12", "losedrama3", "losedrama6"}))
            Branch("losedrama8", 8, 1);
        else if (Is("drama5")) Branch(d > 60 ? "drama22" : "drama21", d > 60 ? 22 : 21, 1);
        else if (Is("windrama10")) Branch(d > 69 ? "drama24" : "drama23", d > 69 ? 24 : 23, 1);
        else Branch("drama13", 13, 1);
    }

    // 24. The bad sound.
    if (OneOf({"drama13", "drama14", "losedrama8", "losedrama9", "drama21", "drama22", "drama23", "drama24"}) &&
        FirstEffectShows(14, 0))
        HumanSound("common\\ot\\bad.ot");

    // 25.
    if (OneOf({"drama13", "drama14", "losedrama8", "losedrama9"}) && DOc[a] == 7) {
        // When this actor's frame reaches 7, a full-screen G effect plays and the human gauge
        // drops by MaxLife.
        Effect('G', 512, 384, 1280.0f);
        HumanGauge(-1);
    }

    // 26.
    if (OneOf({"drama21", "drama22", "drama23", "drama24"}) && DOc[a] == 17) {
        // Clears any effect first, so the G effect becomes the head of the list.
        FreeEffects();
        Effect('G', 512, 384, 1280.0f);
        HumanGauge(-1);
    }

    // 27. The good effect.
    if (OneOf({"drama25", "drama26", "losedrama11", "drama27", "losedrama10"}) && DOc[a] == 11) {
        FreeEffects();
        Effect('I', 512, 384, 350.0f);
        HumanGauge(1);
    }

    // 28. Clamps.
    auto clamp = [](Shared<int32_t>& m, int32_t lo, int32_t hi) {
        if (m < lo) m = lo;
        if (m > hi) m = hi;
    };
    // Fl and Slo stay between 0 and 10000, and Sli between -10000 and 10000.
    clamp(Fl, 0, 10000);
    clamp(Slo, 0, 10000);
    clamp(Sli, -10000, 10000);
}
