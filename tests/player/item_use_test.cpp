// The bag's right click: the frame's refusal order with a few items per stage, the equip path, and the
// kind and class dispatch.
#include <set>

#include "base/gbk.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "handlers/routing.h"
#include "net/msgsender.h"
#include "player/bag_fixture.h"
#include "player/effect_tables.h"
#include "player/item_use_frame.h"
#include "player/item_use_rows.h"
#include "support/wire_fake_socket.h"
#include "player/battle_services.h"

namespace {

// The battle door as the item use sees it: each call it makes is written down.
struct RecordingBattle final : BattleServices {
    // Refers to the fixture's own list, so battle calls and hook calls land in one sequence in the
    // order they happen, as in "untarget; close; summoned 60001".
    std::vector<std::string>& done;
    explicit RecordingBattle(std::vector<std::string>& d) : done(d) {}
    void BeginItemUse(uint16_t item, uint16_t, uint8_t) override { done.push_back("battle " + std::to_string(item)); }
    void ClearTargeting() override { done.push_back("untarget"); }
    void MarkSummonItemUsed(uint16_t item) override { done.push_back("summoned " + std::to_string(item)); }
    void SetClayFigure(uint16_t item) override { done.push_back("clay " + std::to_string(item)); }
    int32_t OwnColumn() const override { return column; }
    int32_t column = 0;  // the own fighter's column on the field
};

// Fixture for one right click at a time. A test sets world, role and the hooks, Click gives the
// item and uses it, and the result comes back as one string. World, item-use state and role carry
// over between clicks, so a test that runs many cases has to put them back itself.
struct ItemUse : BagFixture {
    // The requests the item use sends, read back from the link.
    WireFakeLink link;
    // Members are built in the order written: the link comes first because the commute takes its
    // factory, and the view comes last because it reads the commute.
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender;
    Made<Tmirv_HighLevelSkill> skills;
    ItemUseWorld world;
    std::vector<std::string> done;  // actions beyond the role: "close", "feature TDask_Laba", "87/5", ...
    std::function<void(bool, int32_t)> confirmAnswer;
    std::string confirmText;
    // Stays below done, whose reference it takes; members are destroyed in reverse, so the list
    // outlives the recorder.
    RecordingBattle battle{done};

