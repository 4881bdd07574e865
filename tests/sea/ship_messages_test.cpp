// Message 186 bodies against the state they leave and the bytes the client answers with.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "battle/battle_pictures.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "sea/dask_boatmanager.h"
#include "sea/windows/dask_ctrlboat.h"
#include "sea/handlers/ship_messages.h"
#include "handlers/routing.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "sea/sea_slice.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/battle_art.h"
#include "support/battle_door.h"
#include "support/captured_notices.h"
#include "support/cursor_writer.h"
#include "support/font_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/scripted_helper_host.h"
#include "support/table_writer.h"
#include "support/scripted_role_host.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_cursor.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/sea_services.h"
#include "world/zor_scene.h"
#include "deck_scenes.h"
#include "hud/scene_pick.h"
#include "hud/zor_commandform.h"
#include "world/zor_directory.h"

namespace {

constexpr int32_t SmOwnId = 800;

std::string SmShip60(int32_t id, uint8_t type, const std::string& name, uint16_t max, uint16_t hull, uint16_t x, uint16_t y) {
    std::string r;
    bytes::PutI32(r, id);
    r += static_cast<char>(type);
    r += static_cast<char>(name.size());
    r += name;
    for (uint16_t v : {max, hull, x, y}) bytes::PutU16(r, v);
    return r;
}

std::string SmSink77(int32_t id, const std::string& name, uint16_t x, uint16_t y) {
    std::string r;
    bytes::PutI32(r, id);
    r += '\x05';
    r += static_cast<char>(name.size());
    r += name;
    bytes::PutU16(r, x);
    bytes::PutU16(r, y);
    r += '\x09';
    return r;
}

std::string SmBody(uint8_t sub, const std::string& rest = {}) { return std::string(1, static_cast<char>(sub)) + rest; }

struct ShipMessagesTest : ::testing::Test {
    platform::ManualClock clock;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_SceneCtrl> scene;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        FrameTick = 20'000;
        men->ownId = SmOwnId;
        men->AddMan(SmOwnId);
        scene->sceneNumber = 9801;
        scene->sceneKind = 0;
        // The scene's frame steps the ships and follows them through the sea slice's door.
        SeaServicesSlot().Install(&TheSeaSlice());
    }
    void TearDown() override {
        SeaServicesSlot().Install(nullptr);
        destroy<TDask_CtrlBoat>();  // the boarding made it
        destroy<TDask_BoatManager>();
        destroy<TKesh>();  // setting out makes the sea battles' pictures on it
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    TDask_BoatManager& Boats() { return the<TDask_BoatManager>(); }
};

TEST_F(ShipMessagesTest, TheWalkTargetNeedsNoManager) {
    ASSERT_EQ(find<TDask_BoatManager>(), nullptr);
    TDask_BoatManager::SendWalkTarget(300, 70);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({156, 46, 0x2C, 0x01, 0x46, 0x00})}));
    TDask_BoatManager::SendWalkTarget(70000, 5);
    EXPECT_TRUE(Sent().empty()) << "a point beyond the 16-bit fields is no place";
}

TEST_F(ShipMessagesTest, ShipsAtTheQuayOfAPortAreNotShown) {
    struct Case {
        int32_t map;
        uint16_t x, y;
        bool shown;
    };
    for (const Case& c : {Case{9853, 980, 1127, false}, Case{9854, 980, 1127, false}, Case{9855, 1056, 1104, false},
                          Case{9801, 980, 1127, true}, Case{9853, 981, 1127, true}, Case{9855, 980, 1127, true}}) {
        destroy<TDask_BoatManager>();
        scene->sceneNumber = c.map;
        HandleShipMessage(SmBody(60, SmShip60(55, 2, "boat", 100, 90, c.x, c.y)));
        EXPECT_EQ(Boats().IndexOfBoat(55) >= 0, c.shown) << c.map << " " << c.x << "," << c.y;
    }
}

