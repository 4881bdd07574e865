// The mini-game host: starts, routing and ends per id, the report gap, forcing, creation arguments,
// the chat-line press, and a game that ends itself inside its own call.
#include <gtest/gtest.h>

#include <array>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "base/global.h"
#include "games/minigames/fyx_carvebee.h"
#include "games/minigames/fyx_magicball.h"
#include "games/minigames/minigame_host.h"
#include "games/minigames/quen_catchman.h"
#include "world/scene_input.h"
#include "world/zor_scene.h"

namespace {

// Records what the host asks of the client, as readable lines.
struct FakeServices final : MiniGameServices {
    // Milliseconds. Tests move this value by hand, so time passes only when a test says so.
    uint32_t tick = 100'000;
    uint8_t mode = 0;
    int32_t sect = 0;
    bool gm = false, toy = false, home = false, panelShown = true;
    std::map<uint16_t, int32_t> arts;
    std::map<uint16_t, int32_t> items;  // item -> count
    // Empty stands for an effect queue with nothing in it, which is different from an effect of
    // some other kind.
    std::optional<MiniGameEffect> head;
    // Each sender below writes its numbers joined by slashes, so SendWeddingCommand(15) is kept as
    // "138/15". A test can then compare a whole exchange, order included, as one string.
    std::vector<std::string> sent, branches, notices, log;
    int32_t hidden = 0;  // side windows hidden minus shown
    int32_t chatFocus = 0, windowPresses = 0, effectsEnded = 0, weatherFreed = 0;
    std::vector<int32_t> cursors;

    uint32_t Tick() override { return tick; }
    uint8_t SceneMode() override { return mode; }
    void SetSceneMode(uint8_t m) override { mode = m; }
    void Publish(int32_t, uint8_t, uint32_t) override {}
    void SendWeddingCommand(uint8_t p) override { sent.push_back("138/" + std::to_string(p)); }
    void SendOptionValue(uint8_t c, uint8_t v) override { sent.push_back("36/" + std::to_string(c) + "/" + std::to_string(v)); }
    void SendQuizRequest() override { sent.push_back("148/13"); }
    void SendSkillAward(uint8_t k, uint8_t v) override { sent.push_back("110/" + std::to_string(k) + "/" + std::to_string(v)); }
    void HideSideWindows() override { ++hidden; }
    void ShowSideWindows() override { --hidden; }
    void SetMessageMode(int32_t, bool) override {}
    void FocusChat() override { ++chatFocus; }
    bool ControlPanelShown() override { return panelShown; }
    void PressOnWindows(uint8_t, uint8_t, int32_t, int32_t) override { ++windowPresses; }
    int32_t Sect() override { return sect; }
    // An art the player lacks gives nullopt and not level 0, so the two cases can be tested apart.
    std::optional<int32_t> ArtLevel(uint16_t art) override {
        auto it = arts.find(art);
        return it == arts.end() ? std::nullopt : std::optional<int32_t>(it->second);
    }
    // The count test comes first because operator[] would insert a missing item. A stack of two
    // does not qualify, which the hit-level cases rely on.
    bool HoldsExactlyOne(uint16_t item) override { return items.count(item) && items[item] == 1; }
    bool GameMaster() override { return gm; }
    std::optional<MiniGameEffect> HeadEffect() override { return head; }
    // Recorded as value@position: result 1 for the effect at position 7 becomes "1@7".
    void BranchOnResult(int32_t v, int32_t pos) override {
        branches.push_back(std::to_string(v) + "@" + std::to_string(pos));
    }
    void EndEffect() override { ++effectsEnded; }
    void Notice(const std::string& text) override { notices.push_back(text); }
    void SetCursor(int32_t slot) override { cursors.push_back(slot); }
    // Recorded as slot 0, so the cursor list alone cannot tell this from SetCursor(0).
    void DefaultCursor() override { cursors.push_back(0); }
    void LoadBirdCursors() override {}
    bool ToyFlag() override { return toy; }
    bool HomeFlag() override { return home; }
    void ClearPracticeFlags() override { toy = home = false; }
    void FreeWeatherManager() override { ++weatherFreed; }
    void FreeQuizWindow() override {}
    void RestoreInterruptedPointer() override {}
    void Log(const std::string& line) override { log.push_back(line); }
};

// A game that records every call it gets; it can end itself inside Draw.
struct Probe {
    // The host builds the game itself through its row, so a test never gets to prepare the object.
    // Settings and records are static for that reason, and they can still be read after the object
    // is gone.
    static inline std::vector<std::string> calls;
    static inline MiniGameHost* host = nullptr;
    static inline bool endInDraw = false;
    // Constructions minus destructions. Zero after an end proves that the object was freed, and
    // one after a restart proves that no second object was left behind.
    static inline int32_t alive = 0;
    static inline MiniGameFacts facts;
    static inline MiniGameArgs lastArgs;
    // The only member that lives in the object itself. Draw reads it after the end, because the
    // static members would survive an early free and hide it.
    std::string name = "probe";

