// The machines' keeper in the real client against the practice server: a click on the keeper runs its
// event, whose service 160 (more than 25 hours on line) opens the prize-group choice; nine picks go to the
// server, the big/small machine opens on them, and its spin stops on the prize the server drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "replay_road.h"

#include "app/services_wiring.h"

#include "base/gbk.h"
#include "events/windows/laba_select.h"
#include "featurewin/npc_services.h"
#include "events/windows/rald_laba.h"
#include "player/zor_role.h"
#include "support/event_writer.h"
#include "support/games_keeper.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"

namespace machinekeeperroad {

using namespace fixtures;

constexpr uint16_t MachineKeeperNpc = 1003;

struct MachineKeeperRoad : ReplayRoad {
    std::vector<std::string> serverLog;

    void SetUp() override {
        // The keeper as the data kit places it: one event whose effect asks for service 160.
        ObjectSpec keeper{.slot = 0, .x = 12, .y = 6, .npcNumber = MachineKeeperNpc, .name = "对对碰特使"_gbk,
                          .type = 2, .width = 40, .height = 60, .events = {0}, .display = 2, .npcByte = 3};
        WriteMrg(dir / "pic" / "NpcMrg3.mrg", {{"0103", PackedObjectEntry("Hall", {keeper})}});
        WriteMrg(dir / "pic" / "EvtMrg3.mrg",
                 {{"0103", PackedEventEntry(EventTables({EventRecord(1, {}, {0})}, {}, {EffectNumber(19, 160)}))}});
        // The client wires the services before the handlers (whose machines' wiring chains onto them).
        WireServices();
        ReplayRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        // No display: the window manager's pass that a drawn frame makes (it steps the light) runs here.
        afterFrame = [] {
            if (auto* w = find<Tzor_MenuHandler>()) w->DrawAll();
        };
    }
    void TearDown() override {
        ReplayRoad::TearDown();
        TheServiceHooks() = ServiceHooks{};
    }
    std::string Said() const {
        std::string all;
        for (const std::string& l : serverLog) all += l + "\n";
        return all;
    }
};

TEST_F(MachineKeeperRoad, TheKeeperOpensThePrizeGroupsAndTheSpinStopsOnTheServersPrize) {
    EnterHall();
    if (HasFatalFailure()) return;
    EXPECT_GT(the<Tzor_Role>().OnlineKe(), 1199) << "the practice character's online time";
    Tzor_NPC* keeper = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto& npcs = the<Tzor_NPCManager>();
        for (uint32_t i = 0; i < npcs.FCount && !keeper; ++i)
            if (Tzor_NPC* n = npcs.At(int32_t(i)); n && n->FName == "对对碰特使"_gbk) keeper = n;
        return keeper != nullptr;
    }, 50));
    ASSERT_TRUE(Tzor_NPCManager::Hooks().happen(keeper->FNumber, keeper));
    ASSERT_TRUE(RunUntil([&] { return find<TRald_Laba_Select2>() != nullptr; }, 50)) << "the prize groups opened";

    // One pick of group A, three of B, five of C.
    TRald_Laba_Select2& choice = the<TRald_Laba_Select2>();
    for (int32_t k = 0; k < TRald_Laba_Select2::Groups; ++k)
        for (int32_t i = 0; i < TRald_Laba_Select2::PickLimit(k); ++i) choice.Toggle(k, i);
    choice.SendChoice();
    ASSERT_TRUE(RunUntil([&] { return find<TRald_Laba>() != nullptr; }, 200)) << Said();
    TRald_Laba& machine = the<TRald_Laba>();
    EXPECT_EQ(machine.ring.state, LightRing::Idle);
    machine.StartClick();
    ASSERT_TRUE(RunUntil([&] { return machine.ring.state == LightRing::Stopped; }, 1500)) << Said();

    const int32_t own = the<Tzor_ManManager>().ownId;
    const uint16_t prize = server.Machines().players[own].bigSmallPrize;
    ASSERT_NE(prize, 0);
    ASSERT_GE(machine.ring.lamp, 1);
    EXPECT_EQ(machine.prizeItems[size_t(machine.ring.lamp - 1)], prize);
    // The light stops on the first place of the board that holds the prize.
    const auto first = std::find(machine.prizeItems.begin(), machine.prizeItems.end(), prize);
    EXPECT_EQ(first - machine.prizeItems.begin() + 1, machine.ring.lamp);
}

}  // namespace machinekeeperroad
