// The switches the map and the effects read, as a character without an option file gets them (the
// every-label switch off, so only the hovered name shows), and the rank leader the labels name.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "app/draw_wiring.h"
#include "app/stage_wiring.h"
#include "base/client_options.h"
#include "base/global.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl_helpers.h"
#include "world/interior.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"

TEST(LabelsWiring, ACharacterWithoutAnOptionFileGetsTheDefaultsTheReadersSee) {
    // An options object an earlier case left behind is used as it is and given back unchanged.
    const bool hadOptions = find<Tzor_GameSet>() != nullptr;
    if (!hadOptions) make<Tzor_GameSet>();
    Tzor_GameSet& options = the<Tzor_GameSet>();
    const ClientOptions was = TheClientOptions();
    options.SetDefaults();  // what a character without an option file gets
    struct Case {
        int option;
        uint8_t value;
    } cases[] = {{ShowAllLabelsOption, 0}, {CorpsesOnTopOption, 0}, {TradeTitlesOption, 1}, {ChildNamesOption, 0},
                 {LightEffectsOption, 1},  {MasterSwitchOption, 1}};
    for (const Case& c : cases) EXPECT_EQ(ClientOption(c.option), c.value) << c.option;
    TheClientOptions() = was;
    if (!hadOptions) destroy<Tzor_GameSet>();
}

// The rank leader the labels name is the champion of the organisation rank, none without a champion's
// organisation.
TEST(LabelsWiring, TheRankLeaderIsTheChampionOfTheRank) {
    WireMapDrawing();
    const ManManagerHooks& m = Tzor_ManManager::Hooks();
    ASSERT_TRUE(m.rankLeaderId.Set());
    const bool hadRank = find<Tzor_RankUnion>() != nullptr;
    if (!hadRank) make<Tzor_RankUnion>();
    Tzor_RankUnion& rank = the<Tzor_RankUnion>();
    rank.orgId = 0;
    rank.championId = 77;
    EXPECT_EQ(m.rankLeaderId(), 0);
    rank.orgId = 5;
    EXPECT_EQ(m.rankLeaderId(), 77);
    if (!hadRank) destroy<Tzor_RankUnion>();
}

// The client's own wiring (the road fixture wires it as the start-up does): a banner's footprint goes
// into the loaded interior's grid.
TEST_F(GameRoad, ABannerBlocksItsFootprintInTheInterior) {
    const bool hadInterior = find<TQuen_SceneHandle>() != nullptr;
    if (!hadInterior) make<TQuen_SceneHandle>();
    TQuen_SceneHandle& interior = the<TQuen_SceneHandle>();
    EXPECT_FALSE(interior.blockedGrid[size_t(2) * 350 + 0]);
    // A banner at x 60 (column 3), y 40 (row 2): the first footprint row spans columns -3..8, cut at 0.
    Tzor_NPCManager::Hooks().markFootprint(41388, 60, 40);
    for (int32_t c = 0; c <= 8; ++c) EXPECT_TRUE(interior.blockedGrid[size_t(2) * 350 + size_t(c)]) << c;
    EXPECT_FALSE(interior.blockedGrid[size_t(2) * 350 + 9]);
    EXPECT_FALSE(interior.blockedGrid[size_t(1) * 350 + 3]);
    if (!hadInterior) destroy<TQuen_SceneHandle>();
}
