#include <gtest/gtest.h>

#include <vector>

#include "app/contest_wiring.h"
#include "base/global.h"
#include "base/settings.h"
#include "featurewin/npc_services.h"
#include "featurewin/tournament_forms.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_npc.h"

namespace {

// The tournament windows answer the services' slots; every other window still reaches the wiring
// that was there before, and unwiring gives it back.
struct TournamentWiring : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    std::vector<int> passedOn;
    void SetUp() override {
        TheServiceHooks().open = [this](ServiceWindow w, int32_t) { passedOn.push_back(static_cast<int>(w)); };
        // Inlay is the one window reported open here, so a true answer for it later can only have
        // come through this earlier hook.
        TheServiceHooks().isOpen = [](ServiceWindow w) { return w == ServiceWindow::Inlay; };
        WireContestTournaments();
    }
    void TearDown() override {
        // Unwiring comes first because it puts the recording hooks back into the slots; they are
        // cleared next, since the open hook captures this fixture and must not outlive it.
        UnwireContestTournaments();
        TheServiceHooks().open = nullptr;
        TheServiceHooks().isOpen = nullptr;
        destroy<Trald_Pop_5>();
        destroy<Trald_NpcRaceForm>();
        destroy<Tzor_FactionRaceForm>();
        destroy<TEminentFight_SelectNpc>();
    }
};

TEST_F(TournamentWiring, ServiceRowsOpenTheTournamentWindowsOnce) {
    ServiceHooks& h = TheServiceHooks();
    EXPECT_FALSE(h.isOpen(ServiceWindow::Tournament));
    h.open(ServiceWindow::Tournament, 2);
    ASSERT_NE(find<Trald_Pop_5>(), nullptr);
    EXPECT_EQ(the<Trald_Pop_5>().pageValue, 3);
    EXPECT_EQ(the<Trald_Pop_5>().mode, 2);
    EXPECT_TRUE(h.isOpen(ServiceWindow::Tournament));
    h.open(ServiceWindow::Tournament, 0);  // an open window is left as it is
    EXPECT_EQ(the<Trald_Pop_5>().mode, 2);
    the<Trald_Pop_5>().Close();
    EXPECT_FALSE(h.isOpen(ServiceWindow::Tournament));

    h.open(ServiceWindow::FactionRace, 105);
    EXPECT_EQ(the<Tzor_FactionRaceForm>().ContestId, 105);
    h.open(ServiceWindow::NpcHeroRace, 0);  // the simplified display: not opened
    EXPECT_EQ(find<Trald_NpcRaceForm>(), nullptr);
    // ChineseType is global, so its value is kept and put back straight after the call, before the
    // check.
    const int32_t script = ChineseType;
    ChineseType = 1;
    h.open(ServiceWindow::NpcHeroRace, 0);
    ChineseType = script;
    EXPECT_NE(find<Trald_NpcRaceForm>(), nullptr);

    // The number passed carries both values: 21 gives event value 22 and kind 1, while 20 below
    // gives value 1 and kind 0.
    h.open(ServiceWindow::DuelCharacters, 21);
    EXPECT_EQ(the<TEminentFight_SelectNpc>().eventValue, 22);
    EXPECT_EQ(the<TEminentFight_SelectNpc>().side, 2);
    EXPECT_EQ(the<TEminentFight_SelectNpc>().eventKind, 1);
    // Without this the second request could meet the first form and its old values.
    destroy<TEminentFight_SelectNpc>();
    h.open(ServiceWindow::DuelCharacters, 20);
    EXPECT_EQ(the<TEminentFight_SelectNpc>().eventValue, 1);  // the first character is chosen at the start
    EXPECT_EQ(the<TEminentFight_SelectNpc>().side, 2);
    EXPECT_EQ(the<TEminentFight_SelectNpc>().eventKind, 0);

    h.open(ServiceWindow::Inlay, 1);
    // The whole list is compared, so this also proves that no earlier request leaked through, not
    // even the hero race that was refused.
    EXPECT_EQ(passedOn, std::vector<int>{static_cast<int>(ServiceWindow::Inlay)});
    EXPECT_TRUE(h.isOpen(ServiceWindow::Inlay));
}

TEST_F(TournamentWiring, TheTournamentNpcOpensThePrizeHallPage) {
    Tzor_NPCManager::Hooks().openTournament();
    ASSERT_NE(find<Trald_Pop_5>(), nullptr);
    EXPECT_EQ(the<Trald_Pop_5>().pageValue, 2);
    EXPECT_EQ(the<Trald_Pop_5>().mode, 251);
    EXPECT_EQ(the<Tzor_MenuHandler>().modalWindow, find<Trald_Pop_5>());
}

TEST_F(TournamentWiring, UnwiringGivesTheSlotsBack) {
    UnwireContestTournaments();
    TheServiceHooks().open(ServiceWindow::Tournament, 1);
    EXPECT_EQ(find<Trald_Pop_5>(), nullptr);
    EXPECT_EQ(passedOn, std::vector<int>{static_cast<int>(ServiceWindow::Tournament)});
    // Wired again so that the unwiring in TearDown has something to undo.
    WireContestTournaments();
}

}  // namespace
