// The ship control window: its sail and power arithmetic against an oracle written from the rules, the
// ship messages it follows, its commands, keys and the requests they send.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "hud/zor_commandform.h"
#include "sea/dask_boat.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_slice.h"
#include "sea/ship_control.h"
#include "sea/windows/dask_ctrlboat.h"
#include "sea/windows/ship_channel.h"
#include "sea/handlers/ship_messages.h"
#include "handlers/routing.h"
#include "sea/sea_base.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "player/zor_role.h"
#include "support/battle_door.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_cursor.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/children/child_man.h"
#include "world/children/child_manager.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/sea_services.h"
#include "world/zor_scene.h"

namespace {

using namespace shipctl;

constexpr int32_t ScCaptain = 500, ScOwn = 600, ScMate = 700;

std::string ScBody(uint8_t sub, const std::string& rest = {}) { return std::string(1, static_cast<char>(sub)) + rest; }
std::string ScI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
std::string ScU16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}
std::string ScU8(uint8_t v) { return std::string(1, static_cast<char>(v)); }

// ---- the arithmetic, checked against values worked out by hand from the rules ----

TEST(ShipSailMaths, WindSectorsAndTheSailLimit) {
    struct Sector {
        int32_t angle;
        uint8_t sector;
    };
    for (const Sector& c : {Sector{0, 0}, Sector{23, 0}, Sector{24, 7}, Sector{68, 7}, Sector{69, 6}, Sector{113, 6}, Sector{158, 5},
                            Sector{159, 4}, Sector{248, 3}, Sector{293, 2}, Sector{294, 1}, Sector{338, 1}, Sector{339, 0},
                            Sector{360, 0}, Sector{361, 8}, Sector{0xFFFF, 8}, Sector{-1, 8}})
        EXPECT_EQ(WindSectorOf(c.angle), c.sector) << c.angle;

    // (setting, sector) -> allowed setting: turned by 8 where the wind forbids it.
    struct Limit {
        uint8_t s, sector, out;
    };
    for (const Limit& c : {Limit{5, 0, 5}, Limit{6, 0, 14}, Limit{8, 0, 16}, Limit{9, 0, 1}, Limit{13, 0, 5}, Limit{14, 0, 14},
                           Limit{4, 1, 12}, Limit{11, 1, 3}, Limit{12, 1, 12}, Limit{1, 2, 9}, Limit{9, 2, 9}, Limit{7, 3, 15},
                           Limit{16, 3, 8}, Limit{8, 3, 8}, Limit{4, 4, 12}, Limit{13, 4, 5}, Limit{2, 5, 10}, Limit{11, 5, 3},
                           Limit{3, 5, 3}, Limit{9, 6, 1}, Limit{8, 6, 8}, Limit{7, 7, 15}, Limit{14, 7, 6}, Limit{15, 7, 15},
                           Limit{6, 8, 6}, Limit{16, 8, 16}})
        EXPECT_EQ(LimitSailToWind(c.s, c.sector), c.out) << int(c.s) << " in sector " << int(c.sector);
}

TEST(ShipSailMaths, SettingsOfAnglesAndTheSineTable) {
    struct Setting {
        int32_t angle;
        uint8_t setting;
    };
    for (const Setting& c : {Setting{360, 13}, Setting{89, 16}, Setting{90, 1}, Setting{112, 1}, Setting{113, 2}, Setting{337, 11},
                             Setting{338, 12}, Setting{0, 13}, Setting{22, 13}, Setting{23, 14}, Setting{45, 15}, Setting{68, 16},
                             Setting{383, 14}})
        EXPECT_EQ(SettingOfAngle(c.angle), c.setting) << c.angle;

    struct Sine {
        int32_t degrees;
        double value;
    };
    for (const Sine& c : {Sine{0, 0}, Sine{30, 0.5}, Sine{70, 0.94}, Sine{71, 0.96}, Sine{72, 0.96}, Sine{73, 0.96}, Sine{85, 0.99},
                          Sine{89, 0.99}, Sine{90, 1}, Sine{150, 0.5}, Sine{109, 0.96}, Sine{210, -0.5}, Sine{330, -0.5},
                          Sine{360, 0}, Sine{361, 0}, Sine{-5, 0}})
        EXPECT_DOUBLE_EQ(TableSine(c.degrees), c.value) << c.degrees;
    EXPECT_EQ(RoundEven(2.5), 2);
    EXPECT_EQ(RoundEven(3.5), 4);
    EXPECT_EQ(StepSetting(1, -1), 16);
    EXPECT_EQ(StepSetting(16, +1), 1);
}