    explicit Probe(const MiniGameArgs& a) {
        lastArgs = a;
        ++alive;
    }
    ~Probe() { --alive; }
    void Update(const MiniGamePointer& p) { calls.push_back("update " + std::to_string(p.areaX) + "," + std::to_string(p.areaY)); }
    void Draw() {
        if (endInDraw) {
            // Called while the host is still inside its own draw call on this object, so the host
            // has to let go of the game without destroying it yet.
            host->EndMiniGame();
            // The object must still be there until this call returns (ASan would see a freed one).
            calls.push_back("drawn by " + name);
            return;
        }
        calls.push_back("draw");
    }
    void MouseDown(const MiniGameMouse& m) {
        calls.push_back("down " + std::to_string(m.button) + " " + std::to_string(m.x) + "," + std::to_string(m.y));
    }
    void MouseUp(const MiniGameMouse& m) {
        calls.push_back("up " + std::to_string(m.button) + " " + std::to_string(m.x) + "," + std::to_string(m.y));
    }
    void MouseMove(const MiniGameMouse& m) { calls.push_back("move " + std::to_string(m.x)); }
    void KeyDown(uint16_t k, uint8_t) { calls.push_back("key " + std::to_string(k)); }
    MiniGameFacts Facts() const { return facts; }
};
// The rows store the address of this object, so it must live as long as the rows point to it. At
// namespace scope it outlives every test.
const MiniGameClass ProbeClass = MiniGameClassOf<Probe>("Probe");

class MiniGameHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table of rows is shared by the whole program. Each row that needs a game gets the
        // probe, and ids without a row answer null and are skipped.
        for (int32_t id = 1; id <= 64; ++id)
            if (MiniGameRow* r = MutableMiniGameRow(id)) {
                // Saved before the swap and for rows that are not swapped too, so TearDown can put
                // back whatever a single test changes later.
                games_[size_t(id)] = r->game;
                if (r->needsGame) r->game = &ProbeClass;
            }
        Probe::calls.clear();
        Probe::host = &host;
        Probe::endInDraw = false;
        Probe::facts = {};
        // A global that the host reads at the end of a game, so a value left by an earlier test
        // would change what is reported.
        MiniGameResult = 0;
    }
    // The real games go back into their rows: the other suites of this program play them.
    void TearDown() override {
        // This also undoes the rows that tests alter themselves, such as the null game of id 28 or
        // the real classes in the scene-key test, so those tests need no cleanup of their own.
        for (int32_t id = 1; id <= 64; ++id)
            if (MiniGameRow* r = MutableMiniGameRow(id)) r->game = games_[size_t(id)];
        Probe::host = nullptr;
    }
    // Indexed directly by id, hence 65 places for ids up to 64. Place 0 stays unused.
    std::array<const MiniGameClass*, 65> games_{};
    // Starts the id well after any earlier end, clears the records of the start.
    void Start(int32_t id) {
        // Twenty seconds is twice the ten-second report gap, so the gap never suppresses a report
        // in tests that start games this way.
        s.tick += 20'000;
        host.StartMiniGame(id);
    }
    // Declared before the host, which works through it. Members are destroyed in reverse order, so
    // a game still running when a test finishes is torn down while the services exist.
    FakeServices s;
    MiniGameHost host{s};
};

// An empty list gives an empty string, which is how the tables below write "nothing was sent".
std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& x : v) out += (out.empty() ? "" : " ") + x;
    return out;
}

