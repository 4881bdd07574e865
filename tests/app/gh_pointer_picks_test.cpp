// The pointer's armed picks as the real wiring runs them: a right press abandons a tool or combine pick
// and gives the item back to the bag, a right press on empty ground resumes the last pick, and the
// suggestion list's thumb can be dragged.
#include <gtest/gtest.h>

#include <algorithm>

#include "account/zor_textinput.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "hud/zor_commandform.h"
#include "routing_fixture.h"
#include "support/worldmap_writer.h"
#include "world/vosk_draw.h"
#include "ui/zor_scroll.h"

namespace routing {
namespace {

constexpr uint8_t LeftButton_ = 0, RightButton_ = 1;

struct PointerPicks : RoutingBench {
    void SetUp() override {
        RoutingBench::SetUp();
        // The bench makes the pointer after the routes; the client wires it as the window layer starts.
        WirePointerHooks(*cursor);
    }
    void Press(uint8_t button) {
        windows->MouseDown(button, 0, 100, 50);
        windows->MouseUp(button, 0, 100, 50);
    }
    // The item in the first bag slot with a use mark.
    InventorySlot& MarkedInBag(uint16_t item, uint8_t mark) {
        BagPage& page = role->Page(1);
        page.length = 1;
        page.slots[0] = InventorySlot{};
        page.slots[0].item = item;
        page.slots[0].value = 7;
        page.slots[0].uses = 30;
        page.slots[0].present = 1;
        page.slots[0].state = mark;
        return page.slots[0];
    }
};

// Making a talisman from the command panel takes the talisman pointer (slot 40, the mystic one 41) in
// action mode and starts the scene's action with the command's tick; nothing goes to the server yet.
TEST_F(PointerPicks, TheTalismanMakingCommandsTakeTheirPointerAndStartTheScenesAction) {
    auto& form = make<Tzor_CommandForm>();
    const struct {
        int32_t command;
        uint16_t skill;
        int32_t slot;
    } table[] = {{3007, 3616, 40}, {3009, 1331, 41}};
    for (auto row : table) {
        cursor->CancelAction();
        cursor->SetActionMode(false);
        scene->actionFlag = false;
        role->skills[0] = SkillSlot{0, 60, 0, row.skill};
        role->StoreAttr(27, 30);
        FrameTick += 2000;
        form.RunCommand(row.command);
        EXPECT_EQ(cursor->mode, row.slot) << row.command;
        EXPECT_TRUE(cursor->actionMode) << row.command;
        EXPECT_TRUE(scene->actionFlag) << row.command;
        EXPECT_EQ(scene->actionStart, FrameTick) << row.command;
        EXPECT_TRUE(Sent().empty()) << row.command;
    }
    destroy<Tzor_CommandForm>();
}

TEST_F(PointerPicks, ARightPressAbandonsAToolOrCombinePickAndFreesTheItemsSlot) {
    const struct {
        int32_t mode;
        bool combine;
    } table[] = {{20, false}, {21, false}, {23, true}, {24, true}};
    for (auto row : table) {
        InventorySlot& slot = MarkedInBag(45010, 4);
        if (row.combine) {
            role->combineItem = 45010, role->combineValue = 7, role->combineUses = 30;
        } else {
            role->workTool = 45010, role->workToolValue = 7, role->workToolUses = 30;
        }
        cursor->SetMode(row.mode);
        cursor->pickArmed = true;
        Press(RightButton_);
        EXPECT_EQ(slot.state, 0) << row.mode;
        EXPECT_EQ(cursor->mode, 0) << row.mode;
        EXPECT_FALSE(cursor->pickArmed) << row.mode;
        EXPECT_EQ(cursor->resumeMode, row.mode) << row.mode;
        role->workTool = 0, role->combineItem = 0;
    }
}

TEST_F(PointerPicks, ARightPressOnEmptyGroundResumesThePickAndBlanksItsShortcutEntry) {
    role->workTool = 45010;
    role->shortcuts[2].item = 45010;
    role->shortcuts[2].value = 7;
    role->shortcuts[2].uses = 30;
    role->shortcuts[2].present = 1;
    role->shortcuts[2].toolFlag = 1;
    cursor->resumeMode = 20;
    cursor->shortcutEntry = 2;
    Press(RightButton_);
    EXPECT_EQ(cursor->mode, 20);
    EXPECT_TRUE(cursor->pickArmed);
    EXPECT_EQ(role->selectedTool, 45010);
    EXPECT_EQ(role->shortcuts[2].item, 0);
    EXPECT_EQ(role->shortcuts[2].present, 0);
    EXPECT_EQ(role->shortcuts[2].toolFlag, 1);  // the link stays, so the pick's end fills it back

    // Nothing to resume: the pointer stays as it is.
    cursor->SetMode(0);
    cursor->pickArmed = false;
    cursor->resumeMode = 0;
    cursor->shortcutEntry = 255;
    Press(RightButton_);
    EXPECT_EQ(cursor->mode, 0);
    EXPECT_FALSE(cursor->pickArmed);
}

TEST_F(PointerPicks, APressWhileGatheringStopsTheWalkAndEndsWorkTheToolDoesNotSuit) {
    role->workTool = 45010;  // a tool for work type 1
    role->workValue = 3;
    const struct {
        int32_t type;  // the work type the terrain found under the pointer; -2: no terrain is up
        bool keeps;
    } table[] = {{-2, false}, {-1, false}, {1, true}, {2, false}};
    // A terrain of the bench's data folder with the map catalogue only.
    const fixtures::CatalogueFiles catalogue = fixtures::Catalogue({});
    fixtures::WriteWorldMapBase(dir.path(), {{"pic/Comt2.Pos", catalogue.positions}, {"pic/S02.pak", catalogue.records}});
    for (auto row : table) {
        if (row.type >= -1) make<TVosk_Draw>().pickedWorkKind = row.type;
        cursor->SetMode(22);
        Calls().clear();
        Press(LeftButton_);
        EXPECT_EQ(std::count_if(Calls().begin(), Calls().end(), [](const std::string& c) { return c.rfind("walk", 0) == 0; }), 0)
            << row.type;
        EXPECT_EQ(cursor->mode, row.keeps ? 22 : 0) << row.type;
        if (find<TVosk_Draw>()) destroy<TVosk_Draw>();
    }
    EXPECT_EQ(role->workValue, 0);
}

TEST_F(PointerPicks, OnTheSecondLinkTheCrossServerBattleMapsNpcAsksForTheBattle) {
    RecObject npc(Tzor_MapObject::Kind::Npc);
    npc.npcKind = 41246;
    windows->SetUnderPointer(&npc);
    const struct {
        bool secondLink;
        int32_t map;
        bool asks, clicks;
    } table[] = {{false, 15049, false, true}, {true, 15049, true, false}, {true, 15044, false, false}, {true, 15001, false, true}};
    for (auto row : table) {
        if (row.secondLink) the<Tzor_Commute>().SetOnSecondLink();
        scene->sceneNumber = row.map;
        Calls().clear();
        const size_t before = Sent().size();
        Press(LeftButton_);
        const std::vector<std::string> sent = Sent();
        EXPECT_EQ(sent.size() > before && sent.back() == "1a", row.asks) << row.map;
        EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "object click"), row.clicks ? 1 : 0) << row.map;
    }
    windows->SetUnderPointer(nullptr);
}

