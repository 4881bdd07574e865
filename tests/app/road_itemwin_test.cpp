// The bag window as a player meets it against the practice server: the panel's bag button opens it, a
// sword dropped on the equipment is worn, a right-clicked potion is used up and a Ctrl-clicked item
// goes into the chat line and out with the sent line.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "featurewin/npc_services.h"
#include "handlers/routing.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_sysbutton.h"
#include "hud/zor_sysform.h"
#include "itemwin/item_icons.h"
#include "itemwin/zor_itemform.h"
#include "player/zor_items.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/table_writer.h"
#include "trade/windows/escort_agency.h"
#include "ui/ui_fixture.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

struct RoadItemWindow : GameRoad {
    Made<Tzor_ItemTable> items;
    void SetUp() override {
        GameRoad::SetUp();
        int32_t row = 1;
        for (auto [number, kind, slot] : std::initializer_list<std::tuple<uint16_t, uint8_t, uint8_t>>{
                 {11001, 1, 6}, {20001, 10, 0}, {45001, 35, 0}, {58119, 21, 0}})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i", kind, 50, 0, slot)));
    }
    // The bag cell showing an item on a page (the page's first rows are in view).
    static Tzor_ItemImage* ShownCell(Tzor_ItemForm& bag, int32_t page, uint16_t item) {
        bag.id = page;
        bag.SelectPage();
        const BagPage& p = the<Tzor_Role>().Page(page);
        const int32_t first = bag.FirstRow(page) * Tzor_ItemForm::Columns;
        for (size_t i = 0; i < bag.bagCells.size(); ++i) {
            const int32_t slot = first + static_cast<int32_t>(i);
            if (slot < p.length && p.slots[static_cast<size_t>(slot)].item == item) return bag.bagCells[i];
        }
        return nullptr;
    }
};

TEST_F(RoadItemWindow, BagButtonEquipPotionAndChatLink) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] {
        return Routed(49) == 1 && Routed(123) >= 1 && Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_ItemForm>();
    }));
    Tzor_Role& role = the<Tzor_Role>();
    Tzor_ItemForm& bag = the<Tzor_ItemForm>();
    Tzor_ControlForm& panel = the<Tzor_ControlForm>();

    // Ctrl+3 is the panel's third system button, the bag's.
    EXPECT_FALSE(bag.visible);
    panel.ClickSysButton(3, 0, 0);
    Frame();
    ASSERT_TRUE(bag.visible);

    // The spare sword dropped on the weapon cell: the worn one comes off, the spare goes on.
    Tzor_ItemImage* sword = ShownCell(bag, 1, 11001);
    ASSERT_NE(sword, nullptr);
    Tzor_EquipImage* weapon = nullptr;
    for (Tzor_EquipImage* cell : bag.equipCells)
        if (cell->id == 6) weapon = cell;
    ASSERT_NE(weapon, nullptr);
    const int32_t swords = role.CountItemSlots(11001);
    bag.CellDropped(sword, weapon);
    ASSERT_TRUE(RunUntil([&] { return Routed(23) >= 2 && Routed(24) >= 1; }));
    EXPECT_EQ(role.equipment[6].item, 11001);
    EXPECT_EQ(role.equipment[6].state, 0);
    EXPECT_EQ(role.CountItemSlots(11001), swords);  // the worn one came back into the bag
    RunUntil([] { return false; }, 30);  // past the equip's debounce

    // A right click on the potion goes through the item-use road; the server's answer uses it up.
    Tzor_ItemImage* potion = ShownCell(bag, 3, 58119);
    ASSERT_NE(potion, nullptr);
    const int32_t potions = role.CountItemSlots(58119);
    potion->RightMouseDown(RightButton, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Routed(105) >= 1; }));
    EXPECT_EQ(role.CountItemSlots(58119), potions - 1);

    // Ctrl-click the hoe into the chat line and send it on the world channel: the line shown carries
    // the item link.
    clock.Advance(2100);  // the chat line's pace
    form->DXTimer1Timer();
    panel.SetChatChannel(0, "");
    auto* line = dynamic_cast<Tzor_Editor*>(panel.chatEditor);
    ASSERT_NE(line, nullptr);
    line->SetText("look ");
    Tzor_ItemImage* hoe = ShownCell(bag, 3, 45001);
    ASSERT_NE(hoe, nullptr);
    hoe->MouseDown(CtrlKey | LeftButton, 0, 0);
    EXPECT_NE(line->Text(), "look ");
    panel.SendChat();
    auto& notes = the<Tzor_NoteForm>();
    ASSERT_TRUE(RunUntil([&] { return !notes.chatLines.empty() && notes.chatLines.back().LinkCount() >= 1; }));
    EXPECT_EQ(notes.chatLines.back().links[0].text, "【i】"_gbk);  // the item table's name;
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

// The bag's element totals are single-line captions: each is drawn with room for all of its glyphs on one
// line and a real line step, so the glyphs run side by side instead of piling on one spot.
TEST_F(RoadItemWindow, ElementCaptionsAreDrawnOnOneLine) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_ItemForm>(); }));
    the<Tzor_ControlForm>().ClickSysButton(3, 0, 0);
    Frame();
    ASSERT_TRUE(the<Tzor_ItemForm>().visible);
    uitest::RecordingPainter paint;
    the<Tzor_MenuHandler>().DrawAll();
    size_t captions = 0;
    for (const uitest::TextCall& t : paint.texts) {
        const bool element = t.text.rfind("日攻"_gbk, 0) == 0 || t.text.rfind("冰防"_gbk, 0) == 0 ||
                             t.text.rfind("攻"_gbk, 0) == 0;
        if (!element) continue;
        ++captions;
        EXPECT_GE(t.wrap, paint.TextWidth(t.font, t.text, t.style)) << t.text;
        EXPECT_GT(t.step, 0) << t.text;
    }
    EXPECT_EQ(captions, 3u);
}

