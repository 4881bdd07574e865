// Message 188 and the safe box of message 185: the dispatcher and its genuine-client answer, the logistics
// centre's transfer flow, the safe box's lists and results, the storage boxes, the furnace, training,
// the owl, the weather and the sect merge.
#include <gtest/gtest.h>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/genuine_reply.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "crafts/handlers/furnace_messages.h"
#include "trade/handlers/logistics_messages.h"
#include "handlers/merge_lantern_messages.h"
#include "handlers/routing.h"
#include "trade/handlers/safebox_messages.h"
#include "trade/trade_slice.h"
#include "ui/form_instance.h"
#include "trade/windows/strong_box_window.h"
#include "handlers/scene.h"
#include "shell/zor_gameset.h"
#include "world/shows/weather.h"
#include "world/zor_scene.h"
#include "base/frametick.h"
#include "handlers/training_owl_messages.h"
#include "handlers/type188.h"
#include "battle/kesh_fight.h"
#include "player/rule_tables.h"
#include "society/windows/dask_myfactionform.h"
#include "world/org_state.h"
#include "player/zor_role.h"
#include "player/zor_items.h"
#include "service_bench.h"
#include "world/trade_services.h"
#include "world/wish_lanterns.h"
#include "world/zor_directory.h"

namespace svcbench {
namespace {

constexpr uint32_t FixtureReply = 0x0BADF00D;  // a test value, not the deployed one

std::string M(uint8_t sub, const std::string& rest = {}) { return U8(sub) + rest; }
std::string U16s(std::initializer_list<uint16_t> v) {
    std::string s;
    for (uint16_t x : v) s += U16(x);
    return s;
}
// A 7-byte stored entry.
std::string Stored(uint16_t item, uint16_t value, uint8_t state, uint16_t count) {
    return U16(item) + U16(value) + U8(state) + U16(count);
}
std::string Utf8(const std::string& gbk) { return GbkToUtf8(gbk); }

struct Type188 : ServiceBench {
    std::unique_ptr<Made<TDask_Form>> list;
    std::unique_ptr<Made<Tmirv_HighLevelSkill>> skill;
    void SetUp() override {
        ServiceBench::SetUp();
        list = std::make_unique<Made<TDask_Form>>();
        (*manager)->AddForm(&**list);
        skill = std::make_unique<Made<Tmirv_HighLevelSkill>>();
        TheStorageLists() = StorageLists{};
        TheLogisticsState() = LogisticsState{};
        TheTrainingOwlState() = TrainingOwlState{};
        TheFurnaceState() = FurnaceState{};
        ResetOrgState();
        // The lists answer through the trade slice as the client installs it.
        TradeServicesSlot().Install(&TheTradeSlice());
    }
    void TearDown() override {
        TradeServicesSlot().Install(nullptr);
        SetGenuineReplyForTest(std::nullopt);
        TheStorageLists() = StorageLists{};
        TheLogisticsState() = LogisticsState{};
        skill.reset();
        list.reset();
        ServiceBench::TearDown();
    }
    TDask_Form& List() { return the<TDask_Form>(); }
    std::string Line(uint16_t item, uint16_t count) {
        std::string name = the<Tzor_ItemTable>().NameOf(item);
        name.resize(std::max<size_t>(name.size(), 24), ' ');
        return name + "x " + std::to_string(count);
    }
    void Route(uint32_t type, const std::string& body) { DispatchGuarded(type, body); }
};

TEST_F(Type188, GenuineProbeAnswersOnceEachTimeAndNotAtAllWithoutTheSetting) {
    SetGenuineReplyForTest(FixtureReply);
    Route(188, M(97));
    const auto once = TakeSent();
    ASSERT_EQ(once.size(), 1u);
    const std::string expected{char(37), char(0x0D), char(0xF0), char(0xAD), char(0x0B)};
    EXPECT_EQ(once[0], expected);
    Route(188, M(97));
    Route(188, M(97, "junk"));
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{once[0], once[0]}));

