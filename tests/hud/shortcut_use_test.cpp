// A right click on an item shortcut: the common refusals in their order (each leaves the entry, the bag
// and the server untouched), the by-kind actions and a stale entry.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/frametick.h"
#include "base/gbk.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "base/global.h"
#include "hud/shortcut_use.h"
#include "hud/zor_noteform.h"
#include "platform/codepage.h"
#include "player/item_use_frame.h"
#include "player/role_lookups.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/scripted_role_host.h"
#include "support/table_writer.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_cursor.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "player/battle_services.h"
#include "world/zor_scene.h"

namespace {

using namespace std::string_literals;
// Uses bar entries through UseItemShortcut and checks how the use ended, what was said, what was
// sent and what became of the entry and the bag slot. Link writes a bag slot and an entry that
// agree, and a test breaks one side to get a stale link. The later fixtures build on the first one
// and add item records, hooks and battle services that write down what they are told. Those hooks
// and the item-use state are global, so the destructors put them back. Battle state comes from two
// places, the host's battleMode and the world the hook returns, and a battle test has to set both
// to match.
constexpr uint16_t SuDirectUse = 100, SuPotion = 101, SuPlain = 102, SuForWomen = 103;
constexpr int32_t SuOwnId = 42;

// Keeps the role, the item table and the managers that the common checks consult. link is declared
// before commute because commute's initializer uses it.
struct ShortcutUseFixture : ::testing::Test {
    Made<Tzor_NoteForm> notes;
    Made<Tzor_Role> role;
    Made<Tzor_ItemTable> items;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_Cursor> cursor;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_PartyManager> parties;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    ScriptedRoleHost host;
    struct Use {
        uint16_t item;
        uint8_t uses;
    };
    // Use requests are caught here through the scripted host, so an empty list means that no use
    // request was made.
    std::vector<Use> sent;

