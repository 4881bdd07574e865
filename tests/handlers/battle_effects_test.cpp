// Formations chosen (236) and in force (238), and effect results (239): the own formation's room check
// and its cancel report, the formation values, the texts and effect bytes each result code leaves, the
// facing turn with its report, and the horse captures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_messages.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"

namespace {

// EfAbsentId is given to no fighter, so a record naming it must find nobody.
constexpr int32_t EfOwnId = 501, EfMateId = 502, EfFoeId = 503, EfAbsentId = 777;
constexpr int32_t EfFormation = 101901; // three members: the cells left-ahead, right-ahead and ahead

// A unit's id carries its slot and its kind: slot 3 with kind 1000 gives 100,301,000. The kind
// must stay below 100,000 or it would run into the slot digits.
int32_t EfUnitId(int32_t slot, int32_t kind) {
    return 100'000'000 + slot * 100'000 + kind;
}

std::string EfLe32(int32_t v) {
    std::string b;
    bytes::PutI32(b, v);
    return b;
}
// One record of message 236: eight bytes, the fighter's id and the chosen formation, 0 for none.
std::string EfChosen(int32_t id, int32_t formation) {
    return EfLe32(id) + EfLe32(formation);
}
// One record of message 238: the id and five 16-bit values, 14 bytes. The last value is a short
// formation code; times 100 plus 1 it gives the formation, so 2123 stands for 212301.
std::string EfValues(int32_t id, uint16_t a, uint16_t b, uint16_t c, uint16_t d, uint16_t code) {
    std::string m = EfLe32(id);
    for (uint16_t v : {a, b, c, d, code})
        bytes::PutU16(m, v);
    return m;
}
// One record of message 239: five bytes, the id of a fighter or unit and the effect code.
std::string EfEffect(int32_t id, uint8_t code) {
    return EfLe32(id) + static_cast<char>(code);
}
// An outgoing battle message closed by the connection's check byte.
std::string EfWithCheck(std::string m) {
    // The argument is evaluated before the byte is appended, so the check byte covers the message
    // without itself.
    m.push_back(static_cast<char>(Tzor_MsgSender::CheckByte(m)));
    return m;
}

// A battle on open ground with a fake connection behind it. Messages go in through
// BattleHandleMessage, and the tests read the result from the fighters, the captured notices and
// the outgoing messages.
struct EffectsBench : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<TKesh_Fight> fight;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        // Cells run from 0 to 20 in both directions, hence the inclusive loops here and in the
        // tests. Each cell is made usable, so a test that needs a blocked cell has to block it
        // itself.
        fight->highestCell = 20;
        for (int32_t r = 0; r <= 20; ++r)
            for (int32_t c = 0; c <= 20; ++c) {
                fight->Deploy(r, c)->usable = 1;
                fight->Deploy(r, c)->moveCost = 1;
            }
        // Two fighters of camp 1 and one of camp 2, placed far apart so that their formations do
        // not overlap.
        Fighter(0, EfOwnId, 1, 10, 10);
        Fighter(1, EfMateId, 1, 4, 4);
        Fighter(2, EfFoeId, 2, 16, 16);
        fight->UpdateUnitCounts();
    }
    // Fills a slot but leaves the fields it does not name as they were, so a test that needs a
    // fresh fighter assigns Human{} first. Facing 6 is to the right. The screen position follows
    // from the slot: slot 1 stands at (310, 200).
    Human& Fighter(size_t slot, int32_t id, uint8_t camp, uint8_t row, uint8_t column) {
        Human& h = fight->fighters[slot];
        h.inUse = h.present = 1;
        h.id = h.kind = id;
        h.camp = camp;
        h.row = row;
        h.column = column;
        h.facing = 6;
        h.moveRange = 3;
        h.screenX = 300 + 10 * static_cast<int32_t>(slot);
        h.screenY = 200;
        return h;
    }
    // Puts a unit of camp 2 into the given slot, with an id that names this slot, and counts the
    // units again. The screen position is left for the test to set.
    Human& Unit(size_t slot, int32_t kind) {
        Human& u = fight->units[slot];
        u.inUse = 1;
        u.id = EfUnitId(static_cast<int32_t>(slot), kind);
        u.kind = kind;
        u.camp = 2;
        fight->UpdateUnitCounts();
        return u;
    }
    // Takes the messages out of the queue, so each call returns just what was sent since the call
    // before.
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    int32_t OwnCampFormationCells() {
        int32_t n = 0;
        for (int32_t r = 0; r <= 20; ++r)
            for (int32_t c = 0; c <= 20; ++c) {
                const BattleCell& cell = fight->Cell(r, c);
                // The camp is compared as well, because the foe's formation marks cells in the
                // same grid.
                n += cell.formationMark && cell.formationCamp == 1 ? 1 : 0;
            }
        return n;
    }
};