    SetGenuineReplyForTest(std::nullopt);
    Route(188, M(97));
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(Type188, SubCodesWithoutARoutineChangeNothing) {
    role().StoreAttr(60, 1234);
    for (uint8_t sub : {0, 33, 69, 100, 101, 200, 255}) {
        Route(188, M(sub, I32(5) + U16(1)));
        Route(188, M(sub));
    }
    Route(188, "");
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(notes->texts.empty());
    EXPECT_EQ(role().Money(), 1234u);
    EXPECT_FALSE(List().IsOpen());
}

// The bank list, a right click, a quantity, the confirmation, the request and the result.
TEST_F(Type188, LogisticsDepositFlowListsPicksSendsAndLowersTheLine) {
    role().StoreAttr(60, 10000);
    Route(188, M(48, U16(2) + U16s({11001, 7, 5}) + U16s({45001, 0, 3})));
    ASSERT_EQ(List().lines.size(), 2u);
    EXPECT_EQ(List().lines[0], Line(11001, 5));
    EXPECT_EQ(List().lines[1], Line(45001, 3));

    List().onRightClick(2);
    Input().numberCallback(true, 4);  // above the count
    EXPECT_EQ(notes->texts.back(), "您没有那么多 i45001 请重新输入");
    EXPECT_TRUE(TakeSent().empty());

    List().onRightClick(2);
    Input().numberCallback(true, 3);
    Ask().idCallback(true, 0);
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{U8(158) + U8(41) + U16s({45001, 0, 3})}));

    Route(188, M(47, U8(1)));
    EXPECT_EQ(notes->texts.back(), "已成功把指定的物品放入物流中心");
    EXPECT_EQ(List().lines[1], Line(45001, 0));  // the whole count leaves a line of 0
    EXPECT_EQ(List().lines[0], Line(11001, 5));

    Route(188, M(47, U8(0)));
    EXPECT_EQ(notes->texts.back(), "把指定的物品放入物流中心失败");
    EXPECT_EQ(List().lines[1], Line(45001, 0));
}

TEST_F(Type188, LogisticsWithdrawalNeedsTheFeeAndAppliesToTheGrantorsLine) {
    Route(188, M(51, I32(900) + U8(3) + "abc" + U16(1) + U16s({11001, 2, 9})));
    EXPECT_EQ(List().lines, (std::vector<std::string>{Line(11001, 9)}));
    role().StoreAttr(60, 9999);
    List().onRightClick(1);
    Input().numberCallback(true, 4);
    Ask().idCallback(true, 0);
    EXPECT_EQ(notes->texts.back(), "金钱不够 交易失败");
    EXPECT_TRUE(TakeSent().empty());
    role().StoreAttr(60, 10000);
    List().onRightClick(1);
    Input().numberCallback(true, 4);
    Ask().idCallback(true, 0);
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{U8(158) + U8(46) + I32(900) + U16s({11001, 2, 4})}));
    Route(188, M(52, U8(1)));
    EXPECT_EQ(List().lines[0], Line(11001, 5));
}

TEST_F(Type188, LogisticsListsStopAtTheLastWholeEntryAndRefuseOverfullCounts) {
    // Three announced, two and a half sent: two lines.
    Route(188, M(46, U16(3) + U16s({11001, 0, 1}) + U16s({45001, 0, 2}) + U16(28007)));
    EXPECT_EQ(List().lines, (std::vector<std::string>{Line(11001, 1), Line(45001, 2)}));
    // None announced: only the notice, the list stays as it was.
    Route(188, M(46, U16(0)));
    EXPECT_EQ(notes->texts.back(), "物流中心没有任何物品");
    EXPECT_EQ(List().lines.size(), 2u);
    // 101 bank entries: the window does not change.
    std::string many = U16(101);
    for (int i = 0; i < 101; ++i) many += U16s({11001, 0, 1});
    EXPECT_FALSE(DispatchGuarded(188, M(48, many)));
    EXPECT_EQ(List().lines.size(), 2u);
    // A result with no chosen line changes nothing after its notice.
    EXPECT_FALSE(DispatchGuarded(188, M(47, U8(1))));
    // A negative grantor id ends 51.
    EXPECT_FALSE(DispatchGuarded(188, M(51, I32(-1) + U8(0) + U16(0))));
}