    ShortcutUseFixture() {
        auto direct = fixtures::ItemRecordBytes(fixtures::MakeItem(SuDirectUse, "tonic", 44, 3));
        // The flag is written straight into the raw record bytes. It is what separates this item
        // from SuPlain, which has the same kind 44 and sends nothing.
        direct[itemrec::UseClass] = 1;
        items->SetRecord(1, direct);
        items->SetRecord(2, fixtures::ItemRecordBytes(fixtures::MakeItem(SuPotion, "potion", 21, 3)));
        items->SetRecord(3, fixtures::ItemRecordBytes(fixtures::MakeItem(SuPlain, "stone", 44, 3)));
        auto forWomen = fixtures::ItemRecordBytes(fixtures::MakeItem(SuForWomen, "hairpin", 44, 3));
        // The fixture's role does not meet this gender byte, and so the item serves as the one
        // whose requirements fail.
        forWomen[itemrec::Gender] = 2;
        items->SetRecord(4, forWomen);
        men->ownId = SuOwnId;
        // SetTeam looks the own player up in this directory, so the player has to be added before
        // any team is set.
        players->AddPlayer(SuOwnId);
        host.sendUseRequest = [this](uint16_t item, uint16_t, uint8_t uses, uint8_t, int32_t) {
            sent.push_back({item, uses});
        };
        scene->sceneNumber = 100;
    }
    ~ShortcutUseFixture() override { ShortcutUse() = {}; }
    // The item in bag page 3 slot 2, linked to entry 0.
    void Link(uint16_t item, uint8_t state = 20) {
        BagPage& p = role->Page(3);
        p.slots[2] = InventorySlot{item, 7, 3, 1, state, 0};
        p.length = 3;
        p.count = 1;
        role->shortcuts[0] = ShortcutSlot{item, 7, 3, 1, 2, 0, 3};
    }
    // The own character's party in the directory (0: none), led by it or by another.
    void SetTeam(uint16_t team, bool leader) {
        // The player must already be in the directory, since the result of the lookup is used at
        // once.
        players->GetPlayer(players->IndexOfId(SuOwnId))->partyId = static_cast<int16_t>(team);
        // Team 0 only clears the player's party number. A party made earlier stays in the manager
        // until the test clears it.
        if (team == 0) return;
        Tzor_Party& party = *parties->GetParty(parties->AddParty(team));
        // The own character is a member either way. 5999 is some other id, which makes the own
        // character a plain member and not the leader.
        party.SetLeaderAndName(leader ? SuOwnId : 5999, "t");
        party.AddMember(SuOwnId);
    }
    std::string LastNotice() const { return notes->notices.empty() ? std::string() : notes->notices.back().text; }
};

TEST_F(ShortcutUseFixture, RefusalsLeaveEverythingUntouched) {
    struct Case {
        const char* name;
        uint16_t item;
        std::function<void()> setup;
        const char* notice;  // null: silent
    };
    // The notice also fixes the expected result: a text means Refused, null means Silent.
    const std::vector<Case> cases = {
        {"mini-game", SuDirectUse, [&] { scene->sceneKind = 3; }, nullptr},
        {"figure in battle", SuDirectUse,
         [&] {
             host.battleMode = [] { return 1; };
             ShortcutUse().ultimateFigure = [] { return uint16_t{1}; };
         },
         "绝学泥偶效用仍在,不得使用此指令"},
        {"special scene", SuDirectUse, [&] { scene->sceneNumber = 6457; }, "特殊场景不能使用此指令"},
        {"quiz running", SuDirectUse,
         [&] {
             scene->sceneNumber = 2800;
             role->SetQuizEventFlag(1);
         },
         "「智力大挑战活动尚未结束」"},
        {"requirements", SuForWomen, [] {}, "使用条件不符"},
        {"jail before coma", SuDirectUse,
         [&] {
             // Both the jail and the coma would refuse here. The jail notice shows which of the
             // two is checked first.
             scene->sceneNumber = 1802;
             role->statuses[9] = 31;
         },
         "狱中不能使用任何物品"},
        {"market goods", 56500, [] {}, nullptr},
        {"coma at 31", SuDirectUse, [&] { role->statuses[9] = 31; }, "昏迷状态下无法使用"},
        {"masked link", 37123, [&] { commute->SetRestrictedMode(true); }, nullptr},
        {"team member", 48013, [&] { SetTeam(3, false); }, "队员无法使用此物品"},
        {"special scene item", 28205, [&] { scene->sceneNumber = 1755; }, "特殊场景,不能使用此物品"},
        {"tool in a team", 45250, [&] { SetTeam(4, true); }, "组队中 不能工作"},
        {"second tool skill", 45420, [] { ShortcutUse().lacksSecondAdvancedSkill = [](uint16_t) { return true; }; },
         "无此进阶技能 无法使用此工具"},
        {"rebirth item", 31702, [] {}, "使用条件不符"},
    };
    for (const Case& c : cases) {
        notes->notices.clear();
        sent.clear();
        // Everything a setup may have changed is put back before the next case, including the
        // hooks in ShortcutUse, or a refusal could come from an earlier case.
        scene->sceneKind = 0;
        scene->sceneNumber = 100;
        role->statuses = {};
        role->SetQuizEventFlag(0);
        commute->SetRestrictedMode(false);
        SetTeam(0, false);
        parties->parties.clear();
        ShortcutUse() = {};
        host.battleMode = nullptr;
        // Link comes before setup, so a setup sees the finished link and can still change the
        // surroundings.
        Link(c.item);
        c.setup();
        const ShortcutUseEnd end = UseItemShortcut(0);
        EXPECT_EQ(end, c.notice ? ShortcutUseEnd::Refused : ShortcutUseEnd::Silent) << c.name;
        EXPECT_EQ(LastNotice(), c.notice ? platform::Utf8ToGbk(c.notice) : std::string()) << c.name;
        EXPECT_TRUE(sent.empty()) << c.name;
        EXPECT_EQ(role->shortcuts[0].item, c.item) << c.name;
        // State 20 means the slot is still linked: a refusal must not even mark the item as busy.
        EXPECT_EQ(role->Page(3).slots[2].state, 20) << c.name;
    }
}

TEST_F(ShortcutUseFixture, ComaAtThirtyGoesOn) {
    // 30 is the last value that passes. The table above has 31 refused.
    role->statuses[9] = 30;
    Link(SuDirectUse);
    EXPECT_EQ(UseItemShortcut(0), ShortcutUseEnd::Proceeded);
}

TEST_F(ShortcutUseFixture, DirectUseAndConsumablesSendTheirUseAndUnlink) {
    for (uint16_t item : {SuDirectUse, SuPotion}) {
        sent.clear();
        // Any value other than 255 will do here; it shows that the use itself cleared the mark.
        cursor->shortcutEntry = 4;
        Link(item);
        EXPECT_EQ(UseItemShortcut(0), ShortcutUseEnd::Proceeded) << item;
        ASSERT_EQ(sent.size(), 1u) << item;
        EXPECT_EQ(sent[0].item, item);
        EXPECT_EQ(role->shortcuts[0].item, 0) << item;
        // The slot has left the linked state, so slot and entry let go of each other together.
        EXPECT_NE(role->Page(3).slots[2].Code(), 20) << item;
        EXPECT_EQ(cursor->shortcutEntry, 255);
    }
}

TEST_F(ShortcutUseFixture, StaleEntryIsResetAndNothingSent) {
    Link(SuDirectUse, 0);  // the bag slot no longer carries the link
    // Proceeded says that the common checks let the use through, not that something was sent; a
    // stale entry ends this way too.
    EXPECT_EQ(UseItemShortcut(0), ShortcutUseEnd::Proceeded);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(role->shortcuts[0].item, 0);
    EXPECT_EQ(role->shortcuts[0].page, 0);
}

TEST_F(ShortcutUseFixture, AnItemWithoutARowOrAUseOfItsKindSendsNothing) {
    Link(SuPlain);
    EXPECT_EQ(UseItemShortcut(0), ShortcutUseEnd::Silent);
    EXPECT_TRUE(sent.empty());
    // A use that ends silently leaves the entry alone, unlike the stale one, which is emptied.
    EXPECT_EQ(role->shortcuts[0].item, SuPlain);
    // The bar has entries 0 to 7, so 8 and -1 lie just outside on either side and must end without
    // a notice.
    EXPECT_EQ(UseItemShortcut(8), ShortcutUseEnd::Silent);
    EXPECT_EQ(UseItemShortcut(-1), ShortcutUseEnd::Silent);
}

// Consumables outside a battle: the marks, timers and pills the client keeps for some of them refuse a
// second use while they run and otherwise let the use go out, with their notices in order.
struct ShortcutConsumables : ShortcutUseFixture {
    Made<Tmirv_HighLevelSkill> skills;
    ShortcutConsumables() {
        // Starts well above rows 1 to 4, which the base fixture has filled.
        int32_t row = 30;
        // Only 31128 gets kind 21; the others are kind 18. The difference matters below, where the
        // kind 21 food is used in a battle.
        for (uint16_t n : {28165, 28176, 28201, 28203, 28204, 28252, 28322, 28324, 28330, 28331, 28343, 31128, 31142,
                           48025, 63555})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(n, "pill", n == 31128 ? 21 : 18, 3)));
        Tzor_ItemUse::State() = ItemUseState{};
        ThePracticePotionAuto() = PracticePotionAuto{};
        // A fixed starting time. The pill timers are measured against FrameTick, so the tests move
        // it forward by hand.
        FrameTick = 700000;
    }
    ~ShortcutConsumables() override {
        Tzor_ItemUse::State() = ItemUseState{};
        ThePracticePotionAuto() = PracticePotionAuto{};
    }
    // The notices of one use of the item, linked to entry 0, in UTF-8.
    std::vector<std::string> Use(uint16_t item) {
        // Clearing both lists first means that the returned notices and sent belong to this one
        // use.
        notes->notices.clear();
        sent.clear();
        Link(item);
        UseItemShortcut(0);
        std::vector<std::string> out;
        for (const auto& n : notes->notices) out.push_back(GbkToUtf8(n.text));
        return out;
    }
    using Notices = std::vector<std::string>;
};

