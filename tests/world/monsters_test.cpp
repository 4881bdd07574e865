/*
 * Drives the monster manager through its states with a hand-set clock, a seeded random generator
 * and hooks in place of the event system. Tests place monsters and the player's character, set
 * FrameTick, and call StepAll or a message handler. They then read the monster's state, the events
 * fired and the reports queued for the server. The clock, the hooks and the managers are shared
 * state, so each test starts from the values given in SetUp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/random.h"
#include "handlers/monsters.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "support/wsg_writer.h"
#include "ui/zor_cursor.h"
#include "world/monsters.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

// Members are built in the order declared and destroyed in reverse, so link has to stand before
// commute, which is made from its factory.
struct MonsterFixture : ::testing::Test {
    Made<Tzor_ManManager> men;
    Made<Tzor_HunterManager> hunters;
    Made<Tzor_SceneCtrl> scene;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    std::vector<int32_t> fired;
    bool mayFire = true;
    int32_t shichen = 6;

    void SetUp() override {
        // A fixed seed makes the randomly chosen wander targets the same on each run.
        SeedClientRandom(7);
        FrameTick = 20000;
        men->Create();
        men->ownId = 1;
        men->AddMan(1);
        men->AddMan(2);
        scene->sceneKind = 1;
        HunterHooks& h = Tzor_HunterManager::Hooks();
        h.canHappen = [this](int32_t) { return mayFire; };
        h.happen = [this](int32_t index) { fired.push_back(index); };
        h.shichen = [this] { return shichen; };
    }
    // The hooks are static and their lambdas hold this fixture's address, so they have to be
    // emptied before the fixture goes away.
    void TearDown() override { Tzor_HunterManager::Hooks() = {}; }

    // The monster ids of the spotted (130) or lost (131) reports queued for the server, in order.
    std::vector<uint16_t> Reported(uint8_t type) {
        std::vector<uint16_t> ids;
        // A report is the type byte followed by a two-byte id, hence the minimum of 3 bytes.
        // Reading leaves the queue as it is, so counts grow over a test until TakeOutgoing empties
        // it.
        for (const std::string& m : Tzor_CommuteTestView(the<Tzor_Commute>()).Outgoing())
            if (m.size() >= 3 && static_cast<uint8_t>(m[0]) == type) ids.push_back(bytes::GetU16(m, 1));
        return ids;
    }
    std::vector<uint16_t> Spotted() { return Reported(130); }
    std::vector<uint16_t> Lost() { return Reported(131); }
    Tzor_Man& Own() { return *men->OwnCharacter(); }
    // Puts the monster at rest on its home point by setting position, start, target and home
    // alike. The event index is id + 100, so monster 1 fires event 101. Tests keep the returned
    // references while adding further monsters.
    Tzor_Hunter& Add(uint16_t id, int32_t x, int32_t y) {
        const int32_t slot = hunters->AddHunter(id, static_cast<uint16_t>(id + 100), 1000);
        Tzor_Hunter& m = *hunters->GetHunter(slot);
        m.FX = m.FStartX = m.FTargetX = m.FHomeX = x;
        m.FY = m.FStartY = m.FTargetY = m.FHomeY = y;
        // 255 means shown at every hour, so the other tests do not depend on shichen.
        m.FTimeBytes[4] = 255;
        return m;
    }
};

TEST_F(MonsterFixture, VisibilityWindowsRunOverMidnight) {
    struct Case {
        uint8_t s0, s1;
        int32_t now;
        bool shown;
    };
    Tzor_Hunter& m = Add(0, 0, 0);
    // Both ends of a window count as inside, and a start above the end wraps past midnight. With
    // 10 to 2, the hours 11, 1 and 2 are shown and 5 is not. A start of 255 ignores the end.
    for (Case c : {Case{255, 3, 9, true}, {5, 5, 5, true}, {5, 5, 4, false}, {10, 2, 11, true}, {10, 2, 1, true},
                   {10, 2, 5, false}, {10, 2, 2, true}, {3, 8, 2, false}, {3, 8, 9, false}, {3, 8, 3, true}}) {
        m.FTimeBytes[4] = c.s0;
        m.FTimeBytes[9] = c.s1;
        shichen = c.now;
        m.UpdateShown();
        EXPECT_EQ(m.FShown == 1, c.shown) << int(c.s0) << "-" << int(c.s1) << " at " << c.now;
    }
}

TEST_F(MonsterFixture, SpottingNeedsTheTriggerWindowAndTheHomeArea) {
    struct Case {
        int32_t dx, dy;
        bool spots;
    };
    // Interior: within x -600..599 and y -450..449 of the monster, inside home +-600.
    for (Case c : {Case{-600, 0, true}, {599, 0, true}, {600, 0, false}, {0, -450, true}, {0, 449, true},
                   {0, 450, false}}) {
        hunters->Clear();
        // Reports of the previous case would otherwise be counted in this one.
        Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
        // The clock goes back before Add because the new monster takes its mark from it.
        FrameTick = 20000;
        Tzor_Hunter& m = Add(7, 1000, 1000);
        Own().x = 1000 + c.dx;
        Own().y = 1000 + c.dy;
        FrameTick = 30000;  // 10000 ms after the creation mark of now - 3000
        hunters->StepAll();
        EXPECT_EQ(m.FState == Tzor_Hunter::Spotted, c.spots) << c.dx << "," << c.dy;
        EXPECT_EQ(Spotted().size(), c.spots ? 1u : 0u);
    }
    // Too soon after the mark: no trigger.
    hunters->Clear();
    FrameTick = 20000;
    Tzor_Hunter& m = Add(7, 1000, 1000);
    Own().x = Own().y = 1000;
    // The player stands right on the monster, so only the time is missing: 6000 ms after adding is
    // too short where 10000 was enough. The monster starts to wander instead.
    FrameTick = 26000;
    hunters->StepAll();
    EXPECT_EQ(m.FState, Tzor_Hunter::Wandering);
    // A refused event does not spot either.
    mayFire = false;
    // Put back to rest with an old state time, the monster is due for its next decision. Place and
    // time would now allow spotting, so the refusal alone turns it to wandering.
    m.FState = Tzor_Hunter::Resting;
    m.FStateTime = 0;
    FrameTick = 40000;
    hunters->StepAll();
    EXPECT_EQ(m.FState, Tzor_Hunter::Wandering);
}

TEST_F(MonsterFixture, AChaseIsLostPast800AndTheLossIsResentEvery4000Ms) {
    Tzor_Hunter& m = Add(3, 1000, 1000);
    Own().x = 1000;
    Own().y = 1400;
    uint8_t ownId[] = {3, 0};
    // The body is a row of two-byte ids, low byte first; the third byte is half an id.
    HandleMonstersChasing(std::string(reinterpret_cast<char*>(ownId), 2) + "\x09");  // odd tail ignored
    ASSERT_EQ(m.FState, Tzor_Hunter::Chasing);
    EXPECT_EQ(m.FChased, 1);
    EXPECT_EQ(m.FFrameStep, 90);
    EXPECT_EQ(m.FMarkTime, FrameTick);
    // The distance is now 1801 - 1000 = 801, one past the limit.
    Own().y = 1801;
    hunters->StepAll();
    EXPECT_EQ(m.FState, Tzor_Hunter::LostSent);
    EXPECT_EQ(Lost(), (std::vector<uint16_t>{3}));
    // The wait has to be exceeded: at exactly 4000 ms the queue still holds only the first report,
    // and one millisecond later a second joins it.
    FrameTick += 4000;
    hunters->StepAll();
    EXPECT_EQ(Lost().size(), 1u);
    FrameTick += 1;
    hunters->StepAll();
    EXPECT_EQ(Lost().size(), 2u);
}

TEST_F(MonsterFixture, ACatchFiresTheEventAndSendsTheOtherChasersHome) {
    Tzor_Hunter& a = Add(1, 1000, 1000);
    Tzor_Hunter& b = Add(2, 1300, 1000);
    Own().x = 1100;
    Own().y = 1000;
    // The arguments are monster id, state type and character: type 1 starts a chase of character
    // 1, the player's own.
    hunters->SetHunterState(1, 1, 1);
    hunters->SetHunterState(2, 1, 1);
    a.FX = 1050;  // 50 pixels away
    // Monster 1 is 1100 - 1050 = 50 pixels away and catches. Monster 2 is still 200 away, so it is
    // put back on its home point and reported lost. The catch itself queues no loss report.
    hunters->StepAll();
    EXPECT_EQ(a.FState, Tzor_Hunter::EventStarted);
    EXPECT_EQ(fired, (std::vector<int32_t>{101}));
    EXPECT_EQ(hunters->FCurrentId, 1);
    EXPECT_EQ(b.FState, Tzor_Hunter::LostSent);
    EXPECT_EQ(b.FX, b.FHomeX);
    EXPECT_EQ(Lost(), (std::vector<uint16_t>{2}));
    // The event that may not fire makes the catch a loss.
    mayFire = false;
    Tzor_Hunter& c = Add(4, 1000, 1000);
    hunters->SetHunterState(4, 1, 1);
    // Only 20 pixels away, so distance cannot be what prevents the event.
    c.FX = 1080;
    hunters->StepAll();
    EXPECT_EQ(c.FState, Tzor_Hunter::LostSent);
    // A click with the attack pointer starts the event without asking; other pointers do nothing.
    Made<Tzor_Cursor> cursor;
    cursor->mode = 1;
    c.AttackWithPointer();
    EXPECT_EQ(c.FState, Tzor_Hunter::LostSent);
    EXPECT_EQ(cursor->mode, 1);
    // mayFire is still false here, so event 104 firing below shows that the click does not consult
    // canHappen.
    cursor->mode = 10;
    cursor->actionMode = true;
    c.AttackWithPointer();
    EXPECT_EQ(c.FState, Tzor_Hunter::EventStarted);
    EXPECT_EQ(std::pair(cursor->mode, cursor->actionMode), std::pair(0, false));  // the attack pointer is put away
    EXPECT_EQ(fired.back(), 104);
    // The pointer is armed again to show that a monster whose event has started leaves it armed.
    cursor->mode = 10;
    c.AttackWithPointer();  // already started: nothing
    EXPECT_EQ(cursor->mode, 10);
}

TEST_F(MonsterFixture, ServerStatesAndTheClockReset) {
    Tzor_Hunter& m = Add(5, 500, 500);
    Tzor_Hunter& f = Add(6, 500, 500);
    // 161 entries: id, type, character; a short tail is ignored; unknown ids are ignored.
    const std::string body = std::string("\x05\x00\x00\x00\x00\x00\x00", 7) + std::string("\x06\x00\x02\x00\x00\x00\x00", 7) +
                             std::string("\x63\x00\x03\x00\x00\x00\x00", 7) + std::string("\x05\x00", 2);
    // Each entry takes 7 bytes: id in two, type in one, character in four. Type 0 removes and
    // hides monster 5, type 2 sets monster 6 fighting, and id 0x63 matches no monster.
    HandleMonsterStates(body);
    EXPECT_EQ(m.FState, Tzor_Hunter::Gone);
    EXPECT_EQ(m.FShown, 0);
    EXPECT_EQ(f.FState, Tzor_Hunter::Fighting);
    m.FX = 900;
    FrameTick = 50000;
    // The reset brings the removed monster back, shown and resting at its home x of 500. A
    // fighting monster keeps its state, and only its mark time restarts.
    hunters->ResetAll();
    EXPECT_EQ(m.FState, Tzor_Hunter::Resting);
    EXPECT_EQ(m.FX, 500);
    EXPECT_EQ(m.FShown, 1);
    EXPECT_EQ(m.FMarkTime, 50000u);
    EXPECT_EQ(f.FState, Tzor_Hunter::Fighting);
    EXPECT_EQ(f.FMarkTime, 50000u);
    // Type 4 sends the monster home; type 1 for a character not in the scene does nothing.
    f.FX = 10;
    f.SetState(4, 0);
    EXPECT_EQ(f.FX, 500);
    EXPECT_EQ(f.FState, Tzor_Hunter::Resting);
    // Character 999 was never added to the scene, so the state set by type 4 stays.
    f.SetState(1, 999);
    EXPECT_EQ(f.FState, Tzor_Hunter::Resting);
}

TEST_F(MonsterFixture, ScenesLoadTheirEntriesAndTheListHasACapacity) {
    Tzor_HunterManager::Hooks().sceneEntries = [] {
        return std::vector<HunterEntry>{{2, 1000, "Wolf", 10, 20, 3, {0, 0, 0, 0, 255, 0, 0, 0, 0, 0}}};
    };
    hunters->LoadScene();
    ASSERT_EQ(hunters->FCount, 1);
    const Tzor_Hunter& m = *hunters->GetHunter(0);
    // Entries give their place in cells of 20 pixels: 10 becomes x 200 and 20 becomes y 400.
    EXPECT_EQ(m.FX, 200);
    EXPECT_EQ(m.FHomeY, 400);
    EXPECT_EQ(m.FDir, 3);
    EXPECT_EQ(m.FEventIndex, 2);
    EXPECT_EQ(hunters->GetHunter(1), nullptr);
    EXPECT_EQ(hunters->GetHunter(-1), nullptr);
    // Starts at 1 because the loaded entry already takes one place. The list is then full and the
    // next add returns -1.
    for (int i = 1; i < Tzor_HunterManager::Capacity; ++i) hunters->AddHunter(static_cast<uint16_t>(i), 0, 0);
    EXPECT_EQ(hunters->AddHunter(9999, 0, 0), -1);
}

TEST_F(MonsterFixture, WanderingStaysInTheHomeSquareAndEndsAtItsTarget) {
    Tzor_Hunter& m = Add(8, 1000, 1000);
    Own().x = Own().y = 5000;  // far away: never spotted
    // An old state time makes the rest overdue, so the first step already picks a wander target.
    m.FStateTime = 0;
    FrameTick = 21300;
    hunters->StepAll();
    ASSERT_EQ(m.FState, Tzor_Hunter::Wandering);
    // The target lies within about 150 of home on each axis; x may reach 1150, y only 1149.
    EXPECT_GE(m.FTargetX, 850);
    EXPECT_LT(m.FTargetX, 1151);
    EXPECT_GE(m.FTargetY, 850);
    EXPECT_LT(m.FTargetY, 1150);
    // The cap of 200 steps, 4000 ms in all, turns a walk that does not end into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 200 && m.FState == Tzor_Hunter::Wandering; ++i) {
        FrameTick += 20;
        hunters->StepAll();
    }
    EXPECT_EQ(m.FState, Tzor_Hunter::Resting);
    EXPECT_EQ(m.FX, m.FTargetX);
    EXPECT_EQ(m.FY, m.FTargetY);
}

// Monsters join the frame's draw list inside the NPCs' view areas: a world map's, an interior's, and
// none in any other scene kind.
TEST_F(MonsterFixture, TheDrawListTakesMonstersInsideTheViewAreaOfTheSceneKind) {
    // AddToDrawList is given only the view position and adds to this map's list, so the map has to
    // exist first.
    Made<Tzor_MapCtrl> map;
    struct Case {
        uint8_t kind;
        int32_t x, y;
        bool listed;
    };
    constexpr int32_t V = 1000;  // the view's top-left map point on both axes
    // The cases sit on both sides of the limits. Kind 0 takes x from -45 to 844 and y from 0 to
    // 629 relative to the view; kind 1 takes x from -60 to 859 and y up to 659. The kind 6 monster
    // is in mid-view and still not listed.
    const Case cases[] = {
        {0, V - 45, V, true},        {0, V - 46, V, false},       {0, V + 844, V + 629, true},
        {0, V + 845, V, false},      {0, V, V - 1, false},        {0, V, V + 630, false},
        {1, V - 60, V + 659, true},  {1, V - 61, V, false},       {1, V + 859, V, true},
        {1, V + 860, V, false},      {1, V, V + 660, false},      {6, V + 400, V + 300, false},
    };
    Tzor_Hunter& m = Add(3, 0, 0);
    for (const Case& c : cases) {
        scene->sceneKind = c.kind;
        m.FX = c.x;
        m.FY = c.y;
        // The list keeps its entries between calls, so a monster listed in the previous case would
        // be counted again.
        map->drawList.Clear();
        hunters->AddToDrawList(V, V);
        EXPECT_EQ(map->drawList.Count(), c.listed ? 1 : 0) << int(c.kind) << " at " << c.x << "," << c.y;
    }
}

}  // namespace