    void SetUp() override {
        BagFixture::SetUp();
        ItemUseHooks& h = Tzor_ItemUse::Hooks();
        // Starts from empty hooks, so a hook set by an earlier test cannot answer here. The ones
        // below are then filled in one by one.
        h = ItemUseHooks{};
        // Copies the fixture's world each time it is called, so a case just changes world before
        // the click and needs no new hook.
        h.world = [this] { return world; };
        h.closeBag = [this] { done.push_back("close"); };
        h.openFeature = [this](std::string_view what, uint16_t, int32_t) { done.push_back("feature " + std::string(what)); };
        BattleServicesSlot().Install(&battle);
        h.hasAdvancedSkill = [](uint16_t, bool) { return true; };
        // Keeps the question and its answer function instead of answering. The click therefore
        // ends with nothing sent, and the test decides later whether and when confirmAnswer runs.
        h.confirm = [this](int32_t, const std::string& text, std::function<void(bool, int32_t)> answer) {
            confirmText = text;
            confirmAnswer = std::move(answer);
        };
        h.exchangeList = [this](uint16_t item) { done.push_back("exchange " + std::to_string(item)); };
        Tzor_ItemUse::State() = ItemUseState{};
        role->StoreAttr(50, 0);
    }
    void TearDown() override {
        // The battle recorder and the hooks point into this fixture, so both are taken out before
        // the base tears down and the object goes away.
        BattleServicesSlot().Install(nullptr);
        Tzor_ItemUse::Hooks() = ItemUseHooks{};
        Tzor_ItemUse::State() = ItemUseState{};
        BagFixture::TearDown();
    }
    // An item record of a kind with a use class and class value (kinds 18..39 land on page 3).
    void Record(uint16_t item, uint8_t kind, uint8_t useClass = 0, int32_t classValue = 0,
                std::vector<std::pair<uint16_t, uint8_t>> parts = {}) {
        // Writes straight into the raw record, low byte first. Component items take two bytes each
        // and their counts one byte each in a separate row, so part 2 of a list lies at Components
        // + 4 and ComponentCounts + 2.
        Item(item, kind, 0, 1, 0, [&](std::string& r) {
            bytes::SetLE(r, itemrec::UseClass, useClass, 1);
            bytes::SetLE(r, itemrec::ClassValue, static_cast<uint32_t>(classValue), 4);
            for (size_t i = 0; i < parts.size(); ++i) {
                bytes::SetLE(r, itemrec::Components + 2 * i, parts[i].first, 2);
                bytes::SetLE(r, itemrec::ComponentCounts + i, parts[i].second, 1);
            }
        });
    }
    // Right-clicks a fresh copy of the item and returns what followed: notices, requests and actions.
    std::string Click(uint16_t item, int32_t page = 3) {
        // The three lists are emptied at the start, not the end, so a test can still look at them
        // after Click returns, as the sent check after a confirmed use does.
        notices.clear();
        sent.clear();
        done.clear();
        int32_t slot = 0;
        if (item != 0) {
            // An item with no record yet gets kind 30 and use class 0. A case that depends on
            // another kind has to call Record before the click, as the 28263 cases do with kind
            // 21.
            if (items->GetItemRecordIndex(item) == 0) Record(item, 30);
            slot = Give(item);
        }
        // For item 0 nothing is given and slot stays 0, so this clicks the empty first slot of the
        // page.
        Tzor_ItemUse::UseBagItem(*role, page, slot);
        std::string out;
        auto add = [&](const std::string& s) { out += (out.empty() ? "" : "; ") + s; };
        // The result is grouped by channel: notices, then sent, then link messages, then actions.
        // Order is kept inside a group, but "use 28280 0; close" does not tell whether the request
        // or the closing came first.
        for (const std::string& n : notices) add("\"" + GbkToUtf8(n) + "\"");
        for (const std::string& s : sent) add(s);
        // The requests on the link: "87/<sub>" for the item actions, else "type/sub <first payload byte>".
        for (const std::string& m : view.TakeOutgoing()) {
            // The casts to uint8_t matter where char is signed: type 152 and sub 150 would
            // otherwise print as negative numbers. The third byte is read only when the message
            // has one, and for type 87 it is left out of the text.
            if (uint8_t(m[0]) == 87) add("87/" + std::to_string(uint8_t(m[1])));
            else add(std::to_string(uint8_t(m[0])) + "/" + std::to_string(uint8_t(m[1])) + (m.size() > 2 ? " " + std::to_string(uint8_t(m[2])) : ""));
        }
        for (const std::string& d : done) add(d);
        // Empties the slot by hand, on the page the item belongs to, so the copy given for this
        // click is not in the bag for the next one.
        if (item != 0) role->Slot(role->PageOfItem(item), slot) = {};
        return out;
    }
    // The server's start (state 1) or end (state 0) of a timed-pill row (188/95, slot row + 1) or of a
    // defence pill (188/91, pill index + 1).
    static void PillRow(uint8_t row, uint8_t state) { RouteMessage(188, bytes::Of({95, uint8_t(row + 1), state})); }
    // The server's marks of players (188/63 the opened meridians, 188/96 the third rebirth) naming the own
    // character: without a map here its id is 0.
    static void OwnMarks(uint8_t sub) { RouteMessage(188, bytes::Of({sub, 0, 0, 0, 0})); }
    // The number is one-based on the wire in both directions: DefencePill(3, 1) routes 91, 4, 1,
    // and a click on 28282 asks with 158/74 4.
    static void DefencePill(uint8_t index, uint8_t state) { RouteMessage(188, bytes::Of({91, uint8_t(index + 1), state})); }
};

// Each case sets the few values its gate reads and compares the whole outcome. An empty result is
// a real expectation: no notice, no request and no action. Where two refusals could apply, the
// notice shows which gate was asked first.
TEST_F(ItemUse, RightClickGatesComeInTheirOrder) {
    struct Case {
        const char* name;
        uint16_t item;
        // May be left empty with {}, which means the plain world; the loop tests it before
        // calling, since calling an empty std::function throws.
        std::function<void(ItemUse&)> setUp;
        const char* result;
    };
    auto battle = [](ItemUse& t) { t.world.inBattle = true; };
    // Leaves teamLeader at its default, which makes the player an ordinary member. The leader case
    // below sets both flags and gets 48013 through.
    auto team = [](ItemUse& t) { t.world.inTeam = true; };
    const Case cases[] = {
        // The frame, before any item row.
        {"closed scene", 28280, [](ItemUse& t) { t.world.sceneMap = 15904; }, "\"特殊场景不能使用此指令\""},
        {"15934 is open", 28280, [](ItemUse& t) { t.world.sceneMap = 15934; }, "use 28280 0; close"},
        {"quiz running", 28280,
         [](ItemUse& t) {
             // Scene map and quiz flag are set together. The flag lives on the role, not in world,
             // so the loop has to clear it separately.
             t.world.sceneMap = 2800;
             t.role->quizEventFlag = 1;
         },
         "\"「智力大挑战活动尚未结束」\""},
        {"28408 is silent", 28408, {}, ""},
        {"jail", 28280, [](ItemUse& t) { t.world.ownMap = 1802; }, "\"狱中不能使用任何物品\""},
        {"restricted item", 37162, [](ItemUse& t) { t.world.restricted = true; }, ""},
        {"merchant item", 45001, [](ItemUse& t) { t.world.ownFace = 140; }, "\"商人,不能使用此指令\""},
        {"merchant may use 45361", 45361, [](ItemUse& t) { t.world.ownFace = 140; }, ""},
        {"clay figure in force", 28280,
         [](ItemUse& t) {
             t.world.inBattle = true;
             t.world.clayFigure = 58603;
         },
         "\"绝学泥偶效用仍在,不得使用此指令\""},
        {"unconscious", 28280, [](ItemUse& t) { t.role->statuses[9] = 31; }, "\"昏迷状态下无法使用\""},
        // First item gates.
        {"status 10 in battle", 28046,
         [](ItemUse& t) {
             t.world.inBattle = true;
             t.role->statuses[10] = 1;
         },
         ""},
        {"battle gate", 28290, battle, "\"战斗中不能使用此物品\""},
        {"28409 uses at once", 28409, {}, "use 28409 0; close"},
        {"team member", 48013, team, "\"队员无法使用此物品\""},
        {"team leader passes", 48013,
         [](ItemUse& t) {
             // The same item and team as the refused case before it, with just the leader flag
             // added, so the difference in outcome comes from that flag.
             t.world.inTeam = true;
             t.world.teamLeader = true;
         },
         "87/5; close"},
        {"special box", 37509, {}, "feature special box"},
        {"33780 off its map", 33780, {}, ""},
        {"33780 on 2807", 33780, [](ItemUse& t) { t.world.ownMap = 2807; }, "close; feature command panel target pick"},
        // Stage I.
        {"stage I use", 28280, {}, "use 28280 0; close"},
        // 28263 raises the martial-art capacity: taken while the capacity is 49 or less, then by its kind.
        {"capacity raise with room", 28263, [](ItemUse& t) { t.Record(28263, 21); t.world.skillCapacity = 49; }, "use 28263 0"},
        {"capacity raise at the top", 28263, [](ItemUse& t) { t.Record(28263, 21); t.world.skillCapacity = 50; }, ""},
        {"many arts learnt do not count", 28263,
         [](ItemUse& t) {
             // Sets attribute 180 to 50 and leaves world.skillCapacity at its default. The item is
             // still used, so the limit that refused at 50 in the previous case is read from the
             // capacity and not from this attribute.
             t.Record(28263, 21);
             t.role->StoreAttr(180, 50);
         },
         "use 28263 0"},
        {"fame reached", 28283, [](ItemUse& t) { t.role->StoreAttr(61, 100'000'000); }, "\"名声已达100000000!\""},
        {"online time short", 28319, [](ItemUse& t) { t.world.onlineUnits = 2499 * 48; }, "\"累计在线时间不足！\""},
        {"online time met", 28319, [](ItemUse& t) { t.world.onlineUnits = 2500 * 48; }, "use 28319 0; close"},
        {"no organisation", 37152, {}, "\"你不属于任何组织,无法使用此功能\"; close"},
        {"offline practice item", 37368, {}, "feature TBolk_LogoutStudy; close"},  // --- offline practice ---
        {"street stall item", 58257, {}, "feature street stall"},  // the opener closes the bag once it opens
        {"portable stall item", 37148, {}, "feature portable stall"},
        // The portable bank refuses its special scenes before it keeps quiet in battle.
        {"portable bank in a special scene's battle", 48012,
         [](ItemUse& t) {
             // Both conditions hold at once on purpose. Battle alone makes the portable bank
             // silent, as the next case shows with 48015, so getting the notice proves the scene
             // is tested before the battle.
             t.world.sceneMap = 1744;
             t.world.inBattle = true;
         },
         "\"特殊场景不能使用此物品\""},
        {"portable bank in battle", 48015, battle, ""},
        {"portable bank", 48015, {}, "feature portable service"},
        // Stage II.
        {"load short", 37182, [](ItemUse& t) { t.role->StoreAttr(53, 0); }, "\"空间或负重不足\""},
        {"63537 in battle", 63537, battle, "\"战斗中不能使用此物品\""},
        {"63537 in a team", 63537, team, "\"组队状态下不可使用此物品\""},
        {"63537 goes on to stage III", 63537, {}, "use 63537 0; close"},
        {"37169 without the map goes on", 37169, {}, ""},
        // Permission gates.
        {"no permission A", 31701, {}, "\"使用条件不符\""},
        {"third rebirth", 31701, [](ItemUse&) { OwnMarks(96); }, ""},
        {"31706 wants the meridians", 31706, [](ItemUse&) { OwnMarks(96); }, "\"使用条件不符\""},
        {"opened meridians", 31706, [](ItemUse&) { OwnMarks(63); }, ""},
        {"31701 wants the rebirth", 31701, [](ItemUse&) { OwnMarks(63); }, "\"使用条件不符\""},
        // Stage III's first rows, then the group gates, then the others.
        {"feed without a beast", 40790, {}, ""},
        {"maze map", 41004, {}, "feature Trald_ShowMap; close"},
        {"58521 in a team is a first gate", 58521, team, "\"组队状态下不可使用此物品\""},
        {"58521 in battle", 58521, battle, "\"战斗中不能使用此物品\""},
        {"special scene", 28055, [](ItemUse& t) { t.world.ownMap = 1755; }, "\"特殊场景,不能使用此物品\""},
        {"special campaign", 28055,
         [](ItemUse& t) {
             // Needs inBattle as well as the campaign flag, so the case describes a battle of that
             // sort and not a flag left standing outside one.
             t.world.inBattle = true;
             t.world.specialCampaignBattle = true;
         },
         "\"特殊战役不能使用此物品\""},
        {"ship not berthed", 45001, [](ItemUse& t) { t.world.shipUnberthed = true; }, "\"船必须停泊\""},
        {"tool in a team", 45201, team, "\"组队中 不能工作\""},
        {"tool without the skill", 45410,
         [](ItemUse&) { Tzor_ItemUse::Hooks().hasAdvancedSkill = [](uint16_t, bool second) { return !second; }; },
         "\"无此进阶技能 无法使用此工具\""},
        {"not outside battle", 28270, {}, "\"非战斗中,无法使用\""},
        {"nothing at all", 28206, {}, ""},
        {"48013 outside battle", 48013, {}, "87/5; close"},
        {"48020 outside battle", 48020, {}, "use 48020 0; close"},
        {"28203 off the practice maps", 28203, {}, "\"此场景不能使用「练功丹」\""},
        {"63585 in battle", 63585, battle, "\"战斗中不能使用此物品\""},
        {"clay figure in battle", 58610, battle, "use 58610 0; clay 58610"},
        {"28199 in battle only closes", 28199, battle, "close"},
        {"an empty slot ends at the kind dispatch", 0, {}, ""},
        // Consumables with their own checks, after the group gates.
        {"merchant figure refused", 58638, [](ItemUse& t) { t.world.ownFigure = 140; }, "\"此角色无法使用...\""},
        {"merchant item in use", 58641,
         [](ItemUse& t) {
             t.world.ownFigure = 140;
             Tzor_ItemUse::State().merchantItemInUse = 1;
         },
         "\"已经在使用中...\""},
        {"58593 tests the in-use flag before the figure", 58593,
         [](ItemUse&) { Tzor_ItemUse::State().merchantItemInUse = 1; }, "\"已经在使用中...\""},
        {"58593 for others", 58593, {}, "\"非商人不能用...\""},
        {"63065 while its item is worn", 63065,
         [](ItemUse& t) {
             // The player has the merchant's face here too, so it is the piece worn in slot 8 that
             // refuses. The next case is the same item and face with slot 8 empty, and it goes
             // through.
             t.world.ownFace = 140;
             t.role->equipment[8].item = 23062;
         },
         "\"已经在使用中...\""},
        {"63065 for a merchant", 63065, [](ItemUse& t) { t.world.ownFace = 140; }, "use 63065 0; close"},
        {"jade", 48037, {}, "\"使用小七彩玄玉\"; use 48037 0; close"},
        {"horse item without a horse", 40826, {}, "\"无马匹跟随\""},
        {"smoke on horseback", 31134, [](ItemUse& t) { t.world.riding = true; }, "\"骑马无法使用轻盈之烟\""},
        {"game item back to the server", 63021, {}, "152/150 15; close"},
        {"sun pill at the tournament", 28249,
         [](ItemUse& t) {
             t.world.inBattle = true;
             t.world.battleKind = 18;
         },
         "\"武林大会,无法食用此丹药\""},
        {"sun pill while another works", 28250, [](ItemUse&) { PillRow(7, 1); }, "\"丹药药效中...\""},
        {"28256 tests its own slot first", 28256,
         [](ItemUse&) {
             // Rows 0 and 12 are both started so that the text tells which one is looked at first.
             // It is the text that row 0 alone gives for 28311 in the next case.
             PillRow(0, 1);
             PillRow(12, 1);
         },
         "\"自修加倍丹药效中...\""},
        {"28311 tests the slot of 28256", 28311, [](ItemUse&) { PillRow(0, 1); }, "\"自修加倍丹药效中...\""},
        {"working pill asks the server", 58525, {}, "158/80 11; close"},
        {"defence pill", 28282, {}, "158/74 4; close"},
        {"sea pill", 28221, {}, "166/9 3"},
    };
    // Role and skills live through the whole table, so whatever a setUp changes must be put back
    // here. A new case that touches another field needs its reset added, or later cases inherit
    // the change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world = ItemUseWorld{};
        Tzor_ItemUse::State() = ItemUseState{};
        // Rows started by PillRow would otherwise go on refusing pills in the cases that follow.
        skills->pills = {};
        skills->pillStarts = {};
        role->equipment[8] = {};
        role->quizEventFlag = 0;
        // These two hold what OwnMarks leaves behind. If they stayed set, 31701 would pass in
        // "31701 wants the rebirth" on the mark given two cases earlier.
        role->thirdTurn = 0;
        role->meridiansOpened = 0;
        role->statuses = {};
        role->StoreAttr(61, 0);
        // Attribute 53 at 0 is what makes 37182 answer with the load notice, so the other cases
        // get ample room.
        role->StoreAttr(53, 5000);
        role->StoreAttr(180, 0);
        // The tool case swaps this hook for one that denies the first skill; hooks are not part of
        // world and need their own reset.
        Tzor_ItemUse::Hooks().hasAdvancedSkill = [](uint16_t, bool) { return true; };
        // Runs after all resets so that the case's values win, and before Click so that a Record
        // made here comes ahead of the default one.
        if (c.setUp) c.setUp(*this);
        EXPECT_EQ(Click(c.item), c.result);
    }
}

