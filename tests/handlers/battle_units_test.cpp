// NPC units (233) and carts (234) joining the battle, a unit's behaviour mode (247) and carts refreshed
// (248): what a unit takes from its NPC record, its owner and the message, the start cell it is given on
// a small field, and the position report it sends then.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/settings.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_behaviour.h"
#include "battle/handlers/battle_messages.h"
#include "battle/handlers/battle_pace.h"
#include "net/battle_mask.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "player/npc_data.h"
#include "support/captured_notices.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"

namespace {

// The own id is both the man this client plays (ownId) and one input of the cell masks. The other
// id is a second player, used to show what must not happen for someone else's units.
constexpr int32_t UjOwnId = 501, UjOtherId = 502;
// Scroll offset of the view. Both values are non-zero and differ, so a screen position that
// forgets the offset or swaps the axes fails ExpectScreenAt.
constexpr int32_t UjViewX = 10, UjViewY = 20;
constexpr int32_t UjKind = 1234;  // a plain NPC kind with a record

// Builds a unit id from table slot and NPC kind: slot 3 with kind 1234 gives 100301234. The kind
// must stay below 100000, otherwise it carries into the slot digits.
int32_t UjUnitId(int32_t slot, int32_t kind) { return 100'000'000 + slot * 100'000 + kind; }

// The NPC record fields a joining unit reads.
struct UjNpc {
    std::string name = "wolf";
    int16_t face = 11, figure = 22;
    int32_t life = 300, maxLife = 400;
    uint8_t shape = 41;  // footprint shape 4, minor 1
    // Lays the fields out at their fixed byte offsets in a zeroed record of NpcRecordSize bytes;
    // bytes not set here stay zero.
    std::string Bytes(uint16_t number) const {
        std::string r(NpcRecordSize, '\0');
        // Writes the low n bytes of v, lowest first, so a negative value must be cast to the
        // unsigned type of its width before it is passed in.
        const auto put = [&r](size_t at, uint32_t v, size_t n) {
            for (size_t i = 0; i < n; ++i) r[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        put(0, number, 2);
        // The name is stored as a length byte followed by its characters. The next field starts at
        // 23, which leaves 20 bytes for the name; a longer one would be overwritten from there on.
        r[2] = static_cast<char>(name.size());
        r.replace(3, name.size(), name);
        put(23, static_cast<uint16_t>(face), 2);
        put(25, static_cast<uint16_t>(figure), 2);
        put(33, static_cast<uint32_t>(life), 4);
        put(37, static_cast<uint32_t>(maxLife), 4);
        r[54] = static_cast<char>(shape);
        return r;
    }
};

// Body of message 233 in its full form, 18 bytes: id, six single bytes, owner and life. The tests
// fill it with designated initialisers, so the members must keep their order, and that order has
// to match what Body writes.
struct UjJoin {
    int32_t id = 0;
    // Facing 4 is what the position reports in the start cell test expect back. A row and column
    // of 0, 0 ask for a start cell.
    uint8_t camp = 1, row = 0, column = 0, facing = 4, interval = 7, move = 3;
    int32_t owner = 0, life = 0;
    std::string Body() const {
        std::string b;
        bytes::PutI32(b, id);
        b += bytes::Of({camp, row, column, facing, interval, move});
        bytes::PutI32(b, owner);
        bytes::PutI32(b, life);
        return b;
    }
};

// Body of message 234, 17 bytes. Unlike a joining unit it has neither camp nor cell: the cart
// takes the camp from its owner and is given a start cell. The grade is two bytes wide, between
// owner and life.
struct UjCart {
    int32_t id = 0;
    uint8_t interval = 5, move = 2;
    int32_t owner = 0;
    int16_t grade = 0;
    int32_t life = 0;
    uint8_t mode = 0;
    std::string Body() const {
        std::string b;
        bytes::PutI32(b, id);
        b += bytes::Of({interval, move});
        bytes::PutI32(b, owner);
        bytes::PutU16(b, static_cast<uint16_t>(grade));
        bytes::PutI32(b, life);
        bytes::PutU8(b, mode);
        return b;
    }
};

// Fixture for the whole file. The handler gets just a message type and a body, so each test
// prepares state in these objects, sends a message and reads the result back from fight, sender
// output or notices.
struct UnitsJoinBench : ::testing::Test {
    // Must be declared before commute, whose initialiser calls link.Factory(); members are built
    // in declaration order and destroyed in reverse.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_ManManager> men;
    Made<Tzor_NpcData> npcs;
    Made<TKesh_Fight> fight;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        men->ownId = UjOwnId;
        // These sources are global and outlive a test, so they are reset here and again in
        // TearDown; otherwise the cart lives one test lists would leak into the next.
        TheBattlePaceSources() = BattlePaceSources{};
        Record(UjKind, 7, UjNpc{});
        fight->battleKind = 1;
        fight->randomOffset = 12345;
        // Highest valid row and column, so the field is 7 by 7 and the loops below run up to and
        // including 6.
        fight->highestCell = 6;
        fight->viewX = UjViewX;
        fight->viewY = UjViewY;
        for (int32_t r = 0; r <= 6; ++r)
            for (int32_t c = 0; c <= 6; ++c) {
                BattleCell& cell = fight->Cell(r, c);
                // Each cell gets a position of its own on a slanted grid: (1, 5) lies at 480, 160
                // and (3, 3) at 400, 160.
                cell.screenX = 400 + 20 * (c - r);
                cell.screenY = 100 + 10 * (c + r);
            }
        // Start cells: camp 1 at (1, 5) and (2, 3), camp 2 at (4, 0); (0, 2) names camp 1 without its flag.
        StartCell(1, 5, 1);
        // With rows outer the search meets (1, 5) before (2, 3); with columns outer it would meet
        // (2, 3) first. The pair therefore pins the search order.
        StartCell(2, 3, 1);
        StartCell(4, 0, 2);
        // Sets the camp without the usable flag. The cell comes before (1, 5) in the search, so
        // code that looks at the camp alone would pick it.
        fight->Deploy(0, 2)->campArea = 1;
        // Facing 6 is what a unit joining with facing 255 is expected to take over.
        Fighter(0, UjOwnId, 1, 3, 3).facing = 6;
        // The 880 is the life an escort of this fighter must end up with. Camp 5 has no start cell
        // of its own, which the cart test relies on.
        Fighter(1, UjOtherId, 5, 5, 5).maxLife = 880;
        fight->UpdateUnitCounts();
    }
    void TearDown() override { TheBattlePaceSources() = BattlePaceSources{}; }

    // Stores the record at index and points the kind at it. Both are needed: a unit is found by
    // kind through NpcNumberIndex, and keeps the index as its npcRecord.
    void Record(int32_t kind, uint16_t index, const UjNpc& npc) {
        npcs->base[index] = npc.Bytes(static_cast<uint16_t>(kind));
        npcs->NpcNumberIndex[static_cast<size_t>(kind)] = index;
    }
    void StartCell(int32_t row, int32_t column, uint8_t camp) {
        fight->Deploy(row, column)->usable = 1;
        fight->Deploy(row, column)->campArea = camp;
    }
    // Fills a fighter slot and also adds the man of the same id, so that Man(id) can find it and
    // the tests can hang a horse or a cart on it.
    Human& Fighter(size_t slot, int32_t id, uint8_t camp, uint8_t row, uint8_t column) {
        Human& h = fight->fighters[slot];
        h.inUse = 1;
        h.id = h.kind = id;
        h.camp = camp;
        h.row = row;
        h.column = column;
        men->AddMan(id);
        return h;
    }
    // Dereferences the lookup unchecked, so the id must have been added through Fighter first.
    Tzor_Man& Man(int32_t id) { return *men->FindMan(id); }
    // Takes the messages out as it reads them, so a second call shows just what was sent since the
    // first.
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    // The unit position report as the server reads it: id, masked row and column, facing, check byte.
    std::string Report(int32_t id, uint8_t row, uint8_t column, uint8_t facing) {
        // Uses the same own id and random offset as the fight, so changing either in SetUp changes
        // the expected bytes along with it. The facing is sent unmasked.
        const BattleMasks masks = MakeBattleMasks(UjOwnId, fight->randomOffset);
        std::string m = bytes::Of({227});
        bytes::PutI32(m, id);
        m += bytes::Of({masks.Cell(row), masks.Cell(column), facing});
        // The check byte covers everything before it and has to be appended last.
        m.push_back(static_cast<char>(Tzor_MsgSender::CheckByte(m)));
        return m;
    }
    // A unit is drawn at its cell's position less a fixed 81, 91 and the view offset. For cell (1,
    // 5) that is 480 - 81 - 10 = 389 and 160 - 91 - 20 = 49. Target equals position, so a unit
    // that has just joined is not sliding towards another place.
    void ExpectScreenAt(const Human& u, int32_t row, int32_t column) {
        const BattleCell& cell = fight->Cell(row, column);
        EXPECT_EQ(u.screenX, cell.screenX - 81 - UjViewX);
        EXPECT_EQ(u.screenY, cell.screenY - 91 - UjViewY);
        EXPECT_EQ(u.targetX, u.screenX);
        EXPECT_EQ(u.targetY, u.screenY);
    }
};

TEST_F(UnitsJoinBench, AnNpcUnitIsGivenTheFirstStartCellOfItsCampAndReportsItMasked) {
    // With a zero mask, a report that skipped the masking could look the same as a correct one, so
    // the test stops here rather than pass for nothing.
    ASSERT_NE(MakeBattleMasks(UjOwnId, fight->randomOffset).cell, 0) << "the fixture must show the mask";
    struct Case {
        const char* what;
        uint8_t mode;
        int32_t kind;
        uint8_t camp, row, column;
        uint8_t wantRow, wantColumn;
        bool reported;
    };
    // A report goes out just where a start cell was found. A cell that came with the message, or a
    // search without result, sends nothing. The last two kinds give up the cell 6, 6 they came
    // with and search anyway.
    const Case cases[] = {
        {"0, 0: the first start cell, rows outer", 1, UjKind, 1, 0, 0, 1, 5, true},
        {"0, 0: camp 2's cell", 1, UjKind, 2, 0, 0, 4, 0, true},
        {"no start cell for the camp: stays on 0, 0", 1, UjKind, 3, 0, 0, 0, 0, false},
        {"the battle mode allows none of them", 5, UjKind, 1, 0, 0, 0, 0, false},
        {"a given cell is kept", 1, UjKind, 1, 6, 6, 6, 6, false},
        {"kind 42102 looks even with a cell", 1, 42102, 1, 6, 6, 1, 5, true},
        {"kind 39036 looks even with a cell", 1, 39036, 2, 6, 6, 4, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fight->battleKind = c.mode;
        // Clears the slot so that cell and destination cannot be left over from the previous case.
        fight->units[3] = Human{};
        const int32_t id = UjUnitId(3, c.kind);
        BattleHandleMessage(233, UjJoin{.id = id, .camp = c.camp, .row = c.row, .column = c.column}.Body());
        const Human& u = fight->units[3];
        EXPECT_EQ(u.row, c.wantRow);
        EXPECT_EQ(u.column, c.wantColumn);
        EXPECT_EQ(u.destinationRow, c.wantRow);
        EXPECT_EQ(u.destinationColumn, c.wantColumn);
        ExpectScreenAt(u, c.wantRow, c.wantColumn);
        EXPECT_EQ(Sent(), c.reported ? std::vector{Report(id, c.wantRow, c.wantColumn, 4)} : std::vector<std::string>{});
        // Slot 3 is the highest one in use, so the count is its index plus one, free slots below
        // it included.
        EXPECT_EQ(fight->usedUnits, 4);
        EXPECT_EQ(fight->fightersMoved, 1);
        EXPECT_EQ(fight->outcomeRequest, 1);
        EXPECT_EQ(fight->rangeRefresh, 1);
    }
}

TEST_F(UnitsJoinBench, AJoiningUnitIsTracedOnlyWhileTheBattleTraceIsOn) {
    TempDir dir;
    TFileLog::SetRoot(dir.path());
    // The fixed clock supplies the 09:05:03 at the end of the expected trace line.
    platform::ManualClock clock{1'000'000, {2026, 3, 2, 9, 5, 3, 7, 1}};
    const int32_t id = UjUnitId(3, UjKind);
    BattleHandleMessage(233, UjJoin{.id = id, .row = 2, .column = 3}.Body());
    // A failed EXPECT lets the test run on. An ASSERT would return here and leave the log root on
    // the temporary directory for later tests.
    EXPECT_FALSE(std::filesystem::exists(dir / "log" / "ab198.txt"));
    BattleTraceOn = 1;
    BattleHandleMessage(233, UjJoin{.id = id, .row = 2, .column = 3}.Body());
    // Trace flag and log root are global, so both are put back before the last check.
    BattleTraceOn = 0;
    TFileLog::SetRoot(".");
    EXPECT_EQ(dir.Read(dir / "log" / "ab198.txt"), "npc:" + std::to_string(id) + "  2  2 09:05:03\r\n");
}

TEST_F(UnitsJoinBench, AFourByteJoinTakesTheNpcRecordAndNothingElse) {
    // The battle screen has to exist for this kind, because the message also loads pictures into
    // its snakePics.
    Made<TKesh> screen;
    Record(40243, 9, UjNpc{.name = "snake", .face = 5, .figure = 6, .life = 70, .maxLife = 90, .shape = 32});
    Human& u = fight->units[2];
    // Values the short message must leave alone (camp and row) or clear (defeated). Without them a
    // default of zero would hide the difference.
    u.camp = 9;
    u.defeated = 1;
    u.row = 4;
    std::string body;
    bytes::PutI32(body, UjUnitId(2, 40243));
    BattleHandleMessage(233, body);
    EXPECT_EQ(u.inUse, 1);
    EXPECT_EQ(u.id, UjUnitId(2, 40243));
    EXPECT_EQ(u.kind, 40243);
    EXPECT_EQ(u.npcRecord, 9);
    EXPECT_EQ(u.name, "snake");
    EXPECT_EQ(u.face, 5);
    EXPECT_EQ(u.figure, 6);
    // With no life in the message, the record's own life stands; a full message overrides it, as
    // the owned units show.
    EXPECT_EQ(u.life, 70);
    EXPECT_EQ(u.maxLife, 90);
    EXPECT_EQ(u.footprintCode, 32);
    // The code splits into decimal digits: 32 gives shape 3 and value 2.
    EXPECT_EQ(u.footprintValue, 2);
    EXPECT_EQ(u.footprintShape, 3);
    EXPECT_EQ(u.footprintWidth, 2) << "the footprint extent follows the shape";
    EXPECT_EQ(u.defeated, 0);
    EXPECT_EQ(u.camp, 9);
    EXPECT_EQ(u.row, 4);
    // The message ended after the record part, so the steps that place the unit were never
    // reached.
    EXPECT_EQ(fight->fightersMoved, 0);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"「万毒蛇王现身！」"});
    EXPECT_TRUE(fight->snakeDisplay);
    EXPECT_NE(screen->snakePics[3], nullptr);

    // A kind the battle names takes that name instead of its record's.
    fight->namedUnitKind = UjKind;
    // The record for this kind says "wolf", so "boss" can have come just from the battle's own
    // name.
    fight->namedUnitName = "boss";
    body.clear();
    bytes::PutI32(body, UjUnitId(4, UjKind));
    BattleHandleMessage(233, body);
    EXPECT_EQ(fight->units[4].name, "boss");
}

TEST_F(UnitsJoinBench, OwnedUnitsTakeNameAndLifeFromTheirOwner) {
    auto horse = std::make_shared<Tzor_Horse>(Man(UjOtherId));
    horse->SetName("swift");
    Man(UjOtherId).horse = horse;
    // Two entries for the same owner: the led unit must end with 450, the later one, not with 300
    // or a sum.
    TheBattlePaceSources().cartLives[2] = {UjOtherId, 300};
    TheBattlePaceSources().cartLives[6] = {UjOtherId, 450};
    Record(40117, 10, UjNpc{.name = "horse"});
    Record(60236, 11, UjNpc{.name = "led"});
    Record(38520, 12, UjNpc{.name = "escort"});
    struct Case {
        const char* what;
        int32_t kind, owner;
        uint8_t facing;
        const char* name;
        int32_t life, maxLife, ownerIndex;
        uint8_t wantFacing;
    };
    // Life and maximum have different sources. The mount keeps the record's maximum of 400 while
    // its life is the message's 777. The escort drops that 777 and takes 880, the owner's maximum,
    // for both.
    const Case cases[] = {
        {"a mount: the owner's horse names it, the message gives its life", 40117, UjOtherId, 2, "swift", 777, 400, 1, 2},
        {"a mount without a horse on the scene keeps its record's name", 40117, UjOwnId, 2, "horse", 777, 400, 0, 2},
        {"a led unit: the own facing, the last listed maximum life", 60236, UjOtherId, 255, "swift", 777, 450, 1, 6},
        {"an escort takes its owner's maximum life", 38520, UjOtherId, 1, "escort", 880, 880, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fight->units[5] = Human{};
        BattleHandleMessage(233, UjJoin{.id = UjUnitId(5, c.kind), .row = 2, .column = 2, .facing = c.facing,
                                        .owner = c.owner, .life = 777}
                                     .Body());
        const Human& u = fight->units[5];
        EXPECT_EQ(u.name, c.name);
        EXPECT_EQ(u.life, c.life);
        EXPECT_EQ(u.maxLife, c.maxLife);
        // Index into fighters, not a player id: the other player sits in slot 1, the own one in
        // slot 0.
        EXPECT_EQ(u.ownerIndex, c.ownerIndex);
        EXPECT_EQ(u.facing, c.wantFacing);
        // A facing of 255 means none was given. The unit then takes a facing and remembers that it
        // was defaulted.
        EXPECT_EQ(u.facingDefaulted, c.facing == 255 ? 1 : 0);
        EXPECT_EQ(fight->fightersMoved, 1);
    }
}

TEST_F(UnitsJoinBench, ARidableUnitStandsOnItsRidersCellAndReportsThatCell) {
    Record(38179, 14, UjNpc{.name = "mount"});
    BattleHandleMessage(233, UjJoin{.id = UjUnitId(5, 38179), .row = 2, .column = 2, .owner = UjOtherId}.Body());
    const Human& u = fight->units[5];
    // The link runs both ways: the rider's mountIndex holds the unit's slot, which is 5 here and
    // merely happens to equal the rider's row and column.
    EXPECT_EQ(fight->fighters[1].mountIndex, 5);
    // The message asked for 2, 2; the rider's cell 5, 5 wins for position and destination alike.
    EXPECT_EQ(u.row, 5);
    EXPECT_EQ(u.column, 5);
    EXPECT_EQ(u.destinationRow, 5);
    EXPECT_EQ(u.destinationColumn, 5);
    ExpectScreenAt(u, 5, 5);
}

TEST_F(UnitsJoinBench, AnEscortWithoutItsOwnerAmongTheFightersEndsTheMessage) {
    Record(38520, 12, UjNpc{.name = "escort", .life = 50, .maxLife = 60});
    BattleHandleMessage(233, UjJoin{.id = UjUnitId(5, 38520), .row = 2, .column = 2, .owner = 999}.Body());
    const Human& u = fight->units[5];
    EXPECT_EQ(u.inUse, 1) << "what came before the owner stays";
    EXPECT_EQ(u.row, 2);
    // An owner that is not among the fighters leaves -1, so ownerIndex must be checked before it
    // is used as an index.
    EXPECT_EQ(u.ownerIndex, -1);
    EXPECT_EQ(u.maxLife, 60);
    // Cell (2, 2) would have given 400 - 81 - 10 = 309, so 0 proves the screen position was not
    // worked out.
    EXPECT_EQ(u.screenX, 0) << "nothing after the owner rule";
    EXPECT_EQ(fight->fightersMoved, 0);
    EXPECT_EQ(fight->usedUnits, 0);
}

TEST_F(UnitsJoinBench, CartsFollowTheirOwnerAndOnlyTheOwnOneReports) {
    // The cart on the scene belongs to the own man alone, which is why the second cart below keeps
    // its record's name.
    auto cart = std::make_shared<Tzor_Car>(Man(UjOwnId));
    cart->SetName("my cart");
    Man(UjOwnId).cargo = cart;
    Record(38000, 13, UjNpc{.name = "cart"});

    // The own cart: grade 3 gives 250, the camp's first start cell, one report, the own fighter's cart.
    const int32_t own = UjUnitId(2, 38000);
    BattleHandleMessage(234, UjCart{.id = own, .owner = UjOwnId, .grade = 3, .life = 120, .mode = 4}.Body());
    Human& a = fight->units[2];
    // In the grades tested here the maximum is 100 plus 50 per grade: 0 gives 100, 2 gives 200, 3
    // gives 250. The record's maximum of 400 is not used.
    EXPECT_EQ(a.maxLife, 250);
    EXPECT_EQ(a.life, 120);
    EXPECT_EQ(a.behaviourClass, 4);
    EXPECT_EQ(a.actionInterval, 5);
    EXPECT_EQ(a.moveRange, 2);
    EXPECT_EQ(a.name, "my cart");
    EXPECT_EQ(a.camp, 1);
    EXPECT_EQ(a.ownerIndex, 0);
    EXPECT_EQ(a.row, 1);
    EXPECT_EQ(a.column, 5);
    ExpectScreenAt(a, 1, 5);
    const BattleCell &from = fight->Cell(3, 3), &to = fight->Cell(1, 5);
    // The direction is worked out from raw cell positions, without the view offset: 480, 160 for
    // the cart's cell and 400, 160 for the owner's.
    EXPECT_EQ(a.facing, TKesh_Fight::DirectionTo(to.screenX, to.screenY, from.screenX, from.screenY, 6));
    EXPECT_EQ(fight->fighters[0].cartUnit, 2);
    EXPECT_EQ(Sent(), std::vector{Report(own, 1, 5, a.facing)});
    EXPECT_EQ(fight->fightersMoved, 1);
    // The profile is held twice, in the unit and in the table entry of its slot, and the two must
    // agree.
    EXPECT_EQ(a.behaviour, fight->behaviourProfiles[2]);

    // Another player's cart of camp 5 stands on camp 2's start cell and tells the server nothing.
    BattleHandleMessage(234, UjCart{.id = UjUnitId(3, 38000), .owner = UjOtherId, .grade = 0, .mode = 1}.Body());
    const Human& b = fight->units[3];
    EXPECT_EQ(b.camp, 5);
    EXPECT_EQ(b.maxLife, 100);
    EXPECT_EQ(b.name, "cart") << "the other player shows no cart on the scene";
    EXPECT_EQ(b.row, 4);
    EXPECT_EQ(b.column, 0);
    EXPECT_TRUE(Sent().empty());
    // Another player's cart must not replace the link to the own one.
    EXPECT_EQ(fight->fighters[0].cartUnit, 2);

    // Without its owner among the fighters the cart ends the message before it takes a camp.
    for (int32_t owner : {999, 0}) {
        SCOPED_TRACE(owner);
        fight->units[4] = Human{};
        // A marker no fighter uses, so a camp taken from anywhere would show.
        fight->units[4].camp = 7;
        BattleHandleMessage(234, UjCart{.id = UjUnitId(4, 38000), .owner = owner, .grade = 2}.Body());
        // The grade is applied before the owner is looked up, so 100 + 2 * 50 stays even though
        // the message ends early.
        EXPECT_EQ(fight->units[4].maxLife, 200);
        EXPECT_EQ(fight->units[4].camp, 7);
        // The own cart left this at 1, so a 0 here also shows that the flag does not carry over
        // from earlier messages.
        EXPECT_EQ(fight->fightersMoved, 0);
        EXPECT_TRUE(Sent().empty());
    }
}

TEST_F(UnitsJoinBench, ABehaviourModeRebuildsAUsedSlotsProfileOnly) {
    // A filler pattern put into the profile table before each case; an entry that differs from it
    // afterwards was rebuilt.
    const auto stale = [] {
        UnitBehaviour p;
        p.fill(0xEE);
        return p;
    }();
    struct Case {
        const char* what;
        bool inUse;
        int32_t slotId;
        uint8_t wantClass;
        bool rebuilt;
    };
    // The slot is picked from the id, but the mode is stored just when the full id matches. With
    // kind 999 in slot 6 the class stays 0, yet the profile is still rebuilt for the unit that is
    // there.
    const Case cases[] = {
        {"the unit named: its mode and profile", true, UjUnitId(6, UjKind), 3, true},
        {"another unit in the slot: profile only", true, UjUnitId(6, 999), 0, true},
        {"a free slot is left alone", false, UjUnitId(6, UjKind), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Human& u = fight->units[6];
        u = Human{};
        u.inUse = c.inUse ? 1 : 0;
        u.id = c.slotId;
        u.kind = c.slotId % 100'000;
        // Record 7 is the one SetUp stores for UjKind.
        u.npcRecord = 7;
        fight->behaviourProfiles[6] = stale;
        std::string body;
        bytes::PutI32(body, UjUnitId(6, UjKind));
        bytes::PutU8(body, 3);
        BattleHandleMessage(247, body);
        EXPECT_EQ(u.behaviourClass, c.wantClass);
        EXPECT_EQ(fight->behaviourProfiles[6] != stale, c.rebuilt);
        // The unit's copy follows the table entry; in the free slot it stays as default-built.
        EXPECT_EQ(u.behaviour, c.rebuilt ? fight->behaviourProfiles[6] : UnitBehaviour{});
    }
}

TEST_F(UnitsJoinBench, CartsRefreshedTakeTheirOwnRecordsAndKeepTheirLife) {
    Record(38000, 13, UjNpc{.name = "cart"});
    for (size_t slot : {2, 3, 4}) {
        Human& u = fight->units[slot];
        u.inUse = 1;
        u.id = UjUnitId(static_cast<int32_t>(slot), 38000);
        u.kind = 38000;
        u.npcRecord = 13;
        // Below every maximum set here, so a refresh that refilled life to the new maximum would
        // be seen.
        u.life = 66;
        u.ownerId = UjOtherId;
    }
    fight->units[4].id = UjUnitId(4, 38001);  // the slot holds another unit than the record names
    std::string body;
    // Each record is 7 bytes: id, two-byte grade, mode. Three of them plus the 3-byte tail make 24
    // bytes, and the tail must be dropped rather than read as a fourth record.
    for (auto [slot, grade, mode] : {std::tuple{2, 4, 1}, std::tuple{3, 6, 2}, std::tuple{4, 9, 5}}) {
        bytes::PutI32(body, UjUnitId(slot, 38000));
        bytes::PutU16(body, static_cast<uint16_t>(grade));
        bytes::PutU8(body, static_cast<uint8_t>(mode));
    }
    body += bytes::Of({1, 2, 3});  // a tail shorter than a record
    BattleHandleMessage(248, body);
    const Human &a = fight->units[2], &b = fight->units[3], &c = fight->units[4];
    EXPECT_EQ(a.lifeGrade, 4);
    // Same scale as for a joining cart: 100 + 4 * 50 = 300, and 400 for grade 6 below.
    EXPECT_EQ(a.maxLife, 300);
    EXPECT_EQ(a.behaviourClass, 1);
    EXPECT_EQ(b.lifeGrade, 6);
    EXPECT_EQ(b.maxLife, 400);
    EXPECT_EQ(b.behaviourClass, 2);
    EXPECT_EQ(a.name, "cart");
    EXPECT_EQ(a.life, 66);
    EXPECT_EQ(b.life, 66);
    EXPECT_EQ(b.behaviour, fight->behaviourProfiles[3]);
    // Its record named 38000 while the slot holds 38001, so neither grade 9 nor mode 5 is taken
    // over.
    EXPECT_EQ(c.lifeGrade, 0);
    EXPECT_EQ(c.behaviourClass, 0);
}

// Ids that are no unit ids or name a slot past the units table or a kind past the NPC number index,
// and cells off the field, end the message; nothing is written for them.
TEST_F(UnitsJoinBench, IdsAndCellsOutsideTheirTablesEndTheMessage) {
    // Gives 199901234: a well-formed unit id with a known kind, so the slot number 999 is the one
    // thing wrong with it.
    const int32_t pastTable = 100'000'000 + 999 * 100'000 + UjKind;
    // Gives 100270000: slot 2 is fine, and it is the kind 70000 that lies past the number index.
    const int32_t pastIndex = UjUnitId(2, 70'000);
    struct Case {
        const char* what;
        uint8_t type;
        std::string body;
    };
    std::string behaviour, refresh;
    bytes::PutI32(behaviour, pastTable);
    bytes::PutU8(behaviour, 1);
    bytes::PutI32(refresh, pastIndex);
    refresh += bytes::Of({1, 0, 1});
    const Case cases[] = {
        {"233: slot 999", 233, UjJoin{.id = pastTable}.Body()},
        {"233: a player's id", 233, UjJoin{.id = UjOtherId}.Body()},
        {"233: a body too short for an id", 233, bytes::Of({0, 0, 0})},
        {"233: kind 70000", 233, UjJoin{.id = pastIndex}.Body()},
        {"234: slot 999", 234, UjCart{.id = pastTable, .owner = UjOwnId}.Body()},
        {"234: kind 70000", 234, UjCart{.id = pastIndex, .owner = UjOwnId}.Body()},
        {"247: slot 999", 247, behaviour},
        {"248: kind 70000", 248, refresh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleHandleMessage(c.type, c.body);
        // The cases share one fight without a reset, so a unit written by an earlier case would
        // still show up in the later ones.
        for (const Human& u : fight->units) EXPECT_EQ(u.inUse, 0);
        EXPECT_EQ(fight->fightersMoved, 0);
        EXPECT_TRUE(Sent().empty());
    }

    // A cell off the field: the unit is named but stays on the cell it had.
    fight->units[2].row = 3;
    BattleHandleMessage(233, UjJoin{.id = UjUnitId(2, UjKind), .row = 251, .column = 1}.Body());
    // Id and record are handled before the cell is checked, so the slot is in use even though the
    // unit was not placed.
    EXPECT_EQ(fight->units[2].inUse, 1);
    EXPECT_EQ(fight->units[2].row, 3);
    EXPECT_EQ(fight->fightersMoved, 0);
}

}  // namespace
