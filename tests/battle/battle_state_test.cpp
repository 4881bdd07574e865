// The battle state: its deterministic random number, the music it plays in and out, the unit caps of the
// battle modes, and what its end puts back (the 49/15 report, the place name, the weather byte).
#include <gtest/gtest.h>

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "hud/zor_controlform.h"
#include "media/sernsound.h"
#include "platform/audio.h"
#include "net/zor_comm.h"
#include "own_role.h"
#include "player/zor_role.h"
#include "support/wire_fake_socket.h"
#include "world/zor_scene.h"

namespace {

struct BattleStateBench : ::testing::Test {
    std::vector<uint8_t> table = std::vector<uint8_t>(65536, 0);
    void SetUp() override {
        // No device: PlayMusic changes only the names, which is what the battle decides.
        if (TsoundForm& sound = make<TsoundForm>(std::array<std::string, SoundArchiveCount>{}, nullptr); !sound.MusicOn())
            sound.ToggleMusic();
        CurrentMusicName.clear();
        RequestedMusicName.clear();
        for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i * 7 + i / 256);
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        destroy<Tzor_SceneCtrl>();
        destroy<TsoundForm>();
        TheBattleStateHooks() = BattleStateHooks{};
        CurrentMusicName.clear();
        RequestedMusicName.clear();
    }
};

TEST_F(BattleStateBench, RandomValueReadsTheTablesDiagonalAfterTheOffset) {
    TKesh_Fight& fight = make<TKesh_Fight>();
    fight.randomTable = &table;
    const auto at = [&](size_t i) { return table[i]; };
    struct Case {
        int32_t offset;
        uint8_t index, n;
        uint8_t expected;
    };
    const Case cases[] = {
        {254, 3, 255, static_cast<uint8_t>(at(257) % 255)},  // (3 + 254) mod 256 = 1: row and column 1
        {0, 0, 200, static_cast<uint8_t>(at(0) % 200)},
        {-1, 0, 251, static_cast<uint8_t>(at(255 * 257) % 251)},       // a negative offset still names a row
        {INT32_MAX, 255, 97, static_cast<uint8_t>(at(254 * 257) % 97)},  // no overflow at the top
        {17, 40, 1, 0},                                                 // n = 1 is always 0
        {17, 40, 0, 0},                                                 // n = 0 divides nothing
    };
    for (const Case& c : cases) {
        fight.randomOffset = c.offset;
        EXPECT_EQ(fight.RandomValue(c.index, c.n), c.expected) << c.offset << " " << int(c.index);
    }
    // A table that was never loaded (or a short one) reads as zeros.
    fight.randomOffset = 0;
    std::vector<uint8_t> shortTable(300, 9);
    fight.randomTable = &shortTable;
    EXPECT_EQ(fight.RandomValue(1, 10), 9);
    EXPECT_EQ(fight.RandomValue(2, 10), 0);
    fight.randomTable = nullptr;
    EXPECT_EQ(fight.RandomValue(1, 10), 0);
}

TEST_F(BattleStateBench, TheBattleModeChoosesTheMusicAndTheEndPlaysTheSceneOnesAgain) {
    struct Case {
        uint8_t mode;
        const char* music;
    };
    const Case cases[] = {{32, "Fight3"}, {33, "Fight"}, {8, "Fight"}, {3, "Fight3"}, {19, "Fight3"},
                          {0, "Fight"},   {39, "Fight"}, {40, "Fight"}, {255, "Fight"}};
    make<Tzor_SceneCtrl>().sceneNumber = 9712;
    for (const Case& c : cases) {
        PlayMusic("BAK001");
        make<TKesh_Fight>(c.mode);
        EXPECT_EQ(CurrentMusicName, c.music) << int(c.mode);
        destroy<TKesh_Fight>();
        EXPECT_EQ(CurrentMusicName, "BAK001") << int(c.mode);
    }
    // After a battle at sea the sea's music plays, not what played before.
    the<Tzor_SceneCtrl>().sceneNumber = 9812;
    PlayMusic("BAK001");
    make<TKesh_Fight>(4);
    destroy<TKesh_Fight>();
    EXPECT_EQ(CurrentMusicName, "sea");
}

