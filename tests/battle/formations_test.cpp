// Formations and battle arrays: the patterns by facing, the marking of a caster's cells, the per-tick
// member count with its 232 reports, the cancel paths, command 16 and the array cells.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <string>
#include <tuple>
#include <vector>

#include "base/errors.h"
#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/formations.h"
#include "battle/highlight.h"
#include "battle/battle_send.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "net/msgsender.h"
#include "own_role.h"
#include "support/wire_fake_socket.h"
#include "world/zor_manmanager.h"

namespace {

using FmSent = std::tuple<int, int, int>;

constexpr int32_t FmOwnId = 5000;
constexpr int32_t FmSpear = 700, FmWhip = 701, FmStaff = 702;  // weapon codes 15, 14 and 13

struct FormationBench : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_ManManager> men;
    Made<Tzor_Role> role;
    Made<Tzor_ItemTable> items;
    Tzor_CommuteTestView view{*commute};
    TKesh_Fight* fight = nullptr;
    std::vector<FmSent> sent;

    void SetUp() override {
        fight = &make<TKesh_Fight>();
        fight->highestCell = 20;
        for (auto& d : fight->deployment) d.usable = 1;
        ownrole::AddKind(*items, FmSpear, 5);
        ownrole::AddKind(*items, FmWhip, 4);
        ownrole::AddKind(*items, FmStaff, 3);
        ownrole::Hold(*role, FmSpear);
        // The arts the formations carry out, each learnt at a tenth of its number.
        for (int32_t art : {1019, 3800, 2306}) role->SetSkill(static_cast<uint16_t>(art), art / 10, 0);
        TheBattleSendListener() = [this](uint8_t s, uint8_t b, int32_t v) { sent.emplace_back(s, b, v); };
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        TheBattleScreenHooks() = BattleScreenHooks{};
        TheBattleSendListener() = nullptr;
    }

    // A fighter in view of the scene, standing on (row, column) with the weapon shown.
    Human& Place(int32_t i, int32_t id, uint8_t camp, int32_t row, int32_t column, int32_t weapon = FmSpear) {
        Human& f = fight->fighters[static_cast<size_t>(i)];
        f.present = f.inUse = 1;
        f.id = id;
        f.camp = camp;
        f.row = static_cast<uint8_t>(row);
        f.column = static_cast<uint8_t>(column);
        f.facing = 6;
        Tzor_Man* man = men->GetMan(men->AddMan(id));
        man->looks[2] = static_cast<int16_t>(weapon);
        fight->usedFighters = std::max<uint8_t>(fight->usedFighters, static_cast<uint8_t>(i + 1));
        return f;
    }
    // Rows and columns from..from+n-1: the formation mark as its camp's digit, '.' without one.
    std::string Marks(int32_t row, int32_t column, int32_t n) {
        std::string s;
        for (int32_t r = row; r < row + n; ++r) {
            for (int32_t c = column; c < column + n; ++c) {
                const BattleCell& cell = fight->Cell(r, c);
                s += cell.formationMark ? static_cast<char>('0' + cell.formationCamp) : '.';
            }
            s += '\n';
        }
        return s;
    }
    std::vector<FmSent> TakeSent() { return std::exchange(sent, {}); }
};

std::string FmLines(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines) (s += l) += '\n';
    return s;
}

TEST_F(FormationBench, TablesOfFormationsAndWeaponSlots) {
    struct Row {
        int32_t id;
        uint8_t size;
        uint16_t family;
        uint8_t a, b;
    };
    const Row rows[] = {{101901, 3, 10, 3, 3},  {111301, 7, 11, 2, 11}, {230601, 7, 23, 2, 11},
                        {261501, 7, 26, 4, 11}, {190701, 5, 19, 2, 2},  {121201, 4, 12, 2, 11},
                        {361101, 3, 36, 11, 11}, {212301, 3, 21, 2, 2}, {223301, 5, 22, 11, 11},
                        {101900, 0, 0, 10, 10}, {0, 0, 0, 10, 10}};
    for (const Row& r : rows) {
        EXPECT_EQ(FormationSize(r.id), r.size) << r.id;
        EXPECT_EQ(FormationFamily(r.id), r.family) << r.id;
        EXPECT_EQ(FormationSlotA(r.id), r.a) << r.id;
        EXPECT_EQ(FormationSlotB(r.id), r.b) << r.id;
    }
    // slot -> code (two readings) and code -> slot; code 14 has no slot of its own and matches none.
    const std::tuple<int32_t, int32_t, int32_t> slots[] = {{2, 12, 12}, {3, 15, 15}, {4, 13, 13},
                                                           {11, 0, 18}, {0, 20, 20}, {10, 20, 20}};
    for (auto [slot, code, alt] : slots) {
        EXPECT_EQ(SlotWeaponCode(slot), code) << slot;
        EXPECT_EQ(SlotWeaponCodeAlt(slot), alt) << slot;
    }
    const std::pair<int32_t, int32_t> codes[] = {{0, 11}, {18, 11}, {12, 2}, {13, 4}, {15, 3}, {14, 0}, {11, 0}};
    for (auto [code, slot] : codes) EXPECT_EQ(WeaponCodeSlot(code), slot) << code;
}