TEST_F(ShortcutConsumables, ARefusalKeepsTheEntryAndSendsNothing) {
    struct Case {
        const char* name;
        uint16_t item;
        std::function<void()> given;
        const char* notice;
    };
    // The limits are set at their edge: 999 points where 1000 are needed, and attributes 32 and 36
    // exactly at their caps of 100 and 120.
    const std::vector<Case> cases = {
        {"battle-only pill", 28252, [] {}, "此物品只能在战斗中使用..."},
        {"battle-only drug", 28331, [] {}, "此物品只能在战斗中使用..."},
        {"quick removal, too few points", 28165, [&] { role->StoreAttr(40, 999); }, "学点不够 至少要1000点"},
        {"understanding at its cap", 28324, [&] { role->StoreAttr(32, 100); }, "悟性已达上限"},
        {"bones at its cap", 28330, [&] { role->StoreAttr(36, 120); }, "根骨已达上限"},
        {"without attribute 56", 28343, [] {}, "使用条件不符"},
    };
    for (const Case& c : cases) {
        // Attributes are not put back between the cases, so a new case has to set what it reads.
        c.given();
        // The whole list is compared, so a second notice would fail the case as well.
        EXPECT_EQ(Use(c.item), Notices{c.notice}) << c.name;
        EXPECT_TRUE(sent.empty()) << c.name;
        EXPECT_EQ(role->shortcuts[0].item, c.item) << c.name;
        EXPECT_EQ(role->Page(3).slots[2].state, 20) << c.name;
    }
}

