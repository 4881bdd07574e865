// The vehicle slots, the vehicle messages (type 185, sub-codes 0..11), the click on a vehicle and the
// alight request.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "base/global.h"
#include "sea/transport/cart_goal.h"
#include "sea/transport/cart_manager.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "features/cart_fixture.h"
#include "hud/zor_controlform.h"
#include "net/msgsender.h"
#include "sea/sea_slice.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_edit.h"
#include "world/sea_services.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "support/scene_data.h"
#include "support/scene_fonts.h"
#include "support/tempdir.h"
#include "world/man_draw.h"
#include "world/zor_man.h"

namespace {

constexpr int32_t CrOwnId = 4242;

// A rider entry: int32 character id, u8 seat.
std::string CrRider(int32_t id, int32_t seat) {
    std::string s;
    bytes::PutI32(s, id);
    bytes::PutU8(s, uint8_t(seat));
    return s;
}

std::string CrHead(uint8_t sub, uint16_t id) {
    std::string s(1, char(sub));
    bytes::PutU16(s, id);
    return s;
}

struct CartRiding : ::testing::Test {
    Made<Tzor_ManManager> men;
    Made<Tzor_Role> role;
    Made<Tzor_GroupManager> groups;
    Made<TDask_CartManager> carts{carttest::Tables()};
    uitest::RecordingPainter painter;
    Made<Tzor_MenuHandler> windows;
    CapturedNotices notices{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        FrameTick = 10'000;
        men->ownId = CrOwnId;
        men->AddMan(CrOwnId);
        role->SetOwnId(CrOwnId);
    }
    void TearDown() override {
        OpenedGoal();
        TheCartHooks() = CartHooks{};
    }
    // The destination window a click opened (vehicle, line, station), closed again; empty when none is open.
    std::vector<int32_t> OpenedGoal() {
        auto* w = find<TDask_CartGoal>();
        if (!w) return {};
        std::vector<int32_t> goal{w->vehicleId, w->line, w->station};
        w->CloseWindow();
        windows->ProcessQueues();
        return goal;
    }
    Tzor_Man& Own() { return *men->OwnCharacter(); }
    // A vehicle standing at a station (state 2k − 1), with its riders.
    TDask_Cart& Standing(uint16_t id, uint8_t state, const std::string& riders = {}) {
        std::string m = CrHead(1, id);
        bytes::PutU8(m, state);
        bytes::PutU8(m, uint8_t(riders.size() / 5));
        carts->HandleMessage(m + riders);
        return *carts->GetVehicle(carts->FindVehicle(id));
    }
};

TEST_F(CartRiding, TheLineOfAnIdSetsFigureSpeedAndFrameRate) {
    TDask_Cart& c = *carts->GetVehicle(carts->CreateOrUpdate(512));
    EXPECT_EQ(c.line, 5);
    EXPECT_EQ(c.number, 12);
    EXPECT_EQ(c.figure, 20605);
    EXPECT_EQ(c.speed, 600);
    EXPECT_EQ(c.frameInterval, 120);
    TDask_Cart& w = *carts->GetVehicle(carts->CreateOrUpdate(399));
    EXPECT_EQ(w.figure, 42106);
    EXPECT_EQ(w.speed, 850);
    EXPECT_EQ(w.frameInterval, 30);
    // Only lines 1..6 have vehicles.
    for (int32_t id : {0, 99, 700, 25599, 65535}) EXPECT_THROW(carts->CreateOrUpdate(id), RangeError) << id;
    EXPECT_EQ(carts->LiveCount(), 2);
}

TEST_F(CartRiding, SlotsFillHolesShrinkAtTheTopAndRefuseAHundredAndFirst) {
    for (int32_t n = 0; n < 5; ++n) carts->CreateOrUpdate(100 + n);
    carts->RemoveVehicle(102);
    EXPECT_EQ(carts->UsedRange(), 5);
    EXPECT_EQ(carts->CreateOrUpdate(200), 2);  // the hole is filled first
    carts->RemoveVehicle(103);
    carts->RemoveVehicle(104);
    EXPECT_EQ(carts->UsedRange(), 3);
    carts->RemoveVehicle(999);  // none: nothing
    EXPECT_EQ(carts->LiveCount(), 3);
    carts->Clear();
    for (int32_t n = 0; n < 100; ++n) carts->CreateOrUpdate(100 + (n / 99) * 100 + n % 99);
    EXPECT_EQ(carts->LiveCount(), 100);
    EXPECT_THROW(carts->CreateOrUpdate(555), RangeError);
    EXPECT_EQ(carts->LiveCount(), 100);
    EXPECT_NE(carts->FindVehicle(100), -1);  // an existing id is only updated
    EXPECT_NO_THROW(carts->CreateOrUpdate(100));
}

TEST_F(CartRiding, ShortMessagesShowTheirNoticesAndClearThePendingBoarding) {
    struct Case {
        std::string body;
        bool pendingAfter;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {std::string(1, '\x08'), false, {"马车空位不足"}},
        {std::string(1, '\x09'), false, {"上车失败"}},
        {std::string(1, '\x0a'), true, {"下车失败"}},
        {std::string("\x0b\x01", 2), true, {"买票成功"}},
        {std::string("\x0b\x02", 2), true, {"买票失败"}},
        {std::string("\x0b\x03", 2), true, {}},
        {std::string(1, '\x00'), true, {}},
        {std::string(1, '\x01'), true, {}},  // an empty vehicle list
    };
    for (const Case& c : cases) {
        notices.texts.clear();
        carts->BoardingPending = true;
        carts->HandleMessage(c.body);
        EXPECT_EQ(carts->BoardingPending, c.pendingAfter) << bytes::Hex(c.body);
        EXPECT_EQ(notices.texts, c.texts) << bytes::Hex(c.body);
    }
    EXPECT_EQ(carts->LiveCount(), 0);
    EXPECT_THROW(carts->HandleMessage(std::string(1, '\x0b')), RangeError);
    EXPECT_THROW(carts->HandleMessage(std::string("\x03\x65", 2)), RangeError);
    EXPECT_THROW(carts->HandleMessage(CrHead(3, 150) + "\x01"), RangeError);  // departure of an unknown vehicle
}

TEST_F(CartRiding, ListedRidersTakeTheirSeatsAndABadEntryEndsTheMessage) {
    men->AddMan(77);
    TDask_Cart& c = Standing(105, 3, CrRider(77, 4) + CrRider(88, 20));
    EXPECT_EQ(c.seats[4], 77);
    EXPECT_EQ(c.seats[20], 88);
    EXPECT_EQ(carts->RiderAt(carts->FindVehicle(105), 4), 77);
    EXPECT_EQ(carts->RiderAt(carts->FindVehicle(105), 21), 0);
    EXPECT_EQ(men->FindMan(77)->cart, 105);
    // The seat table puts the rider inside the carriage.
    EXPECT_EQ(men->FindMan(77)->x, 671);
    EXPECT_EQ(men->FindMan(77)->y, 373);
    for (const std::string& bad : {CrRider(5, 0), CrRider(5, 21), CrRider(-5, 3), CrRider(5, 3).substr(0, 4)}) {
        std::string m = CrHead(4, 105) + '\0' + CrRider(66, 9) + bad;
        EXPECT_THROW(carts->HandleMessage(m), RangeError) << bytes::Hex(bad);
        EXPECT_EQ(c.seats[9], 66);  // what came before the bad entry stays
    }
    // A list entry whose riders run past the body ends the message once the vehicle is placed.
    std::string m = CrHead(1, 106);
    bytes::PutU8(m, 1);
    bytes::PutU8(m, 2);
    EXPECT_THROW(carts->HandleMessage(m + CrRider(9, 1)), RangeError);
    EXPECT_NE(carts->FindVehicle(106), -1);
}

TEST_F(CartRiding, BoardingSeatsThePlayerAndAlightingPutsItAtTheAlightPoint) {
    TDask_Cart& c = Standing(201, 3);  // line 2, position 2: 外国市集 (17)
    carts->BoardingPending = true;
    carts->HandleMessage(CrHead(4, 201) + '\0' + CrRider(CrOwnId, 6));
    EXPECT_EQ(role->carriageId, 201);
    EXPECT_FALSE(carts->BoardingPending);
    EXPECT_EQ(c.seats[6], CrOwnId);
    EXPECT_EQ(Own().cart, 201);
    EXPECT_EQ(carts->RiddenSlot(), carts->FindVehicle(201));

    std::string arrive = CrHead(2, 201);
    bytes::PutU8(arrive, 17);
    carts->InsideView = true;
    carts->HandleMessage(arrive + CrRider(CrOwnId, 6));
    EXPECT_EQ(role->carriageId, 0);
    EXPECT_FALSE(carts->InsideView);
    EXPECT_EQ(c.seats[6], 0);
    EXPECT_EQ(Own().cart, 0);
    EXPECT_EQ(Own().x, 7017);  // line 2 riders leave at alight point B
    EXPECT_EQ(Own().y, 8017);
    EXPECT_EQ(c.countdown, 30);
    EXPECT_EQ(c.boardable, 1);

    // Riders who leave without an arrival, and the vehicle that goes.
    c.seats[2] = 12;
    c.seats[5] = 12;
    std::string left = CrHead(5, 201);
    bytes::PutI32(left, 12);
    carts->HandleMessage(left);
    EXPECT_EQ(c.OccupiedSeats(), 0);
    carts->HandleMessage(CrHead(7, 201));
    EXPECT_EQ(carts->FindVehicle(201), -1);
}

TEST_F(CartRiding, ClickRefusalsComeInTheirOrder) {
    struct Case {
        const char* what;
        uint8_t moving, boardable, notTerminal;
        int32_t distance, riders, groupSize, ridden;
        bool ticket;
        const char* notice;  // null: the destination window opens
    };
    const Case cases[] = {
        {"moving, not ridden, far away", 1, 0, 1, 5000, 0, 0, 0, true, "龙马公车，绝对安全"},
        {"standing, closed", 0, 0, 1, 0, 0, 0, 0, true, "还未靠站请稍候"},
        {"too far", 0, 1, 1, 501, 0, 0, 0, true, "距离太远无法上车"},
        {"at the terminal", 0, 1, 0, 10, 0, 0, 0, true, "此班车已到终点站，请搭下一班"},
        {"group of 4, 17 riders", 0, 1, 1, 10, 17, 4, 0, true, "座位已满"},
        {"full", 0, 1, 1, 10, 20, 0, 0, true, "座位已满"},
        {"no ticket", 0, 1, 1, 10, 0, 0, 0, false, "身上无此路线的车票"},
        {"group of 4, 16 riders", 0, 1, 1, 10, 16, 4, 0, true, nullptr},
        {"ticket", 0, 1, 1, 500, 0, 0, 0, true, nullptr},
        {"riding another vehicle", 0, 1, 1, 10, 0, 0, 301, true, ""},
    };
    for (const Case& k : cases) {
        carts->Clear();
        groups->Clear();
        OpenedGoal();
        notices.texts.clear();
        role->carriageId = k.ridden;
        Own().groupLeader = 0;
        if (k.groupSize > 0) {
            Tzor_Group* g = groups->GetGroup(groups->AddGroup(CrOwnId, "t"));
            for (int32_t m = 0; m < k.groupSize; ++m) g->AddMan(CrOwnId + m);
            Own().groupLeader = CrOwnId;
        }
        TDask_Cart& c = Standing(104, 3);
        c.moving = k.moving;
        c.boardable = k.boardable;
        c.notTerminal = k.notTerminal;
        for (int32_t s = 1; s <= k.riders; ++s) c.seats[size_t(s)] = 9000 + s;
        Own().x = c.x + k.distance;
        Own().y = c.y;
        *role = Tzor_Role{};
        role->SetOwnId(CrOwnId);
        role->carriageId = k.ridden;
        if (k.ticket) { ASSERT_EQ(role->AddItem(38001, 0, 0, 1), 1); }
        c.Click();
        if (k.notice == nullptr) {
            EXPECT_TRUE(notices.texts.empty()) << k.what;
            EXPECT_EQ(OpenedGoal(), (std::vector<int32_t>{104, 1, 10})) << k.what;
        } else {
            EXPECT_TRUE(OpenedGoal().empty()) << k.what;
            if (*k.notice) EXPECT_EQ(notices.texts, std::vector<std::string>{k.notice}) << k.what;
            else EXPECT_TRUE(notices.texts.empty()) << k.what;
        }
    }
}

TEST_F(CartRiding, APendingBoardingIgnoresClicksAndAPassOpensEveryLine) {
    TDask_Cart& c = Standing(104, 3);
    Own().x = c.x;
    Own().y = c.y;
    ASSERT_EQ(role->AddItem(38103, 0, 0, 1), 1);
    carts->BoardingPending = true;
    c.Click();
    EXPECT_TRUE(OpenedGoal().empty());
    carts->BoardingPending = false;
    c.Click();
    EXPECT_FALSE(OpenedGoal().empty());
    EXPECT_TRUE(notices.texts.empty());
}

TEST_F(CartRiding, TheAlightRequestNamesVehicleStationAndSeat) {
    TDask_Cart& c = *carts->GetVehicle(carts->CreateOrUpdate(205));
    c.station = 13;
    c.seats[7] = CrOwnId;
    EXPECT_EQ(bytes::Hex(carts->AlightPayload(carts->FindVehicle(205))), bytes::Hex(bytes::Of({0x02, 0xCD, 0x00, 0x0D, 0x07})));
    // In a walking group: sub-code 4, the own id and seat, then the members' seats.
    Tzor_Group* g = groups->GetGroup(groups->AddGroup(CrOwnId, "t"));
    g->AddMan(CrOwnId);
    g->AddMan(31);
    Own().groupLeader = CrOwnId;
    c.seats[2] = 31;
    std::string want = bytes::Of({0x04, 0xCD, 0x00, 0x0D});
    bytes::PutI32(want, CrOwnId);
    bytes::PutU8(want, 7);
    bytes::PutI32(want, CrOwnId);
    bytes::PutU8(want, 7);
    bytes::PutI32(want, 31);
    bytes::PutU8(want, 2);
    EXPECT_EQ(bytes::Hex(carts->AlightPayload(carts->FindVehicle(205))), bytes::Hex(want));
    // Not seated at all: seat 21.
    c.seats[7] = 0;
    groups->Clear();
    Own().groupLeader = 0;
    EXPECT_EQ(carts->AlightPayload(carts->FindVehicle(205)).back(), 21);
}

TEST_F(CartRiding, ClickingTheOwnMovingVehicleOpensTheInsideViewAndTheFellowRidersAreListed) {
    men->AddMan(55);
    TDask_Cart& c = Standing(102, 3, CrRider(CrOwnId, 1) + CrRider(55, 2) + CrRider(66, 3));
    role->carriageId = 102;
    std::vector<std::pair<bool, bool>> buttons;
    TheCartHooks().ridingButtons = [&](bool show, bool ferry) { buttons.push_back({show, ferry}); };
    c.moving = 1;
    c.boardable = 0;
    Own().x = c.x;
    Own().y = c.y;
    c.Click();
    EXPECT_TRUE(carts->InsideView);
    EXPECT_TRUE(carts->UnderWay);
    EXPECT_EQ(buttons, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_TRUE(carts->ShownInside(55));
    EXPECT_FALSE(carts->ShownInside(77));
    // Only riders present on the scene, the player left out: 66 is not there.
    std::string want(1, '\x01');
    bytes::PutI32(want, 55);
    EXPECT_EQ(carts->FellowRiderList(), want);
    {
        // A line on the nearby channel inside the vehicle goes to the fellow riders only, through the sea
        // slice's door as the client installs it.
        SeaServicesSlot().Install(&TheSeaSlice());
        WireFakeLink link;
        Made<Tzor_Commute> commute{link.Factory()};
        Tzor_CommuteTestView view{*commute};
        Made<Tzor_MsgSender> sender;
        Made<Tzor_ControlForm> panel;
        FrameTick += 5000;
        panel->SetChatChannel(2, "");
        panel->editor->SetText("hi");
        panel->SendChat();
        SeaServicesSlot().Install(nullptr);
        std::string talk = bytes::Of({4, 0, 1});
        bytes::PutI32(talk, 55);
        EXPECT_EQ(view.TakeOutgoing(), std::vector<std::string>{talk + "hi"});
    }
    // Alighting while the vehicle moves is refused.
    carts->AskAlight();
    EXPECT_EQ(notices.texts.back(), "还未靠站请稍候");
    // At a station a click on the own vehicle asks before alighting.
    Made<Tzor_OKCancelForm> ask;
    windows->AddForm(&*ask);
    c.moving = 0;
    c.boardable = 1;
    c.notTerminal = 1;
    Own().x = c.x;  // the inside view moved the own character to its seat; the click is made beside the vehicle
    Own().y = c.y;
    c.Click();
    EXPECT_EQ(windows->modalWindow, &*ask);
    EXPECT_EQ(GbkToUtf8(ask->prompt), "确定要在此站下车？");
    ask->CancelClick();
    windows->RemoveForm(&*ask);
}

// The ferry's deck view keeps the map's size for the map it was opened on: after the crossing has
// entered another map, getting off leaves that map the size its terrain gave it.
TEST_F(CartRiding, GettingOffTheFerryKeepsTheSizeOfTheMapItCrossedInto) {
    Made<Tzor_MapCtrl> map;
    for (const bool crossed : {false, true}) {
        SCOPED_TRACE(crossed ? "crossed into the port map" : "on the map it set out on");
        map->SetMapSize(12800, 9600);
        TDask_Cart* c = &Standing(501, 3, CrRider(CrOwnId, 1));
        role->carriageId = 501;
        c->moving = 1;
        c->boardable = 0;
        Own().x = c->x;
        Own().y = c->y;
        c->Click();
        ASSERT_TRUE(carts->InsideView);
        EXPECT_EQ(std::pair(map->mapWidth, map->mapHeight), std::pair(1555, 1023)) << "the deck's size";
        if (crossed) {
            // The map entry: the old map's vehicles go, the port map's terrain sizes the map, and the ferry
            // comes back with its rider.
            carts->Clear();
            map->SetMapSize(4800, 3600);
            c = &Standing(501, 3, CrRider(CrOwnId, 1));
        }
        std::string arrive = CrHead(2, 501);
        bytes::PutU8(arrive, 16);
        carts->HandleMessage(arrive + CrRider(CrOwnId, 1));
        EXPECT_EQ(role->carriageId, 0);
        EXPECT_EQ(std::pair(map->mapWidth, map->mapHeight), crossed ? std::pair(4800, 3600) : std::pair(12800, 9600));
        carts->Clear();
    }
}

// Riding a vehicle, the player sees speech only from inside it: without the inside view no speech line
// is drawn; inside a vehicle of line 2 the line stands at the speaker's map point, not less the view.
TEST_F(CartRiding, RidersSeeSpeechOnlyFromTheInsideViewAtTheMapPoint) {
    TempDir dir;
    fixtures::WriteSceneData(dir.path());
    fixtures::SceneFontsScope fonts(dir.path());
    Made<Tzor_Chinese> text;
    Made<Tzor_PlayerManager> players;
    SeaServicesSlot().Install(&TheSeaSlice());
    men->AddMan(55);
    Tzor_Man& speaker = *men->FindMan(55);
    speaker.PlaceAt(300, 300, 4);
    speaker.ShowSpeech("hi", false);
    // Lit pixels of the speech text's box for a speaker shown at (x, y), the view at (100, 50).
    auto lit = [&](int32_t x, int32_t y) {
        platform::Surface back(800, 600);
        const platform::PixelView v = back.View();
        for (int32_t row = 0; row < 600; ++row) std::fill_n(v.Row(row), 800, uint16_t{0});
        DrawManSpeech(speaker, 100, 50, back);
        int n = 0;
        for (int32_t row = y - 118 + 26; row < y - 118 + 44; ++row)
            for (int32_t col = x - 83 + 6; col < x - 83 + 66; ++col) n += v.Row(row)[col] != 0;
        return n;
    };
    EXPECT_GT(lit(200, 250), 0);  // on foot: the map point less the view
    TDask_Cart& c = Standing(201, 3);
    carts->BoardingPending = true;
    carts->HandleMessage(CrHead(4, 201) + '\0' + CrRider(CrOwnId, 6));
    ASSERT_EQ(role->carriageId, 201);
    EXPECT_EQ(lit(200, 250) + lit(300, 300), 0);
    c.moving = 1;
    c.boardable = 0;
    Own().x = c.x;
    Own().y = c.y;
    c.Click();
    ASSERT_TRUE(carts->InsideView);
    EXPECT_GT(lit(300, 300), 0);
    EXPECT_EQ(lit(200, 250), 0);
    SeaServicesSlot().Install(nullptr);
}

}  // namespace
