// Battle preparation: the request block before a battle request, and the battle state's set-up when the
// battle start arrives (server battles with their placement files, event battles from a war record).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "base/global.h"
#include "base/random.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "battle/battle_prep.h"
#include "world/housing_services.h"
#include "world/zor_scene.h"

namespace {

// The housing door as the battle start furnishes a headquarters battle: each step noted in order.
struct FurnishingDoor final : HousingServices {
    // Both references point at members of the bench, so a test can change the presets and read the
    // notes without touching the door.
    std::vector<std::string>& placed;
    const std::array<BattlePreset, 12>& presets;
    FurnishingDoor(std::vector<std::string>& p, const std::array<BattlePreset, 12>& s) : placed(p), presets(s) {
        HousingServicesSlot().Install(this);
    }
    // Empties the slot, so that no later call reaches an object that is gone.
    ~FurnishingDoor() override { HousingServicesSlot().Install(nullptr); }
    // Copies the presets as they are when the battle start asks for them; a change made between
    // two starts takes effect.
    void FillBattlePresets(std::array<BattlePreset, 12>& out) const override { out = presets; }
    void SetUpBattleHeadquarters(int32_t map) override { placed.push_back("hq " + std::to_string(map)); }
    void ClearBattleLayout() override { placed.push_back("clear"); }
    void PlaceBattleFixedPieces() override { placed.push_back("fixed"); }
    void PlaceBattleFurniture(uint8_t k, uint8_t c, uint8_t r) override {
        // A piece is noted as kind@column,row, for example "5@10,11".
        placed.push_back(std::to_string(k) + "@" + std::to_string(c) + "," + std::to_string(r));
    }
};

// Members are built in the order they are declared, and several depend on earlier ones: commute
// needs link, state needs commute, and housing needs placed and presets. Keep that order when
// adding to them.
struct BattlePrepBench : ::testing::Test {
    TempDir dir;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};
    Made<Tzor_MsgSender> sender{5000u};
    Tzor_SceneCtrl scene;
    BattleWar war;
    std::vector<std::string> placed;
    std::array<BattlePreset, 12> presets{};
    FurnishingDoor housing{placed, presets};
    std::pair<int32_t, int32_t> outcome{-1, -1};
    // -1 means that setWaitResult was not called, since the hook stores 0 or 1.
    int waitResult = -1;
    int64_t experience = 1000;
    bool groupMembers = false;

    void SetUp() override {
        // A fixed seed makes the battle seeds the same in each run.
        SeedClientRandom(3);
        SetRoots(dir.path(), dir.path());
        // The request is shared by all users of TKesh, so values from an earlier test would
        // otherwise show through.
        TKesh::Request() = KeshBattleRequest{};
        BattlePrepHooks& h = TheBattlePrepHooks();
        // Hooks that are not set below, such as shipKind, are left at their default, and a test
        // sets them when it needs them.
        h = BattlePrepHooks{};
        h.ownPosition = [] { return std::array<int32_t, 3>{40, 50, 2}; };
        h.ownId = [] { return 7777; };
        // Packs the position into one number, so the test can see all three parts arrive: (40, 50,
        // 2) gives 40502.
        h.findBattleground = [](int32_t x, int32_t y, int32_t f) { return x * 1000 + y * 10 + f; };
        h.combatExperience = [this] { return experience; };
        h.groupHasMembers = [this] { return groupMembers; };
        // Hands out the bench's own record for any number, so tests fill in war before they make
        // the call.
        h.warRecord = [this](uint16_t) { return &war; };
        h.eventObjectName = [](uint16_t o) { return "obj" + std::to_string(o); };
        h.outcomeEvents = [this] { return outcome; };
        h.setOutcomeEvents = [this](int32_t a, int32_t b) { outcome = {a, b}; };
        h.setWaitResult = [this](bool on) { waitResult = on; };
    }
    void TearDown() override {
        // The hooks hold a pointer to this bench and must not outlive it; the battle state is
        // destroyed too, so the next test starts without one.
        TheBattlePrepHooks() = BattlePrepHooks{};
        destroy<TKesh_Fight>();
    }
    KeshSetup& Fight() { return the<TKesh_Fight>().setup; }
};

// Each field gets a value of its own where the tests check it later, such as camp option 9 and
// extra 42.
BattleStart Start(uint8_t mode, uint32_t map, uint8_t type = 0, uint8_t side = 0) {
    BattleStart s;
    s.battleNumber = 123456;
    s.start = 1;
    s.mode = mode;
    s.map = map;
    s.typeByte = type;
    s.sideByte = side;
    s.campOption = 9;
    s.extra = 42;
    return s;
}