TEST_F(ShortcutConsumables, TheFirstUseStartsItsStateAndTheSecondIsRefused) {
    // Exactly the 1000 points that are the minimum; 999 are refused in the test above.
    role->StoreAttr(40, 1000);
    EXPECT_EQ(Use(28201), Notices{"你现在是快速消点状态 快去消点吧!"});
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(Tzor_ItemUse::State().quickRemovalAmount, 250);
    // A different item from the one just eaten. The two share one state, so the first blocks the
    // second until its effect is gone.
    EXPECT_EQ(Use(28165), Notices{"药效尚未消除 无法使用此物品"});
    EXPECT_TRUE(sent.empty());

    EXPECT_EQ(Use(28176), Notices{"你现在是熟练度加倍加成状态!"});
    EXPECT_EQ(Tzor_ItemUse::State().doubling, 1);
    // Here too 48025 is refused because of the doubling that 28176 started.
    EXPECT_EQ(Use(48025), Notices{"药效尚未消除 无法使用此物品"});

    // The practice pill runs two hours and from now on is eaten again by itself in the practice caves.
    EXPECT_EQ(Use(28203), (Notices{"「练功丹」药效开始", "开始,自动使用「练功丹」"}));
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(ThePracticePotionAuto().practice, 1);
    EXPECT_EQ(ThePracticePotionAuto().force, 0);
    // Two hours are 7,200,000 ms, so this is one second short and the pill is still refused. The
    // next step of 1000 ms reaches the end exactly, and the pill can be eaten again.
    FrameTick += 7'199'000;
    EXPECT_EQ(Use(28203), Notices{"「练功丹」药效时间未过，不能使用此物品"});
    FrameTick += 1000;
    EXPECT_EQ(Use(28203).front(), "「练功丹」药效开始");

    // One notice with an empty text is not the same as no notice: the pill queues an empty line,
    // and the list must have that one element.
    EXPECT_EQ(Use(28322), Notices{""});
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(Use(28322), Notices{"爆击丹药效中..."});
}

TEST_F(ShortcutConsumables, FoodAndWaterMarksGoOnToTheUse) {
    // No notice, but three marks are set on the role and the request still goes out; marking does
    // not replace the use.
    EXPECT_EQ(Use(31142), Notices{});
    EXPECT_EQ(role->Attr(52), 100);
    EXPECT_EQ(role->Attr(54), 100);
    EXPECT_NE(role->fullFlag, 0);
    EXPECT_EQ(sent.size(), 1u);
    // A kind-21 food follows these rules in a battle too.
    host.battleMode = [] { return 5; };
    EXPECT_EQ(Use(31128), Notices{"吃了法国面包 饱食度将维持一天"});
    EXPECT_EQ(Tzor_ItemUse::State().breadFlag, 1);
    EXPECT_EQ(sent.size(), 1u);
    // An attribute just under its cap passes.
    host.battleMode = nullptr;
    // One below the cap of 100, at which the same item is refused.
    role->StoreAttr(32, 99);
    EXPECT_EQ(Use(28324), Notices{});
    EXPECT_EQ(sent.size(), 1u);
}

// Books and containers: the reading pace, the container's own use, its in-battle rules and the question
// of a scroll family already in effect.
// The battle door as the shortcut bar sees it: the items whose battle use it begins are written down.
struct BeginsItems final : BattleServices {
    std::vector<uint16_t>& begun;
    // Keeps a reference to the caller's list, so that list must outlive this object.
    explicit BeginsItems(std::vector<uint16_t>& b) : begun(b) {}
    void BeginItemUse(uint16_t item, uint16_t, uint8_t) override { begun.push_back(item); }
};

struct ShortcutBooksAndContainers : ShortcutUseFixture {
    // The same number as SuForWomen. Its record goes into row 4, where it replaces the hairpin, so
    // that item does not exist in this fixture.
    static constexpr uint16_t Book = 103;
    std::vector<uint16_t> studied, begun;
    std::vector<std::pair<int32_t, std::string>> asked;
    std::function<void(bool, int32_t)> answer;
    ItemUseWorld world;
    // Declared after begun, which it refers to from its construction on.
    BeginsItems battle{begun};
    ShortcutBooksAndContainers() {
        items->SetRecord(4, fixtures::ItemRecordBytes(fixtures::MakeItem(Book, "manual", 25, 3)));
        int32_t row = 5;
        for (uint16_t n : {58027, 58179, 58372, 58424})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(n, "box", 30, 3)));
        host.sendStudy = [this](uint16_t item, uint16_t, uint8_t) { studied.push_back(item); };
        // Passes the picked entry on to the cursor, where the tests can read which entry a battle
        // use began from.
        host.setPointerPickedEntry = [this](int32_t e) { cursor->shortcutEntry = static_cast<uint8_t>(e); };
        ItemUseHooks& h = Tzor_ItemUse::Hooks();
        h.world = [this] { return world; };
        // The slot is global and keeps a pointer to a member of this fixture, so the destructor
        // sets it back to null.
        BattleServicesSlot().Install(&battle);
        h.confirm = [this](int32_t id, const std::string& text, std::function<void(bool, int32_t)> a) {
            asked.emplace_back(id, text);
            answer = std::move(a);
        };
        role->StoreAttr(26, 30);  // spirit enough to read
    }
    ~ShortcutBooksAndContainers() override {
        BattleServicesSlot().Install(nullptr);
        Tzor_ItemUse::Hooks() = ItemUseHooks{};
    }
};

