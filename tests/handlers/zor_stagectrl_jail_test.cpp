// Camp fires, roasting, sand castles and wish trees of type 184; the jail (175) and item effects (158).
#include "base/errors.h"
#include "feature_event_fixture.h"
#include "handlers/feature_event_messages.h"
#include "handlers/jail_messages.h"
#include "handlers/routing.h"
#include "world/zor_npc.h"

namespace featuretest {
using itemstest::Id;
using itemstest::Triple;

// The two bytes the jail messages leave unread after their sub-code.
const std::string Unread2(2, '\0');

std::string Fire(int32_t id, uint16_t x, uint16_t y, uint8_t tag, uint8_t state) {
    return Id(id) + U16(x) + U16(y) + U8s({tag, state});
}

struct Campfires : FeatureBench {
    void Run(const std::string& body) { HandleFeatureEvent(body); }
    TDask_ItemNpcManager& layer() { return the<TDask_ItemNpcManager>(); }
    const TDask_ItemNpc* FireOf(int32_t id) { return layer().GetObject(layer().FindObject(id, 1)); }
    // The objects the layer holds.
    int32_t Objects() {
        int32_t n = 0;
        for (int32_t slot = 0; slot < layer().ScanLimit(); ++slot) n += layer().GetObject(slot) != nullptr;
        return n;
    }
};

TEST_F(Campfires, FiresAreNeverDoubledAndKeepTag255) {
    Run(Body(20, Fire(7, 10, 20, 0, 0) + Fire(8, 30, 40, 5, 2) + Fire(7, 99, 99, 3, 1)));
    EXPECT_EQ(Objects(), 2);
    EXPECT_TRUE(layer().PicturesLoaded(TDask_ItemNpcManager::CampfireGroup));
    ASSERT_NE(FireOf(7), nullptr);
    EXPECT_EQ(FireOf(7)->AnchorX, 10);  // the repeated id neither moved nor changed
    EXPECT_EQ(FireOf(7)->Variant, 255);
    EXPECT_EQ(FireOf(7)->Stage, 2);
    EXPECT_EQ(FireOf(8)->Stage, 1);
    Run(Body(21, Id(9) + U16(5) + U16(6)));
    Run(Body(21, Id(9) + U16(50) + U16(60)));
    Run(Body(24, Id(9) + U8s({0})));
    EXPECT_EQ(FireOf(9)->AnchorX, 5);
    EXPECT_EQ(FireOf(9)->Variant, 255);
    Run(Body(22, Id(9)));
    EXPECT_EQ(FireOf(9)->Variant, 1);
    Run(Body(23, Id(9) + U8s({1})));
    EXPECT_EQ(FireOf(9)->Stage, 3);
    Run(Body(25, Id(9)));
    EXPECT_EQ(FireOf(9), nullptr);
    Run(Body(25, Id(1234)));  // not a fire: nothing
    // A damaged entry ends the message; the whole entries before it stay.
    EXPECT_THROW(Run(Body(20, Fire(10, 1, 1, 1, 0) + Id(11))), RangeError);
    EXPECT_NE(FireOf(10), nullptr);
    EXPECT_THROW(Run(Body(20, Fire(-3, 1, 1, 1, 0))), RangeError);
    EXPECT_THROW(Run(Body(23, Id(-1) + U8s({1}))), RangeError);
}

TEST_F(Campfires, RoastingWindowFollowsTheGrill) {
    state().chosenCampfireId = 7;
    Run(Body(26, U16(45001) + U16(45007)));
    TDask_Barbecue* grill = find<TDask_Barbecue>();
    ASSERT_NE(grill, nullptr);
    EXPECT_EQ(grill->fireId, 7);
    EXPECT_EQ(state().chosenCampfireId, 0);
    EXPECT_EQ(grill->names[0], "i45001");
    Run(Body(27, U16(45010)));
    Run(Body(28, U16(45001)));
    EXPECT_EQ(grill->items, (std::vector<uint16_t>{45007, 45010}));
    Run(Body(26, U16(45001)));
    EXPECT_EQ(find<TDask_Barbecue>(), grill);
    EXPECT_EQ(grill->items, (std::vector<uint16_t>{45001}));
    FreeWindow<TDask_Barbecue>();
    Run(Body(27, U16(45010)));  // closed: nothing to add to
    EXPECT_EQ(find<TDask_Barbecue>(), nullptr);
}

TEST_F(Campfires, FoodKitsAndGrills) {
    role().AddItem(45001, 3, 20, 4);
    Run(Body(29, Triple(45001, 3, 4)));
    EXPECT_EQ(Held(45001), 0);  // the linked slot goes when no plain one matches
    EXPECT_EQ(LastNotice(), "i45001已经置入烤肉架");
    the<Tzor_NoteForm>().notices.clear();
    Run(Body(30, Triple(45001, 3, 4)));
    Run(Body(30, Triple(45001, 3, 4)));
    EXPECT_EQ(Notices().size(), 1u);  // the same food twice is announced once
    EXPECT_EQ(Held(45001, 0), 2);
    EXPECT_EQ(state().lastUsedItem, 45001);
    // An item without a record cannot be named: the message ends before the bag changes.
    the<Tzor_NoteForm>().notices.clear();
    EXPECT_THROW(Run(Body(29, Triple(45999))), RangeError);
    EXPECT_TRUE(Notices().empty());

    role().AddItem(45028, 0, 20, 200);
    Run(Body(31, U8s({1, 1})));
    EXPECT_EQ(Held(45028), 0);
    const struct {
        uint8_t kind, result;
        const char* notice;
    } refusals[] = {{1, 0, "造营火数量客满，请稍待..."}, {2, 3, "放置烤肉架失败"}, {3, 0, ""}};
    for (const auto& r : refusals) {
        the<Tzor_NoteForm>().notices.clear();
        Run(Body(31, U8s({r.kind, r.result})));
        EXPECT_EQ(LastNotice(), r.notice);
    }
}

TEST_F(Campfires, SandCastlesAndWishTreesLoadTheirGroups) {
    // The castle list adds every record, a repeated id too.
    Run(Body(90, Fire(500, 10, 10, 0, 1) + Fire(500, 20, 20, 0, 1)));
    EXPECT_TRUE(layer().PicturesLoaded(TDask_ItemNpcManager::SandCastleGroup));
    EXPECT_EQ(Objects(), 2);
    Run(Body(93, Id(500)));
    EXPECT_EQ(Objects(), 1);
    const uint16_t map = static_cast<uint16_t>(the<Tzor_SceneCtrl>().sceneNumber);
    Run(Body(162, U16(map) + U16(40) + U16(50) + U16(12)));
    ASSERT_GE(layer().FindObject(map, 3), 0);
    EXPECT_EQ(layer().GetObject(layer().FindObject(map, 3))->ShownNumber, 12);
    role().AddItem(58108, 0, 0, 200);
    Run(Body(163, Id(itemstest::OtherId) + "wish"));
    EXPECT_EQ(Held(58108), 1);  // another player's wish uses no card of ours
    Run(Body(163, Id(scenetest::OwnId) + "wish"));
    EXPECT_EQ(Held(58108), 0);
}

struct Jail : FeatureBench {
    void SetUp() override {
        FeatureBench::SetUp();
        auto& players = the<Tzor_PlayerManager>();
        players.GetPlayer(players.AddPlayer(itemstest::OtherId))->name = "prisoner";
    }
    static std::string Entry(int32_t id, int32_t time) { return Id(id) + Id(time); }
    // The battle requests (type 48) sent since the last call, by the scene object they name (an NPC's
    // number; its id then goes as 0).
    std::vector<uint16_t> BattleObjects() {
        std::vector<uint16_t> out;
        for (const std::string& m : Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing())
            if (m.size() >= 21 && uint8_t(m[0]) == 48) out.push_back(bytes::GetU16(m, 19));
        return out;
    }
};

TEST_F(Jail, PrisonListOfNoneAndOfTwoEntries) {
    HandleJail(Body(1, Unread2));
    EXPECT_EQ(LastNotice(), "目前无任何人在监狱里...");
    ASSERT_NE(find<Tfyx_PureListForm>(), nullptr);
    EXPECT_EQ(GbkToUtf8(the<Tfyx_PureListForm>().title), "狱中玩家名单");
    // 20 bytes: two entries, the last 4 bytes left out.
    HandleJail(Body(1, Unread2 + Entry(itemstest::OtherId, 30) + Entry(12345, 2) + "\1\2\3\4"));
    const auto& list = the<Tfyx_PureListForm>();
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0].name, "prisoner");
    EXPECT_EQ(list.entries[1].name, "");
    EXPECT_EQ(GbkToUtf8(list.timeColumn[1]), " 1月 1日子时2刻");
    EXPECT_TRUE(list.visible);
    EXPECT_THROW(HandleJail(Body(1, Unread2 + Entry(-1, 3))), RangeError);
}

