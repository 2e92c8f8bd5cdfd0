/*
 * Drives a headless game from the title into a round, printing mode, thread and cursor state along
 * the way and saving two frames as PNG files; it asserts only that the game starts.
 */
#include <filesystem>
#include "harness/Harness.h"
#include "flow/ModeThreads.h"
#include "territory/Round.h"
#include "territory/Territory.h"
#include "fighter/FighterState.h"
#include "shell/Input.h"
#include <gtest/gtest.h>
TEST(RoundDbgThread, Chain) {
    auto old = std::filesystem::current_path();
    // The game runs with this directory as its working directory; the old one comes back only
    // after the inner scope has destroyed the game.
    std::filesystem::current_path("/tmp/rd2");
    {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    game.RunTicks(30);
    printf("title running=%d mode=%d\n", (int)ThreadFunc5Running(), (int)GameMode);
    game.KeyDown('Q'); game.RunTicks(3); game.KeyUp('Q'); game.RunTicks(30);
    printf("loading=%d round=%d\n", (int)ThreadFunc8Running(), (int)RoundThreadRunning());
    // Up to ten taps of A, each followed by 20 ticks, stopping once the round thread runs; the
    // next printf shows whether it ever did.
    for (int i = 0; i < 10 && !RoundThreadRunning(); ++i) { game.KeyDown('A'); game.RunTicks(3); game.KeyUp('A'); game.RunTicks(20); }
    printf("round=%d field=%s reward=%s cursor=%d,%d\n", (int)RoundThreadRunning(), FieldPicture, RewardPicture, CursorX, CursorY);
    game.RunTicks(30);
    game.SavePng("/tmp/round_frame.png");
    game.KeyDown(0x27); game.RunTicks(40); game.KeyUp(0x27);
    game.KeyDown('Q'); game.KeyDown(0x28); game.RunTicks(40);
    game.SavePng("/tmp/round_frame2.png");
    printf("cursor=%d,%d line=%p enemy0 kind=%d\n", CursorX, CursorY, (void*)CutLine_head, (int)0);
    game.KeyUp('Q'); game.KeyUp(0x28);
    game.Close();
    // Waits for the game to end after Close, so it has finished before the scope ends and the
    // directory changes back.
    game.RunUntilEnded();
    }
    std::filesystem::current_path(old);
}
