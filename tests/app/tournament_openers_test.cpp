/*
 * Opens the tournament windows by two roads: the window openers, asked with a service id and a
 * number, and the event services, asked by a named call. The fixture attaches the openers and
 * installs the events slice before a test and takes both out afterwards, since both are reached
 * through globals. The tests then find each window by its type and read the fields the opening has
 * set. One test detaches the openers and shows that the same kind of request then opens nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "events/events_slice.h"
#include "events/tournament_openers.h"
#include "base/global.h"
#include "base/settings.h"
#include "featurewin/npc_services.h"
#include "events/windows/tournament_forms.h"
#include "support/scoped_window_openers.h"
#include "ui/zor_menuhandler.h"
#include "world/event_services.h"

namespace {

// The tournament windows are the openers of their ids; detaching takes them out again.
struct TournamentWiring : ::testing::Test {
    ScopedWindowOpeners openers;
    Made<Tzor_MenuHandler> manager;
    void SetUp() override {
        AttachTournamentWindows();
        EventServicesSlot().Install(&TheEventsSlice());
    }
    void TearDown() override {
        // The windows are globals too and would outlive the test, so they are destroyed here,
        // while the menu handler member still exists. A test may have opened none of them.
        EventServicesSlot().Install(nullptr);
        DetachTournamentWindows();
        destroy<Trald_Pop_5>();
        destroy<Trald_NpcRaceForm>();
        destroy<Tzor_FactionRaceForm>();
        destroy<TEminentFight_SelectNpc>();
    }
};

TEST_F(TournamentWiring, ServiceRowsOpenTheTournamentWindowsOnce) {
    WindowOpeners& h = *openers;
    EXPECT_FALSE(h.IsOpen(ServiceWindow::Tournament));
    h.Open(ServiceWindow::Tournament, 2);
    ASSERT_NE(find<Trald_Pop_5>(), nullptr);
    EXPECT_EQ(the<Trald_Pop_5>().pageValue, 3);
    EXPECT_EQ(the<Trald_Pop_5>().mode, 2);
    EXPECT_TRUE(h.IsOpen(ServiceWindow::Tournament));
    h.Open(ServiceWindow::Tournament, 0);  // an open window is left as it is
    EXPECT_EQ(the<Trald_Pop_5>().mode, 2);
    the<Trald_Pop_5>().Close();
    EXPECT_FALSE(h.IsOpen(ServiceWindow::Tournament));

    h.Open(ServiceWindow::FactionRace, 105);
    EXPECT_EQ(the<Tzor_FactionRaceForm>().ContestId, 105);
    h.Open(ServiceWindow::NpcHeroRace, 0);  // the simplified display: not opened
    EXPECT_EQ(find<Trald_NpcRaceForm>(), nullptr);
    // The script setting is global, so it is put back straight after the one call that needs it.
    const int32_t script = ChineseType;
    ChineseType = 1;
    h.Open(ServiceWindow::NpcHeroRace, 0);
    ChineseType = script;
    EXPECT_NE(find<Trald_NpcRaceForm>(), nullptr);

    h.Open(ServiceWindow::DuelCharacters, 21);
    EXPECT_EQ(the<TEminentFight_SelectNpc>().eventValue, 22);
    EXPECT_EQ(the<TEminentFight_SelectNpc>().side, 2);
    EXPECT_EQ(the<TEminentFight_SelectNpc>().eventKind, 1);
    // With the first window gone, the values read below can only come from the second request.
    destroy<TEminentFight_SelectNpc>();
    h.Open(ServiceWindow::DuelCharacters, 20);
    EXPECT_EQ(the<TEminentFight_SelectNpc>().eventValue, 1);  // the first character is chosen at the start
    EXPECT_EQ(the<TEminentFight_SelectNpc>().side, 2);
    EXPECT_EQ(the<TEminentFight_SelectNpc>().eventKind, 0);
}

TEST_F(TournamentWiring, TheTournamentNpcOpensThePrizeHallPage) {
    TheEventServices().OpenTournamentHall();
    ASSERT_NE(find<Trald_Pop_5>(), nullptr);
    EXPECT_EQ(the<Trald_Pop_5>().pageValue, 2);
    EXPECT_EQ(the<Trald_Pop_5>().mode, 251);
    EXPECT_EQ(the<Tzor_MenuHandler>().modalWindow, find<Trald_Pop_5>());
}

TEST_F(TournamentWiring, DetachingTakesTheOpenersOut) {
    DetachTournamentWindows();
    TheWindowOpeners().Open(ServiceWindow::Tournament, 1);
    EXPECT_EQ(find<Trald_Pop_5>(), nullptr);
    EXPECT_FALSE(TheWindowOpeners().Registered(ServiceWindow::Tournament));
    // TearDown detaches once more, so the openers are put back for it.
    AttachTournamentWindows();  // attached again without a second opener standing in the way
}

}  // namespace
