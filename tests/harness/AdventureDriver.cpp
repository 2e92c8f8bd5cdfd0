// The headless adventure (see AdventureDriver.h).
#include "harness/AdventureDriver.h"

#include <cstdio>
#include <cstring>

#include "app/Frame.h"
#include "flow/FightRound.h"
#include "harness/DuelDriver.h"
#include "harness/HitDuel.h"
#include "objects/ItemObjects.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "shell/Device.h"
#include "shell/Input.h"
#include "shell/TextWindow.h"
#include "state/DramaState.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"
#include "state/SceneState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Encounters.h"
#include "story/EventScript.h"

namespace harness {

namespace {

constexpr uint32_t kClockStartMs = 1000;
constexpr int kMapTicks = 120;
constexpr int kMapBackTicks = 10;
// A person's pace: a press is held at least this long (80 ms at the fight's 16 ms tick) ...
constexpr int kMinHoldTicks = 5;
// ... and a balloon that has finished typing is answered a moment after it is read (0.2 s).
constexpr int kReactTicks = 12;
// Within this distance the human punches; an item is reached when the human stands this close.
constexpr int32_t kPunchReach = 150;
constexpr int32_t kItemReach = 12;
constexpr int32_t kSmallPunch = 0;  // the place of the small punch in the button set-up

void Frame() {
    if (platform::DeviceExists()) RenderFrame();
}

// What the human holds on the pad: the stick and the small punch.
struct PadHold {
    int x = 0, y = 0;
    bool punch = false;
    bool operator==(const PadHold&) const = default;
};

// The human's hands: each tick it wants a hold, but it keeps what it holds for at least
// kMinHoldTicks before it changes to something else.
class Hands {
public:
    void Hold(const PadHold& want) {
        if (!(want == now_) && held_ >= kMinHoldTicks) {
            now_ = want;
            held_ = 0;
        }
        ++held_;
        if (now_.punch) HoldPad(now_.x, now_.y, {kSmallPunch});
        else HoldPad(now_.x, now_.y);
    }
    // The first tick of a punch press (the hold just changed to one).
    bool PunchPressed() const { return now_.punch && held_ == 1; }
    const PadHold& Now() const { return now_; }

private:
    PadHold now_;
    int held_ = kMinHoldTicks;
};

// A punch held and let go in turn: a fresh press every other hold.
PadHold PunchOrLetGo(const Hands& hands) {
    PadHold h;
    h.punch = !hands.Now().punch;
    return h;
}

int Toward(int32_t from, int32_t to) { return to < from ? -1 : 1; }

// The balloon on screen that has finished typing (its text, or nullptr when none shows).
const char* TypedBalloon() {
    for (const MessageWindow* w : {&MessageWindow1, &MessageWindow2}) {
        const int32_t shown = w->Shown.load();
        if (shown > 0 && shown >= static_cast<int32_t>(strnlen(w->Text, sizeof w->Text))) return w->Text;
    }
    return nullptr;
}

// A balloon that is still typing out (it advances one character per drawn frame).
bool BalloonTyping() {
    for (const MessageWindow* w : {&MessageWindow1, &MessageWindow2}) {
        const int32_t shown = w->Shown.load();
        if (shown > 0 && shown < static_cast<int32_t>(strnlen(w->Text, sizeof w->Text))) return true;
    }
    return false;
}

// The slot of an item lying on the field (group 0), or -1 when none shows.
int LyingItem() {
    for (int i = 0; i < ItemObjectCount; ++i) {
        const int32_t c = ItemObjectTable[i].Code;
        if (c > 0 && c < 10000) return i;
    }
    return -1;
}

} // namespace

AdventureDriver::AdventureDriver(AdventureOptions options) : options_(std::move(options)) {
    // The input layer, for the driver's whole life: the map before and after each fight reads
    // the same pad as the fight.
    platform::input::ScriptEnable(true);
    platform::input::ScriptReset();
    platform::input::ScriptClientSize(1024, 768);
    platform::input::ScriptPadCount(1);
    InitDirectInput();
    platform::CreateDevice(1024, 768);
    RecreateFont(16);
    // A plain HUD atlas, so the text windows draw (and the balloons type out) without data.
    if (!HudTexture) {
        static const uint32_t px[16] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                        0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                        0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                        0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        HudTexture = platform::CreateTextureFromPixels(px, 4, 4);
        HudImageInfo = platform::GetTextureInfo(HudTexture);
        ownHud_ = true;
    }
    ResetFighters();
    InitialLoaded = 1;
    // The human plays player 2 with the pad (as a pad decision on the title makes it); the
    // computer side is player 1.
    HumanSide = 2;
    GameMode = 0;
    Player2.FighterNo = options_.humanFighter;
    std::snprintf(Player2.FighterId, sizeof Player2.FighterId, "%s", options_.humanId.c_str());
    Player2.Level = options_.humanLevel;
    Player1.ControlDigits = 1;
    Player2.ControlDigits = 0;
    InitStoryStage();
}

AdventureDriver::~AdventureDriver() {
    ReleaseItemTexture();
    if (ownHud_) {
        platform::ReleaseTexture(HudTexture);
        HudImageInfo = {};
    }
    platform::DestroyFont(pFont);
    platform::DestroyDevice();
    ReleaseDirectInput();
    platform::input::ScriptReset();
    platform::input::ScriptEnable(false);
    platform::ClockSetManual(false);
    HumanSide = 1;
    StoryStage = 0;
}

bool AdventureDriver::MapPhase(AdventureLog& log) {
    log.phases.push_back("map");
    StageMapEnter();
    Hands hands;
    int seen = 0;  // ticks the location's name has been on screen
    for (int i = 0; i < kMapTicks; ++i) {
        // The human reads the location's name, then confirms with a small punch.
        if (MessageWindow1.Shown.load() > 0) ++seen;
        PadHold want;
        want.punch = seen > kReactTicks;
        hands.Hold(want);
        const StageMapResult r = StageMapTick();
        Frame();
        if (r == StageMapResult::Chosen) {
            log.chosenLocation = StoryStage;
            HoldPad(0, 0);
            return StoryStage > 0;
        }
        if (r != StageMapResult::Continue) return false;
    }
    return false;
}

bool AdventureDriver::RunLocation(AdventureLog& log) {
    platform::ClockSetManual(true, kClockStartMs, options_.startSeconds);
    // The map.
    if (!MapPhase(log)) return false;

    // The encounter: the computer side's opponent and the location's enemy kinds.
    log.phases.push_back("encounter");
    Player1.FighterNo = 2;
    ChooseEncounter();
    SetStageEnemies();
    log.opponent = Player1.FighterNo;

    // The fight: the sides as the encounter chose them, the human with its adventure progress,
    // and the location's event script from its first step.
    log.phases.push_back("fight");
    const SaveRecord progress = Player2.SaveData;
    DuelOptions d;
    char oppId[20];
    std::snprintf(oppId, sizeof oppId, "%dA", static_cast<int>(log.opponent));
    // The opponent fights at the computer level the map and the encounter chose.
    d.p1 = DuelSide{oppId, log.opponent, 1, ComLevel, options_.opponentLife};
    d.p2 = DuelSide{options_.humanId, options_.humanFighter, 0, options_.humanLevel, options_.humanLife};
    d.startSeconds = options_.startSeconds;
    d.gameMode = 0;
    d.winsNeeded = 1;
    d.storyStage = log.chosenLocation;
    d.ownsInputLayer = false;
    DuelDriver duel(d);
    // The human's record as its save leaves it: the side's status word (level and life) from the
    // duel's choice, the locations, items and abilities from the adventure so far.
    const int32_t status = Player2.SaveData.Status;
    Player2.SaveData = progress;
    Player2.SaveData.Status = status;
    log.itemBitsBefore = Player2.SaveData.ItemBits;
    CacheHitDuelItems();
    LoadItemTexture();
    const int32_t a = options_.scriptStart;
    FightSetEventScript(a);
    duel.StartRound();

    Hands hands;
    int balloonSeen = 0;
    std::string balloon;
    bool decided = false, ended = false;
    int64_t tick = 0;
    for (; tick < options_.fightTicks && !ended; ++tick) {
        // What the human sees: where the fighters stand, whether the opponent lies beaten, an
        // item on the field, a balloon that has finished typing.
        const FighterState& me = Player2;
        const FighterState& opp = Player1;
        const bool oppBeaten = opp.Life < 1 && opp.Action == 33;
        const int item = LyingItem();
        const char* typed = TypedBalloon();
        if (typed && balloon == typed) ++balloonSeen;
        else balloonSeen = 0;
        balloon = typed ? typed : "";
        if (item >= 0 && log.droppedKind == 0 && decided) log.droppedKind = ItemObjectTable[item].Code;

        PadHold want;
        if (typed && balloonSeen >= kReactTicks) {
            want = PunchOrLetGo(hands);  // the line is read: confirm it
        } else if (item >= 0 && oppBeaten) {
            const int32_t dx = ItemObjectTable[item].Pos.X - me.PosX;
            // Walks under it and jumps for it (a tall fighter's item lies above a small one's head).
            if (!options_.humanPicksUp) want = PadHold{};
            else if (dx > kItemReach || dx < -kItemReach) want.x = Toward(me.PosX, ItemObjectTable[item].Pos.X);
            else want.y = hands.Now().y == 0 ? -1 : 0;
        } else if (FightStarted == 1 && !oppBeaten && options_.humanFights) {
            // Presses on towards the opponent and, once close, punches as it goes.
            const int32_t dx = opp.PosX - me.PosX;
            if (dx <= kPunchReach && dx >= -kPunchReach) want = PunchOrLetGo(hands);
            want.x = Toward(me.PosX, opp.PosX);
        }
        hands.Hold(want);
        if (typed && balloonSeen >= kReactTicks && hands.PunchPressed()) {
            ++log.confirms;
            log.lineRead = typed;
        }

        const int32_t before = me.Action;
        duel.Tick();
        if (!decided && me.Action == 7 && before != 7) ++log.humanAttacks;
        if (!decided && duel.RoundWinner() != 0) {
            decided = true;
            log.phases.push_back("script");
            log.winner = duel.RoundWinner();
            log.opponentLife = Player1.Life;
            log.humanLife = Player2.Life;
        }
        // The balloons type out as frames are drawn; otherwise a frame is drawn now and then.
        if (BalloonTyping() || tick % 10 == 0) Frame();
        ended = ScriptStep() >= a + 7 && duel.RoundOver();
    }
    log.fightTicks = static_cast<int32_t>(tick);
    log.finalStep = EventStep % 100;
    log.itemBitsAfter = Player2.SaveData.ItemBits;
    if (!ended) return false;

    // Back to the map: the match ends, and the map comes up at the location just played.
    log.phases.push_back("map");
    FightMatchEnd();
    StageMapEnter();
    for (int i = 0; i < kMapBackTicks; ++i) {
        HoldPad(0, 0);
        if (StageMapTick() != StageMapResult::Continue) return false;
        Frame();
    }
    log.mapStageAfter = StoryStage;
    return StoryStage < 0;
}

} // namespace harness
