// The advanced-skill engine in the real client against the practice server: a skill granted by chat fills
// the skill table, a work cycle with an advanced mining tool goes out as the work request, and the server's
// result lands in the bag and the skill record; the stop request ends the work.
#include <gtest/gtest.h>

#include <algorithm>

#include "road_fixture.h"
#include "second_player.h"

#include "base/global.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"

namespace {

using roadpeer::Raw;

struct AdvancedSkillRoad : GameRoad {
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    void Say(const std::string& line) { the<Tzor_Commute>().QueueMessage(Raw({2, 1, 0}, line)); }
    bool Logged(const std::string& part) const {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST_F(AdvancedSkillRoad, WorkCycleWithAnAdvancedToolFillsTheBagAndTheRecord) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tmirv_HighLevelSkill>(); }));
    Tzor_Role& role = the<Tzor_Role>();
    Say("/advskill 6 1 30");
    const auto record = [&] { return Tmirv_HighLevelSkill::FindRecord(6, 1); };
    ASSERT_TRUE(RunUntil([&] { return record() >= 0; }));
    EXPECT_EQ(role.lifeSkills[static_cast<size_t>(record())].level, 30);

    // The sun mining tool on resource object 12.
    auto& skills = the<Tmirv_HighLevelSkill>();
    skills.SetWorkState(0);
    skills.StartWork(3, 12, 45204, 0, 9);
    ASSERT_TRUE(RunUntil([&] { return skills.changedRecord != 0; }));
    const LifeSkillEntry& e = role.lifeSkills[static_cast<size_t>(record())];
    EXPECT_EQ(e.experience, 10);
    EXPECT_EQ(skills.changedRecord, record() + 1);
    EXPECT_TRUE(role.CompareItemCount(59001, 0, 1));
    EXPECT_TRUE(Logged("advanced skill 160/4: a0 04")) << "the work request's bytes are logged";

    skills.StopRunningWork();
    ASSERT_TRUE(RunUntil([&] { return Logged("action 3 kind 3 object 12 tool 45204"); }));
    EXPECT_EQ(skills.workState, 1);
}

}  // namespace