TEST_F(BattlePrepBench, BattlegroundFollowsTheSceneKind) {
    struct Case { uint8_t kind; int32_t map; uint8_t groundKind; int32_t number; };
    const Case cases[] = {
        {0, 100, 4, 40 * 1000 + 50 * 10 + 2},
        {1, 205, 1, 20500},  // interior areas not loaded: area 0
        {6, 9601, 5, 9601},
        {3, 300, 0, 0},      // other kinds leave it as it was
        {1, 1801, 8, 990200},
        {0, 1801, 8, 990200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        // Scene kind 3 writes no battleground, so without a fresh request it would show the values
        // of the case before.
        TKesh::Request() = KeshBattleRequest{};
        scene.sceneKind = c.kind;
        scene.sceneNumber = c.map;
        int32_t target = 5;
        FillBattleSetup(scene, target, 2, 3, 1, 4, 5);
        const KeshBattleRequest& r = TKesh::Request();
        EXPECT_EQ(r.groundKind, c.groundKind);
        // An interior scene gives map * 100 + area: 205 with area 0 is 20500. Map 1801 has a
        // ground of its own, which wins over both scene kinds tried.
        EXPECT_EQ(r.groundNumber, c.number);
        EXPECT_EQ(target, 5);
        EXPECT_EQ(r.optionC, 4);
        EXPECT_EQ(r.optionD, 5);
        // The cast to unsigned turns a negative seed into a very large number, so this one check
        // covers both ends.
        EXPECT_LT(static_cast<uint32_t>(r.seed), 113465536u);
    }
    int32_t target = 5;
    FillBattleSetup(scene, target, 2, 3, 0, 4, 5);
    // With 0 in place of 1 for the fifth argument, the target is raised by 100,000,000; with 1 it
    // stayed at 5 in the loop above.
    EXPECT_EQ(target, 100000005);
}

TEST_F(BattlePrepBench, EventSetupOnSpecialAndSeaMaps) {
    std::optional<int32_t> ship;
    // The hook reads the local variable by reference, so each case can set its ship before the
    // call.
    TheBattlePrepHooks().shipKind = [&] { return ship; };
    struct Case { int32_t map; std::optional<int32_t> ship; uint8_t groundKind; int32_t number; };
    // Map 9851 keeps its ordinary number, 9851 * 100, even with a ship of kind 1. Map 9852 does so
    // just without a ship, and on 9853 the ground depends on which kind it is.
    const Case cases[] = {
        {9851, 1, 1, 985100}, {9852, std::nullopt, 1, 985200}, {9852, 1, 8, 990300},
        {9853, 3, 8, 990200}, {9853, 2, 8, 990300}, {1801, 1, 8, 990200},
    };
    scene.sceneKind = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        ship = c.ship;
        scene.sceneNumber = c.map;
        FillEventBattleSetup(scene, 1, 1, 0, 0, 0);
        EXPECT_EQ(TKesh::Request().groundKind, c.groundKind);
        EXPECT_EQ(TKesh::Request().groundNumber, c.number);
    }
}

TEST_F(BattlePrepBench, EventBattleRequestWithAndWithoutBattleNumber) {
    scene.sceneKind = 0;
    scene.sceneNumber = 100;
    // The record has no battle number yet, so the options come from its status flag and the last
    // argument, and the battle is not marked as an event battle.
    war.statusFlag = 1;
    RequestEventBattle(scene, 12, 3);
    EXPECT_EQ(TKesh::Request().optionC, 1);
    EXPECT_EQ(TKesh::Request().optionD, 3);
    EXPECT_FALSE(scene.eventBattle);
    ASSERT_EQ(state.Outgoing().size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(state.Outgoing()[0][0]), 48);

    // The entry is 52 bytes long, and its byte 16 is the one that decides the options below.
    std::string limits(52, '\0');
    limits[16] = 1;
    fixtures::WriteMrg(dir / "rol/Lim.mrg", {{"77", limits}});
    war.battle = 77;
    RequestEventBattle(scene, 12, 3);
    EXPECT_TRUE(scene.eventBattle);
    // With a battle number, the ground is kind 3 and the number itself, whatever the scene is.
    EXPECT_EQ(TKesh::Request().groundKind, 3);
    EXPECT_EQ(TKesh::Request().groundNumber, 77);
    EXPECT_EQ(TKesh::Request().optionC, 1);
    EXPECT_EQ(TKesh::Request().optionD, 3);

    war.battle = 78;  // no entry: the limits stay as they were
    // The entry for 77 left a 1 here, and a number without an entry does not overwrite it.
    // Clearing it by hand shows that the old limits are used: options 0 and 1 in place of 1 and 3.
    TKesh::Request().limits[0][16] = 0;
    RequestEventBattle(scene, 12, 3);
    EXPECT_EQ(TKesh::Request().optionC, 0);
    EXPECT_EQ(TKesh::Request().optionD, 1);
}

