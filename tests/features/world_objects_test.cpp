// The world-object table: slots, placement and block tests, the messages that place and change camp
// fires, sand castles, the wish tree and work areas, the animation steps, and the roasting window's lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/world_objects_wiring.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "crafts/life_tools.h"
#include "crafts/windows/mirv_radar.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "features/events/feature_event_state.h"
#include "features/world/world_objects_actions.h"
#include "featurewin/dask_barbecue.h"
#include "handlers/routing.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/mrg_writer.h"
#include "support/solid_glyphs.h"
#include "support/picture_writer.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/objects/world_objects.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/shows/char_fire.h"
#include "world/shows/dask_letcharfire.h"
#include "world/shows/particle_system.h"
#include "world/zor_scene.h"

namespace world_objects_test {

constexpr int32_t WotOwnId = 5100, WotOtherId = 5200;

std::string Rec10(int32_t id, uint16_t x, uint16_t y, uint8_t variant, uint8_t state) {
    std::string s;
    bytes::PutI32(s, id);
    bytes::PutU16(s, x);
    bytes::PutU16(s, y);
    bytes::PutU8(s, variant);
    bytes::PutU8(s, state);
    return s;
}

std::string Area13(uint16_t item, int32_t owner, uint16_t area, uint16_t x, uint16_t y, uint8_t op) {
    std::string s;
    bytes::PutU16(s, item);
    bytes::PutI32(s, owner);
    bytes::PutU16(s, area);
    bytes::PutU16(s, x);
    bytes::PutU16(s, y);
    bytes::PutU8(s, op);
    return s;
}

std::string I32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

std::string U16s(std::initializer_list<uint16_t> v) {
    std::string s;
    for (uint16_t x : v) bytes::PutU16(s, x);
    return s;
}

struct WorldObjects : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_OrgManager> orgs;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_Role> role;
    Made<TDask_ItemNpcManager> table;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    // Wired as the client wires it: a click on an object and a work area taken back reach the features.
    void SetUp() override {
        WireWorldObjects();
        men->ownId = WotOwnId;
        scene->sceneNumber = 1201;
    }
    void TearDown() override { UnwireWorldObjects(); }
    // A player of the directory in an organisation of that name.
    void Member(int32_t player, uint16_t org, const std::string& orgName, const std::string& name = "p") {
        Tzor_Player* p = players->GetPlayer(players->AddPlayer(player));
        p->name = name;
        p->orgId = org;
        orgs->GetOrg(orgs->AddOrg(org))->name = orgName;
    }
    TDask_ItemNpc* Object(int32_t id, uint8_t kind) { return table->GetObject(table->FindObject(id, kind)); }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
};

TEST_F(WorldObjects, SlotsAndScanLimit) {
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(table->AddObject(100 + i, 1, 500, 500, 255, 0), i);
    table->RemoveObject(103, 1);
    EXPECT_EQ(table->ScanLimit(), 10);
    EXPECT_EQ(table->AddObject(200, 6, 900, 900, 1, 10), 3);  // the free slot is filled first
    EXPECT_EQ(table->ScanLimit(), 10);
    table->RemoveObject(108, 1);
    table->RemoveObject(109, 1);
    EXPECT_EQ(table->ScanLimit(), 8);  // one past the highest slot still used
    EXPECT_EQ(table->GetObject(2500), nullptr);
    EXPECT_EQ(table->GetObject(-1), nullptr);
    // Eight objects stand: the rest of the table fills, then nothing more is made.
    int32_t added = 0;
    while (added <= TDask_ItemNpcManager::Capacity && table->AddObject(9000 + added, 1, 0, 0, 255, 0) >= 0) ++added;
    EXPECT_EQ(added, TDask_ItemNpcManager::Capacity - 8);
    EXPECT_EQ(table->ScanLimit(), TDask_ItemNpcManager::Capacity);
}