TEST(ShipSailMaths, MeleeMapsByShipKinds) {
    struct Pair {
        uint8_t a, b;
        int32_t map;
    };
    for (const Pair& c : {Pair{3, 6, 9900}, Pair{4, 1, 9901}, Pair{2, 5, 9901}, Pair{1, 2, 9904}, Pair{7, 3, 0}, Pair{1, 8, 0}, Pair{0, 0, 0}})
        EXPECT_EQ(MeleeMapOf(c.a, c.b), c.map) << int(c.a) << "," << int(c.b);
}

// ---- the window against a small world: a captain, the own player and a mate on one ship ----

struct ShipControlTest : ::testing::Test {
    platform::ManualClock clock;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_Cursor> cursor;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    TDask_CtrlBoat* w = nullptr;

    void Name(int32_t id, const std::string& name) { players->GetPlayer(players->AddPlayer(id))->name = name; }

    void SetUp() override {
        FrameTick = 50'000;
        men->ownId = ScOwn;
        men->AddMan(ScOwn);
        Name(ScCaptain, "cap");
        Name(ScOwn, "me");
        Name(ScMate, "mate");
        MakeShip();
    }
    void MakeShip() {
        scene->sceneNumber = 9801;
        scene->sceneKind = 0;
        TDask_BoatManager& boats = make<TDask_BoatManager>(ShipTables{});
        boats.boardedShipId = ScCaptain;
        boats.AddBoat(ScCaptain, 3, "ship", 5000, 5000, 100, 100);
        boats.boardedShip = boats.FindBoat(ScCaptain);
        w = &make<TDask_CtrlBoat>();
        windows->AddForm(w);
        w->shipKind = 3;
        w->crew[1] = {ScCaptain, "cap", 0};
        w->crew[2] = {ScOwn, "me", 0};
        w->crew[3] = {ScMate, "mate", 0};
        Sent();
    }
    void TearDown() override { DropShip(); }
    void DropShip() {
        if (find<TDask_CtrlBoat>()) {
            windows->RemoveForm(w);
            destroy<TDask_CtrlBoat>();
        }
        destroy<TDask_BoatManager>();
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    TDask_BoatManager& the_boats() { return the<TDask_BoatManager>(); }
    uint32_t role_money() { return role->Money(); }
    void Msg(uint8_t sub, const std::string& rest) { HandleShipMessage(ScBody(sub, rest)); }
    void MakeOwnCaptain() {
        w->crew[1] = {ScOwn, "me", 0};
        w->crew[2] = {ScCaptain, "cap", 0};
        the<TDask_BoatManager>().boardedShipId = ScOwn;
    }
    bool Noticed(const std::string& utf8) const {
        for (const auto& t : notes.texts)
            if (t.find(utf8) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ShipControlTest, PowerFromSailsSailorsOarsAndParts) {
    w->partBonus = 7;
    w->sailPower = {0, 40, 30, 20};
    w->crew[2].job = 1;
    w->crew[3].job = 2;
    w->supplies[2] = 25;  // sailors
    w->shownSailors = 25;
    w->chosenSetting = 1;  // 90 degrees
    w->RebuildMastSlots();
    ASSERT_EQ(w->mastWorkers, 2);
    EXPECT_EQ(w->mastSlots[1].sailPower, 40);
    EXPECT_EQ(w->mastSlots[2].sailPower, 30);
    // 40 + 30 + round(2.5) + 60 + 7
    EXPECT_EQ(w->maxPower, 139);

    struct Case {
        bool furled, oars;
        uint16_t wind;
        uint16_t sailors;
        int32_t power;
    };
    // Wind 120 against sails at 90: |30| -> sin 0.5 -> 20 + 15.
    for (const Case& c : {Case{false, false, 120, 25, 35 + 60 + 7}, Case{false, true, 120, 25, 35 + 2 + 60 + 7},
                          Case{true, true, 120, 25, 2 + 60 + 7}, Case{false, false, NoWind, 25, 60 + 7},
                          Case{false, true, 120, 0, 35 + 30 + 7}, Case{true, false, 120, 0, 30 + 7}}) {
        w->sailsFurled = c.furled;
        w->oars = c.oars;
        w->windAngle = c.wind;
        w->supplies[2] = c.sailors;
        w->ComputePower();
        EXPECT_EQ(w->power, c.power) << c.furled << c.oars << " wind " << c.wind << " sailors " << c.sailors;
    }
    w->partBonus = -200;
    w->ComputePower();
    EXPECT_EQ(w->power, 0);
}

TEST_F(ShipControlTest, MastSlotsTakeTheSailPowerTheShipKindNames) {
    w->sailPower = {0, 11, 22, 33};
    w->crew[1].job = 1;
    w->crew[2].job = 2;
    w->crew[3].job = 3;
    struct Case {
        uint8_t kind;
        uint8_t p1, p2, p3;
    };
    for (const Case& c : {Case{1, 11, 22, 33}, Case{2, 22, 22, 22}, Case{4, 11, 33, 33}, Case{8, 11, 22, 33}}) {
        w->shipKind = c.kind;
        w->RebuildMastSlots();
        EXPECT_EQ(w->mastSlots[1].sailPower, c.p1) << int(c.kind);
        EXPECT_EQ(w->mastSlots[2].sailPower, c.p2) << int(c.kind);
        EXPECT_EQ(w->mastSlots[3].sailPower, c.p3) << int(c.kind);
    }
    // A kind no table knows: refused before the slots change.
    w->shipKind = 9;
    EXPECT_THROW(w->RebuildMastSlots(), RangeError);
    EXPECT_EQ(w->mastSlots[3].sailPower, 33);
}

TEST_F(ShipControlTest, AmmunitionIsUsedAndTheSelectionMoves) {
    Msg(76, ScU16(0) + ScU16(1) + ScU16(0) + ScU16(2) + ScU16(0) + ScU16(0));
    EXPECT_EQ(w->selectedAmmo, 2);
    EXPECT_EQ(w->ammoTotal, 3);
    w->UseAmmo(2);
    EXPECT_EQ(w->selectedAmmo, 4) << "the last round of the selected kind moves the selection on";
    EXPECT_EQ(w->ammoIcon.left, 122);
    EXPECT_EQ(w->ammoIcon.top, 26);
    EXPECT_THROW(w->UseAmmo(7), RangeError);
    EXPECT_THROW(w->UseAmmo(0), RangeError);
    EXPECT_EQ(w->ammoTotal, 2);
    w->UseAmmo(4);
    w->UseAmmo(4);
    EXPECT_FALSE(w->hasAmmo);
    EXPECT_EQ(w->selectedAmmo, 4) << "with none left the selection stays";
    w->UseAmmo(4);
    EXPECT_EQ(w->ammoTotal, 0);
    Msg(76, std::string(12, '\0'));
    EXPECT_FALSE(w->hasAmmo);
}

// Each row: a message body and what the window shows after it (checked by the row's own test).
TEST_F(ShipControlTest, ShipMessagesMoveTheWindow) {
    struct Row {
        const char* what;
        std::function<void()> before;
        uint8_t sub;
        std::string rest;
        std::function<void(ShipControlTest&)> check;
    };
    const std::vector<Row> rows{
        {"invitation accepted", nullptr, 16, ScI32(ScMate) + ScU8(1),
         [](ShipControlTest& t) { EXPECT_TRUE(t.Noticed("mate愿意跟你一起遨游大海")); }},
        {"invitation refused", nullptr, 16, ScI32(ScMate) + ScU8(2),
         [](ShipControlTest& t) { EXPECT_TRUE(t.Noticed("mate不愿意上你的船")); }},
        {"a player comes aboard", [this] { w->crew[3] = {}; }, 18, ScI32(ScMate),
         [](ShipControlTest& t) {
             EXPECT_EQ(t.w->crew[3].id, ScMate);
             EXPECT_EQ(t.w->crew[3].name, "mate");
             EXPECT_TRUE(t.Noticed("mate已经登上船"));
         }},
        {"nobody comes aboard while under way", [this] { w->crew[3] = {}; the<TDask_BoatManager>().atSea = true; }, 18, ScI32(ScMate),
         [](ShipControlTest& t) {
             EXPECT_EQ(t.w->crew[3].id, 0);
             t.the_boats().atSea = false;
         }},
        {"the own id never comes aboard", [this] { w->crew[2] = {}; }, 18, ScI32(ScOwn),
         [](ShipControlTest& t) { EXPECT_EQ(t.w->IndexOfCrew(ScOwn), 0); }},
        {"a full crew takes nobody and says nothing",
         [this] {
             for (int i = 4; i <= 7; ++i) w->crew[static_cast<size_t>(i)] = {900 + i, "x", 0};
         },
         18, ScI32(901),
         [](ShipControlTest& t) {
             EXPECT_EQ(t.w->IndexOfCrew(901), 0);
             EXPECT_TRUE(t.notes.texts.empty());
         }},
        {"a mate leaves", nullptr, 19, ScI32(ScMate),
         [](ShipControlTest& t) {
             EXPECT_EQ(t.w->crew[3].id, 0);
             EXPECT_TRUE(t.Noticed("mate已经离开船"));
         }},
        {"jobs are given", nullptr, 20, ScU8(1) + ScI32(ScOwn) + ScU8(12) + ScI32(ScMate) + ScU8(2) + ScI32(ScCaptain) + ScU8(21),
         [](ShipControlTest& t) {
             EXPECT_EQ(t.w->crew[2].job, 12);
             EXPECT_TRUE(t.w->myGun);
             EXPECT_EQ(t.w->myGunCode, 12);
             EXPECT_EQ(t.w->guns[3].id, ScOwn);
             EXPECT_EQ(t.w->masts[2].id, ScMate);
             EXPECT_EQ(t.w->crew[1].job, 0) << "the captain's entry keeps only a mast";
             EXPECT_EQ(t.w->standby[1].id, ScCaptain);
         }},
        {"a failed job result changes nothing", [this] { w->crew[2].job = 11; }, 20, ScU8(2) + ScI32(ScOwn) + ScU8(1),
         [](ShipControlTest& t) {
             EXPECT_EQ(t.w->crew[2].job, 11);
             EXPECT_TRUE(t.Noticed("分配工作失败"));
         }},
        {"sail angle of mast 2", nullptr, 24, ScU8(2) + ScU16(180),
         [](ShipControlTest& t) {
             EXPECT_EQ(t.w->mastSlots[2].sailAngle, 180);
             EXPECT_EQ(t.w->masts[2].icon, 5);
         }},
        {"supplies loaded", nullptr, 33, ScU8(1) + ScU16(80) + ScU8(2) + ScU16(12) + ScU8(5) + ScU16(4),
         [](ShipControlTest& t) {
             EXPECT_EQ(t.w->shownFood, 80);
             EXPECT_EQ(t.w->shownSailors, 12);
             EXPECT_EQ(t.w->ammoTotal, 4);
             EXPECT_EQ(t.w->selectedAmmo, 3);
         }},
        {"supplies bought set the money", nullptr, 41, ScI32(1234) + ScU8(3) + ScU16(9),
         [](ShipControlTest& t) {
             EXPECT_EQ(t.role_money(), 1234u);
             EXPECT_EQ(t.w->ammoTotal, 9);
         }},
        {"a repair", [this] { w->maxDurability = 200; }, 43, ScI32(ScMate) + ScU16(150),
         [](ShipControlTest& t) {
             EXPECT_EQ(t.w->durability, 150);
             EXPECT_EQ(t.the_boats().boardedShip->hull, 150);
             EXPECT_TRUE(t.Noticed("mate辛苦修复船只，耐久度为 150"));
         }},
        {"the own gun loads", [this] { w->myGun = true; w->myGunCode = 12; }, 50, ScU8(3) + ScU8(6),
         [](ShipControlTest& t) {
             ASSERT_NE(t.w->loadingBar, nullptr);
             EXPECT_EQ(t.w->loadingBar->Duration, 3);
             EXPECT_TRUE(t.w->loadingLock);
         }},
        {"another gun's loading makes no bar", [this] { w->myGun = true; w->myGunCode = 12; }, 50, ScU8(2) + ScU8(1),
         [](ShipControlTest& t) {
             EXPECT_EQ(t.w->loadingBar, nullptr);
             EXPECT_FALSE(t.w->loadingLock);
         }},
        {"wind", [this] { w->chosenSetting = 9; }, 61, ScU16(0),
         [](ShipControlTest& t) {
             EXPECT_EQ(t.w->windSector, 0);
             EXPECT_EQ(t.w->effectiveSetting, 1);
         }},
        {"no wind keeps the setting", [this] { w->chosenSetting = 9; }, 61, ScU16(361),
         [](ShipControlTest& t) {
             EXPECT_EQ(t.w->windSector, 8);
             EXPECT_EQ(t.w->effectiveSetting, 9);
         }},
        {"anchored", nullptr, 70, ScU8(1), [](ShipControlTest& t) { EXPECT_EQ(t.w->hints[2], "停泊"_gbk); }},
        {"sails set", nullptr, 71, ScU8(1), [](ShipControlTest& t) { EXPECT_FALSE(t.w->sailsFurled); }},
        {"oars", nullptr, 72, ScU8(1), [](ShipControlTest& t) { EXPECT_TRUE(t.w->oars); }},
        {"ship status", [this] { w->maxDurability = 300; }, 74, ScU16(70) + ScU16(8) + ScU8(4) + ScU16(250),
         [](ShipControlTest& t) {
             EXPECT_EQ(t.w->supplies[1], 70);
             EXPECT_EQ(t.w->shownSailors, 8);
             EXPECT_EQ(t.w->statusValue, 4);
             EXPECT_EQ(t.w->shownDurability, 250);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        DropShip();
        MakeShip();
        notes.texts.clear();
        if (r.before) r.before();
        Msg(r.sub, r.rest);
        r.check(*this);
    }
}

TEST_F(ShipControlTest, MalformedShipMessagesChangeNothing) {
    w->crew[2].job = 11;
    w->supplies[1] = 5;
    struct Bad {
        const char* what;
        uint8_t sub;
        std::string rest;
    };
    for (const Bad& b : {Bad{"a job whose gun would be 0 or less", 20, ScU8(1) + ScI32(ScOwn) + ScU8(5)},
                         Bad{"a job whose room would be 0 or less", 20, ScU8(1) + ScI32(ScOwn) + ScU8(18)},
                         Bad{"a crew list job whose gun would be negative", 32, ScU8(4) + ScI32(ScOwn)},
                         Bad{"a fifth mast", 24, ScU8(5) + ScU16(90)},
                         Bad{"a supply index 9", 33, ScU8(1) + ScU16(80) + ScU8(9) + ScU16(1)},
                         Bad{"a cut status", 74, ScU16(70) + ScU16(8)},
                         Bad{"a cut job entry", 20, ScU8(1) + ScI32(ScOwn)}}) {
        EXPECT_THROW(Msg(b.sub, b.rest), RangeError) << b.what;
        EXPECT_EQ(w->crew[2].job, 11) << b.what;
        EXPECT_EQ(w->supplies[1], 5) << b.what;
        EXPECT_EQ(w->mastSlots[5].sailAngle, 0) << b.what;
    }
    // Mast workers on a ship kind outside 1..8.
    w->shipKind = 0;
    EXPECT_THROW(Msg(20, ScU8(1) + ScI32(ScMate) + ScU8(1)), RangeError);
    EXPECT_EQ(w->crew[3].job, 0);
    // A steering record cut short is dropped quietly.
    EXPECT_NO_THROW(Msg(23, ScU16(1) + ScU16(2)));
}

// A mate's deck move takes the mate's child along: walking on the deck it sails to a free spot 60 beside
// the new place, standing in the hold it is set down there; the own moves and an unknown mate move nobody.
TEST_F(ShipControlTest, ADeckMoveTakesTheMatesChildAlong) {
    Made<TDask_ChildManager> kids;
    men->AddMan(ScMate);
    kids->AddChild(ScMate + TDask_ChildMan::IdOffset);
    kids->AddChild(ScOwn + TDask_ChildMan::IdOffset);
    TDask_ChildMan& child = *kids->ChildOfParent(ScMate);
    TDask_ChildMan& mine = *kids->ChildOfParent(ScOwn);
    // The mate goes to a mast: the own place stays on standby, where the others' moves are seen.
    Msg(20, ScU8(1) + ScI32(ScMate) + ScU8(2));
    ASSERT_TRUE(w->myStandby);
    child.boatX = mine.boatX = 200;
    child.boatY = mine.boatY = 150;
    auto near = [](int32_t x, int32_t y, int32_t cx, int32_t cy) {
        return std::abs(std::hypot(cx - x, 2.0 * (cy - y)) - 60) <= 3;
    };

    the<TDask_BoatManager>().onDeck = true;
    FrameTick += 100;
    Msg(81, ScI32(ScMate) + ScU16(400) + ScU16(300));
    EXPECT_EQ(child.action, TDask_ChildMan::Walking);
    EXPECT_EQ(std::pair(child.startX, child.startY), std::pair(200, 150));
    EXPECT_EQ(child.moveStart, FrameTick);
    EXPECT_TRUE(near(400, 300, child.destX, child.destY)) << child.destX << "," << child.destY;

    the<TDask_BoatManager>().onDeck = false;
    Msg(81, ScI32(ScMate) + ScU16(1000) + ScU16(500));
    EXPECT_TRUE(near(1000, 500, child.boatX, child.boatY)) << child.boatX << "," << child.boatY;

    // Neither the own character's move nor one of a character not in view places anybody.
    Msg(81, ScI32(ScOwn) + ScU16(1000) + ScU16(500));
    Msg(81, ScI32(ScMate + 1) + ScU16(1000) + ScU16(500));
    EXPECT_EQ(std::pair(mine.boatX, mine.boatY), std::pair(200, 150));
    EXPECT_THROW(Msg(81, ScI32(ScMate) + ScU16(1000)), RangeError);
}

TEST_F(ShipControlTest, LeavingTheShipClosesTheWindowAndGoesAshore) {
    Msg(19, ScI32(ScOwn));
    EXPECT_EQ(find<TDask_CtrlBoat>(), nullptr);
    EXPECT_TRUE(Noticed("船长请你下船"));
    EXPECT_EQ(scene->sceneKind, 1);
    EXPECT_FALSE(the<TDask_BoatManager>().atSea);
}

// The boarded ship's hull (53) and moves (27) reach the control window: its durability bar follows the
// hull and its compass the ship's direction; another ship's change leaves them.
TEST_F(ShipControlTest, TheBoardedShipsHullAndCourseReachTheWindow) {
    w->maxDurability = 100;
    w->durability = w->shownDurability = 100;
    Msg(53, ScI32(ScCaptain) + ScU16(40));
    EXPECT_EQ(w->durability, 40);
    EXPECT_EQ(w->shownDurability, 40);
    the_boats().AddBoat(ScMate, 1, "other", 6000, 6000, 100, 100);
    Msg(53, ScI32(ScMate) + ScU16(10));
    EXPECT_EQ(w->durability, 40);

    auto move = [](int32_t id, uint8_t direction) {
        std::string m = ScI32(id);
        for (uint16_t v : {30100, 30000, 0, 5000, 5000, 5400, 5000}) m += ScU16(v);
        return m + ScU8(direction);
    };
    struct Case {
        uint8_t direction, frame;
    };
    for (const Case& c : {Case{0, 1}, Case{2, 7}, Case{6, 3}, Case{7, 2}}) {
        Msg(27, move(ScCaptain, c.direction));
        EXPECT_EQ(w->shipFacingFrame, c.frame) << int{c.direction};
    }
    Msg(27, move(ScMate, 4));
    EXPECT_EQ(w->shipFacingFrame, 2) << "another ship's turn";
}

// A gun loading when the ship sails onto the next sea map ends its aim there: the loading lock goes, and
// the gunner can choose his ammunition again.
TEST_F(ShipControlTest, AMapChangeAtSeaEndsTheGunsLoadingLock) {
    SeaServicesSlot().Install(&TheSeaSlice());
    the_boats().atSea = true;
    role->BoardShip(ScCaptain);
    w->myGun = true;
    w->myGunCode = 12;
    w->supplies[4] = 3;
    w->supplies[5] = 3;
    w->SelectFirstAmmo();
    const uint8_t first = w->selectedAmmo;
    Msg(50, ScU8(3) + ScU8(2));
    ASSERT_TRUE(w->loadingLock);
    w->NextAmmo();
    EXPECT_EQ(w->selectedAmmo, first) << "no other ammunition while the gun loads";

    scene->ChangeScene(9802);
    EXPECT_FALSE(w->loadingLock);
    w->NextAmmo();
    EXPECT_NE(w->selectedAmmo, first);
    SeaServicesSlot().Install(nullptr);
}

TEST_F(ShipControlTest, CrewCannotGiveShipCommands) {
    for (uint16_t key = 0x70; key <= 0x75; ++key) {
        notes.texts.clear();
        w->KeyDown(key, 0);
        EXPECT_TRUE(Noticed("你不是船长，无法使用")) << key;
    }
    EXPECT_TRUE(Sent().empty());
    notes.texts.clear();
    w->RunCommand(7);
    EXPECT_TRUE(Noticed("你担任的工作不是修复师")) << "repair is open to everybody; this one works no room";
}

TEST_F(ShipControlTest, CaptainCommandsSendTheirRequests) {
    MakeOwnCaptain();
    the<TDask_BoatManager>().boardedShipId = ScOwn;
    TDask_Boat& ship = *the<TDask_BoatManager>().boardedShip;
    w->RunCommand(2);
    EXPECT_TRUE(Noticed("请先点画面，启动行驶方向"));
    ship.destX = 6000;
    ship.destY = 6000;
    w->RunCommand(2);
    w->RunCommand(3);
    w->RunCommand(6);
    w->RunCommand(4);
    EXPECT_TRUE(Noticed("请先把船停泊"));
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({156, 40, 2}), bytes::Of({156, 41, 1}), bytes::Of({156, 42, 1})}));
    EXPECT_EQ(w->hints[3], "收帆"_gbk);
    EXPECT_EQ(w->hints[6], "无水手划"_gbk);
    w->crew[2] = {};
    w->crew[3] = {};
    w->RunCommand(5);
    EXPECT_TRUE(Noticed("没有船员可以分配工作"));
    w->shipKind = 7;
    w->RunCommand(1);
    EXPECT_TRUE(Noticed("幽灵船不能肉搏"));
}

// At the sea headquarters (map 9857) the melee command is refused while the server's no-battle flag
// (182/20) is set, and allowed once it is cleared; a siege message there (188/86) sets no such ban.
TEST_F(ShipControlTest, MeleeAtTheHeadquartersFollowsTheNoBattleFlag) {
    MakeOwnCaptain();
    ResetSeaBaseState();
    scene->sceneNumber = 9857;
    uint16_t f1 = 0x70;
    auto melee = [&] {
        notes.texts.clear();
        cursor->SetMode(0);
        w->KeyDown(f1, 0);
        return cursor->mode == 1;
    };
    RouteMessage(182, bytes::Of({20, 1}));
    EXPECT_FALSE(melee());
    EXPECT_TRUE(Noticed("海上总坛无法战斗"));
    RouteMessage(182, bytes::Of({20, 0}));
    EXPECT_TRUE(melee());
    EXPECT_FALSE(Noticed("海上总坛无法战斗"));
    RouteMessage(188, bytes::Of({86}) + ScI32(ScMate) + ScU8(2));
    EXPECT_TRUE(melee()) << "a siege is no ban on boarding fights";
    EXPECT_FALSE(Noticed("海上总坛无法战斗"));
    ResetSeaBaseState();
}

// While the ship control window is shown its chat line stands in for the control panel's: the command
// panel's channel commands set the window's channel. Aboard a ghost ship the panel's PK is refused.
TEST_F(ShipControlTest, TheCommandPanelReachesTheShipWindowAndKnowsAGhostShip) {
    SeaServicesSlot().Install(&TheSeaSlice());
    Made<Tzor_CommandForm> panel;
    w->SetVisible(true);
    panel->RunCommandRule(1004);
    EXPECT_EQ(w->channelButton->channel, 4);
    panel->RunCommandRule(1003);
    EXPECT_EQ(w->channelButton->channel, 3);
    w->SetVisible(false);
    panel->RunCommandRule(1005);
    EXPECT_EQ(w->channelButton->channel, 3) << "a hidden window is not the chat line";

    TDask_BoatManager& boats = the_boats();
    boats.AddBoat(ScMate, 7, "ghost", 5000, 5000, 100, 100);
    boats.boardedShipId = ScMate;
    boats.boardedShip = boats.FindBoat(ScMate);
    panel->RunCommandRule(2000);
    EXPECT_TRUE(Noticed("幽灵船不能肉搏"));
    SeaServicesSlot().Install(nullptr);
}

// The assistance and melee commands pick a ship with the next scene click on its figure. Assistance
// refuses a ship under way, asks a stopped one (156/43), and the command panel keeps the picked owner
// as its target whether the ship manager knows the ship or not.
TEST_F(ShipControlTest, AssistanceAndMeleePickTheShipUnderThePointer) {
    Made<Tzor_CommandForm> panel;
    MakeOwnCaptain();
    the_boats().AddBoat(ScOwn, 3, "mine", 5000, 5000, 100, 100);
    the_boats().AddBoat(ScMate, 5, "other", 5100, 5000, 100, 100);
    TDask_Boat& other = *the_boats().FindBoat(ScMate);
    auto pick = [&](TDask_Boat& ship) {
        w->RunCommand(4);
        EXPECT_EQ(cursor->mode, 6);
        windows->SetUnderPointer(&ship.pointer);
        cursor->PickClick(1, 0, 300, 200);
    };
    other.destX = 7000;
    other.destY = 7000;
    pick(other);
    EXPECT_TRUE(Noticed("对方船要在停泊状态"));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(panel->targetId, 0) << "a ship under way is not kept";
    other.destX = other.destY = 0;
    pick(other);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({156, 43}) + ScI32(ScMate)}));
    EXPECT_EQ(panel->targetId, ScMate);
    TDask_Boat stranger(2);
    stranger.id = ScMate + 7;
    pick(stranger);
    EXPECT_TRUE(Sent().empty()) << "the manager does not know it";
    EXPECT_EQ(panel->targetId, ScMate + 7);
    // The melee pick reads the same ship under the pointer: within 100 px it asks for the fight.
    w->RunCommand(1);
    windows->SetUnderPointer(&other.pointer);
    cursor->PickClick(1, 0, 300, 200);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({156, 33}) + ScI32(ScMate)}));
    other.x = 5101;
    w->RunCommand(1);
    cursor->PickClick(1, 0, 300, 200);
    EXPECT_TRUE(Noticed("船只太远，无法肉搏"));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ShipControlTest, SailKeysAndButtons) {
    w->myMast = true;
    the<TDask_BoatManager>().atSea = true;
    // The buttons refuse while the sails are furled.
    w->TurnSailRight();
    EXPECT_TRUE(Noticed("现在是收帆状态"));
    EXPECT_FALSE(w->sailPending);
    // A and D act on furled sails too, while the window holds the focus.
    uint16_t d = 'D';
    w->KeyDown(d, 0);
    EXPECT_FALSE(w->sailPending) << "not focused";
    windows->SetFocus(w);
    w->KeyDown(d, 0);
    EXPECT_EQ(w->chosenSetting, 2);
    EXPECT_TRUE(w->sailPending);
    uint16_t a = 'A';
    w->KeyDown(a, 0);
    w->KeyDown(a, 0);
    EXPECT_EQ(w->chosenSetting, 16);
    // Sending the change needs set sails; it goes with the own place number and the angle.
    w->sailsFurled = false;
    w->crew[2].job = 2;
    uint16_t enter = 0x0D;
    w->KeyDown(enter, 0);
    EXPECT_FALSE(w->sailPending);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({156, 17}) + ScI32(ScCaptain) + ScU8(2) + ScU16(68)}));
}

