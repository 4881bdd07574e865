// The bag's rows of the item families: item and role state in, requests, notices and windows out.
#include "base/gbk.h"
#include "player/bag_fixture.h"
#include "player/item_use_frame.h"
#include "player/item_use_rows.h"
#include "player/rule_tables.h"
#include "net/msgsender.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_cursor.h"

namespace {

struct Families : BagFixture {
    // The requests the item use sends, read back from the link.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender;
    ItemUseWorld world;
    std::vector<std::string> done;
    std::function<void(bool, int32_t)> answer;
    int32_t skill = 0;  // every skill level the rows ask for

    void SetUp() override {
        BagFixture::SetUp();
        Item(30999, 30, 0, 99);  // a heavy item worn, for the load rows
        Item(44069, 34);         // a fourth-page item
        Item(57001, 30, 0, 1, 0, [](std::string& r) { bytes::SetLE(r, itemrec::BookSkill, 1201, 2); });
        ItemUseHooks& h = Tzor_ItemUse::Hooks();
        h = ItemUseHooks{};
        h.world = [this] { return world; };
        h.closeBag = [this] { done.push_back("close"); };
        h.openFeature = [this](std::string_view what, uint16_t, int32_t) { done.push_back("feature " + std::string(what)); };
        h.openWindow = [this](std::string_view what, int32_t mode, const ItemClick&) {
            done.push_back("window " + std::string(what) + (mode ? " " + std::to_string(mode) : ""));
            return true;
        };
        h.confirm = [this](int32_t id, const std::string& text, std::function<void(bool, int32_t)> a) {
            done.push_back("ask " + std::to_string(id) + " " + GbkToUtf8(text));
            answer = std::move(a);
        };
        h.skillLevel = [this](int32_t) { return skill; };
        h.plantLevelOk = [](int32_t, int32_t) { return true; };
        h.hasAdvancedSkill = [](uint16_t, bool) { return true; };
        Tzor_ItemUse::State() = ItemUseState{};
    }
    void TearDown() override {
        Tzor_ItemUse::Hooks() = ItemUseHooks{};
        Tzor_ItemUse::State() = ItemUseState{};
        PracticeWithheldIds() = {{71, 400}};
        BagFixture::TearDown();
    }
    // Right-clicks a fresh copy of the item: notices, requests and actions in order of kind.
    std::string Click(uint16_t item, uint8_t kind = 30) {
        notices.clear();
        sent.clear();
        done.clear();
        if (items->GetItemRecordIndex(item) == 0) Item(item, kind);
        const int32_t slot = Give(item);
        const int32_t page = role->PageOfItem(item);
        Tzor_ItemUse::UseBagItem(*role, page, slot);
        std::string out;
        auto add = [&](const std::string& s) { out += (out.empty() ? "" : "; ") + s; };
        for (const std::string& n : notices) add("\"" + GbkToUtf8(n) + "\"");
        for (const std::string& s : sent) add(s);
        // The requests on the link: "95 <item>" for the use on a target, else "type/sub +<payload bytes>".
        for (const std::string& m : view.TakeOutgoing()) {
            if (uint8_t(m[0]) == 95) add("95 " + std::to_string(bytes::GetU16(m, 1)));
            else add(std::to_string(uint8_t(m[0])) + "/" + std::to_string(uint8_t(m[1])) + (m.size() > 2 ? " +" + std::to_string(m.size() - 2) : ""));
        }
        for (const std::string& d : done) add(d);
        if (role->Slot(page, slot).Code() != 0) add("state " + std::to_string(role->Slot(page, slot).Code()));
        role->Slot(page, slot) = {};
        return out;
    }
};

struct Case {
    const char* name;
    uint16_t item;
    std::function<void(Families&)> setUp;
    const char* result;
};

void RunCases(Families& t, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.world = ItemUseWorld{};
        t.skill = 0;
        t.role->StoreAttr(65, 0);
        t.role->StoreAttr(70, 0);
        if (c.setUp) c.setUp(t);
        EXPECT_EQ(t.Click(c.item), c.result);
    }
}

