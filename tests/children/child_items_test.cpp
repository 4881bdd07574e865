// The own child's items, equipment and supplies, its work requests, and the travelling children's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "sea/dask_boatmanager.h"
#include "base/frametick.h"
#include "base/global.h"
#include "handlers/child_messages.h"
#include "handlers/routing.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/child_route_files.h"
#include "support/wire_fake_socket.h"
#include "world/children/child_manager.h"
#include "world/children/child_route.h"
#include "world/children/kid_manager.h"
#include "world/map_drawlist.h"
#include "sea/sea_deck.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace child_items_test {

// Tests the own child's bag, equipment, supplies and work orders, and the records of travelling
// children, through the managers and the server messages that change them. ChildItems sets up the
// global managers with one own character and its child and collects the commands the client
// queues; Travellers adds the routes and the travel records. Messages enter through
// HandleChildMessage with the sub-code as an argument, or through RouteMessage with the sub-code
// as the first payload byte. A child's id is its parent's id plus IdOffset, which links players,
// characters, children and records. Tests move time forward by adding to FrameTick.
constexpr int32_t OwnId = 7;
constexpr int32_t OwnChildId = OwnId + TDask_ChildMan::IdOffset;

// Only item and kind must be given. Fields left out are 0, which here means no weight, no effect
// and no default uses.
struct ItemSpec {
    uint16_t item;
    uint8_t kind;
    uint8_t weight = 0;
    int32_t effectCode = 0, effectAmount = 0;
    int32_t effect2Code = 0, effect2Amount = 0;
    uint8_t usesMax = 0;
};

// Kinds: 1 -> group 1, 12 -> group 2, 20 -> group 3, 34 -> group 4, 40 -> none.
const std::vector<ItemSpec> Items = {
    {100, 1, 3}, {200, 12, 5}, {300, 20, 7}, {400, 34, 2}, {500, 40, 1},
    {45010, 20}, {45023, 20}, {45014, 20}, {45026, 20}, {45001, 20}, {45002, 20}, {44201, 20, 0, 0, 0, 0, 0, 9},
    {44203, 20},
    // Supplies restoring inner force (attribute 27), the last one by its second effect.
    {601, 20, 0, 27, 30}, {602, 20, 0, 27, 100}, {603, 20, 0, 5, 1, 27, 40}, {604, 20, 0, 5, 50},
};

// Builds the binary record the item table reads. The effects are two pairs of code and amount,
// four bytes each and low byte first, at offsets 0, 4, 8 and 12 from itemrec::Effects.
std::string Record(const ItemSpec& s) {
    std::string r(ItemRecordSize, '\0');
    r[1] = 'x';
    bytes::SetLE(r, itemrec::Number, s.item, 2);
    r[itemrec::Kind] = static_cast<char>(s.kind);
    bytes::SetLE(r, itemrec::Effects, static_cast<uint32_t>(s.effectCode), 4);
    bytes::SetLE(r, itemrec::Effects + 4, static_cast<uint32_t>(s.effectAmount), 4);
    bytes::SetLE(r, itemrec::Effects + 8, static_cast<uint32_t>(s.effect2Code), 4);
    bytes::SetLE(r, itemrec::Effects + 12, static_cast<uint32_t>(s.effect2Amount), 4);
    r[itemrec::UsesMax] = static_cast<char>(s.usesMax);
    r[itemrec::Weight] = static_cast<char>(s.weight);
    return r;
}

// The five-byte form in which messages name a stack: item, value, uses. Item 601 with value 1 and
// 4 uses becomes 59 02 01 00 04, since 601 is hex 0259.
std::string ItemEntry(uint16_t item, uint16_t value, uint8_t uses) {
    std::string s;
    bytes::PutU16(s, item);
    bytes::PutU16(s, value);
    bytes::PutU8(s, uses);
    return s;
}

