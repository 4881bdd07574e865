// Attribute weapon records and effects; the point mall and the prize machines.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "handlers/routing.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "events/windows/box_leaderboard.h"
#include "events/windows/gxo_online_laba.h"
#include "events/windows/prux_laba.h"
#include "events/windows/rald_happypoke.h"
#include "events/windows/rald_laba.h"
#include "handlers/extended_event.h"
#include "handlers/point_mall.h"
#include "player/attribute_weapon_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// Feeds event messages, led by a sub-code byte, to the handlers of attribute weapons, purchases,
// prize machines and the box ranking, then checks the tables, windows, notices and sent messages.
// Bodies go to HandleEventMessage or through RouteMessage with type 50, and RangeError comes out
// of both. The weapon tables and the ranking are global and outlive a test, so they are cleared
// afterwards. The windows are made by the messages themselves, so the prize machine fixture has to
// find and delete them.
constexpr int32_t WmOwnId = 88, WmOtherId = 89;

// Key in 2 bytes, owner in 4, then filler up to the size. The first weapon table takes records of
// 24 bytes and the second of 25; other sizes serve as cut records.
std::string WmRecord(size_t size, uint16_t key, int32_t owner, uint8_t fill) {
    std::string r;
    bytes::PutU16(r, key);
    bytes::PutI32(r, owner);
    r.resize(size, static_cast<char>(fill));
    return r;
}

struct Weapons : ::testing::Test {
    Made<Tzor_ManManager> men;
    Made<Tzor_Role> role;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    // References into the global tables, which is why TearDown must empty them: the next test
    // would otherwise find these records.
    AttributeWeaponTable& first = TheAttributeWeapons().first;
    AttributeWeaponTable& second = TheAttributeWeapons().second;
    // The own id decides whether a record goes to the own places or to those of the others.
    void SetUp() override { men->ownId = WmOwnId; }
    void TearDown() override {
        first.Clear();
        second.Clear();
    }
};

TEST_F(Weapons, GainedWeaponsFillTheOwnPlacesAndAlwaysAnnounce) {
    // Sub-code 74 fills the first table and 105 the second. There are two own places here, so 11
    // and 12 are stored and 13 is not, yet it is still announced.
    for (uint16_t key : {11, 12, 13}) HandleEventMessage(bytes::Of({74}) + WmRecord(24, key, WmOwnId, 1));
    EXPECT_EQ(AttributeWeaponTable::KeyOf(first.Record(1)), 11);
    EXPECT_EQ(AttributeWeaponTable::KeyOf(first.Record(2)), 12);
    EXPECT_EQ(AttributeWeaponTable::KeyOf(first.Record(3)), 0);  // the others' places stay free
    EXPECT_EQ(notes.texts, std::vector<std::string>(3, "获得属性武器"));
    // A record cut short is not stored, and nothing is read past the body.
    HandleEventMessage(bytes::Of({105}) + WmRecord(24, 21, WmOwnId, 1));
    EXPECT_EQ(AttributeWeaponTable::KeyOf(second.Record(1)), 0);
    // One byte more than the message before, which makes the record whole for the second table.
    HandleEventMessage(bytes::Of({105}) + WmRecord(25, 21, WmOwnId, 1));
    EXPECT_EQ(second.Record(1), WmRecord(25, 21, WmOwnId, 1));
}

