// Joining a battle under way: the entry points of the siege maps, the 48 each request sends with its
// scene change, what stops a request (memory, headquarters battle, the conference's tokens), the guard
// dialogues' refusals, and the mercenary mode passed into a running battle.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "battle/entry_requests.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_behaviour.h"
#include "pets/handlers/mercenary_mode.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "support/battle_door.h"
#include "support/wire_fake_socket.h"
#include "world/event_services.h"
#include "world/scene_host.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t ErOwnId = 5000;

struct ErNotices : NoticeSink {
    std::vector<std::string> lines;
    void AddNotice(const std::string& text, uint8_t) override { lines.push_back(GbkToUtf8(text)); }
    void AddChatLine(const std::string&, int32_t, int32_t, uint8_t) override {}
};

// The headquarters holders the dialogue asks about.
struct ErHost : NullSceneHost {
    int32_t ownOrg = 0;
    std::optional<int32_t> holder;
    std::optional<int32_t> HeadquartersOwner(int32_t) override { return holder; }
    int32_t OwnOrganisation() override { return ownOrg; }
    // The stage controller's scene change, as the walks onto a battle map ask for it.
    std::vector<std::tuple<int, int, int, int>>* walks = nullptr;
    void RequestSceneChange(uint16_t map, int16_t x, uint8_t facing, uint16_t y) override {
        walks->emplace_back(map, static_cast<uint16_t>(x), y, facing);
    }
};

// The fields of a 48 after its type byte, as the server reads them.
struct Er48 {
    uint32_t target = 0;
    std::array<uint8_t, 6> bytes{};
    uint32_t ground = 0, seed = 0;
    uint16_t a = 0, b = 0;
};
uint32_t ErLe(const std::string& m, size_t at, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint32_t(uint8_t(m.at(at + i))) << (8 * i);
    return v;
}

struct EntryBench : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_ManManager> men;
    Made<Tzor_Role> role;
    Made<Tzor_SceneCtrl> scene;
    Tzor_CommuteTestView view{*commute};
    ErNotices notes;
    ErHost host;
    std::vector<std::tuple<int, int, int, int>> walks;
    std::vector<std::pair<int, int>> conference;
    // The events slice's conference menu, as the door shows it.
    struct Conference final : EventServices {
        std::vector<std::pair<int, int>>* shown = nullptr;
        void ShowConference(uint8_t lines, uint8_t mode) override { shown->emplace_back(lines, mode); }
    } events;
    static uint64_t freeBytes;

    void SetUp() override {
        notices::Subscribe(&notes);
        SceneHostSlot().Install(&host);
        men->ownId = ErOwnId;
        men->GetMan(men->AddMan(ErOwnId));
        host.walks = &walks;
        events.shown = &conference;
        EventServicesSlot().Install(&events);
        freeBytes = TKesh::MemoryNeeded;
        BattleScreen().entryFreeMemory = [] { return freeBytes; };
        FrameTick = 77'000;
    }
    void TearDown() override {
        notices::Unsubscribe(&notes);
        SceneHostSlot().Reset();
        EventServicesSlot().Install(nullptr);
        TKesh::Request() = KeshBattleRequest{};
        destroy<TKesh_Fight>();
        destroy<TKesh>();
    }
    Tzor_Man& Own() { return *men->OwnCharacter(); }
    std::vector<Er48> Take48() {
        std::vector<Er48> out;
        for (const std::string& m : view.TakeOutgoing()) {
            EXPECT_EQ(m.size(), 28u);
            EXPECT_EQ(uint8_t(m[0]), 48);
            if (m.size() != 28) continue;
            EXPECT_EQ(uint8_t(m[27]), Tzor_MsgSender::CheckByte(m.substr(0, 27)));
            Er48 r;
            r.target = ErLe(m, 1, 4);
            for (size_t i = 0; i < 6; ++i) r.bytes[i] = uint8_t(m[5 + i]);
            r.ground = ErLe(m, 11, 4);
            r.seed = ErLe(m, 15, 4);
            r.a = uint16_t(ErLe(m, 19, 2));
            r.b = uint16_t(ErLe(m, 21, 2));
            out.push_back(r);
        }
        return out;
    }
};
uint64_t EntryBench::freeBytes = 0;

