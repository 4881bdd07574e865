// The practice server's headquarters siege on the road: the client enters it, drives its towers and its
// trigger piece, its reports (243, 241) are read by the server's own readers, answered, and the siege runs
// to its end with the client back in its scene.
#include <gtest/gtest.h>

#include "siege_layout.h"

#include "field_road.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"
#include "devserver/practice_battle_siege.h"
#include "features/vosk_kbuildingnpc.h"
#include "world/zor_scene.h"

namespace {

struct SiegeRoad : FieldRoadBase {
    std::vector<std::string> lines;

    // What the server said, when something went wrong.
    void TearDown() override {
        if (HasFailure())
            for (const std::string& l : lines) std::printf("server: %s\n", l.c_str());
        FieldRoadBase::TearDown();
    }
    size_t Lines(const std::string& part) const {
        return static_cast<size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
};

std::string SgLe32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

// One run of the siege from its start to the scene entry that ends it. While it runs: the buildings come
// from the list into the zone records with their layout geometry; the towers shoot at the attackers (243)
// and report whom their shots hit where they land (241), each read by the server's own reader and the hits
// answered with the fighter's life (216); the battering brings every tower and wall down while the trigger
// piece stands. The server leaves only after the client has answered the lag probe behind the last hits,
// so however slowly the client runs, it holds the fallen buildings before it leaves. Then the client
// stands in its scene again, out of the battle.
TEST_F(SiegeRoad, TheClientFightsThePracticeSiegeToItsEnd) {
    EnterHall();
    if (HasFatalFailure()) return;
    HoldPracticeSiegeLayout();
    server.log = [this](const std::string& l) { lines.push_back(l); };
    ASSERT_EQ(server.StartPracticeBattle(PracticeBattleKind::Siege), 1);
    ASSERT_TRUE(RunUntil([&] { return find<TKesh_Fight>() != nullptr; }, 100));
    const std::vector<PracticeSiegePiece> pieces = PracticeSiegePieces();
    ASSERT_TRUE(RunUntil([&] { return Routed(240) == 1; }, 100));
    const TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_EQ(fight->siegeBuildingCount, int32_t(pieces.size()));
    for (size_t z = 0; z < pieces.size(); ++z) {
        const SiegeBuilding& b = fight->siegeBuildings[z];
        EXPECT_EQ(b.buildingId, PracticeSiegeId(z)) << z;
        EXPECT_EQ(b.anchorRow, pieces[z].row) << z;
        EXPECT_EQ(b.anchorColumn, pieces[z].column) << z;
        EXPECT_EQ(b.ownerCamp, PracticeSiegeHolder) << z;
    }
    // The towers fall to the battering: the client holds them and the walls destroyed before it leaves.
    // A battle that ended first fails the case instead of reading a fight that is gone.
    ASSERT_TRUE(RunUntil([&] {
        const TKesh_Fight* f = find<TKesh_Fight>();
        return !f || f->siegeBuildings[0].state == 2;
    }, 300));
    ASSERT_NE(find<TKesh_Fight>(), nullptr) << "the battle ended before the first tower fell";
    for (size_t z : {size_t{0}, size_t{1}, size_t{3}, size_t{4}})
        EXPECT_EQ(find<TKesh_Fight>()->siegeBuildings[z].state, 2) << z;
    EXPECT_NE(find<TKesh_Fight>()->siegeBuildings[2].state, 2);
    // The shots' hits were answered: the own fighter's life is the server's.
    EXPECT_LT(find<TKesh_Fight>()->fighters[0].life, PracticeSiegeLife);
    ASSERT_TRUE(RunUntil([&] { return find<TKesh_Fight>() == nullptr; }, 200));
    ASSERT_TRUE(RunUntil([&] { return the<Tzor_SceneCtrl>().sceneNumber == fieldroad::Hall; }, 100));

    EXPECT_EQ(Lines("siege report"), 0u) << "a report the server refused";
    // The leave waited for the client's answer to the lag probe behind the last hits.
    EXPECT_EQ(Lines("siege: lag answer "), 1u);
    // Every shot reached the server as its layout says: the tower's id, firing (2), the cell of an
    // attacker (the own fighter, or the mate where it stands or where it walked), and nothing more.
    std::vector<std::string> attackerCells;
    for (const PracticeSiegeCell c : {PracticeSiegeOwnCell, PracticeSiegeMateCell, PracticeSiegeTriggerCell})
        attackerCells.push_back(std::string{char(c.row), char(c.column)});
    size_t shots = 0;
    for (const std::string& l : lines) {
        if (l.find(" fires at ") == std::string::npos) continue;
        ++shots;
        bool matched = false;
        for (size_t z : {size_t{0}, size_t{1}})
            for (const std::string& cell : attackerCells)
                matched |= l.find("[" + bytes::Hex("\xF3" + SgLe32(PracticeSiegeId(z)) + "\x02" + cell) + "]") !=
                           std::string::npos;
        EXPECT_TRUE(matched) << l;
    }
    EXPECT_GE(shots, 2u);
    // Each shot lands, and is answered: on an attacker, or on nobody when the fighter, still showing the
    // last blow's damage, slipped out of the landing's list (one chance in four).
    const size_t hits = Lines(" hit " + std::to_string(Own()) + ", life ") +
                        Lines(" hit " + std::to_string(PracticeSiegeMate) + ", life ");
    EXPECT_GE(hits, 1u);
    EXPECT_EQ(hits + Lines(" hit nobody "), shots);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

// The mate's walk onto the trigger piece (211) makes the client report the piece firing (241 form 3),
// answered with its capture (242): the piece shows its capture and is never destroyed.
TEST_F(SiegeRoad, TheTriggerPieceFiresOnTheMatesArrival) {
    EnterHall();
    if (HasFatalFailure()) return;
    HoldPracticeSiegeLayout();
    server.log = [this](const std::string& l) { lines.push_back(l); };
    ASSERT_EQ(server.StartPracticeBattle(PracticeBattleKind::Siege), 1);
    ASSERT_TRUE(RunUntil([&] { return Lines("siege: trigger piece 2 fired") == 1; }, 200));
    ASSERT_TRUE(RunUntil([&] { return find<TKesh_Fight>()->siegeBuildings[2].activity == 2; }, 20));
    EXPECT_NE(find<TKesh_Fight>()->siegeBuildings[2].state, 2);
}

}  // namespace