TEST_F(ShortcutBooksAndContainers, ABookIsReadOnlyWhenThePointerRestedFiveSeconds) {
    FrameTick = 100000;
    // With the clock at 100000, a rest that began at 96000 has lasted 4,000 ms and is too short,
    // while one from 94999 has lasted 5,001 ms and is enough. When no time is set the book is read
    // at once.
    for (auto [set, at, reads] : {std::tuple{false, 0u, true}, {true, 96000u, false}, {true, 94999u, true}}) {
        studied.clear();
        world.readingTimeSet = set;
        world.readingTimeMs = at;
        Link(Book);
        EXPECT_EQ(UseItemShortcut(0), ShortcutUseEnd::Proceeded);
        EXPECT_EQ(studied.size(), reads ? 1u : 0u) << at;
        EXPECT_TRUE(sent.empty());  // a book without the direct-use flag sends no use request
    }
}

TEST_F(ShortcutBooksAndContainers, ContainersOpenOnceAndTheFireworksGoUp) {
    bool fireworks = false;
    // Stores the argument rather than just true, so the check below proves both that the hook ran
    // and that it was asked for the pointer's place.
    Tzor_ItemUse::Hooks().fireworks = [&](bool atPointer) { fireworks = atPointer; };
    Link(58424);
    EXPECT_EQ(UseItemShortcut(0), ShortcutUseEnd::Proceeded);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].item, 58424);
    EXPECT_TRUE(fireworks);
    EXPECT_EQ(role->shortcuts[0].item, 0);
}

TEST_F(ShortcutBooksAndContainers, AScrollInEffectIsAskedAboutFirst) {
    Link(58372);
    EXPECT_EQ(UseItemShortcut(0), ShortcutUseEnd::Proceeded);
    EXPECT_EQ(sent.size(), 1u);  // no scroll of the family in effect: used at once

    // The object that knows the scroll in effect does not exist until here, so the first use above
    // had nothing to ask about.
    Made<Tmirv_HighLevelSkill> skills;
    skills->scrollInUse = 1;
    skills->scrollInUseName = "scroll";
    sent.clear();
    Link(58372);
    UseItemShortcut(0);
    ASSERT_EQ(asked.size(), 1u);
    // The question is the scroll's name followed by two fixed pieces, and it carries the id 2.
    EXPECT_EQ(asked[0], std::make_pair(2, "scroll"s + " 使用中"_gbk + "确定要使用吗?"_gbk));
    EXPECT_TRUE(sent.empty());
    // The entry is emptied when the question is put, before any answer is given.
    EXPECT_EQ(role->shortcuts[0].item, 0);
    answer(false, 2);
    EXPECT_TRUE(sent.empty());
    // The test calls the same stored callback twice: No sends nothing, and Yes then makes the one
    // request.
    answer(true, 2);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ShortcutBooksAndContainers, InBattleContainersKeepTheirOrder) {
    host.battleMode = [] { return 5; };
    struct Case {
        uint16_t item;
        bool ready, waiting, talisman, safe;
        const char* notice;  // UTF-8; null: none
        bool begins;
    };
    // The order shows in which check speaks first. Not being ready or waiting ends without a word,
    // even for a fighter who could use the item. The talisman then needs its skill, and with the
    // skill the safe zone refuses it. The last row passes everything and begins the use.
    const Case cases[] = {
        {58027, false, false, true, false, nullptr, false},
        {58027, true, true, true, false, nullptr, false},
        {58179, true, false, false, false, "资格不符,无法使用", false},
        {58179, true, false, true, true, "安全区内无法使用寒冰生死符", false},
        {58027, true, false, false, true, "安全区内无法使用蛊雷", false},
        {58027, true, false, false, false, nullptr, true},
    };
    for (const Case& c : cases) {
        notes->notices.clear();
        begun.clear();
        // Set to "no entry" for each case, so that 0 afterwards can only come from a use that was
        // begun from entry 0.
        cursor->shortcutEntry = 255;
        world = ItemUseWorld{};
        world.inBattle = true;
        world.battleKind = 5;
        world.readyToAct = c.ready;
        world.actionLocked = c.waiting;
        world.iceTalismanSkill = c.talisman;
        world.battleSafeZone = c.safe;
        Link(c.item);
        UseItemShortcut(0);
        EXPECT_EQ(LastNotice(), c.notice ? platform::Utf8ToGbk(c.notice) : std::string()) << c.item;
        EXPECT_EQ(begun.size(), c.begins ? 1u : 0u) << c.item;
        EXPECT_EQ(cursor->shortcutEntry, c.begins ? 0 : 255) << c.item;
    }
}