TEST_F(ShipControlTest, ElevationKeysAndAiming) {
    windows->SetFocus(w);
    w->SetElevationText("84");
    uint16_t up = 'W';
    w->KeyDown(up, 0);
    EXPECT_EQ(w->ElevationText(), "85");
    EXPECT_EQ(windows->focus, w->chatLine) << "W hands the focus to the chat line";
    w->KeyDown(up, 0);
    EXPECT_EQ(w->ElevationText(), "85") << "85 is the top";

    the<TDask_BoatManager>().atSea = true;
    w->supplies[3] = 1;
    w->SelectFirstAmmo();
    struct Aim {
        const char* text;
        int32_t elevation;
    };
    for (const Aim& c : {Aim{"9", 45}, Aim{"", 45}, Aim{"0", 45}, Aim{"86", 45}, Aim{"85", 85}, Aim{"15", 15}}) {
        cursor->mode = 0;
        w->SetElevationText(c.text);
        w->StartLoadingBar(0);  // full at once
        w->loadingBar->Advance();
        w->BeginAim();
        EXPECT_EQ(w->elevation, c.elevation) << c.text;
        EXPECT_EQ(w->loadingBar, nullptr) << c.text;
    }
}

TEST_F(ShipControlTest, LoadingIsRefusedInTheHarbourAndWhileABarRuns) {
    the<TDask_BoatManager>().atSea = true;
    w->supplies[4] = 3;
    w->SelectFirstAmmo();
    w->crew[2].job = 11;
    TDask_Boat& ship = *the<TDask_BoatManager>().boardedShip;
    ship.x = 10400;
    ship.y = 1800;  // inside the harbour of 9801
    uint16_t c = 'C';
    w->KeyDown(c, 0);
    EXPECT_TRUE(Noticed("船只在安全区域不能发炮"));
    EXPECT_TRUE(Sent().empty());
    ship.x = 5000;
    ship.y = 5000;
    w->RequestLoad();
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({156, 30}) + ScI32(ScCaptain) + ScU8(2) + ScU8(2)}));
    w->StartLoadingBar(5);
    w->RequestLoad();
    EXPECT_TRUE(Sent().empty()) << "a second load while a bar exists";
    w->loadingBar.reset();
    w->supplies = {};
    w->SelectFirstAmmo();
    w->RequestLoad();
    EXPECT_TRUE(Noticed("弹药用尽了"));
}