TEST_F(ItemUse, StagesHoldTheirRowsInOrder) {
    // 58521 is both a first gate and a first stage III row; 28055 a group gate and a stage III row.
    EXPECT_NE(FindItemUseRow(IuTable::FirstGates, 58521), nullptr);
    EXPECT_NE(FindItemUseRow(IuTable::StageThreeFirst, 58521), nullptr);
    // 58521 has its stage III row in the part that runs before the group gates, and not in the
    // later part. 28055 is the other way round: its group gate can refuse it before its StageThree
    // row is reached.
    EXPECT_EQ(FindItemUseRow(IuTable::StageThree, 58521), nullptr);
    EXPECT_NE(FindItemUseRow(IuTable::GroupGates, 28055), nullptr);
    EXPECT_NE(FindItemUseRow(IuTable::StageThree, 28055), nullptr);
    // 45360 is a merchant item and a tool; the group gate ranges skip 45307.
    EXPECT_EQ(FindItemUseRow(IuTable::GroupGates, 45307), nullptr);
}

TEST_F(ItemUse, FirstPagesEquip) {
    const int32_t slot = Give(11001);
    // Status 9 at 31 and map 1802 each refuse an item clicked on page 3. A click on page 1 goes to
    // the equip path, which gets through despite both.
    role->statuses[9] = 31;  // unconscious: the equip rules decide
    world.ownMap = 1802;     // jail too
    Tzor_ItemUse::UseBagItem(*role, 1, slot);
    EXPECT_EQ(Joined(), "equip 6 11001");

    // The hand-over mode takes off every non-unified piece, slot 1 to 9, before a unified one goes on.
    sent.clear();
    role->statuses = {};
    FrameTick += 1000;
    // Slots 2 and 6 hold ordinary pieces. The expected list shows both taken off in slot order,
    // and slot 6 freed of 11002 before 11177 is put into it.
    role->Equipment(2) = {20001, 0, 10, 0};
    role->Equipment(6) = {11002, 0, 10, 0};
    Item(11177, 1, 6);  // a sword of the unified equipment
    const int32_t again = Give(11177);
    world = ItemUseWorld{};
    world.handOver = true;
    Tzor_ItemUse::UseBagItem(*role, 1, again);
    EXPECT_EQ(Joined(), "unequip 2; unequip 6; equip 6 11177");

    sent.clear();
    FrameTick += 1000;
    // The hand-over flag is still set, but the piece clicked now is an ordinary one, and in this
    // scene it is turned away with a notice.
    world.sceneMap = 1744;
    Tzor_ItemUse::UseBagItem(*role, 1, Give(11002));
    EXPECT_EQ(GbkToUtf8(notices.back()), "特殊场景,请装备统一装备");
    world.sceneMap = 0;
    world.inBattle = true;
    world.attributeWeaponEffect = true;
    Tzor_ItemUse::UseBagItem(*role, 1, Give(11002));
    EXPECT_EQ(GbkToUtf8(notices.back()), "属性武器效果尚未结束,无法卸下此装备");
    // The list was cleared before the two refused clicks, so this covers both: a refusal gives a
    // notice and sends no equip or unequip request.
    EXPECT_TRUE(sent.empty());
}