// One row per case: the start's bytes and scene mode, then the end's bytes, branch and notice.
struct Case {
    int32_t id;
    uint8_t kind;  // head effect kind, 0 for none
    // Written to MiniGameResult between the start and the end, as the game's outcome.
    int32_t result;
    bool gm;
    int32_t sect;
    // What the probe answers from Facts. Some ids are judged by these values: id 9 with result 0
    // branches to 1 only because its first fact is true.
    MiniGameFacts facts;
    const char* startBytes;
    uint8_t modeDuring;
    const char* endBytes;
    const char* branch;
    std::string notice;
};

TEST_F(MiniGameHostTest, StartRoutingAndEndPerId) {
    // The effect kind decides the shape of the end. In the first row kind 18 sends the award
    // 110/4/1 and a notice. In the second, kind 26 sends 138/19 and branches to "0@7" instead.
    // Other rows mark limits: for id 7 the result 300 is sent as 127, and for id 2 a result of 5
    // awards 2 while 4 awards 0.
    const Case cases[] = {
        {1, 18, 1, false, 0, {}, "138/15", 3, "110/4/1 36/5/1", "", "基本内功熟练度加10，酒醉度加最大的一半"_gbk},
        {1, 26, 0, false, 0, {}, "138/15", 3, "138/19 36/5/1", "0@7", ""},
        {2, 18, 5, false, 19, {}, "138/15", 3, "110/1/2 36/5/1", "", "恒山身法熟练度加8"_gbk},
        {2, 18, 4, false, 19, {}, "138/15", 3, "110/1/0 36/5/1", "", "能力太差尚待加强"_gbk},
        {5, 18, 27, false, 0, {}, "138/15", 3, "110/6/30 36/5/1", "", "天罗地网势熟练度加50"_gbk},
        // Under a script effect the paper game branches on all ten sheets cut.
        {6, 26, 10, false, 0, {}, "138/15", 3, "138/19 36/5/1", "1@7", "血刀刀法熟练度加100"_gbk},
        {6, 26, 3, false, 0, {}, "138/15", 3, "138/19 36/5/1", "0@7", "血刀刀法熟练度加30"_gbk},
        {7, 18, 300, false, 0, {}, "138/15", 3, "110/5/127 36/5/1", "", "毒术熟练度加127"_gbk},
        {7, 18, 4, false, 0, {}, "138/15", 3, "110/5/4 36/5/1", "", "毒术熟练度加5"_gbk},
        {8, 26, 12, false, 0, {}, "138/15", 3, "138/19 36/5/1", "1@7", ""},
        {9, 18, 0, true, 0, {}, "138/15", 3, "110/8/1 36/5/1", "", ""},
        {9, 26, 0, false, 0, {true}, "138/15", 3, "138/19 36/5/1", "1@7", ""},
        {11, 18, 0, false, 0, {false, 2, 3}, "138/15", 3, "110/10/11 36/5/1", "", "基本内功熟练度上升110点"_gbk},
        {53, 26, 0, false, 0, {false, 4, 6}, "138/15", 3, "138/19 36/5/1", "1@7", ""},
        {54, 26, 0, false, 0, {false, 0, 0, 19}, "138/15", 3, "138/19 36/5/1", "0@7", ""},
        // The quiz keeps the scene mode and asks the server for its question.
        {17, 26, 1, false, 0, {}, "138/15 148/13", 1, "138/19 36/5/1", "1@7", ""},
        {18, 18, 9, false, 0, {}, "138/15", 3, "36/5/1", "", ""},
        {20, 26, 5, false, 0, {true}, "138/15", 3, "138/19 36/5/1", "1@7", ""},
        {25, 26, 0, true, 0, {}, "138/15", 3, "138/19 36/5/1", "1@7", ""},
        // Forcing: 26 to ten sheets (success), 49 to 20 (below 25: failure), 46 to 7.
        {26, 26, 0, true, 0, {}, "138/15", 3, "138/19 36/5/1", "1@7", ""},
        {49, 26, 30, true, 0, {}, "", 3, "36/5/1", "0@7", ""},
        {46, 26, 0, true, 0, {}, "138/15", 3, "138/19 36/5/1", "1@7", ""},
        {36, 0, 0, false, 0, {}, "", 3, "36/5/1", "", ""},
        {61, 0, 0, false, 0, {}, "", 3, "36/5/1", "", ""},
        // The shark games send only the end request.
        {57, 0, 0, false, 0, {}, "138/15", 3, "138/19", "", ""},
        {58, 0, 0, false, 0, {}, "138/15", 3, "138/19", "", ""},
        {59, 0, 0, false, 0, {}, "138/15", 3, "138/19", "", ""},
    };
    // Services and host are new for each row, so neither the previous end time nor old records
    // carry over from one id to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id) + " kind " + std::to_string(c.kind) + " result " + std::to_string(c.result));
        FakeServices fresh;
        // Any value other than 3 would do. The switch to 3 during the game and the return to 1
        // afterwards are then both visible, and so is id 17 leaving it at 1.
        fresh.mode = 1;
        fresh.gm = c.gm;
        fresh.sect = c.sect;
        // The 7 is the position that comes back in the branch column as "@7". Kind 0 leaves the
        // queue empty.
        if (c.kind) fresh.head = MiniGameEffect{c.kind, 7};
        MiniGameHost h(fresh);
        Probe::facts = c.facts;
        fresh.tick = 50'000;
        h.StartMiniGame(c.id);
        EXPECT_EQ(Join(fresh.sent), c.startBytes);
        EXPECT_EQ(fresh.mode, c.modeDuring);
        EXPECT_EQ(fresh.hidden, 1);
        // Id 17 runs without a probe object, so the host has to cope with a started id that has no
        // game to call.
        EXPECT_EQ(Probe::alive, c.id == 17 ? 0 : 1);
        // Drops the start's bytes, so the next comparison covers the end alone.
        fresh.sent.clear();
        MiniGameResult = c.result;
        h.EndMiniGame();
        EXPECT_EQ(Join(fresh.sent), c.endBytes);
        EXPECT_EQ(Join(fresh.branches), c.branch);
        // Only the first notice is compared, and an empty expectation means that there was none.
        EXPECT_EQ(fresh.notices.empty() ? "" : fresh.notices.front(), c.notice);
        EXPECT_EQ(fresh.mode, 1);
        EXPECT_EQ(fresh.hidden, 0);
        EXPECT_EQ(Probe::alive, 0);
        // Ids 57 to 59 leave the script effect alone, in line with their missing 36/5/1. The other
        // rows finish it once, even those that started with an empty queue.
        EXPECT_EQ(fresh.effectsEnded, (c.id >= 57 && c.id <= 59) ? 0 : 1);
    }
}