// A castle placed at (500, 500) has its corner at (460, 354); its box is centred on (525, 419).
TEST_F(WorldObjects, PlacementBoxesAreHalfOpenAndStallsMayTouch) {
    table->AddObject(1, TDask_ItemNpc::Campfire, 425, 419, 255, 0);  // a camp fire takes no place
    table->AddObject(2, TDask_ItemNpc::Sandcastle, 500, 500, 1, 30);
    table->AddObject(3, TDask_ItemNpc::WorkArea, 2000, 2000, 1, 3);  // mining: box centred on (2005, 2008)
    table->AddStreetStall(4, 4000, 4000, 1, 0, {});                  // stall rectangle (3875, 3940)-(4125, 4070)
    struct Case {
        int32_t x, y;
        bool taken;
    } cases[] = {
        {425, 319, true},    {624, 419, true},  {625, 419, false}, {525, 519, false}, {525, 518, true},
        {1915, 1968, true},  {2095, 2008, false}, {2005, 2047, true}, {2005, 2048, false},
        {4250, 3900, false},  // the candidate's left edge meets the stall's right edge
        {4249, 3900, true},   {4000, 4070, false}, {4000, 4069, true}, {4000, 3790, false},
        {100, 100, false},
    };
    for (const Case& c : cases) EXPECT_EQ(table->IsPlaceTaken(c.x, c.y, 6), c.taken) << c.x << "," << c.y;
    EXPECT_EQ(table->ObjectAtPoint(525, 419), table->FindObject(2, TDask_ItemNpc::Sandcastle));
}

TEST_F(WorldObjects, OnlyTheBlocksAWorkAreaSetsBlockCells) {
    EXPECT_FALSE(table->BlockingOn());
    table->ApplyWorkAreaList(Area13(59340, WotOtherId, 7, 800, 800, 1));  // wood at (704, 580): block (49, 49)
    table->ApplyWorkAreaList(Area13(59520, WotOtherId, 8, 300, 300, 1));  // fishing sets no block
    table->ApplyWorkAreaList(Area13(59001, WotOtherId, 9, 1600, 1600, 1));
    EXPECT_TRUE(table->BlockingOn());
    struct Case {
        int32_t cx, cy;
        bool blocked;
    } cases[] = {
        {0, 0, false}, {4, 1, false},                                    // the map's corner is free
        {49, 49, true}, {53, 50, true}, {54, 49, false}, {49, 51, false}, {48, 49, false},
        {100, 100, true}, {97, 101, true}, {106, 102, true}, {96, 101, false},  // mining: (100,100) (97,101) (102,101)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table->IsOnWorkAreaBlock(c.cx, c.cy), c.blocked) << c.cx << "," << c.cy;
        EXPECT_EQ(table->IsCellInFootprint(c.cx, c.cy), c.blocked);
    }
    const TDask_ItemNpc* wood = Object(7, TDask_ItemNpc::WorkArea);
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->State, 1);
    EXPECT_TRUE(wood->Variant == 3 || wood->Variant == 4);
    EXPECT_EQ(Object(8, TDask_ItemNpc::WorkArea)->State, 2);
    EXPECT_EQ(Object(9, TDask_ItemNpc::WorkArea)->State, 3);
    EXPECT_EQ(Object(9, TDask_ItemNpc::WorkArea)->Variant, 1);
}

TEST_F(WorldObjects, RemovingTheWorkedAreaStopsTheWorkFirst) {
    table->ApplyWorkAreaList(Area13(59001, WotOwnId, 9, 1600, 1600, 1));
    role->workZone = 9;
    table->ApplyWorkAreaList(Area13(59001, WotOwnId, 9, 1600, 1600, 2) + Area13(59001, WotOwnId, 44, 1, 1, 2));
    EXPECT_EQ(role->workZone, 0);
    EXPECT_EQ(Object(9, TDask_ItemNpc::WorkArea), nullptr);
    ASSERT_EQ(notes.texts.size(), 1u);  // an area that is not worked goes without a word
    EXPECT_EQ(notes.texts[0], "你的工作区已被回收了");
}

