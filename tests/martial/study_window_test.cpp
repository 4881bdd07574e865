/*
 * Drives the study window through mouse events, learning results and a hand-moved clock, and
 * checks the bytes it sends and the notices it shows. The fixture wires a fake link, a message
 * sender, the own character's position and the window's hooks around one window at a time. A test
 * opens that window with a list of offers, presses a row, then requests points by double click or
 * by LearnPoints, and drains the outgoing messages to compare them. Time moves when a test changes
 * FrameTick, so each waiting rule is probed at its exact limit and one millisecond to the side.
 * The role's attributes, the fast state and the panel's learning fields are shared with the
 * window, and tests set them directly to steer its decisions.
 */
#include <memory>

#include "artwin/dask_studywugon.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "kf_fixture.h"
#include "hud/zor_commandform.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"
#include "net/msgsender.h"
#include "player/item_use_frame.h"
#include "net/zor_comm.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr uint16_t Npc = 777;
constexpr uint16_t Art = 1001;  // a martial art the data kit names

class StudyWindow : public KfTest {
protected:
    void SetUp() override {
        KfTest::SetUp();
        // The fast state is static and outlives a fixture, so it is cleared here and again in
        // TearDown to keep one test from leaking into the next.
        Tzor_ItemUse::State() = {};
        FrameTick = 100'000;
        view = std::make_unique<Tzor_CommuteTestView>(make<Tzor_Commute>(link.Factory()));
        auto& sender = make<Tzor_MsgSender>(FrameTick);
        sender.learningWindowOpen = [] { return find<TDask_StudyWugon>() != nullptr; };
        Tzor_MsgSender::Reads().studyWindowOpen = [] { return find<TDask_StudyWugon>() != nullptr; };
        auto& h = TheStudyWindowHooks();
        // The hook reads defaultKind at each call, so a test can flip it while a window is already
        // open.
        h.defaultServerKind = [this] { return defaultKind; };
        // Records the prompt and drops the callback, so no answer arrives by itself. Tests supply
        // it by calling LearnPoints.
        h.askNumber = [this](const std::string& prompt, std::function<void(bool, int32_t)>) { asked = prompt; };
        // These values let an ordinary request through, so a refusal can be traced to what the
        // test itself changed.
        role().StoreAttr(40, 5000);  // learning points
        role().StoreAttr(22, 500);   // essence
        role().StoreAttr(32, 20);    // comprehension
        role().StoreAttr(43, 1'000'000);
        Place({10, 20, 5});
    }
    // The window goes first, while the sender, the link view and the hooks still exist. The hooks
    // capture this fixture and the Reads entry is static, so both are emptied before the fixture
    // dies. The view wraps the Tzor_Commute object and is released before it.
    void TearDown() override {
        if (find<TDask_StudyWugon>()) destroy<TDask_StudyWugon>();
        TheStudyWindowHooks() = {};
        Tzor_MsgSender::Reads().studyWindowOpen = nullptr;
        destroy<Tzor_MsgSender>();
        view.reset();
        destroy<Tzor_Commute>();
        Tzor_ItemUse::State() = {};
        KfTest::TearDown();
    }
    TDask_StudyWugon& Open(std::vector<StudyOffer> offers, uint8_t mode = 0) {
        TDask_StudyWugon* w = TDask_StudyWugon::Create();
        EXPECT_NE(w, nullptr);
        w->Open(std::move(offers), "师父", mode, Npc);
        // Drained so that a later Sent() returns just what the test itself caused.
        view->TakeOutgoing();  // the opening [36][5][2]
        return *w;
    }
    // Selects offered row `row` the way a press on it does.
    static void Pick(TDask_StudyWugon& w, int32_t row) {
        // Rows are 21 pixels high from 180 below the window's top, and the extra 5 lands inside
        // the row: row 1 is pressed at top + 206.
        w.MouseDown(0, w.left + 150, w.top + 180 + 21 * row + 5);
    }
    std::vector<std::string> Sent() { return view->TakeOutgoing(); }
    // A requirement record that the default role fails on its sect, which gives the refusal
    // expected in the table below.
    static LearnRecord SectRule(int32_t number) {
        LearnRecord r;
        r.Number = static_cast<uint16_t>(number);
        r.SexRule = 4;
        r.MinGoodEvil = -100;
        r.MaxGoodEvil = 100;
        r.Sect = 7;
        return r;
    }
    // Reads a little-endian 16-bit value. The casts to uint8_t matter where char is signed: 1001
    // is E9 03, and an E9 widened as a negative number would turn the result into FFE9.
    static uint16_t U16At(const std::string& m, size_t at) {
        return static_cast<uint16_t>(static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8);
    }