TEST_F(BattlePrepBench, PlacementFilesOfServerBattles) {
    // A record is 4 bytes: kind, column, row and one more. The second record is all zero and
    // places nothing.
    std::string bomb(8, '\0');
    bomb[0] = 5, bomb[1] = 10, bomb[2] = 11;  // then an empty record, then the file ends short
    dir.Write("dat/Bomb2.dat", bomb);
    presets[0] = {300, 3, 4};
    presets[1] = {0, 9, 9};
    presets[2] = {65535, 251, 251};
    PrepareServerBattle(Start(15, 999912, 5));
    EXPECT_EQ(Fight().map, 9602);
    // The number here is the player's own id from the hook, not the 123456 carried by the start.
    EXPECT_EQ(Fight().battleNumber, 7777);
    // The order matters: the headquarters is set up and the old layout cleared before the pieces
    // from the file, and the fixed pieces come last.
    EXPECT_EQ(placed, (std::vector<std::string>{"hq 9602", "clear", "5@10,11", "fixed"}));
    EXPECT_EQ(the<TKesh_Fight>().CellValue(3, 4), 300);
    // 251 is the last column and row that is accepted; 252 is refused below.
    EXPECT_EQ(the<TKesh_Fight>().CellValue(251, 251), 65535);
    EXPECT_TRUE(Fight().presets);
    EXPECT_EQ(Fight().enemyCount, 0);  // type 5: no enemy
    EXPECT_EQ(Fight().camps[0].campOption, 9);
    EXPECT_EQ(Fight().camps[1].opponent, 1);
    EXPECT_EQ(Fight().extra, 42);

    placed.clear();  // a missing file places nothing and sets no scene up
    PrepareServerBattle(Start(11, 999913, 5));
    EXPECT_EQ(Fight().map, 9603);
    EXPECT_TRUE(placed.empty());

    presets[0] = {300, 252, 4};  // a cell outside the field drops the start before anything is written
    // The state left by the starts above is destroyed, so that finding none afterwards proves the
    // refused start did not create one.
    destroy<TKesh_Fight>();
    EXPECT_THROW(PrepareServerBattle(Start(15, 999912, 5)), RangeError);
    EXPECT_EQ(find<TKesh_Fight>(), nullptr);
}

TEST_F(BattlePrepBench, ServerBattleEnemyAndMapRemaps) {
    BattleStart s = Start(13, 13600, 0, 2);
    s.enemyObject = 44;
    PrepareServerBattle(s);
    // Map 13600 is divided by 100 here, giving 136.
    EXPECT_EQ(Fight().map, 136);
    ASSERT_EQ(Fight().enemyCount, 1);
    // The enemy is made from the battle number: 100,000,000 + 123456 is its id, and the last five
    // digits, 23456, its number. Its name comes from the event object hook.
    EXPECT_EQ(Fight().enemies[0].id, 100123456);
    EXPECT_EQ(Fight().enemies[0].number, 23456);
    EXPECT_EQ(Fight().enemies[0].name, "obj44");
    EXPECT_EQ(Fight().enemyTotal, 1);
}

