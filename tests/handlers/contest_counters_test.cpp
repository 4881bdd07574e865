// The event battle counters, the headquarters buildings, the boss damage tables and the
// top-organisation contest of message 169.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "account/dask_form.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/siege_records.h"
#include "features/vosk_kbuildingnpc.h"
#include "handlers/contest.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

namespace contest_counters_test {

// Single bytes first, then each int as four bytes: Body({32}, {7, 9}) is nine bytes long.
std::string Body(std::initializer_list<int> head, std::initializer_list<int32_t> ints = {}) {
    std::string b = bytes::Of(head);
    for (int32_t v : ints) bytes::PutI32(b, v);
    return b;
}

// Calls the handler directly, without the message number 169; the first byte of the body is the
// sub-code.
void Send(const std::string& body) { HandleContestSubCode(body); }

// ---- counters ----

struct Counters {
    // The zero defaults stand for "untouched", so a case names just the counters it expects to
    // change.
    int32_t scoreA = 0, scoreB = 0;
    std::array<uint8_t, 2> escort{};
    uint16_t kills = 0;
    std::array<uint32_t, 3> values{};
    int32_t picks = 0;
    bool operator==(const Counters&) const = default;
};

// The values are matched by position, so their order must follow the members of Counters.
Counters Read(const TKesh& s) {
    return {s.eventScoreA, s.eventScoreB, s.eventBytes, s.eventWord, s.eventValues, s.pickCount};
}

TEST(ContestCounters, EachSubCodeSetsItsCounterAndTheBattleOnesNeedABattle) {
    struct Case {
        const char* what;
        std::string body;
        bool battle;
        Counters expected;
        bool error;
    };
    // The error rows expect all zeros: in {7, -1} the good 7 must not be stored either, so the
    // fields are checked before any is written. Words come low byte first: 0x34, 0x12 is 0x1234,
    // and 0x10, 0x27 is 0x2710 = 10000.
    const Case cases[] = {
        {"camp scores", Body({32}, {7, 9}), false, {.scoreA = 7, .scoreB = 9}, false},
        {"negative camp score", Body({32}, {7, -1}), true, {}, true},
        {"escort counts", Body({130, 4, 2}), true, {.escort = {4, 2}}, false},
        {"escort counts outside a battle", Body({130, 4, 2}), false, {}, false},
        {"event values 149", Body({149, 0}, {1, 2, 3}), true, {.values = {1, 2, 3}}, false},
        {"event values 215", Body({215, 0}, {4, 5, 6}), true, {.values = {4, 5, 6}}, false},
        {"event values outside a battle", Body({215, 0}, {4, 5, 6}), false, {}, false},
        {"negative event value", Body({149, 0}, {1, -2, 3}), true, {}, true},
        {"cut event values", Body({149, 0}, {1, 2}), true, {}, true},
        {"kill count", Body({152, 0x34, 0x12}), true, {.kills = 0x1234}, false},
        {"kill count outside a battle", Body({152, 0x34, 0x12}), false, {}, false},
        {"torches outside a battle too", Body({200, 0x10, 0x27}), false, {.picks = 10000}, false},
        {"cut torches", Body({200, 0x10}), false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Made<TKesh> screen;
        // The fight exists only in the battle cases; its presence is what the handler takes as
        // being in a battle. A new screen and fight per case keep counters from carrying over.
        std::optional<Made<TKesh_Fight>> fight;
        if (c.battle) fight.emplace();
        if (c.error) EXPECT_THROW(Send(c.body), RangeError);
        else Send(c.body);
        // Compared after a throw as well, to see what a failed message left behind.
        EXPECT_EQ(Read(*screen), c.expected);
    }
}

// ---- headquarters buildings ----

struct SiegeBuildings : ::testing::Test {
    Made<TKesh_Fight> fight;
    Made<TVosk_KBuildingNPC> layout;

    // The working layout of the pieces (kind, code); building i's footprint is 2 x 2 ending at
    // (10 + 3i, 20), on a field whose cells all block.
    void Layout(std::vector<std::pair<uint16_t, uint16_t>> pieces) {
        // Replaces the pieces of an earlier call, so the index in the list is the building's slot.
        layout->working.clear();
        for (auto [kind, code] : pieces) layout->working.push_back({kind, code, 0});
        // Blocks 41 x 41 cells, which covers the footprints used here. A cell that reads 1 later
        // was therefore opened by the message.
        for (int32_t r = 0; r <= 40; ++r)
            for (int32_t c = 0; c <= 40; ++c) fight->Deploy(r, c)->moveCost = 99;
    }
    // Must run after message 72, which builds the table and sets the count this loop goes by.
    void Footprints() {
        for (int32_t i = 0; i < fight->siegeBuildingCount; ++i) {
            SiegeBuilding& b = fight->siegeBuildings[static_cast<size_t>(i)];
            // Building 1 is anchored at row 13, column 20, and so covers rows 12 and 13 and
            // columns 19 and 20.
            b.anchorRow = static_cast<uint16_t>(10 + 3 * i);
            b.anchorColumn = 20;
            b.rowCount = b.columnCount = 2;
        }
    }
    // Looks at two opposite corners of the 2 x 2 footprint; both must have been opened.
    bool Open(int32_t i) { return fight->Deploy(10 + 3 * i, 20)->moveCost == 1 && fight->Deploy(9 + 3 * i, 19)->moveCost == 1; }
    SiegeBuilding& B(int32_t i) { return fight->siegeBuildings[static_cast<size_t>(i)]; }
};

TEST_F(SiegeBuildings, TheListBuildsTheTableFromTheLayoutLinksTheBuildingUnitAndAppliesLife) {
    Layout({{45001, 3}, {44005, 7}, {45002, 1}});
    // The group that goes into the id of the linked building, in place of its own slot 1.
    fight->siegeSlot = 42;
    fight->usedUnits = 2;
    fight->units[0].inUse = fight->units[1].inUse = 1;
    fight->units[0].kind = 44008;  // not a building unit
    // This kind is a building unit, so the handler must pass over unit 0 and link unit 1.
    fight->units[1].kind = 41395;
    // A stale building of a longer earlier list goes.
    fight->siegeBuildingCount = 5;
    B(4).present = 1;
    B(4).buildingId = SiegeIdOf(4, 9);

    // The byte after 72 becomes the owner camp. The one pair gives building 2 a life of 12;
    // building 0 is not named and keeps the 35 it starts with.
    Send(Body({72, 2}, {SiegeIdOf(2, 1), 12}));
    EXPECT_EQ(fight->siegeBuildingCount, 3);
    EXPECT_EQ(B(4).present, 0);
    EXPECT_EQ(B(0).buildingId, 200'000'003);
    EXPECT_EQ(B(0).hits, 35);
    EXPECT_EQ(B(0).ownerCamp, 2);
    // The building unit carries building 1 under the link group.
    EXPECT_EQ(B(1).buildingId, SiegeIdOf(42, 7));
    EXPECT_EQ(fight->units[1].ownerId, SiegeIdOf(42, 7));
    EXPECT_EQ(fight->units[1].ownerIndex, 42);
    EXPECT_EQ(fight->siegeUnitKind, 41395);
    EXPECT_EQ(B(2).hits, 12);
    EXPECT_EQ(fight->rangeRefresh, 1);

    // Life 0 destroys and opens the footprint; an id of another code is skipped.
    Footprints();
    // Lowered so that only the following message can raise it again.
    fight->rangeRefresh = 0;
    // Slot 2 holds code 1, so the id with code 99 does not match and its life of 0 must not
    // destroy the building.
    Send(Body({72, 2}, {SiegeIdOf(0, 3), 0, SiegeIdOf(2, 99), 0}));
    EXPECT_EQ(B(0).state, 2);
    // The fall is written to the working layout too, not just to the fight's table.
    EXPECT_EQ(layout->working[0].state, 2);
    EXPECT_TRUE(Open(0));
    EXPECT_EQ(B(2).state, 0);
    EXPECT_FALSE(Open(2));
}

TEST_F(SiegeBuildings, LifeDestroysBuildingsCountsGatesAndOnlyShowsCapturePoints) {
    struct Case {
        const char* what;
        uint16_t kind;
        int32_t life, gatesBefore;
        uint8_t state;
        int32_t gatesAfter;
        bool open;
    };
    // Life of 0 or less destroys. Only the gates, 45006 and 45007, lower the counter, from 3 to 2,
    // and it stops at 0. A capture point at 0 keeps state 0 and its blocked cells.
    const Case cases[] = {
        {"gate falls", 45006, 0, 3, 2, 2, true},
        {"gate falls, counter at 0", 45007, -5, 0, 2, 0, true},
        {"gate hit", 45006, 10, 3, 0, 3, false},
        {"other building falls", 45001, 0, 3, 2, 3, true},
        {"capture point at 0", 46010, 0, 3, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The building under test is in slot 1 with code 2, which is why the message below uses
        // SiegeIdOf(1, 2).
        Layout({{45001, 1}, {c.kind, 2}});
        Send(Body({72, 1}));
        Footprints();
        fight->keyBuildingsLeft = c.gatesBefore;
        fight->rangeRefresh = 0;
        // A marker: a capture point must set it back to 0, other buildings must leave the 5 alone.
        B(1).captureStep = 5;
        Send(Body({73}, {SiegeIdOf(1, 2), c.life}));
        // The life is stored as it came, also the negative -5.
        EXPECT_EQ(B(1).hits, c.life);
        EXPECT_EQ(B(1).state, c.state);
        EXPECT_EQ(fight->keyBuildingsLeft, c.gatesAfter);
        EXPECT_EQ(Open(1), c.open);
        // The range needs refreshing only when cells have opened, so a mere hit leaves the flag
        // down.
        EXPECT_EQ(fight->rangeRefresh, c.open ? 1 : 0);
        const bool capture = c.kind == 46010;
        EXPECT_EQ(B(1).activity, capture ? 2 : 0);
        EXPECT_EQ(B(1).captureStep, capture ? 0 : 5);
    }
}

TEST_F(SiegeBuildings, AnIdNamingASlotPastTheTableEndsTheMessageAfterTheEntriesBefore) {
    Layout({{45001, 1}});
    Send(Body({72, 1}));
    // Slot 1500 is the table's last; 1501 and negative ids name none.
    for (int32_t bad : {SiegeIdOf(1501, 1), -SiegeIdOf(3, 1)}) {
        // Restores the life the previous round changed, so that 20 below proves the first pair was
        // applied again.
        B(0).hits = 35;
        // Pairs are applied one by one: the good one counts before the bad id throws.
        EXPECT_THROW(Send(Body({73}, {SiegeIdOf(0, 1), 20, bad, 0})), RangeError);
        EXPECT_EQ(B(0).hits, 20);
        fight->rangeRefresh = 0;
        EXPECT_THROW(Send(Body({72, 1}, {bad, 0})), RangeError);
        // The list message has already rebuilt the table when it meets the bad id, so the refresh
        // is requested in spite of the error.
        EXPECT_EQ(fight->rangeRefresh, 1);
    }
    Send(Body({73}, {SiegeIdOf(1500, 1), 0}));  // a free slot: skipped
    EXPECT_EQ(B(1500).state, 0);
}

// Two conditions must hold, kind 2 and a player known to the directory. The ground only picks the
// action number.
TEST(SiegeUnitAction, APlayerInTheDirectoryStartsTheSiegeEngineWithTheGroundsAction) {
    struct Case {
        int32_t ground;
        uint8_t kind;
        bool known;
        int32_t code;
    };
    // Ground 9 has no number of its own: the action starts, but the old 555 stays.
    const Case cases[] = {{1, 2, true, 383701}, {8, 2, true, 425001}, {9, 2, true, 555},
                          {1, 1, true, 555},    {1, 2, false, 555}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ground * 100 + c.kind * 10 + c.known);
        Made<TKesh_Fight> fight;
        Made<Tzor_PlayerManager> players;
        if (c.known) players->AddPlayer(5);
        fight->setup.battleNumber = c.ground;
        Human& u = fight->units[0];
        u.inUse = 1;
        // Values unlike anything the handler writes, so that untouched fields can be told from
        // reset ones.
        u.actionNumber = 555;
        u.actionValue = 9;
        u.actionTargetRow = 4;
        u.secondTargetRow = 6;
        Send(Body({75}, {5}) + bytes::Of({c.kind}));
        const bool started = c.kind == 2 && c.known;
        EXPECT_EQ(u.actionNumber, c.code);
        // A start sets state 3 and phase 1 and clears the value; without one the 9 is still there.
        EXPECT_EQ(u.actionState, started ? 3 : 0);
        EXPECT_EQ(u.actionPhase, started ? 1 : 0);
        EXPECT_EQ(u.actionValue, started ? 0 : 9);
        // The cells stay as they were.
        EXPECT_EQ(u.actionTargetRow, 4);
        EXPECT_EQ(u.secondTargetRow, 6);
    }
}

// ---- boss damage ----

TEST(BossDamage, TheBossGoesForTheAttackerTheTableRanksHighest) {
    constexpr int32_t A = 1001, B = 1002;
    struct Hit {
        int32_t attacker, damage;
    };
    struct Case {
        const char* what;
        // Sent in this order, one message each; the order matters as entries are filled by first
        // arrival.
        std::vector<Hit> hits;
        int32_t target;
    };
    // In "sums per attacker" B reaches 5 + 5 = 10 and passes A's 9, though no single hit of B's is
    // larger. A hit of 0 gives no target.
    const Case cases[] = {
        {"later and larger", {{A, 5}, {B, 9}}, B},
        {"first and larger", {{A, 9}, {B, 5}}, A},
        {"sums per attacker", {{A, 9}, {B, 5}, {B, 5}}, B},
        {"no damage yet", {{A, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Made<TKesh_Fight> fight;
        for (const Hit& h : c.hits) Send(Body({132}, {h.attacker, 60721, h.damage}));
        // Kind 60721 is index 1, counted from 60720. Index 0 must stay without a target.
        EXPECT_EQ(fight->kindTargets[1], c.target);
        EXPECT_EQ(fight->kindTargets[0], 0);
    }
    Made<TKesh_Fight> fight;
    // Other kinds change nothing; negative fields and an overflowing sum end the message.
    Send(Body({132}, {A, 60724, 5}));
    for (const auto& boss : fight->bossDamage)
        for (const auto& e : boss) EXPECT_EQ(e.id, 0);
    EXPECT_THROW(Send(Body({132}, {A, 60720, -1})), RangeError);
    // Fills the sum to its limit; one more point must throw and leave the stored damage as it was.
    Send(Body({132}, {A, 60720, INT32_MAX}));
    EXPECT_THROW(Send(Body({132}, {A, 60720, 1})), RangeError);
    EXPECT_EQ(fight->bossDamage[0][0].damage, INT32_MAX);
    // Eight attackers: the eighth finds no free entry.
    for (int32_t k = 1; k <= 8; ++k) Send(Body({132}, {k, 60722, k}));
    // Seven entries per boss. Attacker 8 has the largest damage but no entry, so the target stays
    // 7.
    EXPECT_EQ(fight->bossDamage[2][6].id, 7);
    EXPECT_EQ(fight->kindTargets[2], 7);

    Send(Body({131}, {60723}) + bytes::Of({3}));
    // Counted from 60720 as well, so 60723 is index 3; 60719 would be -1 and throws.
    EXPECT_EQ(fight->auraStates[3], 3);
    EXPECT_THROW(Send(Body({131}, {60719}) + bytes::Of({3})), RangeError);
}

// ---- the top-organisation contest ----

struct TopOrganisation : ::testing::Test {
    Made<TDask_Form> list;
    Made<Tzor_OrgManager> orgs;
    Made<Tzor_Role> role;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    // Enters the organisation in the directory first, then names it by the index that AddOrg
    // returns.
    void Org(uint16_t id, const std::string& name) { orgs->GetOrg(orgs->AddOrg(id))->name = name; }
    // LineText counts from 1, hence i + 1. The lines are stored in GBK and converted for the
    // comparison.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (int32_t i = 0; i < list->LineCount(); ++i) out.push_back(GbkToUtf8(list->LineText(i + 1)));
        return out;
    }
};

// One row of the ranking: rank, four bytes of value, then the name behind its length. An empty
// name is just the length 0.
std::string Named(uint8_t rank, int32_t value, const std::string& name) {
    std::string b = bytes::Of({rank});
    bytes::PutI32(b, value);
    return b + bytes::Of({static_cast<int>(name.size())}) + name;
}

TEST_F(TopOrganisation, RankingByNamePadsItsColumnsAndEndsWithTheOwnOrganisation) {
    Org(12, "OwnOrg");
    role->SetOrganizationId(12);
    // The 77 is the own organisation's value. It comes first in the message but is shown in the
    // last line.
    Send(Body({149, 1}, {77}) + Named(1, 250, "Alpha") + Named(2, 40, "") + Named(3, 1234567890, "Gamma"));
    ASSERT_TRUE(list->IsOpen());
    EXPECT_EQ(GbkToUtf8(list->title), "天下第一帮 - 举荐值排名");
    EXPECT_EQ(list->backgroundName, "amuse21");
    EXPECT_EQ(list->subtitleColor, 0xF800);
    // After three spaces the rank is padded to 10 bytes and the value to 8. A value of ten digits
    // is not cut and runs straight into the name. The four characters of the last label are 8
    // bytes in GBK, so two spaces follow. A missing name shows as "-".
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "   1         250     Alpha",
                           "   2         40      -",
                           "   3         1234567890Gamma",
                           "   所属组织  77      OwnOrg",
                       }));
}

TEST_F(TopOrganisation, RankingByNumberNamesOrganisationsFromTheDirectory) {
    Org(5, "Five");
    std::string b = bytes::Of({215, 1});
    // Three pairs of organisation id and value, then the own value 33. Ids 0 and 6 are not in the
    // directory and the role has no organisation, so those lines show "-".
    for (uint32_t v : {5u, 900u, 0u, 800u, 6u, 700u, 33u}) bytes::PutU32(b, v);
    Send(b);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "   1         900     Five",
                           "   2         800     -",
                           "   3         700     -",
                           "   所属组织  33      -",
                       }));
    // The server's fields are read leniently: what is missing counts 0.
    list->Close();
    // Ends after the first id, 5; its value and the rest read as 0.
    Send(bytes::Of({215, 1, 5, 0, 0, 0}));
    EXPECT_EQ(Lines().front(), "   1         0       Five");
    EXPECT_EQ(Lines().back(), "   所属组织  0       -");
    // A name cut by the end of the message shows nothing.
    list->Close();
    // The name claims 9 bytes but has 1. The error comes before the list is opened.
    EXPECT_THROW(Send(Body({149, 1}, {1}) + bytes::Of({1, 0, 0, 0, 0, 9, 'a'})), RangeError);
    EXPECT_FALSE(list->IsOpen());
}

