/*
 * Feeds hand-built scene messages to the handlers and checks what they change in the shared
 * managers and windows, and what they send. Two fixtures split the work: SceneEntry starts with
 * the game stage's session and windows already built, while EnterWorld starts at the login stage
 * and lets HandleEnterWorld build them. Managers are reached through the global registry (make,
 * the, find, destroy), so whatever a test makes outside its fixture it must also destroy.
 * FrameTick is set to a fixed value in each SetUp, which is why times can be compared exactly.
 * Outgoing messages collect in the fake link until TakeOutgoing removes them, so tests drain it
 * before the step they want to observe.
 */
#include "scene_fixture.h"

#include "app/game_session.h"
#include "app/game_windows.h"
#include "app/scene_host.h"
#include "app/role_host.h"
#include "app/scene_wiring.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/notices.h"
#include "base/settings.h"
#include "housing/mirv_homehandle.h"
#include "events/windows/rald_warkind19form.h"
#include "trade/windows/mirv_importantmes.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_noteform2.h"
#include "hud/zor_sysform.h"
#include "artwin/zor_infoform.h"
#include "artwin/zor_infoform2.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "handlers/routing.h"
#include "sea/ammunition_manager.h"
#include "sea/dask_boatmanager.h"
#include "sea/transport/cart_manager.h"
#include "world/shows/guess_lights.h"
#include "itemwin/zor_itemform.h"
#include "itemwin/zor_iteminfoform.h"
#include "shell/zor_stagectrl.h"
#include "support/event_writer.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/worldmap_writer.h"
#include "world/vosk_draw.h"
#include "world/world_terrain.h"
#include "world/zor_mapctrl.h"
#include "support/test_stage_host.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"
#include "world/kept_mount.h"
#include "world/map_names.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_followers.h"
#include "world/scene_host.h"

using namespace scenetest;

