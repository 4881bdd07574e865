// The battle start (209) and the war values of the self-created-art messages (182) that it reads.
#include "base/errors.h"
#include "base/gbk.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "events/windows/rald_warkind19form.h"
#include "handlers/battle_start.h"
#include "handlers/martial.h"
#include "handlers/routing.h"
#include "hud/zor_commandform.h"
#include "items_fixture.h"
#include "handlers/helpers.h"
#include "artwin/dask_drillwugon.h"
#include "martial/quen_kf_unit.h"
#include "platform/codepage.h"
#include "ui/zor_menuhandler.h"

namespace {

using namespace itemstest;

struct BattleStartBench : ItemBench {
    std::unique_ptr<Made<Tzor_MenuHandler>> manager;
    std::vector<std::pair<int32_t, int32_t>> weather;
    int position = -1;
    void SetUp() override {
        ItemBench::SetUp();
        manager = std::make_unique<Made<Tzor_MenuHandler>>();
        TheBattleStartHooks() = BattleStartHooks{};
        TheBattleStartHooks().startWeather = [this](int32_t k, int32_t s) { weather.emplace_back(k, s); };
        TheBattleStartHooks().setBattlePosition = [this](bool on) { position = on; };
    }
    void TearDown() override {
        TheBattleStartHooks() = BattleStartHooks{};
        TheSelfCreatedArtHooks() = SelfCreatedArtHooks{};
        if (auto* w = find<Trald_Warkind_19_Form>()) the<Tzor_MenuHandler>().RemoveForm(w);
        destroy<Trald_Warkind_19_Form>();
        destroy<TKesh_Fight>();
        destroy<TKesh>();
        destroy<TQuen_KFManager>();
        manager.reset();
        ItemBench::TearDown();
    }
    static std::string Body(uint16_t number, uint8_t kind, int32_t value, uint16_t groups = 0) {
        std::string s;
        bytes::PutU16(s, number);
        bytes::PutI32(s, 4321);
        s += bytes::Of({1, 2, 3, kind, 4, 5});
        bytes::PutI32(s, value);
        bytes::PutI32(s, 8);
        bytes::PutU16(s, groups);
        bytes::PutU16(s, 0);
        return s;
    }
};

TEST_F(BattleStartBench, TheFieldsGoToTheScreenAndTheSetUp) {
    HandleBattleStart(Body(77, 3, 5700));
    EXPECT_EQ(the<TKesh>().battleNumber, 77);
    EXPECT_EQ(the<TKesh>().battleKind, 3);
    EXPECT_TRUE(the<TKesh>().started);
    EXPECT_EQ(scene().sceneKind, 2);
    EXPECT_EQ(position, 1);
    const KeshSetup& setup = the<TKesh_Fight>().setup;
    EXPECT_TRUE(setup.started);
    EXPECT_EQ(setup.mode, 3);
    EXPECT_EQ(setup.ownSide, 2);
    EXPECT_TRUE(weather.empty());
}

TEST_F(BattleStartBench, SnowFallsOnTheWarBattlegroundsOfKind3) {
    HandleSelfCreatedArts(bytes::Of({2}) + std::string{char(5630 & 0xFF), char(5630 >> 8)});
    HandleBattleStart(Body(1, 3, 0));
    EXPECT_EQ(weather, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}}));
    EXPECT_EQ(position, 0);
    EXPECT_EQ(scene().battleWeather, 2);
}

TEST_F(BattleStartBench, Kind19OpensItsWindowOnceAndAShortBodyStartsNothing) {
    HandleBattleStart(Body(1, 19, 0));
    auto* window = find<Trald_Warkind_19_Form>();
    ASSERT_NE(window, nullptr);
    HandleBattleStart(Body(2, 19, 0));
    EXPECT_EQ(find<Trald_Warkind_19_Form>(), window);
    EXPECT_TRUE(window->visible);

    the<TKesh>().started = false;
    scene().sceneKind = 0;
    EXPECT_THROW(HandleBattleStart(Body(3, 5, 0).substr(0, 23)), RangeError);
    EXPECT_FALSE(the<TKesh>().started);
    EXPECT_EQ(scene().sceneKind, 0);
}