    WireFakeLink link;
    std::unique_ptr<Tzor_CommuteTestView> view;
    // The own character's spot: its place on the scene and the scene's map.
    Made<Tzor_ManManager> men;
    Made<Tzor_SceneCtrl> scene;
    // Adds the own character on the first call and just moves it afterwards, so a test can call
    // this repeatedly to simulate a step or a change of map.
    void Place(StudyPlace p) {
        if (!men->OwnCharacter()) {
            men->ownId = 4242;
            men->AddMan(4242);
        }
        men->OwnCharacter()->x = p.x;
        men->OwnCharacter()->y = p.y;
        scene->sceneNumber = p.map;
    }
    Made<Tzor_CommandForm> commandPanel;
    // Bound to commandPanel's member, so it has to stay declared after commandPanel.
    CommandLearningFields& panel = commandPanel->learning;
    ItemUseState& quick = Tzor_ItemUse::State();  // the fast state lives with the item rules
    bool defaultKind = false;
    std::string asked;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
};

}  // namespace

// Several setups break a later rule as well as their own, and the expected notice then proves
// which check runs first. With the fast state on and no learning points, for example, the fast
// notice must win.
TEST_F(StudyWindow, OnePointRefusalsComeInOrderAndSendNothing) {
    struct Case {
        const char* what;
        std::function<void(TDask_StudyWugon&)> setUp;
        std::string note;  // empty: refused silently
    };
    const Case cases[] = {
        {"fast state first", [this](TDask_StudyWugon&) { quick.quickRemovalRunning = true, role().StoreAttr(40, 0); },
         "在快速消点状态下 至少要1000点才能消"},
        {"default server kind", [this](TDask_StudyWugon&) { defaultKind = true, role().StoreAttr(40, 0); }, ""},
        {"press outside the offered list", [](TDask_StudyWugon& w) { w.pressInOffered = 0; }, ""},
        {"learning requirement", [this](TDask_StudyWugon&) {
             // Zero learning points would be refused too, so the sect notice shows that the
             // requirement is checked earlier.
             kf().LearnRecords = {SectRule(Art)};
             role().StoreAttr(40, 0);
         }, "门派不符,无法学习"},
        {"literacy skips the requirement", [this](TDask_StudyWugon& w) {
             // The record and the offered row both carry the literacy number, so the sect notice
             // would appear if the requirement were consulted. The notice about points shows it is
             // not.
             kf().LearnRecords = {SectRule(TDask_StudyWugon::Literacy)};
             w.offeredIds[0] = TDask_StudyWugon::Literacy;
             role().StoreAttr(40, 0);
         }, "没有学习点数不能学"},
        {"no learning points", [this](TDask_StudyWugon&) { role().StoreAttr(40, 0), role().StoreAttr(22, 0); },
         "没有学习点数不能学"},
        {"all fifty slots taken", [this](TDask_StudyWugon&) {
             // The ids 2000 to 2049 leave out 1001, so the art is new to the role and would need a
             // free slot.
             for (int32_t i = 0; i < 50; ++i) Learn(i, static_cast<uint16_t>(2000 + i), 1);
             role().StoreAttr(22, 0);
         }, "学习项目已满"},
        {"essence 1 at comprehension 40", [this](TDask_StudyWugon&) { role().StoreAttr(22, 1), role().StoreAttr(32, 40); },
         "精不足无法学习"},
        {"essence 19 at comprehension 0", [this](TDask_StudyWugon&) { role().StoreAttr(22, 19), role().StoreAttr(32, 0); },
         "精不足无法学习"},
        {"level at the teacher's highest", [this](TDask_StudyWugon& w) {
             // Learnt after the window opened, hence the ShowOwnSkills call to refresh its own
             // list. Level 100 equals the offered level, and experience 0 proves this check
             // precedes the one on experience.
             Learn(0, Art, 100);
             w.ShowOwnSkills(false);
             role().StoreAttr(43, 0);
         }, "学习的技能等级已达极限"},
        // 300⁴ ÷ 300 = 27,000,000: a 32-bit product would wrap and let the request through.
        {"level 300 needs 27,000,000", [this](TDask_StudyWugon& w) {
             Learn(0, Art, 300);
             // Raised above 300 so that the teacher's limit does not refuse first. The experience
             // set below is one short of the 27,000,000 needed.
             w.offeredLevels[0] = 400;
             w.ShowOwnSkills(false);
             role().StoreAttr(43, 26'999'999);
         }, "实战经验不足"},
        {"within 500 ms", [](TDask_StudyWugon& w) { w.lastRequestTime = FrameTick - 500; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDask_StudyWugon& w = Open({{"罗汉拳", Art, 100}});
        // Puts the last request far enough back to pass the 500 ms pause. The last case overrides
        // this with exactly 500, which is still too early.
        w.lastRequestTime = FrameTick - 1000;
        Pick(w, 0);
        // Runs after the press, so a case can also alter what the press selected.
        c.setUp(w);
        notes.texts.clear();
        w.DoubleClick();
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(notes.texts, c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note});
        EXPECT_EQ(w.idle, 1);
        destroy<TDask_StudyWugon>();
        // The role, panel and fast state outlive the window, so they are restored by hand before
        // the next case.
        role() = Tzor_Role();
        role().StoreAttr(40, 5000), role().StoreAttr(22, 500), role().StoreAttr(32, 20), role().StoreAttr(43, 1'000'000);
        panel = {}, quick = {}, defaultKind = false;
        kf().LearnRecords.clear();
    }
}

// In mode 2 an art the role already has is refused at any level, here 3 of 100, and a right click
// does not ask for a number.
TEST_F(StudyWindow, CopyBookRefusesALearntArtAndIgnoresRightClicks) {
    Learn(0, Art, 3);
    TDask_StudyWugon& w = Open({{"罗汉拳", Art, 100}}, 2);
    Pick(w, 0);
    w.lastRequestTime = FrameTick - 1000;
    w.DoubleClick();
    EXPECT_EQ(notes.texts, std::vector<std::string>{"已学到该武功"});
    w.RightMouseDown(0, w.left + 150, w.top + 185);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(StudyWindow, OnePointGoesToTheTeacherOfEachModeAndPacesAt500Ms) {
    TDask_StudyWugon& w = Open({{"罗汉拳", Art, 100}});
    Pick(w, 0);
    FrameTick += 500;
    w.DoubleClick();
    EXPECT_TRUE(Sent().empty()) << "opening counts as a request";
    // The pause must be exceeded: 500 ms is refused and 501 passes.
    FrameTick += 1;
    w.DoubleClick();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 94);
    // After the opcode byte come three 16-bit values: the teacher, the art and the number of
    // points.
    EXPECT_EQ(U16At(sent[0], 1), Npc);
    EXPECT_EQ(U16At(sent[0], 3), Art);
    EXPECT_EQ(U16At(sent[0], 5), 1);
    EXPECT_EQ(w.idle, 0);
    FrameTick += 500;
    w.DoubleClick();
    EXPECT_TRUE(Sent().empty());
    FrameTick += 1;
    w.DoubleClick();
    EXPECT_EQ(Sent().size(), 1u);
    destroy<TDask_StudyWugon>();

    TDask_StudyWugon& book = Open({{"罗汉拳", Art, 100}}, 2);
    Pick(book, 0);
    FrameTick += 501;
    book.DoubleClick();
    // A copy book request names no teacher: 1001 goes out as E9 03 straight after the two leading
    // bytes.
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({163, 2, Art & 0xFF, Art >> 8})});
}

