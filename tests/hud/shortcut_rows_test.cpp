// The shortcut bar's item rows: one table of uses (item and role state -> notice, what is left of the
// entry, the use requests and the bytes of the other requests), the stores' questions and their
// answers, and the greeting card.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "handlers/routing.h"
#include "hud/fyx_airlight.h"
#include "hud/fyx_giveflower.h"
#include "hud/greeting_card.h"
#include "hud/shortcut_rows.h"
#include "hud/shortcut_use.h"
#include "hud/zor_noteform.h"
#include "itemwin/zor_itemform.h"
#include "net/msgsender.h"
#include "platform/codepage.h"
#include "player/item_use_frame.h"
#include "player/attribute_weapon_tables.h"
#include "player/rule_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/scripted_role_host.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/objects/world_objects.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Links an item to entry 0 of the bar, uses it and compares the notice, the entry, the opened
// windows and the outgoing bytes with what is expected. The table test calls RunShortcutRow
// itself, while most others go through UseItemShortcut and so also pass the checks made before a
// row runs. Hooks in the fixture record use requests, questions and windows instead of carrying
// them out, and the bytes of other requests are taken from the fake link's queue. A successful use
// usually empties the entry, so Link has to be called again before the next one. RwWire turns a
// list of byte values into the string form of that queue.
std::string RwWire(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

// A 25-byte attribute-weapon record holding the weapon (value first, item number at byte 6).
std::string RwWeaponRecord(uint16_t item, uint16_t value, size_t bytes = 25) {
    // The size must be at least 8, because the item number is written at bytes 6 and 7. The first
    // weapon table is given 24-byte records, the second one the default 25.
    std::string r(bytes, '\0');
    // Both numbers go in low byte first. Value 321 is 0x0141, so bytes 0 and 1 are 41 01; item
    // 11180 is 0x2BAC, so bytes 6 and 7 are AC 2B.
    r[0] = static_cast<char>(value & 0xFF);
    r[1] = static_cast<char>(value >> 8);
    r[6] = static_cast<char>(item & 0xFF);
    r[7] = static_cast<char>(item >> 8);
    return r;
}

// The weapon the fixture puts in equipment slot 6. The weapon cases match or miss it through these
// two numbers.
constexpr uint16_t RwWeapon = 11180, RwWeaponValue = 321;

// Members are built in the order they are declared: link comes before commute, whose initializer
// uses it, and view comes after the commute it refers to. The hooks set in the constructor are
// global and capture this fixture, so the destructor has to clear them.
struct ShortcutRows : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_NoteForm> notes;
    Made<Tzor_Role> role;
    Made<Tzor_ItemTable> items;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_Cursor> cursor;
    Made<Tmirv_HighLevelSkill> skills;
    Made<Tzor_MenuHandler> manager;
    Tzor_CommuteTestView view{*commute};
    ScriptedRoleHost host;
    ItemUseWorld world;
    struct Use {
        uint16_t item;
        uint8_t uses;
    };
    std::vector<Use> used;
    std::vector<std::pair<int32_t, std::string>> asked;
    // The callback of the latest question only. A new question overwrites it, so a test must
    // answer before it asks again.
    std::function<void(bool, int32_t)> answer;
    std::vector<std::pair<std::string, int32_t>> windows;
    std::vector<uint16_t> toolWork;
    int32_t lifeSkill = 0;
    // The next free row of the item table. Rows start at 1 because GetItemRecordIndex gives 0 for
    // an item that has no record.
    int32_t recordRow = 1;

    ShortcutRows() {
        FrameTick = 1'000'000;
        scene->sceneNumber = 100;
        host.sendUseRequest = [this](uint16_t item, uint16_t, uint8_t uses, uint8_t, int32_t) { used.push_back({item, uses}); };
        ItemUseHooks& h = Tzor_ItemUse::Hooks();
        // Returns a copy of world on each call, so a test can change the member between two uses
        // and the next use sees the change.
        h.world = [this] { return world; };
        h.confirm = [this](int32_t id, const std::string& text, std::function<void(bool, int32_t)> a) {
            asked.emplace_back(id, text);
            answer = std::move(a);
        };
        ItemRowHooks& r = TheItemRowHooks();
        r.openWindow = [this](std::string_view w, int32_t mode, const ItemRowUse&) { windows.emplace_back(std::string(w), mode); };
        r.skillLevel = [this](int32_t) { return lifeSkill; };
        // The weapon tables and the item-use state outlive a test. They are emptied both here and
        // in the destructor, so nothing is carried over in either direction.
        TheAttributeWeapons().first.Clear();
        TheAttributeWeapons().second.Clear();
        role->equipment[6].item = RwWeapon;
        role->equipment[6].value = RwWeaponValue;
        Tzor_ItemUse::State() = ItemUseState{};
    }
    ~ShortcutRows() override {
        Tzor_ItemUse::Hooks() = ItemUseHooks{};
        TheItemRowHooks() = ItemRowHooks{};
        TheAttributeWeapons().first.Clear();
        TheAttributeWeapons().second.Clear();
        Tzor_ItemUse::State() = ItemUseState{};
        // A test may end with the greeting card still open. It gives up its modal place and leaves
        // the manager before it is deleted, and the manager is still there because members are
        // destroyed after this body.
        if (auto* card = find<TRald_ReadBeatifyCard>()) {
            manager->SetModal(false, card);
            manager->RemoveForm(card);
            delete card;
        }
    }
    // The item (a page-3 kind) in bag page 3 slot 2, linked to entry 0.
    void Link(uint16_t item) {
        // Each item gets one record, however often it is linked. A second Link of the same item
        // rewrites just the bag slot and the entry.
        if (items->GetItemRecordIndex(item) == 0)
            items->SetRecord(recordRow++, fixtures::ItemRecordBytes(fixtures::MakeItem(item, "thing", 44, 3)));
        BagPage& p = role->Page(3);
        // The slot and the entry have to agree. State 20 marks the slot as linked to the bar, and
        // the entry names the same item with slot 2 and page 3. Tests make a stale entry by
        // setting the state to 0 afterwards.
        p.slots[2] = InventorySlot{item, 7, 3, 1, 20, 0};
        // The length must be 3 for slot index 2 to lie inside the page.
        p.length = 3;
        p.count = 1;
        role->shortcuts[0] = ShortcutSlot{item, 7, 3, 1, 2, 0, 3};
    }
    std::string LastNotice() const { return notes->notices.empty() ? "" : GbkToUtf8(notes->notices.back().text); }
};