namespace {

// The body of a scene entry is 7 bytes: scene, x and y as u16, then one byte of direction. The
// message type is not part of it, so the same string serves HandleSceneEntry and RouteMessage(8,
// ...).
std::string Entry(uint16_t s, uint16_t x, uint16_t y, uint8_t dir) {
    std::string b;
    for (uint16_t v : {s, x, y}) bytes::PutU16(b, v);
    bytes::PutU8(b, dir);
    return b;
}

// The scene bench with the game windows built, as the game stage has them, and the request builder.
struct SceneEntry : SceneBench {
    WireFakeLink link;
    void SetUp() override {
        SceneBench::SetUp();
        make<Tzor_Commute>(link.Factory());
        make<Tzor_MsgSender>();
        make<Tzor_MenuHandler>();
        // Comes last because the windows are registered with the Tzor_MenuHandler; TearDown goes
        // the opposite way and frees them while the handler still exists.
        BuildGameWindows();
    }
    void TearDown() override {
        FreeGameWindows();
        destroy<Tzor_MenuHandler>();
        destroy<Tzor_MsgSender>();
        destroy<Tzor_Commute>();
        SceneBench::TearDown();
    }
    // A window that was not made counts as not shown, so a false result does not prove that the
    // window exists.
    bool Shown(Tzor_GrBasic* w) { return w && w->visible; }
    // The stall commands (type 160) sent since the last call, by their sub-code.
    std::vector<uint8_t> StallCommands() {
        std::vector<uint8_t> out;
        // TakeOutgoing hands over the whole queue, so messages of other types are dropped here
        // too. The cast to uint8_t matters: with a signed char the byte 160 would read as -96 and
        // not match.
        for (const std::string& m : Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing())
            if (m.size() >= 2 && uint8_t(m[0]) == 160) out.push_back(uint8_t(m[1]));
        return out;
    }
};

TEST_F(SceneEntry, PutsTheOwnCharacterInTheNewSceneAndDropsTheOldOnes) {
    // Character 5 stands for the people of the old scene. The bench has made no own character yet,
    // so the entry itself must create number 77.
    HandleCharactersInView(ViewEntry(5, 1, 10, 10, "a"));
    the<Tzor_Role>().markedValue = 1;
    // pathIndex and sceneKind start at values the entry must change, so a reset that did not
    // happen would show up below.
    men().pathIndex = 3;
    scene().sceneKind = 2;
    HandleSceneEntry(Entry(640, 120, 130, 6));
    EXPECT_EQ(Man(5), nullptr);
    ASSERT_NE(Man(OwnId), nullptr);
    EXPECT_EQ(Man(OwnId)->mapNumber, 640);
    EXPECT_EQ(Man(OwnId)->x, 120);
    EXPECT_EQ(Man(OwnId)->direction, 6);
    // Only the bit of value 4 is tested; the other bits of markBits may hold anything.
    EXPECT_EQ(Man(OwnId)->markBits & 4, 4);
    EXPECT_EQ(men().pathIndex, -1);
    EXPECT_EQ(scene().sceneKind, 1);  // map 640 is an interior
    EXPECT_EQ(scene().sceneNumber, 640);
    EXPECT_EQ(scene().sceneLoading, 1);
    EXPECT_EQ(scene().sceneEntered, 1);
    EXPECT_EQ(the<Tzor_MenuHandler>().lastMoveTime, FrameTick);
    EXPECT_TRUE(StallCommands().empty());
    // Six of the seven bytes leave out the direction, and the short body must throw instead of
    // being read past its end.
    EXPECT_THROW(HandleSceneEntry(Entry(1, 1, 1, 1).substr(0, 6)), RangeError);
}

TEST_F(SceneEntry, WarScenesSwapTheControlPanelForTheWarWindow) {
    struct Case {
        uint16_t scene;
        bool war, panelsHidden;
    };
    // 17050 opens the war window and hides the four panels, while 17002 opens it and leaves them.
    // 640 comes last so that it also proves the way back: the war window closes and the control
    // form returns.
    for (Case c : {Case{17050, true, true}, Case{17002, true, false}, Case{640, false, false}}) {
        SCOPED_TRACE(c.scene);
        // The panels are shown again before each case, otherwise those hidden by 17050 would still
        // be hidden when 17002 expects them visible.
        for (auto* w : std::initializer_list<Tzor_GrBasic*>{find<Tzor_CommandForm>(), find<Tzor_ItemForm>(),
                                                           find<Tzor_InfoForm>(), find<Tzor_SysForm>()})
            the<Tzor_MenuHandler>().SetFormVisible(w, true);
        // A value other than 0 makes the reset visible. It is checked only for the scene without
        // war, where the control form is in use again.
        the<Tzor_ControlForm>().warValue = 9;
        HandleSceneEntry(Entry(c.scene, 1, 1, 0));
        EXPECT_EQ(Shown(find<Trald_Warkind_19_Form>()), c.war);
        EXPECT_EQ(Shown(find<Tzor_ControlForm>()), !c.war);
        EXPECT_EQ(Shown(find<Tzor_NoteForm2>()), !c.war);
        EXPECT_EQ(the<Tzor_ChannelPop>().left, c.war ? 510 : 160);
        EXPECT_EQ(Shown(find<Tzor_CommandForm>()), !c.panelsHidden);
        EXPECT_EQ(Shown(find<Tzor_ItemForm>()), !c.panelsHidden);
        EXPECT_EQ(Shown(find<Tzor_InfoForm>()), !c.panelsHidden);
        EXPECT_EQ(Shown(find<Tzor_SysForm>()), !c.panelsHidden);
        if (!c.war) {
            EXPECT_EQ(the<Tzor_ControlForm>().warValue, 0);
        }
    }
}

TEST_F(SceneEntry, SceneTimerStallsAndEffects) {
    // Scene 2496 starts the control form's timer at the current tick; entering 66 afterwards has
    // to put it back to 0.
    HandleSceneEntry(Entry(2496, 1, 1, 0));
    EXPECT_EQ(the<Tzor_ControlForm>().sceneTimer, FrameTick);
    the<Tzor_Role>().StoreAttr(60, 500);
    // Called only to empty the queue, so that the list compared below holds just what the entry to
    // scene 66 sends.
    StallCommands();
    RouteMessage(8, Entry(66, 1, 1, 0));
    EXPECT_EQ(the<Tzor_ControlForm>().sceneTimer, 0u);
    EXPECT_EQ(the<Tzor_Role>().Money(), 0u);
    // Comparing the whole list also proves that the stall command with sub-code 25 goes out once
    // and no other goes with it.
    EXPECT_EQ(StallCommands(), std::vector<uint8_t>{25});
    HandleSceneEntry(Entry(3345, 1, 1, 0));
    EXPECT_EQ(Man(OwnId)->effectItem, 10102);
}

// The race map 8119 keeps the ridden mount through the entry, in and out alike.
TEST_F(SceneEntry, TheRaceMapKeepsTheRiddenMount) {
    HandleSceneEntry(Entry(640, 1, 1, 0));
    // This reference is used after further entries, so the test relies on the own character
    // staying the same object across a scene change.
    Tzor_Man& own = *Man(OwnId);
    own.SetHorse(1);
    ASSERT_TRUE(own.horse);
    // The name identifies the mount: a fresh horse put in its place would not be called "Bay".
    own.horse->SetName("Bay");
    own.Mount();
    // The first pass enters the race map and the second leaves it for 640, with the horse and the
    // riding state checked after both.
    for (uint16_t to : {8119, 640}) {
        RouteMessage(8, Entry(to, 50, 60, 2));
        ASSERT_TRUE(own.horse) << to;
        EXPECT_EQ(own.horse->GetName(), "Bay") << to;
        EXPECT_TRUE(own.riding) << to;
        EXPECT_FALSE(TheKeptMount().kept) << "what was kept is given back at the entry";
    }
}

// The features that keep state per scene drop what belongs to the scene left behind.
TEST_F(SceneEntry, FeaturesDropTheStateOfTheSceneLeftBehind) {
    auto& skills = make<Tmirv_HighLevelSkill>();
    // Work in progress on object 77; the entry must bring it back to state 1 with kind and object
    // 0.
    skills.workState = 3;
    skills.workKind = 2;
    skills.workObject = 77;
    auto& carts = make<TDask_CartManager>();
    carts.BoardingPending = true;
    // No references are kept to these three, because the entry is expected to destroy them. The
    // cart manager and the skill object survive with cleared state and are destroyed at the end of
    // the test.
    make<TDask_GuessLightHandler>();
    make<TDask_AmmuManager>();
    make<TDask_BoatManager>();
    RouteMessage(8, Entry(640, 120, 130, 6));
    EXPECT_EQ(skills.workState, 1);
    EXPECT_EQ(skills.workKind, 0);
    EXPECT_EQ(skills.workObject, 0);
    EXPECT_FALSE(carts.BoardingPending);
    EXPECT_EQ(find<TDask_GuessLightHandler>(), nullptr) << "the riddle lanterns end";
    EXPECT_EQ(find<TDask_AmmuManager>(), nullptr) << "shots drop with the scene";
    EXPECT_EQ(find<TDask_BoatManager>(), nullptr) << "ashore the ship manager goes";
    destroy<TDask_CartManager>();
    destroy<Tmirv_HighLevelSkill>();
}

TEST_F(SceneEntry, AHouseFloorTakesTheEventObjectsOfItsStyleInPlaceOfTheSceneLeft) {
    TempDir dir;
    // The objects of the village and of the ground floors of style 1..6 with the small rooms.
    const auto one = [](const char* name) {
        // Each scene gets a single object in slot 0, so looking at that one slot is enough to tell
        // whose objects are loaded.
        return fixtures::PackedObjectEntry("Scene", {{.slot = 0, .x = 3, .y = 4, .npcNumber = 7, .name = name, .events = {0}}});
    };
    fixtures::WriteMrg(dir / "pic" / "NpcMrg3.mrg", {{fixtures::EventSceneKey(21001), one("Village")},
                                                     {fixtures::EventSceneKey(23001), one("Door")}});
    SetRoots(dir.path(), dir.path());
    // The array is made anew only after the file is written and the roots point at the temporary
    // directory, so it works from this test's data.
    destroy<TVosk_objArray>();
    TVosk_objArray& objects = make<TVosk_objArray>();
    InstallSceneHost();
    // The plot list the server sent: the house of style 2 on map 21001 with floors 23001 and 23002.
    Rmirv_EmptySpace plot;
    plot.map = 21001;
    plot.style = 2;
    plot.groundMap = 23001;
    plot.upperMap = 23002;
    the<Tmirv_homeHandle>().plotRecords = {plot};
    struct Case {
        uint16_t map;
        const char* object;
    } cases[] = {{21001, "Village"}, {23001, "Door"}, {23002, nullptr}, {21001, "Village"}};
    // The order matters. 21001 gives "Village", the ground floor 23001 gives "Door", and the upper
    // floor 23002 has no entry in the file, so "Door" must be gone and not linger. The last step
    // shows that the village objects come back.
    for (const Case& c : cases) {
        RouteMessage(8, Entry(c.map, 120, 130, 6));
        // An npcNumber of -1 marks a free slot, whose name is not looked at.
        const std::string shown = objects.At(0).npcNumber == -1 ? "" : objects.At(0).name;
        EXPECT_EQ(shown, c.object ? c.object : "") << c.map;
    }
    UninstallSceneHost();
}

// Entering a world map on a blocked walk cell moves the own character to its area's arrival spot and
// tells the server: the scene state 3, then a walk to the new point. A free arrival sends neither.
TEST_F(SceneEntry, ABlockedWorldArrivalMovesToTheAreaSpotAndIsReported) {
    TempDir dir;
    SetRoots(dir.path(), dir.path());
    fixtures::WriteWorldMapBase(dir.path(), fixtures::WorldMapBaseFiles({"Dirt1"}));
    fixtures::WorldMapWriter m(40, 30);
    // Cells are 48 units wide, so the arrival at (100, 110) falls in cell (2, 2): 100 / 48 and 110
    // / 48 both give 2. The map of 40 by 30 cells has room for the arrival cell (25, 21).
    m.BlockCell(2, 2);
    fixtures::WriteMapArchive(dir.path(), 7, {{"1000", m.Packed()}});
    MakeWorldTerrain();
    InstallSceneHost();
    // Whatever was sent during the setup is dropped, leaving only the messages of the entry.
    Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
    RouteMessage(8, Entry(1000, 100, 110, 6));
    // Area (0, 0) of map 1000 arrives at cell (25, 21).
    ASSERT_NE(Man(OwnId), nullptr);
    EXPECT_EQ(Man(OwnId)->x, 25 * 48);
    EXPECT_EQ(Man(OwnId)->y, 21 * 48);
    std::vector<std::string> sent;
    for (const std::string& out : Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing())
        if (!out.empty() && (uint8_t(out[0]) == 18 || uint8_t(out[0]) == 7)) sent.push_back(out);
    // The expected start of the walk message: type 7, the byte 1, then x 1200 and y 1008 as u16.
    std::string walk{char(7), char(1)};
    bytes::PutU16(walk, 25 * 48);
    bytes::PutU16(walk, 21 * 48);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], std::string({char(18), char(3)}));
    // Only the start is compared, since the message carries more after the point.
    EXPECT_EQ(sent[1].substr(0, walk.size()), walk);
    // The view is centred on the corrected point.
    EXPECT_GT(the<Tzor_MapCtrl>().viewX, 25 * 48 - 800);

    // (400, 400) lies in cell (8, 8), which is free, so the position stands as sent.
    RouteMessage(8, Entry(1000, 400, 400, 6));
    EXPECT_EQ(Man(OwnId)->x, 400);
    for (const std::string& out : Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing())
        EXPECT_TRUE(out.empty() || (uint8_t(out[0]) != 18 && uint8_t(out[0]) != 7)) << int(uint8_t(out[0]));
    // SceneEntry::TearDown knows nothing of the host, the walk finders, the drawing object or the
    // roots, so they are put back here, the roots while the temporary directory still exists.
    UninstallSceneHost();
    destroy<WalkFinders>();
    destroy<TVosk_Draw>();
    SetRoots(".", ".");
}