TEST_F(FormationBench, PatternIsReadByFacing) {
    Human& caster = Place(0, FmOwnId, 1, 10, 10);
    caster.formationId = 190701;  // lines 00000 00000 00100 01010 10001
    const std::pair<uint8_t, std::string> cases[] = {
        {6, FmLines({".....", ".....", "..#..", ".#.#.", "#...#"})},  // as it stands
        {7, FmLines({".....", ".....", "..#..", ".#.#.", "#...#"})},
        {2, FmLines({"#...#", ".#.#.", "..#..", ".....", "....."})},  // rows flipped
        {3, FmLines({"#...#", ".#.#.", "..#..", ".....", "....."})},
        {0, FmLines({"....#", "...#.", "..#..", "...#.", "....#"})},  // transposed
        {1, FmLines({"....#", "...#.", "..#..", "...#.", "....#"})},
        {4, FmLines({"#....", ".#...", "..#..", ".#...", "#...."})},  // anti-transposed
        {5, FmLines({"#....", ".#...", "..#..", ".#...", "#...."})},
        {8, FmLines({".....", ".....", ".....", ".....", "....."})},  // no such facing
    };
    for (const auto& [facing, picture] : cases) {
        caster.facing = facing;
        std::string got;
        for (int32_t r = 8; r <= 12; ++r) {
            for (int32_t c = 8; c <= 12; ++c) got += BattleFormationPatternAt(*fight, r, c, 0) ? '#' : '.';
            got += '\n';
        }
        EXPECT_EQ(got, picture) << "facing " << int(facing) << "\n" << got;
    }
    caster.facing = 6;
    caster.formationId = 101800;  // not a formation: the empty pattern
    EXPECT_EQ(BattleFormationPatternAt(*fight, 10, 10, 0), 0);
    EXPECT_THROW(BattleFormationPatternAt(*fight, 10, 10, 250), RangeError);
}

TEST_F(FormationBench, CasterMarksItsPatternCellsThatExistAndAreFree) {
    // At the field's corner only the pattern cells on the field are marked.
    Human& caster = Place(0, FmOwnId, 1, 0, 0);
    caster.formationId = 230601;  // 00100 10001 00100 10001 00100
    BattleHighlightRange(*fight, 4, 0);
    EXPECT_EQ(Marks(0, 0, 4), FmLines({"1...", "..1.", "1...", "...."}));
    EXPECT_EQ(fight->formationMarked, 1);
    EXPECT_EQ(fight->formationBlocked, 0);
    const BattleCell& own = fight->Cell(0, 0);
    EXPECT_EQ(own.formationId, 230601);
    EXPECT_EQ(own.membersNeeded, 7);
    EXPECT_EQ(own.formationFamily, 23);
    EXPECT_EQ(own.weaponSlotA, 2);
    EXPECT_EQ(own.weaponSlotB, 11);

    // In the open: another camp's mark is not taken over, a high cell of a refusing ground kind stays free,
    // a high cell of ground kind 1 is marked. Each refusal raises the blocked flag.
    caster.row = caster.column = 10;
    BattleCell& foreign = fight->Cell(9, 12);
    foreign.formationMark = 1;
    foreign.formationCamp = 2;
    foreign.formationId = 101901;
    fight->Cell(11, 8).totalOccupancy = 99;
    fight->Cell(11, 8).objectKind = 3;
    fight->Cell(8, 10).totalOccupancy = 99;
    fight->Cell(8, 10).objectKind = 1;
    fight->formationBlocked = 0;
    BattleHighlightRange(*fight, 4, 0);
    EXPECT_EQ(Marks(8, 8, 5), FmLines({"..1..", "1...2", "..1..", "....1", "..1.."}));
    EXPECT_EQ(fight->formationBlocked, 1);

    // Cancelled: the caster's camp's marks around it go, the other camp's stays.
    BattleCancelFormation(*fight, 0);
    EXPECT_EQ(Marks(8, 8, 5), FmLines({".....", "....2", ".....", ".....", "....."}));
    EXPECT_EQ(fight->formationBlocked, 0);
    EXPECT_EQ(fight->formationMarked, 0);
    EXPECT_EQ(fight->Cell(9, 12).formationId, 101901);
}

