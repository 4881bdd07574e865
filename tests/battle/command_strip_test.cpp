// The command strip: which cell each shown button draws in simplified and traditional display, normal
// and current; the current command's label after its delay; the reopen rule.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "platform/clock.h"
#include "player/zor_role.h"

namespace {

using PanelDraw = TKesh_Fight::PanelDraw;

// Members are built in declaration order, so made must come before fight, which the<TKesh_Fight>()
// binds to the object made has just built.
struct StripFixture : ::testing::Test {
    platform::ManualClock clock;
    Made<TKesh_Fight> made;
    TKesh_Fight& fight = the<TKesh_Fight>();
    // Puts the strip into the state in which it draws. One test calls this again in the middle of
    // its loop, so it must stay repeatable and free of one-off work.
    void SetUp() override {
        fight.stripShown = 1;
        fight.entryState = 1;
    }
    // Enables one button and leaves the others as they are, so calls add up within a test. The
    // label's length matters: the label tests expect the text to start two pixels further left for
    // each letter.
    void Show(int32_t n, int32_t x, int32_t y, std::string label = "ab") {
        TableStructure& b = fight.buttons[static_cast<size_t>(n)];
        b.enabled = 1;
        b.x = x;
        b.y = y;
        b.label = std::move(label);
    }
};

TEST_F(StripFixture, EachButtonDrawsItsCellByDisplayAndState) {
    // Each row picks a button, a display and a state, then the picture cell expected for them. The
    // current cell sits lower in the Table pictures (row 96 in Table2, 97 in Table4, Table7 and
    // Table9), while m9_004 has it to the right, at 82.
    struct Case {
        int32_t button;
        bool simplified, current;
        const char* picture;
        int32_t sourceX, sourceY, width, height;
    } cases[] = {
        {1, false, false, "Table2", 0, 48, 50, 48},     {5, true, true, "Table2", 192, 96, 50, 48},
        {6, true, false, "Table2", 720, 48, 50, 48},    {6, false, false, "Table2", 240, 48, 50, 48},
        {8, true, false, "Table2", 672, 48, 50, 48},    {15, true, false, "Table4", 48, 48, 50, 48},
        {16, false, true, "Table4", 96, 97, 50, 48},    {19, true, true, "Table7", 240, 97, 50, 48},
        {19, false, false, "Table7", 192, 48, 50, 48},  {20, true, false, "Table8", 48, 48, 50, 48},
        {21, false, true, "Table9", 0, 97, 50, 48},     {34, false, true, "m9_004", 82, 0, 82, 33},
    };
    for (const Case& c : cases) {
        // Without clearing the table, the previous case's button would still be shown and the
        // count of one draw below would fail.
        fight.buttons = {};
        Show(c.button, 100, 200);
        // 0 selects none of the buttons in the table, which gives the normal cell.
        fight.selectedCommand = static_cast<uint8_t>(c.current ? c.button : 0);
        const auto draws = fight.CommandStripDraws(c.simplified);
        // This has to be an ASSERT, because draws[0] is read straight after it.
        ASSERT_EQ(draws.size(), 1u) << c.button;
        const PanelDraw& d = draws[0];
        EXPECT_EQ(d.kind, PanelDraw::Cell);
        EXPECT_EQ(std::tie(d.picture, d.x, d.y, d.sourceX, d.sourceY, d.width, d.height),
                  std::make_tuple(std::string(c.picture), 100, 200, c.sourceX, c.sourceY, c.width, c.height))
            << c.button << " S=" << c.simplified << " current=" << c.current;
    }
}

TEST_F(StripFixture, ButtonsWithoutCellsAndClosedStripsDrawNothing) {
    Show(28, 10, 10);
    Show(29, 60, 10);
    EXPECT_TRUE(fight.CommandStripDraws(true).empty());
    Show(2, 110, 10);
    for (auto close : std::vector<void (*)(TKesh_Fight&)>{
             [](TKesh_Fight& f) { f.battleKind = 19; }, [](TKesh_Fight& f) { f.stripShown = 0; },
             [](TKesh_Fight& f) { f.entryState = 2; }, [](TKesh_Fight& f) { f.continuousActionOn = true; },
             [](TKesh_Fight& f) { f.repeatPending = true; }, [](TKesh_Fight& f) { f.fighters[0].statusSlots[10] = 3; }}) {
        // SetUp restores only stripShown and entryState. The lines after it undo the other four
        // closers, so each closer is tried alone.
        SetUp();
        fight.battleKind = 0;
        fight.continuousActionOn = fight.repeatPending = false;
        fight.fighters[0].statusSlots[10] = 0;
        // Shows that the strip is open again, so the empty result after close() can only come from
        // that closer.
        EXPECT_EQ(fight.CommandStripDraws(true).size(), 1u);
        close(fight);
        EXPECT_TRUE(fight.CommandStripDraws(true).empty());
    }
}

TEST_F(StripFixture, CurrentLabelAppearsAfter500MsAndNotWhileDragging) {
    Show(3, 300, 400, "abcd");
    Show(28, 500, 100, "xy");
    fight.selectedCommand = 3;
    EXPECT_EQ(fight.CommandStripDraws(false).size(), 1u);  // the stopwatch starts
    // The limit is exclusive: at exactly 500 ms there is still only the cell, and one more
    // millisecond brings the label.
    clock.Advance(500);
    EXPECT_EQ(fight.CommandStripDraws(false).size(), 1u);
    clock.Advance(1);
    auto draws = fight.CommandStripDraws(false);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].kind, PanelDraw::Label);
    // "abcd" has four letters, so x is 300 - 8 + 15 = 307, and y is 400 + 48, just below the cell.
    // Button 28's label further down goes above its button instead: 100 - 15 = 85.
    EXPECT_EQ(std::tie(draws[1].x, draws[1].y, draws[1].colour, draws[1].back, draws[1].wrapWidth, draws[1].lineStep),
              std::make_tuple(300 - 8 + 15, 448, uint16_t{0x0000}, uint16_t{0xFFE0}, 100, 15));
    fight.buttonDragging = true;
    EXPECT_EQ(fight.CommandStripDraws(false).size(), 1u);
    fight.buttonDragging = false;
    // Another command: button 3 loses its start, button 28's label waits its own 500 ms.
    fight.selectedCommand = 28;
    EXPECT_EQ(fight.CommandStripDraws(false).size(), 1u);  // button 3 in its normal cell
    clock.Advance(501);
    draws = fight.CommandStripDraws(false);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(std::tie(draws[1].x, draws[1].y, draws[1].colour, draws[1].back),
              std::make_tuple(500 - 4 + 15, 85, uint16_t{0xFFFF}, uint16_t{0x0540}));
    // More than 500 ms have passed since button 3 was first current, yet no label appears, because
    // reselecting a command starts its wait again.
    fight.selectedCommand = 3;
    EXPECT_EQ(fight.CommandStripDraws(false).size(), 1u);
}