TEST_F(ShipMessagesTest, ShipsInViewAddEveryRecordAndTheBoardedShipOnlyTakesItsHull) {
    HandleShipMessage(SmBody(60, SmShip60(1, 1, "一号"_gbk, 100, 100, 500, 600) + SmShip60(2, 6, "", 3000, 10, 700, 800)));
    ASSERT_NE(Boats().FindBoat(1), nullptr);
    EXPECT_EQ(Boats().FindBoat(1)->name, "一号"_gbk);
    EXPECT_EQ(Boats().FindBoat(2)->picture, 20607);
    Boats().boardedShipId = 1;
    HandleShipMessage(SmBody(60, SmShip60(1, 5, "x", 200, 50, 9000, 9000)));
    const TDask_Boat& b = *Boats().FindBoat(1);
    EXPECT_EQ(b.hull, 50);
    EXPECT_EQ(b.maxHull, 200);
    EXPECT_EQ(b.x, 500);
    EXPECT_EQ(b.type, 1);
    // A ship already afloat, listed again: its owner's figure sails it, the hull refreshes its picture,
    // and the rest of the record changes nothing.
    men->AddMan(2);
    men->FindMan(2)->ship = 0;
    HandleShipMessage(SmBody(60, SmShip60(2, 1, "other", 3000, 3000, 1, 1)));
    EXPECT_EQ(men->FindMan(2)->ship, 2);
    EXPECT_EQ(Boats().FindBoat(2)->type, 6);
    EXPECT_EQ(Boats().FindBoat(2)->name, "");
    EXPECT_NE(Boats().FindBoat(2)->picture, 20607);
    // A cut record drops the message after the records before it.
    const std::string whole = SmShip60(3, 1, "", 1, 1, 1, 1);
    EXPECT_THROW(HandleShipMessage(SmBody(60, whole + SmShip60(4, 1, "", 1, 1, 1, 1).substr(0, 9))), RangeError);
    EXPECT_GE(Boats().IndexOfBoat(3), 0);
    EXPECT_EQ(Boats().IndexOfBoat(4), -1);
}

// A list that comes again in another order than its ships' slots (and after a ship left and another
// took its slot) still refreshes each ship from its own record.
TEST_F(ShipMessagesTest, ARelistedViewRefreshesEachShipFromItsOwnRecord) {
    HandleShipMessage(SmBody(60, SmShip60(11, 1, "", 100, 100, 10, 10) + SmShip60(12, 1, "", 100, 100, 10, 10) +
                                     SmShip60(13, 1, "", 100, 100, 10, 10)));
    std::string id12;
    bytes::PutI32(id12, 12);
    HandleShipMessage(SmBody(62, id12));
    HandleShipMessage(SmBody(60, SmShip60(14, 1, "", 100, 100, 10, 10)));
    ASSERT_EQ(Boats().IndexOfBoat(14), 1) << "the new ship takes the freed slot";
    const int32_t sound = TDask_Boat::BasePictureOf(1), low = 20609;
    struct Case {
        std::vector<int32_t> order;
        std::vector<uint16_t> hulls;  // by id 11, 13, 14
    };
    for (const Case& c : {Case{{13, 11, 14}, {100, 10, 100}}, Case{{11, 13, 14}, {10, 100, 10}}, Case{{14, 13, 11}, {100, 100, 10}}}) {
        std::string list;
        for (const int32_t id : c.order) list += SmShip60(id, 1, "", 100, c.hulls[id == 11 ? 0 : id == 13 ? 1 : 2], 10, 10);
        HandleShipMessage(SmBody(60, list));
        EXPECT_EQ(Boats().FindBoat(11)->picture, c.hulls[0] > 30 ? sound : low) << c.order[0];
        EXPECT_EQ(Boats().FindBoat(13)->picture, c.hulls[1] > 30 ? sound : low) << c.order[0];
        EXPECT_EQ(Boats().FindBoat(14)->picture, c.hulls[2] > 30 ? sound : low) << c.order[0];
    }
}

TEST_F(ShipMessagesTest, SinkRecordsTakeTheirNameLength) {
    HandleShipMessage(SmBody(60, SmShip60(7, 1, "", 100, 100, 10, 10) + SmShip60(8, 1, "", 100, 100, 10, 10)));
    const std::string first = SmSink77(7, "abcd", 1000, 2000);
    ASSERT_EQ(first.size(), 15u);
    HandleShipMessage(SmBody(77, first + SmSink77(8, "", 3000, 4000)));
    EXPECT_EQ(Boats().FindBoat(7)->state, TDask_Boat::Sinking);
    EXPECT_EQ(Boats().FindBoat(7)->y, 2070);
    EXPECT_EQ(Boats().FindBoat(8)->x, 3000);
}

