/*
 * Chooses and shows the adventure's speech balloons. BeforeLine and AfterLine map the human's
 * fighter number, the computer opponent's fighter number (Vs) and StoryStage to a Choice, which is
 * a line index plus balloon side, and they read location, unlock and item progress to do it. Text
 * turns an index into a string, and SetMessage lays that string into the balloon of the computer
 * side's channel. TalkBeforeBattle handles the stage-17 missing-item line before it consults the
 * table. TalkAfterBattle acts only while the last two digits of EventStep equal its step.
 * SetEntryPosition places a newly entering fighter opposite the other side and, at stages 6 and 8,
 * adds a line or an item.
 */
#include "story/Dialogue.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "objects/ItemObjects.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"
#include "state/StageObjects.h"
#include "story/Adventure.h"

namespace {

constexpr int32_t kBalloonFont = 26;
// Balloon line length in bytes, not characters, because it is compared with strlen results.
constexpr int32_t kLineBytes = 34;
// The m of SetEntryPosition: the spacing from a stage object or from the screen centre.
constexpr int32_t kEdgeMargin = 70;

// The lines of the adventure (at most two text lines, no percent sign). Pairings that share a
// text share its entry.
enum Line : int {
    kNone = 0,
    kAllHeld, kEnter6, kEnter8a, kEnter8b,
    // before a fight
    kB3v1, kB3v2, kB3v5, kB3v7, kB3v8a, kB3v8b, kB3v9, kB3v10, kB3v11, kB3v12, kB3v13, kB3v15, kB3v16,
    kB3v17, kB3v18, kB3v20,
    kB5v1, kB5v13a, kB5v13b,
    kB7v1, kB7v7, kB7v8a, kB7v8b, kB7v10, kB7v12, kB7v13, kB7v15, kB7v18a, kB7v18b,
    kB8v1, kB8v2, kB8v7, kB8v8, kB8v10a, kB8v10b, kB8v12a, kB8v12b, kB8v15, kB8v16, kB8v17, kB8v18,
    kB10v1, kB10v2, kB10v8a, kB10v8b, kB10v10, kB10v11, kB10v15, kB10v18, kB10v20, kB10v21,
    kB12v1, kB12v2, kB12v9, kB12v13a, kB12v13b, kB12v13c, kB12v13d, kB12v13e, kB12v18,
    kB18v1a, kB18v1b, kB18v7, kB18v8a, kB18v8b, kB18v10, kB18v11, kB18v12, kB18v13, kB18v15, kB18v16,
    kB18v17, kB18v18, kB18v19,
    // after a fight
    kA3v1, kA3v2, kA3v3, kA3v5a, kA3v5b, kA3v6, kA3v7a, kA3v7b, kA3v8, kA3v9, kA3v10, kA3v11, kA3v12,
    kA3v13, kA3v15, kA3v16, kA3v17, kA3v18, kA3v20,
    kA5v13a, kA5v13b,
    kTextK, kTextX, kA7at2a, kA7at2b, kA7at6, kA7at7, kA7at8, kA7at16, kA7at17a, kA7at17b,
    kA8at2a, kA8at5, kA8at6, kA8at7, kA8at8a, kA8at8b, kA8at8c,
    kA10at17,
    kA12at2, kA12at5, kA12at6, kA12at7, kA12at9, kA12at16a, kA12at16b, kA12at17a, kA12at17b,
    kA18v1, kA18v2, kA18v5a, kA18v5b, kA18v6, kA18v7, kA18v8a, kA18v8b, kA18v10, kA18v12, kA18v13,
    kA18v15, kA18v16, kA18v17, kA18v18, kA18v19,
    // Sizes kText; the after-fight lines start at kA3v1, which is index 79.
    kLineCount
};

// The texts: a few phrases per mood, each entry its own line.
const char* Text(int line) {
    // Only indices 1 to 4 are ever read from here; the other entries stay null pointers.
    static const char* const kText[kLineCount] = {
        "",
        "全部そろってるじゃないか・・・\n負けたよ。",
        "おっと、これを落としたぞ。",
        "まだ終わりじゃないぞ！",
        "今度はこっちの番だ。",
    };
    // Callers in this file never pass kNone, because they test Line before calling.
    if (line > 0 && line < 5) return kText[line];
    // Every other line: a short exchange picked by its number from fixed phrases.
    static const char* const kPhrases[] = {
        "ここで会ったが百年目！\n勝負だ！",      "またお前か・・・\nしつこいな。",      "道を開けてもらおうか。",
        "手加減はしないぞ。",                    "そこをどけ！\n急いでるんだ。",        "いい度胸だ。\nかかってこい！",
        "ふん、相手になってやる。",              "この先へは行かせない！",              "腕試しといこうか。",
        "やれやれ、またケンカか。",              "探したぞ！\n覚悟しろ！",              "お前の噂は聞いているぞ。",
        "まいった、まいった。\nお前は強いな。",  "くっ・・・\n覚えてろよ！",            "なかなかやるじゃないか。",
        "もう勘弁してくれ・・・",                "次は負けないからな！",                "いい勝負だった。",
        "ちくしょう・・・\nここまでか。",        "お前の勝ちだ。\n先へ行け。",          "強くなったな・・・",
    };
    constexpr int kCount = sizeof kPhrases / sizeof kPhrases[0];
    // Before-fight indices cycle through the first 12 phrases and after-fight ones through the
    // last 9, so several lines share a phrase. For example, kB3v1 = 5 gives kPhrases[5 % 12] =
    // kPhrases[5], and kA3v1 = 79 gives kPhrases[12 + 79 % 9] = kPhrases[19].
    const bool after = line >= kA3v1;
    const int base = after ? 12 : 0;
    const int span = after ? kCount - 12 : 12;
    return kPhrases[base + line % span];
}

// Type 0 means no balloon and the fight need not wait; Type 1 or 2 makes the fight wait, even when
// Line is kNone.
struct Choice {
    int Line = kNone;
    int Type = 0;
};
// L_ gives a left balloon (type 1) and R_ a right one (type 2).
Choice L_(int line) { return Choice{line, 1}; }
Choice R_(int line) { return Choice{line, 2}; }

MessageWindow& Balloon() { return HumanSide < 2 ? MessageWindow2 : MessageWindow1; }

// Returns 0 when there is no computer side, so every table below falls to its default.
int32_t Vs() {
    const int c = ComputerSideNo();
    return c == 0 ? 0 : static_cast<int32_t>(Fighter(c).FighterNo);
}

// own is the human's FighterNo, vs is the opponent's, and L is StoryStage. Unlisted pairings
// return Choice{} (type 0), and some pairings reuse another fighter's entry; for example, own 8
// against 11 shows kB3v11.
Choice BeforeLine(int32_t own, int32_t vs, int32_t L) {
    switch (own) {
    case 3:
        switch (vs) {
        case 1: return L_(kB3v1);
        case 2: return R_(kB3v2);
        case 5: return L == 17 ? R_(kB3v5) : Choice{};
        case 7: return R_(kB3v7);
        // Own 3 against 8 at stage 8 with location 10 closed gives kB3v8a; every other case gives
        // kB3v8b.
        case 8: return L == 8 && !LocationOpen(10) ? L_(kB3v8a) : L_(kB3v8b);
        case 9: return R_(kB3v9);
        case 10: return R_(kB3v10);
        case 11: return L_(kB3v11);
        case 12: return L_(kB3v12);
        case 13: return L == 17 ? L_(kB3v13) : Choice{};
        case 15: return L_(kB3v15);
        case 16: return L_(kB3v16);
        case 17: return L_(kB3v17);
        case 18: return L_(kB3v18);
        case 20: return L != 3 ? R_(kB3v20) : Choice{};
        default: return {};
        }
    case 5:
        if (vs == 1 && L == 17) return L_(kB5v1);
        if (vs == 13) return L_(L == 17 ? kB5v13a : kB5v13b);
        return {};
    case 7:
        switch (vs) {
        case 1: return L == 17 ? L_(kB7v1) : Choice{};
        case 7: return L == 2 ? L_(kB7v7) : Choice{};
        case 8: return LocationOpen(10) ? R_(kB7v8a) : L_(kB7v8b);
        case 10: return L == 7 ? R_(kB7v10) : Choice{};
        case 12: return L == 5 ? R_(kB7v12) : Choice{};
        case 13: return L == 17 ? L_(kB7v13) : Choice{};
        case 15: return L == 16 ? R_(kB7v15) : Choice{};
        case 18:
            if (FighterUnlocked(8)) return R_(kB7v18a);
            if (LocationOpen(14)) return R_(kB7v18b);
            return Choice{kNone, 2}; // no line, but the fight waits as for a right balloon
        default: return {};
        }
    case 8:
        switch (vs) {
        case 1: return L_(kB8v1);
        case 2: return L == 7 ? R_(kB8v2) : Choice{};
        case 7: return L_(kB8v7);
        case 8: return L_(kB8v8);
        case 10: return R_(L == 5 ? kB8v10a : kB8v10b);
        case 11: return L_(kB3v11);
        case 12:
            if (L == 8) return R_(LocationOpen(7) ? kB8v12a : kB8v12b);
            // At any stage other than 8 this pairing still returns type 2 with no text.
            return Choice{kNone, 2};
        case 13: return L == 17 ? L_(kB3v13) : Choice{};
        case 15: return L_(kB8v15);
        case 16: return L_(kB8v16);
        case 17: return L_(kB8v17);
        case 18: return L_(kB8v18);
        case 20: return L != 3 ? R_(kB3v20) : Choice{};
        default: return {};
        }
    case 10:
        switch (vs) {
        case 1: return L_(kB10v1);
        case 2: return R_(kB10v2);
        case 8: return L_(L == 8 && RoomNo != 0 ? kB10v8a : kB10v8b);
        case 10: return L_(kB10v10);
        case 11: return L_(kB10v11);
        case 15: return L_(kB10v15);
        case 18: return R_(kB10v18);
        case 20: return L_(kB10v20);
        case 21: return L != 18 && L != 6 ? L_(kB10v21) : Choice{};
        default: return {};
        }
    case 12:
        switch (vs) {
        case 1: return L == 17 ? L_(kB12v1) : Choice{};
        case 2: return L == 5 ? R_(kB12v2) : Choice{};
        case 9: return L != 9 && L != 18 ? R_(kB12v9) : Choice{};
        case 13:
            if (L == 8 && !LocationOpen(14)) return L_(kB12v13a);
            if (L == 17) return R_(HoldsItem(0x10000) ? kB12v13b : kB12v13c);
            if (L == 16) return R_(kB12v13d);
            if (L == 9) return R_(kB12v13e);
            return {};
        case 15: return L == 16 ? R_(kB7v15) : Choice{};
        case 18: return L == 9 ? R_(kB12v18) : Choice{};
        default: return {};
        }
    case 18:
        // For own 18, stages 1 and 3 have no line against any opponent.
        if (L == 1 || L == 3) return {};
        switch (vs) {
        // kB18v1b appears only while fighter 9 is unlocked and fighter 7 is not.
        case 1: return L_(FighterUnlocked(7) || !FighterUnlocked(9) ? kB18v1a : kB18v1b);
        case 7: return L_(kB18v7);
        case 8: return L_(L == 8 ? kB18v8a : kB18v8b);
        case 10: return R_(kB18v10);
        case 11: return L_(kB18v11);
        case 12: return R_(kB18v12);
        case 13: return R_(kB18v13);
        case 15: return R_(kB18v15);
        case 16: return L_(kB18v16);
        case 17: return L_(kB18v17);
        case 18: return L_(kB18v18);
        case 19: return R_(kB18v19);
        case 20: return R_(kB3v20);
        default: return {};
        }
    default: return {};
    }
}

Choice AfterLine(int32_t own, int32_t vs, int32_t L) {
    const int c = ComputerSideNo();
    // com is null without a computer side; comForm is then 0 and com18A is false.
    const FighterState* com = c ? &Fighter(c) : nullptr;
    const int32_t comForm = com ? static_cast<int32_t>(com->Form) : 0;
    const bool com18A = com && std::strcmp(com->FighterId, "18A") == 0;
    const int32_t humanForm = AdventureHuman().Form;
    switch (own) {
    case 3:
        switch (vs) {
        case 1: return L_(kA3v1);
        case 2: return R_(kA3v2);
        case 3: return L_(kA3v3);
        case 5: return L_(comForm != 0 && L == 17 ? kA3v5a : kA3v5b);
        case 6: return L_(kA3v6);
        case 7: return L_(GameMode == 1 ? kA3v7a : kA3v7b);
        case 8: return L != 17 ? L_(kA3v8) : Choice{};
        case 9: return R_(kA3v9);
        case 10: return R_(kA3v10);
        case 11: return L_(kA3v11);
        case 12: return R_(kA3v12);
        case 13: return R_(kA3v13);
        case 15: return R_(kA3v15);
        case 16: return L_(kA3v16);
        case 17: return L_(kA3v17);
        case 18: return R_(kA3v18);
        case 20: return L_(kA3v20);
        default: return {};
        }
    case 5:
        if (vs == 13) return R_(L == 17 ? kA5v13a : kA5v13b);
        return {};
    case 7:
        // For own 7, 8 and 12 the outer switch is on the stage and the opponent is tested inside.
        switch (L) {
        case 1:
            if (!LocationOpen(12) && !com18A && LocationOpen(16)) return R_(kTextK);
            return {};
        case 2:
            if (LocationOpen(12)) return {};
            if (vs == 18 && LocationOpen(16)) return R_(kTextX);
            return R_(LocationOpen(14) ? kA7at2a : kA7at2b);
        case 6: return L_(kA7at6);
        case 7: return vs == 10 ? L_(kA7at7) : Choice{};
        case 8: return vs == 8 && !LocationOpen(10) ? R_(kA7at8) : Choice{};
        case 16: return L_(kA7at16);
        case 17:
            if (RoomNo % 2 == 0) return L_(kA7at17a);
            return vs == 13 ? R_(kA7at17b) : Choice{};
        default: return {};
        }
    case 8:
        switch (L) {
        case 2:
            if (vs == 18) return R_(LocationOpen(17) && !LocationOpen(12) ? kTextX : kA8at2a);
            if (vs == 20) return L_(kA3v20);
            return {};
        case 5: return vs == 10 ? R_(kA8at5) : Choice{};
        case 6: return vs == 2 ? L_(kA8at6) : Choice{};
        case 7: return vs == 2 ? L_(kA8at7) : Choice{};
        case 8:
            if (vs != 12) return {};
            if (!LocationOpen(7)) return R_(kA8at8a);
            return L_(humanForm != 0 ? kA8at8b : kA8at8c);
        default: return {};
        }
    case 10:
        return L == 17 && vs == 1 && RoomNo == 0 ? L_(kA10at17) : Choice{};
    case 12:
        // This test comes before the stage switch, so against 18A it wins at every stage.
        if (!LocationOpen(12) && LocationOpen(16) && com18A) return R_(kTextX);
        switch (L) {
        case 1:
            if (!LocationOpen(12) && !com18A && LocationOpen(16)) return R_(kTextK);
            return {};
        case 2:
            if (LocationOpen(12)) return {};
            if (vs == 18 && LocationOpen(16)) return R_(kTextX);
            return R_(kA12at2);
        case 5: return vs == 2 ? L_(kA12at5) : Choice{};
        case 6: return L_(kA12at6);
        case 7: return vs == 10 ? L_(kA12at7) : Choice{};
        case 9: return vs == 13 ? R_(kA12at9) : Choice{};
        case 16:
            if (vs == 13 && HoldsItem(0x80000)) return R_(kA12at16a);
            return L_(kA12at16b);
        case 17:
            if (vs == 1 && !HoldsItem(0x10000)) return L_(kA12at17a);
            return vs == 13 ? R_(kA12at17b) : Choice{};
        default: return {};
        }
    case 18:
        switch (vs) {
        case 1: return L_(kA18v1);
        case 2: return L_(kA18v2);
        case 5: return L_(L == 18 ? kA18v5a : kA18v5b);
        case 6: return L_(kA18v6);
        case 7: return R_(kA18v7);
        case 8: return R_(L == 8 ? kA18v8a : kA18v8b);
        case 10: return LocationOpen(8) ? R_(kA18v10) : Choice{};
        case 12: return L_(kA18v12);
        case 13: return R_(kA18v13);
        case 15: return L_(kA18v15);
        case 16: return L_(kA18v16);
        case 17: return L_(kA18v17);
        case 18: return L_(kA18v18);
        case 19: return R_(kA18v19);
        default: return {};
        }
    default: return {};
    }
}

// Keeps the hundreds and above and replaces the last two digits; for example, EventStep 305 with s
// = 6 becomes 306. An s of 100 or more would carry into the hundreds.
void SetStep(int32_t s) { EventStep = EventStep / 100 * 100 + s; }

} // namespace