// The points sent are the essence divided by the cost per point, rounded down, and capped by the
// 100 asked for. Essence 59 at cost 20 pays for 2. At comprehension 20 the cost is 10, so 500 pays
// for 50.
TEST_F(StudyWindow, SeveralPointsSendWhatTheEssencePaysFor) {
    struct Case {
        int32_t comprehension, essence, sent;
    };
    // Cost 20 at comprehension 0; below 2 (38 and up) each point still takes 2.
    const Case cases[] = {{0, 60, 3}, {0, 59, 2}, {38, 6, 3}, {40, 6, 3}, {40, 7, 3}, {20, 500, 50}};
    for (const uint8_t mode : {uint8_t{0}, uint8_t{1}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(mode) + "/" + std::to_string(c.comprehension) + "/" + std::to_string(c.essence));
            role().StoreAttr(32, c.comprehension);
            role().StoreAttr(22, c.essence);
            panel.masterId = 424242;
            TDask_StudyWugon& w = Open({{"罗汉拳", Art, 100}}, mode);
            w.RightMouseDown(0, w.left + 150, w.top + 185);
            EXPECT_NE(asked.find("罗汉拳"), std::string::npos);
            // The clock has not moved since Open, so a request for several points is not held to
            // the 500 ms pause.
            w.LearnPoints(true, 100);
            auto sent = Sent();
            ASSERT_EQ(sent.size(), 1u);
            if (mode == 0) {
                EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 94);
                EXPECT_EQ(U16At(sent[0], 5), c.sent);
            } else {
                // Mode 1 addresses the panel's masterId instead of the Npc: 424242 is 0x00067932,
                // sent low byte first as 32 79 06 00.
                EXPECT_EQ(sent[0].substr(0, 6), bytes::Of({153, 18, 0x32, 0x79, 0x06, 0x00}));
                EXPECT_EQ(U16At(sent[0], 8), c.sent);
            }
            EXPECT_EQ(w.idle, 0);
            destroy<TDask_StudyWugon>();
        }
    }
}