TEST_F(Weapons, RecordsGoToTheirOwnersPlacesByKey) {
    // Place 4 is taken beforehand, which leaves the other players one free place in the first
    // table, number 3.
    first.MutableRecord(4) = WmRecord(24, 40, WmOtherId, 0);
    // Three leading bytes, then records back to back. Key 40 is already known, 30 goes to an own
    // place, 31 takes place 3, 32 finds the others' places full, and the last has only 10 of its
    // 24 bytes.
    const std::string body = bytes::Of({75, 0, 0}) + WmRecord(24, 40, WmOtherId, 9) + WmRecord(24, 30, WmOwnId, 5) +
                             WmRecord(24, 31, WmOtherId, 6) + WmRecord(24, 32, WmOtherId, 7) + WmRecord(10, 33, WmOwnId, 8);
    HandleEventMessage(body);
    EXPECT_EQ(first.Record(4), WmRecord(24, 40, WmOtherId, 9));  // replaced in place
    EXPECT_EQ(first.Record(1), WmRecord(24, 30, WmOwnId, 5));
    EXPECT_EQ(first.Record(3), WmRecord(24, 31, WmOtherId, 6));
    EXPECT_EQ(AttributeWeaponTable::KeyOf(first.Record(2)), 0);  // 32 found no free place; the short one is dropped
    HandleEventMessage(bytes::Of({106, 0, 0}) + WmRecord(25, 50, WmOtherId, 1));
    // In the second table the other players' places begin at 21.
    EXPECT_EQ(AttributeWeaponTable::KeyOf(second.Record(21)), 50);
}

TEST_F(Weapons, EquippedValuesRemovalResultsAndEffects) {
    first.MutableRecord(2) = WmRecord(24, 70, WmOwnId, 0);
    second.MutableRecord(30) = WmRecord(25, 70, WmOtherId, 0);
    // Sub-codes 77 and 107 carry no key: they change the record whose key matches this equipped
    // value.
    role->equipment[6].value = 70;
    // Numbers come low byte first: 0x34, 0x12 is 0x1234. They land at offsets 18 and 14, and the
    // single byte at 13.
    HandleEventMessage(bytes::Of({77, 0x34, 0x12, 0x78, 0x56, 9}));
    EXPECT_EQ(bytes::GetU16(first.Record(2), 18), 0x1234);
    EXPECT_EQ(bytes::GetU16(first.Record(2), 14), 0x5678);
    EXPECT_EQ(bytes::At(first.Record(2), 13), 9);
    // 107 without R: P and Q change, then the message ends.
    EXPECT_THROW(HandleEventMessage(bytes::Of({107, 1, 0, 2, 0})), RangeError);
    // The second table keeps the same values one byte further on, at 19 and 15.
    EXPECT_EQ(bytes::GetU16(second.Record(30), 19), 1);
    EXPECT_EQ(bytes::GetU16(second.Record(30), 15), 2);

    // No record has key 99, so nothing is removed.
    HandleEventMessage(bytes::Of({83, 99, 0}));
    EXPECT_EQ(AttributeWeaponTable::KeyOf(first.Record(2)), 70);
    // Removal by key blanks the whole record to 25 zero bytes, even though another player owns it.
    HandleEventMessage(bytes::Of({108, 70, 0}));
    EXPECT_EQ(second.Record(30), std::string(25, '\0'));

    HandleEventMessage(bytes::Of({78, 5}));
    EXPECT_EQ(notes.texts.back(), "属性点数相斥");
    // A result code with no text is an error here, not a silent case.
    EXPECT_THROW(HandleEventMessage(bytes::Of({78, 7})), RangeError);

    Made<Tzor_PlayerManager> players;
    players->AddPlayer(WmOtherId);
    // After three leading bytes come pairs of a 4-byte id and an effect byte. Id 12345 is not a
    // known player, and its pair is passed over without ending the message.
    std::string effects = bytes::Of({109, 0, 0});
    bytes::PutI32(effects, 12345);
    effects += static_cast<char>(4);
    bytes::PutI32(effects, WmOtherId);
    effects += static_cast<char>(6);
    HandleEventMessage(effects);
    EXPECT_EQ(players->players[0].weaponEffect, 6);
    // The form for a single player has the id straight after the sub-code, without the two extra
    // bytes.
    std::string one = bytes::Of({110});
    bytes::PutI32(one, WmOtherId);
    HandleEventMessage(one + static_cast<char>(5));
    EXPECT_EQ(players->players[0].weaponEffect, 5);
}

// ---- the point mall and the prize machines ----

struct PrizeMachines : ::testing::Test {
    // Members are made in this order and destroyed in reverse: the connection uses the link's
    // factory, and the view at the end refers to the connection.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MenuHandler> menus;
    Made<Tzor_ItemTable> items;
    Made<Tzor_Role> role;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    Tzor_CommuteTestView view{*commute};

