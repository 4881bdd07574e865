// Players joining a running battle (219) and combatants moved to other camps (214), through the intake.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/global.h"
#include "battle/field_codec.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/pace_sources.h"
#include "battle/handlers/battle_joins.h"
#include "battle/handlers/battle_messages.h"
#include "battle/handlers/battle_rosters.h"
#include "handlers/routing.h"
#include "features/events/stage_events.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t BjOwnId = 500, BjOtherId = 600, BjThirdId = 650, BjAbsentId = 700;

int32_t BjUnitId(int32_t slot, int32_t kind) { return 100000000 + slot * 100000 + kind; }

struct BjRecord {
    int32_t id = 0;
    uint8_t camp = 2;
    int32_t life = 90;
    int16_t label = 0;
    uint16_t mask = 0;
};

// The body of a join message, after the type byte: the count, then records of 12 bytes (8-bit masks) or
// of 12 + extra bytes (16-bit masks and padding).
std::string BjJoin(const std::vector<BjRecord>& records, size_t extra = 0) {
    std::string s = bytes::Of({static_cast<int>(records.size())});
    for (const BjRecord& r : records) {
        bytes::PutI32(s, r.id);
        bytes::PutU8(s, r.camp);
        bytes::PutI32(s, r.life);
        bytes::PutU16(s, static_cast<uint16_t>(r.label));
        if (extra == 0) bytes::PutU8(s, static_cast<uint8_t>(r.mask));
        else s += bytes::Of({r.mask & 0xFF, r.mask >> 8}) + std::string(extra - 1, '\0');
    }
    return s;
}

std::string BjCamps(const std::vector<std::pair<int32_t, uint8_t>>& records) {
    std::string s;
    for (auto [id, camp] : records) {
        bytes::PutI32(s, id);
        bytes::PutU8(s, camp);
    }
    return s;
}

struct BjBench : ::testing::Test {
    TKesh_Fight* fight = nullptr;
    Tzor_ManManager* men = nullptr;
    void SetUp() override {
        fight = &make<TKesh_Fight>();
        make<TKesh>();
        auto& players = make<Tzor_PlayerManager>();
        men = &make<Tzor_ManManager>();
        men->ownId = BjOwnId;
        for (auto [id, name, figure] : {std::tuple{BjOwnId, "me", 7}, std::tuple{BjOtherId, "other", 9},
                                        std::tuple{BjThirdId, "third", 11}}) {
            Tzor_Player* p = players.GetPlayer(players.AddPlayer(id));
            p->name = name;
            p->figure = static_cast<uint8_t>(figure);
            p->orgId = static_cast<uint16_t>(figure * 10);
            men->AddMan(id);
        }
        // A player the directory knows but the scene does not show.
        players.GetPlayer(players.AddPlayer(BjAbsentId))->name = "gone";
        TheBattlePaceSources() = BattlePaceSources{};
        // The own fighter stands in slot 0, another player in slot 1.
        for (auto [slot, id] : {std::pair{0, BjOwnId}, std::pair{1, 42}}) {
            F(slot).inUse = 1;
            F(slot).id = F(slot).kind = id;
            F(slot).camp = 1;
        }
        fight->UpdateUnitCounts();
    }
    void TearDown() override {
        TheBattlePaceSources() = BattlePaceSources{};
        if (find<Tzor_Role>()) destroy<Tzor_Role>();
        destroy<Tzor_ManManager>();
        destroy<Tzor_PlayerManager>();
        destroy<TKesh>();
        destroy<TKesh_Fight>();
    }
    Human& F(size_t i) { return fight->fighters[i]; }
    Tzor_Man& Man(int32_t id) { return *men->FindMan(id); }
};

