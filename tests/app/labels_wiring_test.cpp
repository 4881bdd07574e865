// The every-label switch of the map's overlay pass is client option 64, as the start-up makes the options
// and a character without an option file gets them: off, so only the hovered name shows.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "app/draw_wiring.h"
#include "app/stage_wiring.h"
#include "base/global.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl_helpers.h"
#include "world/interior.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"

TEST(LabelsWiring, EveryLabelFollowsOptionSixtyFourWhichIsOffByDefault) {
    // An options object an earlier case left behind is used as it is and given back unchanged.
    const bool hadOptions = find<Tzor_GameSet>() != nullptr;
    WireMapDrawing();
    const MapCtrlHooks& h = Tzor_MapCtrl::Hooks();
    const ManManagerHooks& m = Tzor_ManManager::Hooks();
    ASSERT_TRUE(h.showAllLabels.Set());
    ASSERT_TRUE(m.tradeTitlesShown.Set());
    if (!hadOptions) {
        EXPECT_FALSE(h.showAllLabels());  // no options object yet
        make<Tzor_GameSet>();
        the<Tzor_GameSet>().SetDefaults();  // what a character without an option file gets
        EXPECT_EQ(the<Tzor_GameSet>().Option(64), 0);
        EXPECT_FALSE(h.showAllLabels());
        EXPECT_TRUE(m.tradeTitlesShown());  // trade titles: option 68, on by default
    }
    Tzor_GameSet& options = the<Tzor_GameSet>();
    const uint8_t was64 = options.Option(64), was68 = options.Option(68);
    options.SetOption(64, 1);
    EXPECT_TRUE(h.showAllLabels());
    options.SetOption(64, 0);
    EXPECT_FALSE(h.showAllLabels());
    options.SetOption(68, 0);
    EXPECT_FALSE(m.tradeTitlesShown());
    options.SetOption(68, 1);
    EXPECT_TRUE(m.tradeTitlesShown());
    options.SetOption(64, was64);
    options.SetOption(68, was68);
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