// Entry n keeps its level in attribute 100 + 2 × (n − 1). The window lists entry 14 as 8015 and
// entry 15 as 8014, while the wire uses the plain numbering, so ids are swapped when sent and
// swapped back when received. Dropping one of the swaps would credit the wrong art.
TEST_F(StudyWindow, BasicArts8014And8015TradePlacesOnTheWireBothWays) {
    role().StoreAttr(100 + 2 * 13, 4);  // entry 14
    role().StoreAttr(100 + 2 * 14, 6);  // entry 15
    TDask_StudyWugon& w = Open({{"a", 8014, 100}, {"b", 8015, 100}});
    ASSERT_EQ(w.ownIds, (std::vector<int32_t>{8015, 8014}));  // entry 14 lists as 8015
    for (int32_t row : {0, 1}) {
        Pick(w, row);
        FrameTick += 501;
        w.DoubleClick();
        auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(U16At(sent[0], 3), row == 0 ? 8015 : 8014);
    }
    // The fields are art, level, proficiency, remaining learning points and remaining essence,
    // each closed by @. The last two overwrite attributes 40 and 22.
    w.ApplyLearnResult("8015@9@77@4000@300@");
    EXPECT_EQ(w.ownLevels[1], 9) << "the row listed as 8014";
    EXPECT_EQ(w.ownProficiencies[1], 77);
    EXPECT_EQ(role().Attr(100 + 2 * 14), 9) << "entry 15, as received";
    EXPECT_EQ(role().Attr(40), 4000);
    EXPECT_EQ(role().Attr(22), 300);
    w.ApplyLearnResult("8014@5@1@3999@299@");
    EXPECT_EQ(w.ownLevels[0], 5);
    EXPECT_EQ(role().Attr(100 + 2 * 13), 5);
    EXPECT_EQ(w.idle, 1);
}

