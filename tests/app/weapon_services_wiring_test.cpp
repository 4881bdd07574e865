// The stage's weapon tables as the wiring hands them to the windows and the battle commands, and the
// openers it wires; unwiring gives every slot back.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "account/feature_confirm.h"
#include "account/list_actions.h"
#include "app/item_families_wiring.h"
#include "app/itemuse_wiring.h"
#include "app/weapon_services_wiring.h"
#include "battle/command_buttons.h"
#include "events/events_slice.h"
#include "events/windows/gxo_online_laba.h"
#include "featurewin/npc_services.h"
#include "player/attribute_weapon_tables.h"
#include "player/guardians.h"
#include "player/rule_tables.h"
#include "player/item_use_frame.h"
#include "trade/windows/dask_bonus.h"
#include "trade/windows/dask_treasure.h"
#include "ui/zor_menuhandler.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/routing.h"
#include "itemwin/storage_grid.h"
#include "itemwin/zor_iteminfoform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/byte_list.h"
#include "support/scripted_role_host.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "world/event_services.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

struct WeaponServicesWiring : ::testing::Test {
    void SetUp() override {
        // Both hooks are set before the wiring runs, because it keeps the openFeature it finds:
        // names it does not know go on to that one, and unwiring puts it back. Set afterwards,
        // this lambda would replace the wired hook and no window would open.
        Tzor_ItemUse::Hooks().openFeature = [this](std::string_view what, uint16_t, int32_t) { passedOn.emplace_back(what); };
        Tzor_ItemUse::Hooks().closeBag = [this] { ++bagClosed; };
        WireWeaponServices();
    }
    std::vector<std::string> passedOn;
    int bagClosed = 0;
    void TearDown() override {
        // Unwiring comes first, since it puts the fixture's openFeature back; only then can the
        // hooks be emptied for good. Left in place, the lambdas would point at a fixture that is
        // gone, and the global tables would carry their records into the next test.
        UnwireWeaponServices();
        TheAttributeWeapons().first.Clear();
        TheAttributeWeapons().second.Clear();
        Tzor_ItemUse::Hooks().openFeature = nullptr;
        Tzor_ItemUse::Hooks().closeBag = nullptr;
    }
    // Overwrites bytes in place from offset at on and never lengthens the record, so the record
    // must already reach past the last byte written.
    static void Put(std::string& r, size_t at, std::initializer_list<int> bytes) {
        for (int b : bytes) r[at++] = static_cast<char>(b);
    }
};

TEST_F(WeaponServicesWiring, RaisedWeaponsAndGrantsReadTheStageTables) {
    // Numbers lie low byte first: 34 12 at offset 0 is the key 0x1234, and 10 27 at offset 18 is
    // 0x2710, the proficiency 10000. From offset 7 come the class 3, then kind and level in pairs
    // (11 with 9, 2 with 4), a byte not checked here, and the points 6 at offset 13.
    std::string& raised = TheAttributeWeapons().first.MutableRecord(2);
    Put(raised, 0, {0x34, 0x12});
    Put(raised, 7, {3, 11, 9, 2, 4, 0, 6});
    Put(raised, 18, {0x10, 0x27});
    const auto e = RaisedAttributeWeapon(2);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->key, 0x1234);
    EXPECT_EQ(e->classCode, 3);
    EXPECT_EQ(e->kinds, (std::array<uint8_t, 2>{11, 2}));
    EXPECT_EQ(e->levels, (std::array<uint8_t, 2>{9, 4}));
    EXPECT_EQ(e->points, 6);
    EXPECT_EQ(e->proficiency, 10000);
    EXPECT_FALSE(RaisedAttributeWeapon(1));  // a free place
    EXPECT_FALSE(RaisedAttributeWeapon(5));
    EXPECT_EQ(TheServiceHooks().attributeWeaponKey(2), std::optional<uint16_t>(0x1234));
    EXPECT_FALSE(TheServiceHooks().attributeWeaponKey(0));

    // The second table has its pair one byte later than the first: kinds at offsets 9 and 11, here
    // 1 and 4. These become commandA and commandB below.
    std::string& sect = TheAttributeWeapons().second.MutableRecord(20);
    Put(sect, 0, {0x21, 0x43});
    Put(sect, 9, {1, 0, 4});
    TheAttributeWeapons().second.MutableRecord(21)[0] = 7;  // another player's: not a grant of the own
    // Places count from 1 but the lists from 0, so record 2 is tokens[1] and record 20 is
    // weapons[19]. The lists keep their free places, which is why one filled record still gives 4
    // tokens, and record 21 falls outside the 20 weapons.
    const auto tokens = TheCommandButtonHooks().sectGrants(true);
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[1].value, 0x1234);
    EXPECT_EQ(tokens[1].commandA, 11);
    EXPECT_EQ(tokens[1].commandB, 2);
    const auto weapons = TheCommandButtonHooks().sectGrants(false);
    ASSERT_EQ(weapons.size(), 20u);
    EXPECT_EQ(weapons[19].value, 0x4321);
    EXPECT_EQ(weapons[19].commandA, 1);
    EXPECT_EQ(weapons[19].commandB, 4);
}