TEST_F(MiniGameHostTest, PracticeEndReportsNothingAndSendsNoEndRequest) {
    // The item's jigsaw, a home board game, and a home catch game that brought its own weather.
    for (auto [toy, id] : {std::pair{true, 50}, {false, 1}, {false, 14}}) {
        SCOPED_TRACE(id);
        FakeServices fresh;
        // With this effect and result 1, an ordinary end of id 1 sends the award 110/4/1. Its
        // absence below is therefore due to the practice flag and not to a lack of anything to
        // report.
        fresh.head = MiniGameEffect{18, 3};
        MiniGameHost h(fresh);
        h.StartMiniGame(id);
        fresh.sent.clear();
        (toy ? fresh.toy : fresh.home) = true;
        MiniGameResult = 1;
        h.EndMiniGame();
        // The two flags differ here: the toy flag silences the end completely, while the home flag
        // still lets 36/5/1 through.
        EXPECT_EQ(Join(fresh.sent), toy ? "" : "36/5/1");
        EXPECT_TRUE(fresh.branches.empty());
        EXPECT_EQ(fresh.effectsEnded, 0);
        EXPECT_EQ(Probe::alive, 0);
        // A practice end counts as an end for the report gap, so the time must be stored on this
        // path too.
        EXPECT_EQ(h.LastMiniGameEndTime, fresh.tick);
        // The flags have to be dropped by the end, or the next ordinary game would be treated as
        // practice.
        EXPECT_FALSE(fresh.toy || fresh.home);
        EXPECT_EQ(fresh.weatherFreed, id == 14 ? 1 : 0) << "the map's weather stays after the other games";
    }
}