TEST_F(EffectsBench, TheOwnFormationIsCheckedForRoomAndRefusedWithTheCancelReport) {
    struct Case {
        const char* what;
        bool room;
        const char* notice;
        int32_t ownAfter;
        std::vector<std::string> sent;
    };
    // The refusal goes out under the same type 236 with formation 0, closed by the check byte: six
    // bytes in all.
    const std::vector<std::string> cancel{EfWithCheck(std::string(1, char(236)) + EfLe32(0))};
    const Case cases[] = {
        {"open ground", true, "布阵成功", EfFormation, {}},
        {"one of its three cells is no ground", false, "空间不足,布阵失败", 0, cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The formation set in the first round would leave its marks and occupied cells in the
        // second. The ground itself is not renewed here; only cell (9, 11) changes between the
        // rounds.
        for (int32_t r = 0; r <= 20; ++r)
            for (int32_t col = 0; col <= 20; ++col)
                fight->Cell(r, col) = BattleCell{}, fight->Occupancy(r, col) = {};
        fight->fighters[0].formationId = fight->fighters[2].formationId = 0;
        // Facing right from (10, 10) the formation takes (9, 9), (9, 11) and the fighter's own cell.
        fight->Deploy(9, 11)->usable = c.room ? 1 : 0;
        notes.texts.clear();
        notes.colours.clear();
        // A second record in the same message is handled whatever became of the first.
        BattleHandleMessage(236, EfChosen(EfOwnId, EfFormation) + EfChosen(EfFoeId, 212301) +
                                     EfChosen(EfAbsentId, 301) + "\x01\x02\x03");
        // Two formations were chosen in the message, but there is one notice: the foe's choice is
        // stored without a text.
        EXPECT_EQ(notes.texts, std::vector<std::string>{c.notice});
        EXPECT_EQ(notes.colours, std::vector<uint8_t>{0});
        EXPECT_EQ(fight->fighters[0].formationId, c.ownAfter);
        // Stored in both rounds, so a refusal of the own formation does not end the message. The
        // absent fighter's record and the three odd bytes at the end do no harm either.
        EXPECT_EQ(fight->fighters[2].formationId, 212301);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(fight->fightersMoved, 1);
        if (c.room) {
            // The foe's formation is not counted, so these are the three cells of the own one.
            EXPECT_EQ(OwnCampFormationCells(), 3);
        }
    }
}

TEST_F(EffectsBench, FormationZeroDissolvesTheFightersCampFormationWithoutANotice) {
    Human& own = fight->fighters[0];
    Human& mate = fight->fighters[1];
    Human& foe = fight->fighters[2];
    mate.formationId = 212301;
    // All three hold the same formation, so what they keep or lose below depends on their camp and
    // not on the formation's number.
    own.formationKnown = mate.formationKnown = foe.formationKnown = 212301;
    own.inFormation = mate.inFormation = 1;
    BattleHandleMessage(236, EfChosen(EfMateId, 0));
    EXPECT_EQ(mate.formationId, 0);
    EXPECT_EQ(own.formationKnown, 0); // the camp mates leave it too
    EXPECT_EQ(own.inFormation, 0);
    EXPECT_EQ(foe.formationKnown, 212301); // another camp keeps its own
    EXPECT_TRUE(notes.texts.empty());
    // The own fighter left a formation: the server hears of the broken-up formation, not of a refusal.
    const std::vector<std::string> sent = Sent();
    // Stops the test here if nothing was sent, since the next line reads the first message.
    ASSERT_EQ(sent.size(), 1u);
    // The cast is needed where char is signed: 232 would otherwise be read as a negative number
    // and never match.
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 232);
}