// The entry point is drawn from the ordinary random function in a fixed order (x, then y) and lands on
// the scene-change grid; replaying the draws gives the same point.
TEST_F(EntryBench, EntryPointsFollowTheHeadquartersLayoutAndKind) {
    struct Case {
        int32_t battle;
        uint8_t kind;
        int32_t xSpan, xBase, ySpan, yBase;
        bool slope;
    };
    const Case cases[] = {
        {9601, 0, 500, 700, 80, 1185, true},  {9606, 1, 550, 1200, 80, 1185, true},
        {9603, 2, 550, 150, 80, 1185, true},  {9607, 0, 500, 700, 0, 0, false},
        {9613, 1, 350, 3800, 80, 1250, false}, {9610, 2, 350, 90, 80, 2700, true},
    };
    TKesh& screen = BattleScreen();
    for (const Case& c : cases) {
        screen.headquartersBattle = c.battle;
        for (uint64_t seed : {1u, 2u, 3u, 99u}) {
            SeedClientRandom(seed);
            const int32_t x = int32_t(ClientRandom(uint32_t(c.xSpan))) + c.xBase;
            int32_t y = 0;
            if (c.ySpan != 0) y = int32_t(ClientRandom(uint32_t(c.ySpan))) + (c.slope ? (x - 150) / 3 : 0) + c.yBase;
            SeedClientRandom(seed);
            uint16_t px = 0, py = 0;
            screen.PickEntryPoint(c.kind, px, py);
            EXPECT_EQ(px, x / 20 * 48) << c.battle << " kind " << int(c.kind);
            EXPECT_EQ(py, y / 20 * 48) << c.battle << " kind " << int(c.kind);
        }
    }
    // The attackers of the far maps may enter left of x 150: the slope goes negative and truncates toward 0.
    screen.headquartersBattle = 9610;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        SeedClientRandom(seed);
        uint16_t px = 0, py = 0;
        screen.PickEntryPoint(2, px, py);
        EXPECT_LE(px, 439 / 20 * 48);
        EXPECT_GE(py, (2700 - 20) / 20 * 48);
        EXPECT_EQ(px % 48, 0);
        EXPECT_EQ(py % 48, 0);
    }
}

// Every request walks with direction 7 and sends the bytes of its row; the scene then waits for the start.
TEST_F(EntryBench, EachRequestWalksToItsMapAndSendsItsRow) {
    struct Case {
        const char* name;
        void (*run)();
        uint16_t map;
        std::array<uint8_t, 6> bytes;
        uint32_t ground;
    };
    const Case cases[] = {
        {"attack", [] { BattleScreen().JoinSiegeAttackers(); }, 9607, {1, 2, 1, 5, 0, 5}, 9607},
        {"defend", [] { BattleScreen().JoinSiegeDefenders(); }, 9607, {1, 1, 1, 5, 0, 5}, 9607},
        {"watch", [] { BattleScreen().WatchSiege(); }, 9607, {1, 1, 1, 5, 0, 6}, 9607},
        {"join the arena", [] { RequestArenaEntry(); }, 6111, {1, 1, 1, 7, 0, 8}, 611100},
        {"watch the arena", [] { BattleScreen().WatchArena(); }, 6111, {1, 1, 1, 7, 0, 6}, 611100},
    };
    for (const Case& c : cases) {
        BattleScreen().headquartersBattle = 9607;
        scene->battlePending = false;
        walks.clear();
        c.run();
        const std::vector<Er48> sent = Take48();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].target, 0u) << c.name;
        EXPECT_EQ(sent[0].bytes, c.bytes) << c.name;
        EXPECT_EQ(sent[0].ground, c.ground) << c.name;
        EXPECT_LT(sent[0].seed, 65535u) << c.name;
        EXPECT_EQ(sent[0].a, 0);
        EXPECT_EQ(sent[0].b, 0);
        ASSERT_EQ(walks.size(), 1u) << c.name;
        EXPECT_EQ(std::get<0>(walks[0]), c.map) << c.name;
        EXPECT_EQ(std::get<3>(walks[0]), 7) << c.name;
        EXPECT_TRUE(scene->battlePending) << c.name;
        EXPECT_EQ(scene->battlePendingTick, 77'000u);
        EXPECT_EQ(TKesh::Request().optionD, c.bytes[5]) << c.name;
    }
}

