// The message window around a mini-game: the start leaves the framed mode for mode 1, the end sets
// mode 1 again.
#include <gtest/gtest.h>

#include "app/games_wiring.h"
#include "base/global.h"
#include "games/minigames/minigame_host.h"
#include "hud/zor_noteform.h"

namespace {

TEST(MiniGameNotesWiring, AStartFromTheFramedModeLeavesTheWindowInModeOneUnframed) {
    auto& notes = make<Tzor_NoteForm>();
    WireMiniGames();
    ASSERT_NE(InstalledMiniGameHost(), nullptr);
    notes.CycleMode();  // 1 -> 2: framed
    ASSERT_EQ(notes.displayMode, 2);
    ASSERT_TRUE(notes.framed);
    InstalledMiniGameHost()->StartMiniGame(17);  // the quiz: no game object to load
    EXPECT_EQ(notes.displayMode, 1);
    EXPECT_FALSE(notes.framed);
    notes.displayMode = 3;
    InstalledMiniGameHost()->EndMiniGame();
    EXPECT_EQ(notes.displayMode, 1);
    UnwireMiniGames();
    destroy<Tzor_NoteForm>();
}

}  // namespace