TEST_F(ShipMessagesTest, TheBoardedShipStaysWhenItLeavesTheView) {
    HandleShipMessage(SmBody(60, SmShip60(7, 1, "", 100, 100, 10, 10) + SmShip60(8, 1, "", 100, 100, 10, 10)));
    Boats().boardedShipId = 7;
    std::string id7, id8;
    bytes::PutI32(id7, 7);
    bytes::PutI32(id8, 8);
    HandleShipMessage(SmBody(62, id7));
    HandleShipMessage(SmBody(62, id8));
    EXPECT_GE(Boats().IndexOfBoat(7), 0);
    EXPECT_EQ(Boats().IndexOfBoat(8), -1);
}

TEST_F(ShipMessagesTest, BoardingAddsTheShipAtTheLaunchPoint) {
    std::string body;
    bytes::PutI32(body, SmOwnId);
    body += '\x03';
    body += '\x02';
    body += "OK";
    body += "parts";
    men->OwnCharacter()->x = 1234;
    men->OwnCharacter()->y = 2345;
    HandleShipMessage(SmBody(30, body));
    EXPECT_EQ(Boats().boardedShipId, SmOwnId);
    ASSERT_NE(Boats().boardedShip, nullptr);
    EXPECT_EQ(Boats().boardedShip->type, 3);
    EXPECT_EQ(Boats().boardedShip->name, "OK");
    EXPECT_EQ(Boats().boardedShip->x, 1234) << "no launch point: the own character's place";
    EXPECT_EQ(role->shipId, SmOwnId);
    EXPECT_EQ(men->OwnCharacter()->ship, SmOwnId);
}

TEST_F(ShipMessagesTest, MovesAndSailingFlags) {
    HandleShipMessage(SmBody(60, SmShip60(9, 1, "", 100, 100, 10, 10)));
    std::string move;
    bytes::PutI32(move, 9);
    for (uint16_t v : {30100, 29970, 0, 4000, 5000, 4100, 4900}) bytes::PutU16(move, v);
    move += '\x07';
    HandleShipMessage(SmBody(27, move));
    const TDask_Boat& b = *Boats().FindBoat(9);
    EXPECT_EQ(b.velocityX, 100);
    EXPECT_EQ(b.velocityY, -30);
    EXPECT_EQ(b.x, 4000);
    EXPECT_EQ(b.destY, 4900);
    EXPECT_EQ(b.direction, 7);
    std::string flag;
    bytes::PutI32(flag, 9);
    flag += '\x00';
    HandleShipMessage(SmBody(75, flag));
    EXPECT_EQ(b.state, TDask_Boat::Idle);
    EXPECT_THROW(HandleShipMessage(SmBody(27, move.substr(0, 18))), RangeError);
}

TEST_F(ShipMessagesTest, NoticesAndMoney) {
    role->SetAttribute(60, 1000);
    std::string money;
    bytes::PutI32(money, 900);
    HandleShipMessage(SmBody(42, money));
    HandleShipMessage(SmBody(46, money + '\x01'));
    HandleShipMessage(SmBody(1, std::string(1, '\x03')));
    HandleShipMessage(SmBody(14));
    HandleShipMessage(SmBody(103, std::string(1, '\x00')));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"整艘船已修复好100", "补给成功", "每人最多只能拥有三艘船", "你没有任何船只", "寄卖失败"}));
    EXPECT_EQ(role->Money(), 900u);
    EXPECT_EQ(find<TDask_BoatManager>(), nullptr) << "none of these makes a manager";
}

TEST_F(ShipMessagesTest, AnInvitationDuringABattleIsRefusedAtOnce) {
    ScopedBattleDoor battleDoor;
    Made<TKesh_Fight> fight;
    std::string body;
    bytes::PutI32(body, 0x01020304);
    body += "ship";
    HandleShipMessage(SmBody(17, body));
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({156, 14, 4, 3, 2, 1, 2})}));
}