// The escort agency's consignment service keeps the inventory shut until the visit ends: the bag's
// button does nothing meanwhile, and opens the bag again once the name question is cancelled. The quiz
// contest's window keeps it shut too.
TEST_F(RoadItemWindow, TheBagStaysShutWhileAConsignmentOrTheQuizIsUnderWay) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_ItemForm>(); }));
    Tzor_ItemForm& bag = the<Tzor_ItemForm>();
    Tzor_ControlForm& panel = the<Tzor_ControlForm>();
    RunNpcService(4);
    ASSERT_EQ(the<Tzor_CommandForm>().inventoryAllowed, 0);
    panel.ClickSysButton(3, 0, 0);
    Frame();
    EXPECT_FALSE(bag.visible);
    escortvisit::NameEntered(false, "");  // the receiver's name question cancelled: the visit ends
    panel.ClickSysButton(3, 0, 0);
    Frame();
    EXPECT_TRUE(bag.visible);

    // A quiz question (50/12) opens the quiz window: the bag's button refuses while it is there.
    bag.SetVisible(false);
    RouteMessage(50, bytes::Of({12, 1, 'q', 1, 'a', 1, 'b', 1, 'c', 1, 'd'}));
    panel.ClickSysButton(3, 0, 0);
    Frame();
    EXPECT_FALSE(bag.visible);
}

// While advanced work repeats on its own, from the start of a resource's work to its end, the bag's
// button leaves the bag shut.
TEST_F(RoadItemWindow, TheBagStaysShutWhileAdvancedWorkRuns) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_ItemForm>(); }));
    ASSERT_NE(find<Tmirv_HighLevelSkill>(), nullptr);
    Tmirv_HighLevelSkill& skills = the<Tmirv_HighLevelSkill>();
    Tzor_ItemForm& bag = the<Tzor_ItemForm>();
    Tzor_ControlForm& panel = the<Tzor_ControlForm>();
    skills.StartWork(3, 0x1234, 45204, 7, 9);
    panel.ClickSysButton(3, 0, 0);
    Frame();
    EXPECT_FALSE(bag.visible);
    skills.StopRunningWork();
    panel.ClickSysButton(3, 0, 0);
    Frame();
    EXPECT_TRUE(bag.visible);
}

// The scene gates of the panel buttons: the special scenes refuse the four window buttons with a notice
// and leave the system menu and slide buttons alone; the inert map 17004 swallows every button; in the
// quiz halls, while the role takes the quiz, the window buttons and the slide button wait for it to end
// and the system menu button still works.
TEST_F(RoadItemWindow, PanelButtonsFollowTheSceneGates) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_ItemForm>(); }));
    ASSERT_NE(find<Tzor_SysForm>(), nullptr);
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    Tzor_Role& role = the<Tzor_Role>();
    Tzor_ItemForm& bag = the<Tzor_ItemForm>();
    Tzor_SysForm& menu = the<Tzor_SysForm>();
    Tzor_MenuHandler& windows = the<Tzor_MenuHandler>();
    Tzor_ControlForm& panel = the<Tzor_ControlForm>();
    struct Case {
        int32_t map;
        uint8_t quiz;
        int32_t index;  // 2 bag, 4 system menu, 5 slide
        bool acts;
        std::string notice;
    };
    const std::vector<Case> cases = {
        {1741, 0, 2, false, "特殊场景不能使用此指令"_gbk},
        {1741, 0, 4, true, ""},
        {1741, 0, 5, true, ""},
        {17004, 0, 2, false, ""},
        {17004, 0, 4, false, ""},
        {17004, 0, 5, false, ""},
        {1300, 1, 2, false, "「智力大挑战活动尚未结束」"_gbk},
        {1300, 1, 4, true, ""},
        {1300, 1, 5, false, "「智力大挑战活动尚未结束」"_gbk},
        {1300, 0, 5, true, ""},
        {2000, 1, 5, true, ""},  // the quiz flag alone holds the slide button only in the quiz halls
    };
    const int32_t home = scene.sceneNumber;
    for (const Case& c : cases) {
        scene.sceneNumber = c.map;
        role.quizEventFlag = c.quiz;
        bag.SetVisible(false);
        windows.SetFocus(nullptr);
        const uint8_t slid = panel.sysButtons[0].state;
        CapturedNotices notices;
        Tzor_PanelSysButton::Press()(c.index);
        Frame();
        const bool acted = c.index == 2 ? bag.visible : c.index == 4 ? windows.focus == &menu : panel.sysButtons[0].state != slid;
        EXPECT_EQ(acted, c.acts) << c.map << " " << c.index;
        EXPECT_EQ(notices.texts, c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice})
            << c.map << " " << c.index;
        if (panel.sysButtons[0].state != slid) Tzor_PanelSysButton::Press()(5);  // slide the column back
    }
    scene.sceneNumber = home;
    role.quizEventFlag = 0;
}

}  // namespace