TEST_F(EntryBench, TheArenaPointIsNotConvertedAndItsYIsDrawnFirst) {
    SeedClientRandom(5);
    const int32_t y = int32_t(ClientRandom(200)) + 2600, x = int32_t(ClientRandom(200)) + 820;
    SeedClientRandom(5);
    RequestArenaEntry();
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(std::get<1>(walks[0]), x);
    EXPECT_EQ(std::get<2>(walks[0]), y);
}

TEST_F(EntryBench, WatchingAFarHeadquartersWalksToRowZero) {
    BattleScreen().headquartersBattle = 9612;
    BattleScreen().WatchSiege();
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(std::get<2>(walks[0]), 0);
}

// Nothing goes out, and nothing is walked to, when a request stops.
TEST_F(EntryBench, StoppedRequestsSendNothing) {
    TKesh& screen = BattleScreen();
    for (int32_t battle : {0, 9600, 9614}) {
        screen.headquartersBattle = battle;
        screen.JoinSiegeDefenders();
        screen.WatchSiege();
    }
    EXPECT_TRUE(notes.lines.empty());

    screen.headquartersBattle = 9601;
    freeBytes = TKesh::MemoryNeeded - 1;
    screen.JoinSiegeAttackers();
    RequestArenaEntry();
    screen.WatchArena();
    EXPECT_EQ(notes.lines, std::vector<std::string>(3, " 所剩记忆体不足"));

    EXPECT_TRUE(Take48().empty());
    EXPECT_TRUE(walks.empty());
    EXPECT_FALSE(scene->battlePending);
}

// The siege carts send an attacker to the conference menu's cart choice (lines, mode); the defenders and
// watchers are not asked about them.
TEST_F(EntryBench, SiegeCartsSendTheAttackersToTheCartChoice) {
    struct Case {
        std::vector<uint16_t> items;
        std::pair<int, int> shown;
    };
    const Case cases[] = {{{48038, 48039}, {3, 11}}, {{48038}, {2, 12}}, {{48039}, {2, 13}}};
    TKesh& screen = BattleScreen();
    screen.headquartersBattle = 9604;
    for (const Case& c : cases) {
        role->pages = {};
        role->totalCount = 0;
        for (uint16_t item : c.items) role->AddItem(item, 0, 0, 1);
        conference.clear();
        screen.JoinSiegeAttackers();
        const std::vector<std::pair<int, int>> expected{c.shown};
        EXPECT_EQ(conference, expected);
        EXPECT_TRUE(Take48().empty());
        EXPECT_TRUE(walks.empty());
    }
    screen.JoinSiegeDefenders();
    EXPECT_EQ(Take48().size(), 1u);
}

// The guard's dialogue: a team member and the holder's own members as attackers are refused with a
// notice; otherwise the chosen headquarters becomes the battle and the request goes out.
TEST_F(EntryBench, TheGuardDialogueRefusesOrAsksForTheChosenHeadquarters) {
    struct Case {
        const char* name;
        GuardTalk talk;
        int32_t option, headquarters;
        int32_t leader, ownOrg;
        std::optional<int32_t> holder;
        const char* notice;
        std::optional<uint8_t> entry;  // the 48's entry kind, none when nothing is sent
        int32_t battle;
    };
    const Case cases[] = {
        {"attack", GuardTalk::Siege, 1, 3, 0, 12, 40, "", 5, 9608},
        {"attack in a team", GuardTalk::Siege, 1, 3, 77, 12, 40, "组队不能进入", std::nullopt, 0},
        {"attack own headquarters", GuardTalk::Siege, 1, 3, 0, 12, 12, "守方不能加入攻方", std::nullopt, 0},
        {"attack without an organisation", GuardTalk::Siege, 1, 3, 0, 0, 0, "", 5, 9608},
        {"attack unknown headquarters", GuardTalk::Siege, 1, 9, 0, 12, 40, "", std::nullopt, 0},
        {"defend own headquarters", GuardTalk::Siege, 2, 8, 0, 12, 12, "", 5, 9613},
        {"defend in a team", GuardTalk::Siege, 2, 8, 77, 12, 12, "组队不能进入", std::nullopt, 0},
        {"watch in a team", GuardTalk::Siege, 3, 1, 77, 12, 40, "", 6, 9606},
        {"cancel", GuardTalk::Siege, 4, 1, 0, 12, 40, "", std::nullopt, 0},
        {"join the peak", GuardTalk::BrightPeak, 1, 0, 0, 0, {}, "", 8, 0},
        {"join the peak in a team", GuardTalk::BrightPeak, 1, 0, 77, 0, {}, "组队不能进入", std::nullopt, 0},
        {"watch the peak in a team", GuardTalk::BrightPeak, 2, 0, 77, 0, {}, "", 6, 0},
        {"leave the peak", GuardTalk::BrightPeak, 3, 0, 0, 0, {}, "", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        BattleScreen().headquartersBattle = 0;
        notes.lines.clear();
        Own().groupLeader = c.leader;
        host.ownOrg = c.ownOrg;
        host.holder = c.holder;
        ChooseGuardTalkOption(c.talk, c.option, c.headquarters);
        EXPECT_EQ(notes.lines, *c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{}) << c.name;
        const std::vector<Er48> sent = Take48();
        ASSERT_EQ(sent.size(), c.entry ? 1u : 0u) << c.name;
        if (!c.entry) continue;
        EXPECT_EQ(sent[0].bytes[5], *c.entry) << c.name;
        if (c.battle != 0) {
            EXPECT_EQ(sent[0].ground, uint32_t(c.battle)) << c.name;
        }
    }
}

TEST_F(EntryBench, AGameMastersJoinChoicesDoNothing) {
    men->ownId = 71;
    men->GetMan(men->AddMan(71));
    ChooseGuardTalkOption(GuardTalk::Siege, 1, 2);
    ChooseGuardTalkOption(GuardTalk::Siege, 2, 2);
    EXPECT_TRUE(Take48().empty());
    // Watching is what a game master may do; the builder sends only that entry kind for them.
    sender->ownId = [] { return 71; };
    ChooseGuardTalkOption(GuardTalk::Siege, 3, 2);
    const std::vector<Er48> sent = Take48();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes[5], 6);
}