// Both record forms: a player, a unit id (skipped), a second player; each takes the next free slot.
TEST_F(BjBench, JoiningPlayersTakeTheFreeSlotsWithTheRecordAndTheSceneCharacter) {
    struct Form {
        const char* what;
        size_t extra;  // bytes past the 12 of the short record
        uint16_t mask;
    };
    for (const Form form : {Form{"short", 0, 0x91}, Form{"long", 1, 0x4091}, Form{"long with padding", 3, 0x4091}}) {
        SCOPED_TRACE(form.what);
        SetUp();  // a fresh battle and scene for each form
        Man(BjOtherId).statusMarks[21] = 1;
        // The server's battle values of the players it knows (138/3): the other's maximum life.
        std::string values{3};
        bytes::PutI32(values, BjOtherId);
        bytes::PutI32(values, 250);
        RouteMessage(138, values);
        BattleHandleMessage(219, BjJoin({{.id = BjOtherId, .camp = 3, .life = 90, .label = 5, .mask = form.mask},
                                         {.id = BjUnitId(4, 77), .camp = 3},
                                         {.id = BjThirdId, .camp = 2, .life = 70}},
                                        form.extra));
        const Human& h = F(2);
        EXPECT_EQ(h.inUse, 1);
        EXPECT_EQ(h.id, BjOtherId);
        EXPECT_EQ(h.kind, BjOtherId);
        EXPECT_EQ(h.listIndex, 0);
        EXPECT_EQ(h.sceneIndex, men->IndexOfId(BjOtherId));
        EXPECT_EQ(h.name, "other");
        EXPECT_EQ(h.figure, 9);
        EXPECT_EQ(h.organisation, 90);
        EXPECT_EQ(h.camp, 3);
        EXPECT_EQ(h.life, 90);
        EXPECT_EQ(h.maxLife, 250) << "the directory's battle value";
        EXPECT_EQ(h.labelNumber, 5);
        EXPECT_EQ(std::tuple(h.row, h.column, h.carried, h.screenX, h.targetY), std::tuple(0, 0, 2, 0, 0))
            << "not placed on the grid";
        for (uint32_t t = 1; t <= 20; ++t) EXPECT_EQ(h.statusSlots[t], BattleIsStatusSet(t, form.mask) ? 1 : 0) << t;
        EXPECT_EQ(h.statusSlots[21], 1) << "statuses 21..27 follow the scene character";
        EXPECT_EQ(h.defeated, 0);

        EXPECT_EQ(F(3).id, BjThirdId);
        EXPECT_EQ(F(3).listIndex, 2) << "the record's place, the skipped unit counted";
        EXPECT_EQ(F(3).figure, 11);
        EXPECT_EQ(F(3).maxLife, 100) << "a record's battle value before the server gives one";
        EXPECT_EQ(fight->units[4].inUse, 0) << "a unit id adds nothing";
        EXPECT_EQ(fight->highestCamp, 3);
        EXPECT_EQ(fight->usedFighters, 4);
        EXPECT_EQ(std::tuple(fight->fightersMoved, fight->outcomeRequest, fight->rangeRefresh), std::tuple(1, 1, 1));
    }
}