// On an event map a battle potion is begun without a bag slot, and its first saved shortcut entry goes.
TEST_F(ShortcutBooksAndContainers, OnAnEventMapTheBattleSpendsThePotionAndItsSavedEntry) {
    constexpr uint16_t Potion = 104;
    // Row 9 is the next free one, as the four containers fill rows 5 to 8.
    items->SetRecord(9, fixtures::ItemRecordBytes(fixtures::MakeItem(Potion, "potion", 18, 3)));
    // Room for 50 pages of 8 entries, each ShortcutSlot::Bytes long.
    std::vector<uint8_t> saved(50 * 8 * ShortcutSlot::Bytes, 0);
    int32_t page = 1;
    host.savedShortcuts = [&] { return &saved; };
    host.currentShortcutPage = [&] { return page; };
    // Pages count from 1 and entries from 0. Page 3, entry 5 is number 2 * 8 + 5 = 21, so its item
    // starts at byte 21 * Bytes. One byte is enough, because 104 is below 256 and the high byte is
    // already zero.
    auto save = [&](int32_t onPage, int32_t entry) { saved[((onPage - 1) * 8 + entry) * ShortcutSlot::Bytes] = Potion; };
    for (const auto& [ready, begins] : {std::pair{false, false}, {true, true}}) {
        SCOPED_TRACE(ready);
        std::fill(saved.begin(), saved.end(), 0);
        // Two saved copies, on pages 3 and 7, neither of them the current page 1. Only the first
        // one found may be cleared.
        save(3, 5);
        save(7, 1);
        begun.clear();
        world = ItemUseWorld{};
        world.inBattle = true;
        world.readyToAct = ready;
        host.battleMode = [] { return 5; };
        scene->sceneNumber = 1750;
        Link(Potion);
        UseItemShortcut(0);
        EXPECT_EQ(begun, begins ? std::vector<uint16_t>{Potion} : std::vector<uint16_t>{});
        // When the fighter is not ready nothing is begun, and the saved entry must stay as well.
        EXPECT_EQ(saved[(2 * 8 + 5) * ShortcutSlot::Bytes], begins ? 0 : Potion) << "the first saved entry";
        EXPECT_EQ(saved[(6 * 8 + 1) * ShortcutSlot::Bytes], Potion) << "a later one stays";
        EXPECT_EQ(role->Page(3).slots[2].item, Potion) << "no bag slot is spent";
    }
}

// The battle door with the own fighter's column, the set-up mode and the summons it was told of.
struct FightingDoor final : BattleServices {
    std::vector<uint16_t> begun, summoned;
    // Set by the tests: the column decides the safe side for hidden weapons, and mode 6 stands for
    // watching a battle.
    int32_t column = 0, mode = 0;
    void BeginItemUse(uint16_t item, uint16_t, uint8_t) override { begun.push_back(item); }
    void MarkSummonItemUsed(uint16_t item) override { summoned.push_back(item); }
    int32_t OwnColumn() const override { return column; }
    int32_t SetupMode() const override { return mode; }
};

// Hidden weapons, summons and the battle pills used from the bar in a battle.
struct ShortcutInBattle : ShortcutBooksAndContainers {
    static constexpr uint16_t Dart = 16030, BarredDart = 16013, Summon = 105, Potion = 104, Tea = 106;
    FightingDoor door;
    ShortcutInBattle() {
        // Rows from 20 on stay clear of those the two base fixtures have filled.
        int32_t row = 20;
        for (auto [n, kind] : {std::pair<uint16_t, uint8_t>{Dart, 6}, {BarredDart, 6}, {Summon, 38}, {Potion, 18},
                               {Tea, 21}, {28201, 18}, {28202, 18}, {28203, 18}, {28204, 18}, {28252, 18}, {28253, 32}})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(n, "x", kind, 3)));
        // Takes the place of the recorder the base constructor installed, so from here on battle
        // uses land in door.begun and not in begun.
        BattleServicesSlot().Install(&door);
        host.battleMode = [] { return 5; };
        world.inBattle = true;
        world.battleKind = 1;
        role->StoreAttr(24, 20000);
        // Half of the maximum stored on the next line. That is just enough for the force pill; 499
        // is refused below.
        role->StoreAttr(27, 500);
        role->StoreAttr(28, 1000);
    }
    // One use of entry 0 linked to the item; the door, the notices and the sends start afresh.
    ShortcutUseEnd Use(uint16_t item, bool linked = true) {
        door.begun.clear();
        door.summoned.clear();
        notes->notices.clear();
        sent.clear();
        // The item on the bag page of its kind, slot 2, linked to entry 0.
        const int32_t page = role->PageOfItem(item);
        // Clears pages 1 to 4, so that no copy from an earlier use is left for the lookup to find.
        for (int32_t p = 1; p <= 4; ++p) role->Page(p) = BagPage{};
        role->Page(page).slots[2] = InventorySlot{item, 7, 3, 1, static_cast<uint8_t>(linked ? 20 : 0), 0};
        role->Page(page).length = 3;
        role->shortcuts[0] = ShortcutSlot{item, 7, 3, 1, 2, 0, static_cast<uint8_t>(page)};
        return UseItemShortcut(0);
    }
};

