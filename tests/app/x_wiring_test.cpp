// Picks of the command panel against the practice server with the client's own wiring: the NPC the pointer
// found is named by its kind, its place number in the scene and its sect; a monster answers the attack
// pointer with its own event.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "base/gbk.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_combat.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/monsters.h"
#include "world/zor_npc.h"

namespace {

struct IntimidationRoad : GameRoad {
    // Made at start-up in the client, before the game windows are wired.
    Made<Tzor_Cursor> pointer;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    size_t Logged(const std::string& text) const {
        return size_t(std::count_if(serverLog.begin(), serverLog.end(),
                                    [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
};

TEST_F(IntimidationRoad, ThePickNamesTheNpcByKindAndPlaceNumber) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] {
        return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_CommandForm>() && find<Tzor_NPCManager>() &&
               find<Tzor_Role>() && find<Tzor_Cursor>();
    }));
    Tzor_Role& role = the<Tzor_Role>();
    role.StoreAttr(65, 32);  // the sect that may intimidate
    for (int32_t code : {21, 22, 25, 26}) role.StoreAttr(code, 100);
    auto& npcs = the<Tzor_NPCManager>();
    struct Case {
        uint16_t kind;
        int16_t number;
        size_t sent;
    };
    for (const Case c : {Case{30123, 7, 1}, Case{40001, 9, 0}}) {
        SCOPED_TRACE(c.kind);
        const int32_t slot = npcs.AddNpc(c.number, c.kind, "捕快"_gbk);
        ASSERT_GE(slot, 0);
        Tzor_NPC* npc = npcs.At(slot);
        npc->data.FTag = 32;  // its sect, the own one: the attack pick asks before it fights it
        const size_t before = Logged("request type 104");
        Tzor_CommandForm& panel = the<Tzor_CommandForm>();
        ASSERT_TRUE(panel.RunCommandRule(2013));
        windows->SetUnderPointer(npc);
        the<Tzor_Cursor>().PickClick(1, 0, 0, 0);
        EXPECT_EQ(panel.intimidateNpc, c.kind);
        EXPECT_EQ(panel.targetId, int32_t(uint16_t(c.number)));
        ASSERT_TRUE(RunUntil([&] { return Logged("request type 104") >= before + c.sent; }, 50));
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_EQ(Logged("request type 104"), before + c.sent);
        windows->SetUnderPointer(nullptr);
    }
}

// The attack pointer on a roaming monster starts the monster's own event (its fight) at once.
TEST_F(IntimidationRoad, TheAttackPointerOnAMonsterStartsItsEvent) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] {
        return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_CommandForm>() && find<Tzor_HunterManager>() &&
               find<Tzor_Role>() && find<Tzor_Cursor>();
    }));
    for (int i = 0; i < 10; ++i) Frame();
    auto& monsters = the<Tzor_HunterManager>();
    const int32_t slot = monsters.AddHunter(77, 0, 30555);
    ASSERT_GE(slot, 0);
    Tzor_Hunter* wolf = monsters.GetHunter(slot);
    ASSERT_TRUE(the<Tzor_CommandForm>().RunCommandRule(2000));
    ASSERT_EQ(the<Tzor_Cursor>().mode, 10);
    windows->SetUnderPointer(&wolf->pointerHandle);
    the<Tzor_Cursor>().PickClick(1, 0, 0, 0);
    EXPECT_EQ(wolf->FState, Tzor_Hunter::EventStarted);
    EXPECT_EQ(monsters.FCurrentId, 77);
    EXPECT_NE(the<Tzor_Cursor>().mode, 10);  // the pointer's action is over
    windows->SetUnderPointer(nullptr);
}

}  // namespace