// Formation 101901 needs three members with spears (weapon slot 3) and an art of family 10: the own
// fighter casts it at (10, 10) and two camp members stand on its pattern cells (9, 9) and (9, 11).
struct CountBench : FormationBench {
    void SetUp() override {
        FormationBench::SetUp();
        ownrole::Select(*role, 3, 1019);  // the role's selected art per basic art
        ownrole::Select(*role, 10, 1019);
        Place(0, FmOwnId, 1, 10, 10).formationId = 101901;
        for (int32_t i : {1, 2}) {
            Human& m = Place(i, 6000 + i, 1, 9, i == 1 ? 9 : 11);
            m.formationKnown = 101901;
            m.slotArts[3] = 1019;
        }
        Place(3, 7003, 2, 9, 10).formationKnown = 101901;  // an enemy between them knows it too
        fight->fighters[3].slotArts[3] = 1019;
        BattleHighlightRange(*fight, 4, 0);
    }
    std::string InFormation() {
        std::string s;
        for (int i = 0; i < 4; ++i) s += static_cast<char>('0' + fight->fighters[static_cast<size_t>(i)].inFormation);
        return s;
    }
};

TEST_F(CountBench, CompletingAndBreakingUpAreReportedOnce) {
    struct Step {
        const char* name;
        std::function<void(TKesh_Fight&, Tzor_ManManager&)> change;
        std::string inFormation;  // fighters 0..3
        int32_t members;          // the own camp's count
        std::vector<FmSent> sent;
    };
    const auto shown = [](Tzor_ManManager& m, int32_t id, int32_t item) { m.FindMan(id)->looks[2] = static_cast<int16_t>(item); };
    const Step steps[] = {
        {"all three in place", [](TKesh_Fight&, Tzor_ManManager&) {}, "1110", 3, {{232, 1, 0}}},
        {"still complete: nothing new", [](TKesh_Fight&, Tzor_ManManager&) {}, "1110", 3, {}},
        {"a member holds a whip, which fits no slot",
         [&](TKesh_Fight&, Tzor_ManManager& m) { shown(m, 6002, FmWhip); }, "0000", 2, {{232, 0, 0}}},
        {"the spear back", [&](TKesh_Fight&, Tzor_ManManager& m) { shown(m, 6002, FmSpear); }, "1110", 3,
         {{232, 1, 0}}},
        {"two members on one cell: neither counts",
         [](TKesh_Fight& f, Tzor_ManManager&) { f.fighters[2].column = 9; }, "0000", 1, {{232, 0, 0}}},
        {"back on its cell, but its art is of another family",
         [](TKesh_Fight& f, Tzor_ManManager&) {
             f.fighters[2].column = 11;
             f.fighters[2].slotArts[3] = 1101;
         },
         "0000", 2, {}},
        {"the art again, but the member out of sight",
         [](TKesh_Fight& f, Tzor_ManManager& m) {
             f.fighters[2].slotArts[3] = 1019;
             m.RemoveMan(6002);
         },
         "0000", 2, {}},
        {"in sight again", [&](TKesh_Fight&, Tzor_ManManager& m) { m.GetMan(m.AddMan(6002))->looks[2] = FmSpear; },
         "1110", 3, {{232, 1, 0}}},
        {"the own role's weapon, not the one shown, counts for the own fighter",
         [this](TKesh_Fight&, Tzor_ManManager&) { ownrole::Hold(*role, FmStaff); }, "0000", 2, {{232, 0, 0}}},
    };
    for (const Step& s : steps) {
        s.change(*fight, *men);
        BattleCountFormations(*fight);
        EXPECT_EQ(InFormation(), s.inFormation) << s.name;
        EXPECT_EQ(fight->fighters[1].campMembers, s.members) << s.name;
        EXPECT_EQ(TakeSent(), s.sent) << s.name;
    }
    // The own fighter's arts and known formation come from the role; 3800 stands for 2307 unarmed.
    ownrole::Select(*role, 10, 0);
    ownrole::Select(*role, 11, 3800);
    BattleCountFormations(*fight);
    EXPECT_EQ(fight->fighters[0].slotArts[11], 2307);
    EXPECT_EQ(fight->fighters[0].formationKnown, 0);
}