// Entering the world from the login stage: the stage controller, its game windows and scene managers
// wired as the client wires them.
struct EnterWorld : ::testing::Test {
    void SetUp() override {
        FrameTick = 2'000'000;
        SceneHooks() = SceneHandlerHooks{};
        make<Tzor_Commute>(link.Factory());
        make<Tzor_MenuHandler>();
        // The game stage builds and frees its windows and session through these callbacks, so they
        // are set before the stage controller is made.
        host.buildGameWindows = BuildGameWindows;
        host.freeGameWindows = FreeGameWindows;
        host.makeScene = StartGameSession;
        host.freeScene = EndGameSession;
        stage = &make<Tzor_StageCtrl>();
        WireSceneHandlers(*stage);
        stage->LeaveStage();  // to the login stage
        stage->ownCharacterId = OwnId;
        stage->nextStage = Tzor_StageCtrl::Game;
    }
    void TearDown() override {
        destroy<Tzor_StageCtrl>();
        // Called directly as well, whether or not the test reached the game stage: the test with
        // damaged entries ends at login with no session made.
        FreeGameWindows();
        EndGameSession();
        // SetUp does not make the message sender itself, but one exists by the time the tests use
        // it, so it is taken down here with the rest.
        destroy<Tzor_MsgSender>();
        destroy<Tzor_MenuHandler>();
        destroy<Tzor_Commute>();
        SceneHooks() = SceneHandlerHooks{};
        UninstallSceneHost();
        UninstallRoleHost();
    }
    static std::string Body(const std::string& block) {
        std::string b;
        bytes::PutI32(b, 4002);  // clock 4000, one unit of 75 s already gone
        return b + block;
    }
    WireFakeLink link;
    TestStageHost host;
    Tzor_StageCtrl* stage = nullptr;
};

