// The outgoing battle messages byte for byte, each also read back by the practice server's own reader:
// the layouts, the masks and check bytes, what sends nothing, and the turn gate of a server-started battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "battle/battle_send.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"
#include "net/battle_mask.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "player/zor_role.h"
#include "support/wire_fake_socket.h"
#include "world/scene_events/vosk_event.h"

namespace battle_send_bench {

constexpr uint32_t Seed = 0x5A17C3E9;
constexpr int32_t OwnId = 4711, Offset = 33;

std::string Le32(uint32_t v) {
    std::string s;
    bytes::PutU32(s, v);
    return s;
}

struct BattleSendBench : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender{1'000'000u};
    Made<TKesh> screen;
    Made<TKesh_Fight> fight;
    platform::ManualClock clock{5'000'000};
    BattleMasks masks;

    void SetUp() override {
        commute->Rekey(Seed);
        screen->battleNumber = 0x1234;
        fight->battleKind = 1;
        fight->highestCell = 20;
        fight->randomOffset = Offset;
        Human& own = fight->fighters[0];
        own.inUse = 1;
        own.id = own.kind = OwnId;
        own.row = 3;
        own.column = 4;
        own.facing = 6;
        masks = MakeBattleMasks(OwnId, Offset);
    }
    void TearDown() override { TheBattleSendHooks() = BattleSendHooks{}; }

    Human& Unit(int32_t n, int32_t npc, uint8_t row, uint8_t column) {
        Human& u = fight->units[static_cast<size_t>(n)];
        u.inUse = 1;
        u.id = 100000000 + n * 100000 + npc;
        u.kind = npc;
        u.camp = 2;
        u.destinationRow = row;
        u.destinationColumn = column;
        u.facing = 2;
        if (fight->usedUnits <= n) fight->usedUnits = static_cast<uint8_t>(n + 1);
        return u;
    }
    std::vector<std::string> Queued() const { return view.Outgoing(); }
    // What one call queued: empty when it queued nothing.
    std::string Send(uint8_t selector, uint8_t byte = 0, int32_t value = 0) {
        const size_t before = Queued().size();
        BattleSendCommand(selector, byte, value);
        const std::vector<std::string> after = Queued();
        EXPECT_LE(after.size(), before + 1);
        return after.size() > before ? after.back() : std::string();
    }
    static std::string WithCheck(std::string m) {
        m.push_back(static_cast<char>(Tzor_MsgSender::CheckByte(m)));
        return m;
    }
    PracticeBattleRead ServerReads(const std::string& m) const {
        PracticeBattleReader reader;
        reader.checkSeed = Seed;
        reader.masks = masks;
        reader.cells = 21;
        return ReadBattleMessage(m, reader);
    }
};