    void SetUp() override {
        // A known tick lets the tests compare start and step times exactly.
        FrameTick = 9'000;
        // A fixed seed makes the random reel orders and prize choices the same on each run.
        SeedClientRandom(4);
        int32_t row = 1;
        // The few items whose names the texts need, in rows counted from 1.
        for (auto [n, name] : std::vector<std::pair<uint16_t, const char*>>{
                 {37510, "Jade"}, {37505, "Box"}, {37269, "A"}, {37271, "B"}, {37511, "C"}, {500, "Pearl"}})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(n, name, 1)));
        // Run after the last record is set, so that the index covers all six items.
        items->BuildIndex();
    }
    void TearDown() override {
        // The windows have different types, so each pointer is cast to the common base to fit in
        // one list; those not open are null and skipped.
        for (auto* w : {static_cast<Tzor_GrBasic*>(find<TRald_Laba>()), static_cast<Tzor_GrBasic*>(find<TRald_HappyPoke>()),
                        static_cast<Tzor_GrBasic*>(find<TGxo_Online_Laba>()), static_cast<Tzor_GrBasic*>(find<TPrux_Laba>()),
                        static_cast<Tzor_GrBasic*>(find<TPrux_KeyKing>())})
            if (w) {
                // The window leaves the modal state and the form list before it is deleted, so the
                // menu handler keeps no pointer to freed memory.
                menus->SetModal(false, w);
                menus->RemoveForm(w);
                delete w;
            }
        menus->ProcessQueues();
    }
    // A reel entry is 4 bytes: kind, item with the low byte first, and count.
    static std::string Entry(uint8_t kind, uint16_t item, uint8_t count) {
        std::string b(1, static_cast<char>(kind));
        bytes::PutU16(b, item);
        return b + static_cast<char>(count);
    }
};

TEST_F(PrizeMachines, PurchaseTexts) {
    struct Case {
        std::string body;
        std::vector<std::string> texts;
    };
    // An unknown result such as 9 gives no notice, and prize 0 from sub-code 97 means too few
    // points.
    for (const Case& c : std::vector<Case>{{bytes::Of({95, 1}), {"购买成功"}},
                                           {bytes::Of({95, 5}), {"商城购买人数太拥挤了，请等待"}},
                                           {bytes::Of({95, 9}), {}},
                                           {bytes::Of({99, 1}), {"购买成功"}},
                                           {bytes::Of({96, 3}), {"资格不符"}},
                                           {bytes::Of({97, 0, 0}), {"点数不足"}}}) {
        notes.texts.clear();
        HandleEventMessage(c.body);
        EXPECT_EQ(notes.texts, c.texts) << bytes::Hex(c.body);
    }
    // None of these answers opens the slot machine; that takes sub-code 96 with result 1.
    EXPECT_EQ(find<TRald_Laba>(), nullptr);
    EXPECT_THROW(HandleEventMessage(bytes::Of({95})), RangeError);
}