TEST_F(BattleStartBench, ABattleNumberNearTheTopNamesItsNpcWithoutOverflow) {
    std::string body = Body(1, 3, 100);
    body.replace(2, 4, Id(INT32_MAX));
    body[8] = 2;   // the side that fights an NPC
    body[11] = 1;  // a type that fights one
    HandleBattleStart(body);
    const KeshSetup& setup = the<TKesh_Fight>().setup;
    ASSERT_EQ(setup.enemies.size(), 1u);
    EXPECT_EQ(setup.enemies[0].id, static_cast<int32_t>(uint32_t{INT32_MAX} + 100000000u));
}

TEST_F(BattleStartBench, Kind9LeavesTheArtWindowsOpen) {
    int closed = 0;
    TheBattleStartHooks().closeArtWindows = [&](bool) { ++closed; };
    HandleBattleStart(Body(1, 9, 0));
    EXPECT_EQ(closed, 0);
    HandleBattleStart(Body(1, 4, 0));
    EXPECT_EQ(closed, 1);
}

// The cell plan's marks (169/58) belong to one battle: the next battle start clears every cell of it.
TEST_F(BattleStartBench, ABattleStartClearsTheCellPlanOfTheBattleBefore) {
    RouteMessage(169, bytes::Of({58, 10, 20, 3, 150, 150, 9}));
    const std::vector<uint8_t>& plan = role().headquartersMap;
    ASSERT_EQ(plan[(10 * 151 + 20) * 2 + 1], 3);
    ASSERT_EQ(plan.back(), 9) << "the plan's last cell";
    RouteMessage(209, Body(1, 4, 0));
    ASSERT_EQ(scene().sceneKind, 2);
    EXPECT_EQ(std::count(plan.begin(), plan.end(), 0), 45'602);
}

// The battle's random offset is the seed the request for it carried (the server knows it from there); the
// seed is spent by that battle, so a battle nobody asked for afterwards starts with 0.
TEST_F(BattleStartBench, TheRandomOffsetIsTheSeedOfTheRequestThatAskedForTheBattle) {
    int32_t target = 7001;
    scene().FillBattleSetup(target, 1, 1, 1, 0, 1);
    scene().SendFilledBattleRequest(target, 0, 0);
    const std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty());
    const std::string& request = sent.back();
    ASSERT_EQ(static_cast<uint8_t>(request[0]), 48);
    ASSERT_GE(request.size(), 19u);
    const auto seed = static_cast<int32_t>(bytes::GetU32(request, 15));

    RouteMessage(209, Body(1, 4, 0));
    EXPECT_EQ(the<TKesh_Fight>().randomOffset, seed);
    destroy<TKesh_Fight>();
    RouteMessage(209, Body(2, 4, 0));
    EXPECT_EQ(the<TKesh_Fight>().randomOffset, 0) << "a battle nobody asked for";
}

struct SelfCreated : BattleStartBench {
    void SetUp() override {
        BattleStartBench::SetUp();
        make<TQuen_KFManager>();
        make<Tzor_CommandForm>();
    }
    void TearDown() override {
        destroy<Tzor_CommandForm>();
        BattleStartBench::TearDown();
    }
    static std::string Record(uint16_t number) {
        std::string s;
        bytes::PutU16(s, number);
        s.resize(24, '\0');
        return s;
    }
};