TEST_F(MiniGameHostTest, ReportsOnlyTenSecondsAfterThePreviousEnd) {
    s.head = MiniGameEffect{18, 1};
    // Both sides of the limit: a gap of 9,999 ms suppresses the report and exactly 10,000 ms
    // allows it.
    for (auto [gap, reports] : {std::pair{9'999u, false}, std::pair{10'000u, true}}) {
        SCOPED_TRACE(gap);
        // Set anew in each round because the EndMiniGame of the round before has overwritten it.
        host.LastMiniGameEndTime = 500'000;
        s.tick = 500'000 + gap;
        host.StartMiniGame(1);
        s.sent.clear();
        MiniGameResult = 1;
        host.EndMiniGame();
        // A short gap removes only the award. The closing 36/5/1 is sent either way.
        EXPECT_EQ(Join(s.sent), reports ? "110/4/1 36/5/1" : "36/5/1");
        // The time moves on even when the report was suppressed, so the next gap is measured from
        // this end.
        EXPECT_EQ(host.LastMiniGameEndTime, s.tick);
    }
    // Id 18 reports whatever the gap.
    s.head = MiniGameEffect{26, 4};
    // One millisecond after the last end, far inside the gap that silences id 1.
    s.tick = host.LastMiniGameEndTime + 1;
    host.StartMiniGame(18);
    MiniGameResult = 1;
    host.EndMiniGame();
    EXPECT_EQ(Join(s.branches), "1@4");
}

TEST_F(MiniGameHostTest, AnEmptyEffectQueueReportsNothingButStillEnds) {
    Start(1);
    s.sent.clear();
    MiniGameResult = 1;
    host.EndMiniGame();
    // With effect 18 at the head the same result would send 110/4/1. With no effect the end
    // request 138/19 goes out in its place.
    EXPECT_EQ(Join(s.sent), "138/19 36/5/1");
    EXPECT_TRUE(s.notices.empty());
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(s.mode, 0);
}

TEST_F(MiniGameHostTest, CreationArgumentsOfBirdsPaperAndAcupoints) {
    // Pairs of the level of art 2503 and the expected number of birds. Level 20 gives 9, 21 gives
    // 18 and 71 gives 36, while 0, 301 and a missing art fall back to 18.
    const std::pair<std::optional<int32_t>, int32_t> birds[] = {{20, 9}, {21, 18}, {0, 18}, {301, 18}, {std::nullopt, 18}, {71, 36}};
    for (auto [level, count] : birds) {
        // Without this the level of the previous round would remain and the missing-art case would
        // not be tested.
        s.arts.clear();
        if (level) s.arts[2503] = *level;
        Start(5);
        EXPECT_EQ(Probe::lastArgs.b, count) << level.value_or(-1);
        // The first argument goes up with each nine birds: 9, 18 and 36 birds give 1, 2 and 4.
        EXPECT_EQ(Probe::lastArgs.a, count / 9);
        host.EndMiniGame();
    }
    // The expected values fit the level of art 3202 minus 39, held within 1 to 10: 45 gives 6, 49
    // gives 10, 85 stops at 10, and 0 or a missing art gives 1.
    const std::pair<std::optional<int32_t>, int32_t> paper[] = {{45, 6}, {49, 10}, {85, 10}, {0, 1}, {std::nullopt, 1}, {40, 1}};
    for (auto [level, arg] : paper) {
        s.arts.clear();
        if (level) s.arts[3202] = *level;
        Start(6);
        EXPECT_EQ(Probe::lastArgs.a, arg) << level.value_or(-1);
        host.EndMiniGame();
    }
    // Exactly one piece counts. Two of 50659 are passed over and the single 50657 decides, giving
    // 5. A single 50658 wins over 50657 and gives 7, and with none of them the level is 3.
    const std::pair<std::map<uint16_t, int32_t>, int32_t> hits[] = {
        {{{50659, 1}}, 9}, {{{50659, 2}, {50657, 1}}, 5}, {{{50658, 1}, {50657, 1}}, 7}, {{}, 3}};
    for (const auto& [items, level] : hits) {
        s.items = items;
        Start(18);
        EXPECT_EQ(Probe::lastArgs.a, level);
        host.EndMiniGame();
    }
}

