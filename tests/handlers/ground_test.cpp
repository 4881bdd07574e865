// Ground items and corpses appearing and going, the player's pick-ups and drops, loot rights and the
// ground list's probe.
#include "base/errors.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "handlers/ground.h"
#include "items_fixture.h"
#include "world/zor_directory.h"
#include "world/zor_gditemmanager.h"

namespace {

using namespace itemstest;
using scenetest::OwnId;

// Drives the ground and corpse handlers with message bodies built entry by entry and checks the
// managers, the bag, the notices and the messages sent. The entry builders below fix the wire
// layout, and a body is simply several entries joined. The ground manager, the corpse manager, the
// role's bag and HelperState are shared, so a test reads the effect of one handler as the starting
// point of the next. Pick-ups and drops take two steps: the item is first marked as waiting, and a
// later message confirms or cancels it.
struct GroundItems : ItemBench {
    Tzor_GdItemManager& ground() { return the<Tzor_GdItemManager>(); }
    Tzor_BodyManager& bodies() { return the<Tzor_BodyManager>(); }
};

// On the wire the uses byte stands before the coordinates although it is the last parameter. An
// entry takes 9 bytes.
std::string ItemEntry(uint16_t item, uint16_t value, uint16_t x, uint16_t y, uint8_t uses = 1) {
    return Triple(item, value, uses) + Xy(x, y);
}

// Corpse entries start with the owner's id and have no uses byte, so they cannot be swapped with
// item entries.
std::string CorpseEntry(int32_t owner, uint16_t item, uint16_t flag, uint16_t x, uint16_t y) {
    std::string s = Id(owner);
    bytes::PutU16(s, item);
    bytes::PutU16(s, flag);
    return s + Xy(x, y);
}

std::string DropEntry(int32_t id, uint16_t item, uint16_t value, uint16_t x, uint16_t y, uint8_t uses = 1) {
    return Id(id) + ItemEntry(item, value, x, y, uses);
}

TEST_F(GroundItems, TheListReplacesTheGroundAndAnswersTheProbeOnce) {
    const SharedKeys& k = TheSharedKeys();
    // The middle entry has item 0 and is skipped, so three entries leave two items on the ground.
    HandleGroundItems(ItemEntry(20001, 2, 10, 10) + ItemEntry(0, 0, 11, 11) + ItemEntry(45001, 4, 12, 12));
    EXPECT_EQ(ground().Count(), 2);
    EXPECT_TRUE(Sent().empty());

    // An entry at the probe's coordinates is a question, not an item: it is not laid down, but the
    // previous list is still replaced. Its item and value fields, 0x1234 and 0x5678, come back in
    // the reply followed by two shared key words.
    HandleGroundItems(ItemEntry(0x1234, 0x5678, k.groundProbeX, k.groundProbeY));
    EXPECT_EQ(ground().Count(), 0);
    std::string reply(1, char(k.groundProbeReplyType));
    for (uint16_t w : {uint16_t(0x1234), uint16_t(0x5678), k.groundProbeReply1, k.groundProbeReply2})
        bytes::PutU16(reply, w);
    EXPECT_EQ(Sent(), std::vector<std::string>{reply});

    HandleGroundItems("");
    EXPECT_EQ(ground().Count(), 0);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(GroundItems, ADamagedListKeepsTheEntriesBeforeItsCutEnd) {
    // The second entry is cut to 6 of its 9 bytes. Entries are applied as they are read, so the
    // first one is already on the ground when the exception is thrown.
    const std::string body = ItemEntry(20001, 2, 10, 10) + ItemEntry(45001, 4, 12, 12).substr(0, 6);
    EXPECT_THROW(HandleGroundItems(body), RangeError);
    EXPECT_EQ(ground().Count(), 1);
    // The cuts are 1 and 8 bytes, the longer one just below a whole 9-byte entry. The refusal
    // needs four bytes of coordinates, so it gets 1 and 3.
    for (const std::string& cut : {std::string("\x01"), std::string(8, '\x01')}) {
        EXPECT_THROW(HandlePickUpDone(cut), RangeError);
        EXPECT_THROW(HandleItemGone(cut), RangeError);
        EXPECT_THROW(HandleCorpseRefused(cut.substr(0, 3)), RangeError);
    }
}

TEST_F(GroundItems, TheListStopsAtItsCapacityAndReusesFreedSlots) {
    std::string body;
    for (int i = 0; i < Tzor_GdItemManager::Capacity + 5; ++i)
        body += ItemEntry(20001, 0, uint16_t(i), 1);
    // Each entry has its own x, so entry 7 can later be removed by its place. The five entries
    // past the capacity are dropped without an exception.
    HandleGroundItems(body);
    EXPECT_EQ(ground().Count(), Tzor_GdItemManager::Capacity);
    EXPECT_EQ(ground().AddItem(20001, 0, 1, 1, 1), -1);
    HandleItemsRemoved(ItemEntry(20001, 0, 7, 1));
    // Slot 7 is the one gap, and the new item takes it; slot numbers of the other items do not
    // move.
    EXPECT_EQ(ground().AddItem(45001, 0, 1, 3, 3), 7);
}

TEST_F(GroundItems, CorpsesArriveAreAddedRefusedAndGo) {
    HandleCorpses(CorpseEntry(OwnId, 700, 0, 5, 5) + CorpseEntry(9, 0, 0, 6, 6) +
                  CorpseEntry(9, 701, 0, 7, 7));
    ASSERT_EQ(bodies().bodies.size(), 2u);
    HandleCorpsesAdded(CorpseEntry(10, 702, 0, 8, 8));
    EXPECT_EQ(bodies().bodies.size(), 3u);
    // The refusal carries just a place, and the corpse found there decides the notice: the
    // player's own at 5,5 was too heavy, the foreign one at 7,7 was not allowed. Nothing lies at
    // 1,1, so that call stays silent.
    HandleCorpseRefused(Xy(5, 5));
    HandleCorpseRefused(Xy(7, 7));
    HandleCorpseRefused(Xy(1, 1));
    EXPECT_EQ(Notices(), (std::vector<std::string>{"负重不足无法捡取"_gbk, "你无权捡取此尸体"_gbk}));
    // An odd value names a corpse; type 17 names its owner too.
    HandleItemsRemoved(ItemEntry(701, 1, 7, 7));
    HandleItemGone(DropEntry(10, 702, 1, 8, 8));
    HandleItemGone(DropEntry(99, 700, 1, 5, 5)); // another owner: stays
    ASSERT_EQ(bodies().bodies.size(), 1u);
    EXPECT_EQ(bodies().bodies[0].item, 700);
    HandleCorpses("");
    EXPECT_TRUE(bodies().bodies.empty());
}

TEST_F(GroundItems, ThePlayersDropIsConfirmedInTheBagAndOnTheGround) {
    role().AddItem(20001, 0, 19, 1); // waiting to be dropped
    role().AddItem(58397, 0, 0, 1);
    role().AddItem(58397, 0, 19, 1);
    HelperState().bonusTotals[1] = 100;
    // Two copies of 58397 are in the bag, one free and one with mark 19. The confirmation takes
    // the marked one, so the bonus that depends on carrying the item stays.
    HandleItemsDropped(DropEntry(OwnId, 20001, 0, 3, 4) + DropEntry(OwnId, 58397, 0, 3, 5));
    EXPECT_EQ(Held(20001), 0);
    EXPECT_EQ(ground().Count(), 2);
    EXPECT_EQ(HelperState().bonusTotals[1], 100); // one 58397 is still carried
    // The remaining copy has mark 0 and not 19, yet the confirmation still takes it out. With the
    // last copy gone the bonus falls to 0.
    HandleItemsDropped(DropEntry(OwnId, 58397, 0, 3, 6));
    EXPECT_EQ(Held(58397), 0);
    EXPECT_EQ(HelperState().bonusTotals[1], 0);
    // A corpse dropped by the player leaves the bag alone.
    role().AddItem(20001, 0, 19, 1);
    // The value 1 is odd, which makes the first entry a corpse. The second has item 0 and adds
    // nothing, so one body results.
    HandleItemsDropped(DropEntry(OwnId, 20001, 1, 9, 9) + DropEntry(OwnId, 0, 0, 1, 1));
    EXPECT_EQ(Held(20001, 19), 1);
    EXPECT_EQ(bodies().bodies.size(), 1u);
}

TEST_F(GroundItems, PickUpsAreConfirmedCancelledOrLostWithTheList) {
    HandleGroundItems(ItemEntry(58397, 0, 1, 1) + ItemEntry(20001, 0, 2, 2) + ItemEntry(45001, 0, 3, 3));
    // The player's pick-ups wait on the ground and in the bag.
    for (auto [item, slot] : {std::pair{58397, 0}, {20001, 1}, {45001, 2}}) {
        ground().MarkPickUpPending(slot);
        ASSERT_EQ(ground().Items()[size_t(slot)].item, item);
    }
    // Confirming clears the waiting mark 3 in the bag and brings the item's bonus in, from nothing
    // to 100.
    HandlePickUpDone(ItemEntry(58397, 0, 1, 1));
    EXPECT_EQ(HelperState().bonusTotals[1], 100);
    EXPECT_EQ(Held(58397, 3), 0);
    HandlePickUpFailed(ItemEntry(20001, 0, 2, 2));
    EXPECT_EQ(Held(20001), 0);
    EXPECT_EQ(ground().Count(), 2); // the failed one lies again
    // A new list ends the last pending pick-up unconfirmed: its placeholder loses its mark.
    HandleGroundItems("");
    EXPECT_EQ(Held(45001, 3), 0);
    EXPECT_EQ(Held(45001, 0), 1);
}

TEST_F(GroundItems, LootRightsNameThePlayer) {
    auto& players = the<Tzor_PlayerManager>();
    players.GetPlayer(players.AddPlayer(321))->name = "ann";
    // Value 1 grants the right and 2 withdraws it; 3 and 0 give no notice. An id that belongs to
    // no listed player, 4444 below, is silent too.
    for (uint8_t v : {1, 2, 3, 0})
        HandleLootRight(Id(321) + std::string(1, char(v)));
    HandleLootRight(Id(4444) + "\x01");
    EXPECT_EQ(Notices(), (std::vector<std::string>{"ann" + "授权你捡取他尸体上的物品"_gbk,
                                                   "ann" + "取消授权你捡取他尸体上的物品"_gbk}));
}

} // namespace