TEST_F(WorldObjects, CampfireStagesAndLightHours) {
    struct Case {
        uint8_t state, stage;
    } placed[] = {{0, 2}, {1, 3}, {2, 1}, {7, 2}};
    int32_t id = 1;
    for (const Case& c : placed) {
        table->AddObject(id, TDask_ItemNpc::Campfire, 100, 100, 255, c.state);
        EXPECT_EQ(Object(id, 1)->Stage, c.stage) << int(c.state);
        ++id;
    }
    table->SetCampfireState(1, 0);
    EXPECT_EQ(Object(1, 1)->Stage, 1);  // a later state 0 gives the smallest light
    table->SetCampfireState(1, 1);
    EXPECT_EQ(Object(1, 1)->Stage, 3);
    table->SetCampfireVariant(1, 0);
    EXPECT_EQ(Object(1, 1)->Variant, 255);
    for (int32_t h = 0; h < 12; ++h) EXPECT_EQ(IsCampfireLightHour(h), h <= 2 || h >= 10) << h;
    // A state-1 fire uses 48-pixel frames; frames step after 120 ms.
    TDask_ItemNpc& fire = *Object(1, 1);
    AnimateWorldObject(fire, 121);
    EXPECT_EQ(fire.Frame, 1);
    EXPECT_EQ(fire.SourceRect.left, 96);
    EXPECT_EQ(fire.SourceRect.bottom, 48);
    EXPECT_EQ(fire.SourceRect2.left, 144);
}

TEST_F(WorldObjects, SandcastleProgressAndFinishing) {
    Member(WotOwnId, 11, "ours");
    Member(WotOtherId, 12, "theirs", "builder");
    table->HandleSandcastleMessage(90, Rec10(WotOtherId, 500, 500, 2, 40) + Rec10(WotOwnId, 900, 900, 1, 90));
    TDask_ItemNpc& castle = *Object(WotOtherId, 6);
    EXPECT_EQ(castle.Name, "theirs");
    EXPECT_EQ(castle.Stage, 2);
    table->HandleSandcastleMessage(91, I32(WotOtherId) + std::string(1, char(35)));
    EXPECT_TRUE(castle.Weak);
    EXPECT_EQ(castle.ShownNumber, -5);
    EXPECT_FALSE(castle.Busy);
    table->HandleSandcastleMessage(91, I32(WotOwnId) + std::string(1, char(100)));
    EXPECT_FALSE(Object(WotOwnId, 6)->Busy);  // the own organisation's castle waits for the server's word
    table->HandleSandcastleMessage(91, I32(WotOtherId) + std::string(1, char(100)));
    EXPECT_TRUE(castle.Busy);
    EXPECT_EQ(castle.Stage, 6);
    table->RemoveObject(WotOtherId, 6);
    ASSERT_NE(Object(WotOtherId, 6), nullptr);  // a finishing castle stays until its animation ends
    uint32_t now = 0;
    for (int step = 0; step < 8 && Object(WotOtherId, 6); ++step) AnimateWorldObject(*Object(WotOtherId, 6), now += 81);
    ASSERT_NE(Object(WotOtherId, 6), nullptr);
    AnimateWorldObject(*Object(WotOtherId, 6), now += 81);
    EXPECT_EQ(Object(WotOtherId, 6), nullptr);

    table->HandleSandcastleMessage(95, I32(WotOwnId) + I32(1234));
    EXPECT_TRUE(Object(WotOwnId, 6)->Busy);
    ASSERT_EQ(notes.chatLines.size(), 1u);
    EXPECT_EQ(notes.chatLines[0], "<沙堡讯息>p堆好沙堡，目前组织累计沙堡数为12个");
}

TEST_F(WorldObjects, CastleNumberRisesAndGoes) {
    table->AddObject(1, TDask_ItemNpc::Sandcastle, 500, 500, 1, 30);
    table->UpdateProgress(6, 1, 100, 52);
    TDask_ItemNpc& castle = *Object(1, 6);
    EXPECT_EQ(castle.ShownNumber, 22);
    uint32_t now = 0;
    for (int i = 0; i < 40; ++i) AnimateWorldObject(castle, now += 81);
    EXPECT_EQ(castle.RiseOffset, 40);
    AnimateWorldObject(castle, now += 81);
    EXPECT_EQ(castle.ShownNumber, 0);
    EXPECT_EQ(castle.RiseOffset, 0);
}