TEST_F(PrizeMachines, SlotMachineSpinsOnThePrizeAndRevealsTheBet) {
    // Index 4 is the fifth place; the ring counts from 1, so its target becomes 5. The bytes 0xF4,
    // 0x01 below are 500.
    role->labaReel[4] = 500;
    HandleEventMessage(bytes::Of({97, 0xF4, 0x01}));  // no window: nothing to spin
    HandleEventMessage(bytes::Of({96, 1}));
    TRald_Laba* w = find<TRald_Laba>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->visible);
    // These bytes are 257, which no place holds, so the ring stays at rest.
    HandleEventMessage(bytes::Of({97, 0x01, 0x01}));  // not on the reel
    EXPECT_EQ(w->ring.state, 0);
    HandleEventMessage(bytes::Of({97, 0xF4, 0x01}));
    EXPECT_EQ(w->ring.state, 1);
    EXPECT_EQ(w->ring.target, 5);
    EXPECT_EQ(w->ring.startTick, 9'000u);
    // The tick moves on so that the step time can be told from the start time.
    FrameTick = 9'500;
    HandleEventMessage(bytes::Of({98, 0, 0, 1}));
    EXPECT_EQ(w->ring.state, 3);
    EXPECT_EQ(w->guessResult, 1);
    EXPECT_EQ(w->ring.stepTick, 9'500u);
}

TEST_F(PrizeMachines, TreasureReelTakesTheFirst22InRandomOrder) {
    std::string body = bytes::Of({112});
    // Items 1001 to 1025 are sent for 22 places, so the last three must not appear. The set checks
    // which items are there without relying on their order.
    for (uint16_t i = 1; i <= 25; ++i) body += Entry(1, static_cast<uint16_t>(1000 + i), 1);
    HandleEventMessage(body);
    std::set<uint16_t> onReel;
    for (const auto& e : role->treasureReel) onReel.insert(e.item);
    EXPECT_EQ(onReel.size(), 22u);
    EXPECT_EQ(*onReel.begin(), 1001);
    EXPECT_EQ(*onReel.rbegin(), 1022);
    TGxo_Online_Laba* w = find<TGxo_Online_Laba>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->OnPosition);

    // A shorter list replaces the old one: 3 entries leave 19 of the 22 places empty.
    HandleEventMessage(bytes::Of({112}) + Entry(1, 7, 1) + Entry(1, 8, 1) + Entry(2, 9, 3));
    int32_t empty = 0, at = 0;
    for (size_t k = 0; k < 22; ++k) {
        if (role->treasureReel[k].item == 0) ++empty;
        // The places are drawn at random, so the test looks up where the entry went, counted from
        // 1 like the ring's target.
        if (role->treasureReel[k] == (Tzor_Role::ReelEntry{2, 9, 3})) at = int32_t(k) + 1;
    }
    EXPECT_EQ(empty, 19);
    HandleEventMessage(bytes::Of({113}) + Entry(2, 9, 2));  // count differs: no spin
    EXPECT_EQ(w->ring.state, 0);
    // Kind, item and count all have to match an entry for the spin to start.
    HandleEventMessage(bytes::Of({113}) + Entry(2, 9, 3));
    EXPECT_EQ(w->ring.state, 1);
    EXPECT_EQ(w->spinCount, 1);
    EXPECT_EQ(w->ring.target, at);
}

TEST_F(PrizeMachines, KeyBoxPrizesComeFromTheirSets) {
    struct Case {
        uint8_t count;
        std::set<uint16_t> choices;
    };
    // The count picks the set of prizes: 1 has three choices and 26 has one. A count without a
    // set, such as 3, gives back the item passed in, 444.
    for (const Case& c : std::vector<Case>{{1, {37269, 37271, 37511}}, {2, {37272, 37273}}, {5, {37274, 37275}},
                                           {10, {37276}}, {26, {37510}}, {66, {37270}}, {3, {444}}}) {
        std::set<uint16_t> seen;
        // Sixty draws are plenty to meet each choice of a set with at most three.
        for (int i = 0; i < 60; ++i) seen.insert(TPrux_Laba::SpecialBoxPrize(444, c.count, &ClientRandom));
        EXPECT_EQ(seen, c.choices) << int(c.count);
    }
}

