#include <gtest/gtest.h>

#include "base/bytes.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "net/zor_comm.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "sender_fixture.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"

namespace {

std::string W(uint16_t v) { return PackWord(v); }
std::string D(uint32_t v) { return PackDWord(v); }
// A message followed by its check byte.
std::string Checked(const std::string& m) { return m + char(Tzor_MsgSender::CheckByte(m)); }

class Requests : public SenderBench {
protected:
    void SetUp() override {
        SeedClientRandom(3);
        FrameTick = 10'000;
        commute->Rekey(0x12345607);
        sender->ownPlace = [this] { return own; };
        sender->ownRace = [this] { return &race; };
        sender->racePoint = [this](uint8_t course, uint8_t point) -> std::optional<Tzor_MsgSender::RacePoint> {
            if (course == 2 && point == racePointNumber) return racePointAt;
            return std::nullopt;
        };
    }
    Tzor_MsgSender::OwnPlace own{100, 200, 1};
    Tzor_MsgSender::RaceState race;
    uint8_t racePointNumber = 5;
    Tzor_MsgSender::RacePoint racePointAt{1000, 2000, 3};
    CapturedNotices noticeLog;  // the message window's notices, in order
    std::vector<std::string>& notices = noticeLog.texts;
};

}  // namespace

TEST_F(Requests, FixedLayouts) {
    struct Case {
        const char* name;
        std::function<void()> build;
        std::string expected;
    } cases[] = {
        {"group walk", [&] { sender->SendGroupWalk(10, 20, 3, {{7, 11, 21}, {8, 12, 22}}); },
         bytes::Of({7, 2}) + W(10) + W(20) + bytes::Of({3}) + D(7) + W(11) + W(21) + D(8) + W(12) + W(22)},
        {"group walk alone", [&] { sender->SendGroupWalk(1, 2, 0, {}); }, bytes::Of({7, 2}) + W(1) + W(2) + bytes::Of({0})},
        {"scene state", [&] { sender->SendSceneState(3); }, bytes::Of({18, 3})},
        {"drop", [&] { sender->SendDropItem(0x1234, 0x5678, 9, 300, 400); },
         bytes::Of({13}) + W(0x1234) + W(0x5678) + bytes::Of({9}) + W(300) + W(400)},
        {"drop text", [&] { sender->SendDropText("abc"); }, bytes::Of({13}) + "abc"},
        {"pick up", [&] { sender->SendPickUpItem(5, 6, 7, 8, 9); },
         Checked(bytes::Of({15}) + W(5) + W(6) + bytes::Of({7}) + W(8) + W(9))},
        {"equip", [&] { sender->SendEquipItem(4, 500, 2, 1); }, bytes::Of({21, 4}) + W(500) + W(2) + bytes::Of({1})},
        {"unequip", [&] { sender->SendUnequipItem(6); }, bytes::Of({22, 6})},
        {"action, nobody on screen", [&] { sender->SendActionToScreen(0, 12, {}); }, bytes::Of({17}) + D(0) + bytes::Of({12})},
        {"action", [&] { sender->SendActionToScreen(77, 1, {5, 6}); }, bytes::Of({17}) + D(77) + bytes::Of({1}) + D(5) + D(6)},
        {"team name", [&] { sender->SendTeamName("队"_gbk); }, bytes::Of({38}) + "队"_gbk},
        {"team leave", [&] { sender->SendTeamLeave(); }, bytes::Of({39})},
        {"team member", [&] { sender->SendTeamMemberCommand(0x01020304); }, bytes::Of({40, 4, 3, 2, 1})},
        {"dice table leave", [&] { sender->SendDiceTableLeave(); }, bytes::Of({41})},
        {"team invite", [&] { sender->SendTeamInvite(1000); }, bytes::Of({44}) + D(1000)},
        {"invite answer", [&] { sender->SendTeamInviteAnswer(1, 9); }, bytes::Of({45, 1}) + D(9)},
        {"id list", [&] { sender->SendIdList({3, 4}); }, bytes::Of({109, 2}) + D(3) + D(4)},
        {"id list empty", [&] { sender->SendIdList({}); }, bytes::Of({109, 0})},
        {"checksums", [&] { sender->SendDataChecksums(2, bytes::Of({0, 1, 2})); }, bytes::Of({116, 2, 0, 1, 2})},
        {"yes/no", [&] { sender->SendYesNoCommand(2); }, bytes::Of({127, 2})},
        {"stage request", [&] { sender->SendStageRequest199("x y"); }, bytes::Of({199, 4}) + "x y"},
    };
    for (auto& c : cases) {
        c.build();
        EXPECT_EQ(Last(), c.expected) << c.name;
    }
}