// One row of the table test. A null given leaves the state as the loop reset it, and wire lists
// the expected messages in the order they are queued.
struct RowCase {
    const char* name;
    uint16_t item;
    std::function<void(ShortcutRows&)> given;
    const char* notice;       // UTF-8; "" for none
    bool entryKept;           // the entry still names the item
    size_t useRequests;
    std::vector<std::string> wire;
};

TEST_F(ShortcutRows, UsesByItemAndState) {
    // Item numbers travel low byte first: 28250 is 0x6E5A, so it appears as 5A 6E.
    const std::string pill28250 = RwWire({158, 80, 9, 1, 0x5A, 0x6E, 7, 0, 3});
    // Marks a pill as working through the server's own message rather than by setting a field. The
    // message numbers the pills from 1, so busy(7) sends 8 and busy(8) sends 9.
    const auto busy = [](uint8_t row) {
        return [row](ShortcutRows&) { RouteMessage(188, bytes::Of({95, uint8_t(row + 1), 1})); };
    };
    // Limits are tested from both sides: 9999 learning points are refused and 10000 pass, 500000
    // pass for 58400 and 500001 do not. The weapon tables are tested the same way, with records 2
    // and 20 found and records 3 and 25 not.
    const std::vector<RowCase> cases = {
        {"28250 started", 28250, nullptr, "", false, 0, {pill28250}},
        {"28250 while 朝阳 works", 28250, busy(7), "丹药药效中...", true, 0, {}},
        {"28250 while itself works", 28250, busy(8), "烈阳乾坤丹药效中...", true, 0, {}},
        {"28250 in the sect duel", 28250, [](ShortcutRows& f) { f.world.inBattle = true; f.world.battleKind = 10; },
         "门派比武,无法食用此丹药", true, 0, {}},
        {"28219 eaten once", 28219, [](ShortcutRows&) { Tzor_ItemUse::State().eatenCounts[0] = 1; }, "", false, 0,
         {RwWire({166, 9, 1})}},
        {"28221 eaten twice", 28221, [](ShortcutRows&) { Tzor_ItemUse::State().eatenCounts[2] = 2; }, "只能吃两颗唷", true, 0, {}},
        {"44050 weapon in record 3 only", 44050, [](ShortcutRows&) { TheAttributeWeapons().first.MutableRecord(3) = RwWeaponRecord(0, RwWeaponValue, 24); },
         "请先装备属性武器", true, 0, {}},
        {"44050 weapon in record 2", 44050, [](ShortcutRows&) { TheAttributeWeapons().first.MutableRecord(2) = RwWeaponRecord(0, RwWeaponValue, 24); }, "",
         false, 1, {}},
        {"37111 weapon in record 25 only", 37111, [](ShortcutRows&) { TheAttributeWeapons().second.MutableRecord(25) = RwWeaponRecord(RwWeapon, RwWeaponValue); },
         "请先装备上古武器", true, 0, {}},
        {"37111 weapon in record 20", 37111, [](ShortcutRows&) { TheAttributeWeapons().second.MutableRecord(20) = RwWeaponRecord(RwWeapon, RwWeaponValue); }, "",
         false, 1, {}},
        {"37111 another weapon's value", 37111, [](ShortcutRows&) { TheAttributeWeapons().second.MutableRecord(1) = RwWeaponRecord(RwWeapon, 1); },
         "请先装备上古武器", true, 0, {}},
        {"44097 without an ancient weapon", 44097, [](ShortcutRows& f) { f.role->equipment[6].item = 11185; }, "尚未装备上古武器",
         true, 0, {}},
        {"45404 at level 0", 45404, nullptr, "技能等级不足..", true, 0, {}},
        {"45404 at level 1", 45404, [](ShortcutRows& f) { f.lifeSkill = 1; }, "", false, 0,
         {RwWire({95, 0x5C, 0xB1, 7, 0, 3})}},
        {"45007 on map 9122", 45007, [](ShortcutRows& f) { f.world.ownMap = 9122; }, "", false, 0, {}},
        {"45010 on map 9122", 45010, [](ShortcutRows& f) { f.world.ownMap = 9122; }, "", true, 0, {}},
        {"48027 with learning points", 48027, [](ShortcutRows& f) { f.role->StoreAttr(40, 100); }, "学点为零才能使用", true, 0, {}},
        {"58264 at 9999", 58264, [](ShortcutRows& f) { f.role->StoreAttr(40, 9999); }, "学点为10000以上才能记忆", true, 0, {}},
        {"58264 at 10000", 58264, [](ShortcutRows& f) { f.role->StoreAttr(40, 10000); }, "", false, 0, {}},
        {"58400 at 500000", 58400, [](ShortcutRows& f) { f.role->StoreAttr(55, 500000); }, "", false, 0, {}},
        {"58400 at 500001", 58400, [](ShortcutRows& f) { f.role->StoreAttr(55, 500001); }, "杀气需小于500000才能使用", true, 0,
         {}},
        {"58603 outside battle", 58603, nullptr, "非战斗中,无法使用", true, 0, {}},
        {"58603 with a figure in effect", 58603,
         [](ShortcutRows& f) {
             // Both fields are needed here. Outside a battle 58603 is refused with another notice,
             // as the case before this one shows.
             f.world.inBattle = true;
             f.world.clayFigure = 58610;
         },
         "绝学泥偶效用仍在", true, 0, {}},
        {"58098 of sect 0", 58098, nullptr, "", false, 0, {}},
        {"58098 of sect 20", 58098, [](ShortcutRows& f) { f.role->SetSect(20); }, "你不是恒山派", true, 0, {}},
        {"63019", 63019, nullptr, "", false, 0, {RwWire({152, 150, 16, 0, 3})}},
        {"31062 sends even without the bag slot", 31062, [](ShortcutRows& f) { f.role->Page(3).slots[2] = InventorySlot{}; }, "",
         true, 0, {RwWire({152, 3, 2})}},
        {"40420 outside the wilds", 40420,
         [](ShortcutRows& f) {
             f.role->SetSect(26);
             f.world.ownMap = 1001;
         },
         "必须在野外才能使用", true, 0, {}},
        {"16121 without the skill", 16121, nullptr, "技能等级不足..", true, 0, {}},
        {"58005 already known", 58005,
         [](ShortcutRows& f) {
             f.role->skills[0] = SkillSlot{0, 10, 0, 3004};
             f.role->StoreAttr(180, 1);
         },
         "已有葵花宝典武功", true, 0, {}},
        {"37125 in battle", 37125, [](ShortcutRows& f) { f.world.inBattle = true; }, "战斗中不能使用", true, 0, {}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShortcutRows& f = *this;
        // World, weapon tables, sect, weapon and pill marks start afresh for each case, but
        // attributes stored with StoreAttr stay as earlier cases left them. A new case has to set
        // the attributes it depends on.
        f.world = ItemUseWorld{};
        f.lifeSkill = 0;
        TheAttributeWeapons().first.Clear();
        TheAttributeWeapons().second.Clear();
        f.role->SetSect(0);
        f.role->equipment[6].item = RwWeapon;
        Tzor_ItemUse::State() = ItemUseState{};
        skills->pills = {};
        notes->notices.clear();
        used.clear();
        // Empties the queue, so the comparison at the end sees this case's messages alone.
        view.TakeOutgoing();
        Link(c.item);
        // given runs after Link because it may change what Link wrote; the 31062 case empties the
        // bag slot this way.
        if (c.given) c.given(f);
        const ScRow* row = FindShortcutRow(c.item);
        ASSERT_NE(row, nullptr);
        // Runs the row directly, without the common checks of UseItemShortcut, so a notice here
        // comes from the row.
        RunShortcutRow(*row, *role, 0);
        EXPECT_EQ(LastNotice(), c.notice);
        // Compares two truths: whether the entry still names the item, and whether the case
        // expects it to.
        EXPECT_EQ(role->shortcuts[0].item == c.item, c.entryKept);
        EXPECT_EQ(used.size(), c.useRequests);
        EXPECT_EQ(view.TakeOutgoing(), c.wire);
    }
}

// The poison window asks the role's basic poison skill (attribute 116); the campfire asks the role's
// ferry, the own campfire among the scene's objects and the bag's riding and carriage states.
TEST_F(ShortcutRows, PoisonAndCampfireRowsReadTheRoleTheSceneObjectsAndTheBag) {
    Made<Tzor_ManManager> men;
    Made<TDask_ItemNpcManager> objects;
    Made<Tzor_ItemForm> bag;
    men->ownId = 5000;
    men->GetMan(men->AddMan(5000));
    struct Case {
        const char* name;
        uint16_t item;
        std::function<void()> given;
        const char* notice;
        size_t windowsOpened;
    };
    // Basic poison skill 19 is refused and 20 opens the window. For the campfire, carriage 501
    // refuses while 500 does not, and an object of owner 5000, the own id, refuses while one of
    // owner 5001 does not.
    const std::vector<Case> cases = {
        {"poison below 20", 45016, [this] { role->StoreAttr(116, 19); }, "基本毒术需达20级以上", 0},
        {"poison at 20", 45016, [this] { role->StoreAttr(116, 20); }, "", 1},
        {"campfire", 45028, nullptr, "找个好地方，起个火烤肉去罗", 0},
        {"campfire on a ferry", 45028, [this] { role->carriageId = 501; }, "目前状态无法生火", 0},
        {"campfire in a cart", 45028, [this] { role->carriageId = 500; }, "找个好地方，起个火烤肉去罗", 0},
        {"a second campfire", 45028, [&] { objects->AddObject(5000, 1, 10, 10, 0, 0); }, "你已经有一个营火堆", 0},
        {"another's campfire", 45028, [&] { objects->AddObject(5001, 1, 10, 10, 0, 0); }, "找个好地方，起个火烤肉去罗", 0},
        {"a snowball in a cart", 58107, [this] { role->carriageId = 3; }, "坐马车不能进行雪球pk", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        role->StoreAttr(116, 0);
        role->carriageId = 0;
        // Both owners' campfires are removed, or the one from an earlier case would still count in
        // the next.
        for (int32_t owner : {5000, 5001}) objects->RemoveObject(owner, 1);
        notes->notices.clear();
        windows.clear();
        // The campfire rows arm a pick on the cursor, so it is disarmed before the next case.
        cursor->pickArmed = false;
        Link(c.item);
        if (c.given) c.given();
        const ScRow* row = FindShortcutRow(c.item);
        ASSERT_NE(row, nullptr);
        RunShortcutRow(*row, *role, 0);
        EXPECT_EQ(LastNotice(), c.notice);
        EXPECT_EQ(windows.size(), c.windowsOpened);
    }
}

// A defence pill started by the server is refused from the bar until the server ends it.
TEST_F(ShortcutRows, DefencePillWaitsForTheServersEnd) {
    // Links the item anew each time, since a use that goes through empties the entry, and returns
    // the messages that one use queued.
    const auto use = [this] {
        notes->notices.clear();
        Link(28217);
        UseItemShortcut(0);
        return view.TakeOutgoing();
    };
    const std::vector<std::string> asked = {RwWire({158, 74, 2, 1})};
    EXPECT_EQ(use(), asked);
    // The last byte is the switch: with 1 the next use is refused, and with 0 below the same
    // request goes out again.
    RouteMessage(188, bytes::Of({91, 2, 1}));
    EXPECT_EQ(use(), std::vector<std::string>{});
    EXPECT_EQ(LastNotice(), "月痕丹药效中...");
    EXPECT_EQ(role->shortcuts[0].item, 28217);
    RouteMessage(188, bytes::Of({91, 2, 0}));
    EXPECT_EQ(use(), asked);
}

TEST_F(ShortcutRows, AFlowerRequestWaitsFiveSeconds) {
    // The first click sends. The second is 4,999 ms later and is dropped. The third is exactly
    // 5,000 ms after the first and sends, which also shows that the dropped click did not restart
    // the wait.
    for (uint32_t at : {1'000'000u, 1'004'999u, 1'005'000u}) {
        FrameTick = at;
        Link(40386);
        UseItemShortcut(0);
    }
    const auto sent = view.TakeOutgoing();
    ASSERT_EQ(sent.size(), 2u);  // the second click came 4,999 ms after the first
    EXPECT_EQ(sent[0], sent[1]);

    // The time is the command panel's: a flower given from the bag holds the bar back as well.
    FrameTick = 2'000'000;
    // The bag's use gets its time through the world hook, so nowMs is kept equal to FrameTick.
    world.nowMs = FrameTick;
    Link(40386);
    role->Page(3).slots[3] = InventorySlot{40386, 7, 3, 1, 0, 0};  // a second one, not on the bar
    // Slot index 3 lies inside the page only once the length is 4.
    role->Page(3).length = 4;
    Tzor_ItemUse::UseBagItem(*role, 3, 3);
    ASSERT_EQ(view.TakeOutgoing().size(), 1u);
    // Only 4,000 ms have passed since the flower from the bag, which is less than the five
    // seconds, so the bar must stay quiet.
    FrameTick += 4'000;
    Link(40386);
    UseItemShortcut(0);
    EXPECT_TRUE(view.TakeOutgoing().empty());
}

TEST_F(ShortcutRows, StoresAskAndChangeTheValueOnOK) {
    role->StoreAttr(40, 0);
    Link(48027);
    // Proceeded means here that the question was put; the use request and the new value wait for
    // the answer.
    EXPECT_EQ(UseItemShortcut(0), ShortcutUseEnd::Proceeded);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(GbkToUtf8(asked[0].second), "确定现在要把学点取出？");
    EXPECT_TRUE(used.empty());  // nothing goes out before the answer
    answer(true, asked[0].first);
    ASSERT_EQ(used.size(), 1u);
    // OK does two things together: it sends the one use request and changes the attribute from 0
    // to 65200.
    EXPECT_EQ(role->Attr(40), 65200);

    // Cancel leaves the value; 58181 swaps 65200 back to 0.
    role->StoreAttr(40, 65200);
    Link(58181);
    UseItemShortcut(0);
    // asked grows with each question, so back() gives the id that belongs to the callback now held
    // in answer.
    answer(false, asked.back().first);
    EXPECT_EQ(role->Attr(40), 65200);
    Link(58181);
    UseItemShortcut(0);
    answer(true, asked.back().first);
    EXPECT_EQ(role->Attr(40), 0);

    // 500000 is the highest value that 58400 accepts; on OK it becomes 1000000.
    role->StoreAttr(55, 500000);
    Link(58400);
    UseItemShortcut(0);
    answer(true, asked.back().first);
    EXPECT_EQ(role->Attr(55), 1000000);
}

TEST_F(ShortcutRows, WindowsOpenOnlyForAFoundSlot) {
    Link(40145);
    // The entry still names the item but the slot no longer carries the link, so the use opens
    // nothing and just empties the entry.
    role->Page(3).slots[2].state = 0;  // the bar is stale
    UseItemShortcut(0);
    EXPECT_TRUE(windows.empty());
    EXPECT_EQ(role->shortcuts[0].item, 0);
    Link(40145);
    UseItemShortcut(0);
    ASSERT_EQ(windows.size(), 1u);
    // The second value, passed as the window's mode, is the item number itself.
    EXPECT_EQ(windows[0], (std::pair<std::string, int32_t>{"TVosk_ComChooseForm2", 40145}));
    EXPECT_EQ(role->Page(3).slots[2].state, 0);  // busy while the window opened, normal after
    EXPECT_EQ(role->combineItem, 40145);
}

TEST_F(ShortcutRows, FlowersAndLanternsGoToTheirWindowsWithTheItem) {
    // Gives 0 when the window does not exist, so "never opened" and "no item" compare alike.
    const auto flower = [] { return find<Tfyx_GiveFlowerForm>() ? find<Tfyx_GiveFlowerForm>()->flowerItem : 0; };
    const auto lantern = [] { return find<Tfyx_AirLightForm>() ? find<Tfyx_AirLightForm>()->lanternItem : 0; };
    // The windows stay alive between the rounds. When the lantern 40498 is used, the flower window
    // therefore still holds 58511 from the round before.
    for (auto [item, flowerShown, lanternShown] :
         {std::tuple<uint16_t, uint16_t, uint16_t>{40305, 40305, 0}, {58511, 58511, 0}, {40498, 58511, 40498}}) {
        Link(item);
        UseItemShortcut(0);
        EXPECT_EQ(role->shortcuts[0].item, 0) << item;
        EXPECT_EQ(role->Page(3).slots[2].state, 0) << item;  // back to normal: the window sends the use
        EXPECT_EQ(flower(), flowerShown) << item;
        EXPECT_EQ(lantern(), lanternShown) << item;
    }
    // A stale entry opens nothing and is emptied all the same.
    Link(40304);
    role->Page(3).slots[2].state = 0;
    UseItemShortcut(0);
    EXPECT_EQ(role->shortcuts[0].item, 0);
    // Still 58511 and not 40304, which shows that the stale entry never reached the flower window.
    EXPECT_EQ(flower(), 58511);
    EXPECT_TRUE(used.empty());
    EXPECT_TRUE(view.TakeOutgoing().empty());
    // The lantern window gives up its modal place before FreeFormInstances frees it, so the
    // manager is not left holding a freed window as its modal one.
    manager->SetModal(false, find<Tfyx_AirLightForm>());
    FreeFormInstances();
}

// The rows that pick a target show their pointer and arm the pick, with the pointer's action mode off:
// in action mode the next click on the map would go to the pointer's cancel and the pick never fire.
TEST_F(ShortcutRows, PickingRowsArmThePickWithoutTheActionMode) {
    // The skillLevel hook returns lifeSkill, so any skill a row asks about through it is at level
    // 5.
    lifeSkill = 5;
    role->SetOrganizationId(7);
    // Each pair is an item and the pointer picture its pick must show.
    const std::pair<uint16_t, int32_t> rows[] = {{37380, 71}, {44232, 54}, {45028, 51}, {45029, 51}, {58106, 59},
                                                 {58107, 57}, {58109, 57}, {58465, 57}, {58590, 70}, {63012, 102}};
    for (const auto& [item, slot] : rows) {
        // Clears the pick of the previous row; without this a row that armed nothing would still
        // pass on the old flag.
        cursor->CancelAction();
        Link(item);
        UseItemShortcut(0);
        EXPECT_TRUE(cursor->pickArmed) << item;
        EXPECT_EQ(cursor->mode, slot) << item;
        EXPECT_FALSE(cursor->actionMode) << item;
    }
}

// The pumpkin's pick: the next click near the own character plants it there. Arming the pick clears the
// entry mark the row set just before it, so the bar's entry waits for the bag's news.
TEST_F(ShortcutRows, APumpkinIsPlantedWhereTheArmedPickClicks) {
    Made<Tzor_ManManager> men;
    men->ownX = 200;
    men->ownY = 300;
    lifeSkill = 5;
    role->SetOrganizationId(7);
    Link(44232);
    UseItemShortcut(0);
    ASSERT_TRUE(cursor->pickArmed);
    EXPECT_EQ(cursor->shortcutEntry, 255);
    EXPECT_TRUE(view.TakeOutgoing().empty());  // nothing goes out before the click
    manager->pointerX = 210;
    manager->pointerY = 320;
    cursor->PickClick(0, 0, 210, 320);
    // The click at 210, 320 goes out as two 16-bit numbers, low byte first: 210 is D2 00 and 320,
    // or 0x0140, is 40 01. It lies 10 and 20 away from the own character at 200, 300.
    EXPECT_EQ(view.TakeOutgoing(), std::vector<std::string>{RwWire({152, 90, 210, 0, 0x40, 0x01})});
    EXPECT_EQ(role->shortcuts[0].item, 44232);
    EXPECT_FALSE(cursor->pickArmed);
}

TEST_F(ShortcutRows, EveryNamedItemHasOneRow) {
    for (uint16_t item : {16121, 28219, 40304, 44234, 45001, 45404, 48027, 55048, 58005, 58603, 59696, 63019, 64807})
        EXPECT_NE(FindShortcutRow(item), nullptr) << item;
    // Consumables with timers and the containers go by kind or by the dispatch's own rules.
    for (uint16_t item : {16120, 28203, 28322, 45005, 58027, 58372, 59631, 64808}) EXPECT_EQ(FindShortcutRow(item), nullptr) << item;
}

// ---- the greeting card ----

TEST_F(ShortcutRows, GreetingCardOpensOnceAndAClickClosesIt) {
    // The card number is drawn at random. The seed makes the run repeatable, and the test asks
    // just for a number from 1 to 6.
    SeedClientRandom(7);
    Link(37125);
    UseItemShortcut(0);
    auto* card = find<TRald_ReadBeatifyCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(manager->IsRegistered(card));
    EXPECT_EQ(used.size(), 1u);
    const int32_t shown = card->card;
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, 6);
    // A second use while it is open does nothing: the same card, no request.
    Link(37125);
    UseItemShortcut(0);
    EXPECT_EQ(find<TRald_ReadBeatifyCard>(), card);
    EXPECT_EQ(card->card, shown);
    EXPECT_EQ(used.size(), 1u);
    // The second use stops before the entry is touched, so the item stays on the bar.
    EXPECT_EQ(role->shortcuts[0].item, 37125);

    card->MouseDown(0, 300, 200);
    EXPECT_EQ(find<TRald_ReadBeatifyCard>(), nullptr);
    // The click has already hidden the card from find, and the queues finish the job. From here on
    // the pointer is just a value to look up and must not be followed.
    manager->ProcessQueues();
    EXPECT_FALSE(manager->IsRegistered(card));  // freed after the click, not during it
}

TEST_F(ShortcutRows, GreetingCardLinesKeepTheirPlaces) {
    TRald_ReadBeatifyCard card;
    for (int32_t n : {1, 6}) {
        // Replaces the random number the constructor drew, so the texts are known.
        card.card = n;
        painter.texts.clear();
        card.Draw();
        std::vector<std::pair<int32_t, std::string>> lines;
        for (const auto& t : painter.texts) lines.emplace_back(t.y, GbkToUtf8(t.text));
        if (n == 1) {
            // Lines are 22 apart, but the place at 224 has no text, so the list goes from 202 to
            // 246. The closing line has its own place at 340.
            const std::vector<std::pair<int32_t, std::string>> want = {
                {180, "很高兴能与您在青岚中结下缘分"}, {202, "愿您在新的一年中"}, {246, "学业进步 身体健康"}, {340, "青岚英侠录敬贺"}};
            EXPECT_EQ(lines, want);
        } else {
            ASSERT_EQ(lines.size(), 5u);
            EXPECT_EQ(lines[2], (std::pair<int32_t, std::string>{246, "在此先祝福您"}));
        }
    }
    // texts was cleared at the start of each round, so this checks the lines of card 6 alone.
    for (const auto& t : painter.texts) EXPECT_EQ(t.color, 0xFFF2);
    // A card number past 6 or a line number past the last gives an empty text rather than reading
    // outside the table.
    EXPECT_EQ(TRald_ReadBeatifyCard::CardLine(7, 1), "");
    EXPECT_EQ(TRald_ReadBeatifyCard::CardLine(1, 8), "");
}

TEST_F(ShortcutRows, GreetingCardsFollowTheSeed) {
    std::vector<int32_t> first, second;
    for (auto* out : {&first, &second}) {
        // Seeding again before the second run restarts the sequence, so the twelve numbers must
        // repeat in the same order.
        SeedClientRandom(42);
        for (int i = 0; i < 12; ++i) out->push_back(TRald_ReadBeatifyCard().card);
    }
    EXPECT_EQ(first, second);
}

}  // namespace