TEST_F(EffectsBench, FormationValuesAreStoredAndADifferentOneInForceCancelsTheOwn) {
    struct Case {
        uint16_t unarmed, stored;
    };
    // 3800 is the one value here that is replaced, by 2307; its neighbour 3801, 2307 itself and 0
    // are stored as they come.
    for (const Case& c : {Case{3800, 2307}, Case{3801, 3801}, Case{2307, 2307}, Case{0, 0}}) {
        SCOPED_TRACE(c.unarmed);
        Human& mate = fight->fighters[1];
        // A filler that shows which slots the message leaves alone: slot 1 and slots 5 to 10 must
        // still hold 9.
        mate.slotArts.fill(9);
        fight->fightersMoved = 0;
        // The odd byte at the end is less than a record and is ignored.
        BattleHandleMessage(238, EfValues(EfMateId, 1901, 2105, 65535, c.unarmed, 2123) + "\x05");
        // The first three values go to slots 2 to 4 and the fourth to slot 11, while slot 0 is
        // cleared. The slots are signed 16-bit numbers, so 65535 is read back as -1.
        EXPECT_EQ(mate.slotArts, (std::array<int16_t, 12>{0, 9, 1901, 2105, -1, 9, 9, 9, 9, 9, 9,
                                                          static_cast<int16_t>(c.stored)}));
        EXPECT_EQ(mate.formationKnown, 212301);
        EXPECT_EQ(fight->fightersMoved, 1);
    }
    // Checked before the own fighter's cases: another fighter's values cause no report, whatever
    // they are.
    EXPECT_TRUE(Sent().empty());

    struct OwnCase {
        int32_t chosen;
        uint16_t code;
        int32_t after;
        bool reported;
    };
    const std::vector<std::string> cancel{EfWithCheck(std::string(1, char(236)) + EfLe32(0))};
    // Code 2123 gives 212301, the formation chosen, so it stays. Code 1019 gives 101901, which
    // differs: the choice is dropped and the cancel report sent. With nothing chosen there is
    // nothing to cancel, and no report goes out.
    for (const OwnCase& c :
         {OwnCase{212301, 2123, 212301, false}, OwnCase{212301, 1019, 0, true}, OwnCase{0, 1019, 0, false}}) {
        SCOPED_TRACE(c.code);
        fight->fighters[0].formationId = c.chosen;
        BattleHandleMessage(238, EfValues(EfOwnId, 0, 0, 0, 0, c.code));
        EXPECT_EQ(fight->fighters[0].formationId, c.after);
        EXPECT_EQ(Sent(), c.reported ? cancel : std::vector<std::string>{});
    }
}