TEST_F(EnterWorld, EntersTheGameStageWithItsWindowsAndTheOwnCharacter) {
    // The block is a bag of 12 bytes (a count and two entries of 5), 45 filler bytes of 5, the
    // short entry of 50 bytes, then the stats beginning with "rest".
    HandleEnterWorld(Body(StateBlock({501, 502}, 45, ShortEntry(1200, 64, 96, "hero"), "rest")));
    EXPECT_EQ(stage->currentStage, Tzor_StageCtrl::Game);
    auto& windows = the<Tzor_MenuHandler>();
    for (Tzor_GrBasic* w : std::initializer_list<Tzor_GrBasic*>{
             find<Tzor_NoteForm>(), find<Tzor_NoteForm2>(), find<Tzor_ControlForm>(), find<Tzor_CommandForm>(),
             find<Tzor_InfoForm>(), find<Tzor_InfoForm2>(), find<Tzor_ItemForm>(), find<Tzor_ItemInfoForm>(),
             find<Tzor_ChannelPop>(), find<Tmirv_ImportantMes>()}) {
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(windows.IsRegistered(w));
    }
    EXPECT_TRUE(find<Tzor_ControlForm>()->visible);
    // The item form is built and registered on entry but stays hidden, unlike the control form.
    EXPECT_FALSE(find<Tzor_ItemForm>()->visible);
    EXPECT_EQ(the<Tzor_ControlForm>().channelMode, 2);

    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    EXPECT_EQ(scene.clockValue, 4000);
    // The 4002 sent splits into a clockValue of 4000 and 2 units of 75,000 ticks, so the clock
    // started at 2,000,000 - 150,000 = 1,850,000.
    EXPECT_EQ(scene.clockStart, FrameTick - 2 * 75'000);
    EXPECT_EQ(scene.sceneNumber, 1200);
    EXPECT_EQ(scene.sceneLoading, 1);
    std::string clock;
    bytes::PutI32(clock, 5);
    // Of the two numbers in the clock message, the second is the one that becomes worldAge.
    bytes::PutI32(clock, 321);
    HandleClock(clock);
    EXPECT_EQ(stage->worldAge, 321);
    Tzor_Man* own = the<Tzor_ManManager>().OwnCharacter();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->id, OwnId);
    EXPECT_EQ(own->x, 64);
    EXPECT_EQ(own->y, 96);
    EXPECT_EQ(own->Player()->name, "hero");
    Tzor_Role& role = the<Tzor_Role>();
    EXPECT_EQ(role.id, OwnId);
    ASSERT_EQ(role.Page(1).length, 2);
    EXPECT_EQ(role.Page(1).slots[0].item, 501);
    // Two filler bytes of 5 read as a u16 give 0x0505. Nine items of 5 bytes end at index 9, so
    // the worn items are counted from 1.
    EXPECT_EQ(role.equipment[9].item, 0x0505);  // the 45 bytes are the nine worn items
    // Attribute 21 is read from the first two stats bytes, low byte first: 'r' is 0x72 and 'e' is
    // 0x65, giving 0x6572.
    EXPECT_EQ(role.Attr(21), 'r' | 'e' << 8);
}