TEST_F(ShipMessagesTest, TheProbeIsAnsweredWithTheSharedValue) {
    SharedKeys keys = TheSharedKeys();
    keys.shipProbeReply = 0x11223344;
    SetSharedKeysForTest(keys);
    HandleShipMessage(SmBody(108));
    SetSharedKeysForTest(SharedKeys{});
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({102, 0x44, 0x33, 0x22, 0x11})}));
}

TEST_F(ShipMessagesTest, NpcShipsArriveAndTakeTargets) {
    std::string rec;
    bytes::PutI32(rec, 100000123);
    for (uint16_t v : {700, 2000, 3000}) bytes::PutU16(rec, v);
    bytes::PutI32(rec, 0);
    HandleShipMessage(SmBody(100, rec));
    ASSERT_EQ(Boats().npcCount, 1);
    const TDask_NpcBoat& n = *Boats().NpcBoatAt(0);
    EXPECT_EQ(n.maxHull, 1500);
    EXPECT_EQ(n.gunCount, 2);
    EXPECT_EQ(n.state, TDask_Boat::Idle);
    std::string target;
    bytes::PutI32(target, 100000123);
    bytes::PutI32(target, SmOwnId);
    HandleShipMessage(SmBody(102, target));
    EXPECT_EQ(n.targetId, SmOwnId);
    EXPECT_EQ(n.state, TDask_Boat::Sailing);
    // The own ship sinks: its chaser lets go and says so.
    HandleShipMessage(SmBody(60, SmShip60(SmOwnId, 1, "", 100, 100, 10, 10)));
    Sent();
    HandleShipMessage(SmBody(77, SmSink77(SmOwnId, "", 10, 10)));
    EXPECT_EQ(n.targetId, 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({156, 63, 0x7B, 0xE1, 0xF5, 0x05, 2})}));
}

TEST_F(ShipMessagesTest, MessagesForAnAbsentManagerChangeNothing) {
    for (uint8_t sub : {27, 53, 62, 75, 102}) EXPECT_NO_THROW(HandleShipMessage(SmBody(sub, std::string(19, '\x01')))) << int(sub);
    EXPECT_NO_THROW(HandleShipMessage(SmBody(77, SmSink77(5, "ab", 1, 1))));
    EXPECT_NO_THROW(HandleShipMessage(SmBody(101, std::string(8, '\x01'))));
    EXPECT_EQ(find<TDask_BoatManager>(), nullptr);
    EXPECT_THROW(HandleShipMessage(""), RangeError);
    EXPECT_NO_THROW(HandleShipMessage(SmBody(250)));
}

}  // namespace