// The escape asks for a battle against the jailer under the pointer (NPC ids from 10000).
TEST_F(Jail, EscapeCheckComparesTheOwnTimeWith96) {
    FormInstance<Tfyx_PureListForm>().mode = 3;
    Tzor_NPC jailer;
    jailer.FKind = 10005;
    jailer.FNumber = 3;
    (*manager)->SetUnderPointer(&jailer);
    BattleObjects();
    RouteMessage(175, Body(1, Unread2 + Entry(itemstest::OtherId, 500) + Entry(scenetest::OwnId, 96)));
    EXPECT_EQ(BattleObjects(), std::vector<uint16_t>{3});
    RouteMessage(175, Body(1, Unread2 + Entry(scenetest::OwnId, 97)));
    EXPECT_TRUE(BattleObjects().empty());
    EXPECT_EQ(LastNotice(), "玩家监禁时间大于三天不能逃狱");
    // A character or an NPC below 10000 under the pointer is no jailer.
    jailer.FKind = 9999;
    RouteMessage(175, Body(1, Unread2 + Entry(scenetest::OwnId, 96)));
    EXPECT_TRUE(BattleObjects().empty());
    (*manager)->SetUnderPointer(nullptr);
}

TEST_F(Jail, RescueAskForTheListAgainWhateverTheResult) {
    auto& list = FormInstance<Tfyx_PureListForm>();
    list.prisonNumber = 4;
    list.chosenName = "chosen";
    const struct {
        int32_t id;
        uint8_t result;
        const char* notice;
    } cases[] = {
        {itemstest::OtherId, 1, "救人成功_prisoner已被传送至客栈掌柜处(游戏记录点)"},
        {itemstest::OtherId, 2, "银两不足，救人失败！"},
        {999, 3, "chosen不在线上，救人失败！"},
        {999, 9, ""},
    };
    for (const auto& c : cases) {
        HandleJail(Body(2, Unread2 + Id(c.id) + U8s({c.result})));
        EXPECT_EQ(LastNotice(), c.notice);
        EXPECT_EQ(Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing(),
                  std::vector<std::string>{std::string("\x8B\x01\x04\x00", 4)});
    }
}

