// The battle start (209) and the war values of the self-created-art messages (182) that it reads.
#include "base/errors.h"
#include "base/gbk.h"
#include "battle/battle_prep.h"
#include "battle/entry_requests.h"
#include "battle/ground_layer.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "events/events_slice.h"
#include "world/event_services.h"
#include "events/windows/rald_warkind19form.h"
#include "battle/handlers/battle_start.h"
#include "handlers/martial.h"
#include "handlers/routing.h"
#include "handlers/scene.h"
#include "hud/zor_commandform.h"
#include "items_fixture.h"
#include "handlers/helpers.h"
#include "artwin/dask_buildlight.h"
#include "artwin/dask_drillwugon.h"
#include "artwin/dask_lightform.h"
#include "artwin/dask_mainwugon.h"
#include "artwin/rald_editlight.h"
#include "martial/quen_kf_unit.h"
#include "platform/codepage.h"
#include "support/battle_door.h"
#include "player/rule_tables.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/moving_pic.h"
#include "world/shows/weather.h"

namespace {

using namespace itemstest;
using scenetest::OwnId;

struct BattleStartBench : ItemBench {
    std::unique_ptr<Made<Tzor_MenuHandler>> manager;
    std::unique_ptr<Made<SceneWeather>> weather;
    void SetUp() override {
        ItemBench::SetUp();
        manager = std::make_unique<Made<Tzor_MenuHandler>>();
        weather = std::make_unique<Made<SceneWeather>>();
        role().serverStartedBattle = 7;  // neither value the battle start writes
        EventServicesSlot().Install(&TheEventsSlice());  // the team battle's window is the events slice's
    }
    void TearDown() override {
        EventServicesSlot().Install(nullptr);
        TDask_MainWugon::CloseInstance();
        the<Tzor_MenuHandler>().ProcessQueues();
        if (auto* w = find<Trald_Warkind_19_Form>()) the<Tzor_MenuHandler>().RemoveForm(w);
        destroy<Trald_Warkind_19_Form>();
        destroy<TKesh_Fight>();
        destroy<TKesh>();
        destroy<TQuen_KFManager>();
        weather.reset();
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

// At the start a sect-19 fighter asks the server to clear every selected art of another sect; sect 12
// clears a contest sect's art and stops at the first barred one; the sects that keep theirs ask nothing.
TEST_F(BattleStartBench, ForeignSectArtsAreClearedAtTheStart) {
    std::vector<std::pair<int, int>> cleared;
    host.sendSelectMartialArt = [&](uint8_t slot, uint16_t skill) { cleared.push_back({slot, skill}); };
    const struct {
        int32_t sect;
        std::vector<std::pair<int, int>> cleared;
    } cases[] = {{19, {{1, 0}, {2, 0}, {4, 0}}}, {12, {{1, 0}, {2, 0}}}, {10, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sect);
        cleared.clear();
        for (int32_t slot = 0; slot < 15; ++slot) role().StoreAttr(85 + slot, 0);
        role().SetSect(c.sect);
        role().StoreAttr(85 + 0, c.sect * 100 + 5);  // the own sect's art stays
        role().StoreAttr(85 + 1, 1050);              // an art of contest sect 10
        role().StoreAttr(85 + 2, 3831);              // barred for sect 12
        role().StoreAttr(85 + 4, 1107);              // after the barred one
        HandleBattleStart(Body(77, 3, 5700));
        EXPECT_EQ(cleared, c.cleared);
        destroy<TKesh_Fight>();
        the<TKesh>().LeaveBattle();
        scene().sceneKind = 0;
    }
    host.sendSelectMartialArt = nullptr;
}

TEST_F(BattleStartBench, TheFieldsGoToTheScreenAndTheSetUp) {
    HandleBattleStart(Body(77, 3, 5700));
    EXPECT_EQ(the<TKesh>().battleNumber, 77);
    EXPECT_EQ(the<TKesh>().battleKind, 3);
    EXPECT_TRUE(the<TKesh>().started);
    EXPECT_EQ(scene().sceneKind, 2);
    EXPECT_EQ(role().serverStartedBattle, 1);
    EXPECT_TRUE(IsServerStartedBattle()) << "the battle rules read the flag the start set";
    const KeshSetup& setup = the<TKesh_Fight>().setup;
    EXPECT_TRUE(setup.started);
    EXPECT_EQ(setup.mode, 3);
    EXPECT_EQ(setup.ownSide, 2);
    EXPECT_EQ(WeatherManager(), nullptr) << "no snow outside the war battlegrounds";
}

TEST_F(BattleStartBench, SnowFallsOnTheWarBattlegroundsOfKind3) {
    HandleSelfCreatedArts(bytes::Of({2}) + std::string{char(5630 & 0xFF), char(5630 >> 8)});
    HandleBattleStart(Body(1, 3, 0));
    const TB_WeatherManager* snow = WeatherManager();
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(snow->kind, 1);
    EXPECT_EQ(snow->particles.size(), static_cast<size_t>(WeatherParticleCount(1, 3)));
    EXPECT_EQ(role().serverStartedBattle, 0);
    EXPECT_FALSE(IsServerStartedBattle());
    EXPECT_EQ(scene().battleWeather, 2);
}

// A position the battle side events locked (type 50 sub-code 10) stays through the next battle start.
TEST_F(BattleStartBench, ALockedBattlePositionIsLeftAsItIs) {
    RouteMessage(50, bytes::Of({10}));
    ASSERT_EQ(role().battlePositionLock, 1);
    RouteMessage(209, Body(1, 4, 0));
    EXPECT_EQ(role().serverStartedBattle, 1);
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
    TDask_MainWugon::Open(1, -1);
    RouteMessage(209, Body(1, 9, 0));
    EXPECT_NE(find<TDask_MainWugon>(), nullptr);
    RouteMessage(209, Body(2, 4, 0));
    EXPECT_EQ(find<TDask_MainWugon>(), nullptr);
}

// Battle value 645600 of kind 14 drifts its fog over the field; a ship battle (kind 8) turns the pointer
// into its steering mode.
TEST_F(BattleStartBench, TheFogBattleMakesItsFogAndTheShipBattleItsPointer) {
    Made<Tzor_Cursor> cursor;
    RouteMessage(209, Body(1, 14, 645600));
    ASSERT_EQ(scene().sceneKind, 2);
    EXPECT_NE(find<Tmirv_MovingPic>(), nullptr);
    EXPECT_TRUE(the<TKesh>().movingPicture);
    EXPECT_NE(cursor->mode, 11);
    destroy<Tmirv_MovingPic>();
    destroy<TKesh_Fight>();

    RouteMessage(209, Body(2, 8, 0));
    EXPECT_EQ(cursor->mode, 11);
    EXPECT_EQ(find<Tmirv_MovingPic>(), nullptr) << "no fog in other battles";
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

    // A mark placed while that battle runs is gone when the next one starts.
    RouteMessage(169, bytes::Of({58, 7, 8, 5}));
    ASSERT_EQ(plan[(7 * 151 + 8) * 2 + 1], 5);
    the<TKesh>().LeaveBattle();
    ASSERT_EQ(find<TKesh_Fight>(), nullptr);
    RouteMessage(209, Body(1, 4, 0));
    ASSERT_NE(find<TKesh_Fight>(), nullptr);
    EXPECT_EQ(std::count(plan.begin(), plan.end(), 0), 45'602);
}

// A battle state still there when the next battle starts is taken over: what the battle before left
// in it that would hold the player back (a bomb's item-use block) goes.
TEST_F(BattleStartBench, ABattleStateTakenOverKeepsNoItemUseBlockOfTheBattleBefore) {
    ScopedBattleDoor door;  // the shortcut bar asks the battle through its door
    RouteMessage(209, Body(1, 4, 0));
    TKesh_Fight* first = find<TKesh_Fight>();
    ASSERT_NE(first, nullptr);
    first->groundItemFlag = true;  // a bomb of that battle was laid and has not landed
    ASSERT_TRUE(TheBattleServices().ItemUseBlocked());
    RouteMessage(209, Body(2, 4, 0));
    ASSERT_EQ(find<TKesh_Fight>(), first) << "the state is taken over, not made again";
    EXPECT_FALSE(TheBattleServices().ItemUseBlocked());
}

// The ground layer draws the cells' items once a battle has put items on its cells; a battle start that
// takes the battle state over draws none of the battle before until its own items come.
TEST_F(BattleStartBench, ABattleStateTakenOverDrawsNoCellItemsOfTheBattleBefore) {
    RouteMessage(209, Body(1, 4, 0));
    TKesh_Fight& fight = the<TKesh_Fight>();
    // The first cell of the field, laid out on screen.
    fight.Deploy(0, 0)->usable = 1;
    BattleCell& cell = fight.Cell(0, 0);
    cell.baseX = cell.screenX = 200;
    cell.baseY = cell.screenY = 150;
    cell.onScreen = 1;
    std::string items = bytes::Of({0, 0});
    bytes::PutU16(items, 11001);
    RouteMessage(228, items);
    const auto drawn = [&] { return BattleGroundItemsPlan(fight, {}, nullptr).items.size(); };
    ASSERT_EQ(drawn(), 1u);

    RouteMessage(209, Body(2, 4, 0));
    ASSERT_EQ(&the<TKesh_Fight>(), &fight) << "the state is taken over";
    EXPECT_EQ(drawn(), 0u);
    RouteMessage(228, items);
    EXPECT_EQ(drawn(), 1u) << "this battle's own item";
}

// The battle's random offset is the seed the request for it carried (the server knows it from there); the
// seed is spent by that battle, so a battle nobody asked for afterwards starts with 0.
TEST_F(BattleStartBench, TheRandomOffsetIsTheSeedOfTheRequestThatAskedForTheBattle) {
    int32_t target = 7001;
    FillBattleSetup(scene(), target, 1, 1, 1, 0, 1);
    SendRequestedBattle(target, 0, 0);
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
    // The role meets the conditions of set 1 and falls short of set 2 by its comprehension alone.
    void MeetFirstSetOnly() {
        for (auto [code, value] : std::initializer_list<std::pair<int32_t, int64_t>>{
                 {43, 10'000'000}, {110, 80}, {61, 5'000}, {68, 5'000}, {32, 45}, {40, 65'200}})
            role().StoreAttr(code, value);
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

    MeetFirstSetOnly();
    HandleSelfCreatedArts(bytes::Of({18, 1}));
    EXPECT_EQ(Notices().back(), "悟性不足"_gbk);
    EXPECT_EQ(find<TDask_MainWugon>(), nullptr);
    HandleSelfCreatedArts(bytes::Of({18, 3}));
    EXPECT_EQ(Notices().back(), "自创武功套数已满，每个人最多3套"_gbk);
    EXPECT_THROW(HandleSelfCreatedArts(bytes::Of({4})), RangeError);
}

// The creation window from the messages: a set the role qualifies for opens it, the self-challenge's
// partner mode takes its place, and the end of a creation closes it.
TEST_F(SelfCreated, TheCreationWindowOpensForAMetSetAndClosesWithTheResult) {
    MeetFirstSetOnly();
    RouteMessage(182, bytes::Of({18, 0}));
    auto* window = find<TDask_MainWugon>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Mode, 1);
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(the<Tzor_CommandForm>().creationSet, 1);

    RouteMessage(182, bytes::Of({7, 2, 1}) + Id(OwnId) + Id(OtherId));
    window = find<TDask_MainWugon>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Mode, 4);
    EXPECT_EQ(window->InitiatorId, static_cast<uint32_t>(OwnId));
    EXPECT_EQ(window->PartnerId, static_cast<uint32_t>(OtherId));

    RouteMessage(182, bytes::Of({10, 1}));
    EXPECT_EQ(find<TDask_MainWugon>(), nullptr);
    EXPECT_EQ(Notices().back(), "自创合体技成功"_gbk);

    // The server's wait for a creation ends with 17; a partner's yes asks for the challenge battle.
    TheSelfCreateState() = SelfCreateState{};
    TheSelfCreateState().CreationWait = true;
    RouteMessage(182, bytes::Of({17}));
    EXPECT_FALSE(TheSelfCreateState().CreationWait);
    the<Tzor_PlayerManager>().AddPlayer(OtherId);
    RouteMessage(182, bytes::Of({6}) + Id(OtherId) + bytes::Of({1}));
    EXPECT_TRUE(TheSelfCreateState().BattleRequested);
    ASSERT_FALSE(Sent().empty());
    TheSelfCreateState() = SelfCreateState{};
}

// Only the creator changes a light (12): the light choice opens on the first own art and the scene becomes
// the light editor until the creation ends (10). The joint move's preview (9) plays light names 1..120.
TEST_F(SelfCreated, TheLightChangeAndThePreviewOpenFromTheirMessages) {
    RouteMessage(182, bytes::Of({3}) + Record(0) + Record(5));
    RouteMessage(182, bytes::Of({12, 0}));
    EXPECT_EQ(Notices().back(), "非创始者"_gbk);
    EXPECT_EQ(find<TDask_LightForm>(), nullptr);

    const uint8_t sceneBefore = scene().sceneKind;
    RouteMessage(182, bytes::Of({12, 1}));
    ASSERT_NE(find<TDask_LightForm>(), nullptr);
    EXPECT_TRUE(the<TDask_LightForm>().visible);
    ASSERT_NE(find<TDask_BuildLight>(), nullptr);
    EXPECT_EQ(the<TDask_BuildLight>().Kind, 3);
    EXPECT_EQ(the<TDask_BuildLight>().ArtNumber, 5);
    EXPECT_EQ(scene().sceneKind, 11);

    const std::string preview = bytes::Of({9}) + Id(OwnId) + Id(OtherId) + bytes::Of({1, 2, 3, 4});
    RouteMessage(182, preview + bytes::Of({0}));
    RouteMessage(182, preview + bytes::Of({121}));
    EXPECT_EQ(find<TRALD_EditLight>(), nullptr);
    RouteMessage(182, preview + bytes::Of({120}));
    ASSERT_NE(find<TRALD_EditLight>(), nullptr);
    EXPECT_EQ(the<TRALD_EditLight>().CasterId, OwnId);
    EXPECT_EQ(the<TRALD_EditLight>().PartnerId, OtherId);
    EXPECT_FALSE(the<TDask_LightForm>().visible) << "the choice hides while the preview plays";

    RouteMessage(182, bytes::Of({10, 2}));
    EXPECT_EQ(find<TDask_LightForm>(), nullptr);
    EXPECT_EQ(scene().sceneKind, sceneBefore);
    EXPECT_EQ(Notices().back(), "自创合体技失败"_gbk);
    destroy<TRALD_EditLight>();
    destroy<TDask_BuildLight>();
}

// A battle that starts while the light editor runs (scene kind 11) closes its light choice; the
// self-challenge (kind 9) keeps it for the result.
TEST_F(SelfCreated, ABattleStartClosesTheLightChoiceButTheSelfChallengeKeepsIt) {
    RouteMessage(182, bytes::Of({3}) + Record(0) + Record(5));
    const auto openEditor = [&] {
        RouteMessage(182, bytes::Of({12, 1}));
        ASSERT_NE(find<TDask_LightForm>(), nullptr);
        ASSERT_EQ(scene().sceneKind, 11);
    };
    openEditor();
    RouteMessage(209, Body(1, 4, 0));
    EXPECT_EQ(find<TDask_LightForm>(), nullptr);
    EXPECT_EQ(scene().sceneKind, 2);
    the<TKesh>().LeaveBattle();

    openEditor();
    RouteMessage(209, Body(2, 9, 0));
    EXPECT_NE(find<TDask_LightForm>(), nullptr);
    TDask_LightForm::Close();
    destroy<TDask_BuildLight>();
}

TEST_F(SelfCreated, AnInvitationWhileCreatingIsRefusedWithoutADialog) {
    TDask_MainWugon::Open(1, -1);
    the<Tzor_Commute>().ClearSendLists();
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
        role().autoMode = 0;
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
        EXPECT_EQ(role().autoMode, 1);
        // An open practice window is left as it is.
        HandleSelfCreatedArts(bytes::Of({3}));
        EXPECT_EQ(find<TDask_DrillWugon>(), window);
        the<Tzor_MenuHandler>().RemoveForm(window);
        destroy<TDask_DrillWugon>();
    }
    HelperState() = StageHelperState{};
}

}  // namespace

// The battle's end reports a held item 58494 when the counter the server gave the role (50/25) was at
// least 10,000 when the battle started; a lower counter, or no such item, reports nothing.
TEST_F(BattleStartBench, TheEndReportsTheHeldItemByTheRolesCounterAtTheStart) {
    (*items)->SetRecord(40, fixtures::ItemRecordBytes(fixtures::MakeItem(58494, "i58494", 38, 100, 1)));
    const struct {
        uint16_t counter;
        bool holding;
        bool reports;
    } cases[] = {{10000, false, false}, {10000, true, true}, {9999, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        role().ChangeItemCount(58494, c.holding ? 1 : 0, 0);
        std::string counter = bytes::Of({25});
        bytes::PutU16(counter, c.counter);
        RouteMessage(50, counter);
        RouteMessage(209, Body(1, 4, 0));
        ASSERT_NE(find<TKesh_Fight>(), nullptr);
        Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
        the<TKesh>().LeaveBattle();
        const std::vector<std::string> sent = Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), std::string{char(49), char(15)}), c.reports ? 1 : 0);
        scene().sceneKind = 0;
    }
}

namespace {

using scenetest::ViewEntry;

// A battle start stops the own character's walk where it stands, except on the three maps whose scenes
// keep it going.
TEST_F(BattleStartBench, TheOwnWalkStopsWhereItStandsButOnTheKeptMaps) {
    const struct {
        uint16_t map;
        bool stops;
    } cases[] = {{5, true}, {64, false}, {1744, false}, {1755, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        HandleCharactersInView(ViewEntry(OwnId, c.map, 100, 100, "me"));
        Tzor_Man* own = Man(OwnId);
        ASSERT_NE(own, nullptr);
        own->WalkTo(400, 300);
        ASSERT_EQ(own->destX, 400);
        RouteMessage(209, Body(1, 4, 0));
        EXPECT_EQ(own->destX == own->x && own->destY == own->y, c.stops);
        the<TKesh>().LeaveBattle();
        scene().sceneKind = 0;
        men().RemoveMan(OwnId);
    }
}

// The ship battle (kind 8) tells the server the ship stops (156/40 with byte 2); no other kind sends it.
TEST_F(BattleStartBench, TheShipBattleTellsTheServerTheShipStops) {
    const auto shipStops = [&] {
        const std::vector<std::string> sent = Sent();
        return std::count(sent.begin(), sent.end(), bytes::Of({156, 40, 2}));
    };
    RouteMessage(209, Body(1, 4, 0));
    EXPECT_EQ(shipStops(), 0);
    the<TKesh>().LeaveBattle();
    scene().sceneKind = 0;
    RouteMessage(209, Body(2, 8, 0));
    EXPECT_EQ(shipStops(), 1);
    EXPECT_EQ(scene().sceneKind, 2);
}

}  // namespace