TEST_F(ShortcutInBattle, AHiddenWeaponIsThrownUnlessTheFighterStandsOnTheSafeSide) {
    struct Case {
        const char* name;
        uint8_t kind;
        int32_t ground, column;
        bool ready;
        uint16_t item;
        bool linked;
        const char* notice;  // UTF-8; null: none
        bool thrown;
    };
    // In the war, column 90 is on the safe side and 89 is not. In sparring the safe side counts on
    // ground 9602 but not on 9604, where column 95 may throw. The last three rows end without a
    // notice.
    const Case cases[] = {
        {"war, safe side", 5, 0, 90, true, Dart, true, "安全区内无法使用暗器", false},
        {"sparring ground, safe side", 12, 9602, 95, true, Dart, true, "安全区内无法使用暗器", false},
        {"sparring elsewhere", 12, 9604, 95, true, Dart, true, nullptr, true},
        {"war, own side", 5, 0, 89, true, Dart, true, nullptr, true},
        {"not ready", 1, 0, 0, false, Dart, true, nullptr, false},
        {"barred weapon", 1, 0, 0, true, BarredDart, true, nullptr, false},
        {"stale link", 1, 0, 0, true, Dart, false, nullptr, false},
    };
    for (const Case& c : cases) {
        world.battleKind = c.kind;
        world.battleMap = c.ground;
        world.readyToAct = c.ready;
        door.column = c.column;
        Use(c.item, c.linked);
        EXPECT_EQ(LastNotice(), c.notice ? platform::Utf8ToGbk(c.notice) : std::string()) << c.name;
        EXPECT_EQ(door.begun, c.thrown ? std::vector<uint16_t>{c.item} : std::vector<uint16_t>{}) << c.name;
        // The entry ends up empty in two ways: the weapon was thrown, or the link was stale and
        // got reset.
        const bool spent = c.thrown || !c.linked;  // thrown: unlinked; stale: reset
        EXPECT_EQ(role->shortcuts[0].item, spent ? 0 : c.item) << c.name;
        if (!c.linked) { EXPECT_EQ(role->shortcuts[0].page, 0) << c.name; }
        EXPECT_TRUE(sent.empty()) << c.name;
    }
    // Outside a battle a hidden weapon does nothing.
    host.battleMode = nullptr;
    EXPECT_EQ(Use(Dart), ShortcutUseEnd::Silent);
    EXPECT_TRUE(door.begun.empty());
    EXPECT_EQ(role->shortcuts[0].item, Dart);
}

TEST_F(ShortcutInBattle, ASummonGoesToTheServerAndIsMarkedUsed) {
    EXPECT_EQ(Use(Summon), ShortcutUseEnd::Proceeded);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].item, Summon);
    // A summon takes both ways: the request goes to the server, and the battle is told that the
    // item has been used.
    EXPECT_EQ(door.summoned, std::vector<uint16_t>{Summon});
    EXPECT_EQ(role->shortcuts[0].item, 0);

    struct Case {
        const char* name;
        uint8_t kind;
        int32_t mode;
        bool ready, linked;
    };
    // Watching, the conference, a practice bout and not being ready all keep the entry. The stale
    // link is the one case that empties it, though its result is Silent too.
    for (const Case& c : {Case{"watching", 1, 6, true, true}, {"conference", 18, 0, true, true},
                          {"practice", 32, 0, true, true}, {"not ready", 1, 0, false, true}, {"stale", 1, 0, true, false}}) {
        world.battleKind = c.kind;
        world.readyToAct = c.ready;
        door.mode = c.mode;
        EXPECT_EQ(Use(Summon, c.linked), ShortcutUseEnd::Silent) << c.name;
        EXPECT_TRUE(sent.empty()) << c.name;
        EXPECT_TRUE(door.summoned.empty()) << c.name;
        EXPECT_EQ(role->shortcuts[0].item, c.linked ? Summon : 0) << c.name;
    }
    // Both sources of battle state are switched off together, and the mode is put back because the
    // last loop case may have changed it.
    host.battleMode = nullptr;
    world = ItemUseWorld{};
    door.mode = 0;
    EXPECT_EQ(Use(Summon), ShortcutUseEnd::Silent);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ShortcutInBattle, TheBattlePillsCheckTheirTimersPlacesAndStrength) {
    FrameTick = 500000;
    struct Case {
        const char* name;
        uint16_t item;
        std::function<void()> setup;
        const char* notice;  // UTF-8; null: none
    };
    const std::vector<Case> cases = {
        {"quick point removal", 28201, [] {}, "战斗中不能使用此物品"},
        {"killing pill in a sect duel", 28202, [&] { world.battleKind = 10; }, "此类战役，不能使用此物品"},
        {"killing pill running", 28202, [&] { role->pillTimers[0].Start(FrameTick - 1000, 1200); },
         "「杀气不减丹」药效时间未过，不能使用此物品"},
        {"practice pill running", 28203,
         [&] {
             // With the scene at 13100 the notice names the running timer and not the place; at
             // 12000 the same pill is refused for the place.
             scene->sceneNumber = 13100;
             role->pillTimers[1].Start(FrameTick, 7200);
         },
         "「练功丹」药效时间未过，不能使用此物品"},
        {"practice pill outside the caves", 28203, [&] { scene->sceneNumber = 12000; }, "此场景不能使用「练功丹」"},
        {"force pill outside the caves", 28204, [&] { scene->sceneNumber = 13186; }, "此场景不能使用「内力练功丹」"},
        {"life pill, life low", 28252, [&] { role->StoreAttr(24, 9999); }, "你的血量太低了, 先治疗一下吧!"},
        {"force pill, force low", 28253, [&] { role->StoreAttr(27, 499); }, "你的内力太少了, 先补充一下吧!"},
        {"life pill at the conference", 28252, [&] { world.battleKind = 18; }, "武林大会,无法食用此丹药"},
        {"force pill in a practice bout", 28253, [&] { world.battleKind = 32; }, "模拟比武,无法食用此丹药"},
        {"life pill in a famous-school war", 28252, [&] { world.battleKind = 14; }, "名门之战,无法食用此丹药"},
        {"potion in team sparring", Potion,
         [&] {
             // Sparring refuses on ground 9601 here and on 9603 for the tea below, so more than
             // one ground is covered.
             world.battleKind = 12;
             world.battleMap = 9601;
         },
         "团体切磋模式不可使用"},
        {"tea in team sparring", Tea,
         [&] {
             world.battleKind = 12;
             world.battleMap = 9603;
         },
         "团体切磋模式不可使用"},
    };
    for (const Case& c : cases) {
        // Each case starts from a state in which the pills would be strong enough and untimed, so
        // the refusal comes from what its setup changed or from the item itself.
        world.battleKind = 1;
        world.battleMap = 0;
        scene->sceneNumber = 100;
        role->pillTimers = {};
        role->StoreAttr(24, 20000);
        role->StoreAttr(27, 500);
        c.setup();
        EXPECT_EQ(Use(c.item), ShortcutUseEnd::Refused) << c.name;
        EXPECT_EQ(LastNotice(), platform::Utf8ToGbk(c.notice)) << c.name;
        EXPECT_TRUE(door.begun.empty()) << c.name;
        EXPECT_EQ(role->shortcuts[0].item, c.item) << c.name;
        // The item must still be in the bag, as a battle use that goes through takes it out at
        // once.
        EXPECT_EQ(role->Page(role->PageOfItem(c.item)).slots[2].item, c.item) << c.name;
    }
}

