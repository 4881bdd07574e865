// The game stage against the practice server into a battle and out again: the hall's wolf catches the
// own character and the server starts a battle (209), which the client enters with the battle music;
// a second battle start while it runs keeps the battle state; the server's scene change after the
// battle ends it and puts back the place name, the weather and the scene's music.
#include <gtest/gtest.h>

#include "hall_road.h"

#include "base/bytes.h"
#include "battle/battle_pictures.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"
#include "devserver/practice_battle_play.h"
#include "hud/zor_controlform.h"
#include "media/b_musicctrl.h"
#include "media/sernsound.h"
#include "platform/audio.h"
#include "world/interior.h"
#include "media/zor_file.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/wsg_writer.h"
#include "world/monsters.h"
#include "world/zor_scene.h"

namespace {

struct RoadBattle : HallRoad {
    void SetUp() override {
        HallRoad::SetUp();
        // No device: the music switches only by name, which is what the battle decides.
        if (TsoundForm& sound = make<TsoundForm>(std::array<std::string, SoundArchiveCount>{}, nullptr); !sound.MusicOn())
            sound.ToggleMusic();
    }
    void TearDown() override {
        HallRoad::TearDown();
        destroy<TsoundForm>();
        CurrentMusicName.clear();
        RequestedMusicName.clear();
    }
};

TEST_F(RoadBattle, TheWolfsCatchEntersABattleThatTheServersSceneChangeEnds) {
    ASSERT_TRUE(EnterHall());
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    // Music on, whatever an earlier game left in the options: the hall's music plays.
    TsoundForm* sound = find<TsoundForm>();
    ASSERT_NE(sound, nullptr);
    if (!sound->MusicOn()) sound->ToggleMusic();
    PlayChosenMusic(scene.currentMusicKind);
    const std::string hallMusic = CurrentMusicName;
    ASSERT_FALSE(hallMusic.empty());
    Tzor_ControlForm* panel = find<Tzor_ControlForm>();
    ASSERT_NE(panel, nullptr);
    const std::string hallName = panel->mapCaption;
    ASSERT_EQ(find<TKesh_Fight>(), nullptr);

    // The wolf spots the character and is sent after it; its catch is the server's battle start.
    ASSERT_TRUE(RunUntil([&] { return Routed(161) == 1; }, 6000));
    ASSERT_TRUE(RunUntil([&] { return Routed(209) == 1; }, PracticeWolfCatchMs / 20 + 50));
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(scene.sceneKind, 2);
    EXPECT_EQ(fight->setup.mode, 1);
    EXPECT_EQ(CurrentMusicName, "Fight");
    EXPECT_FALSE(the<TKesh>().setUpPending);  // the roster that came with the start released the set-up
    ASSERT_EQ(fight->setup.enemies.size(), 1u);
    EXPECT_NE(the<TKesh>().battlePictures, nullptr);  // made for the battle

    // A battle shows its own place name and weather meanwhile; a second battle start keeps the state.
    fight->savedPlaceName = hallName;
    panel->mapCaption = "event place";
    scene.battleWeather = 2;
    EXPECT_EQ(server.AnnounceScript(), 1);
    ASSERT_TRUE(RunUntil([&] { return Routed(209) == 2; }, 200));
    EXPECT_EQ(find<TKesh_Fight>(), fight);
    EXPECT_EQ(scene.sceneKind, 2);
    EXPECT_EQ(fight->battleKind, 4);

    // The server ends the battle with a scene change back into the hall.
    ASSERT_TRUE(RunUntil([&] { return find<TKesh_Fight>() == nullptr; }, PracticeBattleMs / 20 + 50));
    ASSERT_TRUE(RunUntil([&] { return Routed(49) >= 3; }, 100));
    EXPECT_NE(scene.sceneKind, 2);
    EXPECT_EQ(scene.sceneNumber, 103);
    EXPECT_EQ(panel->mapCaption, hallName);
    EXPECT_EQ(scene.battleWeather, 0);
    EXPECT_EQ(CurrentMusicName, hallMusic);
    // The battle's pictures and archives go with it; only a sea set an earlier voyage made may stay.
    if (const auto& set = the<TKesh>().battlePictures) {
        EXPECT_FALSE(set->battleSet);
        for (const auto& archive : set->archives) EXPECT_EQ(archive, nullptr);
    }
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

// The server's two other practice battles reach the client in the start scene as they reach a person in
// the side room: each is set up on its roster, the server reads what the client opens it with, and the
// scene entry after the battle's time ends it.
TEST_F(RoadBattle, TheEventAndTheWatchedBattleAreSetUpAndEndedByTheServer) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }, 3000));
    for (PracticeBattleKind kind : {PracticeBattleKind::Event, PracticeBattleKind::Watched}) {
        const size_t starts = Routed(209), entries = Routed(49);
        ASSERT_EQ(server.StartPracticeBattle(kind), 1);
        ASSERT_TRUE(RunUntil([&] { return Routed(220) == Routed(209) && Routed(209) == starts + 1; }, 200));
        TKesh_Fight* fight = find<TKesh_Fight>();
        ASSERT_NE(fight, nullptr);
        EXPECT_EQ(fight->setup.typeByte, kind == PracticeBattleKind::Watched ? 6 : 0);
        EXPECT_EQ(fight->setup.eventObject, kind == PracticeBattleKind::Event ? 1 : 0);
        // The roster that came with the start released the set-up.
        EXPECT_FALSE(the<TKesh>().setUpPending);
        ASSERT_TRUE(RunUntil([&] { return find<TKesh_Fight>() == nullptr; }, PracticeBattleMs / 20 + 50));
        ASSERT_TRUE(RunUntil([&] { return Routed(49) > entries; }, 100));
        EXPECT_NE(the<Tzor_SceneCtrl>().sceneKind, 2);
    }
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST(PracticeBattle, OnlyTheScriptedMonstersCatchAndEveryBattleEndsAfterItsTime) {
    const std::string spotted{char(130), 0, 0};
    const std::vector<std::string> start = AnswerWolfCatch(7, 103, spotted);
    ASSERT_EQ(start.size(), 3u);  // the battle start, the host flag, the roster; the play sends the pace
    EXPECT_EQ(start[0].size(), 25u);  // the type and the 24-byte battle start
    EXPECT_EQ(uint8_t(start[0][0]), 209);
    EXPECT_EQ(bytes::GetU32(start[0], 3), PracticeWolfNumber);
    EXPECT_EQ(start[0][10], 1);  // mode 1
    EXPECT_EQ(start[1], std::string({char(235), 0}));  // the server plays the wolf
    EXPECT_EQ(uint8_t(start[2][0]), 220);
    EXPECT_EQ(start[2].size(), 3u + 2 * 20);  // the own fighter and the wolf, short records
    EXPECT_EQ(bytes::GetI32(start[2], 3), 7);
    EXPECT_EQ(bytes::GetI32(start[2], 23), 100001000);  // units-table slot 0, NPC 1000
    // The client-computed form of the same battle: this client drives the wolf, and both get a pace:
    // interval 20, and a move range of 6 for the fighter, 4 for the wolf.
    const std::vector<std::string> computed = PracticeBattleStart(PracticeBattleKind::Computed, 7, 103);
    ASSERT_EQ(computed.size(), 4u);
    EXPECT_EQ(computed[1], std::string({char(235), 1}));
    EXPECT_EQ(computed[3], std::string("\xd5\x02\x00\x07\x00\x00\x00\x14\x06\xe8\xe4\xf5\x05\x14\x04", 15));
    // Once its roster is out, the server's wolf battle is played to its decision, not ended on a timer;
    // the computed one keeps its scripted time.
    for (const bool played : {true, false}) {
        ThePracticePlays() = PracticePlays{};
        PracticeBattle b;
        for (const std::string& m : played ? start : computed) NotePracticeBattle(b, m, 0, 103, 5, 6);
        EXPECT_EQ(EndPracticeBattle(b, PracticeBattleMs).empty(), played);
        EXPECT_EQ(ThePracticePlays().byClient.count(7), played ? 1u : 0u);
    }
    ThePracticePlays() = PracticePlays{};
    // The side room's two monsters start the event battle and the watched one.
    const std::vector<std::string> event = AnswerWolfCatch(7, 104, spotted);
    ASSERT_EQ(event.size(), 4u);
    EXPECT_EQ(bytes::GetU16(event[0], 21), 1);  // an event object names it
    EXPECT_EQ(event[0][12], 0);                 // the own character fights
    const std::vector<std::string> watched = AnswerWolfCatch(7, 104, std::string{char(130), 1, 0});
    // The two watched fighters are first shown in the watcher's scene (48), then the battle opens.
    ASSERT_EQ(watched.size(), 5u);
    EXPECT_EQ(uint8_t(watched[0][0]), 48);
    EXPECT_EQ(watched[2][12], 6);  // a watcher
    EXPECT_EQ(watched[3], std::string({char(235), 0}));
    EXPECT_EQ(watched[4].find(std::string("\x07\0\0\0", 4)), std::string::npos);  // not in the roster
    EXPECT_TRUE(AnswerWolfCatch(7, 105, spotted).empty());
    EXPECT_TRUE(AnswerWolfCatch(7, 103, std::string{char(131), 0, 0}).empty());
    EXPECT_TRUE(AnswerWolfCatch(7, 103, std::string{char(130), 1, 0}).empty());
    const std::vector<std::string> scripted = AnswerWolfCatch(7, 104, std::string{char(130), 2, 0});
    ASSERT_FALSE(scripted.empty());
    EXPECT_EQ(uint8_t(scripted[0][0]), 209);  // the stream's first battle starts
    // The fourth fights the practice duel that the server plays out.
    const std::vector<std::string> duel = AnswerWolfCatch(7, 104, std::string{char(130), 3, 0});
    ASSERT_EQ(duel.size(), 3u);
    EXPECT_EQ(bytes::GetU32(duel[0], 3), PracticePlayNumber);
    EXPECT_EQ(duel[0][12], 0);  // the own character fights
    // The fifth starts the battlefield stream, the sixth the headquarters siege; no seventh catches.
    EXPECT_EQ(AnswerWolfCatch(7, 104, std::string{char(130), 4, 0}), PracticeBattleStart(PracticeBattleKind::Field, 7, 104));
    EXPECT_EQ(AnswerWolfCatch(7, 104, std::string{char(130), 5, 0}), PracticeBattleStart(PracticeBattleKind::Siege, 7, 104));
    EXPECT_TRUE(AnswerWolfCatch(7, 104, std::string{char(130), 6, 0}).empty());
    // While the duel is played, a second player whom the side room's second monster catches watches it.
    ThePracticePlays() = PracticePlays{};
    PracticeBattle dueller;
    for (const std::string& m : duel) NotePracticeBattle(dueller, m, 0, 104, 5, 5);
    const std::vector<std::string> watching = AnswerWolfCatch(8, 104, std::string{char(130), 1, 0});
    // The dueller shown in the watcher's scene, the start, host flag, roster and pace list.
    ASSERT_EQ(watching.size(), 5u);
    EXPECT_EQ(bytes::GetU32(watching[1], 3), PracticePlayNumber);
    EXPECT_EQ(watching[1][12], 6);  // a watcher
    ThePracticePlays() = PracticePlays{};
    EXPECT_TRUE(AnswerWolfCatch(7, 103, spotted.substr(0, 2)).empty());

    PracticeBattle battle;
    SchedulePracticeBattle(battle, start, 500);
    EXPECT_TRUE(DuePracticeBattle(battle, 499).empty());
    EXPECT_EQ(DuePracticeBattle(battle, 500), start);
    EXPECT_TRUE(DuePracticeBattle(battle, 501).empty());
    // The side room's monsters spot the character one after another: the first one's catch comes at its
    // time, and no sighting while it waits or while its battle runs starts another.
    PracticeBattle side;
    SchedulePracticeBattle(side, event, 8000);
    SchedulePracticeBattle(side, duel, 9000);
    SchedulePracticeBattle(side, scripted, 15000);
    EXPECT_TRUE(DuePracticeBattle(side, 7999).empty());
    const std::vector<std::string> caught = DuePracticeBattle(side, 8000);
    EXPECT_EQ(caught, event);
    for (const std::string& m : caught) NotePracticeBattle(side, m, 8000, 104, 5, 6);
    SchedulePracticeBattle(side, duel, 9000);
    EXPECT_TRUE(DuePracticeBattle(side, 10000).empty());
    EXPECT_EQ(EndPracticeBattle(side, 8000 + PracticeBattleMs).size(), 2u);
    SchedulePracticeBattle(side, duel, 20000);  // after the battle, a sighting catches again
    EXPECT_EQ(DuePracticeBattle(side, 20000), duel);
    ThePracticePlays() = PracticePlays{};
    NotePracticeBattle(battle, "\x14" "not a battle", 100, 103, 5, 6);
    EXPECT_TRUE(EndPracticeBattle(battle, 1'000'000).empty());
    EXPECT_FALSE(NoteBattleOpening(battle, std::string{char(238), 0}));  // no battle runs
    NotePracticeBattle(battle, start[0], 100, 103, 5, 6);
    EXPECT_TRUE(NoteBattleOpening(battle, std::string{char(238), 0}));
    EXPECT_FALSE(NoteBattleOpening(battle, std::string{char(238)}));
    EXPECT_EQ(battle.openings, std::vector<uint8_t>{238});
    EXPECT_TRUE(EndPracticeBattle(battle, 100 + PracticeBattleMs - 1).empty());
    const std::vector<std::string> end = EndPracticeBattle(battle, 100 + PracticeBattleMs);
    ASSERT_EQ(end.size(), 2u);
    EXPECT_EQ(end[0], std::string("\x08\x67\x00\x05\x00\x06\x00\x04", 8));
    EXPECT_EQ(end[1], std::string(1, char(49)));
    EXPECT_TRUE(EndPracticeBattle(battle, 100 + 2 * PracticeBattleMs).empty());  // once
}