TEST_F(StudyWindow, ALearningResultAddsANewArtAndLeavesStrangersAlone) {
    for (int32_t i = 0; i < 12; ++i) Learn(i, static_cast<uint16_t>(3000 + i), 1);
    // Leaves slot 12 empty as the first free one after the twelve arts, which is where the new art
    // must land.
    role().skills[12] = {0, 0, 0, 0};
    TDask_StudyWugon& w = Open({{"罗汉拳", Art, 100}});
    const size_t before = w.ownIds.size();
    w.ApplyLearnResult("1001@1@0@10@20@");
    ASSERT_EQ(w.ownIds.size(), before + 1);
    EXPECT_EQ(w.ownNames.back(), "罗汉拳");
    EXPECT_EQ(role().skills[12].skill, Art);
    // Scrolls the new last row into view in a list showing 8 rows: 13 rows would give a scroll of
    // 5.
    EXPECT_EQ(w.ownList.scroll, static_cast<int32_t>(before + 1) - 8);

    // An art that is neither known nor offered has no name to list, so no row or slot is filled,
    // yet the points and essence still apply.
    w.ApplyLearnResult("4321@7@7@11@21@");  // in neither list
    EXPECT_EQ(w.ownIds.size(), before + 1);
    EXPECT_EQ(role().Attr(40), 11);
    EXPECT_EQ(role().Attr(22), 21);
    EXPECT_EQ(role().skills[13].skill, 0);

    // In turn a missing field, a level that is no number, an art beyond 16 bits and a negative
    // essence. Such a result is dropped whole: points and essence stay at 11 and 21 even where
    // their own fields are readable.
    for (const char* bad : {"1001@1@0@10@", "1001@x@0@10@20@", "70000@1@0@10@20@", "1001@1@0@10@-1@"}) {
        SCOPED_TRACE(bad);
        w.ApplyLearnResult(bad);
        EXPECT_EQ(role().Attr(40), 11);
        EXPECT_EQ(role().Attr(22), 21);
    }
}

TEST_F(StudyWindow, TheCloseButtonWaitsFiveSecondsForAnOutstandingRequest) {
    for (int32_t i = 0; i < 3; ++i) Learn(i, static_cast<uint16_t>(3000 + i), 1);
    panel.studying = panel.viewingOffer = true;
    TDask_StudyWugon& w = Open({{"罗汉拳", Art, 100}});
    Pick(w, 0);
    FrameTick += 501;
    w.DoubleClick();
    Sent();
    FrameTick += 4999;
    TDask_StudyWugon::CloseInstance();
    EXPECT_NE(find<TDask_StudyWugon>(), nullptr);
    // Exactly 5000 ms is enough here, whereas the 500 ms pause has to be exceeded.
    FrameTick += 1;
    TDask_StudyWugon::CloseInstance();
    EXPECT_EQ(find<TDask_StudyWugon>(), nullptr);
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({36, 5, 1})});
    EXPECT_FALSE(panel.studying || panel.viewingOffer);
    EXPECT_EQ(role().Attr(180), 3);

    TDask_StudyWugon& answered = Open({{"罗汉拳", Art, 100}});
    Pick(answered, 0);
    FrameTick += 501;
    answered.DoubleClick();
    answered.ApplyLearnResult("1001@1@0@10@400@");
    TDask_StudyWugon::CloseInstance();
    EXPECT_EQ(find<TDask_StudyWugon>(), nullptr) << "the answer ends the guard";
}

TEST_F(StudyWindow, MovingOrChangingMapClosesAtOnceEvenWithARequestOutstanding) {
    Tzor_MenuHandler manager;
    // Each spot differs from the opening one in a single value, so x, y and the map are each shown
    // to matter.
    for (const StudyPlace moved : {StudyPlace{11, 20, 5}, StudyPlace{10, 21, 5}, StudyPlace{10, 20, 6}}) {
        Place({10, 20, 5});
        TDask_StudyWugon& w = Open({{"罗汉拳", Art, 100}});
        Pick(w, 0);
        FrameTick += 501;
        w.DoubleClick();
        Sent();
        // An update without a move must keep the window, even with a request waiting.
        w.Update(manager);
        ASSERT_NE(find<TDask_StudyWugon>(), nullptr);
        Place(moved);
        // This update destroys the window, so w must not be used after it.
        find<TDask_StudyWugon>()->Update(manager);
        EXPECT_EQ(find<TDask_StudyWugon>(), nullptr);
        EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({36, 5, 1})});
    }
    // The one-point request notices the step too (under the five-second rule).
    Place({10, 20, 5});
    TDask_StudyWugon& w = Open({{"罗汉拳", Art, 100}});
    Pick(w, 0);
    Place({12, 20, 5});
    FrameTick += 501;
    // No request is outstanding in this window, so the five-second rule does not hold the close
    // back. The reference w is dead afterwards.
    w.DoubleClick();
    EXPECT_EQ(find<TDask_StudyWugon>(), nullptr);
}