TEST_F(CountBench, AMemberWhoIsNotTheCasterSendsNothing) {
    // The caster is fighter 1; the own fighter is only a member.
    fight->fighters[0].formationId = 0;
    BattleHighlightRange(*fight, 4, 0);
    Human& caster = fight->fighters[1];
    caster.row = caster.column = 10;
    caster.formationId = 101901;
    Human& own = fight->fighters[0];
    own.row = own.column = 9;
    BattleHighlightRange(*fight, 4, 1);
    BattleCountFormations(*fight);
    EXPECT_EQ(InFormation(), "1110");
    EXPECT_TRUE(TakeSent().empty());
    // Breaking up is reported by every member.
    fight->fighters[2].defeated = 1;
    BattleCountFormations(*fight);
    EXPECT_EQ(TakeSent(), (std::vector<FmSent>{{232, 0, 0}}));
}

TEST_F(CountBench, CancelClearsTheCampsFormationState) {
    BattleCountFormations(*fight);
    TakeSent();
    fight->fighters[2].formationId = 0;
    BattleCancelFormation(*fight, 0);
    for (int i = 0; i < 3; ++i) {
        const Human& f = fight->fighters[static_cast<size_t>(i)];
        EXPECT_EQ(f.inFormation, 0) << i;
        EXPECT_EQ(f.campMembers, 0) << i;
        EXPECT_EQ(f.formationKnown, 0) << i;
    }
    // The arts of slots A and B of the formation under the caster's cell are chosen again.
    EXPECT_EQ(fight->fighters[0].slotArts[3], 0);
    EXPECT_EQ(fight->fighters[0].formationId, 0);
    EXPECT_EQ(fight->fighters[3].formationKnown, 101901);  // the other camp keeps its own
    EXPECT_EQ(TakeSent(), (std::vector<FmSent>{{232, 0, 0}}));
    EXPECT_EQ(Marks(9, 9, 3), FmLines({"...", "...", "..."}));
}

TEST_F(CountBench, UsingAnArtInsideTheFormationCarriesOutTheFormationArt) {
    BattleCountFormations(*fight);
    // Formation 101901 lies under the own cell (family 10).
    const std::tuple<int32_t, int32_t, int16_t> cases[] = {{1011, 101901, 101}, {1019, 101901, 101}, {3800, 380001, 380}};
    for (auto [art, action, level] : cases) {
        BattleUseFormationSkill(*fight, art);
        EXPECT_EQ(fight->fighters[0].actionNumber, action) << art;
        EXPECT_EQ(fight->fighters[0].actionLevel, level) << art;
    }
    // 3800 inside a formation of family 23 is that formation's art.
    BattleCell& cell = fight->Cell(10, 10);
    cell.formationId = 230601;
    BattleUseFormationSkill(*fight, 3800);
    EXPECT_EQ(fight->fighters[0].actionNumber, 230601);
    // Outside a formation nothing changes.
    fight->fighters[0].inFormation = 0;
    BattleUseFormationSkill(*fight, 1019);
    EXPECT_EQ(fight->fighters[0].actionNumber, 230601);
}