// A player the scene does not show joins down, drawn as scene character 0 (here the own character):
// its looks, name and maximum life.
TEST_F(BjBench, APlayerMissingFromTheSceneJoinsDownWithTheLooksOfSceneCharacterZero) {
    ASSERT_EQ(men->GetMan(0)->id, BjOwnId);
    make<Tzor_Role>().StoreAttr(23, 5000);
    const int16_t figure = Man(BjOwnId).GetFigure(), face = Man(BjOwnId).GetFace();
    BattleHandleMessage(219, BjJoin({{.id = BjAbsentId, .life = 80}, {.id = 801, .life = 80}}));
    for (size_t i : {2u, 3u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(F(i).id, i == 2 ? BjAbsentId : 801);
        EXPECT_EQ(F(i).name, "me");
        EXPECT_EQ(std::tuple(F(i).figure, F(i).face, F(i).sceneIndex), std::tuple(figure, face, 0));
        EXPECT_EQ(F(i).organisation, 70) << "scene character 0's organisation";
        EXPECT_EQ(F(i).maxLife, 5000);
        EXPECT_EQ(F(i).life, 0);
        EXPECT_EQ(F(i).defeated, 1) << "marked down at once";
    }
}

// The own player who left the tables comes back through the free slot 0: its statuses 1..20 stay, 21..27
// follow its scene character, and its maximum life is the own role's.
TEST_F(BjBench, SlotZeroKeepsItsStatusesAndTakesTheRolesMaximumLife) {
    F(0).inUse = 0;
    F(0).statusSlots[3] = 1;
    F(0).statusSlots[22] = 1;
    F(0).statusSlots[23] = 1;
    Man(BjOwnId).statusMarks[21] = 1;
    Man(BjOwnId).statusMarks[22] = 0;
    Man(BjOwnId).statusMarks[23] = 7;  // says nothing of status 23
    make<Tzor_Role>().StoreAttr(23, 5000);
    BattleHandleMessage(219, BjJoin({{.id = BjOwnId, .life = 6000, .mask = 0xFF}}));
    EXPECT_EQ(F(0).id, BjOwnId);
    EXPECT_EQ(F(0).statusSlots[3], 1);
    EXPECT_EQ(F(0).statusSlots[1], 0) << "the mask is not applied to slot 0";
    EXPECT_EQ(std::tuple(F(0).statusSlots[21], F(0).statusSlots[22], F(0).statusSlots[23]), std::tuple(1, 0, 1));
    EXPECT_EQ(F(0).maxLife, 6000) << "a life above the maximum raises it";
    make<TKesh_Fight>();  // a fresh battle state: the maximum below the role's stays the role's
    fight = &the<TKesh_Fight>();
    BattleHandleMessage(219, BjJoin({{.id = BjOwnId, .life = 100}}));
    EXPECT_EQ(F(0).maxLife, 5000);
}

TEST_F(BjBench, AFullFighterTableSkipsTheRecordButStillCounts) {
    for (Human& h : fight->fighters) h.inUse = 1;
    fight->fighters.back().id = 77;
    BattleHandleMessage(219, BjJoin({{.id = BjOtherId}}));
    EXPECT_EQ(fight->fighters.back().id, 77);
    EXPECT_EQ(fight->usedFighters, TKesh_Fight::FighterCount);
    EXPECT_EQ(fight->outcomeRequest, 1);
}

// The party list is what the mode-28 ranking (169/207 part 1: id and value per entry) named.
TEST_F(BjBench, ModeTwentyEightMarksTheMembersOfThePartyListTheRankingFilled) {
    Made<StageEvents> stage;
    fight->battleKind = 28;
    std::string ranking = bytes::Of({207, 1});
    bytes::PutI32(ranking, BjThirdId);
    bytes::PutU16(ranking, 9);
    RouteMessage(169, ranking);
    ASSERT_EQ(stage->RankSlots[0].id, BjThirdId);
    F(2).partyMember = 1;  // left from an earlier occupant
    BattleHandleMessage(219, BjJoin({{.id = BjOtherId}, {.id = BjThirdId}}));
    EXPECT_EQ(F(2).partyMember, 0);
    EXPECT_EQ(F(3).partyMember, 1);
}

TEST_F(BjBench, CampAssignmentsMoveFightersAndUnits) {
    Human& u = fight->units[5];
    u.inUse = 1;
    u.id = BjUnitId(5, 77);
    u.camp = 1;
    BattleHandleMessage(214, BjCamps({{42, 4}, {999, 6}, {BjUnitId(5, 77), 3}, {BjUnitId(6, 77), 7}}) + "\x01\x02");
    EXPECT_EQ(F(1).camp, 4);
    EXPECT_EQ(u.camp, 3);
    EXPECT_EQ(fight->highestCamp, 4) << "ids that match nothing change nothing";
    EXPECT_EQ(std::tuple(fight->outcomeRequest, fight->rangeRefresh), std::tuple(1, 1));

    // A body without one whole record moves nobody but still has the outcome looked at.
    fight->outcomeRequest = fight->rangeRefresh = 0;
    BattleHandleMessage(214, BjCamps({{42, 5}}).substr(0, 4));
    EXPECT_EQ(F(1).camp, 4);
    EXPECT_EQ(std::tuple(fight->outcomeRequest, fight->rangeRefresh), std::tuple(1, 1));
}

// Records shorter than 12 bytes overlap: each is read from its own start, a wider field reads the bytes
// past the body as 0, and a single byte past the body ends the message there.
TEST_F(BjBench, ShortJoinRecordsAreReadOverlappingUntilAByteRunsPastTheBody) {
    // Two records of 4 bytes: the first's camp is the second's first byte, its life the second's other
    // three (the fourth missing); the second's camp lies past the body.
    std::string four = bytes::Of({2});
    bytes::PutI32(four, BjOtherId);
    bytes::PutI32(four, BjThirdId);
    BattleHandleMessage(219, four);
    EXPECT_EQ(F(2).id, BjOtherId);
    EXPECT_EQ(F(2).camp, BjThirdId & 0xFF);
    EXPECT_EQ(F(2).life, BjThirdId >> 8);
    EXPECT_EQ(F(3).inUse, 0);
    EXPECT_EQ(fight->outcomeRequest, 0) << "the message ended before its after-steps";

    // Two records of 5 bytes: the last one's life, label and mask lie past the body and read 0.
    SetUp();
    std::string five = bytes::Of({2});
    bytes::PutI32(five, BjOtherId);
    bytes::PutU8(five, 3);
    bytes::PutI32(five, BjThirdId);
    bytes::PutU8(five, 4);
    BattleHandleMessage(219, five);
    EXPECT_EQ(std::tuple(F(2).id, F(2).camp, F(2).life), std::tuple(BjOtherId, 3, BjThirdId))
        << "the first record's life is the second's id";
    EXPECT_EQ(std::tuple(F(3).id, F(3).camp, F(3).life, F(3).defeated), std::tuple(BjThirdId, 4, 0, 1));
    EXPECT_EQ(fight->outcomeRequest, 1);
}

// A bad message ends where it goes wrong: the records before stay, the after-steps do not run.
TEST_F(BjBench, ABadMessageEndsKeepingWhatCameBefore) {
    struct Case {
        const char* what;
        uint8_t type;
        std::string body;
        int32_t slot1Camp;  // F(1).camp after the message
        bool joined;        // F(2) taken
    };
    const std::vector<Case> cases = {
        {"join count 0", 219, bytes::Of({0}) + std::string(12, '\0'), 1, false},
        {"empty join", 219, "", 1, false},
        {"camp unit slot 253", 214, BjCamps({{42, 5}, {BjUnitId(253, 10), 6}, {BjOtherId, 7}}), 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();  // a fresh battle and scene for each case
        BattleHandleMessage(c.type, c.body);
        EXPECT_EQ(F(1).camp, c.slot1Camp);
        EXPECT_EQ(F(2).inUse, c.joined ? 1 : 0);
        EXPECT_EQ(fight->outcomeRequest, 0) << "the after-steps did not run";
    }
}

}  // namespace
