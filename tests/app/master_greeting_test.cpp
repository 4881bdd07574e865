// The own character greets its master once the master, named by the master message (185/25), stands
// near it on the map: the draw pass that lists the master finds it within reach, the own character bows
// (emote 27 towards the master) and the bow goes to the server with the characters around; once only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "routing_fixture.h"

#include "app/scene_wiring.h"
#include "base/bytes.h"
#include "handlers/routing.h"
#include "handlers/scene.h"
#include "hud/zor_commandform.h"
#include "world/scene_change_effect.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "media/zor_graph.h"
#include "world/zor_mapctrl.h"

namespace routing {
namespace {

constexpr int32_t GreetOwnId = 5001, GreetMasterId = 7001, GreetOtherId = 7002;

// Message 2's entry: i32 id, u16 map and the 90-byte view entry (empty names, speed level 20).
std::string GreetViewEntry(int32_t id, uint16_t x, uint16_t y) {
    std::string s;
    bytes::PutI32(s, id);
    bytes::PutU16(s, 1000);
    bytes::PutU16(s, x);
    bytes::PutU16(s, y);
    s += std::string(1, '\4') + std::string(48, '\0');
    bytes::PutU16(s, 2000);
    s += std::string(34, '\0');
    bytes::PutU8(s, 20);
    return s;
}

struct MasterGreeting : RoutingBench {
    ManManagerHooks hooksBefore;
    void SetUp() override {
        RoutingBench::SetUp();
        hooksBefore = Tzor_ManManager::Hooks();
        make<Tzor_PlayerManager>();
        make<Tzor_CommandForm>();
        WireSceneHandlers(*stage);
        men->ownId = GreetOwnId;
        Tzor_Man* own = men->GetMan(men->AddMan(GreetOwnId));
        own->mapNumber = 1000;
        own->PlaceAt(1000, 1000, 4);
        the<Tzor_MapCtrl>().viewX = 600;
        the<Tzor_MapCtrl>().viewY = 700;
        if (SceneFramePic.Width != 800 || SceneFramePic.Height != 600) SceneFramePic.SetSize(800, 600);
    }
    void TearDown() override {
        Tzor_ManManager::Hooks() = hooksBefore;
        SceneHooks() = {};
        TheSceneChangeEffectHooks() = {};
        destroy<Tzor_CommandForm>();
        destroy<Tzor_PlayerManager>();
        RoutingBench::TearDown();
    }
    // The bows (type 17) sent so far: target id and action.
    std::vector<std::pair<int32_t, int32_t>> Bows() {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const std::string& m : Sent())
            if (m.size() >= 6 && uint8_t(m[0]) == 17) out.emplace_back(bytes::GetI32(m, 1), uint8_t(m[5]));
        return out;
    }
};

TEST_F(MasterGreeting, TheMasterIsGreetedOnceWhenItFirstStandsNear) {
    std::string master(1, char(25));
    bytes::PutI32(master, GreetMasterId);
    master += "shifu";
    RouteMessage(185, master);
    // The master 200 pixels east (beyond the 130 of the world map) and someone else close by.
    RouteMessage(2, GreetViewEntry(GreetMasterId, 1200, 1000) + GreetViewEntry(GreetOtherId, 1010, 1000));
    the<Tzor_MapCtrl>().DrawMap(0);
    EXPECT_TRUE(Bows().empty());
    EXPECT_EQ(the<Tzor_CommandForm>().greetedMaster, 0);
    // Within (own x - 130 .. own x + 130, own y - 115 .. own y + 115): the bow.
    RouteMessage(2, GreetViewEntry(GreetMasterId, 1129, 1114));
    the<Tzor_MapCtrl>().DrawMap(0);
    ASSERT_EQ(Bows(), (std::vector<std::pair<int32_t, int32_t>>{{GreetMasterId, 27}}));
    const Tzor_Man* own = men->FindMan(GreetOwnId);
    EXPECT_EQ(own->emote, 27);
    EXPECT_EQ(own->emoteTarget, GreetMasterId);
    EXPECT_EQ(the<Tzor_CommandForm>().greetedMaster, 1);
    the<Tzor_MapCtrl>().DrawMap(0);
    EXPECT_EQ(Bows().size(), 1u);
}

TEST_F(MasterGreeting, AMasterJustOutsideTheReachOrWithoutAMasterNobodyIsGreeted) {
    RouteMessage(2, GreetViewEntry(GreetMasterId, 1130, 1000));
    the<Tzor_MapCtrl>().DrawMap(0);
    EXPECT_TRUE(Bows().empty());  // no master named yet
    std::string master(1, char(25));
    bytes::PutI32(master, GreetMasterId);
    RouteMessage(185, master);
    the<Tzor_MapCtrl>().DrawMap(0);  // x + 130 lies outside
    RouteMessage(2, GreetViewEntry(GreetMasterId, 1000, 1115));
    the<Tzor_MapCtrl>().DrawMap(0);  // so does y + 115
    EXPECT_TRUE(Bows().empty());
}

}  // namespace
}  // namespace routing