TEST_F(EnterWorld, TheStagesOneRoleKeepsWhatTheEntryFilledThroughSceneChanges) {
    // The wiring makes no role: the game stage's session makes the one the entry fills.
    EXPECT_EQ(find<Tzor_Role>(), nullptr);
    HandleEnterWorld(Body(StateBlock({501, 502}, 45, ShortEntry(1200, 64, 96, "hero"), "rest")));
    Tzor_Role* role = find<Tzor_Role>();
    ASSERT_NE(role, nullptr);
    // The entry message does not set this to 3, so finding the 3 later shows that the role was
    // neither remade nor refilled.
    role->quizEventFlag = 3;
    HandleSceneEntry(Entry(640, 120, 130, 6));
    HandleSceneReady("");
    HandleSceneEntry(Entry(1200, 64, 96, 2));
    EXPECT_EQ(find<Tzor_Role>(), role);
    EXPECT_EQ(role->id, OwnId);
    EXPECT_EQ(role->Page(1).slots[1].item, 502);
    EXPECT_EQ(role->Attr(21), 'r' | 'e' << 8);
    EXPECT_EQ(role->quizEventFlag, 3);
    // Leaving the game stage frees it with the other managers; the stage's next entry makes one anew.
    stage->nextStage = Tzor_StageCtrl::Game;
    HandleEnterWorld(Body(StateBlock({}, 45, ShortEntry(1200, 64, 96), "")));
    ASSERT_NE(find<Tzor_Role>(), nullptr);
    // The pointer is not compared, as a new role could land at the old address; the cleared flag
    // and the empty page prove that it is new.
    EXPECT_EQ(find<Tzor_Role>()->quizEventFlag, 0);
    EXPECT_EQ(find<Tzor_Role>()->Page(1).length, 0);
}