// The server's own reader of the client's battle opening: each message whole or not at all.
TEST(PracticeBattle, TheServerReadsTheClientsOpeningMessagesWholeOrNotAtAll) {
    auto m = [](std::initializer_list<int> b) { return bytes::Of(b); };
    // 218 with one unit: the sum covers the count, the check byte and the 9-byte entry.
    std::string units = m({218, 0, 0, 0, 0, 1, 9, 1, 2, 3, 4, 2, 5, 6, 7, 8, 0});
    uint32_t sum = 0;
    for (size_t i = 5; i < units.size(); ++i) sum += uint8_t(units[i]);
    bytes::SetLE(units, 1, sum, 4);
    struct Case {
        std::string message;
        bool reads;
        uint16_t cells;
        uint8_t units;
    };
    const Case cases[] = {
        {m({217, 0x34, 0x12, 9}), true, 0, 0},
        {m({217, 0x34, 0x12, 9, 3, 4, 5, 6}), true, 2, 0},
        {m({217, 0x34, 0x12, 9, 3}), false, 0, 0},  // half a cell
        {m({217, 0x34, 0x12}), false, 0, 0},
        {m({210, 1, 0, 0, 0, 40}), true, 40, 0},
        {m({210, 1, 0, 0, 0}), false, 0, 0},
        {m({210, 1, 0, 0, 0, 40, 0}), false, 0, 0},
        {m({218, 9, 0, 0, 0, 0, 9}), true, 0, 0},
        {units.substr(0, units.size() - 1), true, 0, 1},  // nine-byte entries
        {units.substr(0, units.size() - 2), false, 0, 0},
        {m({218, 8, 0, 0, 0, 0, 9}), false, 0, 0},  // the sum does not match
        {units, true, 0, 1},
        {m({219, 5}), true, 0, 0},
        {m({219}), false, 0, 0},
        {m({238, 3}), true, 0, 0},
        {m({238, 3, 4}), false, 0, 0},
        {m({215, 3}), false, 0, 0},
        {std::string(), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(bytes::Hex(c.message));
        const std::optional<PracticeBattleOpening> o = ReadBattleOpening(c.message);
        ASSERT_EQ(o.has_value(), c.reads);
        if (!o) continue;
        EXPECT_EQ(o->cells, c.cells);
        EXPECT_EQ(o->units, c.units);
    }
    EXPECT_EQ(ReadBattleOpening(m({217, 0x34, 0x12, 9}))->entryCode, 0x1234u);
    EXPECT_EQ(ReadBattleOpening(m({219, 5}))->openingByte, 5);
}

}  // namespace