TEST_F(BattleSendBench, EachMessageHasItsLayoutAndThePracticeServerReadsIt) {
    Unit(0, 1000, 17, 4);
    fight->deployment[5 * TKesh_Fight::DeploySide + 2] = {1, 1, 1, 0};  // (row 5, column 2): an exit
    fight->deployment[2 * TKesh_Fight::DeploySide + 5] = {1, 1, 0, 0};  // usable, no exit
    fight->openingByte = 7;
    fight->fighters[0].formationId = 301;
    fight->units[0].pendingCommand = 9;
    const uint32_t ms = static_cast<uint32_t>(platform::MonotonicMs());
    const int32_t wolf = fight->units[0].id;
    auto id = [](int32_t v) { return Le32(static_cast<uint32_t>(v)); };
    auto c = [](int v) { return std::string(1, static_cast<char>(v)); };
    struct Case {
        uint8_t selector, byte;
        int32_t value;
        std::string expected;  // without the check byte where `check` is set
        bool check;
    };
    const Case cases[] = {
        {210, 0, 0, c(210) + Le32(0x1234) + c(21), false},
        {212, 1, 0, c(212) + id(wolf) + c(17 ^ masks.cell) + c(4 ^ masks.cell), true},
        {214, 1, 0, c(214) + id(wolf) + c(2), true},
        {217, 0, 0, c(217) + "\x34\x12", true},
        {219, 0, 0, c(219) + c(7), false},
        {226, 0, 0, c(226), false},
        {227, 0, 0, c(227) + id(OwnId) + c(3) + c(4) + c(6), true},
        {227, 1, 0, c(227) + id(wolf) + c(17 ^ masks.cell) + c(4 ^ masks.cell) + c(2), true},
        {228, 0, 0, c(228) + c(3) + c(4), false},
        {231, 1, 0, c(231) + id(wolf) + c(2), false},
        {236, 0, 0, c(236) + id(301), true},
        {238, 0, 0, c(238), true},
        {249, 0, 0, c(249), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.selector));
        const std::string m = Send(k.selector, k.byte, k.value);
        std::string want = k.check ? WithCheck(k.expected) : k.expected;
        if (k.selector == 212) want += Le32(ms);
        if (k.selector == 217) want += c(5) + c(2);  // y, then x, of the one exit
        EXPECT_EQ(bytes::Hex(m), bytes::Hex(want));
        const PracticeBattleRead read = ServerReads(m);
        EXPECT_TRUE(read.ok) << read.line;
    }
    // A unit's action report carries its action and a fresh sequence value before the check byte.
    const uint32_t seq = sender->sequence;
    const std::string action = Send(222, 1, 0);
    ASSERT_EQ(action.size(), 11u);
    EXPECT_EQ(action.substr(0, 6), c(222) + id(wolf) + c(9));
    EXPECT_GT(bytes::GetU32(action, 6), seq);
    EXPECT_TRUE(ServerReads(action).ok);
}

TEST_F(BattleSendBench, TheUnitListSumsItsBytesFromTheCountOnAndMasksItsCells) {
    const std::string empty = Send(218);
    ASSERT_EQ(empty.size(), 7u);  // type, sum, count 0, check byte
    EXPECT_EQ(bytes::GetU32(empty, 1), uint32_t(uint8_t(empty[6])));  // the count 0 and the check byte
    EXPECT_TRUE(ServerReads(empty).ok);

    Unit(0, 1000, 17, 4);
    Unit(2, 1001, 16, 5);
    Unit(1, 1002, 1, 1).inUse = 0;  // a free slot below the used length is left out
    fight->unitEntryValues[2] = 0x0203;
    const std::string list = Send(218);
    ASSERT_EQ(list.size(), 7u + 2 * 10);  // an entry is its fields' ten bytes
    EXPECT_EQ(uint8_t(list[5]), 2);
    uint32_t sum = 0;
    for (size_t i = 5; i < list.size(); ++i) sum += uint8_t(list[i]);
    EXPECT_EQ(bytes::GetU32(list, 1), sum);
    const size_t second = 7 + 10;
    EXPECT_EQ(bytes::GetI32(list, second), fight->units[2].id);
    EXPECT_EQ(uint8_t(list[second + 5]), 16 ^ masks.cell);
    EXPECT_EQ(uint8_t(list[second + 6]), 5 ^ masks.cell);
    EXPECT_EQ(uint8_t(list[second + 7]), masks.Tag(fight->units[2].id));
    EXPECT_EQ(bytes::GetU16(list, second + 8), 0x0203);
    EXPECT_TRUE(ServerReads(list).ok) << ServerReads(list).line;

    // The server's reader refuses a list whose tags, sum or check byte do not hold.
    std::string swapped = list;
    std::swap(swapped[7 + 7], swapped[second + 7]);
    EXPECT_FALSE(ServerReads(swapped).ok);
    std::string resummed = list;
    resummed[1] = static_cast<char>(resummed[1] + 1);
    EXPECT_FALSE(ServerReads(resummed).ok);
    PracticeBattleReader otherLink;
    otherLink.checkSeed = Seed + 1;
    otherLink.masks = masks;
    EXPECT_FALSE(ReadBattleMessage(list, otherLink).ok);
}

