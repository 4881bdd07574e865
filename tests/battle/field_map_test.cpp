// The battlefield map: which scene and layer a battle reads, the field laid out from the layer, the
// battle modes' changes to camp areas and exits, the exit check, and the opening dialogue by sect.
#include <gtest/gtest.h>

#include <optional>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/field_map.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "support/font_writer.h"
#include "support/mrg_writer.h"
#include "support/wsg_writer.h"
#include "world/interior.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// A battle layer whose cells hold (usable, camp, exit, cost) by (row, column); stored column-outer.
fixtures::WsgAreaSpec Layer(int16_t left, int16_t top, int16_t right, int16_t bottom, int32_t size,
                            TKesh_Fight::DeployCell (*cell)(int32_t r, int32_t c)) {
    fixtures::WsgAreaSpec a;
    a.anchorX = left;
    a.anchorY = top;
    a.farX = right;
    a.farY = bottom;
    a.size = static_cast<uint8_t>(size);
    a.cells.resize(static_cast<size_t>(size * size * 4));
    for (int32_t c = 0; c < size; ++c)
        for (int32_t r = 0; r < size; ++r) {
            const TKesh_Fight::DeployCell d = cell(r, c);
            const size_t at = static_cast<size_t>((c * size + r) * 4);
            a.cells[at] = d.usable;
            a.cells[at + 1] = d.campArea;
            a.cells[at + 2] = d.exit;
            a.cells[at + 3] = d.moveCost;
        }
    return a;
}

struct FieldMapBench : ::testing::Test {
    fixtures::TempDataRoot root;
    TKesh screen;
    TKesh_Fight* fight = nullptr;
    std::optional<Made<TQuen_SceneHandle>> scenes;
    void SetUp() override { fight = &make<TKesh_Fight>(); }
    void TearDown() override {
        scenes.reset();
        destroy<TKesh_Fight>();
        TheBattleScreenHooks() = BattleScreenHooks{};
    }
    // The layout archive with the named scene, whose battle layer `at` is `layer` and whose other layers
    // are a 1-cell field; the scene handle opens it afresh.
    void Scene(const std::string& name, int32_t at, const fixtures::WsgAreaSpec& layer) {
        fixtures::WsgSceneSpec scene;
        scene.columns = 15, scene.rows = 30, scene.pixelWidth = 300, scene.pixelHeight = 600;
        scene.areas.assign(10, fixtures::WsgAreaSpec{.anchorX = 0, .anchorY = 0, .farX = 0, .farY = 0, .size = 1, .fill = 0, .cells = {}});
        scene.areas[static_cast<size_t>(at)] = layer;
        scenes.reset();
        fixtures::WriteMrg(root.path() / "dat" / "WSG2.dat", {{name, fixtures::BuildWsgScene(scene)}});
        scenes.emplace();
    }
    void Load(uint8_t mode, int32_t number) {
        fight->setup.mode = mode;
        fight->setup.battleNumber = number;
        BattleLoadFieldMap(screen, *fight, number);
    }
    std::string Loaded() const { return (*scenes)->currentSceneName; }
    TKesh_Fight::DeployCell& Cell(int32_t r, int32_t c) { return *fight->Deploy(r, c); }
};

TEST(FieldMapScene, BattleNumberNamesSceneAndLayerByMode) {
    struct Case {
        uint8_t mode;
        int32_t number;
        std::string scene;
        std::optional<int32_t> layer;
    };
    const Case cases[] = {
        {4, 10305, "g11305", 0},   // map kind 3 in the tens of thousands: 11300 + scenery
        {4, 21215, "g21015", 0},   // map kind 2: hundreds digit cleared
        {4, 3105, "g3105", 0},     // map kind 1: the number itself
        {9, 3305, "g3305", 0},     // map kind 3 elsewhere: the number itself
        {7, 611100, "6111", 0},
        {1, 1003, "10", 3},
        {1, 1015, "10", 15},       // named, and refused by the load
        {12, 9602, "9602", {}},    // zone battles keep the layer
        {13, 9601, "9601", {}},
        {13, 50012, "500", 0},
        {5, 777, "777", 0},        // mode 5 always reads layer 0
        {1, 9601, "", {}},         // a zone number outside the zone modes loads nothing
        {28, 1234, "", {}},
    };
    for (const Case& k : cases) {
        const FieldMapScene s = FieldMapSceneFor(k.mode, k.number);
        EXPECT_EQ(s.scene, k.scene) << int(k.mode) << " " << k.number;
        EXPECT_EQ(s.layer, k.layer) << int(k.mode) << " " << k.number;
    }
}