TEST_F(EnterWorld, ADamagedEntryLeavesTheStageAsItWas) {
    // Three ways to be too short: the first block is cut at byte 90, inside the short entry that
    // runs from byte 52 to 102; the second claims 65535 bag items but carries only 200 bytes; the
    // third ends within the u16 count.
    for (std::string block : {StateBlock({501}, 45, ShortEntry(1, 1, 1), "").substr(0, 90),
                              std::string("\xFF\xFF", 2) + std::string(200, '\0'), std::string("\x01", 1)}) {
        EXPECT_THROW(HandleEnterWorld(Body(block)), RangeError);
        // The body has to be read in full before the stage changes. A stage switched first would
        // leave a half-filled session behind, which the missing scene controller rules out.
        EXPECT_EQ(stage->currentStage, Tzor_StageCtrl::Login);
        EXPECT_EQ(find<Tzor_SceneCtrl>(), nullptr);
    }
}

TEST_F(EnterWorld, SceneReadyFinishesTheChangeOnce) {
    HandleEnterWorld(Body(StateBlock({}, 45, ShortEntry(1200, 64, 96), "")));
    Tzor_CommuteTestView link(the<Tzor_Commute>());
    link.TakeOutgoing();
    const std::string option = bytes::Of({36, 5, 1}), ready = "r", state = bytes::Of({18, 3});
    Tzor_Man& own = *the<Tzor_ManManager>().OwnCharacter();
    std::string walk = bytes::Of({7, 1});
    bytes::PutU16(walk, 64);
    bytes::PutU16(walk, 96);
    bytes::PutU8(walk, own.direction);
    // The own character follows a walking group it does not lead: it reports its place, even the one
    // it last walked to (the ready message forgets the last walk target).
    the<Tzor_MsgSender>().SendWalkTo(64, 96, own.direction);
    link.TakeOutgoing();
    // Any leader other than the own id 77 makes the character a follower.
    own.groupLeader = 5;
    the<Tzor_Role>().cappedValue = 900;
    the<Tzor_Role>().workMark = 1;
    RouteMessage(49, "");
    // The ready message caps the value: 900 comes down to 750.
    EXPECT_EQ(the<Tzor_Role>().cappedValue, 750);
    EXPECT_EQ(the<Tzor_Role>().workMark, 0);
    EXPECT_EQ(the<Tzor_SceneCtrl>().sceneLoading, 0);
    std::vector<std::string> sent = link.TakeOutgoing();
    ASSERT_EQ(sent.size(), 4u);
    // The order is part of the check: the option, the ready message, the scene state, and last the
    // walk.
    EXPECT_EQ(sent[0], option);
    EXPECT_EQ(sent[1], ready);
    EXPECT_EQ(sent[2], state);
    EXPECT_EQ(sent[3].substr(0, walk.size()), walk);
    // sceneLoading is 0 by now, so a repeated ready message sends nothing.
    RouteMessage(49, "");
    EXPECT_TRUE(link.TakeOutgoing().empty());

    // A leader sends no scene state or walk.
    the<Tzor_SceneCtrl>().ChangeScene(1201);
    own.groupLeader = OwnId;
    RouteMessage(49, "");
    EXPECT_EQ(link.TakeOutgoing(), (std::vector<std::string>{option, ready}));
    // With cappingByte at 1 the cap falls from 750 to 0, so nothing of the earlier value remains.
    the<Tzor_Role>().cappingByte = 1;
    the<Tzor_SceneCtrl>().ChangeScene(1202);
    HandleSceneReady("");
    EXPECT_EQ(the<Tzor_Role>().cappedValue, 0);
}