TEST_F(Type188, AuthorisedNamesAskForANameOnlyBelowFiveAndShowOtherwise) {
    auto names = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += U8(2) + "n" + std::to_string(i);
        return s;
    };
    TheLogisticsState().listMode = 1;
    Route(188, M(53, names(5)));
    EXPECT_EQ(notes->texts.back(), "授权人数已达上限");
    EXPECT_EQ(find<TDask_TextInputForm>(), nullptr);
    EXPECT_EQ(TheLogisticsState().authorisedNames[4], "n4");

    Route(188, M(53, names(4)));
    ASSERT_NE(find<TDask_TextInputForm>(), nullptr);
    EXPECT_EQ(TheLogisticsState().authorisedNames[4], "");
    destroy<TDask_TextInputForm>();

    TheLogisticsState().listMode = 0;
    Route(188, M(53, names(2)));
    EXPECT_EQ(List().lines, (std::vector<std::string>{"n0", "n1", "", "", ""}));
    // A sixth name ends the message; the five before it are kept.
    EXPECT_FALSE(DispatchGuarded(188, M(53, names(6))));
    EXPECT_EQ(TheLogisticsState().authorisedNames[4], "n4");

    TheLogisticsState().pendingAuthorisation = 2;
    Route(188, M(49, U8(1)));
    EXPECT_EQ(notes->texts.back(), "已成功取消授权物流中心使用人员");
    TheLogisticsState().pendingAuthorisation = 1;
    Route(188, M(49, U8(1)));
    EXPECT_EQ(notes->texts.back(), "已成功授权物流中心使用人员");
    Route(188, M(49, U8(0)));
    EXPECT_EQ(notes->texts.back(), "设定失败");
}

TEST_F(Type188, SafeBoxApplicationNeedsThreeMillion) {
    role().StoreAttr(60, 2'999'999);
    Route(185, M(34));
    EXPECT_EQ(notes->texts.back(), "你的金钱不足 申请保险箱需要300万");
    EXPECT_EQ(find<Tmirv_ApplyStrongBox>(), nullptr);
    role().StoreAttr(60, 3'000'000);
    Route(185, M(34));
    ASSERT_NE(find<Tmirv_ApplyStrongBox>(), nullptr);
    EXPECT_EQ(find<Tmirv_ApplyStrongBox>()->mode, 0);
    CloseFormLater(find<Tmirv_ApplyStrongBox>());
}

// A zero-count entry ahead of the others gets no line and does not shift the line -> entry map.
TEST_F(Type188, SafeBoxWithdrawalTakesTheChosenLinesItemDespiteAZeroCountEntryFirst) {
    Route(185, M(36, Stored(28007, 0, 0, 0) + Stored(11001, 0, 0, 4) + Stored(45001, 0, 0, 6)));
    ASSERT_EQ(List().lines, (std::vector<std::string>{Line(11001, 4), Line(45001, 6)}));
    List().onRightClick(2);
    EXPECT_EQ(TheStorageLists().chosenLine, 2);
    Route(185, M(38, Stored(45001, 0, 0, 2)));
    EXPECT_EQ(Held(45001), 2);
    EXPECT_EQ(Held(28007), 0);
    EXPECT_EQ(List().lines[1], Line(45001, 4));
    EXPECT_FALSE(List().IsOpen());
    // The rest of the line clears the entry; the line text stays.
    Route(185, M(38, Stored(45001, 0, 0, 4)));
    EXPECT_EQ(TheStorageLists().strongBox[1].count, 0);
    EXPECT_EQ(List().lines[1], Line(45001, 4));
    // No choice in range: the items arrive, then the message ends.
    TheStorageLists().chosenLine = 0;
    EXPECT_FALSE(DispatchGuarded(185, M(38, Stored(11001, 0, 0, 1))));
    EXPECT_EQ(Held(11001), 1);
}