std::string Hex(std::string_view s) {
    std::string out;
    char b[4];
    // The loop variable is unsigned so that a byte above 127 prints as two digits instead of a
    // sign-extended number. Two digits, a space and the terminator exactly fill the four-character
    // buffer.
    for (unsigned char c : s) {
        std::snprintf(b, sizeof b, "%02X ", c);
        out += b;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

// The members are built in the order they are declared and destroyed in reverse. link must come
// before commute, which takes its factory, and view comes after the commute it refers to.
class ChildItems : public ::testing::Test {
protected:
    void SetUp() override {
        FrameTick = 200'000;
        men->ownId = OwnId;
        men->AddMan(OwnId);
        men->OwnCharacter()->mapNumber = 1000;
        scene->sceneNumber = 1000;
        // Records are numbered from 1, so entry i of the list becomes record i + 1.
        for (size_t i = 0; i < Items.size(); ++i) table->SetRecord(static_cast<int32_t>(i + 1), Record(Items[i]));
        kids->AddChild(OwnChildId);
        // The work tests measure their distances from this spot, (400, 300).
        kids->ownChild->PlaceAt(400, 300, 4);
    }
    void TearDown() override {
        // Tests install hooks that refer to their own local variables, so the hooks must be gone
        // before the next test runs.
        TheChildHooks() = {};
        TheKidHooks() = {};
    }
    // Group and slot count from 0 here, so group 3 is Slot(2, ...).
    ChildItemSlot& Slot(int g, int i) { return kids->itemGroups[static_cast<size_t>(g)][static_cast<size_t>(i)]; }

    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> map;
    Made<Tzor_ItemTable> table;
    Made<TDask_ChildManager> kids;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Tzor_CommuteTestView view{*commute};
    CapturedNotices notices;
    // The child commands (164) the client queued so far, as "sub-code: payload".
    std::vector<std::string>& Sent() {
        for (const std::string& m : view.TakeOutgoing())
            if (m.size() >= 2 && static_cast<uint8_t>(m[0]) == 164)
                sentLog.push_back(std::to_string(static_cast<uint8_t>(m[1])) + ": " + Hex(std::string_view(m).substr(2)));
        return sentLog;
    }
    std::vector<std::string> sentLog;
};

TEST_F(ChildItems, StacksSortIntoTheirKindsGroupAndTotalsCountStacksAndEquipmentUpToSlotEight) {
    for (uint16_t item : {100, 200, 300, 400, 500, 300}) kids->AddItem(item, 1, 2);
    EXPECT_EQ(Slot(0, 0).item, 100);
    EXPECT_EQ(Slot(1, 0).item, 200);
    EXPECT_EQ(Slot(2, 0).item, 300);
    EXPECT_EQ(Slot(2, 1).item, 300);
    EXPECT_EQ(Slot(3, 0).item, 400);
    EXPECT_EQ(kids->CountItems(300, 2), 2);
    EXPECT_EQ(kids->CountItems(500, 2), 0);  // a kind without a group is never stored
    // One stack each of 100, 200 and 400 and two of 300 make 24. Item 500 adds nothing, as it was
    // never stored.
    EXPECT_EQ(kids->TotalItemWeight(), 3 + 5 + 7 + 7 + 2);
    kids->equipment[7].item = 100;  // slot 8
    kids->equipment[8].item = 100;  // slot 9 is not counted
    // Five stacks in the groups plus the equipment in slot 8 make 6.
    EXPECT_EQ(kids->CountUsedSlots(), 6);

    // A full group drops the next stack.
    for (int i = 0; i < TDask_ChildManager::GroupSlots; ++i) kids->AddItem(100, static_cast<int16_t>(i), 0);
    EXPECT_EQ(kids->CountItems(100, 0), TDask_ChildManager::GroupSlots - 1);

    // Loading a block with no items leaves every group empty.
    std::array<ChildItemSlot, 308> none{};
    kids->LoadItems(none.data(), 307);
    // The one slot still in use is the equipment in slot 8; loading the items does not touch what
    // is worn.
    EXPECT_EQ(kids->CountUsedSlots(), 1);
}

TEST_F(ChildItems, TakingFindsTheMatchingStackAndWorkItemsGoByFewestUses) {
    kids->AddItem(45014, 1, 9);
    kids->AddItem(45014, 2, 3);
    kids->AddItem(45014, 3, 3);
    // The call names the stack with 9 uses, yet for a work item the one with the fewest uses goes.
    // Two stacks have 3 uses, and the earlier one is taken. Its slot stays empty until
    // CompactItems closes the gap.
    kids->TakeItem(1, 45014, 9, 1);  // names the first stack, takes the one with fewest uses
    EXPECT_EQ(Slot(2, 0).item, 45014);
    EXPECT_EQ(Slot(2, 1).item, 0);
    EXPECT_EQ(Slot(2, 2).item, 45014);

    kids->AddItem(300, 5, 1);
    kids->AddItem(300, 5, 1);
    kids->TakeItem(3, 300, 1, 5);  // nothing marked 18
    EXPECT_EQ(kids->CountItems(300, 1), 2);
    kids->SetItemMark(300, 5, 16, 1);
    // Match 2 goes by mark 16 alone: uses and value are passed as 0 although the marked stack has
    // 1 and 5.
    kids->TakeItem(2, 300, 0, 0);
    EXPECT_EQ(kids->CountItems(300, 1), 1);
    kids->TakeItem(7, 300, 1, 5);  // an unknown match removes nothing
    EXPECT_EQ(kids->CountItems(300, 1), 1);
    // The new uses come before the old ones: the stack with value 5 and 1 use now has 8.
    kids->SetItemUses(300, 5, 8, 1);
    EXPECT_EQ(kids->CountItems(300, 8), 1);

    // Closing the gaps keeps the order of the stacks that remain.
    kids->CompactItems();
    EXPECT_EQ(Slot(2, 0).item, 45014);
    EXPECT_EQ(Slot(2, 1).item, 45014);
    EXPECT_EQ(Slot(2, 2).item, 300);
    EXPECT_EQ(Slot(2, 3).item, 0);
}

// The slot at the end counts from 1, as the server sends it.
std::string EquipMessage(int32_t id, uint16_t item, uint16_t value, uint8_t uses, uint8_t slot) {
    std::string s;
    bytes::PutI32(s, id);
    s += ItemEntry(item, value, uses);
    bytes::PutU8(s, slot);
    return s;
}

TEST_F(ChildItems, EquippingReturnsTheWornStackFirstAndSlotsOutsideOneToNineAreDropped) {
    kids->AddItem(100, 4, 1);
    kids->AddItem(200, 6, 2);
    // Mark 18 is the one TakeItem asks for with match 3. The stack is marked before the server's
    // answer arrives, and message 71 then moves it out of the bag.
    kids->SetItemMark(100, 4, 18, 1);
    HandleChildMessage(71, EquipMessage(OwnChildId, 100, 4, 1, 3));
    EXPECT_EQ(kids->equipment[2].item, 100);
    // Slot 3 of the message is index 2 in the manager's equipment and index 1 in the child's shown
    // equipment.
    EXPECT_EQ(kids->ownChild->shownEquipment[1].item, 100);
    EXPECT_EQ(Slot(0, 0).item, 0);

    kids->SetItemMark(200, 6, 18, 2);
    HandleChildMessage(71, EquipMessage(OwnChildId, 200, 6, 2, 3));
    EXPECT_EQ(kids->equipment[2].item, 200);
    EXPECT_EQ(Slot(0, 0).item, 100);  // the old stack is back
    EXPECT_EQ(Slot(1, 0).item, 0);

    // Slots count from 1, so 0 would give index -1 and 10 would point past the ninth. Both
    // messages must leave the bag and the worn item alone for such values.
    for (uint8_t slot : {0, 10, 255}) {
        HandleChildMessage(71, EquipMessage(OwnChildId, 100, 4, 1, slot));
        HandleChildMessage(72, EquipMessage(OwnChildId, 200, 6, 2, slot));
    }
    EXPECT_EQ(Slot(0, 0).item, 100);
    EXPECT_EQ(kids->CountItems(200, 2), 0);

    HandleChildMessage(72, EquipMessage(OwnChildId, 200, 6, 2, 3));
    EXPECT_EQ(kids->equipment[2].item, 0);
    EXPECT_EQ(kids->ownChild->shownEquipment[1].item, 0);
    EXPECT_EQ(kids->CountItems(200, 2), 1);
}

TEST_F(ChildItems, ItemMessagesFollowTheServerAndMoveStacksFromAndToTheBag) {
    // The parent's bag: one stack as it lies, one offered (state 20) to somebody.
    Made<Tzor_Role> role;
    // The arguments are item, value, state and uses.
    role->AddItem(100, 1, 0, 1);
    role->AddItem(300, 2, 20, 2);
    ASSERT_EQ(role->CountItemSlots(100) + role->CountItemSlots(300), 2);

    // Both complete entries leave the parent's bag, whatever their state, before the two stray
    // bytes at the end are ignored. Message 70 then moves one stack back.
    HandleChildMessage(69, ItemEntry(100, 1, 1) + ItemEntry(300, 2, 2) + "\x01\x02");  // a cut tail
    EXPECT_EQ(role->CountItemSlots(100), 0);
    EXPECT_EQ(role->CountItemSlots(300), 0);
    HandleChildMessage(70, ItemEntry(100, 1, 1));
    EXPECT_EQ(role->CountItemSlots(100), 1);
    EXPECT_EQ(Slot(0, 0).item, 0);

    // The length is given because a literal beginning with a zero byte would otherwise make an
    // empty string.
    std::string added("\x00", 1);
    bytes::PutU16(added, 44201);
    bytes::PutU16(added, 3);
    HandleChildMessage(74, added);
    EXPECT_EQ(kids->CountItems(44201, 9), 3);  // the item's default uses

    // The stack to be removed carries mark 16 before message 75 arrives. Three equal stacks lie in
    // the bag and just one is taken.
    kids->SetItemMark(44201, 0, 16, 9);
    std::string removed;
    bytes::PutI32(removed, 1234);
    removed += '\x00';
    HandleChildMessage(75, removed + ItemEntry(44201, 0, 9));
    // The first four bytes of message 75 are the new amount of money, which is stored in attribute
    // 60 and not added to it.
    EXPECT_EQ(role->Attr(60), 1234);
    EXPECT_EQ(kids->CountItems(44201, 9), 2);

    std::string uses;
    bytes::PutU16(uses, 300);
    bytes::PutU16(uses, 2);
    // Old uses, then new uses: the stack of 300 with 2 uses becomes one with 5, and message 93
    // below can only find it under the new number.
    uses += "\x02\x05";
    HandleChildMessage(98, uses);
    EXPECT_EQ(kids->CountItems(300, 5), 1);
    HandleChildMessage(93, ItemEntry(300, 2, 5));
    EXPECT_EQ(kids->CountItems(300, 5), 0);
    HandleChildMessage(90, std::string(1, '\x01'));
    // A 2 leaves the setting at 0, so not every non-zero byte switches it on.
    HandleChildMessage(91, std::string(1, '\x02'));
    EXPECT_EQ(kids->keepAll, 1);
    EXPECT_EQ(kids->pickAll, 0);
}

// A fixed-layout body that ends inside a field ends the message before the child, the purse or the
// settings change (a cut money field used to empty the purse).
TEST_F(ChildItems, ACutBodyThroughTheRoutingTableChangesNothing) {
    Made<Tzor_Role> role;
    role->SetAttribute(60, 500);
    kids->keepAll = 1;
    // This stack fits the cut equip message, so the empty slot afterwards cannot come from a
    // missing item.
    kids->AddItem(100, 4, 1);
    const std::string equip = EquipMessage(OwnChildId, 100, 4, 1, 3);
    const std::string cases[] = {
        std::string("\x4B\x10\x27", 3),                          // 75: half of the money field
        std::string(1, '\x5A'),                                    // 90: no flag
        "\x5C" + ItemEntry(300, 2, 5).substr(0, 4),                // 92: an entry without its uses
        "\x62" + std::string("\x2C\x01\x02\x00\x02", 5),          // 98: no new uses
        "\x47" + equip.substr(0, equip.size() - 1),                // 71: no slot
        "\x49" + std::string(23, '\x01'),                          // 73: 23 of the 24 setting bytes
    };
    // All payloads run against the same state, so a partial change by one of them would also show
    // in those after it. Message 69 tolerates a cut tail because it is a list; these bodies have
    // fixed fields and must raise.
    for (const std::string& payload : cases) {
        EXPECT_THROW(RouteMessage(191, payload), RangeError) << Hex(payload);
        EXPECT_EQ(role->Attr(60), 500) << Hex(payload);
        EXPECT_EQ(kids->keepAll, 1) << Hex(payload);
        EXPECT_EQ(kids->CountItems(300, 5), 0) << Hex(payload);
        EXPECT_EQ(kids->equipment[2].item, 0) << Hex(payload);
        EXPECT_EQ(kids->ordinarySkills[0], 0) << Hex(payload);
    }
}

// group3 is the bag before the call, sent the commands expected in order, and left the items still
// lying in group 3 afterwards.
struct SupplyCase {
    const char* what;
    std::vector<ChildItemSlot> group3;
    int32_t current, threshold;
    std::vector<std::string> sent;
    std::vector<uint16_t> left;
};

TEST_F(ChildItems, SuppliesStopAtTheThresholdAndEachStackIsAskedForWithItsOwnValue) {
    // In the first case the value climbs from 10 to 40 and 70 with two stacks of 601; 602 would
    // lift it to 170, past 75, and stays. In the second case 602 comes first and is used although
    // 10 + 100 passes 50. In the third 30 + 30 + 40 = 100 never reaches 500, so all go. The 27
    // before each colon is the message sub-code, not the attribute.
    const std::vector<SupplyCase> cases = {
        {"the crossing stack after others stays",
         {{601, 1, 4}, {604, 1, 4}, {601, 2, 4}, {602, 3, 4}}, 10, 75,
         {"27: 59 02 01 00 04", "27: 59 02 02 00 04"}, {604, 602}},
        {"a first stack that crosses is used",
         {{602, 1, 4}, {601, 1, 4}}, 10, 50, {"27: 5A 02 01 00 04"}, {601}},
        {"equal stacks are asked for once each",
         {{601, 7, 4}, {601, 7, 4}, {603, 1, 1}}, 0, 500,
         {"27: 59 02 07 00 04", "27: 59 02 07 00 04", "27: 5B 02 01 00 01"}, {}},
        {"no supply", {{604, 1, 4}, {300, 1, 1}}, 0, 50, {}, {604, 300}},
    };
    for (const SupplyCase& c : cases) {
        kids->ClearItems();
        // Sent first collects what the previous case still had queued, and only then is the log
        // emptied; clearing sentLog alone would let old commands turn up in this case.
        Sent().clear();
        for (const ChildItemSlot& s : c.group3) kids->AddItem(s.item, s.value, s.uses);
        EXPECT_EQ(kids->UseSupplies(27, c.current, c.threshold), !c.sent.empty()) << c.what;
        EXPECT_EQ(Sent(), c.sent) << c.what;
        std::vector<uint16_t> left;
        for (const ChildItemSlot& s : kids->itemGroups[2])
            if (s.item) left.push_back(s.item);
        EXPECT_EQ(left, c.left) << c.what;
    }
}

// ---- work ----

TEST_F(ChildItems, WoodWorkInAreaThreeSendsTheFirstCarriedAxe) {
    kids->AddItem(45023, 0, 1);
    // 45010 is added second and still gets sent, so the search follows the order of the tool list
    // and not that of the bag.
    kids->AddItem(45010, 0, 1);
    kids->workKind = 1;
    // The work point is the position plus the offset, 300 + 100 and 250 + 50, which is exactly
    // where the child stands.
    kids->StartWorkAt(400 - 100, 300 - 50, 100, 50, 3);
    // The payload is work kind 1, area 3 and the tool, low byte first: D2 AF is 45010.
    ASSERT_EQ(Sent(), (std::vector<std::string>{"16: 01 03 D2 AF"}));
    EXPECT_EQ(kids->ownChild->workArea, 3);
    EXPECT_EQ(kids->ownChild->workItem, 45010);

    // Areas the work places cannot hold send nothing and keep the kind.
    for (int32_t area : {-1, 0, 21, 300}) kids->StartWorkAt(300, 250, 100, 50, area);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(kids->workKind, 1);
}

TEST_F(ChildItems, FarmingNamesTheFirstToolAndSeedsAndRefusalsExplainThemselves) {
    kids->workKind = 4;
    kids->AddItem(44203, 0, 1);
    kids->StartWorkAt(400, 300, 0, 0, 2);
    EXPECT_EQ(notices.texts.back(), "小孩身上没有此技能的工具"_gbk);  // seeds but no tool
    // A refusal sets the work kind back to 0, so it has to be chosen again before the next try.
    EXPECT_EQ(kids->workKind, 0);

    kids->workKind = 4;
    kids->AddItem(45026, 0, 1);
    kids->AddItem(44201, 0, 1);
    kids->StartWorkAt(400, 300, 0, 0, 2);
    // After kind 4 and area 2 come two items: D6 AF is tool 45014 and A9 AC is seed 44201. The bag
    // also holds seed 44203, which was added earlier, so here too the list decides and not the
    // bag.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"16: 04 02 D6 AF A9 AC"}));  // 45014 even with 45026

    // The kind need not be set again, because the successful start above kept it at 4.
    kids->ClearItems();
    kids->AddItem(45026, 0, 1);
    kids->StartWorkAt(400, 300, 0, 0, 2);
    EXPECT_EQ(notices.texts.back(), "没有种子"_gbk);

    kids->workKind = 1;
    kids->AddItem(45010, 0, 1);
    // The point is 200 to the right of the child, beyond the reach of 130 that 45010 has.
    kids->StartWorkAt(400 + 200, 300, 0, 0, 2);
    EXPECT_EQ(notices.texts.back(), "距离太远，无法工作"_gbk);
    EXPECT_EQ(kids->workKind, 0);
}

TEST_F(ChildItems, ReachIsInclusiveAndDependsOnTheItem) {
    struct Case {
        int32_t item, dx, dy;
        bool in;
    };
    // The distance is a straight line: 66 across and 88 down make exactly 110, which still counts
    // for 45014. Item 100 is no work item and has no reach at all, not even at distance 0.
    const Case cases[] = {
        {44201, 110, 0, true}, {44201, 111, 0, false}, {45014, 66, 88, true}, {45010, 130, 0, true},
        {45010, 131, 0, false}, {45001, 200, 0, true}, {45001, 201, 0, false}, {45002, 230, 0, true},
        {45002, 231, 0, false}, {100, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kids->IsWithinWorkRange(400 - 30 + c.dx, 300 - 20 + c.dy, c.item, 30, 20), c.in)
            << c.item << " at " << c.dx << "," << c.dy;
}

TEST_F(ChildItems, AnotherChildsWorkPlaceShowsItsStagesAndIsTakenAgainAfterSevenSteps) {
    std::vector<std::string> plot;
    TheChildHooks().setPlotUsed = [&](uint8_t area, uint8_t v) { plot.push_back(std::to_string(area) + ":" + std::to_string(v)); };
    TheChildHooks().plantSeed = [&](int32_t, uint8_t, uint16_t) { plot.push_back("seed"); };
    TheKidHooks().setPlotFlag = [&](uint8_t) { plot.push_back("flag"); };
    kids->AddChild(60);
    TDask_ChildMan& other = *kids->FindChild(60);
    other.workArea = 4;
    other.StartWork();
    // Drops what StartWork itself reported, so that only the timed steps are compared.
    plot.clear();
    // Exactly 3200 is still too early. The time stays on the clock, so the first 3201 added in the
    // loop sets off one step.
    FrameTick += 3200;
    other.TickWork();  // not yet: the step needs more than 3.2 s
    EXPECT_TRUE(plot.empty());
    for (int i = 0; i < 7; ++i) {
        FrameTick += 3201;
        other.TickWork();
    }
    // Stages 2 to 6 follow one another, 0 frees the plot, and the seed with stage 1 takes it again
    // for the next round.
    EXPECT_EQ(plot, (std::vector<std::string>{"flag", "4:2", "4:3", "4:4", "4:5", "4:6", "4:0", "seed", "4:1"}));

    // Areas outside the plots animate nothing.
    plot.clear();
    other.workArea = 21;
    for (int i = 0; i < 8; ++i) {
        FrameTick += 3201;
        other.TickWork();
    }
    EXPECT_TRUE(plot.empty());
}

// ---- travellers ----

std::string TravelEntry(int32_t id, uint8_t state, uint16_t route, uint8_t seconds) {
    std::string s;
    bytes::PutI32(s, id);
    s += "\x02\x03";
    for (int i = 0; i < 3; ++i) bytes::PutU16(s, static_cast<uint16_t>(10 + i));
    s += '\x04';
    std::string name = "tour";
    name.resize(16, '\0');
    s += name;
    bytes::PutU8(s, state);
    bytes::PutU16(s, route);
    bytes::PutU8(s, seconds);
    bytes::PutU16(s, 0);
    return s;
}

class Travellers : public ChildItems {
protected:
    void SetUp() override {
        // The base set-up must run here as well, or there would be no own character, child or item
        // table.
        ChildItems::SetUp();
        routes->LoadLines(fixtures::ChildLineFile(fixtures::SampleRouteLines()));
        routes->LoadCityPoints(fixtures::CityChildFile(fixtures::SampleCityGroups()));
        routes->BuildCityRoutes();
    }
    Made<TChild_Route> routes{TChild_Route::Empty{}};
    Made<TDask_KidManager> travel;
};

TEST_F(Travellers, RecordsStopAt2800AndFreedOnesAreReused) {
    // Ids start at 1 and indices at 0, so id i lands in record i - 1 as long as nothing has been
    // freed.
    for (int32_t i = 1; i <= TDask_KidManager::Capacity; ++i)
        ASSERT_EQ(travel->StoreTravel(TravelEntry(i, 5, 121, 0)), i - 1);
    EXPECT_EQ(travel->StoreTravel(TravelEntry(99'999, 5, 121, 0)), -1);
    EXPECT_EQ(travel->IndexOfRecord(99'999), -1);
    EXPECT_EQ(travel->StoreTravel(TravelEntry(17, 6, 121, 9)), 16);  // a known id keeps its record
    travel->RemoveKid(17);
    // The freed record 16 goes to the next new id. Other records keep their index when one is
    // removed, so an index held elsewhere still fits.
    EXPECT_EQ(travel->StoreTravel(TravelEntry(99'999, 5, 121, 0)), 16);
    travel->RemoveKid(TDask_KidManager::Capacity);
    EXPECT_EQ(travel->Count(), TDask_KidManager::Capacity - 1);
    // Id 5 is known and a record is free, so the -1 can only come from the length of 34 bytes.
    EXPECT_EQ(travel->StoreTravel(TravelEntry(5, 5, 121, 0).substr(0, 34)), -1);  // a cut entry
}

TEST_F(Travellers, OnlyTravellersUnheardOfForMoreThan155SecondsGo) {
    travel->StoreTravel(TravelEntry(1, 5, 121, 0));
    travel->StoreTravel(TravelEntry(2, 6, 121, 0));
    travel->StoreTravel(TravelEntry(3, 0, 121, 0));
    // Exactly 155 seconds is still in time; one millisecond more is not. Record 3 has state 0, so
    // it is kept however old it gets, and it stays at index 2.
    FrameTick += 155'000;
    travel->RemoveStale();
    EXPECT_EQ(travel->Count(), 3);
    FrameTick += 1;
    travel->RemoveStale();
    EXPECT_EQ(travel->IndexOfRecord(1), -1);
    EXPECT_EQ(travel->IndexOfRecord(2), -1);
    EXPECT_EQ(travel->IndexOfRecord(3), 2);
}

TEST_F(Travellers, ATravellerStandsWhereItsSecondsTakeItCappedAt255) {
    KidRecord r;
    r.seconds = 250;
    r.tick = 1000;
    // Only whole seconds count: 4999 ms add 4 to 250. After 900 s the sum would be 1150 and is
    // held at 255.
    EXPECT_EQ(TDask_KidManager::SecondsAt(r, 1000 + 4'999), 254);
    EXPECT_EQ(TDask_KidManager::SecondsAt(r, 1000 + 900'000), 255);

    // Line 121: its first leg takes 130 s, then a waypoint every second.
    struct Case {
        uint32_t after;
        int32_t waypoint, x;
    };
    // Waypoint n lies at x = 6600 + 130 * (n - 1). One millisecond before the first leg ends the
    // child is still at waypoint 1, then at 2 with x 6730. After 900 s it stands at waypoint 19
    // with x 8940.
    const Case cases[] = {{129'999, 1, 6600}, {130'000, 2, 6730}, {900'000, 19, 6600 + 130 * 18}};
    const int32_t id = 40 + TDask_ChildMan::IdOffset;
    for (const Case& c : cases) {
        // Takes away the child of the previous case, so that ShowTraveller has to place a new one
        // from the record.
        kids->RemoveChild(id);
        const uint32_t stored = FrameTick;
        const int32_t index = travel->StoreTravel(TravelEntry(id, 5, 121, 0));
        FrameTick = stored + c.after;
        travel->ShowTraveller(index, 1);
        TDask_ChildMan* child = kids->FindChild(id);
        ASSERT_NE(child, nullptr) << c.after;
        EXPECT_EQ(child->waypoint, c.waypoint) << c.after;
        EXPECT_EQ(child->x, c.x) << c.after;
        // Turns the clock back, so each case stores its record at the same moment.
        FrameTick = stored;
    }
}

TEST_F(Travellers, TravelListsShowTravellersOfThisRegionOnly) {
    std::string list("\x02\x00", 2);
    // The count in front says two entries, so the zero bytes behind them must not become a third
    // record.
    list += TravelEntry(50, 5, 121, 10) + TravelEntry(51, 5, 311, 10) + std::string(20, '\0');
    HandleChildMessage(101, list);
    EXPECT_EQ(travel->Count(), 2);
    ASSERT_NE(kids->FindChild(50), nullptr);
    // 10 seconds into a first leg of 130 the child has not got past waypoint 1.
    EXPECT_EQ(kids->FindChild(50)->waypoint, 1);
    EXPECT_EQ(kids->FindChild(51), nullptr);  // route of world map 3000

    // The route moves on to another region: the child leaves the map, its record stays.
    std::string update;
    bytes::PutI32(update, 50);
    bytes::PutU16(update, 642);
    HandleChildMessage(83, update);
    EXPECT_EQ(kids->FindChild(50), nullptr);
    EXPECT_EQ(travel->Record(travel->IndexOfRecord(50))->routeCode, 642);
}

TEST_F(Travellers, APlayerWhoLeavesTakesItsChildAndItsTravelRecordAlong) {
    // The roster names the parent; its sect id is unsigned.
    std::string roster;
    bytes::PutI32(roster, 60);
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break the letters d, a, d would become part of the length byte.
    roster += std::string("\x03" "dad" "\x00" "\x01\x02", 7);
    // 40000 does not fit a signed 16-bit number and would come out negative if the field were read
    // as one.
    bytes::PutU16(roster, 40000);
    bytes::PutU16(roster, 0);
    bytes::PutU16(roster, 0);
    RouteMessage(64, roster);
    ASSERT_NE(players->GetPlayer(players->IndexOfId(60)), nullptr);
    EXPECT_EQ(players->GetPlayer(players->IndexOfId(60))->sectId, 40000);

    const int32_t child = 60 + TDask_ChildMan::IdOffset;
    RouteMessage(191, std::string("\x65\x01\x00", 3) + TravelEntry(child, 5, 121, 10));
    ASSERT_NE(kids->FindChild(child), nullptr);
    ASSERT_GE(travel->IndexOfRecord(child), 0);

    std::string leaves;
    bytes::PutI32(leaves, 60);
    bytes::PutU8(leaves, 0);
    // Message 5 takes the player out of the directory, and with it the child on the map and its
    // travel record. A character that merely leaves the scene keeps the record.
    RouteMessage(5, leaves);
    EXPECT_EQ(players->IndexOfId(60), -1);
    EXPECT_EQ(kids->FindChild(child), nullptr);
    EXPECT_EQ(travel->IndexOfRecord(child), -1);
}

TEST_F(Travellers, ACharacterLeavingTheSceneTakesItsChildAlongAndTheOwnChildStays) {
    // Builds a minimal child entry: the id at offset 0 and the position (400, 300) at offsets 33
    // and 35, with everything else zero.
    auto childOf = [](int32_t parent) {
        std::string entry(TDask_ChildMan::EntryBytes, '\0');
        bytes::SetLE(entry, 0, parent + TDask_ChildMan::IdOffset, 4);
        bytes::SetLE(entry, 33, 400, 2);
        bytes::SetLE(entry, 35, 300, 2);
        return entry;
    };
    // Collects the ids of the children put on the draw list. The list items hold an index into the
    // manager, which can change when a child goes, so they are turned into ids for the comparison.
    auto drawn = [this] {
        MapDrawList list;
        kids->AddVisibleToDrawList(0, 0, list, 0);
        std::set<int32_t> ids;
        for (const MapDrawItem& e : list.Items()) ids.insert(kids->GetChild(e.value)->id);
        return ids;
    };
    for (int32_t parent : {40, 41}) {
        players->AddPlayer(parent);
        men->AddMan(parent);
    }
    // A child list (191 sub-code 82) names the own child and the children of two characters on the scene.
    RouteMessage(191, std::string("\x52\x03\x00", 3) + childOf(OwnId) + childOf(40) + childOf(41));
    const int32_t child40 = 40 + TDask_ChildMan::IdOffset, child41 = 41 + TDask_ChildMan::IdOffset;
    // The own child was in the message too but is not expected on this list.
    ASSERT_EQ(drawn(), (std::set<int32_t>{child40, child41}));

    std::string gone;
    bytes::PutI32(gone, 40);
    RouteMessage(98, gone);  // the character leaves the scene
    EXPECT_EQ(kids->FindChild(child40), nullptr);
    EXPECT_EQ(drawn(), std::set<int32_t>{child41});
    // The player is still known: the travel record stays for its return into view.
    EXPECT_GE(travel->IndexOfRecord(child40), 0);

    std::string died;
    bytes::PutI32(died, 41);
    died += std::string(8, '\0');  // no body left behind
    bytes::PutU16(died, 0);           // an empty bag
    died += std::string(50, '\0');   // the short entry
    RouteMessage(29, died);
    EXPECT_EQ(men->FindMan(41), nullptr);
    EXPECT_EQ(kids->FindChild(child41), nullptr);
    EXPECT_TRUE(drawn().empty());

    // The own child follows its parent from scene to scene and is never released with it.
    ASSERT_EQ(men->OwnCharacter()->hasChild, 1);
    std::string ownGone;
    bytes::PutI32(ownGone, OwnId);
    // The same message that released the child of character 40 must leave the own child in place
    // when it names the own id.
    RouteMessage(98, ownGone);
    EXPECT_NE(kids->ownChild, nullptr);
}

TEST_F(Travellers, AParentComingIntoViewBringsBackItsChildOnlyWhenMarkedAndAtHome) {
    std::string entry(TDask_ChildMan::EntryBytes, '\0');
    bytes::SetLE(entry, 0, 30 + TDask_ChildMan::IdOffset, 4);
    entry[29] = 0;
    travel->StoreEntry(entry);
    men->AddMan(30);
    men->FindMan(30)->x = 640;
    men->FindMan(30)->y = 480;
    EXPECT_EQ(travel->ShowChildOfMan(30), -1);  // unknown to the player directory
    // The directory has to know the parent and mark it as having a child. After that only the
    // travelling state 5 stands in the way, and state 0 lifts it.
    players->GetPlayer(players->AddPlayer(30))->hasChild = 1;
    travel->SetState(30 + TDask_ChildMan::IdOffset, 5);
    EXPECT_EQ(travel->ShowChildOfMan(30), -1);  // travelling
    travel->SetState(30 + TDask_ChildMan::IdOffset, 0);
    ASSERT_GE(travel->ShowChildOfMan(30), 0);
    const TDask_ChildMan* c = kids->ChildOfParent(30);
    ASSERT_NE(c, nullptr);
    // The child appears beside its parent and not at the position in its entry, which is all
    // zeros.
    EXPECT_LE(std::abs(c->x - 640) + std::abs(c->y - 480), 120);
}

TEST_F(Travellers, AChildBackBesideAParentAboardAShipSitsInItsBoatAndIsDrawnOnTheDeck) {
    constexpr int32_t Parent = 30, Child = Parent + TDask_ChildMan::IdOffset;
    players->AddPlayer(Parent);
    Tzor_Man& parent = *men->GetMan(men->AddMan(Parent));
    parent.PlaceAt(640, 480, 2);
    parent.displayX = 640;
    parent.displayY = 480;
    parent.ship = 77;
    // Away on a journey elsewhere, then back: the server ends the journey beside its parent.
    std::string list("\x01\x00", 2);
    // Route 311 belongs to another region, so the record is stored but no child appears on this
    // map.
    HandleChildMessage(101, list + TravelEntry(Child, 5, 311, 10));
    ASSERT_EQ(kids->FindChild(Child), nullptr);
    std::string back;
    bytes::PutI32(back, Child);
    HandleChildMessage(77, back);

    const TDask_ChildMan* c = kids->FindChild(Child);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->boat, 1);
    // The boat lies on a flattened circle round the parent: the vertical distance counts double,
    // so it is about 60 away sideways but only about 30 up or down. The tolerance of 3 allows for
    // rounding.
    EXPECT_NEAR(std::hypot(c->boatX - 640, 2.0 * (c->boatY - 480)), 60, 3);
    Made<TDask_BoatManager> boats;
    // The same number as the parent's ship, so the deck being drawn is the one the parent stands
    // on.
    boats->boardedShipId = 77;
    MapDrawList drawn;
    AddDeckFigures(drawn, 0, 0);
    const auto at = std::find_if(drawn.Items().begin(), drawn.Items().end(), [&](const MapDrawItem& e) {
        // The kind is compared as well as the value, because an index alone could also belong to a
        // figure of another kind.
        return e.kind == MapDrawKind::Child && e.value == kids->IndexOfChild(Child);
    });
    ASSERT_NE(at, drawn.Items().end());
    // The child is entered at its boat's position, with y as the primary sort key and x as the
    // secondary.
    EXPECT_EQ(std::pair(at->secondaryKey, at->primaryKey), std::pair(c->boatX, c->boatY));
}

// The ship flags of the characters in view (186/82, five-byte records) seat each parent's child in its
// boat or take it out; a byte other than 1 is 0, a character not in view is skipped, and a cut record
// raises after the records before it took effect.
TEST_F(Travellers, ShipFlagsFromTheServerSeatAParentsChildInItsBoat) {
    constexpr int32_t Parent = 30, Other = 31;
    men->AddMan(Parent);
    kids->AddChild(Parent + TDask_ChildMan::IdOffset);
    TDask_ChildMan& c = *kids->ChildOfParent(Parent);
    // Builds the body of message 186: sub-code 82, then an id of four bytes and a flag of one byte
    // per record, with no count in front. The reader can only tell the end by the length.
    auto flags = [](std::initializer_list<std::pair<int32_t, uint8_t>> records) {
        std::string body(1, '\x52');
        for (const auto& [id, flag] : records) {
            bytes::PutI32(body, id);
            body += static_cast<char>(flag);
        }
        return body;
    };
    // The character not in view comes first, so the test also shows that a skipped record still
    // uses up its five bytes; otherwise the parent's record would be read from the wrong place.
    RouteMessage(186, flags({{Other, 1}, {Parent, 1}}));
    EXPECT_EQ(c.boat, 1);
    EXPECT_EQ(men->FindMan(Parent)->crew, 1);
    RouteMessage(186, flags({{Parent, 2}}));
    EXPECT_EQ(c.boat, 0);
    // The tail has two of the five bytes. The boat was 0 before this call, so the 1 afterwards
    // comes from the complete record in front of the cut one.
    EXPECT_THROW(RouteMessage(186, flags({{Parent, 1}}) + "\x1E\x00"), RangeError);
    EXPECT_EQ(c.boat, 1);
}

}  // namespace child_items_test