TEST_F(EffectsBench, EachEffectCodeLeavesItsTextAndEffectByteOnAFighter) {
    struct Case {
        uint8_t code;
        int text; // -1 none, 0 the hit text, 1..4 floating text 1..4
        const char* shown;
        int32_t dx, dy; // where the text starts, from the fighter's screen position
        uint8_t first, second, toggle, buff;
        const char* notice;
    };
    // The start of a text depends on its slot. The fighter stands at (310, 200), so "Miss" starts
    // at (420, 188) and floating text 2 at (410, 230). Codes 63, 84 and 255 must leave no trace;
    // 63 and 84 come right after codes that do something, 62 and 83.
    const Case cases[] = {
        {5, 0, "Miss", 110, -12, 0, 0, 0, 0, nullptr},
        {17, 0, "Miss", 110, -12, 17, 0, 0, 0, nullptr},
        {18, 0, "Miss", 110, -12, 0, 18, 0, 0, nullptr},
        {19, 0, "Miss", 110, -12, 19, 0, 0, 0, nullptr},
        {20, -1, "", 0, 0, 0, 0, 20, 0, nullptr},
        {21, -1, "", 0, 0, 21, 0, 0, 0, nullptr},
        {33, -1, "", 0, 0, 33, 0, 0, 0, nullptr},
        {34, -1, "", 0, 0, 0, 0, 0, 34, nullptr},
        {44, -1, "", 0, 0, 0, 0, 0, 44, "小无相功.回补精气神"},
        {45, -1, "", 0, 0, 0, 0, 0, 45, "先天功.强化防御效果"},
        {46, -1, "", 0, 0, 0, 0, 0, 46, "龙象般若功.强化攻击力"},
        {47, 2, "双手互搏", 100, 30, 0, 0, 0, 0, nullptr},
        {48, 3, "降龙十八掌", 120, 30, 0, 0, 0, 0, nullptr},
        {58, 3, "金刚伏魔鞭法", 120, 30, 0, 0, 0, 0, nullptr},
        {59, -1, "", 0, 0, 59, 0, 0, 0, nullptr},
        {62, -1, "", 0, 0, 62, 0, 0, 0, nullptr},
        {63, -1, "", 0, 0, 0, 0, 0, 0, nullptr},
        {70, 1, "九阳真气[回复]", 110, -12, 0, 0, 0, 0, nullptr},
        {71, 4, "真.九阴真经[命中]", 120, 0, 0, 0, 0, 0, nullptr},
        {72, 4, "小无相功[命中]", 120, 0, 0, 0, 0, 0, nullptr},
        {73, -1, "", 0, 0, 0, 0, 0, 73, nullptr},
        {74, 1, "太玄经[倍伤]", 110, -12, 0, 0, 0, 0, nullptr},
        {83, 1, "天长地久不老长春功[吸血]", 110, -12, 0, 0, 0, 0, nullptr},
        {84, -1, "", 0, 0, 0, 0, 0, 0, nullptr},
        {255, -1, "", 0, 0, 0, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.code});
        Human& mate = fight->fighters[1];
        // Fighter does not clear texts, counters or effect bytes, so the slot is wiped before it
        // is filled again.
        mate = Human{};
        Fighter(1, EfMateId, 1, 4, 4);
        const int32_t x = mate.screenX, y = mate.screenY;
        // A value other than 0, so that the restart of the step by code 20 can be seen, and so can
        // its absence for the other codes.
        mate.toggleStep = 3;
        notes.texts.clear();
        notes.colours.clear();
        BattleHandleMessage(239, EfEffect(EfMateId, c.code));
        // Every text slot but the expected one stays idle.
        const std::string texts[] = {mate.hitText, mate.floatTexts[0], mate.floatTexts[1], mate.floatTexts[2],
                                     mate.floatTexts[3]};
        const uint8_t counters[] = {mate.hitTextCounter, mate.floatCounters[0], mate.floatCounters[1],
                                    mate.floatCounters[2], mate.floatCounters[3]};
        const int32_t xs[] = {mate.hitTextX, mate.floatX[0], mate.floatX[1], mate.floatX[2], mate.floatX[3]};
        const int32_t ys[] = {mate.hitTextY, mate.floatY[0], mate.floatY[1], mate.floatY[2], mate.floatY[3]};
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(k);
            if (k != c.text) {
                EXPECT_TRUE(texts[k].empty());
                EXPECT_EQ(counters[k], 0);
                continue;
            }
            // The fighter holds the text in GBK, so it is converted back before it is compared
            // with the literal.
            EXPECT_EQ(GbkToUtf8(texts[k]), c.shown);
            EXPECT_EQ(counters[k], 1);
            EXPECT_EQ(xs[k], x + c.dx);
            EXPECT_EQ(ys[k], y + c.dy);
        }
        EXPECT_EQ(mate.effectCode, c.first);
        EXPECT_EQ(mate.effectCode2, c.second);
        // Stays 0 for code 19 too: a fighter has that code in its first effect byte, unlike a
        // unit.
        EXPECT_EQ(mate.effectCode3, 0);
        EXPECT_EQ(mate.toggleState, c.toggle);
        EXPECT_EQ(mate.toggleStep, c.toggle ? 0 : 3);
        EXPECT_EQ(mate.buffCode, c.buff);
        EXPECT_EQ(notes.texts, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
        if (c.notice) {
            // Colours are compared only where a notice is due; without one, the empty list of
            // texts has already settled it.
            EXPECT_EQ(notes.colours, std::vector<uint8_t>{2});
        }
    }
}