TEST_F(Type188, SafeBoxBodiesTable) {
    Fill(11001, 3, 0, 0, 0);  // uses 0, as the results name them
    struct Case {
        const char* what;
        std::string body;
        bool handled;
        uint32_t money;
        int32_t swords;
    };
    const Case cases[] = {
        {"deposit sets the money and takes the units", M(35, I32(500) + Stored(11001, 0, 0, 2)), true, 500, 1},
        {"a cut entry ends it after the whole ones", M(35, I32(400) + Stored(11001, 0, 0, 1) + "\1"), false, 400, 0},
        {"negative money changes nothing", M(35, I32(-5) + Stored(11001, 0, 0, 1)), false, 400, 0},
        {"short deposit", M(35, "\1\2"), false, 400, 0},
        {"the porter's window opens", M(40), true, 400, 0},
        {"porter fee", M(37, U16(11001) + I32(70)), true, 400, 0},
        {"negative fee", M(37, U16(11001) + I32(-70)), false, 400, 0},
        {"negative rent", M(39, I32(-1)), false, 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DispatchGuarded(185, c.body), c.handled);
        EXPECT_EQ(role().Money(), c.money);
        EXPECT_EQ(Held(11001), c.swords);
    }
    // The porter's window took the fee of 37 (the negative one never reached it).
    ASSERT_NE(find<Tmirv_SaveStuffForm>(), nullptr);
    EXPECT_EQ(the<Tmirv_SaveStuffForm>().fee, 70);
    destroy<Tmirv_SaveStuffForm>();
}

TEST_F(Type188, SafeBoxRentIsPaidOnlyWhenTheMoneyCoversIt) {
    role().StoreAttr(60, 99);
    Route(185, M(39, I32(100)));
    Ask().idCallback(true, 100);
    EXPECT_EQ(notes->texts.back(), "你的金钱不足 缴月租费失败");
    EXPECT_TRUE(TakeSent().empty());
    role().StoreAttr(60, 100);
    Route(185, M(39, I32(100)));
    EXPECT_EQ(Utf8(Ask().prompt), "保险箱的月租费将到期 你是否要续缴月租费100元");
    Ask().idCallback(true, 100);
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{U8(153) + U8(40) + U8(1)}));
}

TEST_F(Type188, StorageBoxListsInItemOrderAndCountsKindsDown) {
    Route(169, M(177, U8(1) + Stored(30001, 0, 0, 1) + Stored(11001, 1, 0, 2) + Stored(28007, 0, 0, 3) +
                          Stored(11001, 2, 0, 4)));
    const auto& box = TheStorageLists().storage;
    ASSERT_EQ(box.size(), 4u);
    EXPECT_EQ((std::vector<uint16_t>{box[0].item, box[1].item, box[2].item, box[3].item}),
              (std::vector<uint16_t>{11001, 11001, 28007, 30001}));
    EXPECT_EQ(box[0].value, 1);  // the two equal numbers in arrival order
    EXPECT_EQ(Utf8(List().subtitle), "大型置物箱");
    EXPECT_EQ(Utf8(List().third), "目前已存放4种物品");

    TheStorageLists().chosenLine = 3;
    Route(169, M(178, U8(0) + Stored(28007, 0, 0, 3)));
    EXPECT_EQ(Held(28007), 3);
    EXPECT_EQ(notes->texts.back(), "已成功提领出:i28007x 3");
    EXPECT_EQ(List().lines[2], Line(28007, 0));
    EXPECT_EQ(Utf8(List().third), "目前已存放3种物品");

    Route(169, M(179, U8(0) + Stored(28007, 0, 0, 2)));
    EXPECT_EQ(Held(28007), 1);
}