TEST_F(WorldObjects, WishTreeSecondsAndWishes) {
    struct Case {
        uint16_t seconds;
        int32_t shown;
    } cases[] = {{0, 301}, {12, 12}, {700, 700}, {65535, 65535}};
    for (const Case& c : cases) {
        TDask_ItemNpcManager fresh;
        fresh.AddWishTree(U16s({1201, 400, 600, c.seconds}));
        const TDask_ItemNpc* tree = fresh.GetObject(fresh.FindObject(1201, 3));
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->ShownNumber, c.shown) << c.seconds;
        EXPECT_EQ(tree->X, 290);
        EXPECT_EQ(tree->Y, 310);
    }
    table->ShowWish(I32(WotOwnId) + "hi");  // no tree on this map: not even the chat line
    EXPECT_TRUE(notes.chatLines.empty());

    table->AddWishTree(U16s({1201, 400, 600, 0}));
    Made<Tzor_ItemTable> items;
    items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(58108, "wish", 30, 200, 1)));
    role->AddItem(58108, 0, 0, 200);
    auto held = [&] {
        int32_t n = 0;
        for (int32_t p = 1; p <= Tzor_Role::Pages; ++p)
            for (const InventorySlot& slot : role->Page(p).slots) n += slot.item == 58108;
        return n;
    };
    ASSERT_EQ(held(), 1);
    Member(WotOtherId, 12, "x", "other");
    Made<TParticleSystem> particles;
    fixtures::SolidGlyphsScope glyphs;
    table->ShowWish(I32(WotOtherId) + "peace");
    EXPECT_EQ(held(), 1);  // another player's wish leaves the own wish item alone
    EXPECT_EQ(Object(1201, 3)->ShownNumber, 1);
    table->ShowWish(I32(WotOwnId) + "luck");
    EXPECT_EQ(held(), 0);
    ASSERT_EQ(notes.chatLines.size(), 2u);
    EXPECT_EQ(notes.chatLines[0], "<圣诞心愿>other:peace");
    // Each wish is written over the tree by a text firework of its own colour, 8 rockets with it.
    EXPECT_EQ(particles->Count(), 2 * 8);
    int32_t shows = 0;
    for (const auto& show : TheCharFireSlots().slots) {
        if (!show) continue;
        ++shows;
        EXPECT_EQ(show->type, 1);
        EXPECT_GE(show->colour, 1);
        EXPECT_LE(show->colour, 6);
        // the tree's x + 85 + 0..29, less the small show's 185 to its base
        EXPECT_GE(show->baseX, 290 + 85 - 185);
        EXPECT_LT(show->baseX, 290 + 85 + 30 - 185);
    }
    EXPECT_EQ(shows, 2);
    TheCharFireSlots().Clear();
}

TEST_F(WorldObjects, LightChaseRunsBothWays) {
    table->LitLights = {38};
    table->ChaseDirection = 1;
    table->ChaseRunning = true;
    table->StepLightChase();
    EXPECT_EQ(table->LitLights, (std::vector<int32_t>{39, 40, 41}));
    table->LitLights = {40};
    table->StepLightChase();
    EXPECT_FALSE(table->ChaseRunning);
    table->LitLights = {1};
    table->ChaseDirection = 2;
    table->ChaseRunning = true;
    table->StepLightChase();
    EXPECT_FALSE(table->ChaseRunning);
}