TEST_F(Requests, SequencedLayouts) {
    uint32_t seq = PeekSequence();
    sender->SendUseItem(0x0102, 0x0304, 5, 6, 900);
    EXPECT_EQ(Last(), Checked(bytes::Of({11}) + W(0x0102) + W(0x0304) + bytes::Of({5, 6}) + D(seq)) + D(900));

    seq = PeekSequence();
    sender->SendSceneReentry(3000, 40, 50, 2);
    EXPECT_EQ(Last(), Checked(bytes::Of({93}) + W(3000) + W(40) + W(50) + bytes::Of({2}) + D(seq)));

    seq = PeekSequence();
    sender->SendSceneChange(3001, 41, 51, 3);
    EXPECT_EQ(Last(), Checked(bytes::Of({8}) + D(seq) + W(3001) + W(41) + W(51) + bytes::Of({3})));
}

TEST_F(Requests, OutOfRangeValuesRaiseBeforeAnythingIsQueued) {
    EXPECT_THROW(sender->SendUseItem(1, 1, 1, 1, -1), RangeError);
    EXPECT_THROW(sender->SendGroupWalk(1, 1, 1, std::vector<Tzor_MsgSender::GroupMember>(7)), RangeError);
    EXPECT_THROW(sender->SendActionToScreen(1, 1, std::vector<int32_t>(257)), RangeError);
    EXPECT_THROW(sender->SendIdList(std::vector<int32_t>(256)), RangeError);
    EXPECT_THROW(sender->SendTeamInvite(-2), RangeError);
    EXPECT_TRUE(Queued().empty());
    sender->SendActionToScreen(1, 1, std::vector<int32_t>(256));
    EXPECT_EQ(Last().size(), 6u + 256 * 4);
}

TEST_F(Requests, SceneChangeCarriesTheMarkAtMostOncePerThirtyMinutes) {
    FrameTick = 10'000 + 31 * 60'000;
    sender->SendSceneChange(1, 2, 3, 4);
    EXPECT_EQ(Last().size(), 14u);
    EXPECT_EQ(Last().back(), char(1));
    FrameTick += 60'000;
    sender->SendSceneChange(1, 2, 3, 4);
    EXPECT_EQ(Last().size(), 13u);
    FrameTick = sender->thirtyMinuteMark + Tzor_MsgSender::ThirtyMinutesMs;  // exactly thirty minutes is not more
    sender->SendSceneChange(1, 2, 3, 4);
    EXPECT_EQ(Last().size(), 13u);
}

TEST_F(Requests, WalkIsNotRepeatedForTheSameTargetUntilReset) {
    // A walk that goes out drops the kept walk route; one that is not sent leaves it.
    sender->routePending = true;
    sender->SendWalkTo(30, 40, 2);
    EXPECT_EQ(Last(), Checked(bytes::Of({7, 1}) + W(30) + W(40) + bytes::Of({2})));
    EXPECT_FALSE(sender->routePending);
    sender->routePending = true;
    sender->SendWalkTo(30, 40, 5);
    EXPECT_EQ(Queued().size(), 1u);
    EXPECT_TRUE(sender->routePending);
    EXPECT_EQ(sender->lastOwnX, 30);
    sender->ResetWalkTarget();
    sender->SendWalkTo(30, 40, 5);
    EXPECT_EQ(Queued().size(), 2u);
    EXPECT_FALSE(sender->routePending);
}