// Without a furnace window the results still fill the bag and stop the runs (the window's side is in the
// furnace tests of the life tools).
TEST_F(Type188, FurnaceResultByServantGradeMoneyAndRuns) {
    (*skill)->servantHired = true;
    (*skill)->servantGrade = 2;
    TheFurnaceState().kind = 2;
    role().StoreAttr(60, 369);
    HandleFurnaceResult(M(36, U16s({11001, 0}) + U8(0) + U8(1)));
    EXPECT_EQ(notes->texts, (std::vector<std::string>{"雇用仆人状态下 金钱不足"}));
    EXPECT_EQ(Held(11001), 1);
    role().StoreAttr(60, 370);
    (*skill)->remainingRuns = 3;
    HandleFurnaceResult(M(36, U16s({11001, 0}) + U8(0) + U8(1)));
    EXPECT_EQ((*skill)->remainingRuns, 3) << "a servant's runs are not counted down";
    EXPECT_EQ(notes->texts.back(), "得到i11001");
    // No servant, the last run: stops after the product notice; product 0 fails.
    (*skill)->servantHired = false;
    (*skill)->remainingRuns = 1;
    HandleFurnaceResult(M(36, U16s({0, 0}) + U8(0) + U8(0)));
    EXPECT_EQ((*skill)->remainingRuns, 0);
    EXPECT_EQ(notes->texts.back(), "合成失败");
    EXPECT_THROW(HandleServantState(M(34, U8(1) + U16(5) + I32(-1))), RangeError);
    EXPECT_EQ(TheFurnaceState().level, 5);
    Route(188, M(57));
    EXPECT_EQ(notes->texts.back(), "钱不够 仆人已解雇, 需重设炼炉状态");
    EXPECT_EQ((*skill)->remainingRuns, 0);
}

TEST_F(Type188, LifeSkillTrainingChecksTheIndexAndTheLimits) {
    EXPECT_FALSE(DispatchGuarded(188, M(54, U8(11) + U8(1) + I32(0) + U16(50))));
    struct Case {
        uint8_t grade, level;
        uint8_t otherLevels;
        uint16_t essence;
        const char* notice;
    };
    const Case cases[] = {
        {0, 70, 0, 50, ""},
        {0, 71, 0, 50, "修练技能等级不符"},
        {1, 99, 0, 50, ""},
        {1, 100, 0, 50, "修练技能等级不符"},
        {0, 10, 39, 50, "已超过技能修练等级"},  // 10 + 10 x 39 = 400
        {0, 10, 0, 39, "精不足 无法修炼"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.level));
        notes->texts.clear();
        role().lifeSkillTier1.fill(c.otherLevels);
        (*skill)->trainingGrade = c.grade;
        (*skill)->trainingState = 1;
        Route(188, M(54, U8(3) + U8(c.level) + I32(77) + U16(c.essence)));
        EXPECT_EQ(role().lifeSkillTier1[3], c.level);
        EXPECT_EQ(role().lifeSkillTier1Exp[3], 77);
        EXPECT_EQ(NoticesText(), *c.notice ? std::string(c.notice) + "|" : "");
        EXPECT_EQ((*skill)->trainingState, *c.notice ? 0 : 1);
    }
}

TEST_F(Type188, TrainerFiguresFollowTheirCharacterInTheirSlot) {
    Tzor_Man& other = *men().FindMan(itemstest::OtherId);
    // Figures 59000..59999 walk in the second slot, others in the first; figure 0 sends both away.
    Route(188, M(62, I32(itemstest::OtherId) + I32(59001) + I32(itemstest::OtherId) + I32(1234)));
    ASSERT_NE(other.secondMaster, nullptr);
    ASSERT_NE(other.master, nullptr);
    Route(188, M(62, I32(itemstest::OtherId) + I32(0)));
    EXPECT_EQ(other.master, nullptr);
    EXPECT_EQ(other.secondMaster, nullptr);
    EXPECT_FALSE(DispatchGuarded(188, M(62, I32(-1) + I32(1234))));
}