TEST_F(Families, ConsumablesCheckFameAndLoad) {
    auto load = [](int64_t maximum) {
        return [maximum](Families& t) {
            t.role->StoreAttr(53, maximum);
            t.role->equipment[9] = {30999, 0, 1, 0};  // 99 and the item's own 1: 100 carried
        };
    };
    RunCases(*this, {
        {"fame at the cap", 28283, [](Families& t) { t.role->StoreAttr(61, 100'000'000); }, "\"名声已达100000000!\""},
        {"fame below it", 28283, [](Families& t) { t.role->StoreAttr(61, 99'999'999); }, "use 28283 0; close"},
        {"37174 needs 10 more", 37174, load(109), "\"空间或负重不足\""},
        {"37174 fits exactly at 110", 37174, load(110), "use 37174 0; close"},
        {"37172 needs 60 more", 37172, load(110), "\"空间或负重不足\""},
        {"37172 at 160", 37172, load(160), "use 37172 0; close"},
        {"37182 needs 61 more", 37182, load(160), "\"空间或负重不足\""},
    });
}

TEST_F(Families, StoredLearningPointsAskAndChangeOnOk) {
    struct Store {
        uint16_t item;
        int64_t points;
        const char* result;
        int64_t afterOk;  // -1: refused, nothing asked
    };
    const Store cases[] = {
        {63523, 24'999, "\"学点为25000以上才能记忆\"; close", -1},
        {63523, 25'000, "ask 0 确定现在要记忆学点吗？; close", 0},
        {58265, 55'201, "\"学点为55200以下才能记忆\"; close", -1},
        {58265, 55'200, "ask 0 确定现在要把学点取出？; close", 65'200},
        {48026, 65'200, "ask 0 确定现在要记忆学点吗？; close", 0},
        {48027, 0, "ask 0 确定现在要把学点取出？; close", 65'200},
    };
    for (const Store& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " at " + std::to_string(c.points));
        role->StoreAttr(40, c.points);
        answer = nullptr;
        EXPECT_EQ(Click(c.item), c.result);
        if (c.afterOk < 0) {
            EXPECT_FALSE(answer);
            continue;
        }
        ASSERT_TRUE(answer);
        answer(true, 0);
        EXPECT_EQ(role->Attr(40), c.afterOk);
    }
}

TEST_F(Families, BooksAndPracticeItems) {
    role->SetSkill(1201, 5, 0);
    auto at = [](int32_t hour, int32_t minute) { return [=](Families& t) { t.world.serverSecond = hour * 3600 + minute * 60; }; };
    RunCases(*this, {
        {"the event book at 20:00", 57001, at(20, 0), "\"活动期间无法使用\"; close"},
        {"and at 22:00", 57001, at(22, 0), "\"活动期间无法使用\"; close"},
        {"at 22:01 its own study check runs", 57001, at(22, 1), "\"学习点数不足\"; close"},
        {"staff are withheld the practice items", 28285, [](Families& t) { t.world.ownId = 71; }, ""},
        {"others are not", 28285, [](Families& t) { t.world.ownId = 401; }, "feature Trald_DrillWugon; close"},
        {"not where practice is barred", 28285, [](Families& t) { t.world.sceneMap = 1802; }, "\"此处无法修练武功\""},
        {"a copy of another sect", 33542, {}, "window sect copy book; close"},
        // The castration book closes the bag on its refusals too.
        {"the castration book without the courage", 58005, {}, "\"胆识不足\"; close"},
        {"the castration book already learnt", 58005, [](Families& t) { t.role->SetSkill(3004, 1, 0); },
         "\"已有葵花宝典武功\"; close"},
        // In battle the violet oil is not offered: the advanced book only closes the bag.
        {"an advanced book in battle with the oil", 57901,
         [](Families& t) {
             t.world.inBattle = true;
             t.Item(28408, 30);
             t.Give(28408);
         },
         "window master book; close"},
        {"a skill-set book in battle", 58662, [](Families& t) { t.world.inBattle = true; }, "\"战斗中不能使用此物品\""},
        {"a skill-set book whose art cannot be learnt yet", 58662, {}, "\"条件不足\""},
        {"a skill-set book of a known art", 58663, [](Families& t) { t.role->SetSkill(3827, 1, 0); }, "\"身上已有此套武学\""},
        {"a skill-set book whose conditions hold", 58451,
         [](Families& t) {
             t.role->StoreAttr(43, 40'000'000);
             t.role->StoreAttr(33, 30);
             t.role->StoreAttr(104, 100);  // 基本剑法
             t.Online(192'000);
         },
         "use 58451 0; close"},
    });
    PracticeWithheldIds() = {{1, 5}};
    world = ItemUseWorld{};
    world.ownId = 71;
    EXPECT_EQ(Click(28285), "feature Trald_DrillWugon; close") << "the withheld ids come from the setting";
}

// The martial-art manuals ask at the level they grant now; the special-skill books answer with the
// book's own test, then with the room among the special skills.
TEST_F(Families, ManualsAskAtTheirLevelAndSpecialBooksNeedRoom) {
    auto online = [](uint32_t ke) { return [ke](Families& t) { t.Online(ke); }; };
    auto fullSlots = [](Families& t) {
        t.Online(216'000);
        for (size_t i = 0; i < t.role->skills.size(); ++i) t.role->skills[i] = SkillSlot{0, 10, 0, static_cast<uint16_t>(2000 + i)};
    };
    auto combat = [](int64_t amount, int64_t special) {
        return [=](Families& t) {
            t.role->StoreAttr(43, amount);
            t.role->StoreAttr(180, special);
        };
    };
    const int32_t slot = Give(33612);
    role->Slot(3, slot) = {};
    const std::string ask = "ask " + std::to_string(slot) + " 「使用秘笈,将可获得大金刚掌武功200级，确定要使用吗？」";
    RunCases(*this, {
        {"a manual read with 4500 hours on line", 33612, online(216'000), ask.c_str()},
        {"a trial manual without its attributes", 58670, online(216'000), "\"条件不足,无法阅读\""},
        {"a manual one ke short", 33612, online(215'999), "\"条件不足,无法阅读\""},
        {"a manual with every martial-art slot taken", 33612, fullSlots, "\"身上武功已满,不能习得\""},
        {"a manual in battle", 33612, [](Families& t) { t.world.inBattle = true; }, "\"战斗中不能使用此物品\""},
        {"book 58998 with the experience", 58998, combat(100'000'000, 49), "use 58998 0; close"},
        {"book 58998 with 50 special skills", 58998, combat(100'000'000, 50), "\"可以学习的特殊武功已经满了\""},
        {"book 58998 short of experience", 58998, combat(99'999'999, 0), "\"『条件不合，无法使用』！\""},
        {"book 58652 below every row", 58652, combat(100'000'000, 0), "\"『条件不合，无法使用』！\""},
    });
    for (auto& s : role->skills) s = SkillSlot{};
    // OK on the question sends the use request for the manual's slot.
    Online(216'000);
    world = ItemUseWorld{};
    answer = nullptr;
    EXPECT_EQ(Click(33612), ask);
    ASSERT_TRUE(answer);
    ASSERT_EQ(Give(33612), slot);
    sent.clear();
    answer(true, slot);
    EXPECT_EQ(sent, std::vector<std::string>{"use 33612 0"});
    sent.clear();
    answer(false, slot);
    EXPECT_TRUE(sent.empty());
}

TEST_F(Families, ToolsSeedsAndPlanting) {
    auto map = [](int32_t m) { return [m](Families& t) { t.world.ownMap = m; }; };
    RunCases(*this, {
        {"45007 on 9122", 45007, map(9122), "close; state 4"},
        {"45007 on 9123", 45007, map(9123), ""},
        {"45010 on 9123", 45010, map(9123), "close; state 4"},
        {"45010 on 9122", 45010, map(9122), ""},
        {"45001 on 9122", 45001, map(9122), ""},
        {"45001 on 9123", 45001, map(9123), ""},
        {"45001 elsewhere", 45001, {}, "close; state 4"},
        {"a combine tool asks the server", 45003, {}, "95 45003; close; state 4"},
        {"a seed in a team", 59601, [](Families& t) { t.world.inTeam = true; }, "\"组队中 不能工作\""},
        {"a pumpkin for a farmer of 4", 44232, [](Families& t) { t.skill = 4; }, "\"农夫技能等级必须5级以上\"; close"},
        {"a pumpkin for a farmer of 5", 44232,
         [](Families& t) {
             t.skill = 5;
             t.role->StoreAttr(70, 3);
         },
         "window planting pick; close"},
        {"a campfire off the world map", 45028, [](Families& t) { t.world.sceneKind = 1; }, "\"此地不能生火\""},
    });
}

TEST_F(Families, FestivalItems) {
    RunCases(*this, {
        {"a snowball on a horse", 58107, [](Families& t) { t.world.activityBlocker = 1; }, "\"骑马不能进行雪球pk\"; close"},
        {"a snowball at sea", 58107, [](Families& t) { t.world.activityBlocker = 3; }, "\"航海不能进行雪球pk\"; close"},
        {"a snowball on foot", 58107, {}, "close"},
        {"a game command", 40917, {}, "\"祝端午节愉快...\"; 152/3 +1; close"},
        {"a flower in use", 40304, [](Families& t) { t.Give(40304); }, "window flower; close"},
    });
    world = ItemUseWorld{};
    world.nowMs = 10'000;
    EXPECT_EQ(Click(40386), "138/10 +5; close");
    world.nowMs = 14'999;
    EXPECT_EQ(Click(40386), "") << "within 5,000 ms of the last one";
    world.nowMs = 15'000;
    EXPECT_EQ(Click(40386), "138/10 +5; close");
}

// The items that pick a target show their pointer and arm the pick, with the pointer's action mode off:
// in action mode the next click on the map would go to the pointer's cancel and the pick never fire.
TEST_F(Families, PickingItemsArmThePickWithoutTheActionMode) {
    Made<Tzor_Cursor> cursor;
    const std::pair<uint16_t, int32_t> rows[] = {{37380, 71}, {58590, 70}, {58107, 57}, {40992, 56}, {45204, 63}};
    for (const auto& [item, slot] : rows) {
        cursor->CancelAction();
        Click(item);
        EXPECT_TRUE(cursor->pickArmed) << item;
        EXPECT_EQ(cursor->mode, slot) << item;
        EXPECT_FALSE(cursor->actionMode) << item;
    }
    EXPECT_EQ(cursor->itemNumber, 58590);  // the wand's pick carries its item
    // The roasting meat only loads its second picture; the campfire pick that follows owns the pointer.
    cursor->CancelAction();
    Click(45029);
    EXPECT_FALSE(cursor->actionMode);
    EXPECT_NE(cursor->mode, 52);
}

TEST_F(Families, EquipmentItemsNeedTheirWeapon) {
    RunCases(*this, {
        {"no growth weapon", 44069, {}, "\"需装备养成武器\""},
        {"a growth weapon", 44069, [](Families& t) { t.role->equipment[6].item = 15903; }, "use 44069 0; close; state 17"},
        {"no ancient weapon record", 37111, {}, "\"请先装备上古武器\""},
        {"a second repair box only closes the bag", 48030,
         [](Families&) { Tzor_ItemUse::Hooks().windowExists = [](std::string_view w) { return w == "repair box"; }; },
         "close"},
    });
}

TEST_F(Families, SectTravelAndKeys) {
    auto sect = [](int64_t s) { return [s](Families& t) { t.role->StoreAttr(65, s); }; };
    RunCases(*this, {
        {"no sect", 33719, sect(0), "\"你没有门派 无法使用此指令\""},
        {"33719 for sect 99", 33719, sect(99), "ask 0 确定使用毕业令吗？; close"},
        {"33719 for sect 100", 33719, sect(100), "ask 0 确定使用毕业令吗？; close"},
        {"33719 for sect 101", 33719, sect(101), "\"您是玩家门派,不可使用此物品\""},
        {"63589 for sect 99", 63589, sect(99), "\"您是NPC终身门派,不可使用此物品\""},
        {"63589 for sect 100", 63589, sect(100), "ask 0 确定使用毕业令吗？; close"},
        {"63589 for sect 101", 63589, sect(101), "ask 0 确定使用毕业令吗？; close"},
        {"40420 in the wild", 40420,
         [](Families& t) {
             t.role->StoreAttr(65, 26);
             t.world.ownMap = 3000;
         },
         "148/4; close"},
        {"40420 in a town", 40420,
         [](Families& t) {
             t.role->StoreAttr(65, 26);
             t.world.ownMap = 3001;
         },
         "\"必须在野外才能使用\"; close"},
        {"40420 for another sect", 40420, sect(5), "\"非丐帮\"; close"},
        {"a key without its box", 37257, {}, "\"需有「经典秘宝」才能开启\"; close"},
        {"a key with its box", 37257, [](Families& t) { t.Give(37156); }, "ask 1 确定使用「经典金钥」开启宝箱吗？; close"},
        {"a scroll the scene refuses", 48022,
         [](Families&) { Tzor_ItemUse::Hooks().sceneRefuses = [](uint16_t) { return true; }; }, ""},
        {"58117 in a battle on 1624 skips the scene check", 58117,
         [](Families& t) {
             t.world.ownMap = 1624;
             t.world.inBattle = true;
         },
         "window teleport place 1; close"},
    });
}

}  // namespace