TEST_F(FieldMapBench, LayerGivesSizeViewCellsAndTransposedDeployment) {
    const auto cells = [](int32_t r, int32_t c) {
        return TKesh_Fight::DeployCell{1, static_cast<uint8_t>(r % 3), 0, static_cast<uint8_t>(c)};
    };
    // Scene 10's layer 4; the scene's other layers are 1-cell fields.
    Scene("0010", 4, Layer(-100, -50, 1900, 1150, 90, cells));
    screen.mapLayer = 7;
    Load(1, 1004);
    EXPECT_EQ(Loaded(), "0010");
    EXPECT_EQ(screen.mapLayer, 4);
    EXPECT_EQ(fight->fieldWidth, 2100);
    EXPECT_EQ(fight->fieldHeight, 1300);
    EXPECT_EQ(fight->fieldOriginX, 100);
    EXPECT_EQ(fight->fieldOriginY, 50);
    EXPECT_EQ(fight->viewLimitX, 954);
    EXPECT_EQ(fight->viewLimitY, -650);
    EXPECT_EQ(fight->highestCell, 81);
    const auto& p = fight->cellScreen[static_cast<size_t>(5 * TKesh_Fight::DeploySide + 2)];
    EXPECT_EQ(p.x, 954 + 96 - 240);
    EXPECT_EQ(p.y, -650 + 32 + 80);
    // Row r, column c comes from layer cell [c][r]: camp follows the row, cost the column.
    EXPECT_EQ(Cell(5, 2).campArea, 2);
    EXPECT_EQ(Cell(5, 2).moveCost, 2);
    EXPECT_EQ(Cell(81, 80).moveCost, 80);
    // Past the highest index nothing is written; past the layer's grid the cells are not in the field.
    EXPECT_EQ(Cell(82, 0).usable, 0);
    Scene("0010", 4, Layer(-100, -50, 1900, 1150, 50, cells));
    Load(1, 1004);
    EXPECT_EQ(Cell(60, 10).usable, 0);
    EXPECT_EQ(Cell(10, 49).usable, 1);
}

TEST_F(FieldMapBench, UnusableLayerOrFieldEndsTheBattle) {
    const auto plain = [](int32_t, int32_t) { return TKesh_Fight::DeployCell{1, 0, 0, 1}; };
    // Without the scene handle no layer can be read.
    Load(1, 1002);
    EXPECT_GT(screen.mapLayer, 9);
    EXPECT_EQ(fight->fieldHeight, 0);

    Scene("0010", 2, Layer(0, 0, 300, 300, 10, plain));
    Load(1, 1015);  // layer 15 of ten
    EXPECT_GT(screen.mapLayer, 9);
    EXPECT_EQ(Loaded(), "");
    EXPECT_EQ(fight->highestCell, 0);

    Scene("0010", 2, Layer(0, 0, 300, 4000 - 100 + 16, 10, plain));  // height 4016: cell index 251
    Load(1, 1002);
    EXPECT_GT(screen.mapLayer, 9);
    EXPECT_EQ(fight->fieldHeight, 0);

    Scene("0010", 2, Layer(0, 0, 300, 3915, 10, plain));  // height 4015: cell index 250, the largest there is
    Load(1, 1002);
    EXPECT_EQ(screen.mapLayer, 2);
    EXPECT_EQ(fight->highestCell, 250);
}