TEST_F(WeaponServicesWiring, AncientWeaponsAreReadFromTheirTable) {
    // The key 0x0102 is at offset 0 and the item number at offset 6, low byte first: 11182 is
    // 0x2BAE, written AE 2B. A free place answers with a pair of zeros, a place beyond the table
    // with no value, so callers must tell the two apart.
    std::string& ancient = TheAttributeWeapons().second.MutableRecord(5);
    Put(ancient, 0, {0x02, 0x01});
    Put(ancient, 6, {11182 & 0xFF, 11182 >> 8});
    EXPECT_EQ(TheServiceHooks().ancientWeapon(5), (std::optional<std::pair<uint16_t, uint16_t>>({0x0102, 11182})));
    EXPECT_EQ(TheServiceHooks().ancientWeapon(4), (std::optional<std::pair<uint16_t, uint16_t>>({0, 0})));  // free
    EXPECT_FALSE(TheServiceHooks().ancientWeapon(21));
    // TearDown unwires again, so a second call in a row has to work.
    UnwireWeaponServices();
    EXPECT_FALSE(TheServiceHooks().ancientWeapon);
}

TEST_F(WeaponServicesWiring, TheBagsItemUsesOpenTheirWindowsAndPassOtherNamesOn) {
    Made<Tzor_MenuHandler> windows;
    Tzor_ItemUse::Hooks().openFeature("TDask_Bonus", 58136, 2);
    ASSERT_NE(find<TDask_Bonus>(), nullptr);
    EXPECT_EQ(find<TDask_Bonus>()->mode, 7);
    Tzor_ItemUse::Hooks().openFeature("TDask_Bonus", 58116, 2);  // one exists: it stays as it is
    EXPECT_EQ(find<TDask_Bonus>()->mode, 7);
    Tzor_ItemUse::Hooks().openFeature("TDask_Treasure", 58100, -3);
    ASSERT_NE(find<TDask_Treasure>(), nullptr);
    EXPECT_EQ(find<TDask_Treasure>()->kind, 1);
    EXPECT_EQ(find<TDask_Treasure>()->seaArea, 6);
    // Three, not two: the second bonus use opened no new window but closed the bag all the same.
    EXPECT_EQ(bagClosed, 3);
    Tzor_ItemUse::Hooks().openFeature("street stall", 58257, 1);
    EXPECT_EQ(passedOn, std::vector<std::string>{"street stall"});
    find<TDask_Bonus>()->Close();
    find<TDask_Treasure>()->Close();
    windows->ProcessQueues();
    UnwireWeaponServices();
    Tzor_ItemUse::Hooks().openFeature("TDask_Bonus", 58006, 1);
    EXPECT_EQ(passedOn.back(), "TDask_Bonus");  // the use wired before is back
}