TEST_F(FormationBench, CommandSixteenCastsAFormationOrAsksForAnArray) {
    struct Case {
        const char* name;
        int32_t art, cast, laid;
        std::vector<FmSent> sent;
        std::vector<int32_t> requests;  // raw 236 array requests
        int32_t castAfter;
        bool ended;
    };
    const Case cases[] = {
        {"a formation", 1019, 0, 0, {{231, 0, 0}, {236, 0, 0}}, {}, 101901, true},
        {"another formation replaces the cast one", 1019, 230601, 0, {{231, 0, 0}, {236, 0, 0}, {236, 0, 0}}, {},
         101901, true},
        {"the same formation again", 1019, 101901, 0, {{231, 0, 0}, {236, 0, 0}}, {}, 101901, true},
        {"a formation takes the laid array up", 1019, 0, 412801, {{231, 0, 0}, {236, 0, 0}}, {0}, 101901, true},
        {"an array", 4128, 0, 0, {}, {412801}, 0, true},
        {"an array drops the cast formation", 4128, 101901, 0, {{236, 0, 0}}, {412801}, 0, true},
        {"another array takes the laid one up first", 4130, 0, 412801, {}, {0, 413001}, 0, true},
        {"the laid array again takes it up", 4128, 0, 412801, {}, {0}, 0, false},
    };
    for (const Case& c : cases) {
        Human& own = fight->fighters[0];
        own.formationId = c.cast;
        own.arrayLaid = c.laid;
        fight->selectedCommand = 16;
        own.gauge = 35;
        TableStructure& list = fight->buttons[16];
        list.skillCount = 2;
        list.skills[1].skill = 4127;
        list.skills[2].skill = c.art;
        BattleFormationCommand(*fight);
        EXPECT_EQ(TakeSent(), c.sent) << c.name;
        std::vector<int32_t> requests;
        size_t built = 0;  // the facing and formation reports the battle builds from the selectors above
        for (const std::string& m : view.TakeOutgoing()) {
            if (m.size() == 6 && (uint8_t(m[0]) == 231 || uint8_t(m[0]) == 236)) {
                ++built;
                continue;
            }
            ASSERT_EQ(m.size(), 7u) << c.name;
            EXPECT_EQ(uint8_t(m[0]), 236);
            EXPECT_EQ(uint8_t(m[5]), Tzor_MsgSender::CheckByte(m.substr(0, 5)));
            EXPECT_EQ(m[6], 1);
            requests.push_back(int32_t(uint8_t(m[1]) | uint8_t(m[2]) << 8 | uint8_t(m[3]) << 16 | uint8_t(m[4]) << 24));
        }
        EXPECT_EQ(requests, c.requests) << c.name;
        EXPECT_EQ(built, c.sent.size()) << c.name;
        EXPECT_EQ(own.formationId, c.castAfter) << c.name;
        EXPECT_EQ(fight->selectedCommand == 0 && own.gauge == 0, c.ended) << c.name;
    }
    // An empty list names no entry.
    fight->buttons[16].skillCount = 0;
    BattleFormationCommand(*fight);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(view.TakeOutgoing().empty());
}

TEST_F(FormationBench, ArrayCellsAreCountedAndTakenOffAgainInsideTheField) {
    Human& f = Place(1, 6001, 1, 5, 0);
    // Stale entries of an earlier array point at (0, 0), where another fighter's array counts.
    fight->Cell(0, 0).effects[0] = 1;
    f.arrayCells.fill({0, 0, 0});
    // Kind 1: (0,0) (-2,0) (-1,-1) (1,1) (2,2) as (column, row) offsets; two fall left of the field.
    BattlePlaceArrayMarks(*fight, 1, 1);
    const auto counters = [this](size_t k) {
        std::string s;
        for (int32_t r = 4; r <= 7; ++r) {
            for (int32_t c = 0; c <= 3; ++c) s += static_cast<char>('0' + fight->Cell(r, c).effects[k]);
            s += '\n';
        }
        return s;
    };
    EXPECT_EQ(counters(0), FmLines({"0000", "1000", "0100", "0010"}));
    EXPECT_EQ(f.arrayCells[1].column, ArrayCellUnused);
    EXPECT_EQ(f.arrayCells[2].row, ArrayCellUnused);
    EXPECT_EQ(f.arrayCells[3].column, 1);
    EXPECT_EQ(f.arrayCells[3].row, 6);

    f.arrayLaid = 412701;
    f.arrayState = {1, 2, 3};
    fight->Cell(6, 1).effects[0] = 0;  // already 0: stays 0
    BattleRemoveArrayMarks(*fight, 1);
    EXPECT_EQ(counters(0), FmLines({"0000", "0000", "0000", "0000"}));
    EXPECT_EQ(fight->Cell(0, 0).effects[0], 1);
    EXPECT_EQ(f.arrayLaid, 0);
    EXPECT_EQ(f.arrayState, (std::array<uint8_t, 3>{}));
    for (const auto& e : f.arrayCells) EXPECT_EQ(std::tie(e.column, e.row, e.value), std::make_tuple(0, 0, 0));

    // Kinds outside 1..4 lay nothing; a laid value outside the arrays takes nothing up.
    BattlePlaceArrayMarks(*fight, 1, 0);
    BattlePlaceArrayMarks(*fight, 1, 5);
    EXPECT_EQ(counters(0), FmLines({"0000", "0000", "0000", "0000"}));
    BattlePlaceArrayMarks(*fight, 1, 4);
    f.arrayLaid = 101901;
    BattleRemoveArrayMarks(*fight, 1);
    EXPECT_EQ(fight->Cell(5, 0).effects[3], 1);
    EXPECT_EQ(f.arrayLaid, 101901);
    EXPECT_THROW(BattlePlaceArrayMarks(*fight, 250, 1), RangeError);
}

}  // namespace