// A layer that holds no battlefield (a scene without that battle layer, or a scene the data lacks on top
// of a scene without one) gets a plain field of 41 x 41 usable cells, and the battle goes on. A scene the
// data lacks leaves the scene loaded before, whose layer is read as before.
TEST_F(FieldMapBench, ALayerWithoutABattlefieldGivesAPlainField) {
    const auto plainField = [&] {
        EXPECT_LE(screen.mapLayer, 9);
        EXPECT_TRUE(fight->plainField);
        ASSERT_EQ(fight->highestCell, 40);
        EXPECT_EQ(fight->fieldWidth, 800);
        EXPECT_EQ(fight->fieldHeight, 640);
        int32_t plain = 0;
        for (int32_t r = 0; r <= 40; ++r)
            for (int32_t c = 0; c <= 40; ++c) {
                const TKesh_Fight::DeployCell& d = Cell(r, c);
                plain += d.usable == 1 && d.moveCost == 1 && d.campArea == 0;
            }
        EXPECT_EQ(plain, 41 * 41);
    };
    const auto cells = [](int32_t r, int32_t) { return TKesh_Fight::DeployCell{1, static_cast<uint8_t>(r == 1), 0, 1}; };
    {
        SCOPED_TRACE("the data lacks scene 10 and nothing was loaded before");
        Scene("0020", 2, Layer(0, 0, 60, 60, 12, cells));
        Load(1, 1002);
        EXPECT_EQ(Loaded(), "");
        plainField();
    }
    {
        SCOPED_TRACE("scene 10 has no battlefield on layer 2");
        Scene("0010", 3, Layer(0, 0, 60, 60, 12, cells));
        Load(1, 1002);
        EXPECT_EQ(Loaded(), "0010");
        plainField();
    }
    // The data lacks scene 20, but the scene loaded before has a battle layer 2: it is read.
    Scene("0010", 2, Layer(0, 0, 60, 60, 12, cells));
    Load(1, 1002);
    Load(1, 2002);
    EXPECT_EQ(Loaded(), "0010");
    EXPECT_FALSE(fight->plainField);
    EXPECT_EQ(fight->highestCell, 10);
    EXPECT_EQ(Cell(1, 3).campArea, 1);
}

TEST_F(FieldMapBench, ModeRulesSwapCampsAndPlaceExits) {
    // Camps 1 on row 1 and 2 on row 3, one exit at (2, 2), on a 10-cell field.
    Scene("0005", 0, Layer(0, 0, 60, 60, 12, [](int32_t r, int32_t c) {
        return TKesh_Fight::DeployCell{1, static_cast<uint8_t>(r == 1 ? 1 : r == 3 ? 2 : 0),
                                       static_cast<uint8_t>(r == 2 && c == 2), 1};
    }));
    Load(7, 500);  // mode 7 swaps the sides and has no exit check
    EXPECT_EQ(Cell(1, 4).campArea, 2);
    EXPECT_EQ(Cell(3, 4).campArea, 1);
    EXPECT_EQ(Cell(2, 2).exit, 1);
    EXPECT_EQ(Cell(1, 4).exit, 0);

    // Mode 1 with one exit: the lines' camp cells all become exits, the sides unchanged.
    Load(1, 500);
    EXPECT_EQ(Cell(1, 4).campArea, 1);
    EXPECT_EQ(Cell(1, 4).exit, 1);
    EXPECT_EQ(Cell(3, 9).exit, 1);
    EXPECT_EQ(Cell(2, 5).exit, 0);

    // Mode 20 drops the map's exits and opens its own on row 90.
    Scene("0005", 0, Layer(0, 0, 1500, 1500, 100, [](int32_t r, int32_t c) {
        return TKesh_Fight::DeployCell{1, 0, static_cast<uint8_t>(r == 2 && c == 2), 1};
    }));
    Load(20, 500);
    EXPECT_EQ(Cell(2, 2).exit, 0);
    EXPECT_EQ(Cell(90, 74).exit, 1);
    EXPECT_EQ(Cell(90, 81).exit, 1);
    EXPECT_EQ(Cell(90, 82).exit, 0);
}

TEST_F(FieldMapBench, OpenFieldMarksCampCellsOfItsLinesAsExits) {
    // Orientation 1 (battle 1xxx): the lines are rows 17 and 31.
    Scene("g1105", 0, Layer(0, 0, 600, 600, 60, [](int32_t, int32_t c) {
        return TKesh_Fight::DeployCell{1, static_cast<uint8_t>(c % 3), 0, 1};
    }));
    fight->setup.sideByte = 0;
    Load(4, 1105);
    EXPECT_EQ(Loaded(), "g1105");
    EXPECT_EQ(fight->orientation, 1);
    EXPECT_EQ(fight->scenery, 5);
    EXPECT_EQ(fight->mapKind, 1);
    EXPECT_EQ(Cell(17, 1).exit, 1);
    EXPECT_EQ(Cell(31, 2).exit, 1);
    EXPECT_EQ(Cell(31, 3).exit, 0);  // camp 0
    EXPECT_EQ(Cell(18, 1).exit, 0);  // not a line
}

struct Dialogue {
    int32_t opponentSect, ownSect;
    std::vector<std::pair<uint16_t, uint32_t>> talk;
};

