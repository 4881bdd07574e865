/*
 * Builds server message bodies by hand, passes them to the account handlers and checks the
 * effects. A HookRecorder, made before the handler runs, counts or stores the hook calls, such as
 * boxes, quits and the own id, and supplies values the handlers depend on, such as own id and
 * stage. The rest of the outcome is read from TheLoginRecord, the sender, the ping and the note
 * form. The helpers at the top assemble a login answer from the inside out: a branch first, then
 * Accepted around it.
 */
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/account.h"
#include "handlers/conventions.h"
#include "hook_recorder.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "net/ping.h"
#include "world/zor_man.h"

namespace {

// The length goes into a single byte, so a text must stay within 255 bytes or the prefix no longer
// matches it.
std::string Text8(const std::string& s) { return std::string(1, char(s.size())) + s; }

// Byte 1 accepted, the seed, the marker, then the branch data.
std::string Accepted(const std::string& marker, const std::string& branch, uint32_t seed = 0x01020304) {
    // With the marker "%&practice" (10 bytes) the branch starts at offset 16: 1 for the accepted
    // byte, 4 for the seed, 1 for the marker's length, 10 for its text.
    std::string b = bytes::Of({1});
    bytes::PutU32(b, seed);
    return b + Text8(marker) + branch;
}

// The text and seven filler bytes come before the id, so an empty tail leaves 11 bytes after the
// text. The filler values differ and are not zero, so an id read from the wrong offset would not
// come out right.
std::string CreationBranch(int32_t id, const std::string& tail) {
    std::string b = Text8("skip") + bytes::Of({1, 2, 3, 4, 5, 6, 7});
    bytes::PutI32(b, id);
    return b + tail;
}

// For "hero" the id sits at offset 12: 1 length byte, 4 letters, 7 filler bytes. The name is
// checked afterwards, which the creation branch's text is not.
std::string GameBranch(const std::string& name, int32_t id, const std::string& tail) {
    std::string b = Text8(name) + bytes::Of({9, 8, 7, 6, 5, 4, 3});
    bytes::PutI32(b, id);
    return b + tail;
}

TEST(LoginAnswer, RefusalsShowTheirBoxAndEndTheClientOnlyWhereTheyMust) {
    struct Case {
        uint8_t code;
        const std::string* text;  // null: no box
        // Whether pressing OK in the box quits the client; ended, by contrast, is already checked
        // before the box is answered.
        bool quitBox;
        bool ended;
    };
    const Case cases[] = {
        {1, &"账号登录错误"_gbk, false, false},
        {8, &"密码错误"_gbk, false, false},
        {11, &"帐号密码错误"_gbk, true, true},
        {20, &"客户端版本与服务器版本不匹配！"_gbk, true, true},
        {25, &"连接不到服务器"_gbk, true, true},
        {30, &"连接不到服务器"_gbk, false, false},
        {53, &"账号信息错误"_gbk, true, true},
        {56, &"身份证信息已被注册"_gbk, false, false},
        {7, nullptr, false, false},
        {99, nullptr, false, false},
    };
    for (const Case& c : cases) {
        HookRecorder rec;
        HandleLoginReply(bytes::Of({0, c.code}));
        SCOPED_TRACE(int(c.code));
        // The code is reported even when it shows no box, as with 99.
        EXPECT_EQ(rec.results, std::vector<int>{c.code});
        EXPECT_EQ(rec.connecting, 0);
        EXPECT_EQ(rec.ended, c.ended);
        ASSERT_EQ(rec.boxes.size(), c.text ? 1u : 0u);
        if (!c.text) continue;
        EXPECT_EQ(rec.boxes[0], *c.text);
        // Runs the action stored with the box, as if the player had pressed OK.
        rec.boxThen[0]();
        EXPECT_EQ(rec.quits, c.quitBox ? 1 : 0);
        // The sum shows that OK leads to exactly one way on: restore the login, open the
        // verification or quit.
        EXPECT_EQ(rec.restores + rec.verifyOpen + rec.quits, 1);
    }
}

// Code 7 opens the verification without a box; code 50 closes it again and sets connecting going,
// which the refusals above leave at 0.
TEST(LoginAnswer, VerificationCodesOpenAndRestartTheLoginClock) {
    HookRecorder rec;
    HandleLoginReply(bytes::Of({0, 7}));
    EXPECT_EQ(rec.verifyOpen, 1);
    EXPECT_TRUE(rec.boxes.empty());
    HandleLoginReply(bytes::Of({0, 50}));
    EXPECT_EQ(rec.connecting, 1);
    EXPECT_EQ(rec.verifyClose, 1);
}

TEST(LoginAnswer, MarkersChooseTheWayIntoTheGame) {
    Made<Tzor_MsgSender> sender;
    Made<TPing> ping;
    struct Case {
        std::string marker;
        bool creationTable;
        int leaves, gameNext, secondPassword, slots;
    };
    const Case cases[] = {
        {"%&wen!elor*#", true, 0, 0, 1, 0},
        {"%&wen!elor*2", true, 1, 0, 0, 0},
        {"%&wen!elor*3", false, 0, 0, 1, 0},
        {"%&practice", false, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        HookRecorder rec;
        // The ping outlives the loop's rounds, so it is switched off here; otherwise a round could
        // pass on the value left by the one before.
        ping->enabled = false;
        const std::string branch = c.creationTable ? CreationBranch(10001, {}) : GameBranch("hero", 10001, {});
        HandleLoginReply(Accepted(c.marker, branch, 0xCAFE));
        EXPECT_EQ(rec.own, 10001);
        EXPECT_EQ(rec.connecting, 0);
        EXPECT_EQ(rec.clearTables, 1);
        EXPECT_EQ(sender->connectionSeed, 0xCAFEu);
        EXPECT_TRUE(ping->enabled);
        EXPECT_EQ(TheLoginRecord().loggedIn, 1);
        EXPECT_EQ(rec.leaves, c.leaves);
        EXPECT_EQ(rec.gameNext, c.gameNext);
        EXPECT_EQ(rec.secondPassword, c.secondPassword);
        EXPECT_EQ(int(rec.slots.size()), c.slots);
        if (c.slots) {
            EXPECT_EQ(rec.slots[0], std::make_pair(1, std::string()));
            EXPECT_EQ(TheLoginRecord().firstSlotText, "1111");  // the mode-1 report
            EXPECT_EQ(TheLoginRecord().slotCount, 1);
        }
        if (!c.creationTable) { EXPECT_EQ(TheLoginRecord().characterName, "hero"); }
    }
}

// The two branches keep the kind in different places. In the creation branch it is the second tail
// byte, so {0, 3} gives 3, and a 0 there is reported as 1. In the game branch it is the first tail
// byte and is taken only if another byte follows: {4, 0} gives 4, {4} gives nothing.
TEST(LoginAnswer, ServerKindIsReadOnlyWhenTheBranchHoldsIt) {
    struct Case {
        bool creation;
        std::string tail;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {true, "", {}},                              // 11 bytes after the text: no kind
        {true, bytes::Of({0}), {}},                  // 12 bytes: still none
        {true, bytes::Of({0, 0}), {1}},              // 13 bytes, kind 0: the first flag
        {true, bytes::Of({0, 3}), {3}},
        {false, "", {}},
        {false, bytes::Of({4}), {}},                 // 13 bytes after the name: ends on the kind, not read
        {false, bytes::Of({4, 0}), {4}},             // longer than 13: read
        {false, bytes::Of({9, 0}), {}},              // out of range: none
    };
    for (const Case& c : cases) {
        HookRecorder rec;
        const std::string branch = c.creation ? CreationBranch(7, c.tail) : GameBranch("n", 7, c.tail);
        HandleLoginReply(Accepted(c.creation ? "%&wen!elor*2" : "%&wen!elor*3", branch));
        EXPECT_EQ(rec.serverKinds, c.kinds) << c.creation << " " << c.tail.size();
    }
}

TEST(LoginAnswer, ShortAndFourByteAnswers) {
    HookRecorder rec;
    HandleLoginReply(bytes::Of({1, 0, 0}));  // the 4-byte acceptance is ignored
    EXPECT_EQ(TheLoginRecord().loggedIn, 0);
    EXPECT_THROW(HandleLoginReply(""), RangeError);
    // A 0 announces a refusal, so the code byte must follow.
    EXPECT_THROW(HandleLoginReply(bytes::Of({0})), RangeError);
    // A branch cut inside the own id is lost whole: no id taken.
    EXPECT_THROW(HandleLoginReply(Accepted("%&wen!elor*3", Text8("n") + bytes::Of({1, 2, 3, 4, 5, 6, 7, 1}))),
                 RangeError);
    // Still 0 because the id is handed on only after its four bytes are read; the body above held
    // just one of them.
    EXPECT_EQ(rec.own, 0);
    // A marker longer than the body.
    EXPECT_THROW(HandleLoginReply(bytes::Of({1, 1, 2, 3, 4, 200, 'x'})), RangeError);
}

// Reason 2 sent for the own character ends the connection with a version box, as the next test
// shows. Here the id is 77 and the own one 500, so only the directory entry goes.
TEST(ConnectionEnd, AnotherCharacterIsOnlyRemoved) {
    HookRecorder rec;
    rec.own = 500;
    Made<Tzor_PlayerManager> players;
    players->AddPlayer(77);
    std::string b;
    bytes::PutI32(b, 77);
    b.push_back(2);
    HandleConnectionEnd(b);
    EXPECT_EQ(players->IndexOfId(77), -1);
    EXPECT_FALSE(rec.ended);
    EXPECT_TRUE(rec.boxes.empty());
}

TEST(ConnectionEnd, OwnCharacterReasons) {
    struct Case {
        uint8_t reason;
        // Matters for reason 3: stage 1 opens the top-up without a box, stage 3 shows the expiry
        // box.
        uint8_t stage;
        // Two bytes, low byte first, sent with reason 5: {30, 0} appears as 30 in the box.
        std::string minutes;
        std::string box;
        int topUp;
        std::string endGame;
    };
    const Case cases[] = {
        {2, 3, "", "游戏版本不对，请更新最新游戏"_gbk, 0, ""},
        {3, 1, "", "", 1, ""},
        {3, 3, "", "帐号使用期限已到，请重新储值，游戏即将结束"_gbk, 0, ""},
        {5, 3, bytes::Of({30, 0}), "帐号被锁，请等待约"_gbk + "30" + "分钟再执行游戏"_gbk, 0, ""},
        {215, 3, "", "离开竞技场"_gbk, 0, ""},
        {77, 3, "", "", 0, "server connected broken. type: 77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.reason));
        HookRecorder rec;
        rec.own = 500;
        rec.stage = c.stage;
        std::string b;
        bytes::PutI32(b, 500);
        b.push_back(char(c.reason));
        HandleConnectionEnd(b + c.minutes);
        EXPECT_TRUE(rec.ended);
        EXPECT_EQ(rec.topUp, c.topUp);
        EXPECT_EQ(rec.boxes, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
        EXPECT_EQ(rec.endGame, c.endGame.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.endGame});
    }
    HookRecorder rec;
    rec.own = 500;
    std::string b;
    bytes::PutI32(b, 500);
    b.push_back(5);  // reason 5 without its minutes
    EXPECT_THROW(HandleConnectionEnd(b), RangeError);
}

TEST(PasswordResult, CodeOneFollowsThePendingBranch) {
    Made<Tzor_NoteForm> notes;
    {
        HookRecorder rec;
        // With neither pending flag set, code 1 is just a changed password and gives a notice.
        HandlePasswordResult(bytes::Of({1}));
        ASSERT_EQ(notes->notices.size(), 1u);
        EXPECT_EQ(notes->notices[0].text, "更改密码成功"_gbk);
    }
    {
        HookRecorder rec;
        TheLoginRecord().secondPasswordThenCreate = 1;
        HandlePasswordResult(bytes::Of({1}));
        EXPECT_EQ(rec.leaves, 1);
    }
    {
        HookRecorder rec;
        TheLoginRecord().secondPasswordThenGame = 1;
        HandlePasswordResult(bytes::Of({1}));
        EXPECT_EQ(rec.slots.size(), 1u);
        EXPECT_EQ(rec.gameNext, 1);
        HandlePasswordResult(bytes::Of({0}));
        EXPECT_EQ(rec.boxes, std::vector<std::string>{"第一次设定密码失败，游戏即将结束"_gbk});
        HandlePasswordResult(bytes::Of({2}));
        EXPECT_EQ(rec.storedPasswords, 1);
        HandlePasswordResult(bytes::Of({9}));
        // Still the one box from code 0: neither 2 nor the unknown 9 added another.
        EXPECT_EQ(rec.boxes.size(), 1u);
    }
}

TEST(DeleteRoleResult, SuccessQuitsOnOkAndFailureIsANotice) {
    Made<Tzor_NoteForm> notes;
    HookRecorder rec;
    HandleDeleteRoleResult(bytes::Of({2}));
    ASSERT_EQ(notes->notices.size(), 1u);
    HandleDeleteRoleResult(bytes::Of({1}));
    ASSERT_EQ(rec.boxes.size(), 1u);
    // Success alone does not quit; the stored OK action does.
    EXPECT_EQ(rec.quits, 0);
    rec.boxThen[0]();
    EXPECT_EQ(rec.quits, 1);
}

}  // namespace

namespace {

TEST(BodyLengthEcho, ShowsTheLengthInTheMessageBox) {
    HookRecorder rec;
    // 300 does not fit in one byte, so a length cut to 8 bits would show as 44. The empty body is
    // valid here and shows 0.
    HandleBodyLengthEcho(std::string(300, 'x'));
    HandleBodyLengthEcho("");
    EXPECT_EQ(rec.boxes, (std::vector<std::string>{"300", "0"}));
}

}  // namespace