TEST_F(PrizeMachines, KeyBox37509SearchesTheReplacedPrizeWithCountOne) {
    std::string body = bytes::Of({115});
    // The replaced prize must be among the first 18 entries, as the last two of the 20 are not
    // used.
    body += Entry(1, 37510, 1);
    for (int i = 0; i < 19; ++i) body += Entry(3, static_cast<uint16_t>(2000 + i), 1);
    HandleEventMessage(body);
    TPrux_Laba* w = find<TPrux_Laba>();
    ASSERT_NE(w, nullptr);
    std::set<uint16_t> onReel;
    for (const auto& e : role->keyBoxReel) onReel.insert(e.item);
    EXPECT_EQ(onReel.size(), 18u);  // 20 sent, the first 18 used
    EXPECT_TRUE(onReel.count(37510));

    role->chestKeyItem = 37509;
    // The count 26 turns the box item into 37510, named Jade. The reel holds that entry with count
    // 1, so the search uses 1, while the text and the result keep 26.
    HandleEventMessage(bytes::Of({116}) + Entry(1, 37509, 26));
    EXPECT_EQ(GbkToUtf8(w->resultText), "恭喜获得JadeBox26个");
    EXPECT_EQ(w->resultCount, 26);
    EXPECT_EQ(w->ring.state, 1);
    EXPECT_EQ(role->keyBoxReel[w->ring.target - 1u].item, 37510);

    // Another box: the prize as it stands, no prize text.
    role->chestKeyItem = 37333;
    // Emptied by hand, so a text left from the first prize cannot pass for one set by the second.
    w->resultText.clear();
    w->ring.state = 0;
    // Item 2000 was the second entry sent, so it is on the reel and is found just as sent.
    HandleEventMessage(bytes::Of({116}) + Entry(3, 2000, 1));
    EXPECT_TRUE(w->resultText.empty());
    EXPECT_EQ(role->keyBoxReel[w->ring.target - 1u].item, 2000);
}

TEST_F(PrizeMachines, PokeBoardMarksCellsAndClosesOnAForeignBoard) {
    std::string open = bytes::Of({101, 5, 0});
    bytes::PutI32(open, 777);
    // The cells come column by column, ten to each: index 10 is column 2, row 1.
    std::string cells(100, '\0');
    cells[10] = 1;  // column 2, row 1 poked
    EXPECT_THROW(HandleEventMessage(open), RangeError);  // no cells at all: not opened
    EXPECT_EQ(find<TRald_HappyPoke>(), nullptr);
    // Cut after column 2, row 1: the cells it carries are marked, the rest are unpoked.
    std::string cut = cells.substr(0, 11);
    cut[0] = 1;
    HandleEventMessage(open + cut);
    TRald_HappyPoke* w = find<TRald_HappyPoke>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(*w->Cell(1, 1), 1);
    EXPECT_EQ(*w->Cell(2, 1), 1);
    EXPECT_EQ(*w->Cell(2, 2), 0);
    HandleEventMessage(open + cells);
    ASSERT_EQ(find<TRald_HappyPoke>(), w);  // the open board is reused
    // The full board overwrites the mark that the cut one had set here.
    EXPECT_EQ(*w->Cell(1, 1), 0);
    EXPECT_EQ(*w->Cell(2, 1), 1);
    EXPECT_EQ(w->boardNumber, 5);
    EXPECT_EQ(w->consolationLeft, 55);

    // Builds a poke result. The board number 777 has to match the open board; column and row count
    // from 1.
    auto result = [](int32_t board, uint8_t column, uint8_t row, uint8_t code, uint16_t prize, uint8_t count) {
        std::string b = bytes::Of({103, 0, 0});
        bytes::PutI32(b, board);
        b += bytes::Of({column, row, code});
        bytes::PutU16(b, prize);
        return b + static_cast<char>(count);
    };
    // Code 5 gives the notice of too few points and leaves the cell unpoked, yet the prize in the
    // same message is still announced and the window becomes ready.
    HandleEventMessage(result(777, 3, 4, 5, 500, 2));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"点数不足", "获得 Pearl*2"}));
    EXPECT_EQ(*w->Cell(3, 4), 0);
    EXPECT_EQ(w->ready, 1);
    // Reset so that the checks below show that a refused result does not set it.
    w->ready = 0;
    // A cell outside the board ends the message: no notice, no prize, the window not made ready.
    notes.texts.clear();
    // Columns and rows run from 1 to 10. Column 0 is refused in a result, although an update
    // accepts it.
    for (auto [column, row] : {std::pair<uint8_t, uint8_t>{11, 1}, {1, 0}, {0, 5}}) {
        EXPECT_THROW(RouteMessage(50, result(777, column, row, 4, 500, 1)), RangeError) << int(column) << "," << int(row);
        EXPECT_EQ(w->ready, 0);
        EXPECT_TRUE(notes.texts.empty());
    }
    // An update names the cell by a column byte not 0: outside the board it ends before the counters.
    std::string update = bytes::Of({102, 0, 0});
    bytes::PutI32(update, 777);
    EXPECT_THROW(RouteMessage(50, update + bytes::Of({11, 1, 9, 9, 9})), RangeError);
    EXPECT_EQ(w->consolationLeft, 55);
    // The three counters are 9, 8 and 7; the middle one is the consolation count.
    RouteMessage(50, update + bytes::Of({0, 0, 9, 8, 7}));  // column 0: the counters only
    EXPECT_EQ(w->consolationLeft, 8);
    // The last corner, 10 and 10, is still inside, and code 4 marks it as poked and announces the
    // top prize.
    HandleEventMessage(result(777, 10, 10, 4, 0, 0));
    EXPECT_EQ(*w->Cell(10, 10), 1);
    EXPECT_EQ(notes.texts.back(), "头奖..");

    // Board 778 is not the open one: the window is gone at once, without the queues being run, and
    // one message is sent.
    HandleEventMessage(result(778, 1, 1, 2, 0, 0));
    EXPECT_EQ(find<TRald_HappyPoke>(), nullptr);
    ASSERT_EQ(view.normalList.size(), 1u);
    EXPECT_EQ(view.normalList[0], "1G");
}