TEST_F(Type188, OwlMarksWeatherAndPlayerMarks) {
    Route(188, M(59, I32(itemstest::OtherId) + I32(9999) + "\1"));  // 9 bytes: two ids
    EXPECT_EQ(TheTrainingOwlState().owlMarked, (std::set<int32_t>{itemstest::OtherId}));
    EXPECT_TRUE(TheTrainingOwlState().owlFlag);
    Route(188, M(58, I32(itemstest::OtherId)));
    EXPECT_TRUE(TheTrainingOwlState().owlMarked.empty());
    EXPECT_FALSE(DispatchGuarded(188, M(58, I32(-3))));

    // The weather starts on a map that takes every kind; lightning flashes the scene.
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    scene.ChangeScene(1400);
    auto weatherKind = [] { return WeatherManager() ? int(WeatherManager()->kind) : -1; };
    Route(188, M(64, U8(7) + U8(1)));
    EXPECT_EQ(weatherKind(), 2);
    Route(188, M(64, U8(2) + U8(1)));
    EXPECT_EQ(weatherKind(), 3);
    Route(188, M(64, U8(9) + U8(2)));  // only the strength
    EXPECT_EQ(weatherKind(), 3);
    EXPECT_EQ(TheWeatherState().strength, 2);
    FrameTick += 500;
    Route(188, M(64, U8(6) + U8(0)));
    EXPECT_TRUE(scene.stormActive);
    EXPECT_EQ(scene.lastFlashTick, FrameTick);
    Route(188, M(64, U8(0) + U8(2)));
    EXPECT_EQ(weatherKind(), 0);
    EXPECT_FALSE(scene.stormActive);
    // A map without weather keeps none, and lightning does not flash there.
    scene.ChangeScene(640);
    Route(188, M(64, U8(1) + U8(1)));
    EXPECT_EQ(weatherKind(), 0);
    Route(188, M(64, U8(6) + U8(0)));
    EXPECT_FALSE(scene.stormActive);

    // The name marks go onto the listed players' records, where the labels read them; unknown ids
    // make no record.
    NamePlayer(itemstest::OtherId, "other");
    auto& players = the<Tzor_PlayerManager>();
    Route(188, M(63, I32(itemstest::OtherId) + I32(4242)));
    EXPECT_EQ(players.GetPlayer(players.IndexOfId(itemstest::OtherId))->blueName, 1);
    EXPECT_EQ(players.GetPlayer(players.IndexOfId(itemstest::OtherId))->purpleName, 0);
    EXPECT_EQ(players.IndexOfId(4242), -1);
    Route(188, M(96, I32(itemstest::OtherId)));
    EXPECT_EQ(players.GetPlayer(players.IndexOfId(itemstest::OtherId))->purpleName, 1);
}

// The own player's marks are the role's too: mark A (63) opens the meridians, so an ultimate art above
// level 250 costs by its tier; mark B (96) is the third rebirth. Another player's marks leave the role.
TEST_F(Type188, TheOwnPlayersMarksOpenTheMeridiansAndTheThirdRebirth) {
    Tzor_Role& role = the<Tzor_Role>();
    TKesh_Fight& fight = make<TKesh_Fight>();
    fight.fighters[0].innerPower = 150;
    role.StoreAttr(55, 12000);
    const auto ultimate = [] {
        std::string text;
        CheckUltimateSkillCost(5500, 251, text);  // by level: 301 inner power; by tier 2: 100
        return GbkToUtf8(text);
    };
    Route(188, M(63, I32(itemstest::OtherId)));
    Route(188, M(96, I32(itemstest::OtherId)));
    EXPECT_EQ(role.meridiansOpened, 0);
    EXPECT_EQ(role.thirdTurn, 0);
    EXPECT_EQ(ultimate(), "内力不足");
    Route(188, M(63, I32(itemstest::OtherId) + I32(scenetest::OwnId)));
    EXPECT_EQ(ultimate(), "");
    EXPECT_EQ(role.thirdTurn, 0);
    Route(188, M(96, I32(scenetest::OwnId)));
    EXPECT_EQ(role.thirdTurn, 1);
    destroy<TKesh_Fight>();
}

