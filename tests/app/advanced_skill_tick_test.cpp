// The advanced-skill engine's frame step runs from the scene's frame only where the world runs: the world
// scenes and a mini-game whose pointer idles in the work mode. A battle, an editor, a dice table or a
// frame frozen by a pending scene change sends none of its requests and shows none of its notices.
#include <gtest/gtest.h>

#include "app/scene_host.h"
#include "app/scene_wiring.h"
#include "base/gbk.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "handlers/routing.h"
#include "hud/zor_noteform.h"
#include "player/zor_items.h"
#include "routing_fixture.h"
#include "support/table_writer.h"
#include "trade/windows/strong_box_window.h"

namespace routing {
namespace {

struct AdvancedSkillTick : RoutingBench {
    void SetUp() override {
        RoutingBench::SetUp();
        InstallSceneHost();
        make<Tmirv_HighLevelSkill>();
        make<Tzor_ItemTable>().SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(45201, "axe", 20, 10, 1)));
    }
    void TearDown() override {
        windows->ProcessQueues();
        destroy<Tzor_ItemTable>();
        destroy<Tmirv_HighLevelSkill>();
        UninstallSceneHost();
        RoutingBench::TearDown();
    }
    // The server names the tool in use (188/55) now; the reminder is due ten minutes later.
    void ToolInUse() {
        std::string body{55};
        bytes::PutU16(body, 45201);
        ASSERT_TRUE(DispatchGuarded(188, body));
        notes->notices.clear();
    }
    // The porter is hired to carry the axes to the bank: sixty of them in the bag, money for the fee;
    // the hire stores the first load at once.
    void HirePorter() {
        for (int k = 0; k < 60; ++k) role->AddItem(45201, 0, 0, 10);
        role->StoreAttr(60, 1'000'000);
        strongbox::ChoosePorterStore(1);
        auto& porter = the<Tmirv_SaveStuffForm>();
        const int32_t page = role->PageOfItem(45201);
        const BagPage& bag = role->Page(page);
        int32_t slot = 0;
        while (slot < bag.length && bag.slots[static_cast<size_t>(slot)].item != 45201) ++slot;
        porter.CellPressed(page, slot, false);
        porter.ConfirmStore(true, porter.quantity);
        porter.Close();
        windows->ProcessQueues();
    }
    // The porter's request for a load of 50 axes to the bank among the messages sent so far.
    size_t PorterLoads() {
        const std::string load = std::string{34, 0, char(0x91), char(0xB0), 0, 0, 10, 50, 0};
        size_t n = 0;
        for (const std::string& m : Sent())
            if (m.rfind(load, 0) == 0) ++n;
        return n;
    }
    bool Reminded() const {
        for (const auto& n : notes->notices)
            if (n.text == "axe" + " 使用中"_gbk) return true;
        return false;
    }
};

TEST_F(AdvancedSkillTick, RunsInTheWorldScenesAndIdleMiniGamesOnly) {
    struct Case {
        uint8_t kind, idle;
        bool runs;
    };
    const Case cases[] = {{0, 0, true},  {1, 0, true},  {6, 0, true},  {8, 0, true}, {2, 0, false},
                          {3, 0, false}, {3, 2, false}, {3, 3, true},  {4, 0, false}, {7, 0, false}};
    for (const Case& c : cases) {
        FrameTick = 500'000;
        ToolInUse();
        scene->sceneKind = c.kind;
        cursor->style = c.idle;
        FrameTick += 600'001;
        TickScene();
        EXPECT_EQ(Reminded(), c.runs) << int(c.kind) << " idle " << int(c.idle);
    }
}

TEST_F(AdvancedSkillTick, AFrameFrozenByASceneChangeSkipsIt) {
    ToolInUse();
    scene->sceneKind = 0;
    scene->RequestSceneChange(3101, 100, 100, 0);
    FrameTick += 600'001;
    TickScene();
    EXPECT_FALSE(Reminded());
}

// The porter's five-second store request goes out from the frame tick in the world scenes and behind an
// idle mini-game only; a battle, an editor, a mini-game in another pointer style and a frame frozen by a
// pending scene change send none.
TEST_F(AdvancedSkillTick, ThePortersRequestGoesOutOnlyWhereTheWorldRuns) {
    HirePorter();
    ASSERT_EQ(PorterLoads(), 1u);  // the hire's own first load
    struct Case {
        uint8_t kind, style;
        bool changing, sent;
    };
    const Case cases[] = {{0, 0, false, true}, {2, 0, false, false}, {1, 0, false, true}, {5, 0, false, false},
                          {3, 0, false, false}, {3, 3, false, true}, {0, 0, true, false}};
    for (const Case& c : cases) {
        scene->sceneKind = c.kind;
        cursor->style = c.style;
        if (c.changing) scene->RequestSceneChange(3101, 100, 100, 0);
        const size_t before = PorterLoads();
        FrameTick += 5'001;
        TickScene();
        EXPECT_EQ(PorterLoads() - before, c.sent ? 1u : 0u) << int(c.kind) << " style " << int(c.style) << (c.changing ? " changing" : "");
    }
}

}  // namespace
}  // namespace routing