TEST_F(StripFixture, ReopenWaitsForAFullGauge) {
    fight.stripShown = 0;
    fight.entryState = 0;
    fight.controlKey = true;
    fight.stripReopenRequest = true;
    // 34 is the highest gauge that still keeps the strip closed. At 35 the same call opens it and
    // clears both controlKey and the request.
    fight.fighters[0].gauge = 34;
    fight.ReopenStripWhenReady();
    EXPECT_EQ(fight.stripShown, 0);
    fight.fighters[0].gauge = 35;
    fight.ReopenStripWhenReady();
    EXPECT_EQ(std::tie(fight.stripShown, fight.entryState, fight.controlKey, fight.stripReopenRequest),
              std::make_tuple(uint8_t{1}, uint8_t{1}, false, false));
}

// A frame the window cannot draw (no display, minimised) runs the panel's reopen rule all the same, once
// the server has confirmed the own fighter of a battle it runs; the strip then waits for the next frame.
TEST_F(StripFixture, AnUndrawnFrameReopensTheStripUnlessTheServerHasNotConfirmedTheOwnFighter) {
    Made<TKesh> screen;
    Made<Tzor_Role> role;
    struct Case {
        bool serverRun;
        uint8_t present;
        uint8_t shown;
    };
    // A battle the server does not run reopens without the fighter being present. A server-run one
    // needs present to be set.
    for (const Case c : {Case{false, 0, 1}, Case{true, 0, 0}, Case{true, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "server-run " << c.serverRun << " present " << int(c.present));
        role->serverStartedBattle = c.serverRun;
        fight.battleKind = 1;
        fight.stripShown = 0;
        fight.entryState = 0;
        fight.stripReopenRequest = true;
        // 35 satisfies the gauge rule, which leaves serverRun and present to decide the outcome.
        fight.fighters[0].gauge = 35;
        fight.fighters[0].present = c.present;
        BattleUndrawnFrame();
        EXPECT_EQ(fight.stripShown, c.shown);
        // A refused reopening keeps its request pending, so a later frame can still carry it out.
        EXPECT_EQ(fight.stripReopenRequest, c.shown == 0);
    }
}

}  // namespace
