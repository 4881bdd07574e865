// Against the practice server: a right click on an item shortcut uses its item, entering the war maps
// aborts what the player had under way (the server logs the abort's requests), and the multi-purpose
// window asks the server's question, sends an elixir request and closes.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "battle/kesh_fight.h"
#include "events/windows/rald_warkind19form.h"
#include "hud/bolk_normalform.h"
#include "hud/zor_controlform.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "ui/zor_cursor.h"
#include "world/zor_scene.h"

namespace {

struct RoadShortcutAbort : GameRoad {
    Made<Tzor_ItemTable> items;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        // The practice medicine, a potion (kind 21) without a rule of its own.
        items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(20001, "m", 21, 50)));
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        if (!find<Tzor_Cursor>()) make<Tzor_Cursor>();
    }
    void TearDown() override {
        if (auto* war = find<Trald_Warkind_19_Form>()) {
            windows->RemoveForm(war);
            destroy<Trald_Warkind_19_Form>();
        }
        TBolk_NormalForm::CloseInstance();
        GameRoad::TearDown();
        destroy<Tzor_Cursor>();
    }
    void EnterGame() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1 && Routed(119) >= 1; }));
    }
    size_t Logged(const std::string& part) const {
        size_t n = 0;
        for (const auto& l : serverLog) n += l.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(RoadShortcutAbort, ARightClickOnAnItemShortcutUsesItAndTheAnswerUpdatesTheBag) {
    EnterGame();
    Tzor_Role& role = the<Tzor_Role>();
    const int32_t page = role.PageOfItem(20001);
    int32_t slot = -1;
    for (int32_t i = 0; i < role.Page(page).length && slot < 0; ++i)
        if (role.Page(page).slots[static_cast<size_t>(i)].item == 20001) slot = i;
    ASSERT_GE(slot, 0);
    role.LinkSlotToShortcutEntry(0, page, slot);
    ASSERT_EQ(role.shortcuts[0].item, 20001);
    const int32_t held = role.CountItemSlots(20001);
    the<Tzor_ControlForm>().RightClickItemShortcut(1, 0, 0);
    EXPECT_EQ(role.shortcuts[0].item, 0);  // the entry lets go of the item it used
    ASSERT_TRUE(RunUntil([&] { return Routed(105) >= 1; }));
    EXPECT_EQ(role.CountItemSlots(20001), held - 1);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(RoadShortcutAbort, EnteringTheWarMapsAbortsAndTellsTheServer) {
    EnterGame();
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    scene.RequestSceneChange(17011, 100, 100, 2);
    ASSERT_TRUE(RunUntil([&] { return Logged("(160/25)") == 1; }));
    EXPECT_EQ(scene.sceneNumber, 17011);
    EXPECT_EQ(Logged("(152/6)"), 0u);  // the pointer waited on nothing

    // The next war map with the pointer waiting on a game command: that command is dropped first.
    auto& cursor = the<Tzor_Cursor>();
    cursor.pickArmed = true;
    scene.RequestSceneChange(17012, 100, 100, 2);
    ASSERT_TRUE(RunUntil([&] { return Logged("(160/25)") == 2; }));
    EXPECT_EQ(Logged("(152/6)"), 1u);
    EXPECT_FALSE(cursor.pickArmed);
    EXPECT_EQ(cursor.shortcutEntry, 255);
}

TEST_F(RoadShortcutAbort, TheMultiPurposeWindowAsksSendsAndCloses) {
    EnterGame();
    ASSERT_EQ(server.AskQuestion(26), 1);
    ASSERT_TRUE(RunUntil([&] { return find<TBolk_NormalForm>() != nullptr; }));
    TBolk_NormalForm& question = the<TBolk_NormalForm>();
    EXPECT_EQ(question.mode, 1);
    EXPECT_TRUE(question.visible);
    // The question closes itself when its countdown has run out (its per-frame step runs with the
    // drawing, which a headless run leaves out).
    int frames = 0;
    for (; frames < 400 && find<TBolk_NormalForm>(); ++frames) {
        Frame();
        if (auto* w = find<TBolk_NormalForm>()) w->Tick();
    }
    EXPECT_GE(frames * 20, TBolk_NormalForm::CountdownSeconds * 1000);
    EXPECT_EQ(find<TBolk_NormalForm>(), nullptr);

    // The elixir window: its calm-down button sends the request and closes, the answer sets the block.
    ASSERT_EQ(Stage().ElixirState.State(), 0);
    TBolk_NormalForm::Open(3).ElixirButton(3);
    EXPECT_EQ(find<TBolk_NormalForm>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Stage().ElixirState.State() == 1; }));
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