TEST_F(EffectsBench, AUnitShowsOnlyTheMissTextAndKeepsCode19ApartAsItsThirdEffect) {
    struct Case {
        uint8_t code;
        bool miss;
        uint8_t first, second, third, toggle;
    };
    // Codes 21, 47, 48 and 70 mark a fighter but leave a unit as it was. Code 20 sets the toggle
    // for both.
    const Case cases[] = {
        {3, true, 0, 0, 0, 0},   {17, true, 17, 0, 0, 0},  {18, true, 0, 18, 0, 0},
        {19, true, 0, 0, 19, 0}, {20, false, 0, 0, 0, 20}, {21, false, 0, 0, 0, 0},
        {47, false, 0, 0, 0, 0}, {48, false, 0, 0, 0, 0},  {70, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.code});
        Human& u = fight->units[7];
        u = Human{};
        Unit(7, 1000);
        u.screenX = 40;
        u.screenY = 60;
        BattleHandleMessage(239, EfEffect(u.id, c.code));
        EXPECT_EQ(u.hitText, c.miss ? "Miss" : "");
        // The same offset as for a fighter: from (40, 60) the text starts at (40 + 110, 60 - 12).
        EXPECT_EQ(u.hitTextX, c.miss ? 150 : 0);
        EXPECT_EQ(u.hitTextY, c.miss ? 48 : 0);
        // No floating text starts for a unit, so the four counters stay 0.
        EXPECT_EQ(u.floatCounters, (std::array<uint8_t, 4>{}));
        EXPECT_EQ(u.effectCode, c.first);
        EXPECT_EQ(u.effectCode2, c.second);
        EXPECT_EQ(u.effectCode3, c.third);
        EXPECT_EQ(u.toggleState, c.toggle);
        EXPECT_EQ(u.buffCode, 0);
    }
}

TEST_F(EffectsBench, RecordsAreWholeFiveByteRecordsAndAUnitSlotBeyondTheTableEndsTheMessage) {
    // Its id is 100,301,000. The id made from slot 3 and kind 999 below leads to the same slot but
    // is not equal to the unit's id, so that record is skipped.
    Human& u = Unit(3, 1000);
    // Code 0, an absent fighter and a unit whose slot holds another id change nothing.
    BattleHandleMessage(239, EfEffect(EfMateId, 0) + EfEffect(EfAbsentId, 5) + EfEffect(EfUnitId(3, 999), 5) +
                                 EfEffect(EfMateId, 17).substr(0, 4));
    // Code 17 would have written "Miss" here, so the last record, which lacks its code byte, was
    // not applied.
    EXPECT_TRUE(fight->fighters[1].hitText.empty());
    EXPECT_TRUE(u.hitText.empty());
    // Seven bytes: one record; its last two bytes are ignored.
    BattleHandleMessage(239, EfEffect(EfMateId, 18) + "\x11\x12");
    EXPECT_EQ(fight->fighters[1].effectCode2, 18);
    // Slot 300 lies beyond the units table: what came before it stays, what follows is not read.
    BattleHandleMessage(239, EfEffect(u.id, 17) + EfEffect(EfUnitId(300, 1), 17) + EfEffect(EfOwnId, 17));
    EXPECT_EQ(u.effectCode, 17);
    // The own fighter's record comes after the bad slot and is never reached, though it is valid.
    EXPECT_EQ(fight->fighters[0].effectCode, 0);
}