TEST_F(BattleSendBench, AUnitMoveIsTwelveBytesOrThirteenWithItsArc) {
    Unit(3, 1000, 10, 11);
    EXPECT_EQ(Send(212, 1, 3).size(), 12u);
    fight->units[3].arcKind = 2;
    const std::string arc = Send(212, 1, 3);
    ASSERT_EQ(arc.size(), 13u);
    EXPECT_EQ(arc[12], 2);
    EXPECT_TRUE(ServerReads(arc).ok);
    // The team battle moves the unit by its current cell, queued as the 11-byte team form.
    fight->battleKind = 19;
    fight->units[3].row = 9;
    fight->units[3].column = 8;
    const std::string team = Send(212, 1, 3);
    EXPECT_EQ(bytes::Hex(team), bytes::Hex(std::string{char(209), 9} + Le32(uint32_t(fight->units[3].id)) +
                                           std::string("\x09\x00\x08\x00\x02", 5)));
    // A unit index beyond the table is refused before anything is built.
    EXPECT_THROW(BattleSendCommand(212, 1, 250), RangeError);
    EXPECT_THROW(BattleSendCommand(222, 1, -1), RangeError);
}

TEST_F(BattleSendBench, SelectorsAndStatesThatSendNothing) {
    Unit(0, 60885, 1, 1);
    struct Case {
        const char* what;
        uint8_t selector, byte;
        int32_t value;
        uint8_t mode;
        int32_t number;
    };
    const Case cases[] = {
        {"244", 244, 0, 0, 1, 0},
        {"213", 213, 0, 0, 1, 0},
        {"209 is no selector", 209, 0, 0, 1, 0},
        {"250 is no selector", 250, 0, 0, 1, 0},
        {"a unit list in mode 28", 218, 0, 0, 28, 0},
        {"the exits of battle 1739700", 217, 0, 0, 14, 1739700},
        {"the opening byte in mode 19", 219, 0, 0, 19, 0},
        {"an own move in mode 6", 211, 3, 4, 6, 0},
        {"an own move in mode 19 outside a server's turn", 211, 3, 4, 19, 0},
        {"the action of unit 60885", 222, 1, 0, 1, 0},
        {"a camp report of neither", 214, 2, 0, 1, 0},
        {"a position report in mode 23", 227, 0, 0, 23, 0},
    };
    for (const Case& k : cases) {
        fight->battleKind = k.mode;
        fight->setup.battleNumber = k.number;
        EXPECT_TRUE(Send(k.selector, k.byte, k.value).empty()) << k.what;
    }
    fight->battleKind = 1;
    fight->setup.typeByte = 6;
    EXPECT_TRUE(Send(227).empty()) << "a watcher's position report";
}

TEST_F(BattleSendBench, AServerStartedBattleSendsTheOwnMessagesOnlyOnTheOwnTurn) {
    Made<Tzor_Role> role;
    Human& own = fight->fighters[0];
    own.pendingCommand = 9;
    // Not started by the server: every own message goes.
    EXPECT_FALSE(Send(222).empty());
    EXPECT_FALSE(Send(222).empty());

    role->serverStartedBattle = 1;
    // Every attempt gives back the interval of the last pace list that the own turn lowered to 1.
    int restored = 0;
    own.savedInterval = 7;
    auto sendLowered = [&](uint8_t selector, uint8_t byte) {
        own.actionInterval = 1;
        auto sent = Send(selector, byte, 4);
        if (own.actionInterval == 7) ++restored;
        return sent;
    };
    for (uint8_t selector : {222, 211, 249}) {
        SCOPED_TRACE(int(selector));
        const uint8_t byte = selector == 211 ? 3 : 0;  // the own fighter, or the row it moves to
        own.present = 0;
        EXPECT_TRUE(sendLowered(selector, byte).empty());
        own.present = 1;
        fight->fleePending = true;
        EXPECT_FALSE(sendLowered(selector, byte).empty());
        EXPECT_EQ(own.present, 0);  // the turn is used up: a second report waits for the next
        EXPECT_TRUE(sendLowered(selector, byte).empty());
    }
    EXPECT_FALSE(fight->fleePending);
    EXPECT_EQ(restored, 9);
    // The team battle's own move goes in its team form, on the own turn only.
    fight->battleKind = 19;
    own.present = 1;
    EXPECT_EQ(bytes::Hex(Send(211, 3, 4)),
              bytes::Hex(std::string{char(209), 9} + Le32(OwnId) + std::string("\x03\x00\x04\x00\x06", 5)));
    EXPECT_TRUE(Send(211, 3, 4).empty());
    fight->battleKind = 1;
    // A unit's report is no own message.
    Unit(0, 1000, 1, 1);
    EXPECT_FALSE(Send(222, 1, 0).empty());
    // Battle mode 11 counts as no server-started battle.
    fight->battleKind = 11;
    EXPECT_FALSE(Send(222).empty());
}