TEST_F(MiniGameHostTest, RoutingGivesEachGameOnlyItsEventsInItsCoordinates) {
    Start(1);  // presses and releases in game-area coordinates
    // Id 1 gets no move call. The position shows up only in the next update, shifted by 74 and 4
    // pixels, so 100,50 becomes 26,46.
    host.MouseMove(0, 100, 50);
    host.TickMiniGame();
    host.DrawMiniGame();
    host.MouseDown(0, 0, 100, 50);
    host.MouseUp(0, 0, 100, 50);
    host.MouseDown(1, 0, 100, 50);
    host.MouseUp(1, 0, 100, 50);  // right releases reach no game
    host.KeyDown(37, 0);
    // The right press and the key are missing here as well, which shows that id 1 takes neither.
    EXPECT_EQ(Join(Probe::calls), "update 26,46 draw down 0 26,46 up 0 26,46");
    host.EndMiniGame();

    Probe::calls.clear();
    Start(57);  // the shark training: right presses and moves in screen coordinates, no left press
    host.MouseDown(0, 0, 10, 20);
    host.MouseDown(1, 0, 10, 20);
    host.MouseMove(0, 11, 21);
    host.KeyDown(37, 0);
    EXPECT_EQ(Join(Probe::calls), "down 1 10,20 move 11");
    host.EndMiniGame();

    Probe::calls.clear();
    Start(28);
    host.KeyDown(38, 0);
    host.MouseDown(0, 0, 1, 1);
    EXPECT_EQ(Join(Probe::calls), "key 38");
    host.EndMiniGame();

    Probe::calls.clear();
    Start(5);  // the bird cursors follow the button
    // Drops the cursors set by the start, so only the press and the release are compared.
    s.cursors.clear();
    host.MouseDown(0, 0, 80, 10);
    host.MouseUp(0, 0, 80, 10);
    EXPECT_EQ(s.cursors, (std::vector<int32_t>{17, 16}));
    host.EndMiniGame();
}

TEST_F(MiniGameHostTest, AChatLinePressFocusesTheChatUnlessCtrlIsHeld) {
    Start(1);
    // The start may already have focused the chat, so the presses are counted from this value.
    const int32_t focusBefore = s.chatFocus;
    host.MouseDown(0, 0, 300, 585);
    EXPECT_EQ(s.chatFocus, focusBefore + 1);
    EXPECT_EQ(s.windowPresses, 0);
    // The 4 is the Ctrl bit of the shift state. With it the same point goes on to the windows and
    // the chat is not focused.
    host.MouseDown(0, 4, 300, 585);
    EXPECT_EQ(s.chatFocus, focusBefore + 1);
    EXPECT_EQ(s.windowPresses, 1);
    host.MouseDown(0, 0, 617, 585);  // right edge lies outside
    EXPECT_EQ(s.windowPresses, 2);
    // The game had both presses first.
    EXPECT_EQ(Join(Probe::calls), "down 0 226,581 down 0 226,581 down 0 543,581");
}

TEST_F(MiniGameHostTest, AGameEndingInsideItsDrawIsFreedAfterTheDrawReturns) {
    Start(22);
    // The probe now ends the game from within the host's own draw call.
    Probe::endInDraw = true;
    host.DrawMiniGame();
    EXPECT_EQ(Join(Probe::calls), "drawn by probe");
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(host.Game(), nullptr);
    // Nothing reaches the ended game afterwards.
    host.TickMiniGame();
    host.DrawMiniGame();
    // The single entry is the one from the ending draw, so the later tick and draw reached
    // nothing.
    EXPECT_EQ(Probe::calls.size(), 1u);
}

TEST_F(MiniGameHostTest, IdsWithoutAGameAreRefusedAndLogged) {
    s.head = MiniGameEffect{26, 2};
    // A row that exists but has no game class must be refused just like an unknown id.
    MutableMiniGameRow(28)->game = nullptr;
    for (int32_t id : {0, 10, 40, 65, 70, -1, 28}) {
        s.sent.clear();
        s.mode = 1;
        host.StartMiniGame(id);
        // The refusal has to come before the scene mode is touched, since no end will follow to
        // restore it.
        EXPECT_EQ(s.mode, 1) << id;
        EXPECT_FALSE(host.Running());
        // The script effect that asked is finished, not left waiting.
        EXPECT_EQ(Join(s.sent), "36/5/1");
    }
    // The log is not cleared between rounds, so seven refused ids must leave exactly seven lines.
    EXPECT_EQ(s.log.size(), 7u);
    EXPECT_EQ(s.effectsEnded, 7);
}