// The treasure maps used from the bag: a map of the spot-asking kind (37180) becomes the panel's pending
// item, which the dig of the server's spot repeats; the map item 58100 becomes the pending slot, which
// OK's item use names.
TEST_F(WeaponServicesWiring, TreasureMapUsesRecordWhatTheDigAndTheMapUseSend) {
    // Taken after SetUp, so this copy holds the hooks as the weapon wiring left them, which its
    // unwiring expects to find.
    const ItemUseHooks before = Tzor_ItemUse::Hooks();
    WireItemUse();
    WireItemFamilies();
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_ItemTable> items;
    items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(37180, "map", 30)));
    items->SetRecord(2, fixtures::ItemRecordBytes(fixtures::MakeItem(58100, "sea map", 30)));
    Made<Tzor_Role> role;
    ScriptedRoleHost host;
    std::vector<std::string> used;
    // The use of item 58100 arrives at this callback and not at the fake socket, so the test
    // watches both.
    host.sendUseRequest = [&](uint16_t item, uint16_t value, uint8_t uses, uint8_t count, int32_t) {
        used.push_back(std::to_string(item) + "/" + std::to_string(value) + "/" + std::to_string(uses) + " x" +
                       std::to_string(count));
    };
    // Slot 2 on an empty page gives length 3 but count 1, as length reaches to the last used slot
    // and gaps stay. Count rises on every call, so a slot must be filled only once.
    const auto put = [&](int32_t slot, uint16_t item, uint16_t value, uint8_t uses) {
        BagPage& page = role->Page(role->PageOfItem(item));
        page.slots[static_cast<size_t>(slot)] = InventorySlot{item, value, uses, 1, 0, 0};
        page.length = std::max(page.length, slot + 1);
        ++page.count;
    };
    Made<Tzor_ManManager> men;
    men->ownId = 77;
    men->AddMan(77);
    Tzor_Man& own = *men->OwnCharacter();
    // The same map and height as the spot the server names below: 4E 26 is map 9806, 20 22 is x
    // 8736 and 00 09 is y 2304. The character stands 150 to the right of it, and Confirm still
    // sends the dig.
    own.SetMap(9806);
    own.SetX(8736 + 150);
    own.SetY(2304);

    // Item 37180 is 0x913C, so it goes out as 3C 91, followed by the value as 07 01 and the uses
    // 4. The dig repeats these five bytes and differs only in its second byte, 9 for 8.
    put(2, 37180, 0x0107, 4);
    Tzor_ItemUse::UseBagItem(*role, role->PageOfItem(37180), 2);
    EXPECT_EQ(view.TakeOutgoing(), std::vector<std::string>{fixtures::ByteList({152, 8, 0x3C, 0x91, 0x07, 0x01, 4})});
    // The server's spot (184/11): the dig names the map item that asked for it.
    RouteMessage(184, fixtures::ByteList({11, 0x4E, 0x26, 0x20, 0x22, 0x00, 0x09}));
    ASSERT_NE(find<TDask_Treasure>(), nullptr);
    EXPECT_EQ(find<TDask_Treasure>()->kind, 0);
    find<TDask_Treasure>()->Confirm();
    EXPECT_EQ(view.TakeOutgoing(), std::vector<std::string>{fixtures::ByteList({152, 9, 0x3C, 0x91, 0x07, 0x01, 4})});
    windows->ProcessQueues();

    put(5, 58100, 3, 1);
    Tzor_ItemUse::UseBagItem(*role, role->PageOfItem(58100), 5);
    ASSERT_NE(find<TDask_Treasure>(), nullptr);
    EXPECT_EQ(find<TDask_Treasure>()->kind, 1);
    find<TDask_Treasure>()->Confirm();
    EXPECT_EQ(used, std::vector<std::string>{"58100/3/1 x1"});
    EXPECT_TRUE(view.TakeOutgoing().empty());
    windows->ProcessQueues();

    UnwireItemFamilies();
    // The whole set of hooks goes back before TearDown unwires the weapon services. The state is
    // global as well and would hand its pending map to the next test.
    Tzor_ItemUse::Hooks() = before;
    Tzor_ItemUse::State() = ItemUseState{};
}