TEST_F(ItemUse, KindDispatchDecidesBattleUseAndConsumables) {
    struct Case {
        const char* name;
        uint16_t item;
        uint8_t kind;
        std::function<void(ItemUse&)> setUp;
        const char* result;
    };
    // Builds a setUp for a given battle kind. The inner lambda takes kind by value because it runs
    // long after this call has returned.
    auto battle = [](uint8_t kind) {
        return [kind](ItemUse& t) {
            t.world.inBattle = true;
            t.world.battleKind = kind;
        };
    };
    const Case cases[] = {
        {"28252 outside battle", 28252, 18, {}, "\"此物品只能在战斗中使用...\""},
        {"28252 low health before the battle kind", 28252, 18,
         [](ItemUse& t) {
             // Battle kind 6 would refuse as well, so the health notice shows that health is
             // tested first. The next case raises attribute 24 from 9999 to 10000 in the same
             // battle and gets the kind's notice, which puts the limit at 10000.
             t.world.inBattle = true;
             t.world.battleKind = 6;
             t.role->StoreAttr(24, 9999);
         },
         "\"你的血量太低了, 先治疗一下吧!\""},
        {"28252 in a conference", 28252, 18,
         [](ItemUse& t) {
             t.world.inBattle = true;
             t.world.battleKind = 6;
             t.role->StoreAttr(24, 10000);
         },
         "\"武林大会,无法食用此丹药\""},
        {"28253 in a plain battle", 28253, 18,
         [](ItemUse& t) {
             t.world.inBattle = true;
             t.role->StoreAttr(27, 50);
             t.role->StoreAttr(28, 100);
         },
         "battle 28253; close"},
        {"team spar", 28260, 19,
         [](ItemUse& t) {
             t.world.inBattle = true;
             t.world.battleKind = 12;
             t.world.battleMap = 9602;
         },
         "\"团体切磋模式不可使用\""},
        {"doubling pill in battle", 28190, 18, battle(1), "\"战斗中不能使用此物品\"; close"},
        {"28196 doubles by 4", 28196, 21, {}, "\"你现在是熟练度加倍加成状态!\"; use 28196 0"},
        {"doubling already running", 28185, 21, [](ItemUse&) { Tzor_ItemUse::State().doubling = 4; },
         "\"药效尚未消除 无法使用此物品\""},
        {"quick removal needs 1000 points", 63555, 21, [](ItemUse& t) { t.role->StoreAttr(40, 999); },
         "\"学点不够 至少要1000点\""},
        {"attribute pill at its top", 28328, 21, [](ItemUse& t) { t.role->StoreAttr(31, 100); }, "\"胆识已达上限\""},
        {"28343 without its value", 28343, 21, [](ItemUse& t) { t.role->StoreAttr(56, 0); }, "\"使用条件不符\""},
        {"28343 with its value", 28343, 21, [](ItemUse& t) { t.role->StoreAttr(56, 3); }, "use 28343 0"},
        {"battle pill queues its empty start text", 28322, 21, {}, "\"\"; use 28322 0"},
        {"battle pill still working", 28323, 21, [](ItemUse& t) { t.Click(28323); }, "\"闪避丹药效中...\""},
        {"summon in battle", 60001, 38, battle(1), "use 60001 0; untarget; close; summoned 60001"},
        {"summon in a conference", 60001, 38, battle(6), ""},
        {"card for the Q bag", 54001, 44, {}, "\"Q宝专用物品，请在Q宝页面使用\""},
        {"card window", 54200, 44, {}, "feature TCard_System"},
        {"a talisman while not ready to act", 58027, 30,
         [](ItemUse& t) {
             // In battle but not ready to act gives an empty result: the click is dropped without
             // a notice, and the bag is not closed either.
             t.world.inBattle = true;
             t.world.readyToAct = false;
         },
         ""},
        {"fireworks pass their own test", 58424, 30, {}, "use 58424 0; close"},
        {"58179 without the skill", 58179, 30, battle(1), "\"资格不符,无法使用\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world = ItemUseWorld{};
        Tzor_ItemUse::State() = ItemUseState{};
        skills->pills = {};
        role->StoreAttr(40, 5000);
        // The case's kind is recorded before Click can apply its default 30. An item that already
        // has a record keeps it, so repeated items such as 28252 must name the same kind in each
        // row.
        if (items->GetItemRecordIndex(c.item) == 0) Record(c.item, c.kind);
        // A setUp may click by itself, as the one for 28323 does to have its pill already working.
        // The Click below clears the lists first, so the outcome compared is that of the second
        // click alone.
        if (c.setUp) c.setUp(*this);
        EXPECT_EQ(Click(c.item), c.result);
    }
    EXPECT_EQ(Tzor_ItemUse::State().doubling, 0);  // the last case reset it
    Tzor_ItemUse::State() = ItemUseState{};
    Click(28196);
    EXPECT_EQ(Tzor_ItemUse::State().doubling, 4);
    // A running doubling refuses the next one, as the 28185 case in the table shows, so the 4 left
    // by 28196 has to go before 28185 can set its 3.
    Tzor_ItemUse::State() = ItemUseState{};
    Click(28185);
    EXPECT_EQ(Tzor_ItemUse::State().doubling, 3);
}

TEST_F(ItemUse, TheMonthlyFeeAndTheMineralWaterHoldTheVitalsTicksWaterAndFood) {
    role->StoreAttr(43, 500);  // past the first 100 combat experience food and water run down
    // Sets both values back to 50 before every tick, so each result stands alone: 46 is a loss of
    // 4, and 100 means the value was filled up, not merely left at 50.
    auto tick = [&] {
        role->StoreAttr(52, 50);
        role->StoreAttr(54, 50);
        RouteMessage(138, bytes::Of({2}));
        return std::pair<int64_t, int64_t>{role->Attr(52), role->Attr(54)};
    };
    using Vitals = std::pair<int64_t, int64_t>;  // satiety, water
    EXPECT_EQ(tick(), (Vitals{46, 46}));
    RouteMessage(157, bytes::Of({3}));
    EXPECT_EQ(tick(), (Vitals{46, 100}));
    // Ends what 157/3 began, and the following tick has water falling again. With that effect
    // gone, the two 100s after the click on 31142 come from the item.
    RouteMessage(157, bytes::Of({4}));
    EXPECT_EQ(tick(), (Vitals{46, 46}));
    Record(31142, 21);
    Click(31142);
    EXPECT_EQ(tick(), (Vitals{100, 100}));
}

TEST_F(ItemUse, HiddenWeaponsInBattle) {
    // Hidden weapons lie on the first page, so they come here from the shortcut bar's use.
    Record(16030, 6);
    Record(16013, 6);
    const int32_t slot = Give(16030);
    // Calls the kind dispatch directly with a hand-made slot and world, because a click on page 1
    // would take the equip path. The item comes from the argument: for 16013 the slot number is
    // still the one given to 16030.
    auto use = [&](uint16_t item) {
        notices.clear();
        done.clear();
        Tzor_ItemUse::KindDispatch(*role, {1, slot, item, 0, 10, 0}, world);
        return notices.empty() ? std::string() : GbkToUtf8(notices[0]);
    };
    world.inBattle = true;
    world.battleKind = 5;
    battle.column = 90;
    EXPECT_EQ(use(16030), "安全区内无法使用暗器");
    EXPECT_TRUE(done.empty());
    battle.column = 89;  // the last column short of the safe side
    EXPECT_EQ(use(16030), "");
    EXPECT_EQ(done, (std::vector<std::string>{"battle 16030", "close"}));
    battle.column = 90;
    // The column is back at 90, where kind 5 refused, so the throw getting through comes from the
    // change of kind and map.
    world.battleKind = 12;
    world.battleMap = 100;  // kind 12 off 9601..9603 skips the safe zone
    EXPECT_EQ(use(16030), "");
    EXPECT_EQ(done, (std::vector<std::string>{"battle 16030", "close"}));
    use(16013);  // thrown by its class, not by the battle
    EXPECT_TRUE(done.empty());
}

TEST_F(ItemUse, PillTimersRefuseWhileTheyRun) {
    Record(28204, 18);
    EXPECT_EQ(Click(28204), "\"「内力练功丹」药效开始\"; use 28204 0");
    // The effect runs 7,200,000 ticks. At 7,199,000 the pill is still refused; the 1000 added
    // after that reach the end exactly, and the next click is accepted.
    FrameTick += 7'199'000;
    EXPECT_EQ(Click(28204), "\"「内力练功丹」药效时间未过，不能使用此物品\"");
    FrameTick += 1000;
    world.inBattle = true;
    // A value to be cleared: using the pill in battle hands it to the battle and sets this from 9
    // to 0.
    role->innerDrillPillValue = 9;
    EXPECT_EQ(Click(28204), "battle 28204; close");
    EXPECT_EQ(role->innerDrillPillValue, 0);
}

// The server starts and ends these pills; the bag refuses one while its start is the last word.
TEST_F(ItemUse, PillsTheServerStartsAreRefusedUntilItEndsThem) {
    struct Case {
        const char* name;
        uint16_t item;
        // A plain function pointer is enough since PillRow and DefencePill are static members with
        // the same parameters.
        void (*message)(uint8_t, uint8_t);
        // Counted from 0, while requests and messages count from 1: number 10 goes with the
        // request 158/80 11.
        uint8_t number;
        const char* busy;
        const char* free;
    };
    const Case cases[] = {
        {"lucky star", 58525, PillRow, 10, "\"幸运之星药效中...\"", "158/80 11; close"},
        {"sea heart", 58514, PillRow, 1, "\"海洋之心药效中...\"", "158/80 2; close"},
        {"sun defence", 28216, DefencePill, 0, "\"烈日丹药效中...\"", "158/74 1; close"},
        {"ice defence", 28282, DefencePill, 3, "\"寒冰丹药效中...\"", "158/74 4; close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pill is clicked three times: before the start, between start and end, and after the
        // end. The last must match the first, so an end leaves nothing behind that refuses.
        EXPECT_EQ(Click(c.item), c.free);
        c.message(c.number, 1);
        EXPECT_EQ(Click(c.item), c.busy);
        c.message(c.number, 0);
        EXPECT_EQ(Click(c.item), c.free);
    }
    // The row holds the pill taken from the moment it is asked for; the end clears it.
    EXPECT_EQ(skills->pills[10].item, 58525);
    // The last click on 58525 came after its end message and took the row again, so one more end
    // is needed to see the row emptied.
    PillRow(10, 0);
    EXPECT_EQ(skills->pills[10].item, 0);
}

TEST_F(ItemUse, ClassDispatchAndTimedEffects) {
    Item(40100, 30);
    // Class 1 branches on the class value: 4 opens the exchange list, 3 the feature window, and 7
    // just sends the use. The zero pair leaves a gap between the two components.
    Record(40200, 30, 1, 4, {{40100, 2}, {0, 0}, {40001, 1}});
    EXPECT_EQ(Click(40200), "exchange 40200");
    Record(40201, 30, 1, 3);
    EXPECT_EQ(Click(40201), "feature TDask_Laba");
    Record(40202, 30, 1, 7);
    EXPECT_EQ(Click(40202), "use 40202 0");

    Made<TEffectTBManager> effects;
    Made<TEffectManager> running;
    // Item 40300 has class value 501 and finds this record by its number; 40301 asks for 777,
    // finds none and reports failure.
    effects->records.push_back({});
    effects->records.back().number = 501;
    effects->records.back().kind = 14;
    effects->records.back().listName = "双倍经验"_gbk;
    effects->count = 1;
    Record(40300, 30, 6, 501);
    Record(40301, 30, 6, 777);
    EXPECT_EQ(Click(40300), "use 40300 0");  // no running effect of kind 14: the bag stays open
    EXPECT_EQ(Click(40301), "\"效果添加失败\"");
    // With an effect of the record's kind running, the same click asks first and sends nothing.
    // The address passed here would no longer hold if records grew afterwards.
    running->AddEffect(501, 0, &effects->records.back(), 60'000);
    EXPECT_EQ(Click(40300), "");
    EXPECT_EQ(GbkToUtf8(confirmText), "双倍经验 使用中确定要使用吗?");
    // Yes uses it; a question that outlives the game stage's role is answered by nothing.
    const int32_t slot = Give(40300);
    confirmAnswer(true, slot);
    EXPECT_EQ(sent, std::vector<std::string>{"use 40300 0"});
    sent.clear();
    // From here on role must not be touched, so this check has to stay at the end of the test.
    destroy<Tzor_Role>();
    confirmAnswer(true, slot);
    EXPECT_TRUE(sent.empty());
}

}  // namespace