// The real host of the scene controller names the map on the control panel; the scene's notices reach
// the notice line through the notices service, which the message window takes itself, host or not.
TEST_F(EnterWorld, TheSceneHostReachesThePanelAndTheNoticeLine) {
    HandleEnterWorld(Body(StateBlock({}, 45, ShortEntry(9000, 64, 96), "")));
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    EXPECT_EQ(the<Tzor_ControlForm>().mapCaption, GetMapName(9000));
    // Notices from the entry itself are cleared, so the count of 1 below comes from the change to
    // 9135 alone.
    the<Tzor_NoteForm>().notices.clear();
    scene.ChangeScene(9135);
    EXPECT_EQ(the<Tzor_ControlForm>().mapCaption, GetMapName(9135));
    ASSERT_EQ(the<Tzor_NoteForm>().notices.size(), 1u);
    EXPECT_EQ(the<Tzor_NoteForm>().notices.front().text, "咻~你哇的一声跌入洞内"_gbk);

    UninstallSceneHost();
    EXPECT_EQ(SceneHostSlot().Installed(), nullptr);
    EXPECT_EQ(notices::Subscriber(), find<Tzor_NoteForm>());
    scene.ChangeScene(9000);
    scene.ChangeScene(9135);
    EXPECT_EQ(the<Tzor_ControlForm>().mapCaption, GetMapName(9135));  // the null host names nothing
    // The list was not cleared in between: one notice from before the host was removed and one
    // from the second arrival in 9135. The change to 9000 adds none.
    EXPECT_EQ(the<Tzor_NoteForm>().notices.size(), 2u);
}