TEST_F(EntryBench, TheMercenaryModeReachesOnlyTheFirstOwnUnit) {
    BattleScreen().SetMercenaryMode(3);  // no battle: nothing to change, nothing fails

    TKesh_Fight& fight = make<TKesh_Fight>();
    fight.fighters[0].id = ErOwnId;
    fight.fighters[0].inUse = 1;
    auto unit = [&](size_t i, int32_t owner, uint8_t inUse) -> Human& {
        Human& u = fight.units[i];
        u.inUse = inUse;
        u.ownerId = owner;
        u.kind = 40001;
        u.npcRecord = 0;
        u.behaviourClass = 0;
        return u;
    };
    Human& stranger = unit(1, 6000, 1);
    Human& gone = unit(2, ErOwnId, 0);
    Human& first = unit(4, ErOwnId, 1);
    Human& second = unit(7, ErOwnId, 1);
    BattleScreen().SetMercenaryMode(3);
    EXPECT_EQ(first.behaviourClass, 3);
    EXPECT_EQ(first.behaviour, fight.behaviourProfiles[4]);
    EXPECT_EQ(fight.behaviourProfiles[4][beh::Wanders], 1);  // orders 3 wander and look for targets
    EXPECT_EQ(fight.behaviourProfiles[4][beh::Aggressive], 1);
    for (const Human* other : {&stranger, &gone, &second}) {
        EXPECT_EQ(other->behaviourClass, 0);
        EXPECT_EQ(other->behaviour, UnitBehaviour{});
    }
}

// The server's answer to a mode change: only a success reaches the mercenary and its battle unit.
TEST_F(EntryBench, TheMercenaryAnswerGivesTheModeOnlyOnSuccess) {
    ScopedBattleDoor battleDoor;  // the pets slice reaches the battle through its door
    role->currentMercenary = 2;
    TKesh_Fight& fight = make<TKesh_Fight>();
    fight.fighters[0].id = ErOwnId;
    Human& unit = fight.units[3];
    unit.inUse = 1;
    unit.ownerId = ErOwnId;
    unit.kind = 40001;
    BattleScreen();
    HandleMercenaryModeAnswer(std::string{char(6), char(4), char(2)});
    EXPECT_EQ(role->mercenaries[2].mode, 0);
    EXPECT_EQ(unit.behaviourClass, 0);
    HandleMercenaryModeAnswer(std::string{char(6), char(4), char(1)});
    EXPECT_EQ(role->mercenaries[2].mode, 4);
    EXPECT_EQ(unit.behaviourClass, 4);
    EXPECT_THROW(HandleMercenaryModeAnswer(std::string{char(6), char(5)}), RangeError);
    EXPECT_EQ(unit.behaviourClass, 4);
}

}  // namespace
