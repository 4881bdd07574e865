// The command panel and the shortcut row drawn for real from the data kit's pictures, compared with
// golden pictures: the panel on the team-and-combat tab scrolled one row with a resting hint, then on the
// emote tab, each above a shortcut row that holds commands and items. Also the panel's clicks: a tab
// button turns the tab, a cell dragged onto a shortcut slot stays there and runs from it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../ui/render_fixture.h"
#include "base/gbk.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_table.h"
#include "hud/zor_commandform_view.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_shortcutbar_view.h"
#include "media/zor_db.h"
#include "media/zor_db_itempic.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "support/command_art.h"
#include "support/golden.h"
#include "ui/zor_button.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace {

class CommandPanelDrawn : public uitest::RenderBench {
protected:
    void SetUp() override {
        fixtures::WriteCommandPanelArchive(root.path());
        fixtures::WriteItemArchives(root.path(), 40);
        RenderBench::SetUp();
        fixtures::OpenItemPictures(40);
        manager = &make<Tzor_MenuHandler>();
        role = &make<Tzor_Role>();
        cursor = &make<Tzor_Cursor>();
        role->id = 5000;
        control = &make<Tzor_ControlForm>();
        control->SetVisible(true);
        manager->AddForm(control);
        panel = &make<Tzor_CommandForm>();
        panel->SetVisible(true);
        manager->AddForm(panel);
        // The row: three commands (one of them an emote stored by its tab-6 position) and three items.
        control->commandButtons[0].SetCommand(2000);
        control->commandButtons[1].SetCommand(4007);
        control->commandButtons[3].SetCommand(8019);
        for (auto [slot, item] : {std::pair{0, 3}, {2, 17}, {7, 25}}) role->shortcuts[size_t(slot)] = ShortcutSlot{uint16_t(item), 0, 1, 1};
        platform::BackSurface().Fill(0x0841);
    }
    void TearDown() override {
        manager->RemoveForm(panel);
        manager->RemoveForm(control);
        destroy<Tzor_CommandForm>();
        destroy<Tzor_ControlForm>();
        destroy<Tzor_Cursor>();
        destroy<Tzor_Role>();
        destroy<Tzor_MenuHandler>();
        destroy<Tzor_DXSurItemDB>();
        ItemPictureSource = nullptr;
        RenderBench::TearDown();
    }
    void Frame(int32_t x, int32_t y) {
        manager->SetPointer(x, y);
        platform::BackSurface().Fill(0x0841);
        manager->DrawAll();
    }
    static void Compare(const char* name) {
        const auto result = fixtures::CompareBackSurfaceToGolden(name);
        EXPECT_TRUE(result.ok) << result.message;
    }
    Tzor_CommandButton* Cell(int32_t column, int32_t row) { return panel->cells[size_t(column * 4 + row)]; }

    Tzor_MenuHandler* manager = nullptr;
    Tzor_Role* role = nullptr;
    Tzor_Cursor* cursor = nullptr;
    Tzor_ControlForm* control = nullptr;
    Tzor_CommandForm* panel = nullptr;
};

TEST_F(CommandPanelDrawn, TwoTabsAboveTheShortcutRow) {
    panel->TabChanged(2);
    panel->ScrollChanged(1);
    panel->ShowTabState();
    // the pointer rests on the top cell of column 2, scrolled one row: position 10, "逐出队伍"
    const int32_t hx = 150 + 85 + 40 * 2 + 5, hy = 30 + 177 + 40 * 0 + 5;
    Frame(hx, hy);
    Advance(Tzor_MenuHandler::HintDelayMs + 20);
    Frame(hx, hy);
    Compare("command_panel_tab2_bar");

    panel->TabChanged(4);
    Frame(20, 20);
    Compare("command_panel_tab4_bar");
}

TEST_F(CommandPanelDrawn, TabsCellsAndDropsFollowThePointer) {
    Frame(0, 0);
    // tab 3's button takes the tab; the scroll bar follows the tab's range
    panel->tabButtons[2]->MouseDown(0, 0, 0);
    EXPECT_EQ(panel->currentTab, 3);
    EXPECT_TRUE(panel->tabButtons[2]->selected);
    EXPECT_FALSE(panel->tabButtons[0]->selected);
    EXPECT_EQ(panel->scrollBar->maximum, 0);
    // on tab 3 the cells after position 11 are empty: neither drawn nor hit
    Frame(150 + 85 + 40 * 4 + 5, 30 + 177 + 40 + 5);  // position 12
    EXPECT_NE(manager->UnderPointer(), Cell(4, 1));
    Frame(150 + 85 + 40 * 3 + 5, 30 + 177 + 40 + 5);  // position 11
    EXPECT_EQ(manager->UnderPointer(), Cell(3, 1));

    // a right drag of tab 4's cell "掌声鼓励" (4003) onto the third command slot of the row
    panel->TabChanged(4);
    Frame(150 + 85 + 40 * 3 + 5, 30 + 177 + 5);
    Tzor_CommandButton* cell = Cell(3, 0);
    ASSERT_EQ(manager->UnderPointer(), cell);
    cell->RightMouseDown(0, 0, 0);
    Frame(190 + 42 * 2 + 5, 600 - 102 + 5);
    auto* slot = dynamic_cast<Tzor_TagSlotButton*>(manager->UnderPointer());
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->slot, 2);
    cell->RightMouseUp(0, 0, 0);
    EXPECT_EQ(control->commandButtons[2].commandCode, 4003);
    EXPECT_FALSE(control->commandButtons[2].empty);
    EXPECT_EQ(GbkToUtf8(control->commandButtons[2].HintText()), "掌声鼓励");
    // a left press on the slot runs the emote, which arms its pick with pointer picture 7
    slot->MouseDown(0, 0, 0);
    EXPECT_EQ(cursor->mode, 7);
    EXPECT_TRUE(cursor->pickArmed);
}

}  // namespace

// The writer keeps its own list of the panel's pictures: every picture the panel's table names (both
// tab scripts, game-master position included) must be in its archive or in the standard UI pictures.
TEST(CommandPanelArt, CoversEveryPictureThePanelNames) {
    std::set<std::string> written;
    for (const fixtures::MrgEntry& e : fixtures::CommandPanelPictures()) written.insert(e.name);
    for (const fixtures::UiArtEntry& e : fixtures::StandardUiPictures()) written.insert(e.name);
    for (int32_t tab = 1; tab <= commandpanel::TabCount; ++tab) {
        for (bool simplified : {false, true}) EXPECT_TRUE(written.count(commandpanel::TabPictureName(tab, simplified))) << tab;
        for (int32_t p = 0; p < commandpanel::PositionCount(tab, true); ++p)
            EXPECT_TRUE(written.count(std::string(commandpanel::PictureName(tab, p)))) << tab << "/" << p;
    }
}