// Fast learning takes two steps: a start request goes out and the essence and attributes 26 and 27
// drop to zero, then the points follow once the start signal has come and the wait is over. The
// wait is points divided by the rate, in seconds: 1000 / 250 gives 4000 ms, which must be
// exceeded.
TEST_F(StudyWindow, FastPointsWaitTheirRateAfterTheServersStartSignal) {
    quick.quickRemovalRunning = true;
    quick.quickRemovalAmount = 250;
    role().StoreAttr(26, 50), role().StoreAttr(27, 60);
    TDask_StudyWugon& w = Open({{"罗汉拳", Art, 100}});
    w.RightMouseDown(0, w.left + 150, w.top + 185);
    w.LearnPoints(true, 999);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"在快速消点状态下 至少要1000点才能消"});
    EXPECT_TRUE(Sent().empty());
    w.LearnPoints(true, 1000);
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({152, 170})});
    EXPECT_EQ(role().Attr(22) + role().Attr(26) + role().Attr(27), 0);
    EXPECT_EQ(w.fastPending, 1);
    FrameTick += 10'000;
    w.TickPendingRequests();
    EXPECT_TRUE(Sent().empty()) << "nothing before the start signal";
    // Stands in for the server's signal by writing the field the window polls.
    panel.fastLearnStart = FrameTick;
    FrameTick += 4000;
    w.TickPendingRequests();
    EXPECT_TRUE(Sent().empty());
    FrameTick += 1;
    w.TickPendingRequests();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 94);
    EXPECT_EQ(U16At(sent[0], 5), 1000);
    EXPECT_EQ(panel.fastLearnStart, 0u);
    EXPECT_EQ(w.fastPending, 0);

    quick.quickRemovalAmount = 0;  // no wait rather than a division fault
    w.LearnPoints(true, 1000);
    // Discards the start request so that the count below covers just the points message.
    Sent();
    panel.fastLearnStart = FrameTick;
    FrameTick += 1;
    w.TickPendingRequests();
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(StudyWindow, TheFastStateEndsAfterEightMinutes) {
    quick.quickRemovalRunning = true;
    quick.quickRemovalExpiryStart = FrameTick;
    TDask_StudyWugon& w = Open({{"罗汉拳", Art, 100}});
    // Eight minutes are 480,000 ms, and the state survives that exact moment.
    FrameTick += 480'000;
    w.TickPendingRequests();
    EXPECT_TRUE(quick.quickRemovalRunning);
    FrameTick += 1;
    w.TickPendingRequests();
    EXPECT_FALSE(quick.quickRemovalRunning);
    EXPECT_EQ(quick.quickRemovalExpiryStart, 0u);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"你的快速消点状态 已经结束了"});
}

TEST_F(StudyWindow, TheDefaultServerKindHoldsSeveralPointsFromAnNpcForSixtySeconds) {
    defaultKind = true;
    // Comprehension 20 makes a point cost 10, so five points need just 50. The refusal at 199
    // therefore comes from a separate floor of 200 essence for this server kind.
    role().StoreAttr(22, 199);
    TDask_StudyWugon& w = Open({{"罗汉拳", Art, 100}});
    w.RightMouseDown(0, w.left + 150, w.top + 185);
    w.LearnPoints(true, 5);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"精不足无法学习"});
    EXPECT_EQ(w.delayedStart, 0u);
    role().StoreAttr(22, 200);
    w.LearnPoints(true, 5);
    EXPECT_TRUE(Sent().empty());
    // The request counts as outstanding while it is held, although nothing has been sent yet.
    EXPECT_EQ(w.idle, 0);
    FrameTick += 60'000;
    w.TickPendingRequests();
    EXPECT_TRUE(Sent().empty());
    FrameTick += 1;
    w.TickPendingRequests();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(U16At(sent[0], 5), 5) << "the number asked for, not the essence's count";
    EXPECT_EQ(w.delayedStart, 0u);
}
