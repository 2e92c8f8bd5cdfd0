// A game started from the title within one run of the program - a new game or STORY - begins as
// STORY right after the program's start does, whatever games ran before it: the whole program
// runs headless on the sample data, and the player's part is keys through the input layer.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <string>

#include "flow/ModeThreads.h"
#include "harness/Fixtures.h"
#include "harness/Harness.h"
#include "mode_fixture.h"
#include "platform/Dialog.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "shell/Device.h"
#include "shell/Locks.h"
#include "shell/TextWindow.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/RoundState.h"
#include "state/TerritoryState.h"
#include "territory/Territory.h"

namespace {

using NewGameFreshTest = SampleGameTest;

const FighterState& Human() { return HumanSide > 1 ? Player2 : Player1; }

// What the first frame of a round holds of the human side and of the game.
struct FirstRound {
    int32_t Round = 0;
    int32_t Gauge = 0, Life = 0, MaxLife = 0, Score = 0, Level = 0, Stamina = 0, MaxStamina = 0;
    int32_t Attack = 0, Defence = 0, Skills = 0, IntroPose = 0;
    std::string Pose;
    bool operator==(const FirstRound&) const = default;
};

std::ostream& operator<<(std::ostream& os, const FirstRound& r) {
    return os << "round " << r.Round << ", gauge " << r.Gauge << ", life " << r.Life << "/" << r.MaxLife << ", score "
              << r.Score << ", level " << r.Level << ", stamina " << r.Stamina << "/" << r.MaxStamina << ", attack "
              << r.Attack << ", defence " << r.Defence << ", skills " << r.Skills << ", intro " << r.IntroPose
              << ", pose \"" << r.Pose << "\"";
}

FirstRound LookAtFirstRound() {
    std::lock_guard<SceneLock> lock(RoundLock);
    const FighterState& h = Human();
    FirstRound r;
    r.Round = RoundCount;
    r.Gauge = h.Gauge;
    r.Life = h.Life;
    r.MaxLife = h.MaxLife;
    r.Score = h.Score;
    r.Level = h.Level;
    r.Stamina = h.Stamina;
    r.MaxStamina = h.MaxStamina;
    r.Attack = h.Attack;
    r.Defence = h.Defence;
    r.Skills = h.Skills;
    r.IntroPose = h.IntroPose;
    r.Pose = h.ActionName;
    return r;
}

bool OnTitle() { return ThreadFunc5Running() && ModeLoopsRunning() == 1 && !ThreadFuncRunning(); }
bool RoundShown() { return ThreadFuncRunning() && LoadingScreen == 0 && MyPoint_head != nullptr; }
bool PromptShown() {
    std::lock_guard<std::mutex> lock(TextWindowLock);
    return MessageWindow1.Shown != 0 && std::string(MessageWindow1.Text).rfind("Continue?", 0) == 0;
}

// The punch button at the continue prompt, held until the prompt goes away.
bool AnswerThePromptWithPunch(harness::HeadlessGame& game) {
    const uint32_t punch = static_cast<uint32_t>(Human().ButtonConfig[0]);
    game.KeyDown(punch);
    const bool closed = game.RunUntil([] { return !PromptShown(); }, 20000);
    game.KeyUp(punch);
    game.RunTicks(2);
    return closed;
}

// From the title: up to NEW GAME, the decision key, Yes to the question, OK in the save dialog,
// and 5 on the status screen; true once the first frame of the round is on screen.
bool StartNewGame(harness::HeadlessGame& game) {
    if (!game.RunUntil(OnTitle, 20000)) return false;
    game.RunTicks(3);
    // Up held until the cursor is on NEW GAME (a slow first frame may take a while).
    game.KeyDown(platform::vk::Up);
    const bool onNewGame = game.RunUntil([] { return GameMode == 2; }, 20000);
    game.KeyUp(platform::vk::Up);
    game.RunTicks(2);
    if (!onNewGame) return false;
    game.AnswerMessageBox(platform::IdYes);
    game.KeyDown('Q');
    const bool dialog = game.RunUntil([] { return platform::FindOpenDialog("MYDLG4") != 0; }, 20000);
    game.KeyUp('Q');
    if (!dialog) return false;
    game.RunIterations(15);  // no frame is asked for while the dialog is open
    platform::DialogClick(platform::FindOpenDialog("MYDLG4"), platform::IdDlgOk);
    if (!game.RunUntil([] { return ThreadFunc8Running(); }, 20000)) return false;
    game.RunTicks(15);
    game.KeyDown('5');
    const bool round = game.RunUntil(RoundShown, 20000);
    game.KeyUp('5');
    return round;
}

// From the title: STORY is where the cursor starts when the save exists; the decision key, and 5
// on the status screen; true once the first frame of the round is on screen.
bool StartStory(harness::HeadlessGame& game) {
    if (!game.RunUntil(OnTitle, 20000)) return false;
    game.RunTicks(3);
    if (GameMode != 0) return false;
    game.KeyDown('Q');
    const bool loading = game.RunUntil([] { return ThreadFunc8Running(); }, 20000);
    game.KeyUp('Q');
    if (!loading) return false;
    game.RunTicks(15);
    game.KeyDown('5');
    const bool round = game.RunUntil(RoundShown, 20000);
    game.KeyUp('5');
    return round;
}

// F2 held until the title is back.
bool BackToTheTitle(harness::HeadlessGame& game) {
    game.KeyDown(platform::vk::F2);
    const bool back = game.RunUntil(OnTitle, 20000);
    game.KeyUp(platform::vk::F2);
    return back;
}

// A careless player: runs right along the top of the field and cuts straight down, with the
// punch button held, towards wherever the enemy is, then runs back up; again and again until
// the continue prompt shows. The enemy breaks the lines (each costs a fifth of the life) and the
// fighter's kicks on the way land on it now and then.
bool PlayUntilThePrompt(harness::HeadlessGame& game) {
    for (int tries = 0; tries < 60; ++tries) {
        if (!ThreadFuncRunning()) return false;
        game.KeyDown(platform::vk::Right);
        game.RunTicks(20);
        game.KeyUp(platform::vk::Right);
        game.KeyDown('Q');
        game.KeyDown(platform::vk::Down);
        for (int k = 0; k < 80 && !PromptShown(); ++k) game.RunTicks(1);
        game.KeyUp(platform::vk::Down);
        game.KeyUp('Q');
        if (PromptShown()) {
            game.RunTicks(15);  // the player reads it
            return true;
        }
        game.KeyDown(platform::vk::Up);
        game.RunTicks(40);
        game.KeyUp(platform::vk::Up);
    }
    return false;
}

// Within one run: STORY right after the program's start; then, twice, an earlier game - a new
// game whose round is lost and its continue paid with the punch button, F2 back to the title -
// followed by STORY. Every game's first round holds what STORY's held right after the start (the
// sample save is the one a new game makes): among it one full gauge, so that the continue prompt
// of its first loss can be paid - not the part of a gauge that the earlier game's continue left -
// and the intro pose.
TEST_F(NewGameFreshTest, EveryGameAfterEarlierGamesStartsAsAfterARestart) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(StartStory(game));
    const FirstRound fresh = LookAtFirstRound();
    EXPECT_EQ(fresh.Gauge, fresh.MaxLife) << "a game after the start begins with one full gauge";
    EXPECT_EQ(fresh.Pose, "intro");
    ASSERT_TRUE(BackToTheTitle(game));

    for (int earlier = 1; earlier <= 2; ++earlier) {
        SCOPED_TRACE(testing::Message() << "after " << earlier << " earlier game(s) with a paid continue");
        ASSERT_TRUE(StartNewGame(game));
        EXPECT_EQ(LookAtFirstRound(), fresh) << "the new game";

        // The round is lost and the continue paid with the punch button: the round goes on.
        ASSERT_TRUE(PlayUntilThePrompt(game)) << "no continue prompt: the round was given up at once";
        ASSERT_TRUE(AnswerThePromptWithPunch(game));
        ASSERT_TRUE(ThreadFuncRunning() && !ContinueFlag) << "the continue was not paid";
        const int32_t left = Human().Gauge;
        ASSERT_GT(left, 1) << "the play left no part of a gauge after the continue: this game shows nothing";
        ASSERT_LT(left, fresh.MaxLife);

        ASSERT_TRUE(BackToTheTitle(game));
        ASSERT_TRUE(StartStory(game));
        EXPECT_EQ(LookAtFirstRound(), fresh) << "STORY";
        ASSERT_TRUE(BackToTheTitle(game));
    }
}

} // namespace