TEST_F(Requests, MoveMeasuresTheDistanceWalkedAndMarksEveryFourth) {
    sender->lastOwnX = 100 - 30;
    sender->lastOwnY = 200 - 40;
    sender->SendMove(1, 2, 3, 4);
    EXPECT_EQ(Last(), Checked(bytes::Of({6}) + W(1) + W(2) + W(3) + W(4) + W(50)));
    EXPECT_EQ(sender->lastOwnX, 100);
    sender->SendMove(1, 2, 3, 4);  // same target: nothing
    EXPECT_EQ(Queued().size(), 1u);

    own = {103, 204, 1};
    sender->SendMove(3, 4, 5, 6);
    EXPECT_EQ(Last().substr(9, 2), W(5));  // whole part of 5.0
    sender->ResetWalkTarget();
    own = {60'000, 60'000, 1};
    sender->SendMove(3, 4, 5, 6);
    EXPECT_EQ(Last().substr(9, 2), W(0)) << "after a reset the distance is 0";
    own = {0, 0, 1};
    sender->SendMove(5, 6, 7, 8);  // the fourth move: distance above 65,535 and the extra byte
    EXPECT_EQ(Last().size(), 13u);
    EXPECT_EQ(Last().substr(9, 2), W(20000));
    EXPECT_EQ(Last().back(), char(2));
    for (int i = 0; i < 3; ++i) sender->SendMove(10, 10, 20 + i, 20);
    EXPECT_EQ(Last().size(), 12u);
    sender->SendMove(10, 10, 30, 30);
    EXPECT_EQ(Last().back(), char(2));
}

TEST_F(Requests, RaceMapSendsRaceMessagesAndWalksTheCourse) {
    own = {1000 - 80, 2000 + 68 + 60, Tzor_MsgSender::RaceMap};  // on the reach edge of checkpoint 5
    race = {2, 5, true};
    sender->SendMove(1, 2, 3, 4);
    auto q = Queued();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0], bytes::Of({155, 45}) + W(1) + W(2) + W(3) + W(4));
    EXPECT_EQ(q[1], bytes::Of({155, 45}) + W(920) + W(2128) + W(3) + W(4));
    EXPECT_EQ(q[2], bytes::Of({155, 44}) + W(5));
    EXPECT_EQ(race.nextPoint, 6);
    EXPECT_EQ(notices, std::vector<std::string>{"请前往下一点"_gbk});

    // The finish is wider; reached with the racing flag it ends the race, without it nothing more.
    racePointNumber = 6;
    racePointAt = {1000, 2000, 0};
    own = {1000 + 162 + 80, 2000 - 60, Tzor_MsgSender::RaceMap};
    race.racing = false;
    sender->SendMove(1, 2, 5, 6);
    EXPECT_EQ(Queued().size(), 4u);
    race.racing = true;
    sender->SendMove(1, 2, 7, 8);
    q = Queued();
    ASSERT_EQ(q.size(), 7u);
    EXPECT_EQ(q[6], bytes::Of({155, 43}));
    EXPECT_FALSE(race.racing);
    EXPECT_EQ(notices.back(), "已到达终点"_gbk);

    // One pixel outside the reach: only the move itself.
    own.x += 1;
    race.racing = true;
    sender->SendMove(1, 2, 9, 9);
    EXPECT_EQ(Queued().size(), 8u);
    for (const auto& m : Queued()) EXPECT_NE(m[0], char(6));
}

TEST_F(Requests, ClientProofCarriesDrawnValuesAndTheRunningMarker) {
    sender->runningMarker = 0xAABBCCDD;
    sender->SendClientProof();
    const std::string m = Last();
    ASSERT_EQ(m.size(), 14u);
    EXPECT_EQ(m[0], char(24));
    EXPECT_EQ(m.substr(1, 4), D(TheWireTables().proofFirst));
    EXPECT_EQ(m.substr(6, 4), D(TheWireTables().proofSecond));
    EXPECT_EQ(m.find(D(TheWireTables().key)), std::string::npos);
    EXPECT_EQ(m[5], char(Tzor_MsgSender::CheckByte(m.substr(0, 5))));
    EXPECT_EQ(m.substr(10), D(0xAABBCCDD));
}