TEST_F(EnterWorld, SceneReadyOnTheSecondLinkEndsTheHandOverWait) {
    bool cleared = false;
    // The hook refers to a local variable of this test; TearDown replaces the hooks, so it is not
    // kept beyond it.
    SceneHooks().clearHandOverWait = [&] { cleared = true; };
    HandleEnterWorld(Body(StateBlock({}, 45, ShortEntry(1200, 64, 96), "")));
    // The scene change is marked as finished, which shows that ending the wait depends on the link
    // and not on sceneLoading.
    the<Tzor_SceneCtrl>().sceneLoading = 0;
    HandleSceneReady("");
    EXPECT_FALSE(cleared);
    Tzor_CommuteTestView(the<Tzor_Commute>()).onSecondLink = true;
    HandleSceneReady("");
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(the<Tzor_Commute>().SecondLinkConfirmed());
}

}  // namespace

namespace {

TEST_F(EnterWorld, AHandOverReentryKeepsOneOfEachWindow) {
    HandleEnterWorld(Body(StateBlock({}, 45, ShortEntry(1200, 64, 96), "")));
    Tzor_NoteForm2* second = find<Tzor_NoteForm2>();
    // The count is compared after the re-entry, so a window registered twice, or one left behind,
    // would show.
    const int32_t registered = the<Tzor_MenuHandler>().windows.Count();
    stage->nextStage = Tzor_StageCtrl::Game;  // the login answer after a hand-over
    HandleEnterWorld(Body(StateBlock({}, 45, ShortEntry(1200, 64, 96), "")));
    EXPECT_EQ(stage->currentStage, Tzor_StageCtrl::Game);
    // The second message window is the same object after the re-entry, unlike the role, which is
    // made anew.
    EXPECT_EQ(find<Tzor_NoteForm2>(), second);
    EXPECT_EQ(the<Tzor_MenuHandler>().windows.Count(), registered);
    EXPECT_NE(find<Tzor_ItemForm>(), nullptr);
}

}  // namespace

namespace {

TEST_F(EnterWorld, ProbeValuesComeFromTheSharedSettings) {
    SharedKeys keys;
    keys.probeDirection = 0x33;
    keys.probeReply = 0x0201;
    SetSharedKeysForTest(keys);
    // SetUp has already wired the hooks with the earlier settings, so they must be wired again to
    // pick up the changed ones.
    WireSceneHandlers(*stage);
    // The settings go back to their defaults before the checks, which proves that the hooks hold
    // the values taken at wiring and do not look them up later.
    SetSharedKeysForTest(SharedKeys{});
    EXPECT_EQ(SceneHooks().probeDirection, 0x33);
    // The reply is stored as bytes, low byte first: 0x0201 becomes 01 02.
    EXPECT_EQ(SceneHooks().probeReply, std::string("\x01\x02", 2));
    // Only two keys were changed, so probeX must still equal the default.
    EXPECT_EQ(SceneHooks().probeX, SharedKeys{}.probeMoveX);
}

}  // namespace