int32_t SetMessage(const char* text, int32_t type) {
    MessageWindow& w = Balloon();
    w.FontSize = kBalloonFont;
    w.Top = 70;
    w.Red = 100;
    w.Green = 150;
    w.Blue = 100;
    if (type != 1 && type != 2) return w.Bottom;
    const char* t = text ? text : "";
    SetMessageText(w, t);
    if (w.Shown.load() == 0) w.Shown.store(1);
    const int32_t len = static_cast<int32_t>(std::strlen(t));
    // Texts longer than one line are given width 36 whatever their length. Example: 40 bytes in a
    // left balloon gives Left 170 and Right 170 + 36 * 15 = 710.
    const int32_t width = len <= kLineBytes ? len : 36;
    const int32_t unit = kBalloonFont * 3 / 5;
    if (type == 2) {
        w.Right = LogicalWidth - 170;
        w.Left = w.Right - width * unit;
        w.Style = 11;
    } else {
        w.Left = 170;
        w.Right = w.Left + width * unit;
        w.Style = -11;
    }
    // 35 to 67 bytes still count as 2 lines; 68 bytes gives 68 / 34 + 1 = 3, so Bottom = 70 + 2 *
    // 26 * 3 = 226.
    const int32_t lines = len <= kLineBytes ? 2 : len / kLineBytes + 1;
    w.Bottom = w.Top + 2 * kBalloonFont * lines;
    return w.Bottom;
}