namespace {

TEST_F(ShipMessagesTest, TheShipSetsOutAndItsVoyageEnds) {
    ScopedBattleDoor battleDoor;  // the sea battle's pictures are made through the battle slice
    fixtures::TempDataRoot root;
    fixtures::WriteBattleArt(root.path());
    std::string board;
    bytes::PutI32(board, SmOwnId);
    board += '\x03';
    board += '\x00';
    HandleShipMessage(SmBody(30, board));
    HandleShipMessage(SmBody(60, SmShip60(9, 1, "", 100, 100, 10, 10)));
    men->OwnCharacter()->ship = 0;
    role->shipId = 0;
    HandleShipMessage(SmBody(25, std::string(1, '\x01')));
    EXPECT_TRUE(Boats().atSea);
    EXPECT_EQ(role->shipId, SmOwnId);
    EXPECT_EQ(men->OwnCharacter()->ship, SmOwnId);
    EXPECT_FALSE(Boats().seaZoneName.empty());
    for (int32_t slot = battlepictures::SeaFirst; slot <= battlepictures::SeaLast; ++slot)
        EXPECT_NE(battlepictures::Picture(the<TKesh>(), slot), nullptr) << "the sea battles' picture " << slot << " is made ahead";
    EXPECT_EQ(battlepictures::Picture(the<TKesh>(), 1), nullptr) << "the rest waits for a battle";
    EXPECT_THROW(HandleShipMessage(SmBody(25)), RangeError) << "a body without its state ends only this message";
    // Any other state ends the voyage: the control window closes and takes the ship ids with it, and the
    // manager keeps no ship.
    ASSERT_NE(find<TDask_CtrlBoat>(), nullptr);
    HandleShipMessage(SmBody(25, std::string(1, '\x02')));
    EXPECT_FALSE(Boats().atSea);
    EXPECT_EQ(find<TDask_CtrlBoat>(), nullptr);
    EXPECT_EQ(role->shipId, 0);
    EXPECT_EQ(Boats().FindBoat(SmOwnId), nullptr);
    EXPECT_EQ(Boats().FindBoat(9), nullptr);
}

// The frame's camera: ashore and before the voyage the view follows the own character; at sea the
// captain's character stands where the sailing ship is, and a crew member's view rides with the boarded
// ship, wherever the own character was left.
TEST_F(ShipMessagesTest, AtSeaTheViewFollowsTheHelmOrTheBoardedShip) {
    struct Case {
        const char* who;
        int32_t shipId;
    };
    for (const Case& c : {Case{"captain", SmOwnId}, Case{"crew", 9}}) {
        SCOPED_TRACE(c.who);
        Made<Tzor_MapCtrl> map;
        map->SetMapSize(12800, 9600);
        Tzor_Man& own = *men->OwnCharacter();
        own.x = 1000;
        own.y = 1200;
        std::string board;
        bytes::PutI32(board, c.shipId);
        board += '\x03';
        board += '\x00';
        HandleShipMessage(SmBody(30, board));
        std::string move;
        bytes::PutI32(move, c.shipId);
        for (uint16_t v : {30100, 30000, 0, 4000, 5000, 4800, 5000}) bytes::PutU16(move, v);
        move += '\x06';
        HandleShipMessage(SmBody(27, move));
        FrameTick += 20;
        scene->Tick();
        // The followed point is kept with its fixed fraction (+0.3, +0.6).
        EXPECT_EQ(std::lround(map->focusX - 0.3f), 1000) << "before the voyage the own character leads";
        EXPECT_EQ(std::lround(map->focusY - 0.6f), 1200);

        HandleShipMessage(SmBody(25, std::string(1, '\x01')));
        for (int i = 0; i < 10; ++i) {
            FrameTick += 100;
            scene->Tick();
        }
        scene->Tick();  // the view follows the ship from the frame after its step
        const TDask_Boat& ship = *Boats().boardedShip;
        EXPECT_GT(ship.x, 4000) << "the ship sailed on";
        EXPECT_EQ(std::lround(map->focusX - 0.3f), ship.x);
        EXPECT_EQ(std::lround(map->focusY - 0.6f), ship.y);
        EXPECT_EQ(own.x, c.shipId == SmOwnId ? ship.x : 1000) << "only the captain's character goes with its ship";
        destroy<TDask_CtrlBoat>();
        destroy<TDask_BoatManager>();
    }
}

// On the deck the view runs ahead to where the own character walks, not to the ship or the helm.
TEST_F(ShipMessagesTest, OnDeckTheViewFollowsTheWalkDestination) {
    seatest::DeckScenes decks;
    Made<Tzor_MapCtrl> map;
    map->SetMapSize(12800, 9600);
    Tzor_Man& own = *men->OwnCharacter();
    own.x = 4000;
    own.y = 5000;
    std::string board;
    bytes::PutI32(board, SmOwnId);
    board += '\x03';
    board += '\x00';
    HandleShipMessage(SmBody(30, board));
    HandleShipMessage(SmBody(25, std::string(1, '\x01')));
    Boats().boardedShip->pointer.Click();
    ASSERT_TRUE(Boats().onDeck);
    own.displayX = 900;
    own.displayY = 700;
    own.WalkDisplayTo(1300, 500);
    FrameTick += 20;
    scene->Tick();
    EXPECT_EQ(std::lround(map->focusX - 0.3f), 1300);
    EXPECT_EQ(std::lround(map->focusY - 0.6f), 500);
}

// Work at sea that the player started on the deck goes on when the ship sets out again (after the crew
// changed, say): the sailor is put back on the deck, the tool's next cycle works the same spot and the
// pointer shows the work pointer. Without the stage's automatic work of kind 4 the ship only sets out.
TEST_F(ShipMessagesTest, WorkAtSeaStartsAgainWhenTheShipSetsOut) {
    fixtures::TempDataRoot root;
    seatest::WriteDeckScenes(root);
    Made<TQuen_SceneHandle> scenes;
    Made<Tzor_MapCtrl> map;
    fixtures::WriteBattleArt(root.path());
    // The deck fires' two strips (one 1 x 1 frame each is enough to make them).
    const std::vector<uint16_t> firePalette{0, 0xF800};
    const std::vector<uint8_t> fireIndex{1};
    const std::string fireStrip = fixtures::RlePictureEntry(1, 1, 0, 0, firePalette, fireIndex);
    fixtures::WriteMrg(root.path() / "pic" / "DaskShip.mrg", {{"Ammu02", fireStrip}, {"Ammu03", fireStrip}});
    for (const bool working : {true, false}) {
        SCOPED_TRACE(working ? "working at sea" : "not working");
        Made<Tzor_Cursor> cursor;
        Made<Tzor_ItemTable> items;
        // The two deck-work pointers, the rod's and the net's.
        const fixtures::PointerFileRoot pointerFiles{{"cursor\\cur14_02.ani", "cursor\\cur43_01.ani"}, root.path()};
        // The stage keeps the copy the role hands it; the pointer's own mode follows the role's work.
        ScriptedRoleHost roleHost;
        ScriptedHelperHost helperHost;
        std::pair<uint8_t, uint16_t> stageWork{0, 0};
        int32_t pointerMode = 0;
        std::function<void()> pick;
        std::vector<std::pair<int32_t, int32_t>> worked;
        roleHost.copyAutoWorkToStage = [&](const Tzor_Role& r, bool clear) {
            stageWork = clear ? std::pair<uint8_t, uint16_t>{0, 0} : std::pair<uint8_t, uint16_t>{r.autoWorkKind, r.autoTool};
        };
        roleHost.pointerMode = [&] { return pointerMode; };
        roleHost.setPointerMode = [&](int32_t m) { pointerMode = m; };
        roleHost.armPickTarget = [&](std::function<void()> onClick) { pick = std::move(onClick); };
        roleHost.pointerMapPoint = [] { return std::pair<int32_t, int32_t>{1210, 930}; };
        roleHost.onBoat = [] { return true; };
        roleHost.tryWorkAt = [&](int32_t x, int32_t y, uint8_t, uint16_t, uint16_t) {
            worked.emplace_back(x, y);
            return true;
        };
        helperHost.stageAutoWork = [&] { return stageWork; };
        helperHost.startAutoWorkCycle = [&](int32_t mode) { return role->StartAutoWorkCycle(mode); };

        std::string board;
        bytes::PutI32(board, SmOwnId);
        board += '\x03';
        board += '\x00';
        RouteMessage(186, SmBody(30, board));
        RouteMessage(186, SmBody(25, std::string(1, '\x01')));
        ASSERT_TRUE(Boats().atSea);
        if (working) {
            // On deck with the net (a tool of the third bag page): the player points at the water and clicks.
            items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(45010, "net", 35, 10, 1, 0)));
            ASSERT_GE(role->AddItem(45010, 0, 0, 1), 0);
            role->BeginToolWork(45010, 0, 1);
            pointerMode = 21;
            ASSERT_TRUE(pick);
            pick();
            ASSERT_EQ(stageWork.first, 4);
        }
        // The voyage ends and the ship sets out again.
        RouteMessage(186, SmBody(25, std::string(1, '\x02')));
        // Boarded again with one mast part of 100 durability, then hit down to 20: the ship is damaged.
        RouteMessage(186, SmBody(30, board + bytes::Of({4, 16, 100})));
        std::string hit;
        bytes::PutI32(hit, SmOwnId);
        bytes::PutU16(hit, 20);
        RouteMessage(186, SmBody(53, hit));
        ASSERT_TRUE(Boats().damaged);
        cursor->LoadPicture(22, "cursor\\cur14_02.ani");  // so the setting out must load the net's anew
        RouteMessage(186, SmBody(25, std::string(1, '\x01')));
        ASSERT_TRUE(Boats().atSea);
        // Going on deck by the work taken up again places the damaged deck's fires, as a click would.
        EXPECT_EQ(Boats().damageFiresShown, working);
        if (working) {
            EXPECT_TRUE(Boats().onDeck);
            ASSERT_EQ(worked.size(), 2u) << "the click, then the cycle the setting out starts";
            EXPECT_EQ(worked[1], (std::pair<int32_t, int32_t>{1210, 930}));
            EXPECT_EQ(role->workProgress, 5);
            EXPECT_EQ(cursor->mode, 22);
            EXPECT_EQ(pointerFiles.In(cursor->pictures, 22), "cursor\\cur43_01.ani");
        } else {
            EXPECT_FALSE(Boats().onDeck);
            EXPECT_TRUE(worked.empty());
            EXPECT_EQ(cursor->mode, 11);
        }
        RouteMessage(186, SmBody(25, std::string(1, '\x02')));
        destroy<TDask_CtrlBoat>();
        destroy<TDask_BoatManager>();
    }
}

