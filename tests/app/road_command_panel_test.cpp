// The command panel as a player meets it against the practice server: Ctrl+4 (the panel's fourth
// system button) shows it over the game, the bag makes way, a tab turns, an emote is dragged onto the
// shortcut row and stays there across page turns.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "hud/zor_commandform.h"
#include "hud/zor_commandform_view.h"
#include "hud/zor_controlform.h"
#include "itemwin/zor_itemform.h"
#include "shell/zor_gameset.h"
#include "ui/zor_button.h"

namespace {

TEST_F(GameRoad, TheCommandPanelOpensFromItsSystemButtonAndFillsTheRow) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_CommandForm>() && find<Tzor_ControlForm>(); }));
    // The options keep the row's command pages; this road has made none.
    const bool madeOptions = !find<Tzor_GameSet>();
    if (madeOptions) make<Tzor_GameSet>();
    Tzor_CommandForm& panel = the<Tzor_CommandForm>();
    Tzor_ControlForm& control = the<Tzor_ControlForm>();
    EXPECT_FALSE(panel.visible);
    control.ClickSysButton(3, 0, 0);  // the bag first: the panel's button then hides it
    Frame();
    control.ClickSysButton(4, 0, 0);
    Frame();
    ASSERT_TRUE(panel.visible);
    if (const auto* bag = find<Tzor_ItemForm>()) { EXPECT_FALSE(bag->visible); }
    // the emote tab; its fourth cell dragged onto the first free slot of the row
    panel.tabButtons[3]->MouseDown(0, 0, 0);
    Frame();
    windows->DrawAll();  // the headless run draws nothing by itself
    EXPECT_EQ(panel.currentTab, 4);
    EXPECT_EQ(panel.cells[3 * 4]->shortcutNumber, 4003);
    panel.DropCommandButton(panel.cells[3 * 4], nullptr);
    int32_t slot = -1;
    for (int32_t i = 0; i < 8; ++i)
        if (control.commandButtons[size_t(i)].commandCode == 4003) slot = i;
    ASSERT_GE(slot, 0);
    // the stored page entry keeps it across page turns (a headless road has no pictures, so the slot
    // itself stays blank here; the drawn test runs it from the slot)
    const int32_t page = control.hotKeyPage;
    control.NextHotKeyPage();
    control.PrevHotKeyPage();
    EXPECT_EQ(control.hotKeyPage, page);
    EXPECT_EQ(control.commandButtons[size_t(slot)].commandCode, 4003);
    if (madeOptions) destroy<Tzor_GameSet>();
}

}  // namespace