TEST_F(BattlePrepBench, EventBattleCampsAndTheLowExperienceRule) {
    // The middle value of an enemy becomes its kindValue and the last is its count, so the total
    // is 3 + 5 = 8.
    war.enemies = {{11, "a", {0, 2, 3}}, {12, "b", {0, 4, 5}}};
    // The first number of a setting chooses the camp values to fill: 1 to 3 fill one each, 4 fills
    // value4 and value5, 5 fills value6 and value7. The places it reads differ, hence the zeros; 9
    // changes none of the values checked.
    war.settings = {{1, 7}, {2, 0, 200}, {3, 0, 60000}, {4, 0, 0, 8, 9}, {5, 10, 11}, {9, 1, 1}};
    // These go to the player's own camp and are read differently: number 2 fills value3 there, not
    // value2.
    war.extraSettings = {{1, 21}, {2, 0, 22}};
    war.side = 1;
    war.statusFlag = 1;
    war.statusValue = 6;
    war.outcome1 = 30;
    war.outcome0 = 31;
    BattleStart s = Start(1, 500, 0, 0);
    s.eventObject = 7;
    PrepareEventBattle(s);
    const KeshSetup& k = Fight();
    EXPECT_EQ(k.eventObject, 7);
    EXPECT_EQ(k.camps[0].active, 1);
    EXPECT_EQ(k.camps[0].value1, 21);
    EXPECT_EQ(k.camps[0].value3, 22);
    EXPECT_EQ(k.camps[0].campOption, 9);
    const KeshCamp& c = k.camps[1];
    EXPECT_EQ(c.opponent, 1);
    EXPECT_EQ(c.value1, 7);
    EXPECT_EQ(c.value2, 200);
    EXPECT_EQ(c.value3, 60000);
    EXPECT_EQ(c.value4, 8);
    EXPECT_EQ(c.value5, 9);
    EXPECT_EQ(c.value6, 10);
    EXPECT_EQ(c.value7, 11);
    EXPECT_EQ(k.groundSide, 1);
    EXPECT_EQ(k.groundStatus, 6);
    EXPECT_EQ(k.enemyCount, 2);
    EXPECT_EQ(k.enemyTotal, 8);
    EXPECT_EQ(k.enemies[1].name, "b");
    EXPECT_EQ(k.enemies[1].kindValue, 4);
    // The pair is passed with outcome1 first and outcome0 second.
    EXPECT_EQ(outcome, (std::pair<int32_t, int32_t>{30, 31}));
    EXPECT_EQ(waitResult, 1);
    EXPECT_EQ(state.LastOutgoing().substr(0, 3), std::string("\x24\x05\x02", 3));

    // With 500 combat experience and no group, the battle shrinks to one enemy with a total of 1;
    // group members bring both back at the same experience.
    experience = 500;
    PrepareEventBattle(s);
    EXPECT_EQ(Fight().enemyCount, 1);
    EXPECT_EQ(Fight().enemyTotal, 1);
    groupMembers = true;
    PrepareEventBattle(s);
    EXPECT_EQ(Fight().enemyCount, 2);
}

// Each part breaks one limit and puts the one before right again, so each exception has a single
// cause.
TEST_F(BattlePrepBench, EventBattleThatDoesNotFitIsDroppedBeforeWriting) {
    BattleStart s = Start(1, 500);
    s.eventObject = 3200;
    EXPECT_THROW(PrepareEventBattle(s), RangeError);
    s.eventObject = 1;
    // 200 was accepted for this setting in the test above; 256 is one more than a byte can hold.
    war.settings = {{2, 0, 256}};
    EXPECT_THROW(PrepareEventBattle(s), RangeError);
    war.settings.clear();
    // Two enemies with a count of 200 each make 400 together.
    war.enemies.assign(2, {1, "x", {0, 0, 200}});
    EXPECT_THROW(PrepareEventBattle(s), RangeError);
    // None of the three refused starts may have created the battle state, so a caller that catches
    // the error finds nothing half filled.
    EXPECT_EQ(find<TKesh_Fight>(), nullptr);
}

TEST(BattleStartReader, ShortBodiesAreRefused) {
    std::string body(24, '\0');
    body[9] = 15;
    // The map number is stored lowest byte first: 18 41 0F reads as 0x0F4118.
    body[12] = 0x18, body[13] = 0x41, body[14] = 0x0F;  // 999704
    body[20] = 3;
    const auto s = ReadBattleStart(body);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->mode, 15);
    EXPECT_EQ(s->map, 0x0F4118u);
    EXPECT_EQ(s->eventObject, 3);
    // One byte short of 24 gives an empty result, not a start with missing fields.
    EXPECT_FALSE(ReadBattleStart(body.substr(0, 23)));
}

TEST(PlacementFile, ShortAndLongImages) {
    std::string image(PlacementFileBytes + 8, '\0');
    // The first record stays empty and is skipped, so the single result comes from bytes 4 to 7.
    image[4] = 2, image[5] = 1, image[6] = 9;
    image[PlacementFileBytes] = 7;  // past the records: not read
    auto r = ReadPlacementFile(image);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].column, 1);
    // Six bytes end after the second record's column. It still counts, and the missing row reads
    // as 0.
    const auto partial = ReadPlacementFile(image.substr(0, 6));  // the last record cut inside
    ASSERT_EQ(partial.size(), 1u);
    EXPECT_EQ(partial[0].row, 0);
    // Four bytes hold just the empty first record, so nothing is left to return.
    EXPECT_TRUE(ReadPlacementFile(image.substr(0, 4)).empty());
}

}  // namespace