// Names every item whose bit among bits 0 to 21 is clear, joined by the separator, and adds the
// closing phrase. When all 22 bits are set, out receives an empty string. snprintf cuts the result
// to size - 1 bytes.
void MissingItemLine(char* out, size_t size, int32_t itemBits) {
    std::string text;
    for (int k = 0; k < 22; ++k) {
        if (itemBits & (1 << k)) continue;
        if (!text.empty()) {
            text += "と、";
            // Breaks the line when the byte count has just passed a multiple of 34 (a remainder of
            // 0 to 5), which roughly matches kLineBytes.
            if (text.size() % 34 <= 5) text += "\n";
        }
        text += AdventureItemName(k);
    }
    if (!text.empty()) text += "が、ない・・・";
    std::snprintf(out, size, "%s", text.c_str());
}

int32_t TalkBeforeBattle() {
    const FighterState& other = HumanSide <= 1 ? Player2 : Player1;
    // When the non-human side's Action is 94, no line is shown and the fight need not wait.
    if (other.Action == 94) return 0;
    const int32_t vs = Vs();
    if (StoryStage == 17 && vs == 8 && HoldsItem(0x200000)) {
        char text[1024];
        MissingItemLine(text, sizeof text, AdventureHuman().SaveData.ItemBits);
        // text[0] is 0 only when all 22 item bits are held; the kAllHeld line then replaces the
        // empty list.
        SetMessage(text[0] ? text : Text(kAllHeld), 2);
        return 2;
    }
    const Choice c = BeforeLine(AdventureHuman().FighterNo, vs, StoryStage);
    if (c.Line != kNone) SetMessage(Text(c.Line), c.Type);
    // Returns Type even when Line is kNone, so Choice{kNone, 2} still makes the fight wait.
    return c.Type;
}