TEST_F(PrizeMachines, RankingKeepsTwentyRowsAndTheFirstOwnCount) {
    // A row is 42 bytes: three 4-byte numbers, then a player field of 17 and a server field of 13,
    // each a length byte and text padded with zeros.
    auto record = [](int32_t boxes, const std::string& player, const std::string& server) {
        std::string r;
        bytes::PutI32(r, 1);
        bytes::PutI32(r, 2);
        bytes::PutI32(r, boxes);
        std::string p(1, static_cast<char>(player.size()));
        p += player;
        p.resize(17, '\0');
        std::string s(1, static_cast<char>(server.size()));
        s += server;
        s.resize(13, '\0');
        return r + p + s;
    };
    // The second row stops after 20 bytes, within the padding of the player field, so its numbers
    // and player name are still kept.
    HandleEventMessage(bytes::Of({120, 3, 0}) + record(40, "Ann", "North") + record(30, "Bo", "South").substr(0, 20));
    EXPECT_EQ(BoxRanking()[0], (BoxRankEntry{1, 2, 40, "Ann", "North"}));
    EXPECT_EQ(BoxRanking()[1].boxes, 30);
    EXPECT_EQ(BoxRanking()[1].player, "Bo");
    ASSERT_NE(find<TPrux_KeyKing>(), nullptr);
    EXPECT_EQ(find<TPrux_KeyKing>()->ownCount, 3);
    // The rows are replaced and the second one is cleared, but the open window keeps the own count
    // 3 and does not take 9.
    HandleEventMessage(bytes::Of({120, 9, 0}) + record(5, "Cy", "East"));
    EXPECT_EQ(find<TPrux_KeyKing>()->ownCount, 3);
    EXPECT_EQ(BoxRanking()[1].boxes, 0);

    std::string many = bytes::Of({120, 1, 0});
    for (int i = 0; i < 21; ++i) many += record(i, "P", "S");
    // The window is taken out of the menu handler and destroyed first; otherwise the last check
    // could not show that the failing message opens none.
    the<Tzor_MenuHandler>().RemoveForm(find<TPrux_KeyKing>());
    destroy<TPrux_KeyKing>();
    // The table holds 20: a 21st row ends the message with the 20 kept and no window.
    EXPECT_THROW(RouteMessage(50, many), RangeError);
    EXPECT_EQ(BoxRanking()[19].boxes, 19);
    EXPECT_EQ(find<TPrux_KeyKing>(), nullptr);
    // The ranking is global, so it is blanked for the tests that follow.
    BoxRanking().fill({});
}

}  // namespace
