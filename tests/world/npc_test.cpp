/*
 * Runs the NPC list against a small made-up scene and checks slots, loading, walking, showing,
 * selection and drawing. The fixture builds the managers, routes the NPC hooks into its own
 * vectors and empties the hooks again afterwards. A test sets the map and clock first and then
 * calls Load, because loading already decides places, figures and who is shown. Time passes by
 * raising FrameTick by hand, and a following Step, FollowClock or DoSelect acts on it. Results are
 * read from the NPC fields or from the recorded talks, notices, log lines and messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "hud/zor_controlform.h"
#include "world/window_openers.h"
#include "world/zor_controlform_events.h"
#include "platform/surface.h"
#include "net/msgsender.h"
#include "player/battle_services.h"
#include "player/zor_role.h"
#include "support/npc_entry_writer.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/map_drawlist.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

// Also used as a group leader's id, which makes the own character the leader of its own group.
constexpr int32_t NpcTestOwnId = 5;

// Places are given in cells, not pixels; the scene's kind decides the size of a cell when the list
// is loaded.
Tzor_NpcEntry Entry(int16_t number, uint16_t kind, int32_t cx, int32_t cy, uint8_t wander = 0) {
    Tzor_NpcEntry e;
    e.number = number;
    e.kind = kind;
    e.name = "npc" + std::to_string(number);
    e.cellX = cx;
    e.cellY = cy;
    e.wanderType = wander;
    return e;
}

// A scene with the own character on a map, the game clock at a chosen shichen and ke, and the NPC list
// fed from a list of entries.
class NpcScene : public ::testing::Test {
protected:
    // The order matters: FrameTick is set before SetClock, which takes it as the clock's start,
    // and the own character is added before SetMap, which writes through it.
    void SetUp() override {
        FrameTick = 100'000;
        SeedClientRandom(7);
        men->ownId = NpcTestOwnId;
        men->AddMan(NpcTestOwnId);
        SetMap(1000, 0);
        SetClock(6, 0);
        NpcHooks& h = Tzor_NPCManager::Hooks();
        // Hands over a copy of the entries as they are at the moment of the call, so Load fills
        // them before it calls LoadScene.
        h.sceneEntries = [this] { return entries; };
        h.errorLog = [this](const std::string& line) { errors.push_back(line); };
        h.mainLog = [this](const std::string& line) { infos.push_back(line); };
        h.notice = [this](const std::string& text, int32_t) { notices.push_back(text); };
        h.queueMessage = [this](std::string m) { sent.push_back(std::move(m)); };
        h.happen = [this](int32_t number, Tzor_MapObject*) {
            talks.push_back(number);
            return true;
        };
        h.accountName = [] { return std::string("acct"); };
    }
    // The hooks belong to the class and hold this fixture's address. They are emptied here, while
    // the fixture still exists, so that nothing calls into it later.
    void TearDown() override { Tzor_NPCManager::Hooks() = {}; }

    // Sets the map both in the scene and on the own character, so the two agree. The kind matters
    // to loading: cells are 48 pixels wide with kind 0 and 20 with kind 1.
    void SetMap(int32_t map, uint8_t kind) {
        scene->sceneNumber = map;
        scene->sceneKind = kind;
        men->OwnCharacter()->SetMap(static_cast<uint16_t>(map));
    }
    // The clock counts in ke, eight to a shichen: (11, 7) gives 95, the last ke of the day. It
    // runs on from the current FrameTick, one ke every 75,000 ms, so 95 is followed by 0.
    void SetClock(int32_t s, int32_t k) {
        scene->clockValue = s * 8 + k;
        scene->clockStart = FrameTick;
    }
    Tzor_NPC& Npc(int32_t slot) { return *npcs->At(slot); }
    // Replaces the whole list. References got from Npc before this call must not be used after it.
    void Load(std::vector<Tzor_NpcEntry> list) {
        entries = std::move(list);
        npcs->Clear();
        npcs->LoadScene();
    }

    // Members are destroyed in reverse order, so the NPC list ends before the map, the men and the
    // scene it was built on.
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> map;
    Made<Tzor_NPCManager> npcs;
    Made<Tzor_ControlEvents> events;
    Made<Tzor_PlayerManager> players;
    std::vector<Tzor_NpcEntry> entries;
    std::vector<std::string> errors, infos, notices, sent;
    std::vector<int32_t> talks;
};

TEST_F(NpcScene, ListKeepsSlotsCompactAndCopiesComeAndGo) {
    // AddNpc returns the slot, which here equals the number; with the list full it returns -1 and
    // the count stays.
    for (int32_t i = 0; i < Tzor_NPCManager::Capacity; ++i) ASSERT_EQ(npcs->AddNpc(int16_t(i), 100, ""), i);
    EXPECT_EQ(npcs->AddNpc(1, 100, ""), -1);
    EXPECT_EQ(npcs->FLiveCount, Tzor_NPCManager::Capacity);
    // The last NPC moves into the gap, so slot 3 now holds number Capacity - 1. A slot kept across
    // a removal can therefore mean another NPC.
    npcs->RemoveAt(3);
    EXPECT_EQ(Npc(3).FNumber, Tzor_NPCManager::Capacity - 1);
    EXPECT_EQ(npcs->FCount, uint32_t(Tzor_NPCManager::Capacity - 1));
    // An index past the end throws, while -1, the value the searches and AddNpc use for nothing,
    // is let through quietly.
    EXPECT_THROW(npcs->RemoveAt(Tzor_NPCManager::Capacity), RangeError);
    npcs->RemoveAt(-1);
    npcs->Clear();

    Load({Entry(1, 2000, 2, 3), Entry(2, 2001, 4, 4)});
    // Mode 1 copies the first NPC of the kind to the given place: the copy in slot 2 keeps number
    // 1, and its patrol point moves with it. Mode 2 takes the copy at that place away again and
    // lowers the copy count.
    npcs->CopyOrRemove(2000, 500, 600, 1);
    ASSERT_EQ(npcs->FCount, 3u);
    EXPECT_EQ(Npc(2).FNumber, 1);
    EXPECT_EQ(Npc(2).FX, 500);
    EXPECT_EQ(Npc(2).FPatrolY, 600);
    EXPECT_EQ(npcs->FCopyCount, 1);
    npcs->CopyOrRemove(2000, 500, 600, 2);
    EXPECT_EQ(npcs->FCount, 2u);
    EXPECT_EQ(npcs->FCopyCount, 0);
    npcs->CopyOrRemove(2000, 700, 600, 1);
    EXPECT_EQ(npcs->IndexOfKindAt(2000, 700, 600), 2);
    // The count of the nth NPC starts at 1: slot 0 is the first of kind 2000, slot 1 is another
    // kind, so the second is slot 2.
    EXPECT_EQ(npcs->IndexOfNthKind(2000, 2), 2);
    ASSERT_NE(npcs->FindByNumber(2), nullptr);
    EXPECT_EQ(npcs->FindByNumber(2)->FKind, 2001);
    EXPECT_EQ(npcs->FindByNumber(9), nullptr);
    // No source of the kind: nothing is added or counted.
    npcs->CopyOrRemove(9999, 1, 1, 1);
    EXPECT_EQ(npcs->FCopyCount, 1);
}

TEST_F(NpcScene, LoadingPlacesByCellSizeAndRotatesSharedIdleLines) {
    // Has to be set before Load, which fetches the lines: text number 100 gives ten of them,
    // line100 to line109.
    Tzor_NPCManager::Hooks().getText = [](int32_t n, std::string& t) { t = "line" + std::to_string(n); };
    auto a = Entry(1, 2000, 2, 3), b = Entry(2, 2001, 5, 1);
    // 25 bytes go in and 20 are kept.
    a.name = std::string(25, 'x');
    a.textNo = b.textNo = 100;
    Load({a, b});
    EXPECT_EQ(Npc(0).FX, 96);
    EXPECT_EQ(Npc(0).FY, 144);
    EXPECT_EQ(Npc(0).FName.size(), 20u);
    EXPECT_EQ(Npc(0).FLine, "line100");
    EXPECT_EQ(Npc(1).FLines[9], "line109");
    // Just past 4000 ms the step leaves slot 0 on line100 and puts slot 1 on line101, so two NPCs
    // with the same text do not say the same line.
    FrameTick += 4001;
    npcs->StepAll();
    EXPECT_EQ(Npc(0).FLine, "line100");
    EXPECT_EQ(Npc(1).FLine, "line101");

    SetMap(2000, 1);
    Load({Entry(1, 2000, 2, 3)});
    EXPECT_EQ(Npc(0).FX, 40);

    // Scene 3501 has its kind-58021 NPCs only when loaded in shichen 0.
    SetMap(3501, 1);
    Load({Entry(1, 58021, 1, 1)});
    EXPECT_EQ(npcs->FCount, 0u);
    // Changing the clock alone would not bring the NPC in: it was left out of the list at loading,
    // so the list is loaded again.
    SetClock(0, 0);
    Load({Entry(1, 58021, 1, 1)});
    EXPECT_EQ(npcs->FCount, 1u);
}

TEST_F(NpcScene, WalksPatrolsAndStopsOnFarTargets) {
    Load({Entry(1, 2000, 2, 2, 1)});
    Tzor_NPC& n = Npc(0);
    n.FPatrolX = 200;
    n.FPatrolY = 96;
    n.FShown = 1;
    // One tick past the pause the NPC sets out from its home at (96, 96) to the patrol point.
    FrameTick += static_cast<uint32_t>(n.FPause) + 1;
    n.Step();
    ASSERT_EQ(n.FMoveState, 1);
    EXPECT_EQ(n.FTargetX, 200);
    EXPECT_EQ(n.FDir, 6);
    // The walk is 104 pixels, about 1390 ms or 70 steps at 75 pixels a second. The limit of 200
    // steps just keeps a stuck NPC from looping for ever.
    for (int i = 0; i < 200 && n.FMoveState == 1; ++i) {
        FrameTick += 20;
        n.Step();
    }
    EXPECT_EQ(n.FX, 200);
    EXPECT_EQ(n.FY, 96);
    FrameTick += static_cast<uint32_t>(n.FPause) + 1;
    n.Step();
    EXPECT_EQ(n.FTargetX, 96);  // back home

    // Halfway after 1000 ms at 150 px per 2000 ms: 75 px.
    n.StopMotion();
    n.FX = n.FStartX = 1000;
    n.FY = n.FStartY = 1000;
    n.FTargetX = 1300;
    n.FTargetY = 1000;
    n.FMoveState = 1;
    n.FMarkTime = FrameTick;
    FrameTick += 1000;
    n.Step();
    EXPECT_EQ(n.FX, 1075 + 1);  // x + y odd: x moves one on
    // The mark stays 1000 ms old, so an accepted walk would move x at once. The target 3000 pixels
    // off stops the NPC instead, and it stays at 1076.
    n.FStartX = n.FX;
    n.FTargetX = n.FX + 3000;
    n.Step();
    EXPECT_EQ(n.FMoveState, 0);
    EXPECT_EQ(n.FX, 1076);
}

TEST_F(NpcScene, WindowsOverMidnightFollowTheShichenChange) {
    struct Case {
        uint8_t ws, we;
        bool shownAfter;
    };
    // Both ends belong to the window: 9 to 11 still shows in shichen 11 and is over in 0. 11 to 1
    // runs across midnight and shows in both, and 0 to 3 starts with the new day.
    const Case cases[] = {{9, 11, false}, {11, 1, true}, {0, 3, true}};
    std::vector<Tzor_NpcEntry> list;
    for (const Case& c : cases) {
        auto e = Entry(int16_t(list.size() + 1), 13009, 1, 1);
        e.timeBytes[4] = c.ws;
        e.timeBytes[9] = c.we;
        list.push_back(e);
    }
    SetClock(11, 7);
    Load(list);
    EXPECT_EQ(Npc(0).FShown, 1);
    EXPECT_EQ(Npc(1).FShown, 1);
    EXPECT_EQ(Npc(2).FShown, 0);
    // Called once in shichen 11 and once in 0, so that the second call meets the change.
    npcs->FollowClock();
    FrameTick += 75'000;  // one ke on: shichen 0
    npcs->FollowClock();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Npc(int32_t(i)).FShown, cases[i].shownAfter ? 1 : 0) << i;
}

TEST_F(NpcScene, ClockKindsAndHourNpcs) {
    SetClock(11, 7);
    Load({Entry(1, 39010, 1, 1)});
    npcs->FollowClock();
    EXPECT_EQ(Npc(0).FShown, 1);
    FrameTick += 75'000;
    npcs->FollowClock();
    EXPECT_EQ(Npc(0).FShown, 0);
    // Eight ke are one whole shichen, from 0 to 1, where kind 39010 is back.
    FrameTick += 8 * 75'000;
    npcs->FollowClock();
    EXPECT_EQ(Npc(0).FShown, 1);

    SetMap(5000, 0);
    SetClock(1, 0);
    Load({Entry(1, 56483, 1, 1)});
    EXPECT_EQ(Npc(0).FShown, 1);
    // The shichen is passed in directly, so the rule for 2 is tried while the scene's clock still
    // stands at 1.
    npcs->ApplyShichenRules(2);
    EXPECT_EQ(Npc(0).FShown, 0);

    // Ke rules of scene 3313: shichen 0, ke 1..3.
    SetMap(3313, 1);
    SetClock(0, 0);
    Load({Entry(1, 38536, 1, 1)});
    npcs->FollowClock();
    EXPECT_EQ(Npc(0).FShown, 0);
    FrameTick += 75'000;
    npcs->FollowClock();
    EXPECT_EQ(Npc(0).FShown, 1);
    // From ke 1 to ke 4, the first one after the window.
    FrameTick += 3 * 75'000;
    npcs->FollowClock();
    EXPECT_EQ(Npc(0).FShown, 0);
}

TEST_F(NpcScene, EventRulesShowTheRightNpcs) {
    // The special NPC stands at its announced place only on the main city it is announced for.
    players->specialNpcPlaces[3] = {59003, 1000, 480, 720};
    Load({Entry(1, 59003, 1, 1)});
    EXPECT_EQ(Npc(0).FShown, 1);
    EXPECT_EQ(Npc(0).FX, 480);
    SetMap(1001, 0);
    Load({Entry(1, 59003, 1, 1)});
    EXPECT_EQ(Npc(0).FShown, 0);

    // Map 2806 shows only the kind whose number and stage match.
    SetMap(2806, 1);
    events->stage = 3;
    // Numbers 7 and 9 share a kind, so it takes number and kind together to match stage 3.
    Load({Entry(6, 41269, 1, 1), Entry(7, 41271, 1, 1), Entry(9, 41271, 1, 1)});
    EXPECT_EQ(Npc(0).FShown, 0);
    EXPECT_EQ(Npc(1).FShown, 1);
    EXPECT_EQ(Npc(2).FShown, 0);

    // Command-panel switches and the out-of-range spot counter.
    SetMap(1000, 0);
    events->commandSwitches[3] = 1;
    Load({Entry(1, 60935, 1, 1), Entry(2, 60967, 1, 1), Entry(3, 56660, 1, 1)});
    EXPECT_EQ(Npc(0).FShown, 1);
    EXPECT_EQ(Npc(1).FShown, 0);
    EXPECT_EQ(Npc(2).FShown, 0);
}

TEST_F(NpcScene, SelectionIsPacedAndRefusalsAreTraced) {
    Made<Tzor_Role> role;
    Load({Entry(4, 2000, 1, 1)});
    Tzor_NPC& n = Npc(0);
    n.FShown = 1;
    n.DoSelect();
    ASSERT_EQ(talks.size(), 1u);
    // The refused click at 799 ms does not start the gap anew: one more millisecond makes 800
    // since the last accepted talk, and the next click passes.
    FrameTick += 799;
    n.DoSelect();
    EXPECT_EQ(talks.size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("zor_NPCGap=800)! account=acct"), std::string::npos);
    FrameTick += 1;
    n.DoSelect();
    EXPECT_EQ(talks.size(), 2u);

    // On a carriage only the log line.
    role->carriageId = 3;
    // More than the 800 ms gap, so a refusal from here on comes from the carriage or the group and
    // not from the pace.
    FrameTick += 1000;
    n.DoSelect();
    EXPECT_EQ(talks.size(), 2u);
    EXPECT_NE(errors.back().find("FGetOnCartID=3"), std::string::npos);
    role->carriageId = 0;

    // A group member who does not lead it cannot start the talk.
    men->OwnCharacter()->groupLeader = 99;
    FrameTick += 1000;
    n.DoSelect();
    EXPECT_EQ(talks.size(), 2u);
    ASSERT_EQ(infos.size(), 1u);
    men->OwnCharacter()->groupLeader = NpcTestOwnId;
    FrameTick += 1000;
    n.DoSelect();
    EXPECT_EQ(talks.size(), 3u);

    // The slot machine without its token.
    SetMap(8000, 0);
    Load({Entry(200, 39003, 1, 1)});
    Npc(0).DoSelect();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "需有青岚对对碰代币才能玩!"_gbk);

    // With the token the machine's prize groups open through the opener table.
    int32_t prizeGroups = 0;
    // The opener holds a reference to the local counter, so it is unregistered before the test
    // ends.
    TheWindowOpeners().Register(ServiceWindow::PrizeGroups, [&](int32_t) { ++prizeGroups; });
    role->AddItem(63057, 1, 0, 1);
    FrameTick += 1000;
    Npc(0).DoSelect();
    EXPECT_EQ(prizeGroups, 1);
    EXPECT_EQ(notices.size(), 1u);
    TheWindowOpeners().Unregister({ServiceWindow::PrizeGroups});
}

TEST_F(NpcScene, WarGameAndFightSelections) {
    Made<Tzor_Role> role;
    Made<Tzor_Cursor> cursor;
    SetMap(17174, 0);
    Load({Entry(1, 60820, 1, 1), Entry(2, 60265, 1, 1)});
    Npc(0).FShown = Npc(1).FShown = 1;
    // Both are selected in the same tick and both send, so the gap of one NPC does not hold back
    // another.
    Npc(0).DoSelect();
    Npc(1).DoSelect();
    ASSERT_EQ(sent.size(), 2u);
    // The length is given because the second message ends in a zero byte, which would otherwise
    // end the string early.
    EXPECT_EQ(sent[0], std::string("\xD1\x02\x03\x27", 4));  // the mark byte 60820 - 60781 = 39
    EXPECT_EQ(sent[1], std::string("\xD1\x02\x03\x00", 4));
    role->warGameOut = 1;
    FrameTick += 1000;
    Npc(0).DoSelect();
    EXPECT_EQ(sent.size(), 2u);

    // A fought NPC below kind 10000 is never attacked.
    SetMap(1000, 0);
    // The battle door: the request names the NPC's number, after the set-up for the NPC as target.
    struct Door final : BattleServices {
        std::vector<std::pair<int32_t, int32_t>> requests;  // target id, NPC number
        int32_t filled = 0;
        void FillBattleSetup(const Tzor_SceneCtrl&, int32_t& target, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) override {
            filled = target;
        }
        void SendRequestedBattle(int32_t target, uint16_t number, uint16_t) override { requests.emplace_back(target, number); }
    } door;
    // The slot keeps a pointer to this local object, so it is set back to null before the door
    // goes out of scope.
    BattleServicesSlot().Install(&door);
    Made<Tzor_MsgSender> sender;  // the request goes out on it
    Load({Entry(1, 900, 1, 1), Entry(2, 12000, 1, 1)});
    Npc(0).data.FTag = Npc(1).data.FTag = 20;
    // Set again before the second selection, so that one does not depend on the mode the first
    // leaves behind.
    cursor->mode = 2;
    Npc(0).DoSelect();
    EXPECT_TRUE(door.requests.empty());
    EXPECT_NE(errors.back().find("aid = 900"), std::string::npos);
    cursor->mode = 2;
    Npc(1).DoSelect();
    ASSERT_EQ(door.requests.size(), 1u);
    EXPECT_EQ(door.requests[0].first, door.filled);
    // The NPC's number is 2 while its slot is 1, so this tells the two apart.
    EXPECT_EQ(door.requests[0].second, 2);
    BattleServicesSlot().Install(nullptr);
}

TEST_F(NpcScene, DrawListBoundsAndTheNameHitBox) {
    map->viewX = 1000;
    map->viewY = 1000;
    Load({Entry(1, 2000, 0, 0), Entry(2, 2000, 0, 0)});
    Npc(0).FX = Npc(1).FX = 1400;
    // One pixel above the view's top is left out, while 629 below the top, 29 past a screen of
    // 600, is still listed. The value listed is the slot.
    Npc(0).FY = 999;
    Npc(1).FY = 1629;
    MapDrawList list;
    npcs->AddToDrawList(list, 0, map->viewX, map->viewY);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items()[0].value, 1);
    list.Clear();
    npcs->AddToDrawList(list, 6, map->viewX, map->viewY);
    EXPECT_EQ(list.Count(), 0);

    Made<Tzor_MenuHandler> windows;
    platform::Surface back{800, 600};
    Tzor_NPC& n = Npc(0);
    n.FX = 1100;
    n.FY = 1200;
    n.FName = "王五"_gbk;  // 4 bytes: a 32-pixel box from (60, 118)
    const int32_t a = 60, ny = 118;
    struct Probe {
        int32_t x, y;
        bool hit;
    };
    // The right edge belongs to the box: x 92 hits and 93 misses. Rows 118 and 133 hit, and 117 is
    // already outside.
    for (const Probe p : {Probe{a, ny, true}, Probe{a + 32, ny + 15, true}, Probe{a + 33, ny, false}, Probe{a, ny - 1, false}}) {
        // Drawing the label on a hit sets this pointer, so it is cleared first; a hit from the
        // probe before would otherwise count for this one.
        windows->SetUnderPointer(nullptr);
        windows->pointerX = p.x;
        windows->pointerY = p.y;
        n.DrawLabel(map->viewX, map->viewY, back);
        EXPECT_EQ(windows->UnderPointer() == &n, p.hit) << p.x << "," << p.y;
    }
    // A freed NPC leaves no pointer behind.
    windows->SetUnderPointer(&n);
    npcs->Clear();
    EXPECT_EQ(windows->UnderPointer(), nullptr);
}

TEST_F(NpcScene, TheHidingNpcShowsThreeSecondsInSixtyThree) {
    SetMap(2496, 0);
    map->viewX = map->viewY = 0;
    Load({Entry(1, 60457, 2, 2)});
    Made<Tzor_ControlForm> panel;
    panel->sceneTimer = FrameTick;
    // The hook gives the timer's address, not its value, so the list can renew the mark itself.
    Tzor_NPCManager::Hooks().hiderTimerMark = [&]() -> uint32_t* { return &panel->sceneTimer; };
    MapDrawList list;
    int32_t seen = 0;
    auto frame = [&] {
        list.Clear();
        npcs->AddToDrawList(list, 0, 0, 0);
        FrameTick += 20;
        return list.Count();
    };
    // Hidden for a minute (told once), then seen from 60,000 to the mark's renewal just past 63,000 ms.
    for (int32_t ms = 0; ms <= 63'020; ms += 20) seen += frame();
    // Frames 60,000 to 63,020 in steps of 20 are 3020 / 20 + 1 = 152. The next one starts a new
    // hidden minute and brings the second notice.
    EXPECT_EQ(seen, 152);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "隱匿..."_gbk);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(notices.size(), 2u);

    // A counter NPC whose counter drops to 0 is hidden by the next label pass.
    SetMap(2885, 0);
    events->spotCounters[24] = 3;
    Load({Entry(1, 56660, 0, 0)});
    // The load judged the NPC at cell (0, 0), so after the move its spot index is set and
    // UpdateShown asked again.
    Npc(0).PlaceHome(1900, 280);
    Npc(0).FSpotIndex = static_cast<uint8_t>(FindCounterSpot(1900, 280));
    Npc(0).UpdateShown();
    EXPECT_EQ(Npc(0).FShown, 1);
    platform::Surface back{800, 600};
    events->spotCounters[24] = 0;
    Npc(0).DrawLines(0, 0, back);
    EXPECT_EQ(Npc(0).FShown, 0);
}

TEST_F(NpcScene, SceneLooksDressBannersAndNameEventNpcs) {
    std::array<uint8_t, 4> sides{0, 2, 1, 7};  // banner places 1..3
    uint8_t rankSide = 1;
    std::vector<std::array<int32_t, 3>> marked, remembered;
    NpcHooks& h = Tzor_NPCManager::Hooks();
    // The hooks read these locals by reference, so the changes to sides further down take effect
    // without setting the hooks again.
    h.bannerSide = [&](int32_t place) { return sides[size_t(place)]; };
    h.rankSide = [&] { return rankSide; };
    h.markFootprint = [&](int32_t figure, int32_t x, int32_t y) { marked.push_back({figure, x, y}); };
    h.rememberRankBanner = [&](int32_t x, int32_t y, int32_t figure) { remembered.push_back({x, y, figure}); };
    SetMap(2800, 1);
    Load({Entry(38, 41288, 1, 1), Entry(39, 41288, 2, 1), Entry(36, 41288, 3, 1), Entry(37, 41288, 4, 1)});
    EXPECT_EQ(Npc(0).data.FFigure, 41388);  // first holder on side 2
    EXPECT_EQ(Npc(1).data.FFigure, 41386);  // second on side 1
    EXPECT_EQ(Npc(2).data.FFigure, 0);      // a third holder of no side keeps the figure
    EXPECT_EQ(Npc(3).data.FFigure, 41387);  // the rank holder's side 1
    ASSERT_EQ(remembered.size(), 1u);
    // The rank banner is remembered by its pixel place: cell (4, 1) at 20 pixels a cell is (80,
    // 20).
    EXPECT_EQ(remembered[0], (std::array<int32_t, 3>{80, 20, 41387}));
    EXPECT_EQ(marked.size(), 5u);  // every banner of 2800, and the rank banner once more
    sides[3] = 7;
    sides[1] = 0;
    npcs->UpdateBannerFigures();
    EXPECT_EQ(Npc(0).data.FFigure, 41378);
    // Place 3 still has side 7, yet the update dresses it in 41378, where loading had left its
    // figure at 0.
    EXPECT_EQ(Npc(2).data.FFigure, 41378);

    SetMap(8206, 0);
    Load({Entry(1, 39003, 1, 1), Entry(2, 39007, 1, 1), Entry(3, 60441, 1, 1)});
    ASSERT_EQ(npcs->FCount, 2u);  // kind 60441 never stands on 8206
    // On this map the loaded names are replaced by kind; the entries came in as npc1 and npc2.
    EXPECT_EQ(Npc(0).FName, "对对碰特使"_gbk);
    EXPECT_EQ(Npc(1).FName, "兑换商人"_gbk);
}

TEST(NpcLabels, NameColourByRepute) {
    // The limits themselves belong to the middle colour: 350 and -350 are still 0xFFE0.
    EXPECT_EQ(NpcNameColour(351), 0xFFFF);
    EXPECT_EQ(NpcNameColour(350), 0xFFE0);
    EXPECT_EQ(NpcNameColour(-350), 0xFFE0);
    EXPECT_EQ(NpcNameColour(-351), 0x07FF);
    EXPECT_EQ(FindCounterSpot(1900, 280), 24);
    // The place must match to the pixel; 0 stands for no spot.
    EXPECT_EQ(FindCounterSpot(1900, 281), 0);
}

}  // namespace