int32_t TalkAfterBattle(int32_t step) {
    // A call at any other step changes nothing, so a caller that repeats the same step shows the
    // line only once.
    if (EventStep % 100 != step) return EventStep;
    const Choice c = AfterLine(AdventureHuman().FighterNo, Vs(), StoryStage);
    if (c.Line != kNone) SetMessage(Text(c.Line), c.Type);
    SetStep(step + 1);
    return EventStep;
}

// Sides other than 1 and 2 are ignored. The entering fighter gets full Life and faces away from
// the other side's facing, and its position is chosen by its FighterNo.
void SetEntryPosition(int32_t side) {
    if (side != 1 && side != 2) return;
    FighterState& e = Fighter(side);
    const FighterState& o = Fighter(side == 1 ? 2 : 1);
    e.Life = e.MaxLife.load();
    const int32_t f = -o.Facing;
    int32_t y = e.GroundY;
    int32_t x;
    const int32_t W = LogicalWidth, H = LogicalHeight, m = kEdgeMargin;
    const int32_t no = e.FighterNo;
    auto elsewhere = [&] {
        // Off screen: with f = 1, x is past the right edge at W * 17 / 12; otherwise it is at -W *
        // 5 / 12. For example, W = 1200 gives 1700 or -500.
        x = f == 1 ? W * 17 / 12 : -(W * 5) / 12;
        y = H / 2;
    };
    switch (no) {
    case 1:
        // At stage 17, fighter 1 enters at stage object 9's screen X plus 6 * 70 = 420.
        if (StoryStage == 17) x = static_cast<int32_t>(StageObjectTable[9].ScreenPos.X) + 6 * m;
        else elsewhere();
        break;
    case 2: x = f == 1 ? W : 0; y = 0; break;
    case 3:
        if (StoryStage == 17) x = W;
        else elsewhere();
        break;
    case 11: x = f == 1 ? W / 2 + 2 * m : W / 2 - 2 * m; y = -H / 2; break;
    case 13: case 14: x = f == 1 ? W + 500 : -500; y = 0; break;
    case 21: x = W / 2; y = 0; break;
    // All other fighters enter at the screen edge on their facing side and keep GroundY.
    default: x = f == 1 ? W : 0; break;
    }
    e.PosX = x;
    e.PosY = y;
    e.Facing = f;
    if (StoryStage == 6 && o.FighterNo == 8 && no == 2) {
        // Item object kind 49 is placed 150 units against the new facing and 600 units further in
        // y.
        AddItemObject(x - 150 * f, y + 600, 49);
        SetMessage(Text(kEnter6), 2);
    }
    if (StoryStage == 8 && RoomNo != 0) {
        if (no == 8) SetMessage(Text(kEnter8a), 2);
        if (no == 13) {
            SetMessage(Text(kEnter8b), 2);
            // Clears item bit 0x80000, which AfterLine tests for own 12 at stage 16 against
            // opponent 13.
            AdventureHuman().SaveData.ItemBits &= ~0x80000;
        }
    }
}
