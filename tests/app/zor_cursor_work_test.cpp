// The pointer's skill work and the automatic-work copy as the client wires them: the held tool is
// checked against the bag before each start, the work-step reports go to the server, the tool's
// gathering kind sets the step time, and the stage keeps (and drops) the role's automatic work.
#include <gtest/gtest.h>

#include "app/role_host.h"
#include "app/scene_host.h"
#include "crafts/gathering_work.h"
#include "base/gbk.h"
#include "player/zor_items.h"
#include "routing_fixture.h"
#include "support/table_writer.h"
#include "world/scene_change_effect.h"

namespace routing {
namespace {

struct GatheringPointer : RoutingBench {
    void SetUp() override {
        RoutingBench::SetUp();
        InstallRoleHost();
        InstallSceneHost();
        WirePointerHooks(*cursor);
        WireGatheringPointer(*cursor);
        role->attrs[22] = 100;
        // The tools are kept on the tools' bag page (kind 20).
        Tzor_ItemTable& table = make<Tzor_ItemTable>();
        int32_t row = 1;
        for (uint16_t item : {45001, 45007, 45010, 45014})
            table.SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(item, "tool", 20, 10, 1)));
    }
    void TearDown() override {
        UninstallSceneHost();
        UninstallRoleHost();
        destroy<Tzor_ItemTable>();
        RoutingBench::TearDown();
    }
    void ToolInBag(uint16_t item, uint16_t value, uint8_t uses) {
        ASSERT_EQ(role->PageOfItem(item), 3);
        BagPage& page = role->Page(3);
        page.length = 1;
        page.slots[0] = InventorySlot{};
        page.slots[0].item = item;
        page.slots[0].value = value;
        page.slots[0].uses = uses;
        page.slots[0].present = 1;
    }
    // The work requests (160, sub-code 32) sent so far: action, mode, value, item, uses.
    std::vector<std::string> WorkReports() {
        std::vector<std::string> out;
        for (const std::string& m : Sent()) {
            if (m.size() < 16 || uint8_t(m[0]) != 160 || uint8_t(m[1]) != 32) continue;
            auto word = [&](size_t at) { return std::to_string(uint8_t(m[at]) | uint8_t(m[at + 1]) << 8); };
            out.push_back(std::to_string(uint8_t(m[6])) + " " + std::to_string(uint8_t(m[7])) + " " + word(10) +
                          " " + word(12) + " " + std::to_string(uint8_t(m[14])));
        }
        return out;
    }
    bool Noticed(const std::string& text) const {
        for (const auto& n : notes->notices)
            if (n.text == text) return true;
        return false;
    }
};

TEST_F(GatheringPointer, AToolStillInTheBagStartsWorkWithItsBagValues) {
    ToolInBag(45010, 77, 9);
    role->workTool = 45010;
    role->workToolValue = 1, role->workToolUses = 1;  // stale: the bag's slot decides
    ASSERT_TRUE(cursor->StartSkillWork(1));
    EXPECT_EQ(cursor->mode, 22);
    EXPECT_EQ(role->workToolValue, 77);
    EXPECT_EQ(role->workToolUses, 9);
    ASSERT_EQ(WorkReports().size(), 1u);
    EXPECT_EQ(WorkReports()[0].substr(0, 2), "1 ");
    EXPECT_NE(WorkReports()[0].find("77 45010 9"), std::string::npos) << WorkReports()[0];
}

TEST_F(GatheringPointer, AToolGoneFromTheBagReportsTheStopAndClearsThePointersWork) {
    role->workTool = 45001;
    cursor->workKind = 2;
    cursor->toolSubKind = 2;
    EXPECT_FALSE(cursor->StartSkillWork(1));
    EXPECT_TRUE(Noticed("取消做技能"_gbk));
    ASSERT_EQ(WorkReports().size(), 1u);
    EXPECT_EQ(WorkReports()[0].substr(0, 2), "3 ");
    EXPECT_EQ(cursor->workKind, 0);
    EXPECT_EQ(cursor->toolSubKind, 0);
}

TEST_F(GatheringPointer, TheTakenToolsKindSetsTheWorkStepTime) {
    const struct {
        uint16_t tool;
        int32_t subKind;
        uint32_t limit;
    } table[] = {{45001, 2, 8000}, {45010, 1, 5000}, {45007, 3, 5000}, {45014, 5, 5000}};
    for (auto row : table) {
        ToolInBag(row.tool, 1, 5);
        role->BeginToolWork(row.tool, 1, 5);
        const int32_t subKind = TheSceneHost().PointerToolSubKind();
        EXPECT_EQ(subKind, row.subKind) << row.tool;
        EXPECT_EQ(Tzor_SceneCtrl::TimedActionLimit(22, subKind, false), row.limit) << row.tool;
        role->CancelToolWork();
    }
}

TEST_F(GatheringPointer, TheStageKeepsTheAutomaticWorkUntilItStops) {
    role->autoWorkKind = 2, role->targetX = 7600, role->targetY = 2800, role->areaKind = 2;
    role->areaId = 1, role->autoMode = 2, role->autoMaterial = 0, role->autoTool = 45001;
    Tzor_Role::Host().CopyAutoWorkToStage(*role, false);
    const Tzor_StageCtrl::AutoWorkCopy kept{2, 7600, 2800, 2, 1, 2, 0, 45001};
    EXPECT_EQ(stage->autoWork, kept);
    role->ContinueOrStopAutoWork(false);
    EXPECT_EQ(stage->autoWork, Tzor_StageCtrl::AutoWorkCopy{});
}

}  // namespace
}  // namespace routing