TEST_F(TopOrganisation, ResultsRefusalsAndTimeNoticesShowTheirText) {
    struct Case {
        std::string body;
        const char* notice;  // nullptr: none
    };
    // The second byte picks the group and the third the text; code 1 of group 2 also reads the
    // value to show, here 42. Codes without a text are passed over silently.
    const Case cases[] = {
        {bytes::Of({215, 2, 0}), "没有组织不能使用"},
        {bytes::Of({215, 2, 1, 42}), "使用成功，当前组织举荐值为：42"},
        {bytes::Of({215, 2, 3}), nullptr},
        {bytes::Of({215, 3, 4}), "金钱不足"},
        {bytes::Of({215, 3, 10}), "参战失败！"},
        {bytes::Of({215, 3, 11}), nullptr},
        {bytes::Of({215, 4, 2}), "战斗结束，接下来发送获胜组织的奖励"},
        {bytes::Of({215, 4, 3}), nullptr},
        {bytes::Of({215, 5, 0}), nullptr},
        {bytes::Of({149, 2, 0}), nullptr},
    };
    for (const Case& c : cases) {
        // Texts and colours are filled side by side, so both are emptied to keep index 0 the
        // notice of this case.
        notes.texts.clear();
        notes.colours.clear();
        Send(c.body);
        if (!c.notice) {
            EXPECT_TRUE(notes.texts.empty()) << bytes::Hex(c.body);
            continue;
        }
        ASSERT_EQ(notes.texts.size(), 1u) << bytes::Hex(c.body);
        EXPECT_EQ(notes.texts[0], c.notice);
        EXPECT_EQ(notes.colours[0], 0);
    }
    // Code 1 without its value is an error here, unlike the missing fields of the ranking by
    // number.
    EXPECT_THROW(Send(bytes::Of({215, 2, 1})), RangeError);
    EXPECT_FALSE(list->IsOpen());
}

}  // namespace