// The own character 100 pixels from the fire's point asks to open its grill; 101 pixels is too far; a fire
// without a grill, or a click outside the fire's 96 x 96 box, asks nothing.
TEST_F(WorldObjects, CampfireClickByDistanceAndGrill) {
    Made<Tzor_MapCtrl> map;
    Made<Tzor_MenuHandler> windows;
    Made<FeatureEventState> events;
    Tzor_Man& own = *men->GetMan(men->AddMan(WotOwnId));
    table->AddObject(77, TDask_ItemNpc::Campfire, 1000, 1000, 1, 0);  // corner (948, 924), point (1000, 1000)
    table->AddObject(78, TDask_ItemNpc::Campfire, 2000, 2000, 255, 0);
    map->viewX = 900, map->viewY = 900;
    windows->pointerX = 60, windows->pointerY = 60;  // inside the first fire's box
    struct Case {
        int32_t ownX, ownY;
        bool asks;
        const char* notice;
    } cases[] = {{1100, 1000, true, nullptr}, {1101, 1000, false, "距离太远"}, {1060, 1080, true, nullptr},
                   {1071, 1071, true, nullptr},  // 100.4: the whole part counts
                   {1072, 1072, false, "距离太远"}};
    for (const Case& c : cases) {
        own.SetX(c.ownX);
        own.SetY(c.ownY);
        notes.texts.clear();
        Object(77, 1)->Click();
        const auto sent = Sent();
        EXPECT_EQ(sent.size(), c.asks ? 1u : 0u) << c.ownX << "," << c.ownY;
        if (c.asks && !sent.empty()) { EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 18); }
        EXPECT_EQ(notes.texts.empty() ? std::string() : notes.texts[0], c.notice ? c.notice : "");
    }
    EXPECT_EQ(events->chosenCampfireId, 77);
    windows->pointerX = 160;  // outside the box
    own.SetX(1000);
    Object(77, 1)->Click();
    EXPECT_TRUE(Sent().empty());
    own.SetX(2000), own.SetY(2000), map->viewX = 1900, map->viewY = 1900, windows->pointerX = 60;
    Object(78, 1)->Click();  // no grill: nothing to open
    EXPECT_TRUE(Sent().empty());
    RoastPointerClick(*Object(78, 1));  // someone else's fire
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(notes.texts.back(), "不是自个儿的营火堆");
}

// A click on the own work area asks the server for its workers (160/7 with the area); while the workers
// window the answer opened is up, a further click asks nothing, and once it closes the click asks again.
TEST_F(WorldObjects, OwnWorkAreaAsksForItsWorkersOnlyWhileTheirWindowIsClosed) {
    Made<Tzor_MapCtrl> map;
    Made<Tzor_MenuHandler> windows;
    Made<Tmirv_HighLevelSkill> skill;
    WireLifeTools();  // the crafts wiring tells whether the workers window is open
    struct Unwire {
        ~Unwire() { UnwireLifeTools(); }
    } unwire;
    Tzor_Man& own = *men->GetMan(men->AddMan(WotOwnId));
    own.SetX(1000), own.SetY(1000);
    role->SetAttribute(22, 100);  // essence enough to work
    table->ApplyWorkAreaList(Area13(59340, WotOwnId, 9, 1000, 1000, 1));
    TDask_ItemNpc* area = Object(9, TDask_ItemNpc::WorkArea);
    ASSERT_NE(area, nullptr);
    map->viewX = 900, map->viewY = 900;
    windows->pointerX = 100, windows->pointerY = 100;
    const std::string ask = std::string("\xA0\x07") + U16s({9});
    area->Click();
    EXPECT_EQ(Sent(), std::vector<std::string>{ask});
    EXPECT_EQ(skill->workerObject, 9);
    // The server's answer opens the workers window.
    ASSERT_TRUE(DispatchGuarded(189, std::string("\x09") + U16s({9})));
    Tmirv_PermitWorkerForm* workers = find<Tmirv_PermitWorkerForm>();
    ASSERT_NE(workers, nullptr);
    EXPECT_TRUE(workers->visible);
    skill->workerObject = 0;
    area->Click();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(skill->workerObject, 0);  // nothing stored for a request not sent
    workers->Close();
    windows->ProcessQueues();
    area->Click();
    EXPECT_EQ(Sent(), std::vector<std::string>{ask});
}

// A picture the archive lacks, or one whose entry is damaged, stays missing: nothing else is read for it.
TEST_F(WorldObjects, MissingPicturesStayMissing) {
    const std::vector<uint16_t> palette{0, 0xF800};
    const std::vector<uint8_t> dots{0, 1, 1, 0};
    auto archive = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"bfire", fixtures::RlePictureEntry(2, 2, 0, 0, palette, dots)},
                                                               {"mfire", "broken"},
                                                               {"sfire", fixtures::RlePictureEntry(2, 2, 0, 0, palette, dots)}}));
    std::unique_ptr<Tzor_Mem8bit> found, damaged, absent;
    TDask_ItemNpcManager::LoadPicture(*archive, found, "bfire");
    TDask_ItemNpcManager::LoadPicture(*archive, damaged, "mfire");
    TDask_ItemNpcManager::LoadPicture(*archive, absent, "gpig");
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->KeyFlag);
    EXPECT_EQ(found->Width, 2);
    EXPECT_EQ(damaged, nullptr);
    EXPECT_EQ(absent, nullptr);
}