TEST_F(MiniGameHostTest, ReusedTableGamesKeepTheirObject) {
    Start(38);
    void* first = host.Game();
    // A second start without an end in between. The equal pointer and the count of one show that
    // the object was kept and not rebuilt.
    host.StartMiniGame(38);
    EXPECT_EQ(host.Game(), first);
    EXPECT_EQ(Probe::alive, 1);
    host.StartMiniGame(1);  // another game replaces it
    EXPECT_EQ(Probe::alive, 1);
    // Comparing with the first pointer would prove nothing, as the allocator may hand out the same
    // address again.
    EXPECT_NE(host.Game(), nullptr);
    host.EndMiniGame();
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(MiniGameHostTest, DiceRoutingFollowsTheDiceMode) {
    std::vector<std::string> seen;
    // The handlers capture the local list by reference and stay in the host, which outlives it.
    // Nothing may call a dice table once this test body has returned.
    host.diceTables[0].draw = [&] { seen.push_back("npc draw"); };
    host.diceTables[1].mouseDown = [&](uint8_t b, uint8_t, int32_t, int32_t) { seen.push_back("team down " + std::to_string(b)); };
    host.DrawDiceGame();
    // In mode 0 the first table has no press handler, so this press must be dropped and must not
    // reach the second table.
    host.DiceMouseDown(1, 0, 0, 0);
    host.DiceMode = 1;
    host.DiceMouseDown(1, 0, 0, 0);
    // A mode matching neither table set up here, so the draw must leave no record.
    host.DiceMode = 7;
    host.DrawDiceGame();
    EXPECT_EQ(Join(seen), "npc draw team down 1");
}

// Keys pressed on the scene reach the installed slice: the needle game's extra-life key (every player
// has it; lives stop at 15), the catch game's and the ball duel's arrows.
TEST_F(MiniGameHostTest, SceneKeysReachTheNeedleAndFallingGames) {
    // Real game classes replace the probes here, because the test reads the games' own fields.
    MutableMiniGameRow(19)->game = &CarveBeeClass;
    MutableMiniGameRow(14)->game = &CatchManClass;
    MutableMiniGameRow(20)->game = &MagicBallClass;
    Made<Tzor_SceneCtrl> scene;
    // The scene finds the host through this slot and not through a parameter.
    GamesServicesSlot().Install(&host);
    constexpr uint8_t all = KeyShiftBit | KeyAltBit | KeyCtrlBit;

    Start(19);
    // Game() returns an untyped pointer, so this cast is right only while row 19 holds
    // CarveBeeClass.
    auto* bee = static_cast<Tfyx_CarveBee*>(host.Game());
    ASSERT_NE(bee, nullptr);
    // One below the limit: the first key press reaches 15 and the second must change nothing.
    bee->Lives = 14;
    scene->PassKeyDownToMiniGame(45, all);
    EXPECT_EQ(bee->Lives, 15);
    scene->PassKeyDownToMiniGame(45, all);
    EXPECT_EQ(bee->Lives, 15);
    // Well below the limit, so an unwanted life from the next two presses could not be hidden by
    // the cap.
    bee->Lives = 5;
    // Alt is missing here, and the next press has all three modifiers but the wrong key. Neither
    // may add a life.
    scene->PassKeyDownToMiniGame(45, KeyShiftBit | KeyCtrlBit);
    scene->PassKeyDownToMiniGame(46, all);
    EXPECT_EQ(bee->Lives, 5);
    host.EndMiniGame();

    Start(14);
    auto* catcher = static_cast<TQuen_CatchManHandle*>(host.Game());
    ASSERT_NE(catcher, nullptr);
    const int32_t from = catcher->TargetX;
    scene->PassKeyDownToMiniGame(39, 0);
    EXPECT_EQ(catcher->TargetX, from + 50);
    host.EndMiniGame();

    Start(20);
    auto* ball = static_cast<Tfyx_MagicBall*>(host.Game());
    ASSERT_NE(ball, nullptr);
    const int32_t column = ball->Column[ball->PlayerSide];
    // One step left and two right do not cancel out. Only the fact of a move is checked, not the
    // column reached.
    scene->PassKeyDownToMiniGame(37, 0);
    scene->PassKeyDownToMiniGame(39, 0);
    scene->PassKeyDownToMiniGame(39, 0);
    EXPECT_NE(ball->Column[ball->PlayerSide], column) << "the arrows move the own ball";
    host.EndMiniGame();

    // The slot is global and outlives the host, so it would otherwise keep a pointer to a
    // destroyed object.
    GamesServicesSlot().Install(nullptr);
}

}  // namespace