TEST_F(Type188, SectMergeAsksOnlyWithTheSwitchOnAndRenamesTheOwnSect) {
    NamePlayer(itemstest::OtherId, "lead");
    Made<Tzor_GameSet> options;
    Route(188, M(67, I32(itemstest::OtherId)));
    EXPECT_FALSE(Ask().visible);
    options->SetOption(SectMergeOption, 1);
    Route(188, M(67, I32(itemstest::OtherId)));
    EXPECT_EQ(Utf8(Ask().prompt), "lead邀你合并门派");
    Ask().idCallback(false, 0);
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{U8(158) + U8(59) + U8(2)}));

    auto& sects = the<Tzor_FactionManager>();
    sects.SetFaction(1, 111, "old");
    sects.SetFaction(2, 112, "new");
    NamePlayer(scenetest::OwnId, "me");
    auto& players = the<Tzor_PlayerManager>();
    players.GetPlayer(players.IndexOfId(scenetest::OwnId))->sectId = 111;
    role().SetSect(111);  // player-founded sects merge
    // The sect window's vote (command 311) asks while the vote is open, and refuses once it is over.
    Route(188, M(72, U16(112)));
    EXPECT_EQ(TheOrgState().sectMergeFlag, 1);
    TDask_MyFactionForm::OpenNew();
    ASSERT_NE(find<TDask_MyFactionForm>(), nullptr);
    the<TDask_MyFactionForm>().currentTab = 3;
    the<TDask_MyFactionForm>().RunCommand(311);
    EXPECT_EQ(Utf8(Ask().prompt), "确定要并派吗?");
    Ask().idCallback(false, 0);
    Route(188, M(70, U16(112) + U16(111)));
    EXPECT_EQ(TheOrgState().sectMergeFlag, 0);
    notes->texts.clear();
    if (!find<TDask_MyFactionForm>()) TDask_MyFactionForm::OpenNew();
    ASSERT_NE(find<TDask_MyFactionForm>(), nullptr);
    the<TDask_MyFactionForm>().currentTab = 3;
    the<TDask_MyFactionForm>().RunCommand(311);
    EXPECT_EQ(NoticesText(), "无并派状态 无法投票|");
    the<TDask_MyFactionForm>().Close();
    EXPECT_EQ(players.GetPlayer(players.IndexOfId(scenetest::OwnId))->sectId, 112);
    EXPECT_EQ(players.GetPlayer(players.IndexOfId(scenetest::OwnId))->sectName, "new");
    EXPECT_EQ(sects.IndexOfId(111), -1);
}

TEST_F(Type188, WishLanternsNeedTheirHandlerAndStopAtABadNumber) {
    Route(188, M(74, I32(itemstest::OtherId) + U8(3) + "wish"));  // no handler: ignored
    EXPECT_EQ(find<Tmirv_WhishLightHandler>(), nullptr);
    Route(188, M(77, U8(1)));
    ASSERT_NE(find<Tmirv_WhishLightHandler>(), nullptr);
    Route(188, M(74, I32(123456) + U8(3) + "wish"));  // an id the directory does not know
    EXPECT_EQ(Utf8(the<Tmirv_WhishLightHandler>().At(3)->wisherName), "不在线上");
    EXPECT_EQ(the<Tmirv_WhishLightHandler>().wishedToday, 0);
    EXPECT_FALSE(DispatchGuarded(188, M(75, I32(scenetest::OwnId) + U8(5) + U8(1) + "a" +
                                                 I32(scenetest::OwnId) + U8(37) + U8(1) + "b")));
    EXPECT_EQ(the<Tmirv_WhishLightHandler>().At(5)->hasWish, 1);
    EXPECT_EQ(the<Tmirv_WhishLightHandler>().At(5)->wishText, "a");
    EXPECT_EQ(the<Tmirv_WhishLightHandler>().wishedToday, 1);
    // Lantern numbers 0 and 37 name no lantern: the message is dropped, nothing else changes.
    for (uint8_t bad : {uint8_t(0), uint8_t(37)}) {
        EXPECT_FALSE(DispatchGuarded(188, M(74, I32(123456) + U8(bad) + "x"))) << int(bad);
        EXPECT_FALSE(DispatchGuarded(188, M(75, I32(123456) + U8(bad) + U8(1) + "x"))) << int(bad);
    }
    Route(188, M(74, I32(123456) + U8(36) + "last"));
    EXPECT_EQ(the<Tmirv_WhishLightHandler>().At(36)->wishText, "last");
    Route(188, M(76, U8(9)));
    EXPECT_EQ(the<Tmirv_WhishLightHandler>().offeredLantern, 9);
    Route(188, M(77, U8(3)));  // renewed: no wish, none made today
    EXPECT_EQ(the<Tmirv_WhishLightHandler>().At(5)->hasWish, 0);
    EXPECT_EQ(the<Tmirv_WhishLightHandler>().wishedToday, 0);
    destroy<Tmirv_WhishLightHandler>();
}

}  // namespace
}  // namespace svcbench