TEST_F(WorldObjects, RoastingRefusesWhatCannotBeRoasted) {
    TDask_ItemNpcManager::SendRoast(7, 12345, 0, 1);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(notes.texts.size(), 1u);
    EXPECT_EQ(notes.texts[0], "此物品不能烤");
    TDask_ItemNpcManager::SendRoast(7, 44051, 3, 1);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0x98);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 20);
}

struct RoastingWindow : WorldObjects {
    Made<Tzor_MenuHandler> manager;
    void TearDown() override {
        if (auto* w = find<TDask_Barbecue>()) {
            if (manager->IsRegistered(w)) manager->RemoveForm(w);
            delete w;
        }
        WorldObjects::TearDown();
    }
    void Food(uint16_t item, uint8_t state = 0) {
        BagPage& page = role->Page(4);
        page.slots[static_cast<size_t>(page.length)] = InventorySlot{item, 0, 1, 1, state, 0};
        page.count = ++page.length;
    }
};

TEST_F(RoastingWindow, GridRowsAvailabilityAndTheTenItemLimit) {
    table->AddObject(WotOwnId, TDask_ItemNpc::Campfire, 500, 500, 1, 0);
    for (uint16_t i = 0; i < 12; ++i) Food(static_cast<uint16_t>(44051 + i));
    Food(30001);      // not food: not listed
    Food(44252, 19);  // in use: listed, not shown
    auto& w = FormInstance<TDask_Barbecue>();
    w.Open({}, WotOwnId);
    EXPECT_EQ(w.RoastableCount, 13);
    EXPECT_EQ(w.MaxRow, 2);
    EXPECT_EQ(w.Roastables[12].availability, TDask_Barbecue::NotAvailable);
    w.PutOnGrill(0);
    EXPECT_EQ(w.Roastables[0].availability, TDask_Barbecue::Requested);
    EXPECT_EQ(Sent().size(), 1u);
    w.SetGrillList(std::vector<uint16_t>(10, 44051));
    w.PutOnGrill(1);
    EXPECT_EQ(w.Roastables[1].availability, TDask_Barbecue::Available);  // a full grill takes nothing
    EXPECT_TRUE(Sent().empty());
    w.RemoveGrillItem(44999);
    EXPECT_EQ(w.GrillItems.size(), 10u);
    // Spot 1's box is (242, 142)-(286, 186) on the screen: 20 pixels below it is no spot.
    EXPECT_EQ(w.GrillSpotAt(242, 142), 0);
    EXPECT_EQ(w.GrillSpotAt(285, 185), 0);
    EXPECT_EQ(w.GrillSpotAt(264, 206), -1);
    // Rows past the 310 records show no cell.
    w.FirstRow[4] = 62;
    for (const TDask_BarbeImage* cell : w.cells) EXPECT_EQ(cell->Slot(), -1);
}

// The window goes with its camp fire: the table's frame closes it, which tells the server.
TEST_F(RoastingWindow, ClosesWhenItsFireGoes) {
    table->AddObject(WotOwnId, TDask_ItemNpc::Campfire, 500, 500, 1, 0);
    FormInstance<TDask_Barbecue>().Open({}, WotOwnId);
    table->Tick(1000);
    EXPECT_TRUE(Sent().empty());
    table->RemoveObject(WotOwnId, TDask_ItemNpc::Campfire);
    table->Tick(1020);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 19);
    table->Tick(1040);  // until the window is freed, later frames close nothing more
    EXPECT_TRUE(Sent().empty());
}

TEST_F(RoastingWindow, EmptyBagHasOneRow) {
    auto& w = FormInstance<TDask_Barbecue>();
    w.Open({44051, 44052}, 99);
    EXPECT_EQ(w.MaxRow, 0);
    EXPECT_EQ(w.CampfireSlot, -1);
    EXPECT_EQ(w.GrillNames.size(), 2u);
}

}  // namespace world_objects_test
