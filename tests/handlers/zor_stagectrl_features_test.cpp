// Type 184's dispatcher and its item, skill, quiz and window sub-codes.
#include <cstring>

#include "account/dask_form.h"
#include "artwin/dask_recordwugon.h"
#include "base/errors.h"
#include "feature_event_fixture.h"
#include "games/tablegames/b_go_game.h"
#include "games/tablegames/b_gobang.h"
#include "handlers/feature_event_messages.h"
#include "media/zor_graph.h"
#include "player/item_use_frame.h"
#include "sea/transport/cart_manager.h"
#include "world/shows/sky_lanterns.h"

namespace featuretest {
using itemstest::Triple;

struct FeatureEvents : FeatureBench {
    void Run(const std::string& body) { HandleFeatureEvent(body); }
};

TEST(FeatureEventRoutes, EachSubCodeReachesItsFeatureOrNothing) {
    const struct {
        uint8_t sub;
        const char* route;
    } cases[] = {
        {0, nullptr},       {1, "sky lantern"},  {12, nullptr},   {14, nullptr},   {16, "chess, disguises, point resets"},
        {20, "camp fires and roasting"},        {31, "camp fires and roasting"},  {34, nullptr},
        {42, "board-game hall"},                {44, nullptr},   {51, "mahjong table"}, {66, nullptr},
        {75, "chess, disguises, point resets"}, {79, nullptr},   {95, "sand castles"},  {100, "board games A"},
        {119, "board games B"},                 {120, nullptr},  {155, nullptr},        {159, nullptr},
        {163, "wish trees"},                    {165, nullptr},  {172, "chess, disguises, point resets"},
        {181, "chess, disguises, point resets"}, {186, "board-game hall"}, {206, "board-game hall"},
        {207, nullptr},                         {210, "item use ended"},  {211, nullptr}, {255, nullptr},
    };
    for (const auto& c : cases) {
        const char* route = FeatureEventRouteName(c.sub);
        if (!c.route) EXPECT_EQ(route, nullptr) << int(c.sub);
        else EXPECT_STREQ(route, c.route) << int(c.sub);
    }
}

// A seat byte outside 1..2 is an error only for the open table its sub-code belongs to: 100..109 reach
// the Go table, 110..119 the five-in-a-row table.
TEST_F(FeatureEvents, BoardGamesGetTheSubCodeAndTheRestAndAnEmptyBodyEndsTheMessage) {
    const std::string badSeat(1, '\x07');
    Run(Body(112, badSeat));  // no table open: dropped
    {
        TB_GoBang five;
        EXPECT_THROW(Run(Body(112, badSeat)), RangeError);
        EXPECT_NO_THROW(Run(Body(103, badSeat)));
    }
    {
        TB_GoGame go;
        EXPECT_THROW(Run(Body(103, badSeat)), RangeError);
        EXPECT_NO_THROW(Run(Body(112, badSeat)));
    }
    EXPECT_THROW(Run(""), RangeError);
    Run(Body(150 + 5));  // an unlisted sub-code is dropped quietly
}

// 184/4: one shower at a time; a message of more than 60 gifts is refused, and the shower it made holds
// none and ends at its next update.
TEST_F(FeatureEvents, AMoneyShowerTakesItsGiftsAndRefusesMoreThanSixty) {
    const auto gifts = [](int n) {
        std::string m(1, '\x02');
        for (int i = 0; i < n; ++i) m += U16(uint16_t(1000 + i)) + U16(uint16_t(100 + i)) + U16(700);
        return m;
    };
    Run(Body(4, gifts(60)));
    ASSERT_NE(find<TDask_LetCashGift>(), nullptr);
    EXPECT_EQ(the<TDask_LetCashGift>().GiftCount(), 60u);
    EXPECT_EQ(the<TDask_LetCashGift>().gifts[0]->kind, 4);  // type 2: money bags
    Run(Body(4, gifts(3)));  // while it falls, another shower is ignored
    EXPECT_EQ(the<TDask_LetCashGift>().GiftCount(), 60u);
    destroy<TDask_LetCashGift>();

    EXPECT_THROW(Run(Body(4, gifts(61))), RangeError);
    ASSERT_NE(find<TDask_LetCashGift>(), nullptr);
    EXPECT_EQ(the<TDask_LetCashGift>().GiftCount(), 0u);
    Tzor_PlainPic target;
    RunCashGiftShower(target, 0, 0, 20);
    EXPECT_EQ(find<TDask_LetCashGift>(), nullptr);
    EXPECT_THROW(Run(Body(4)), RangeError);  // no type byte
}

TEST_F(FeatureEvents, SkyLanternRisesWhereItsSenderOrTheSendersVehicleIs) {
    // Lantern 40497 on map 101 at (10, 20), wish "wish", and the name the server adds for a stranger.
    const auto lantern = [](int32_t sender) {
        std::string b = Body(1, U16(40497) + U16(101) + itemstest::Id(sender) + itemstest::Id(10) + itemstest::Id(20));
        b += std::string("wish\0\0\0\0", 8) + "  stranger ";
        return b;
    };
    auto& players = the<Tzor_PlayerManager>();
    players.GetPlayer(players.AddPlayer(500))->SetName("lin");
    Tzor_Man& rider = *men().GetMan(men().AddMan(500));
    rider.mapNumber = 101;
    rider.x = 300, rider.y = 400;  // where the rider boarded: a rider is not moved with the vehicle
    rider.cart = 512;
    Made<TDask_CartManager> carts{cartfile::CartTables{}};
    TDask_Cart& boat = *carts->GetVehicle(carts->CreateOrUpdate(512));
    boat.x = 1200, boat.y = 800;
    struct Case {
        int32_t sender;
        bool vehicleHere;
        const char* name;
        int32_t x, y;
    };
    for (const Case& c : {Case{500, true, "lin", 1200, 800}, Case{500, false, "lin", 10, 20},
                          Case{777, false, "stranger", 10, 20}}) {
        SCOPED_TRACE(c.sender);
        destroy<Tfyx_AirLightManager>();
        if (!c.vehicleHere) carts->RemoveVehicle(512);
        Run(lantern(c.sender));
        const Tfyx_AirLight* light = the<Tfyx_AirLightManager>().At(0);
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->FSender, c.name);
        EXPECT_EQ(light->FWish, "wish");
        EXPECT_EQ(light->FMap, 101);
        EXPECT_EQ(light->FMapX, c.x);
        EXPECT_EQ(light->FMapY, c.y);
    }
    destroy<Tfyx_AirLightManager>();
}

