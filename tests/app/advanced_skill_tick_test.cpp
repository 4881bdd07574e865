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

}  // namespace
}  // namespace routing
