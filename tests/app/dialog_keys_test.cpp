// A key that an option dialog took never reaches the game: Esc that cancels the button dialog
// during a round does not also end the round.
#include "SampleGame.h"
#include "platform/Dialog.h"
#include "state/ModeFlags.h"

namespace {

using DialogKeysTest = SampleGameTest;

TEST_F(DialogKeysTest, EscapeThatCancelsADialogInARoundDoesNotEndTheRound) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(TitleToRound(game));
    game.RunTicks(3);

    // F1 opens the button dialog over the round.
    Press(game, platform::vk::F1);
    ASSERT_TRUE(Until(game, [] { return platform::FindOpenDialog("MYDLG") != 0; }));
    const platform::DialogHandle dlg = platform::FindOpenDialog("MYDLG");
    EXPECT_EQ(ButtonDlgOpen.load(), 1);

    // Esc cancels it; the key stays held for several ticks afterwards.
    game.KeyDown(platform::vk::Escape);
    ASSERT_TRUE(Until(game, [dlg] { return !platform::DialogIsOpen(dlg); }));
    EXPECT_EQ(platform::DialogResult(dlg), platform::IdDlgCancel);
    game.RunTicks(8);
    EXPECT_TRUE(ThreadFuncRunning());
    EXPECT_FALSE(ThreadFunc5Running());
    game.KeyUp(platform::vk::Escape);
    game.RunTicks(2);
    EXPECT_TRUE(ThreadFuncRunning());

    // A fresh Esc still leaves the round.
    game.KeyDown(platform::vk::Escape);
    ASSERT_TRUE(Until(game, [] { return !ThreadFuncRunning() && ThreadFunc5Running(); }));
    game.KeyUp(platform::vk::Escape);
}

} // namespace