TEST_F(BattleSendBench, AConfusedOwnMoveNamesTheOwnCellAndALightnessMoveItsArc) {
    const uint32_t ms = static_cast<uint32_t>(platform::MonotonicMs());
    EXPECT_EQ(bytes::Hex(Send(211, 9, 12)), bytes::Hex(WithCheck("\xd3\x09\x0c") + Le32(ms)));
    fight->fighters[0].statusSlots[10] = 2;
    EXPECT_EQ(bytes::Hex(Send(211, 9, 12)), bytes::Hex(WithCheck("\xd3\x03\x04") + Le32(ms)));
    fight->selectedCommand = 18;
    const std::string leap = Send(211, 9, 12);
    ASSERT_EQ(leap.size(), 9u);
    EXPECT_EQ(leap[8], 1);
    TheBattleSendHooks().highArc = [] { return true; };
    EXPECT_EQ(Send(211, 9, 12)[8], 2);
    EXPECT_TRUE(ServerReads(leap).ok);
}

TEST_F(BattleSendBench, TheOutcomeReportsCarryTheirResultMasked) {
    struct Case {
        uint16_t code;
        uint8_t eventFlag;
        uint8_t solo, report;  // the unmasked values of 229 and 230; 255: a random one
    };
    const Case cases[] = {{11, 0, 0, 2}, {11, 1, 0, 0}, {2, 0, 1, 0}, {6, 0, 0, 1}, {3, 0, 255, 0}, {5, 0, 255, 255}};
    // The event script waits on the server; a report that ends the event lets it go.
    Made<TVosk_EventPack> events{TVosk_EventPack::NoArchives{}};
    int stops = 0;
    const auto sendStopping = [&](uint8_t selector) {
        events->FWaitAnswer = true;
        const std::string m = Send(selector);
        stops += !events->FWaitAnswer;
        return m;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        fight->resultCode = k.code;
        fight->eventFlag = k.eventFlag;
        const std::string solo = sendStopping(229), report = sendStopping(230);
        ASSERT_EQ(solo.size(), 7u);
        ASSERT_EQ(report.size(), 7u);
        const uint8_t s = masks.Result(uint8_t(solo[1])), r = masks.Result(uint8_t(report[1]));
        if (k.solo == 255) EXPECT_TRUE(s >= 4 && s <= 7) << int(s);
        else EXPECT_EQ(s, k.solo);
        if (k.report == 255) EXPECT_TRUE(r >= 3 && r <= 6) << int(r);
        else EXPECT_EQ(r, k.report);
        EXPECT_TRUE(ServerReads(solo).ok);
    }
    // A report that ends the event stops its script, unless the battle keeps it (event flag 1): the won
    // solo report of codes 11 and 6, the lost report of code 6.
    EXPECT_EQ(stops, 3);
}

TEST_F(BattleSendBench, WithoutABattleOrALinkNothingIsBuilt) {
    std::vector<int> heard;
    TheBattleSendListener() = [&heard](uint8_t s, uint8_t, int32_t) { heard.push_back(s); };
    destroy<Tzor_MsgSender>();
    BattleSendCommand(210);
    EXPECT_TRUE(Queued().empty());
    make<Tzor_MsgSender>(1'000'000u);
    destroy<TKesh_Fight>();
    BattleSendCommand(210);
    EXPECT_TRUE(Queued().empty());
    make<TKesh_Fight>();
    TheBattleSendListener() = nullptr;
    EXPECT_EQ(heard, (std::vector<int>{210, 210}));  // the listener hears every call all the same
}

}  // namespace battle_send_bench