TEST_F(ShipControlTest, MeleeAsksForTheBattleOfTheShipKinds) {
    ScopedBattleDoor battleDoor;  // the request goes out through the battle slice
    the<TDask_BoatManager>().AddBoat(ScMate, 5, "other", 5050, 5050, 100, 100);
    Msg(80, ScI32(ScCaptain) + ScI32(ScMate));
    // Only the own character's melee reaches the window.
    EXPECT_TRUE(Sent().empty());
    MakeOwnCaptain();
    the<TDask_BoatManager>().AddBoat(ScOwn, 3, "mine", 5000, 5000, 100, 100);
    Msg(80, ScI32(ScOwn) + ScI32(ScMate));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], bytes::Of({156, 40, 2}));
    EXPECT_EQ(TKesh::Request().groundNumber, 990000);
    EXPECT_EQ(w->hints[2], "起锚"_gbk);
    // A ghost ship pairs with no battle map: a notice, and no battle is asked for.
    the<TDask_BoatManager>().FindBoat(ScMate)->type = 7;
    Msg(80, ScI32(ScOwn) + ScI32(ScMate));
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({156, 40, 2})}));
    EXPECT_TRUE(Noticed("这两艘船无法进行肉搏"));
}

TEST(ShipChannelButton, CyclesWithoutTheGameMastersChannel) {
    int32_t c = 0;
    std::vector<int32_t> seen;
    for (int i = 0; i < 9; ++i) seen.push_back(c = TDask_DlgButton::NextChannel(c, false));
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 0, 1, 2}));
    EXPECT_EQ(TDask_DlgButton::NextChannel(6, true), 7);
    EXPECT_EQ(TDask_DlgButton::NextChannel(7, true), 0);
    EXPECT_EQ(TDask_DlgButton::NextChannel(8, false), 0) << "an index set from outside starts over";
}

}  // namespace