// A weapon record the server sends (50/74 for an attribute weapon, 50/105 for an ancient one) is what the
// tooltip of that weapon shows once the pointer has rested on its bag cell.
TEST_F(WeaponServicesWiring, AWeaponsTooltipLaysItsRecordOut) {
    constexpr int32_t OwnId = 88;
    Made<Tzor_ManManager> men;
    men->ownId = OwnId;
    Made<Tzor_Role> role;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_ItemInfoForm> info;
    Made<Tzor_ItemTable> table;
    // The name "raised" must not show up in the tooltip: an attribute weapon takes its name from
    // its record, while the ancient one shows the table's name. The weights 7 and 9 do come from
    // this table.
    table->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(15902, "raised", 1, 200, 7)));
    table->SetRecord(2, fixtures::ItemRecordBytes(fixtures::MakeItem(11182, "ancient", 1, 200, 9)));
    // key, owner, then the attribute bytes from offset 6 (the ancient record has one byte more first)
    auto record = [](size_t size, uint16_t key, std::initializer_list<int> fields, uint16_t durability,
                     uint16_t maximum, uint16_t base) {
        // The longer record's extra byte shifts all that follows the attributes: s is 0 for 24
        // bytes and 1 for 25, so durability lies at 14 or 15, the maximum at 16 or 17 and the base
        // strength at 20 or 21.
        const size_t s = size - 24;
        std::string r;
        bytes::PutU16(r, key);
        bytes::PutI32(r, OwnId);
        r.resize(size, '\0');
        size_t at = 6;
        for (int f : fields) r[at++] = static_cast<char>(f);
        bytes::SetLE(r, 14 + s, durability, 2);
        bytes::SetLE(r, 16 + s, maximum, 2);
        bytes::SetLE(r, 20 + s, base, 2);
        return r;
    };
    // name 2, restoration powder used, attack +3 and defence +2
    RouteMessage(50, bytes::Of({74}) + record(24, 0x1234, {2, 2, 15, 3, 16, 2}, 1200, 1500, 400));
    // the crystal's mark, sight +1 and recovery +5: the base strength alone and no armour line
    RouteMessage(50, bytes::Of({105}) + record(25, 0x0102, {0, 0, 1, 1, 1, 12, 5}, 800, 900, 300));

    struct Line { int32_t left, top; uint16_t color; const char* text; };
    // The base 400 and attack +3 show as 550, and defence +2 as 100, which fits 50 a level. Lines
    // stand 19 pixels apart, and without an armour line the ones below move up: weight from 168 to
    // 149, durability from 187 to 168.
    struct Case {
        uint16_t item, value;
        const char* name;
        std::vector<Line> lines;
        const char* warning1;
        const char* warning2;
    } const cases[] = {
        {15902, 0x1234, "雪饮刀",
         {{154, 130, tipcolor::Yellow, "武器强度   +550"}, {154, 149, tipcolor::Yellow, "防具强度   +100"},
          {215, 187, tipcolor::Red, "1200"}, {258, 187, tipcolor::Yellow, "1500"}, {154, 187, tipcolor::Cyan, "耐久度：    /"},
          {154, 168, tipcolor::White, "重量 7"}, {90, 250, tipcolor::Yellow, "已使用过还原粉"}},
         "属性:攻 +3", "属性:防 +2"},
        {11182, 0x0102, "ancient",
         {{154, 130, tipcolor::Yellow, "武器强度   +300"}, {219, 168, tipcolor::Red, "800"},
          {262, 168, tipcolor::Yellow, "900"}, {154, 168, tipcolor::Cyan, "耐久度：    /"},
          {154, 149, tipcolor::White, "重量 9"}, {90, 250, tipcolor::Yellow, "无毁水晶效果存在"}},
         "属性:视 +1", "属性:回 +5"},
        // no record with this key: the name alone, no body
        {11182, 0x0999, "ancient", {}, "", ""},
    };
    // The bag is emptied first so that the item lands in the grid's first cell. The pointer enters
    // at tick 20000 and the cell is drawn at 20500, by when the tooltip must be up. The result
    // refers to the one tooltip form, so the next call overwrites it.
    auto hover = [&](uint16_t item, uint16_t value) -> const ItemTipView& {
        role->ClearBag();
        role->AddItem(item, value, 0, 200);
        Tzor_Form window;
        StorageGrid grid;
        grid.Build(window, StorageGrid::Common(), [](int32_t, int32_t, bool) {});
        info->SetVisible(false);
        FrameTick = 20'000;
        grid.cells[0]->FireEnter();
        FrameTick = 20'500;
        grid.cells[0]->Draw();
        EXPECT_TRUE(info->visible) << item;
        return info->view;
    };
    // Sorted, because the order of the lines does not matter here. Lines with a negative left are
    // dropped, so the loop below has to look for those separately.
    auto weaponLines = [](const ItemTipView& v) {
        std::vector<std::tuple<int32_t, int32_t, uint16_t, std::string>> shown;
        for (const TipLine& l : v.lines)
            if (l.left >= 0) shown.emplace_back(l.left, l.top, l.color, GbkToUtf8(l.text));
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    for (const Case& c : cases) {
        const ItemTipView& v = hover(c.item, c.value);
        EXPECT_EQ(GbkToUtf8(v.name), c.name);
        std::vector<std::tuple<int32_t, int32_t, uint16_t, std::string>> expected;
        for (const Line& l : c.lines) expected.emplace_back(l.left, l.top, l.color, l.text);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(weaponLines(v), expected) << c.item << " " << c.value;
        EXPECT_EQ(GbkToUtf8(v.warning1), c.warning1);
        EXPECT_EQ(GbkToUtf8(v.warning2), c.warning2);
        if (*c.warning1) { EXPECT_EQ(std::make_pair(v.warning1Top, v.warning2Top), std::make_pair(208, 228)); }
        // neither the common weight line nor the uses line
        for (const TipLine& l : v.lines) EXPECT_GE(l.left, 0) << GbkToUtf8(l.text);
    }

    // While the treasure-box machine (opened by 50/112) is up, every ancient weapon shows the prize
    // strength and durability, a weapon without a record as well; the attribute weapons keep their own.
    EventServicesSlot().Install(&TheEventsSlice());
    // After the code 112 come 22 entries of four bytes, from 01 01 40 01 to 01 16 40 01.
    std::string board = bytes::Of({112});
    for (uint16_t i = 1; i <= 22; ++i) board += bytes::Of({1}) + bytes::Of({static_cast<int>(i), 0x40}) + bytes::Of({1});
    RouteMessage(50, board);
    ASSERT_NE(find<TGxo_Online_Laba>(), nullptr);
    using Shown = std::vector<std::tuple<int32_t, int32_t, uint16_t, std::string>>;
    // The same key gave an empty body in the table above; now it has exactly three lines, still
    // without weight.
    EXPECT_EQ(weaponLines(hover(11182, 0x0999)),
              (Shown{{154, 130, tipcolor::Yellow, "武器强度   +610"}, {215, 168, tipcolor::Red, "1000"},
                     {258, 168, tipcolor::Yellow, "1000"}}));
    const Shown ancient = weaponLines(hover(11182, 0x0102));
    EXPECT_NE(std::find(ancient.begin(), ancient.end(), Shown::value_type{154, 130, tipcolor::Yellow, "武器强度   +610"}),
              ancient.end());
    // The prize figures replace the record's 800 and 900 but stand in their places, 219 and 262,
    // while the weapon without a record has them at 215 and 258.
    EXPECT_NE(std::find(ancient.begin(), ancient.end(), Shown::value_type{219, 168, tipcolor::Red, "1000"}), ancient.end());
    EXPECT_NE(std::find(ancient.begin(), ancient.end(), Shown::value_type{262, 168, tipcolor::Yellow, "1000"}), ancient.end());
    const Shown raised = weaponLines(hover(15902, 0x1234));
    EXPECT_NE(std::find(raised.begin(), raised.end(), Shown::value_type{154, 130, tipcolor::Yellow, "武器强度   +550"}),
              raised.end());
    // Taken from the handler before it is destroyed, so that the handler keeps no pointer to a
    // dead window.
    windows->RemoveForm(find<TGxo_Online_Laba>());
    destroy<TGxo_Online_Laba>();
    EventServicesSlot().Install(nullptr);
}

}  // namespace