TEST_F(SelfCreated, TablePartsWarValuesAndResults) {
    HandleSelfCreatedArts(bytes::Of({21}) + Record(5) + Record(6));
    auto& kf = the<TQuen_KFManager>();
    ASSERT_EQ(kf.OwnSelfCreated.size(), 2702u);
    EXPECT_EQ(kf.OwnSelfCreated[2700].Number, 5);
    EXPECT_EQ(kf.OwnSelfCreated[2701].Number, 6);
    HandleSelfCreatedArts(bytes::Of({3}));
    EXPECT_TRUE(kf.OwnSelfCreated.empty());

    HandleSelfCreatedArts(bytes::Of({1, 3, 8, 200}));
    EXPECT_TRUE(the<TKesh>().gateFlags[3]);
    EXPECT_TRUE(the<TKesh>().gateFlags[8]);
    EXPECT_EQ(the<TKesh>().lastArtsSubCode, 1);

    role().StoreAttr(40, 65300);
    HandleSelfCreatedArts(bytes::Of({15, 1, 0, 2, 0}));
    EXPECT_EQ(role().Attr(40), 100);

    HandleSelfCreatedArts(bytes::Of({14, 5}));
    EXPECT_EQ(Notices().back(), "名声不足"_gbk);
    HandleSelfCreatedArts(bytes::Of({14, 2}));
    EXPECT_EQ(Notices().size(), 1u);

    int32_t failing = 2;
    TheSelfCreatedArtHooks().testCreationSet = [&](int32_t set) { return set == failing ? 5 : 0; };
    HandleSelfCreatedArts(bytes::Of({18, 1}));
    EXPECT_EQ(Notices().back(), "悟性不足"_gbk);
    HandleSelfCreatedArts(bytes::Of({18, 3}));
    EXPECT_EQ(Notices().back(), "自创武功套数已满，每个人最多3套"_gbk);
    EXPECT_THROW(HandleSelfCreatedArts(bytes::Of({4})), RangeError);
}

TEST_F(SelfCreated, AnInvitationWhileCreatingIsRefusedWithoutADialog) {
    TheSelfCreatedArtHooks().creationWindowOpen = [] { return true; };
    HandleSelfCreatedArts(bytes::Of({5}) + Id(OtherId) + bytes::Of({1}));
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({150, 6}) + Id(OtherId) + bytes::Of({2})});
    EXPECT_THROW(HandleSelfCreatedArts(bytes::Of({5}) + Id(-1)), RangeError);
}

TEST_F(SelfCreated, SavedPracticeComesBackWithItsWindowAndThePageBoyWhenAffordable) {
    struct Case {
        uint8_t kind, flags;
        uint32_t money;
        bool window, hired;
        const char* notice;  // UTF-8, empty: none
    };
    const Case cases[] = {
        {1, 16, 1000, true, true, ""},
        {1, 2, 999, true, false, "金钱不足 无法雇用书僮"},
        {1, 0, 5000, true, false, ""},
        {3, 16, 5000, false, false, ""},  // gathering is not the arts' to resume
    };
    for (const Case& c : cases) {
        HelperState() = StageHelperState{};
        HelperState().resumeKind = c.kind;
        HelperState().resumeFlags = c.flags;
        HelperState().practiceFlag = 1;
        HelperState().savedValues = {4, 5, 6};
        role().StoreAttr(60, c.money);
        role().pageBoy = false;
        role().autoWork.stage = 0;
        the<Tzor_NoteForm>().notices.clear();
        the<Tzor_Commute>().ClearSendLists();
        HandleSelfCreatedArts(bytes::Of({3}) + Record(5));
        auto* window = find<TDask_DrillWugon>();
        ASSERT_EQ(window != nullptr, c.window) << int(c.kind);
        EXPECT_EQ(role().pageBoy, c.hired);
        EXPECT_EQ(Sent(), c.hired ? std::vector<std::string>{bytes::Of({158, 55, 1})} : std::vector<std::string>{});
        EXPECT_EQ(Notices(), *c.notice ? std::vector<std::string>{platform::Utf8ToGbk(c.notice)} : std::vector<std::string>{});
        if (!window) continue;
        EXPECT_TRUE(window->visible);
        EXPECT_TRUE(window->autoRefill);
        EXPECT_EQ(window->refillValues[2], 6);
        EXPECT_EQ(role().autoWork.stage, 1);
        // An open practice window is left as it is.
        HandleSelfCreatedArts(bytes::Of({3}));
        EXPECT_EQ(find<TDask_DrillWugon>(), window);
        the<Tzor_MenuHandler>().RemoveForm(window);
        destroy<TDask_DrillWugon>();
    }
    HelperState() = StageHelperState{};
}

}  // namespace