TEST_F(BattleStateBench, UnitCapsFollowTheModeAndTheBattleground) {
    struct Case {
        uint8_t mode;
        int32_t ground;
        uint8_t cap;
    };
    const Case cases[] = {{3, 21208, 55}, {3, 5602, 250}, {3, 16017, 250}, {3, 16018, 50}, {19, 0, 50},
                          {5, 0, 250},    {29, 7, 250},   {12, 0, 250},    {1, 5602, 50},   {30, 0, 50}};
    for (const Case& c : cases) EXPECT_EQ(TKesh_Fight::UnitCapFor(c.mode, c.ground), c.cap) << int(c.mode) << " " << c.ground;
}

// The held-item report of the battle's end is driven from the role's counter message in the battle start
// tests (tests/handlers/battle_start_test.cpp).
TEST_F(BattleStateBench, TheEndPutsBackThePlaceNameAndWeather) {
    Tzor_SceneCtrl& scene = make<Tzor_SceneCtrl>();
    WireFakeLink fake;
    Made<Tzor_Commute> link{fake.Factory()};
    Tzor_CommuteTestView view{*link};
    Made<Tzor_ControlForm> panel;
    panel->mapCaption = "battle place";
    Made<Tzor_Role> role;
    ownrole::Hold(*role, 58494);
    std::vector<bool> weatherOff;
    int mapWeather = 0;
    BattleStateHooks& h = TheBattleStateHooks();
    h.setWeatherOff = [&](bool off) { weatherOff.push_back(off); };
    h.mapWeather = [&] { ++mapWeather; };

    // An empty saved name leaves the panel's label alone; no role, no report.
    scene.battleWeather = 2;
    make<TKesh_Fight>();
    destroy<TKesh_Fight>();
    EXPECT_EQ(panel->mapCaption, "battle place");
    EXPECT_EQ(weatherOff, std::vector<bool>{false});
    EXPECT_EQ(mapWeather, 1);
    EXPECT_EQ(scene.battleWeather, 0);
    EXPECT_TRUE(view.Outgoing().empty());

    scene.battleWeather = 1;
    TKesh_Fight& second = make<TKesh_Fight>();
    second.savedPlaceName = "old place";
    destroy<TKesh_Fight>();
    EXPECT_EQ(panel->mapCaption, "old place");
    EXPECT_EQ(weatherOff, (std::vector<bool>{false, true}));
    EXPECT_EQ(find<TKesh_Fight>(), nullptr);
}

TEST_F(BattleStateBench, ResetEmptiesThePerBattleListsAndCellsAreBoundsChecked) {
    TKesh_Fight& fight = make<TKesh_Fight>();
    fight.groundItems.push_back({3, 4, 100});
    fight.groundItemFlag = true;
    fight.mode13Items[9].item = 5;
    fight.clearBlockB[335] = 1;
    fight.savedPlaceName = "x";
    fight.markers[2][99].value = 7;
    fight.markerCounts = {1, 2, 100};
    fight.fighters[0].sectCharge = 1;
    fight.Reset();
    EXPECT_TRUE(fight.groundItems.empty());
    EXPECT_FALSE(fight.groundItemFlag);
    EXPECT_EQ(fight.mode13Items[9].item, 0);
    EXPECT_EQ(fight.clearBlockB[335], 0);
    EXPECT_TRUE(fight.savedPlaceName.empty());
    EXPECT_EQ(fight.markers[2][99].value, 0);
    EXPECT_EQ(fight.markerCounts, (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(fight.fighters[0].sectCharge, 0);

    // The grid spans -1..250 (stored 0..251); one past either end is refused, not written.
    fight.CellValue(251, 251) = 4;
    EXPECT_EQ(fight.cells.back().moveMark, 4);
    EXPECT_THROW(fight.CellValue(252, 0), RangeError);
    EXPECT_THROW(fight.CellValue(0, -1), RangeError);
    ASSERT_NE(fight.Deploy(250, 250), nullptr);
    EXPECT_EQ(fight.Deploy(251, 0), nullptr);
    EXPECT_EQ(fight.Deploy(0, -1), nullptr);
}

}  // namespace