TEST_F(PointerPicks, APressDuringAdvancedSkillWorkEndsOnlyItsOwnPointer) {
    const struct {
        int32_t mode;
        bool skillObject, ends;
    } table[] = {{88, true, true}, {88, false, false}, {30, true, false}};
    for (auto row : table) {
        if (row.skillObject) make<Tmirv_HighLevelSkill>();
        cursor->SetMode(row.mode);
        cursor->actionMode = true;
        Press(LeftButton_);
        EXPECT_EQ(cursor->mode, row.ends ? 0 : row.mode) << row.mode;
        EXPECT_EQ(cursor->actionMode, !row.ends) << row.mode;
        destroy<Tmirv_HighLevelSkill>();
        cursor->actionMode = false;
    }
}

TEST_F(PointerPicks, TheSuggestionListsThumbTakesTheFocusAndFollowsADrag) {
    auto* suggest = new TDask_TextInputForm;
    adopt<TDask_TextInputForm>(suggest);
    windows->AddForm(suggest);
    suggest->suggestions.assign(20, "name");
    suggest->dropDown->SetItemCount(20);
    windows->SetModal(true, suggest);
    suggest->dropDown->Popup(0, 0);
    windows->ProcessQueues();
    ASSERT_EQ(windows->activePopup, suggest->dropDown);

    Tzor_ScrollButton* thumb = suggest->dropDown->thumb;
    const UiRect at = thumb->ScreenRect();
    windows->SetPointer(at.left + 2, at.top + 2);
    windows->SetUnderPointer(thumb);
    windows->MouseDown(LeftButton_, 0, at.left + 2, at.top + 2);
    EXPECT_EQ(windows->focus, thumb);
    EXPECT_EQ(windows->activePopup, suggest->dropDown);  // the list stays open
    windows->MouseMove(0, at.left + 2, at.top + 2 + 74);
    windows->MouseUp(LeftButton_, 0, at.left + 2, at.top + 2 + 74);
    EXPECT_GT(suggest->dropDown->offset, 0);

    // A press beside the list closes it; the modal dialog swallows the rest.
    windows->SetUnderPointer(nullptr);
    windows->MouseDown(LeftButton_, 0, 5, 5);
    EXPECT_EQ(windows->activePopup, nullptr);
    EXPECT_FALSE(suggest->dropDown->visible);
    suggest->CancelClick();
    windows->ProcessQueues();
}

}  // namespace
}  // namespace routing
