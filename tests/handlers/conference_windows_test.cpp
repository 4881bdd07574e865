/*
 * Drives the conference menu and the famous-sect slot window by clicks, frames and server
 * messages, then checks the bytes sent, the notices raised and whether the window is still there.
 * The shared fixture builds the link, menu handler, scene and role around the windows. A click
 * goes to MouseDown, what it sent comes back through Sent, and find tells whether the form
 * survived. The clock, FrameTick, is moved by hand, so the timer is tested without waiting.
 * Windows, the battle screen and the clock are global, so tests close what they opened and run
 * ProcessQueues before opening the next one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "handlers/routing.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/entry_requests.h"
#include "battle/kesh.h"
#include "events/events_slice.h"
#include "events/windows/rald_pop5.h"
#include "events/windows/rald_selfamousfight.h"
#include "handlers/extended_event.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "support/battle_door.h"
#include "support/captured_notices.h"
#include "support/scripted_scene_host.h"
#include "support/wire_fake_socket.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "platform/codepage.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/event_services.h"
#include "world/zor_scene.h"

namespace {

using Bytes = std::vector<int>;

// Records the texts drawn, to see the timer's colours.
struct TextPainter : UiPainter {
    struct Text {
        std::string text;
        uint16_t color, back;
    };
    std::vector<Text> texts;
    int32_t FindPic(std::string_view) override { return -1; }
    void DrawPic(int32_t, int32_t, int32_t, bool) override {}
    void DrawPicRect(int32_t, int32_t, int32_t, const UiRect&, bool) override {}
    bool IsOpaqueAt(int32_t, int32_t, int32_t) override { return false; }
    // Copies the text, because the view need not outlive the call, and returns y + 16 as if each
    // text took one line of 16 pixels.
    int32_t DrawText(int32_t, int32_t, int32_t y, int32_t, uint16_t color, uint16_t back, int32_t, int32_t,
                     std::string_view text, bool) override {
        texts.push_back({std::string(text), color, back});
        return y + 16;
    }
    // Counts 8 pixels per byte, not per character, so a double-byte GBK character is 16 wide.
    int32_t TextWidth(int32_t, std::string_view text, int32_t) override { return 8 * int32_t(text.size()); }
    void FillRect(const UiRect&, uint16_t) override {}
    void DrawItemIcon(int32_t, int32_t, uint32_t, bool) override {}
    // Matches only at the start of a text and gives the first match in drawing order. The prefix
    // must be in the encoding that was drawn, and the pointer is good only until texts is next
    // cleared or added to.
    const Text* Find(const std::string& front) const {
        for (const Text& t : texts)
            if (t.text.rfind(front, 0) == 0) return &t;
        return nullptr;
    }
};

// Members are built from top to bottom and destroyed from bottom to top, so link must stay above
// commute, which takes its factory, and paint above before, which installs it.
struct ConferenceWindows : ::testing::Test {
    ScopedBattleDoor battleDoor;  // the siege carts ask for their battle through the battle slice
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    // Notices are kept as UTF-8, so that they compare directly with the literals in this source.
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    TextPainter paint;
    // The initialiser has a side effect: it installs paint and keeps the painter that was there,
    // for the destructor to put back.
    UiPainter* before = SetPainter(&paint);
    // One entry per requested walk, as {map, x, y, facing}.
    std::vector<std::vector<int>> walks;
    ScriptedSceneHost host;  // the stage's scene change, as the walks onto a battle map ask for it

    ConferenceWindows() {
        // Far enough from 0 that a talk 200'000 ticks in the past still gives a positive time and
        // does not wrap.
        FrameTick = 1'000'000;
        // The hook takes facing before y, while the record puts facing last. The cast keeps x in
        // 16 bits, so -1 would be recorded as 65535.
        host.requestSceneChange = [this](uint16_t map, int16_t x, uint8_t facing, uint16_t y) {
            walks.push_back({map, static_cast<uint16_t>(x), y, facing});
        };
    }
    // Runs while the members still exist: windows close first, then the queues are worked off with
    // the manager alive. The painter goes back last, since paint dies with the fixture and must
    // not stay installed.
    ~ConferenceWindows() override {
        CloseConferenceMenu();
        if (auto* w = find<Trald_SelFamousFight_Num>()) w->Close();
        manager->ProcessQueues();
        destroy<TKesh>();
        ConferenceDivision() = 0;
        SetPainter(before);
    }
    // Takes the messages out, so a second call returns only what was sent after the first.
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    // Lets a message be written as plain ints; each is narrowed to one byte, so 0x9B needs no cast
    // in the tables.
    static std::string B(const Bytes& b) {
        std::string s;
        for (int v : b) s += char(v);
        return s;
    }
    // A point on menu line n of the conference menu.
    static void ClickLine(Trald_Pop_5& w, int32_t n) { w.MouseDown(0, w.left + 24, w.top + 20 + 25 * n + 4); }
    // Clears the texts first, so that Find sees this frame only. With the window closed nothing is
    // updated and the list stays empty.
    void Frame() {
        paint.texts.clear();
        if (auto* w = find<Trald_Pop_5>()) w->Update(*manager);
    }
};

// The battle request (48) carries its set-up bytes at 5..10, the battle number at 11, the extra word at 21.
struct BattleAsk {
    // Up to six bytes, compared in order from offset 5.
    Bytes setup;
    int32_t number;
    uint16_t extra;
};
void ExpectBattle(const std::string& m, const BattleAsk& want, const std::string& what) {
    // The extra word takes bytes 21 and 22, hence at least 23. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_GE(m.size(), 23u) << what;
    EXPECT_EQ(uint8_t(m[0]), 48) << what;
    // The casts matter because char may be signed: a byte above 127 would otherwise compare as a
    // negative number.
    for (size_t i = 0; i < want.setup.size(); ++i) EXPECT_EQ(uint8_t(m[5 + i]), want.setup[i]) << what << " byte " << i;
    EXPECT_EQ(bytes::GetI32(m, 11), want.number) << what;
    EXPECT_EQ(bytes::GetU16(m, 21), want.extra) << what;
}

TEST_F(ConferenceWindows, ModeLineClickSendsAndClosesAsTheModeSays) {
    // The cart modes 11 to 13 take their battle number from here, while modes 3 and 23 bring their
    // own.
    BattleScreen().headquartersBattle = 9607;
    struct Case {
        int32_t mode, page, line;
        std::string first;  // the first message sent, empty for none
        std::optional<BattleAsk> battle;
        bool staysOpen;
    };
    const std::vector<Case> cases = {
        {0, 3, 2, B({0x9B, 0x04, 0, 0, 2}), {}, false},
        {2, 3, 3, B({0x9B, 0x05, 3}), {}, false},
        {3, 2, 1, B({0x9B, 0x1C, 1, 1}), BattleAsk{{1, 1, 0, 14, 0, 0}, 430200, 0}, false},
        {23, 2, 1, B({0x9B, 0x1C, 1, 7}), BattleAsk{{1, 1, 0, 14, 0, 0}, 1713300, 0}, false},
        {29, 2, 2, B({0x9B, 0x1C, 2, 10}), {}, false},
        {11, 3, 1, "", BattleAsk{{1, 2, 1, 5, 0, 5}, 9607, 0}, true},
        {11, 3, 3, "", BattleAsk{{1, 2, 1, 5, 0, 5}, 9607, 2}, true},
        {12, 2, 2, "", BattleAsk{{1, 2, 1, 5, 0, 5}, 9607, 1}, true},
        {13, 2, 2, "", BattleAsk{{1, 2, 1, 5, 0, 5}, 9607, 2}, true},  // the ballista cart is the third choice
        {251, 2, 1, B({0x31, 0x43}), {}, true},
        {251, 2, 2, "", {}, false},
        {255, 5, 1, B({0x31, 0x2B, 0x64}), {}, false},
        {255, 5, 2, B({0x31, 0x2B, 0x00}), {}, false},
        {255, 5, 3, B({0x31, 0x5A, 0x01}), {}, false},
        {255, 5, 4, B({0x31, 0x5A, 0x02}), {}, false},
        {255, 5, 5, B({0x31, 0x5A, 0x03, 0, 0}), {}, false},
        {16, 5, 1, "", {}, true},   // an empty panel takes no clicks
        {200, 5, 1, "", {}, true},  // a mode without a name neither
        {255, 2, 3, "", {}, true},  // a line past the page is no line
    };
    for (const Case& c : cases) {
        const std::string what = "mode " + std::to_string(c.mode) + " line " + std::to_string(c.line);
        OpenConferenceMenu(c.mode, c.page);
        Trald_Pop_5& w = the<Trald_Pop_5>();
        EXPECT_EQ(manager->modalWindow, &w) << what;
        walks.clear();
        ClickLine(w, c.line);
        std::vector<std::string> sent = Sent();
        // Index of the next message not yet checked. The menu's own message must come before the
        // battle request.
        size_t at = 0;
        if (!c.first.empty()) {
            ASSERT_GT(sent.size(), at) << what;
            EXPECT_EQ(sent[at++], c.first) << what;
        }
        if (c.battle) {
            ASSERT_GT(sent.size(), at) << what;
            ExpectBattle(sent[at++], *c.battle, what);
        }
        // Equal only if each message sent was expected, so an additional one fails the case too.
        EXPECT_EQ(sent.size(), at) << what;
        EXPECT_EQ(find<Trald_Pop_5>() != nullptr, c.staysOpen) << what;
        // The cart modes walk onto the battle map at once: map 9607, facing 7, and the scene is
        // marked as waiting for its battle.
        if (c.mode >= 11 && c.mode <= 13) {
            ASSERT_EQ(walks.size(), 1u) << what;
            EXPECT_EQ(walks[0][0], 9607);
            EXPECT_EQ(walks[0][3], 7);
            EXPECT_TRUE(scene->battlePending);
            // The scene lives through the whole loop, so the flag is lowered here; otherwise the
            // next cart case would find it already set.
            scene->battlePending = false;
        }
        // Some cases leave the window open, and it must be gone before the next mode is opened.
        CloseConferenceMenu();
        manager->ProcessQueues();
    }
    // Read after the whole table, so this is the value the last writing case left. The destructor
    // sets it back to 0 for other tests.
    EXPECT_EQ(ConferenceDivision(), 2);
}

// A siege join with carts in the bag opens the cart choice through the events slice's door: both carts
// mode 11 with its three lines, one cart its two-line mode; the last line asks for that cart's entry.
TEST_F(ConferenceWindows, JoiningASiegeWithCartsOpensTheirChoice) {
    // The battle code reaches the cart menu through this slot. It outlives the test, so it is
    // emptied again at the end.
    EventServicesSlot().Install(&TheEventsSlice());
    TKesh& screen = BattleScreen();
    // Reports exactly the needed amount, which is enough to join, so the result does not hang on
    // the memory of the machine.
    screen.entryFreeMemory = [] { return TKesh::MemoryNeeded; };
    screen.headquartersBattle = 9607;
    struct Case {
        std::vector<uint16_t> carts;
        int32_t mode, lines;
        uint16_t lastChoice;
    };
    // With both carts the third line gives choice 2. Alone, 48038 has its line second and gives 1,
    // and 48039 also has its line second but still gives 2.
    for (const Case& c : {Case{{48038, 48039}, 11, 3, 2}, Case{{48038}, 12, 2, 1}, Case{{48039}, 13, 2, 2}}) {
        const std::string what = "mode " + std::to_string(c.mode);
        // Pages and total are separate fields, so both are reset to empty the bag of the previous
        // case.
        role->pages = {};
        role->totalCount = 0;
        for (uint16_t item : c.carts) role->AddItem(item, 0, 0, 1);
        screen.JoinSiegeAttackers();
        Trald_Pop_5* w = find<Trald_Pop_5>();
        // Fatal, as the lines below use the pointer.
        ASSERT_NE(w, nullptr) << what;
        EXPECT_EQ(w->mode, c.mode) << what;
        EXPECT_EQ(w->pageValue, c.lines) << what;
        EXPECT_TRUE(Sent().empty()) << what;  // nothing goes before a cart is chosen
        ClickLine(*w, c.lines);
        const std::vector<std::string> sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << what;
        ExpectBattle(sent[0], BattleAsk{{1, 2, 1, 5, 0, 5}, 9607, c.lastChoice}, what);
        CloseConferenceMenu();
        manager->ProcessQueues();
        scene->battlePending = false;
    }
    screen.entryFreeMemory = nullptr;
    EventServicesSlot().Install(nullptr);
}

// All clicks go to one window that is never reopened, so each refusal must also leave it usable
// for the next click.
TEST_F(ConferenceWindows, SiegeCartsRefusedInAStatusAndWithoutASiege) {
    OpenConferenceMenu(11, 3);
    Trald_Pop_5& w = the<Trald_Pop_5>();
    BattleScreen().headquartersBattle = 9608;
    // Status 27 blocks the cart lines with a notice and without a message.
    role->statuses[27] = 1;
    ClickLine(w, 2);
    EXPECT_TRUE(Sent().empty());
    // Compares the whole list, so exactly one notice has come up so far.
    EXPECT_EQ(notes.texts, std::vector<std::string>{"状态中无法使用"});
    ClickLine(w, 1);  // the direct entry needs no cart
    EXPECT_EQ(Sent().size(), 1u);
    role->statuses[27] = 0;
    role->statuses[0] = 5;  // status 0 is not one of the cart statuses
    ClickLine(w, 3);
    EXPECT_EQ(Sent().size(), 1u);
    // Changed while the menu is open: the battle number is looked up at the click, not when the
    // window opens.
    BattleScreen().headquartersBattle = 0;  // no siege picked: nowhere to enter
    ClickLine(w, 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(find<Trald_Pop_5>(), &w);
}

// The limit is 180 s and whole elapsed seconds are subtracted: 10.5 s counts as 10, which leaves
// 170.
TEST_F(ConferenceWindows, ThinkTimerCountsFromTheTalkAndEndsTheTaskAtZero) {
    const uint32_t talk = FrameTick - 10'500;  // the talk began 10.5 s ago
    OpenConferenceTask(5, talk);
    Trald_Pop_5& w = the<Trald_Pop_5>();
    EXPECT_EQ(w.thinkSecondsLeft, 170);
    OpenConferenceTask(7, talk);  // a second prompt waits for the first
    EXPECT_EQ(w.mode, 5);
    struct Step {
        uint32_t sinceTalk;
        std::string shown;
        uint16_t color, back;
    };
    // Each pair sits on an edge. 120'999 is still 120 elapsed seconds and shows 60 in the first
    // colours; one tick later 121 have passed, 59 is shown and the colours change. 179'999 is the
    // last tick that still shows 1.
    for (const Step& s : {Step{119'999, "剩余思考时间:61秒", 0x001F, 0x07E0}, Step{120'999, "剩余思考时间:60秒", 0x001F, 0x07E0},
                          Step{121'000, "剩余思考时间:59秒", 0xFFFF, 0xF800}, Step{179'999, "剩余思考时间:1秒", 0xFFFF, 0xF800}}) {
        FrameTick = talk + s.sinceTalk;
        Frame();
        // The window draws GBK, so the prefix is converted before the search and the found text is
        // converted back for the comparison.
        const TextPainter::Text* t = paint.Find(platform::Utf8ToGbk("剩余思考时间:"));
        ASSERT_TRUE(t) << s.sinceTalk;
        EXPECT_EQ(GbkToUtf8(t->text), s.shown);
        EXPECT_EQ(t->color, s.color) << s.sinceTalk;
        EXPECT_EQ(t->back, s.back) << s.sinceTalk;
    }
    // Counting down sends nothing by itself; the message goes out with the frame that reaches 0.
    EXPECT_TRUE(Sent().empty());
    FrameTick = talk + 180'000;
    Frame();
    EXPECT_EQ(Sent(), std::vector<std::string>{B({0x9B, 0x1C, 2, 2})});
    EXPECT_EQ(find<Trald_Pop_5>(), nullptr);
    manager->ProcessQueues();

    // A talk 180 s or more in the past: the first frame ends the task.
    OpenConferenceTask(3, FrameTick - 200'000);
    // 180 - 200 would be -20; the count stops at 0.
    EXPECT_EQ(the<Trald_Pop_5>().thinkSecondsLeft, 0);
    Frame();
    EXPECT_EQ(Sent(), std::vector<std::string>{B({0x9B, 0x1C, 2, 1})});
    EXPECT_EQ(find<Trald_Pop_5>(), nullptr);
}

TEST_F(ConferenceWindows, SceneChangeClosesOnlyTheFirstTwoTaskModes) {
    for (int32_t mode : {3, 4, 5, 251}) {
        OpenConferenceMenu(mode, 2);
        CloseConferenceMenuOnSceneChange();
        // Modes 3 and 4 must be closed by the scene change, 5 and 251 must survive it.
        EXPECT_EQ(find<Trald_Pop_5>() == nullptr, mode <= 4) << mode;
        // Removes the window in the cases where the scene change left it open.
        CloseConferenceMenu();
        manager->ProcessQueues();
    }
}

TEST_F(ConferenceWindows, EditionDialogHidesTheResultsAndSendsOnlyAnEdition) {
    // The form that asks for the number has to exist before the label is clicked.
    Made<Tzor_TextInputForm> input;
    OpenConferenceMenu(254, 0);
    Trald_Pop_5& w = the<Trald_Pop_5>();
    EXPECT_EQ(w.left, 250);  // the result layout
    const UiRect box = w.EditionLabelBox();
    // Two pixels inside the label's corner, taken from the window's own box so that the test
    // follows the layout.
    w.MouseDown(0, box.left + 2, box.top + 2);
    EXPECT_FALSE(w.shown);
    Frame();
    EXPECT_TRUE(paint.texts.empty());  // nothing drawn while the dialog is up
    struct Answer {
        bool ok;
        int32_t number;
        std::vector<std::string> sent;
    };
    // A number goes out only when confirmed and within 1 to 65535, as two bytes with the low one
    // first: 7 becomes 7, 0 and 65535 becomes 255, 255. The cancelled 5, the 0 and the 70000 send
    // nothing.
    for (const Answer& a : {Answer{false, 5, {}}, Answer{true, 0, {}}, Answer{true, 70000, {}},
                            Answer{true, 7, {B({0x31, 0x5A, 3, 7, 0})}}, Answer{true, 65535, {B({0x31, 0x5A, 3, 255, 255})}}}) {
        // Puts the window back into the hidden state the dialog leaves, because the previous
        // answer has shown it again. Each answer must do so, also a refused one.
        w.shown = false;
        w.HistoryNumberEntered(a.ok, a.number);
        EXPECT_TRUE(w.shown);
        EXPECT_EQ(Sent(), a.sent) << a.number;
    }
}

TEST_F(ConferenceWindows, ResultMessageModesOpenTheirScreensAndFiveOrMoreEndsTheMessage) {
    // Mode 0 is the casino exchange (251) and 4 the query menu (255); nothing more is read for them.
    for (auto [mode, shown] : {std::pair{0, 251}, std::pair{4, 255}}) {
        // The body is the sub-code 86, the message's mode and a spare byte. The window's mode is
        // 251 plus that mode, so 0 gives 251 and 4 gives 255.
        RouteMessage(50, B({86, mode, 'x'}));
        ASSERT_NE(find<Trald_Pop_5>(), nullptr) << mode;
        EXPECT_EQ(the<Trald_Pop_5>().mode, shown);
        // The trailing 'x' must not turn up as a line.
        EXPECT_TRUE(the<Trald_Pop_5>().Lines.empty()) << mode;
        CloseConferenceMenu();
        manager->ProcessQueues();
    }
    // 5 and above: the window is made, its mode is not set and it is not shown.
    for (int mode : {5, 255}) {
        // The error comes after the window was made, so the window has to be closed here although
        // the message failed.
        EXPECT_THROW(RouteMessage(50, B({86, mode})), RangeError) << mode;
        ASSERT_NE(find<Trald_Pop_5>(), nullptr) << mode;
        EXPECT_EQ(the<Trald_Pop_5>().mode, 0) << mode;
        EXPECT_FALSE(the<Trald_Pop_5>().visible) << mode;
        CloseConferenceMenu();
        manager->ProcessQueues();
    }
    // Mode 2 does read on: a length of 2 and then the text. 251 + 2 gives 253.
    RouteMessage(50, B({86, 2, 2, 'a', 'b'}));
    ASSERT_NE(find<Trald_Pop_5>(), nullptr);
    EXPECT_EQ(the<Trald_Pop_5>().mode, 253);
}

// ---- the famous-sect slot window ----

std::string Entry(int slot, int32_t id, int a, int b, int c, int state) {
    // An entry is nine bytes: slot, four bytes of opener id, three player counts and the state.
    // Taking the first 8 therefore loses just the state.
    std::string e(1, char(slot));
    bytes::PutI32(e, id);
    return e + char(a) + char(b) + char(c) + char(state);
}

// Adds the players whose names the slots show. The constructor's body runs after players has been
// built, although that member stands below it, so AddMan can use it there.
struct FamousSlots : ConferenceWindows {
    FamousSlots() {
        men->ownId = 5;
        AddMan(5, "opener");
        // 29 bytes and a double-byte character: the cut stops before the character.
        AddMan(6, std::string(29, 'x') + platform::Utf8ToGbk("名"));
    }
    Made<Tzor_PlayerManager> players;
    // The man is added first: the directory index is looked up by his id right after and must
    // exist by then.
    void AddMan(int32_t id, const std::string& name) {
        men->AddMan(id);
        players->GetPlayer(players->IndexOfId(id))->name = name;
    }
};

// Entries before a bad one stay loaded; the bad one throws and leaves its own slot empty.
TEST_F(FamousSlots, SlotListReadsEntriesUntilTheFirstBadOne) {
    struct Case {
        const char* what;
        std::string body;
        bool throws;
        std::vector<int> opened;  // slots with an opener name
        std::vector<int> counts;  // player counts of slots 1..10
    };
    // Slot 3 gets 1 + 2 + 3 = 6 players and a known opener. Slot 10 gets 4 players, but nobody has
    // id 99, so it has no opener name and does not count as opened.
    const std::string good = Entry(3, 5, 1, 2, 3, 0) + Entry(10, 99, 4, 0, 0, 1);
    const std::vector<Case> cases = {
        {"empty", "", false, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"two entries, one opener unknown", good, false, {3}, {0, 0, 6, 0, 0, 0, 0, 0, 0, 4}},
        {"sum 255 is allowed", Entry(1, 6, 100, 100, 55, 0), false, {1}, {255, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"sum 256 ends the list", good + Entry(4, 5, 100, 100, 56, 0), true, {3}, {0, 0, 6, 0, 0, 0, 0, 0, 0, 4}},
        {"slot 11", Entry(2, 5, 1, 0, 0, 0) + Entry(11, 5, 1, 0, 0, 0), true, {2}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"slot 0", Entry(0, 5, 1, 0, 0, 0), true, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a negative id", Entry(2, -1, 1, 0, 0, 0), true, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"an entry cut short", good + Entry(5, 5, 1, 0, 0, 0).substr(0, 8), true, {3}, {0, 0, 6, 0, 0, 0, 0, 0, 0, 4}},
    };
    for (const Case& c : cases) {
        // A load must not keep older slots: the case before "sum 255" leaves 6 in slot 3, and that
        // case expects 0 there.
        auto& w = FormInstance<Trald_SelFamousFight_Num>();
        if (c.throws) EXPECT_THROW(w.LoadSlots(c.body), RangeError) << c.what;
        else EXPECT_NO_THROW(w.LoadSlots(c.body)) << c.what;
        std::vector<int> opened, counts;
        for (int n = 1; n <= 10; ++n) {
            if (w.Slot(n).Opened()) opened.push_back(n);
            counts.push_back(w.Slot(n).playerCount);
        }
        EXPECT_EQ(opened, c.opened) << c.what;
        EXPECT_EQ(counts, c.counts) << c.what;
    }
    the<Trald_SelFamousFight_Num>().LoadSlots(Entry(1, 6, 1, 0, 0, 0));
    EXPECT_EQ(the<Trald_SelFamousFight_Num>().Slot(1).openerName, std::string(29, 'x'));
    EXPECT_THROW(the<Trald_SelFamousFight_Num>().Slot(11), RangeError);
}

TEST_F(FamousSlots, OpenOrJoinOnlyAnOpenedSlot) {
    // Slot 3 can be joined; slot 4 has state 1, its battle has started.
    OpenFamousSlotWindow(Entry(3, 5, 2, 0, 0, 0) + Entry(4, 5, 2, 0, 0, 1));
    auto& w = the<Trald_SelFamousFight_Num>();
    EXPECT_EQ(manager->modalWindow, &w);
    OpenFamousSlotWindow(Entry(7, 5, 1, 0, 0, 0));  // a list while the window is open is dropped
    EXPECT_FALSE(w.Slot(7).Opened());
    const int32_t x = w.left + 20, line1 = w.top + 42, line2 = w.top + 60;
    w.MouseDown(0, x, line2);  // slot 1 is nobody's
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(notes.texts, std::vector<std::string>{"尚未有人开启名门之战！"});

    // The chosen slot is changed through a drop-down list, which is a popup of its own and not
    // part of the window.
    w.DropDownClick();
    auto& list = the<Trald_RankPop>();
    EXPECT_EQ(manager->activePopup, &list);
    // Rows are 20 pixels high and start 6 below the top, so row 4 is pressed at top + 66. The
    // manager's pointer and the arguments name the same point, whichever the list reads.
    auto pickRow = [&](int n) {
        manager->pointerX = list.left + 14;
        manager->pointerY = list.top + 6 + 20 * (n - 1);
        list.MouseDown(0, manager->pointerX, manager->pointerY);
    };
    pickRow(4);  // started: the choice stays
    EXPECT_EQ(w.chosenSlot, 1);
    EXPECT_EQ(notes.texts.back(), "该场次已开战");
    pickRow(3);
    EXPECT_EQ(w.chosenSlot, 3);
    EXPECT_EQ(find<Trald_RankPop>(), nullptr);  // the list goes; the next press makes a new one
    manager->ProcessQueues();

    // The same click as the refused one above; now slot 3 is chosen, so it sends the slot number
    // and closes the window.
    w.MouseDown(0, x, line2);
    EXPECT_EQ(Sent(), std::vector<std::string>{B({0x31, 0x17, 3})});
    EXPECT_EQ(find<Trald_SelFamousFight_Num>(), nullptr);
    manager->ProcessQueues();

    OpenFamousSlotWindow("");
    the<Trald_SelFamousFight_Num>().DropDownClick();
    the<Trald_SelFamousFight_Num>().MouseDown(0, x, line1);
    EXPECT_EQ(Sent(), std::vector<std::string>{B({0x31, 0x16})});
    EXPECT_EQ(find<Trald_RankPop>(), nullptr);  // closing the window frees its list
}

// Numbers are padded to two places. An open slot shows its player count and opener, a started one
// shows neither.
TEST(FamousSlotList, LabelsAndStates) {
    EXPECT_EQ(Trald_RankPop::Label(1), " 1");
    EXPECT_EQ(Trald_RankPop::Label(10), "10");
    FamousSlotRecord r{5, "ab", 12, 0};
    EXPECT_EQ(GbkToUtf8(Trald_RankPop::StateText(r)), "《人数：12》ab");
    r.state = 1;
    EXPECT_EQ(GbkToUtf8(Trald_RankPop::StateText(r)), "《该场次已开战》");
}

}  // namespace