TEST_F(Jail, ArrestAnswerAndLooks) {
    // Agreed without a target chosen in the command panel: no battle is asked for.
    BattleObjects();
    RouteMessage(175, Body(3, Id(0) + U8s({1})));
    EXPECT_TRUE(Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing().empty());
    role().SetSect(42);
    EXPECT_THROW(HandleJail(Body(3, Id(0) + U8s({0}))), RangeError);
    role().SetSect(9);
    HandleJail(Body(3, Id(0) + U8s({0})));  // no sect: nothing shown

    HandleJail(Body(5, Id(itemstest::OtherId) + U8s({6, 2})));
    EXPECT_EQ(Player(itemstest::OtherId)->figure, 6);
    EXPECT_EQ(Player(itemstest::OtherId)->face, 2);
    HandleJail(Body(5, Id(scenetest::OwnId) + U8s({8, 3})));
    EXPECT_EQ(role().Attr(231), 8);
    EXPECT_EQ(role().Attr(230), 3);
}

TEST_F(Jail, LampEffectLasts45Seconds) {
    FrameTick = 2'000'000;
    HandleCharacterItemEffect(U16(40305) + "abc" + Id(itemstest::OtherId));
    const Tzor_Man* man = Man(itemstest::OtherId);
    EXPECT_EQ(man->overlayId, 900004);
    EXPECT_EQ(man->overlayOffsetX, -1);
    EXPECT_EQ(man->overlayOffsetY, -35);
    EXPECT_EQ(man->overlayStart, 2'000'000u);
    EXPECT_EQ(man->overlayDuration, 45'000u);
    HandleCharacterItemEffect(U16(40303) + "abc" + Id(scenetest::OwnId));
    EXPECT_EQ(Man(scenetest::OwnId)->overlayShown, 0);
    EXPECT_THROW(HandleCharacterItemEffect(U16(40305) + "abc" + Id(-4)), RangeError);
}

}  // namespace featuretest
