// The rebirth attribute window's range rule and kinds, its request, and message 176.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "artwin/quen_transmigration.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/rebirth_messages.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"

namespace rebirthtest {

// Takes ints so that bytes above 127, such as 141, can be written without a cast at each use; the
// cast to char keeps their low eight bits.
std::string RbWire(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

// Members are built in this order and destroyed in reverse: the connection needs the link, and the
// test view needs the connection. Moving one of them up would use an object that does not exist
// yet.
struct Rebirth : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_MessageForm> box;
    Tzor_CommuteTestView view{*commute};
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    // Runs before the members are destroyed, so the manager can still finish the closing of the
    // window that CloseInstance asked for.
    ~Rebirth() override {
        TQuenTransmigration::CloseInstance();
        manager->ProcessQueues();
    }
    // Opens the window as the server does, by passing a sub-code and the seven attribute values
    // through the message handler, so each test covers the parsing too.
    TQuenTransmigration& Open(uint8_t sub, std::initializer_list<int> values) {
        std::string body(1, static_cast<char>(sub));
        for (int v : values) body.push_back(static_cast<char>(v));
        HandleAttributePill(body);
        return the<TQuenTransmigration>();
    }
    std::vector<std::string> Sent() { return view.TakeOutgoing(); }
};

TEST(RebirthRange, CanAdjustByStartingValue) {
    // (start, lowest reachable, highest reachable)
    struct Case {
        int32_t start, low, high;
    };
    // A start of 25 may move ten either way, but 26 just five. The upper ends 21, 28 and 35 are
    // 1.4 times 15, 20 and 25, and 16 gives 22.4, cut to 22. The lowest value in the table is 15.
    for (const Case c : {Case{25, 15, 35}, Case{26, 21, 31}, Case{16, 15, 22}, Case{15, 15, 21}, Case{20, 15, 28}}) {
        TQuenTransmigration w;
        w.starting[1] = c.start;
        w.rows[1].value = c.low;
        EXPECT_FALSE(w.CanAdjust(1, false)) << c.start;
        w.rows[1].value = c.low + 1;
        // One above the low end may be lowered, except for a start of 15: raised to 16, it still
        // cannot be lowered.
        EXPECT_EQ(w.CanAdjust(1, false), c.start >= 16) << c.start;
        w.rows[1].value = c.high;
        EXPECT_FALSE(w.CanAdjust(1, true)) << c.start;
        w.rows[1].value = c.high - 1;
        EXPECT_TRUE(w.CanAdjust(1, true)) << c.start;
    }
    TQuenTransmigration w;
    // The attributes use indexes 1 to 7, so 0 and 8 are refused instead of being looked up.
    EXPECT_FALSE(w.CanAdjust(0, true));
    EXPECT_FALSE(w.CanAdjust(8, true));
}

TEST_F(Rebirth, RedistributionMovesPointsAndRefusesConfirmUntilPlaced) {
    TQuenTransmigration& w = Open(1, {20, 20, 20, 20, 20, 20, 20});
    // Five of the ten calls take effect, because a start of 20 has its low end at 15; the extra
    // ones must neither lower the value nor create points.
    for (int i = 0; i < 10; ++i) w.Lower(1);
    EXPECT_EQ(w.Value(1), 15);
    EXPECT_EQ(w.FreePoints(), 5);
    w.Confirm();
    EXPECT_TRUE(Sent().empty());
    // Here the five free points run out first: the value stops at 25 although a start of 20 could
    // reach 28.
    for (int i = 0; i < 10; ++i) w.Raise(2);
    EXPECT_EQ(w.Value(2), 25);
    EXPECT_EQ(w.FreePoints(), 0);
    w.Confirm();
    // The request carries the seven resulting values, not the changes made to them.
    EXPECT_EQ(Sent(), std::vector<std::string>{RbWire({141, 15, 25, 20, 20, 20, 20, 20})});
}

TEST_F(Rebirth, GrantedPointKindsRefuseLoweringAndKindSevenStopsAtNinety) {
    TQuenTransmigration& w = Open(5, {30, 20, 20, 20, 20, 20, 20});
    EXPECT_EQ(w.kind, 5);
    // Sub-code 5 opens kind 5 with one granted point, so there is something to place but nothing
    // may be taken away.
    w.Lower(1);
    EXPECT_EQ(notes.texts.back(), "无法使用");
    EXPECT_EQ(w.Value(1), 30);
    w.Raise(1);
    EXPECT_EQ(w.FreePoints(), 0);
    w.Confirm();
    // After the seven values this kind adds a further byte, 2, which the redistribution request
    // above does not have.
    EXPECT_EQ(Sent(), std::vector<std::string>{RbWire({141, 31, 20, 20, 20, 20, 20, 20, 2})});

    TQuenTransmigration& seven = Open(13, {90, 89, 20, 20, 20, 20, 20});
    EXPECT_EQ(&seven, &w);  // a second opening takes over the open window
    // Attribute 1 already stands at 90, so the granted point stays free; attribute 2 takes it from
    // 89 to 90.
    seven.Raise(1);
    EXPECT_EQ(seven.FreePoints(), 1);
    seven.Raise(2);
    EXPECT_EQ(seven.Value(2), 90);
}

TEST_F(Rebirth, KindThreeIsOneMoveAndResetBringsTheButtonsBack) {
    TQuenTransmigration& w = Open(7, {30, 30, 20, 20, 20, 20, 20});
    w.Lower(1);
    // The second call changes nothing: one point may be moved in this kind, and it has already
    // been taken.
    w.Lower(1);
    EXPECT_EQ(w.Value(1), 29);
    EXPECT_EQ(w.FreePoints(), 1);
    w.Raise(2);
    EXPECT_EQ(w.Value(2), 31);
    // The single move is complete once the point is placed, so the adjusting buttons disappear
    // until Reset undoes the move.
    for (auto* b : w.adjustButtons) EXPECT_FALSE(b->visible);
    w.Reset();
    EXPECT_EQ(w.Value(1), 30);
    EXPECT_EQ(w.FreePoints(), 0);
    for (auto* b : w.adjustButtons) EXPECT_TRUE(b->visible);
}

TEST_F(Rebirth, KindElevenKeepsTheFixedBandAndKindTenResetsToOnePoint) {
    TQuenTransmigration& w = Open(21, {30, 15, 40, 20, 20, 20, 20});
    w.Raise(1);
    EXPECT_EQ(w.Value(1), 30);
    w.Lower(2);
    EXPECT_EQ(w.Value(2), 15);
    // Frees the point that Raise(2) uses next. Attribute 2 could not be lowered from 15, yet it
    // can rise from there, and attribute 3 at 40 is not lowered at all.
    w.Lower(1);
    EXPECT_EQ(w.Value(1), 29);
    w.Raise(2);
    EXPECT_EQ(w.Value(2), 16);
    w.Lower(3);
    EXPECT_EQ(w.Value(3), 40);

    TQuenTransmigration& ten = Open(19, {20, 20, 20, 20, 20, 20, 20});
    EXPECT_EQ(ten.FreePoints(), 0);
    // The window opens with no free point, and Reset grants one instead of returning to the
    // opening count.
    ten.Reset();
    EXPECT_EQ(ten.FreePoints(), 1);
}

TEST_F(Rebirth, ResultsShowTheirNoticeAndCloseTheWindow) {
    struct Case {
        uint8_t sub, result;
        const char* notice;
        bool closes;
    };
    const Case cases[] = {
        {2, 1, "您已经使用过脱胎换骨丹", true}, {3, 1, "您已经使用过易筋洗髓丹", true},
        {2, 3, "设定属性成功", true},           {2, 4, "", false},
        {6, 1, "吃红蛋的数量太多", true},      {8, 1, "一生最多吃10颗", true},
        {14, 1, "使用超过次数", true},          {16, 1, "", true},
        {24, 9, "", true},                      {25, 4, "已佩戴用于属性的装备，无法使用此物品", true},
        {26, 1, "", false},                     {0, 1, "", false},
    };
    for (const Case& c : cases) {
        // A fresh window for every case, so that closes = false is checked against a window that
        // really was open.
        Open(1, {20, 20, 20, 20, 20, 20, 20});
        notes.texts.clear();
        HandleAttributePill(std::string{static_cast<char>(c.sub), static_cast<char>(c.result)});
        // The queues are processed before the lookup because a closing window may still be waiting
        // for the manager to remove it.
        manager->ProcessQueues();
        EXPECT_EQ(find<TQuenTransmigration>() == nullptr, c.closes) << int(c.sub) << "/" << int(c.result);
        if (*c.notice) EXPECT_EQ(notes.texts, std::vector<std::string>{c.notice}) << int(c.sub);
        else EXPECT_TRUE(notes.texts.empty()) << int(c.sub);
    }
}

TEST_F(Rebirth, ShortBodiesAreDropped) {
    // Six values instead of seven. The body must be read in full before a window is made, or a
    // half-filled window would stay open.
    EXPECT_THROW(HandleAttributePill(RbWire({1, 20, 20, 20, 20, 20, 20})), RangeError);
    EXPECT_EQ(find<TQuenTransmigration>(), nullptr);
    EXPECT_THROW(HandleAttributePill(RbWire({2})), RangeError);
    // An empty body has no sub-code and is ignored without an exception, unlike a sub-code that
    // lacks its data.
    HandleAttributePill({});
    HandleAttributePill(RbWire({2, 3}));  // a result without a window is harmless
}

TEST(RebirthOpenings, TheSubCodeTable) {
    const std::pair<uint8_t, RebirthOpening> rows[] = {{1, {1, 0}},  {4, {2, 0}},  {5, {5, 1}},   {7, {3, 0}},
                                                       {9, {4, 0}},  {11, {6, 1}}, {13, {7, 1}},  {15, {8, 0}},
                                                       {17, {9, 1}}, {19, {10, 0}}, {21, {11, 0}}, {23, {12, 0}}};
    for (const auto& [sub, want] : rows) {
        const auto got = RebirthOpeningOf(sub);
        // ASSERT ends the test here, because the next lines read through the result and need it to
        // be present.
        ASSERT_TRUE(got) << int(sub);
        EXPECT_EQ(got->kind, want.kind);
        EXPECT_EQ(got->freePoints, want.freePoints);
    }
    // Result sub-codes such as 2, 3, 6 and 24 to 26 must not open a window, and neither must the
    // unlisted 0 and 255.
    for (uint8_t sub : {0, 2, 3, 6, 24, 25, 26, 255}) EXPECT_FALSE(RebirthOpeningOf(sub)) << int(sub);
}

}  // namespace rebirthtest