TEST_F(FeatureEvents, BeltValueAndMaterialBag) {
    std::string nine;
    for (uint16_t i = 0; i < 9; ++i) nine += Triple(static_cast<uint16_t>(28007 + i));
    Run(Body(17, nine));
    EXPECT_EQ(role().belt[0].item, 28007);
    EXPECT_EQ(role().belt[6].item, 28013);  // the last two entries are read and skipped

    // The new value sits at offsets 8-9; offsets 6-7 are never read.
    role().AddItem(45001, 5, 0, 1);
    Run(Body(3, Triple(45001, 5, 1) + "\xFF\xFF" + U16(77)));
    EXPECT_EQ(role().CountMatchingItems(45001, 77, 1), 1);

    // Taking more than the material bag holds empties the pair and still puts the whole count in the bag.
    Run(Body(151, U16(20001) + U16(4)));
    Run(Body(153, U16(20001) + U16(9)));
    EXPECT_EQ(role().GetMedicineCount(20001), -1);
    EXPECT_EQ(Held(20001), 9);
}

TEST_F(FeatureEvents, OneAtATimeNamesTheItemLastUsedFromThePanel) {
    // A farmer of level 5 in an organisation uses a pumpkin from the bag: the panel remembers it and the
    // server's "one at a time" names it; a treasure map used after it names nothing.
    for (uint16_t number : {44232, 37180})
        (*items)->SetRecord(50 + number % 7, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i" + std::to_string(number), 30, 200, 1)));
    Tzor_ItemUse::State() = ItemUseState{};
    ItemUseHooks& hooks = Tzor_ItemUse::Hooks();
    const ItemUseHooks saved = hooks;
    hooks.skillLevel = [](int32_t) { return 5; };
    hooks.plantLevelOk = [](int32_t, int32_t) { return true; };
    role().StoreAttr(70, 3);  // an organisation
    const auto use = [&](uint16_t item) {
        role().AddItem(item, 0, 0, 1);
        const int32_t page = role().PageOfItem(item);
        const BagPage& p = role().Page(page);
        for (int32_t i = 0; i < p.length; ++i)
            if (p.slots[size_t(i)].item == item) return Tzor_ItemUse::UseBagItem(role(), page, i);
        FAIL() << item;
    };
    const struct {
        uint16_t used;  // 0: nothing used before the answer
        uint8_t result;
        const char* notice;
    } cases[] = {{44232, 1, "只能同时种一株南瓜"}, {0, 0, "比赛未开始"}, {37180, 1, ""}};
    for (const auto& c : cases) {
        if (c.used) use(c.used);
        the<Tzor_NoteForm>().notices.clear();
        Run(Body(99, U8s({c.result})));
        EXPECT_EQ(LastNotice(), c.notice) << c.used;
    }
    hooks = saved;
    Tzor_ItemUse::State() = ItemUseState{};
}

TEST_F(FeatureEvents, ResultNoticesAndQuantities) {
    const struct {
        std::string body;
        const char* notice;
    } cases[] = {
        {Body(2, U8s({1})), "抹施毒成功"},       {Body(2, U8s({0})), "抹施毒失败"},
        {Body(6, U8s({2})), "武功记录失败"},     {Body(97, U8s({1})), "答对了"},
        {Body(175, U8s({3})), "有默契喔"},       {Body(175, U8s({4})), "默契有待加强"},
        {Body(183, U8s({2})), "答错了"},         {Body(98, itemstest::Id(12)), "目前组织沙堡总数量：12个"},
        {Body(8), "修练武学秘笈时，被PK走火入魔"},
    };
    for (const auto& c : cases) {
        the<Tzor_NoteForm>().notices.clear();
        Run(c.body);
        EXPECT_EQ(LastNotice(), c.notice) << int(c.body[0]);
    }
    the<Tzor_NoteForm>().notices.clear();
    for (const std::string& quiet : {Body(175, U8s({5})), Body(185, U8s({3}))}) Run(quiet);
    EXPECT_TRUE(Notices().empty());
    Run(Body(43, itemstest::Id(60123)));
    EXPECT_EQ(state().roleValue, 123);
    for (const std::string& bad : {Body(98, itemstest::Id(-1)), Body(43, itemstest::Id(-5)), Body(97), Body(9, std::string("\1\0\1\0", 4))})
        EXPECT_THROW(Run(bad), RangeError) << int(bad[0]);
}

TEST_F(FeatureEvents, QuizOpenersOpenNothingWithoutQuestions) {
    // No quiz file here: each opener refuses with one notice and leaves no window behind.
    for (uint8_t sub : {96, 174, 182, 184}) {
        the<Tzor_NoteForm>().notices.clear();
        Run(Body(sub, U16(1) + U8s({3})));
        EXPECT_EQ(find<TDask_StitchQA>(), nullptr) << int(sub);
        EXPECT_EQ(LastNotice(), "题目资料有误，无法作答") << int(sub);
    }
    // The timed quiz of 96 leaves an open quiz alone.
    auto& open = FormInstance<TDask_StitchQA>();
    open.quizType = 6;
    Run(Body(96, U16(1) + U8s({3})));
    EXPECT_EQ(find<TDask_StitchQA>(), &open);
    EXPECT_EQ(open.quizType, 6);
}

TEST_F(FeatureEvents, OpenWindowsAreLeftAloneByTheirOpeners) {
    auto* record = new TDask_RecordWugon;
    adopt<TDask_RecordWugon>(record);
    Run(Body(5));  // even the empty-list notice stays away while the record is open
    EXPECT_TRUE(Notices().empty());
    FreeWindow<TDask_RecordWugon>();

    Run(Body(11, U16(9801) + U16(40) + U16(50)));
    Run(Body(11, U16(9802) + U16(1) + U16(2)));
    EXPECT_EQ(the<TDask_Treasure>().seaArea, 1);  // map 9801, the first sea area: the second message left it alone
    std::string texts = "abc";
    texts.resize(10, '\0');
    texts += "defg";
    texts.resize(30, '\0');
    Run(Body(13, texts));
    EXPECT_EQ(the<TDask_Bonus>().mode, 3);
    EXPECT_EQ(the<TDask_Bonus>().secondText, "defg");
    EXPECT_THROW(Run(Body(13, "short")), RangeError);
}

TEST_F(FeatureEvents, BeltBagWindowChecksLoadAndRoomBeforeOpening) {
    role().StoreAttr(30, 200);  // ample load
    Made<TDask_Form> list;
    const std::string entries = Triple(28007) + Triple(28008);
    Run(Body(177, entries));
    EXPECT_EQ(find<TDask_SuperPiLi>(), nullptr);  // without a belt bag nothing opens
    role().AddItem(58276, 0, 0, 1);
    list->chosenLine = 2;
    while (role().CountCarriedItems(false) < 300) role().AddItem(45001, 0, 0, 1);
    Run(Body(177, entries));
    EXPECT_EQ(LastNotice(), "空间不足");
    EXPECT_EQ(find<TDask_SuperPiLi>(), nullptr);
    list->chosenLine = 1;
    Run(Body(177, entries));
    TDask_SuperPiLi* window = find<TDask_SuperPiLi>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->mode, 1);
    list->chosenLine = 7;
    Run(Body(177, Triple(28009)));
    EXPECT_EQ(find<TDask_SuperPiLi>(), window);  // refilled, not made anew
    EXPECT_EQ(window->mode, 0);
    ASSERT_EQ(window->entries.size(), 1u);
    EXPECT_EQ(window->entries[0].item, 28009);
}

