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
constexpr uint16_t SuDirectUse = 100, SuPotion = 101, SuPlain = 102, SuForWomen = 103;
constexpr int32_t SuOwnId = 42;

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
    std::vector<Use> sent;

    ShortcutUseFixture() {
        auto direct = fixtures::ItemRecordBytes(fixtures::MakeItem(SuDirectUse, "tonic", 44, 3));
        direct[itemrec::UseClass] = 1;
        items->SetRecord(1, direct);
        items->SetRecord(2, fixtures::ItemRecordBytes(fixtures::MakeItem(SuPotion, "potion", 21, 3)));
        items->SetRecord(3, fixtures::ItemRecordBytes(fixtures::MakeItem(SuPlain, "stone", 44, 3)));
        auto forWomen = fixtures::ItemRecordBytes(fixtures::MakeItem(SuForWomen, "hairpin", 44, 3));
        forWomen[itemrec::Gender] = 2;
        items->SetRecord(4, forWomen);
        men->ownId = SuOwnId;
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
        players->GetPlayer(players->IndexOfId(SuOwnId))->partyId = static_cast<int16_t>(team);
        if (team == 0) return;
        Tzor_Party& party = *parties->GetParty(parties->AddParty(team));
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
        scene->sceneKind = 0;
        scene->sceneNumber = 100;
        role->statuses = {};
        role->SetQuizEventFlag(0);
        commute->SetRestrictedMode(false);
        SetTeam(0, false);
        parties->parties.clear();
        ShortcutUse() = {};
        host.battleMode = nullptr;
        Link(c.item);
        c.setup();
        const ShortcutUseEnd end = UseItemShortcut(0);
        EXPECT_EQ(end, c.notice ? ShortcutUseEnd::Refused : ShortcutUseEnd::Silent) << c.name;
        EXPECT_EQ(LastNotice(), c.notice ? platform::Utf8ToGbk(c.notice) : std::string()) << c.name;
        EXPECT_TRUE(sent.empty()) << c.name;
        EXPECT_EQ(role->shortcuts[0].item, c.item) << c.name;
        EXPECT_EQ(role->Page(3).slots[2].state, 20) << c.name;
    }
}

TEST_F(ShortcutUseFixture, ComaAtThirtyGoesOn) {
    role->statuses[9] = 30;
    Link(SuDirectUse);
    EXPECT_EQ(UseItemShortcut(0), ShortcutUseEnd::Proceeded);
}

TEST_F(ShortcutUseFixture, DirectUseAndConsumablesSendTheirUseAndUnlink) {
    for (uint16_t item : {SuDirectUse, SuPotion}) {
        sent.clear();
        cursor->shortcutEntry = 4;
        Link(item);
        EXPECT_EQ(UseItemShortcut(0), ShortcutUseEnd::Proceeded) << item;
        ASSERT_EQ(sent.size(), 1u) << item;
        EXPECT_EQ(sent[0].item, item);
        EXPECT_EQ(role->shortcuts[0].item, 0) << item;
        EXPECT_NE(role->Page(3).slots[2].Code(), 20) << item;
        EXPECT_EQ(cursor->shortcutEntry, 255);
    }
}

TEST_F(ShortcutUseFixture, StaleEntryIsResetAndNothingSent) {
    Link(SuDirectUse, 0);  // the bag slot no longer carries the link
    EXPECT_EQ(UseItemShortcut(0), ShortcutUseEnd::Proceeded);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(role->shortcuts[0].item, 0);
    EXPECT_EQ(role->shortcuts[0].page, 0);
}

TEST(ShortcutOwnRules, OnlyTheNamedItemsHaveRulesOfTheirOwn) {
    for (uint16_t item : {16121, 28203, 45204, 55048, 58264, 64807}) EXPECT_TRUE(HasOwnShortcutRule(item)) << item;
    // Unnamed items inside the listed stretches, the containers among them, go by their kind.
    for (uint16_t item : {0, 16120, 16126, 20001, 58027, 58179, 58372, 58424, 64808, 65535})
        EXPECT_FALSE(HasOwnShortcutRule(item)) << item;
}

TEST_F(ShortcutUseFixture, OtherItemsAndOwnRuleRangesSendNothing) {
    Link(SuPlain);
    EXPECT_EQ(UseItemShortcut(0), ShortcutUseEnd::Silent);
    Link(28203);  // the timed pills' own rules are not built yet
    EXPECT_EQ(UseItemShortcut(0), ShortcutUseEnd::OwnRules);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(UseItemShortcut(8), ShortcutUseEnd::Silent);
    EXPECT_EQ(UseItemShortcut(-1), ShortcutUseEnd::Silent);
}

// Books and containers: the reading pace, the container's own use, its in-battle rules and the question
// of a scroll family already in effect.
// The battle door as the shortcut bar sees it: the items whose battle use it begins are written down.
struct BeginsItems final : BattleServices {
    std::vector<uint16_t>& begun;
    explicit BeginsItems(std::vector<uint16_t>& b) : begun(b) {}
    void BeginItemUse(uint16_t item, uint16_t, uint8_t) override { begun.push_back(item); }
};

struct ShortcutBooksAndContainers : ShortcutUseFixture {
    static constexpr uint16_t Book = 103;
    std::vector<uint16_t> studied, begun;
    std::vector<std::pair<int32_t, std::string>> asked;
    std::function<void(bool, int32_t)> answer;
    ItemUseWorld world;
    BeginsItems battle{begun};
    ShortcutBooksAndContainers() {
        items->SetRecord(4, fixtures::ItemRecordBytes(fixtures::MakeItem(Book, "manual", 25, 3)));
        int32_t row = 5;
        for (uint16_t n : {58027, 58179, 58372, 58424})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(n, "box", 30, 3)));
        host.sendStudy = [this](uint16_t item, uint16_t, uint8_t) { studied.push_back(item); };
        host.setPointerPickedEntry = [this](int32_t e) { cursor->shortcutEntry = static_cast<uint8_t>(e); };
        ItemUseHooks& h = Tzor_ItemUse::Hooks();
        h.world = [this] { return world; };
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

    Made<Tmirv_HighLevelSkill> skills;
    skills->scrollInUse = 1;
    skills->scrollInUseName = "scroll";
    sent.clear();
    Link(58372);
    UseItemShortcut(0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(2, "scroll"s + " 使用中"_gbk + "确定要使用吗?"_gbk));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(role->shortcuts[0].item, 0);
    answer(false, 2);
    EXPECT_TRUE(sent.empty());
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
    items->SetRecord(9, fixtures::ItemRecordBytes(fixtures::MakeItem(Potion, "potion", 18, 3)));
    std::vector<uint8_t> saved(50 * 8 * ShortcutSlot::Bytes, 0);
    int32_t page = 1;
    host.savedShortcuts = [&] { return &saved; };
    host.currentShortcutPage = [&] { return page; };
    auto save = [&](int32_t onPage, int32_t entry) { saved[((onPage - 1) * 8 + entry) * ShortcutSlot::Bytes] = Potion; };
    for (const auto& [ready, begins] : {std::pair{false, false}, {true, true}}) {
        SCOPED_TRACE(ready);
        std::fill(saved.begin(), saved.end(), 0);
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
        EXPECT_EQ(saved[(2 * 8 + 5) * ShortcutSlot::Bytes], begins ? 0 : Potion) << "the first saved entry";
        EXPECT_EQ(saved[(6 * 8 + 1) * ShortcutSlot::Bytes], Potion) << "a later one stays";
        EXPECT_EQ(role->Page(3).slots[2].item, Potion) << "no bag slot is spent";
    }
}

}  // namespace