TEST_F(ShortcutInBattle, APillThatPassesIsTakenFromTheBagIntoTheBattle) {
    FrameTick = 500000;
    // An expired timer no longer refuses; the force pill needs exactly half its maximum.
    role->pillTimers[0].Start(FrameTick - 1200 * 1000, 1200);
    for (uint16_t item : {28202, 28252, 28253}) {
        EXPECT_EQ(Use(item), ShortcutUseEnd::Proceeded) << item;
        EXPECT_EQ(door.begun, std::vector<uint16_t>{item});
        EXPECT_EQ(role->shortcuts[0].item, 0) << item;
        // The slot is emptied on the spot and no use request is sent; from here the item is in the
        // battle's hands.
        EXPECT_EQ(role->Page(role->PageOfItem(item)).slots[2].item, 0) << item;
        EXPECT_TRUE(sent.empty()) << item;
    }
    // In the practice caves the practice pills queue an empty notice and set their battle marks.
    scene->sceneNumber = 13185;
    for (uint16_t item : {28203, 28204}) {
        EXPECT_EQ(Use(item), ShortcutUseEnd::Proceeded) << item;
        ASSERT_EQ(notes->notices.size(), 1u) << item;
        // The notice exists but its text is empty, so the count is checked before the text.
        EXPECT_EQ(notes->notices[0].text, "") << item;
        EXPECT_EQ(door.begun, std::vector<uint16_t>{item});
    }
    EXPECT_EQ(role->drillPillValue, 1);
    EXPECT_EQ(role->innerDrillPillValue, 1);
    // Watching a battle, or not ready yet: nothing is spent and nothing said.
    for (auto [mode, ready] : {std::pair{6, true}, {0, false}}) {
        door.mode = mode;
        world.readyToAct = ready;
        EXPECT_EQ(Use(28252), ShortcutUseEnd::Silent);
        EXPECT_TRUE(door.begun.empty());
        EXPECT_EQ(role->Page(role->PageOfItem(28252)).slots[2].item, 28252);
    }
    // Outside a battle this pill is refused.
    host.battleMode = nullptr;
    door.mode = 0;
    // A fresh world has inBattle off, which matches the battle mode just removed. The result is
    // now Refused with a notice, not Silent as when watching.
    world = ItemUseWorld{};
    EXPECT_EQ(Use(28252), ShortcutUseEnd::Refused);
    EXPECT_EQ(LastNotice(), "此物品只能在战斗中使用..."_gbk);
}

}  // namespace