TEST_F(EffectsBench, Code11TurnsTheTargetTowardTheSecondRecordAndReportsItsFacing) {
    Human& own = fight->fighters[0];
    Human& mate = fight->fighters[1];
    own.screenX = 300, own.screenY = 200;
    mate.screenX = 300, mate.screenY = 400; // straight down from the own fighter
    // A start value that differs from the expected 4, so the turn is visible.
    own.facing = 0;
    // Code 11 uses two records: the first names who turns, the second whom to face. The code in
    // the second record is 0, which does nothing by itself.
    BattleHandleMessage(239, EfEffect(EfOwnId, 11) + EfEffect(EfMateId, 0));
    EXPECT_EQ(own.facing, 4);
    // The report is 231, the fighter's id and the new facing. Unlike the formation's cancel
    // report, it is expected without a check byte.
    EXPECT_EQ(Sent(), std::vector<std::string>{std::string(1, char(231)) + EfLe32(EfOwnId) + char(4)});

    // A unit's turn is answered with the own fighter's id and facing, and only by the client that drives
    // the units.
    Human& a = Unit(5, 1000);
    Human& b = Unit(6, 1000);
    a.screenX = 100, a.screenY = 100, a.facing = 0;
    b.screenX = 200, b.screenY = 100; // to the right
    for (bool driving : {false, true}) {
        SCOPED_TRACE(driving);
        fight->computingClient = driving;
        // Set back each round, since the first round has already turned the unit to 6.
        a.facing = 0;
        BattleHandleMessage(239, EfEffect(a.id, 11) + EfEffect(b.id, 0));
        // The unit turns on each client; the flag decides only about the report.
        EXPECT_EQ(a.facing, 6);
        // The facing reported is the own fighter's 4 from the first half of the test, not the
        // unit's 6. The two values differ, so a mix-up would show.
        EXPECT_EQ(Sent(), driving
                              ? std::vector<std::string>{std::string(1, char(231)) + EfLe32(EfOwnId) + char(4)}
                              : std::vector<std::string>{});
    }
}

TEST_F(EffectsBench, HorseResultsRefuseTheCaptureOrSendTheHorseToTheNearestExit) {
    Human& horse = Unit(4, 40116);
    horse.row = 5, horse.column = 5;
    // The distance is rows plus columns: from (5, 5) to (2, 3) it is 3 + 2, to (15, 15) it is 10 +
    // 10.
    fight->Deploy(2, 3)->exit = 1;   // 5 cells away
    fight->Deploy(15, 15)->exit = 1; // 20 cells away
    BattleHandleMessage(239, EfEffect(horse.id, 14));
    EXPECT_EQ(notes.texts, std::vector<std::string>{"拥有马的数量己达上限,无法再捕捉"});
    // Code 14 shows the notice and leaves the horse in place.
    EXPECT_EQ(horse.fleeFlag, 0);
    BattleHandleMessage(239, EfEffect(horse.id, 13));
    EXPECT_EQ(horse.fleeFlag, 1);
    // The target is the nearer of the two exits.
    EXPECT_EQ(horse.fleeRow, 2);
    EXPECT_EQ(horse.fleeColumn, 3);
    // Another kind of unit is no horse.
    Human& ox = Unit(8, 40123);
    BattleHandleMessage(239, EfEffect(ox.id, 13));
    EXPECT_EQ(ox.fleeFlag, 0);
}

} // namespace