TEST_F(FieldMapBench, ConferenceOpensWithGreetingsOfBothSects) {
    const Dialogue cases[] = {
        {26, 10, {{26001, 42218}, {10002, 42211}, {65535, 42222}, {0, 0}}},
        {15, 15, {{15001, 42226}, {15001, 42226}, {65535, 42234}, {0, 0}}},
        {0, 0, {{65535, 42234}, {0, 0}}},
        {0, 23, {{23005, 42216}, {65535, 42222}, {0, 0}}},
    };
    const auto plain = [](int32_t, int32_t) { return TKesh_Fight::DeployCell{1, 0, 0, 1}; };
    Scene("0010", 1, Layer(0, 0, 200, 200, 20, plain));
    // The own character 77 and the opponent 88 on the scene; the ally 55 is not on it.
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    men->ownId = 77;
    for (int32_t id : {77, 88}) {
        players->AddPlayer(id);
        men->AddMan(id);
    }
    for (const Dialogue& d : cases) {
        fight->talkList = {};
        role->SetSect(static_cast<uint16_t>(d.ownSect));
        players->GetPlayer(players->IndexOfId(88))->sectId = static_cast<uint16_t>(d.opponentSect);
        // The merged table: the own character (camp 1), an ally (camp 1) and the opponent (camp 2).
        fight->usedFighters = 3;
        fight->fighters[0].inUse = fight->fighters[1].inUse = fight->fighters[2].inUse = 1;
        fight->fighters[0].kind = 77;
        fight->fighters[1].kind = 55;
        fight->fighters[1].camp = 1;
        fight->fighters[2].kind = 88;
        fight->fighters[2].camp = 2;
        fight->fighters[0].camp = 1;
        Load(6, 1001);
        for (size_t i = 0; i < d.talk.size(); ++i) {
            EXPECT_EQ(fight->talkList[i].speaker, d.talk[i].first) << d.opponentSect << "/" << d.ownSect << " line " << i;
            EXPECT_EQ(fight->talkList[i].text, int32_t(d.talk[i].second)) << d.opponentSect << "/" << d.ownSect << " line " << i;
        }
    }
    fight->talkList = {};
    Scene("g3105", 0, Layer(0, 0, 200, 200, 20, plain));
    Load(9, 3105);
    EXPECT_EQ(fight->talkList[0].speaker, 65535);
    EXPECT_EQ(fight->talkList[0].text, 50475);
    EXPECT_EQ(fight->talkList[1].speaker, 38520);
    EXPECT_EQ(fight->talkList[1].text, 50476);
}

TEST(SectTable, LookUpsAndParticipantFallbacks) {
    EXPECT_EQ(SectGreeting(11, 1), 42224);  // no words of its own within the sect
    EXPECT_EQ(SectGreeting(10, 2), 0);
    EXPECT_EQ(SectGreeting(36, 0), 42221);
    EXPECT_EQ(SectName(38), "");
    EXPECT_EQ(SectName(55), "江湖武学"_gbk);
    EXPECT_EQ(SectMasterNpc(25), 25002);
    EXPECT_EQ(SectMasterNpc(9), 0);

    // The own character 5 of sect 40, which the table lacks: its own sect name shows; 6 of sect 22 on the
    // scene; 7 not on it.
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    men->ownId = 5;
    role->SetSect(40);
    for (int32_t id : {5, 6}) {
        players->AddPlayer(id);
        men->AddMan(id);
    }
    players->GetPlayer(players->IndexOfId(5))->SetSectName("mine");
    players->GetPlayer(players->IndexOfId(6))->sectId = 22;
    // NPC record 3 carries sect 33 in its sect byte (82).
    Made<Tzor_NpcData> npcs;
    npcs->base.assign(5, std::string(NpcRecordSize, '\0'));
    npcs->base[3][82] = 33;
    npcs->count = 4;
    EXPECT_EQ(FighterSectName(5, 0), "mine");
    EXPECT_EQ(FighterSectName(6, 0), "明教"_gbk);
    EXPECT_EQ(FighterSectName(7, 0), "");   // not on the scene
    EXPECT_EQ(FighterSectMasterNpc(7, 0), 0);
    EXPECT_EQ(FighterSectMasterNpc(100000001, 3), 33001);
    EXPECT_EQ(FighterSectMasterNpc(100000001, 7), 0);  // past the table's records
    EXPECT_EQ(FighterSectMasterNpc(100000001, -1), 0);
    EXPECT_EQ(FighterSectGreeting(6, 0, 1), 42224);
}

}  // namespace