// The spouse pick after the own heart display: at sea the distance is taken between the two ships, as
// the ship records and moves place them, not between the characters' places on the map, which stay
// where each boarded.
struct SpouseAtSea : ShipMessagesTest {
    static constexpr int32_t Spouse = 801;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_Cursor> cursor;
    Made<Tzor_CommandForm> panel;

    void TearDown() override {
        if (auto* boat = find<TDask_CtrlBoat>()) windows->RemoveForm(boat);
        ShipMessagesTest::TearDown();
    }
    static std::string Move(int32_t id, uint16_t x, uint16_t y) {
        std::string move;
        bytes::PutI32(move, id);
        for (uint16_t v : {uint16_t{30000}, uint16_t{30000}, uint16_t{0}, x, y, x, y}) bytes::PutU16(move, v);
        return SmBody(27, move + '\x00');
    }
};

TEST_F(SpouseAtSea, TheDistanceIsTakenBetweenTheShips) {
    role->id = SmOwnId;
    role->SetAttribute(67, Spouse);
    players->GetPlayer(players->AddPlayer(SmOwnId))->figure = 0x01;
    players->GetPlayer(players->AddPlayer(Spouse))->figure = 0x81;
    Tzor_Man& own = *men->OwnCharacter();
    own.x = own.y = 1000;
    Tzor_Man& spouse = *men->GetMan(men->AddMan(Spouse));
    // The own ship is boarded where the own character stands and sails off; the spouse's ship comes
    // into view.
    std::string board;
    bytes::PutI32(board, SmOwnId);
    board += '\x03';
    board += '\x00';
    RouteMessage(186, SmBody(30, board));
    RouteMessage(186, Move(SmOwnId, 5000, 5000));
    RouteMessage(186, SmBody(60, SmShip60(Spouse, 1, "", 100, 100, 7000, 7000)));
    ASSERT_EQ(spouse.ship, Spouse);
    ASSERT_EQ(role->shipId, SmOwnId);

    struct Case {
        const char* name;
        int32_t spouseX, spouseY;       // the spouse's place on the map
        uint16_t shipX, shipY;          // the spouse's ship
        const char* notice;
    };
    const Case cases[] = {
        {"the ships side by side, the characters apart", 3000, 3000, 5085, 5040, "爱的讯息已送出，请耐心等候"},
        {"the characters side by side, the ships apart", 1010, 1000, 5400, 5000, "距离太远"},
        {"the ships near, outside the circle", 5000, 5000, 5000, 5041, "对方要站在圈圈内"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spouse.x = c.spouseX;
        spouse.y = c.spouseY;
        RouteMessage(186, Move(Spouse, c.shipX, c.shipY));
        Sent();
        // The own heart display arms the partner's pick; the click lands on the spouse.
        RouteMessage(190, bytes::Of({15}) + [] {
            std::string entry;
            bytes::PutI32(entry, SmOwnId);
            bytes::PutI32(entry, 0);
            return entry + '\x01';
        }());
        ASSERT_TRUE(cursor->pickArmed);
        scenepick::Click(Spouse);
        ASSERT_FALSE(notes.texts.empty());
        EXPECT_EQ(notes.texts.back(), c.notice);
        const auto sent = Sent();
        ASSERT_FALSE(sent.empty());
        if (std::string(c.notice) == "爱的讯息已送出，请耐心等候")
            EXPECT_EQ(sent.back(), bytes::Of({163, 9, Spouse & 0xFF, Spouse >> 8, 0, 0}));
        else
            EXPECT_EQ(sent.back(), bytes::Of({163, 11})) << "a refusal ends the affection";
    }
}

}  // namespace