TEST_F(FeatureEvents, BeltBagPutAndTake) {
    role().AddItem(28007, 0, 20, 1);  // linked to the shortcut bar
    Run(Body(178, Triple(28007)));
    EXPECT_EQ(Held(28007), 1);  // no belt bag held: nothing happens
    role().AddItem(58276, 0, 0, 1);
    Run(Body(178, Triple(28007)));
    EXPECT_EQ(Held(28007), 0);
    EXPECT_TRUE(state().beltBagUsed);
    EXPECT_EQ(LastNotice(), "放置物品成功");
    Run(Body(179, Triple(28007) + Triple(28008)));
    EXPECT_EQ(Held(28007, 0) + Held(28008, 0), 2);
    EXPECT_EQ(LastNotice(), "取出物品成功");
    Run(Body(180, U8s({0})));
    EXPECT_FALSE(state().beltBagUsed);
}

TEST_F(FeatureEvents, PointerSubCodes) {
    cursor->get()->mode = 47;
    Run(Body(210, U8s({1})));
    EXPECT_EQ(LastNotice(), "黄金PK时间不能使用");
    Run(Body(210, U8s({2})));
    EXPECT_EQ(LastNotice(), "条件不符，使用失败");
    FrameTick = 5'000'000;
    Run(Body(7));
    EXPECT_EQ(cursor->get()->actionStart, 5'000'000u);
}

}  // namespace featuretest
