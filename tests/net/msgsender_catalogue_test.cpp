#include <gtest/gtest.h>

#include <utility>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "base/settings.h"
#include "martial/ultimate_category.h"
#include "net/card_requests.h"
#include "net/msgsender.h"
#include "net/wire_keys.h"
#include "net/netcommon.h"
#include "net/zor_comm.h"
#include "error_log.h"
#include "sender_fixture.h"
#include "support/captured_notices.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "platform/clock.h"
#include "text/display.h"

namespace {

std::string CatW(uint16_t v) { return PackWord(v); }
std::string CatD(uint32_t v) { return PackDWord(v); }
std::string CatChecked(const std::string& m) { return m + char(Tzor_MsgSender::CheckByte(m)); }

class Catalogue : public SenderBench {
protected:
    void SetUp() override {
        SeedClientRandom(5);
        FrameTick = 10'000;
        commute->Rekey(0x2468ace1);
        sender->ownId = [this] { return ownId; };
        sender->learningWindowOpen = [this] { return learning; };
        sender->practiceFollowUp = [this] { return followUp; };
        sender->closePracticeWindow = [this] { ++practiceClosed; };
        sender->ultimateCategory = GetUltimateSkillCategory;
    }

    ErrorLogCapture log;
    int32_t ownId = 5000;
    bool learning = true;
    uint16_t followUp = 0;
    int practiceClosed = 0;
};

Tzor_MsgSender::BattleSetup BattleWith(uint8_t optionD) { return {1, 2, 3, 4, 5, optionD, 11002, 777}; }

}  // namespace

TEST_F(Catalogue, BattleAndMartialArtLayouts) {
    const std::string setupBytes = bytes::Of({1, 2, 3, 4, 5, 3}) + CatD(11002) + CatD(777);
    Check({
        {"battle", [&] { sender->SendBattleRequest(900, BattleWith(3), 0, 7); },
         [&](uint32_t s) { return CatChecked(bytes::Of({48}) + CatD(900) + setupBytes + CatW(0) + CatW(7) + CatD(s)); }},
        {"battle on a scene object", [&] { sender->SendBattleRequest(900, BattleWith(3), 12, 0); },
         [&](uint32_t s) { return CatChecked(bytes::Of({48}) + CatD(0) + setupBytes + CatW(12) + CatW(0) + CatD(s)); }},
        {"battle command", [&] { sender->SendBattleCommand(236, "abc"); }, [](uint32_t) { return bytes::Of({236}) + "abc"; }},
        {"ultimate skill", [&] { sender->SendSelectMartialArt(7, 5500); },
         [](uint32_t) { return bytes::Of({97, 11}) + CatW(5500); }},
        {"5506 keeps the category", [&] { sender->SendSelectMartialArt(7, 5506); },
         [](uint32_t) { return bytes::Of({97, 7}) + CatW(5506); }},
        {"5522", [&] { sender->SendSelectMartialArt(7, 5522); }, [](uint32_t) { return bytes::Of({97, 1}) + CatW(5522); }},
        {"share", [&] { sender->SendInnerPowerShare(40); }, [](uint32_t) { return bytes::Of({83, 40}); }},
        {"rest", [&] { sender->SendRestOrStudy(1); }, [](uint32_t s) { return bytes::Of({112, 1}) + CatD(s); }},
        {"learn", [&] { sender->SendLearnRequest(3, 400, 2); },
         [](uint32_t s) { return CatChecked(bytes::Of({94}) + CatW(3) + CatW(400) + CatW(2) + CatD(s)); }},
        {"inner force, 7 bytes", [&] { sender->SendInnerForceCommand(12); },
         [](uint32_t s) { return CatChecked(bytes::Of({98, 12}) + CatD(s)); }},
        {"inner force, 11 bytes", [&] { sender->SendInnerForceCommand(10, 4321); },
         [](uint32_t s) { return CatChecked(bytes::Of({98, 10}) + CatD(s)) + CatD(4321); }},
        {"practice", [&] { sender->SendPracticeRequest(300, 5); },
         [](uint32_t s) { return CatChecked(bytes::Of({99}) + CatW(300) + bytes::Of({5}) + CatD(s)) + CatW(0); }},
        {"rebirth kind 1", [&] { sender->SendRebirthPoints({1, 2, 3, 4, 5, 6, 7}, 1); },
         [](uint32_t) { return bytes::Of({141, 1, 2, 3, 4, 5, 6, 7}); }},
        {"rebirth kind 3", [&] { sender->SendRebirthPoints({1, 2, 3, 4, 5, 6, 7}, 3); },
         [](uint32_t) { return bytes::Of({141, 1, 2, 3, 4, 5, 6, 7, 3}); }},
        {"rebirth kind 12", [&] { sender->SendRebirthPoints({1, 2, 3, 4, 5, 6, 7}, 12); },
         [](uint32_t) { return bytes::Of({141, 1, 2, 3, 4, 5, 6, 7, 11}); }},
    });
    EXPECT_EQ(practiceClosed, 0);
}

TEST_F(Catalogue, GameMastersBattleOnlyWithOptionSix) {
    ownId = 100;
    sender->SendBattleRequest(900, BattleWith(3), 0, 0);
    EXPECT_TRUE(Queued().empty());
    sender->SendBattleRequest(900, BattleWith(6), 0, 0);
    EXPECT_EQ(Queued().size(), 1u);
}

TEST_F(Catalogue, PracticeFollowUpClosesTheWindowAfterQueueing) {
    followUp = 9;
    sender->SendPracticeRequest(300, 1);
    EXPECT_EQ(Last().substr(Last().size() - 2), CatW(9));
    EXPECT_EQ(practiceClosed, 1);
}

TEST_F(Catalogue, OrganisationLayouts) {
    std::array<std::string, 15> rules;
    rules[0] = "ab";
    std::string rulesBytes = bytes::Of({70, 1, 2}) + "ab";
    for (int i = 2; i <= 15; ++i) rulesBytes += bytes::Of({uint8_t(i), 0});
    Check({
        {"nominate", [&] { sender->SendNominateLeader(77); }, [](uint32_t) { return bytes::Of({68}) + CatD(77); }},
        {"found, 16 bytes", [&] { sender->SendFoundOrg("0123456789abcdef"); },
         [](uint32_t) { return bytes::Of({69}) + "0123456789abcdef"; }},
        {"abdicate", [&] { sender->SendAbdicate(5); }, [](uint32_t) { return bytes::Of({71}) + CatD(5); }},
        {"withdraw", [&] { sender->SendOrgWithdraw(300); }, [](uint32_t) { return bytes::Of({73, 1}) + CatD(300); }},
        {"donate", [&] { sender->SendOrgDonate(301); }, [](uint32_t) { return bytes::Of({73, 2}) + CatD(301); }},
        {"recruit", [&] { sender->SendRecruitMember(6); }, [](uint32_t) { return bytes::Of({78}) + CatD(6); }},
        {"expel outside the directory", [&] { sender->SendExpelMember(0, "名"_gbk); },
         [](uint32_t) { return bytes::Of({80, 0, 0, 0, 0}) + "名"_gbk; }},
        {"rule request", [&] { sender->SendOrgRuleRequest(2); }, [](uint32_t) { return bytes::Of({81, 2}); }},
        {"recall", [&] { sender->SendLeaderRecall(1); }, [](uint32_t) { return bytes::Of({82, 1}); }},
        {"appoint", [&] { sender->SendAppointRank(0, 3, "x"); }, [](uint32_t) { return bytes::Of({72, 0, 0, 0, 0, 3}) + "x"; }},
        {"title", [&] { sender->SendGrantTitle(8, "t"); }, [](uint32_t) { return bytes::Of({77}) + CatD(8) + "t"; }},
        {"join answer", [&] { sender->SendJoinOrgAnswer(1, 9); }, [](uint32_t) { return bytes::Of({79, 1}) + CatD(9); }},
        {"rules", [&] { sender->SendOrgRules(rules); }, [&](uint32_t) { return rulesBytes; }},
        {"info", [&] { sender->SendOrgInfoRequest(); }, [](uint32_t) { return bytes::Of({140}); }},
        {"diplomacy", [&] { sender->SendOrgDiplomacy(4, "o"); }, [](uint32_t) { return bytes::Of({136, 4}) + "o"; }},
        {"mail all", [&] { sender->SendOrgMailAll(); }, [](uint32_t) { return bytes::Of({84}); }},
        {"mercenary service", [&] { sender->SendOrgRequest(1, 4); }, [](uint32_t) { return bytes::Of({146, 1, 4}); }},
        {"bid", [&] { sender->SendOrgRequest(2, 3, 1000); },
         [](uint32_t) { return bytes::Of({146, 2, 3}) + CatD(1000) + CatD(0); }},
    });
}

TEST_F(Catalogue, RefusalsQueueNothingAndLogOnce) {
    struct Refusal {
        const char* name;
        std::function<void()> build;
        const char* logged;
    } refusals[] = {
        {"48 negative target", [&] { sender->SendBattleRequest(-1, BattleWith(3), 0, 0); }, "48: negative id"},
        {"48 negative battleground",
         [&] {
             auto s = BattleWith(3);
             s.battlegroundId = -5;
             sender->SendBattleRequest(1, s, 0, 0);
         },
         "48: negative id"},
        {"48 game master", [&] { ownId = 71; sender->SendBattleRequest(1, BattleWith(3), 0, 0); ownId = 5000; },
         "48: game master"},
        {"112 kind 2", [&] { sender->SendRestOrStudy(2); }, "112: kind 2"},
        {"94 without window", [&] { learning = false; sender->SendLearnRequest(1, 2, 3); learning = true; }, "94: no learning"},
        {"98 negative target", [&] { sender->SendInnerForceCommand(9, -2); }, "98: negative id"},
        {"141 kind does not fit", [&] { sender->SendRebirthPoints({}, 256); }, "141: rebirth kind"},
        {"28/1/1 game master", [&] { ownId = 350; sender->SendTradeRequest(1); ownId = 5000; }, "28/1/1: game master"},
        {"28/1/1 negative", [&] { sender->SendTradeRequest(-3); }, "28/1/1: negative"},
        {"28/1/3 action 3", [&] { sender->SendTradeItem(3, {}); }, "28/1/3: action"},
        {"33 direction 2", [&] { sender->SendBankMoney(2, 1); }, "33: direction"},
        {"34 direction 2", [&] { sender->SendStoreItem(2, {}, 1); }, "34: direction"},
        {"61 empty name", [&] { sender->SendEscortConsign("", {{1, 1, 1}}); }, "61: name"},
        {"100 name of 256 bytes", [&] { sender->SendBountyPost(std::string(256, 'a'), 1); }, "100: name"},
        {"147/0", [&] { sender->SendComposeCommand(0, 1, "t"); }, "147: sub-code"},
        {"147/16", [&] { sender->SendComposeCommand(16, 1, "t"); }, "147: sub-code"},
        {"148/24", [&] { sender->SendMiscRequest(24, 1, 1, "t"); }, "148: sub-code"},
        {"148/1 negative", [&] { sender->SendMiscRequest(1, -1, 1, "t"); }, "148: negative"},
        {"104 NPC 40001", [&] { sender->SendIntimidate(40001); }, "104: NPC number"},
        {"143 NPC 40001", [&] { sender->SendBeg(40001); }, "143: NPC number"},
        {"144/1 game master", [&] { ownId = 400; sender->SendPartnerInvite(1); ownId = 5000; }, "144/1: game master"},
        {"137 kind 5", [&] { sender->SendQuestionAnswer(5, 1, ""); }, "137: kind"},
        {"132 number 32", [&] { sender->SendNumberBet(1, 32, 1); }, "132: number"},
        {"135 zero stake", [&] { sender->SendTeamDiceStake(1, 0); }, "135: stake not"},
        {"110 in battle", [&] { sender->inBattle = [] { return true; }; sender->SendMiniGameResult(2, 1); sender->inBattle = nullptr; }, "110: in battle"},
        {"46 negative member", [&] { sender->SendGroupFormation({{-1, 0, 0}}); }, "46: member"},
        {"46 seven members", [&] { sender->SendGroupFormation(std::vector<Tzor_MsgSender::GroupMember>(7)); }, "46: member"},
        {"102 negative", [&] { sender->SendEvaluate(-1); }, "102: negative"},
        {"193/7 id 0", [&] { SendDuelInvitation(0); }, "193/7: id 0"},
        {"193/7 answer id 0", [&] { sender->SendInvitationAnswer(0, 1); }, "193/7: id 0"},
        {"68 negative", [&] { sender->SendNominateLeader(-1); }, "68: negative id"},
        {"73/1 negative", [&] { sender->SendOrgWithdraw(-1); }, "73/1: negative"},
        {"81 code 5", [&] { sender->SendOrgRuleRequest(5); }, "81: code"},
        {"136 action 0", [&] { sender->SendOrgDiplomacy(0, "o"); }, "136: action"},
        {"146 sub-code 3", [&] { sender->SendOrgRequest(3, 1); }, "146: sub-code"},
        {"146/2 slot 10", [&] { sender->SendOrgRequest(2, 10, 5); }, "146/2: slot"},
        {"146/2 zero bid", [&] { sender->SendOrgRequest(2, 1, 0); }, "146/2: slot"},
        {"115 negative target", [&] { sender->SendGmCommandText(-1, 3, ""); }, "115: negative id"},
        {"115 command 22", [&] { sender->SendGmCommand(5, 22); }, "115: command outside"},
        {"115 value 65536", [&] { sender->SendGmCommandValue(5, 10, 65536); }, "115: value does not fit"},
        {"115 negative value", [&] { sender->SendGmCommandValue(5, 10, -1); }, "115: value does not fit"},
        {"115 jail 256 days", [&] { sender->SendGmJail(5, 256); }, "115: value does not fit"},
        {"115 item count 256", [&] { sender->SendGmItem(5, 30001, 256); }, "115: value does not fit"},
        {"115 item 65536", [&] { sender->SendGmItem(5, 65536, 1); }, "115: value does not fit"},
        {"150 index 4", [&] { sender->SendWatchCommand(4); }, "150: watch index outside 0..3"},
        {"150 index 11", [&] { sender->SendWatchCommand(11); }, "150: watch index outside 0..10"},
        {"150/2 negative id", [&] { sender->SendWatchCommand(2, -7); }, "150: negative id"},
        {"149 seconds 65536", [&] { sender->SendHeadquartersTimer(9601, 65536); }, "149: seconds do not fit"},
    };
    CheckRefusals(refusals, log);
}

TEST_F(Catalogue, SequenceRisesByOneToFiveThenIsOneOnTheSecondLink) {
    uint32_t last = 0;
    for (int i = 0; i < 20; ++i) {
        sender->SendRestOrStudy(1);
        const uint32_t seq = bytes::Cursor(Last().substr(2)).U32();
        EXPECT_GE(seq, last + 1);
        EXPECT_LE(seq, last + 5);
        last = seq;
    }
    state.onSecondLink = true;
    for (int i = 0; i < 2; ++i) {
        sender->SendRestOrStudy(1);
        EXPECT_EQ(Last().substr(2), CatD(1));
    }
}

TEST_F(Catalogue, TradeBankEscortAndAuctionLayouts) {
    using Item = Tzor_MsgSender::StoredItem;
    const Item it{30001, 5, 2};
    const std::string itemBytes = CatW(30001) + CatW(5) + bytes::Of({2});
    Check({
        {"trade request", [&] { sender->SendTradeRequest(44); }, [](uint32_t) { return bytes::Of({28, 1, 1}) + CatD(44); }},
        {"trade action", [&] { sender->SendTradeAction(3); }, [](uint32_t) { return bytes::Of({28, 1, 2, 3}); }},
        {"trade item, 12 bytes", [&] { sender->SendTradeItem(1, it); },
         [](uint32_t) { return bytes::Of({28, 1, 3, 1, 4, 0}) + CatW(30001) + CatW(5) + bytes::Of({2, 1}); }},
        {"trade money", [&] { sender->SendTradeMoney(0); }, [](uint32_t) { return bytes::Of({28, 1, 4, 0, 0, 0, 0}); }},
        {"sell", [&] { sender->SendShopSell("123456789"); }, [](uint32_t) { return bytes::Of({50}) + "123456789"; }},
        {"buy", [&] { sender->SendShopBuy("12345678"); }, [](uint32_t) { return bytes::Of({10}) + "12345678"; }},
        {"open bank", [&] { sender->SendOpenBank(); }, [](uint32_t) { return bytes::Of({35}); }},
        {"withdraw", [&] { sender->SendBankMoney(1, 500); },
         [](uint32_t s) { return CatChecked(bytes::Of({33, 1}) + CatD(500) + CatD(s)); }},
        {"remit", [&] { sender->SendBankRemit(600, "甲"_gbk); },
         [](uint32_t s) { return CatChecked(bytes::Of({33, 2}) + CatD(600) + CatD(s)) + "甲"_gbk; }},
        {"bank store", [&] { sender->SendBankStoreItem(it); }, [&](uint32_t) { return bytes::Of({113}) + itemBytes; }},
        {"store", [&] { sender->SendStoreItem(0, it, 50); },
         [&](uint32_t s) { return CatChecked(bytes::Of({34, 0}) + itemBytes + CatW(50) + CatD(s)); }},
        {"escort", [&] { sender->SendEscortRequest(); }, [](uint32_t) { return bytes::Of({62}); }},
        {"job kind", [&] { sender->SendEscortJobKind(4); }, [](uint32_t) { return bytes::Of({64, 4}); }},
        {"take job", [&] { sender->SendTakeJob(1, 99); },
         [](uint32_t s) { return CatChecked(bytes::Of({67, 1}) + CatD(99) + CatD(s)); }},
        {"escort deliver", [&] { sender->SendEscortDeliver(it); },
         [&](uint32_t s) { return CatChecked(bytes::Of({65}) + itemBytes + CatD(s)); }},
        {"post deliver", [&] { sender->SendPostDeliver(it); },
         [&](uint32_t s) { return CatChecked(bytes::Of({60}) + itemBytes + CatD(s)); }},
        {"take objects", [&] { sender->SendEscortTakeObjects({1, 3}); },
         [](uint32_t) {
             return bytes::Of({63, Tzor_MsgSender::CheckByte(bytes::Of({63, 1, 3})), 1, 3});
         }},
        {"auction open", [&] { sender->SendAuctionOpen(); }, [](uint32_t) { return bytes::Of({52}); }},
        {"auction close", [&] { sender->SendAuctionClose(); }, [](uint32_t) { return bytes::Of({36, 2}); }},
        {"bid on channel index 0", [&] { sender->SendAuctionBid(0, 250); },
         [](uint32_t) { return CatChecked(bytes::Of({54, 1}) + CatD(250)); }},
        {"auction sell", [&] { sender->SendAuctionSell(2, it, 3, 1000); },
         [&](uint32_t) { return CatChecked(bytes::Of({53, 2}) + itemBytes + bytes::Of({3}) + CatD(1000)); }},
        {"bounty", [&] { sender->SendBountyPost("ab", 70); }, [](uint32_t) { return bytes::Of({100, 2}) + "ab" + CatD(70); }},
        {"negative bounty", [&] { sender->SendBountyPost("ab", -1); },
         [](uint32_t) { return bytes::Of({100, 2}) + "ab" + bytes::Of({0xFF, 0xFF, 0xFF, 0xFF}); }},
        {"licence", [&] { sender->SendBountyLicence(); }, [](uint32_t) { return bytes::Of({101}); }},
    });
}

TEST_F(Catalogue, RunsOfEqualUsesTravelTogether) {
    using Item = Tzor_MsgSender::StoredItem;
    const std::vector<Item> chosen{{10, 1, 5}, {11, 2, 5}, {12, 3, 7}};
    sender->SendEscortConsign("ab", chosen);
    const auto q = Queued();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0], bytes::Of({61, 2}) + "ab" + CatW(10) + CatW(1) + bytes::Of({5, 2}));
    EXPECT_EQ(q[1], bytes::Of({61, 2}) + "ab" + CatW(12) + CatW(3) + bytes::Of({7, 1}));
}

TEST_F(Catalogue, LockedMoneyKeepsTheBankShutWithItsNotice) {
    CapturedNotices notices;
    sender->moneyLocked = [] { return true; };
    sender->SendOpenBank();
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(notices.texts, std::vector<std::string>{"钱装上锁，请开通手机锁"_gbk});
    EXPECT_EQ(log.Count("35: money locked"), 1u);
}

TEST_F(Catalogue, WorkAndItemUseLayouts) {
    const Tzor_MsgSender::StoredItem tool{44201, 7, 9};
    const std::string toolBytes = CatW(44201) + CatW(7) + bytes::Of({9});
    uint16_t selected = 0;
    sender->selectWorkTool = [&](uint16_t n) { selected = n; };
    Check({
        {"work", [&] { sender->SendWorkAction(1, 2, 4, tool); },
         [&](uint32_t s) { return CatChecked(bytes::Of({90}) + CatD(s) + bytes::Of({1, 2, 4}) + toolBytes); }},
        {"stop work, 14 bytes", [&] { sender->SendWorkAction(3, 2, 4, tool); },
         [](uint32_t s) { return CatChecked(bytes::Of({90}) + CatD(s) + bytes::Of({3, 0, 0, 0, 0, 0, 0, 0})); }},
        {"sow", [&] { sender->SendSowRequest(20, 44203); }, [](uint32_t) { return bytes::Of({91, 20}) + CatW(44203); }},
        {"farm", [&] { sender->SendFarmAction(3, 2, tool); },
         [&](uint32_t s) { return CatChecked(bytes::Of({92}) + CatD(s) + bytes::Of({3, 2}) + toolBytes); }},
        {"compose without a tool", [&] { sender->SendComposeRequest(500); },
         [](uint32_t s) { return CatChecked(bytes::Of({27}) + CatW(500) + CatD(s)) + bytes::Of({0, 0, 0, 0, 0}); }},
        {"compose with a tool", [&] { sender->SendComposeRequest(500, tool); },
         [&](uint32_t s) { return CatChecked(bytes::Of({27}) + CatW(500) + CatD(s)) + toolBytes; }},
        {"use tool", [&] { sender->SendUseItemOnTarget(tool); }, [&](uint32_t) { return bytes::Of({95}) + toolBytes; }},
        {"read book", [&] { sender->SendReadBook({35041, 0, 0}); }, [](uint32_t) { return bytes::Of({96}) + CatW(35041) + CatW(0) + bytes::Of({0}); }},
    });
    EXPECT_EQ(selected, 44201);
}

TEST_F(Catalogue, ComposeAndMiscShapesBySubCode) {
    Check({
        {"147/1", [&] { sender->SendComposeCommand(1, 9, "t"); }, [](uint32_t) { return bytes::Of({147, 1}); }},
        {"147/3", [&] { sender->SendComposeCommand(3, 300, "t"); },
         [](uint32_t s) { return CatChecked(bytes::Of({147, 3}) + CatW(300) + CatD(s)); }},
        {"147/5", [&] { sender->SendComposeCommand(5, 6000, "ab"); }, [](uint32_t) { return bytes::Of({147, 5}) + CatW(6000) + "ab"; }},
        {"147/7 two bytes", [&] { sender->SendComposeCommand(7, 9, "t"); }, [](uint32_t) { return bytes::Of({147, 7}); }},
        {"147/9 three bytes", [&] { sender->SendComposeCommand(9, 9, bytes::Of({1})); }, [](uint32_t) { return bytes::Of({147, 9, 1}); }},
        {"147/11 editor off", [&] { sender->SendComposeCommand(11, 9, "x"); }, [](uint32_t) { return bytes::Of({147, 11, 1}) + "x"; }},
        {"148/1", [&] { sender->SendMiscRequest(1, 77, 9, "t"); }, [](uint32_t) { return bytes::Of({148, 1}) + CatD(77); }},
        {"148/2 seven bytes", [&] { sender->SendMiscRequest(2, 5, 1, "t"); }, [](uint32_t) { return bytes::Of({148, 2, 5, 0, 0, 0, 1}); }},
        {"148/10", [&] { sender->SendMiscRequest(10, 5, 3, "t"); }, [](uint32_t) { return bytes::Of({148, 10, 3}); }},
        {"148/16", [&] { sender->SendMiscRequest(16, 5, 3, "ans"); }, [](uint32_t) { return bytes::Of({148, 16, 3}) + "ans"; }},
        {"148/18", [&] { sender->SendMiscRequest(18, 5, 3, "名"_gbk); }, [](uint32_t) { return bytes::Of({148, 18}) + "名"_gbk; }},
        {"148/23", [&] { sender->SendMiscRequest(23, 8, 3, "t"); }, [](uint32_t) { return bytes::Of({148, 23}) + CatD(8); }},
    });
    for (uint8_t sub : {4, 5, 6, 7, 8, 9, 11, 13, 19, 20, 21, 22}) {
        sender->SendMiscRequest(sub, 1234, 9, "text");
        EXPECT_EQ(Last(), bytes::Of({148, sub})) << int(sub);
    }
    sender->headquartersEditing = [] { return true; };
    sender->SendComposeCommand(12, 0, "y");
    EXPECT_EQ(Last(), bytes::Of({147, 12, 0}) + "y");
}

TEST_F(Catalogue, PersonalAndGameLayouts) {
    Tzor_MsgSender::Firework lone;
    lone.mode = 1;
    lone.item = {37006, 0, 1};
    lone.x = 300;
    lone.y = 400;
    lone.randomValue = 2;
    Tzor_MsgSender::Firework spelled = lone;
    spelled.mode = 2;
    spelled.item = {37012, 0, 200};
    spelled.nearby = {7, 8};
    spelled.text = "hi";
    auto fireworkHead = [](const Tzor_MsgSender::Firework& f) {
        return CatChecked(bytes::Of({142, f.mode}) + CatW(f.item.number) + CatW(0) + bytes::Of({f.item.uses}) + CatD(300) +
                          CatD(400) + bytes::Of({f.randomValue, f.effect}));
    };
    Check({
        {"wedding", [&] { sender->SendWeddingCommand(bytes::Of({7}) + CatD(3) + bytes::Of({1})); },
         [](uint32_t) { return bytes::Of({138, 7}) + CatD(3) + bytes::Of({1}); }},
        {"propose", [&] { sender->SendProposeMarriage(12); }, [](uint32_t) { return bytes::Of({138, 6}) + CatD(12); }},
        {"flower", [&] { sender->SendGiveFlower({500, 2, 3}); }, [](uint32_t) { return bytes::Of({138, 10}) + CatW(500) + CatW(2) + bytes::Of({3}); }},
        {"divorce", [&] { sender->SendDivorce(4); }, [](uint32_t) { return bytes::Of({138, 11}) + CatD(4); }},
        {"divorce answer", [&] { sender->SendDivorceAnswer(4, 2); }, [](uint32_t) { return bytes::Of({138, 12}) + CatD(4) + bytes::Of({2}); }},
        {"family target", [&] { sender->SendFamilyTarget14(9); }, [](uint32_t) { return bytes::Of({138, 14}) + CatD(9); }},
        {"family 18, two bytes", [&] { sender->SendFamilyCommand(18); }, [](uint32_t) { return bytes::Of({138, 18}); }},
        {"partner invite", [&] { sender->SendPartnerInvite(6); }, [](uint32_t) { return bytes::Of({144, 1}) + CatD(6); }},
        {"partner answer", [&] { sender->SendPartnerAnswer(6, 1); }, [](uint32_t) { return bytes::Of({144, 2}) + CatD(6) + bytes::Of({1}); }},
        {"partner cancel", [&] { sender->SendPartnerCommand(4); }, [](uint32_t) { return bytes::Of({144, 4}); }},
        {"intimidate", [&] { sender->SendIntimidate(40000); }, [](uint32_t) { return bytes::Of({104}) + CatD(40000); }},
        {"beg", [&] { sender->SendBeg(12); }, [](uint32_t) { return bytes::Of({143}) + CatD(12); }},
        {"alms", [&] { sender->SendAlms(13); }, [](uint32_t) { return bytes::Of({154}) + CatD(13); }},
        {"corpse rights for the own name", [&] { sender->SendCorpseRights(0); }, [](uint32_t) { return bytes::Of({37, 0, 0, 0, 0}); }},
        {"question", [&] { sender->SendQuestionAnswer(4, 1, "q"); }, [](uint32_t) { return bytes::Of({137, 4, 1}) + "q"; }},
        {"firework, nobody near", [&] { sender->SendFireworkRequest(lone); },
         [&](uint32_t) { return fireworkHead(lone) + bytes::Of({0}); }},
        {"character firework", [&] { sender->SendFireworkRequest(spelled); },
         [&](uint32_t) { return fireworkHead(spelled) + bytes::Of({2}) + CatD(7) + CatD(8) + "hi"; }},
        {"dice", [&] { sender->SendDiceCommand(0); }, [](uint32_t) { return bytes::Of({125, 0}); }},
        {"bets", [&] { sender->SendDiceBets("b"); }, [](uint32_t) { return bytes::Of({126}) + "b"; }},
        {"stake", [&] { sender->SendTeamDiceStake(5, 100); }, [](uint32_t) { return bytes::Of({135, 5}) + CatD(100); }},
        {"roll", [&] { sender->SendTeamDiceCommand(3); }, [](uint32_t) { return bytes::Of({135, 3}); }},
        {"lottery", [&] { sender->SendNumberBet(0, 31, 7); }, [](uint32_t) { return bytes::Of({132, 0, 31, 7}); }},
        {"zihua", [&] { sender->SendZihuaRequest(); }, [](uint32_t) { return bytes::Of({133}); }},
        {"mini-game result", [&] { sender->SendMiniGameResult(2, 10); },
         [](uint32_t s) { return CatChecked(bytes::Of({110}) + CatD(s) + bytes::Of({2, 10})); }},
    });
}

TEST_F(Catalogue, SceneMailAndPanelLayouts) {
    const std::vector<Tzor_MsgSender::GroupMember> three{{1, 10, 11}, {2, 20, 21}, {3, 30, 31}};
    const std::string entries = CatD(1) + CatW(10) + CatW(11) + CatD(2) + CatW(20) + CatW(21) + CatD(3) + CatW(30) + CatW(31);
    Check({
        {"formation, three members, 25 bytes", [&] { sender->SendGroupFormation(three); },
         [&](uint32_t) { return bytes::Of({46}) + entries; }},
        {"formation, a full group of six members, 49 bytes",
         [&] { sender->SendGroupFormation(std::vector<Tzor_MsgSender::GroupMember>(6, {4, 1, 2})); },
         [&](uint32_t) {
             std::string m = bytes::Of({46});
             for (int k = 0; k < 6; ++k) m += CatD(4) + CatW(1) + CatW(2);
             return m;
         }},
        {"group scene change", [&] { sender->SendGroupSceneChange(3000, 2, three); },
         [&](uint32_t s) { return CatChecked(bytes::Of({47}) + CatD(s) + CatW(3000) + bytes::Of({2})) + entries; }},
        {"option on", [&] { sender->SendOptionCode(5); }, [](uint32_t) { return bytes::Of({36, 5, 1}); }},
        {"option off", [&] { sender->SendOptionCodeOff(5); }, [](uint32_t) { return bytes::Of({36, 5, 2}); }},
        {"npc action", [&] { sender->SendNpcAction(145); }, [](uint32_t s) { return CatChecked(bytes::Of({9}) + CatW(145) + CatD(s)); }},
        {"scene confirm", [&] { sender->SendSceneConfirm(); }, [](uint32_t s) { return CatChecked(bytes::Of({87, 1}) + CatD(s)); }},
        {"rest end", [&] { sender->SendRestEnd(); }, [](uint32_t s) { return CatChecked(bytes::Of({87, 2}) + CatD(s)); }},
        {"billboard", [&] { sender->SendBillboardOpen(); }, [](uint32_t) { return bytes::Of({86, 1}); }},
        {"billboard code", [&] { sender->SendBillboardRequest(9); }, [](uint32_t) { return bytes::Of({86, 9}); }},
        {"service 59", [&] { sender->SendService59(); }, [](uint32_t) { return bytes::Of({59}); }},
        {"shop ready", [&] { sender->SendShopReady(); }, [](uint32_t) { return bytes::Of({43}); }},
        {"ack", [&] { sender->SendActionResultAck(); }, [](uint32_t) { return bytes::Of({114}); }},
        {"challenge answer", [&] { sender->SendChallengeAnswer(1, 8); }, [](uint32_t) { return bytes::Of({49, 1}) + CatD(8); }},
        {"evaluate NPC 12", [&] { sender->SendEvaluate(Tzor_MsgSender::NpcTargetBase + 12); },
         [](uint32_t) { return bytes::Of({102}) + CatD(100'000'012); }},
        {"mail", [&] { sender->SendMail({"ab", "c"}, "body"); }, [](uint32_t) { return bytes::Of({55, 255, 2, 2}) + "ab" + bytes::Of({1}) + "c" + "body"; }},
        {"org mail", [&] { sender->SendOrgMail("m"); }, [](uint32_t) { return bytes::Of({85}) + "m"; }},
        {"marks", [&] { sender->SendMailMarks({0, 4}); }, [](uint32_t) { return bytes::Of({66, 0, 4}); }},
        {"list", [&] { sender->SendListChoice({3}); }, [](uint32_t) { return bytes::Of({58, 3}); }},
        {"bird", [&] { sender->SendBirdRequest(); }, [](uint32_t) { return bytes::Of({56}); }},
    });
    // The card top-up sends nothing: the last message is still the one before it.
    sender->SendCardTopUp("1234567890", "pw12345678", 0);
    EXPECT_EQ(Last(), bytes::Of({56}));
}

TEST_F(Catalogue, CardRewardAndDuelLayouts) {
    Check({
        {"point card, empty password", [&] { SendPointCardUse("0123456789", "", 1); },
         [](uint32_t) { return bytes::Of({120}) + CatW(10) + "0123456789" + CatW(0) + bytes::Of({1}); }},
        {"month card", [&] { SendMonthCardUse("0123456789", "abcdefghij", 0); },
         [](uint32_t) { return bytes::Of({193, 8}) + CatW(10) + "0123456789" + CatW(10) + "abcdefghij" + bytes::Of({0}); }},
        {"refresh", [&] { SendCardRefresh(); }, [](uint32_t) { return bytes::Of({193, 5}); }},
        {"daily", [&] { SendDailyReward(); }, [](uint32_t) { return bytes::Of({193, 4, 2}); }},
        {"duel", [&] { SendDuelInvitation(70); }, [](uint32_t) { return bytes::Of({193, 7, 1}) + CatD(70); }},
        {"duel answer", [&] { sender->SendInvitationAnswer(70, 101); }, [](uint32_t) { return bytes::Of({193, 7, 2}) + CatD(70) + bytes::Of({101}); }},
    });
}

TEST_F(Catalogue, GameMasterToolLayouts) {
    std::vector<Tzor_MsgSender::GmCommandRecord> records;
    sender->recordGmCommand = [&](const Tzor_MsgSender::GmCommandRecord& r) { records.push_back(r); };
    sender->gmWindowText = [] { return std::string("kept"); };
    std::vector<uint8_t> cleared;
    sender->clearWatchEntry = [&](uint8_t i) { cleared.push_back(i); };
    int timerFlags = 0;
    sender->headquartersTimerSent = [&] { ++timerFlags; };
    Check({
        {"window command with its text", [&] { sender->SendGmCommand(7, 3); },
         [](uint32_t) { return bytes::Of({115}) + CatD(7) + bytes::Of({3}) + "kept"; }},
        {"text command", [&] { sender->SendGmCommandText(7, 8, "名"_gbk); },
         [](uint32_t) { return bytes::Of({115}) + CatD(7) + bytes::Of({8}) + "名"_gbk; }},
        {"value, 9 bytes ending in 1", [&] { sender->SendGmCommandValue(5, 10, 300); },
         [](uint32_t) { return bytes::Of({115}) + CatD(5) + bytes::Of({10}) + CatW(300) + bytes::Of({1}); }},
        {"jail", [&] { sender->SendGmJail(5, 3); }, [](uint32_t) { return bytes::Of({115}) + CatD(5) + bytes::Of({10, 3}); }},
        {"item", [&] { sender->SendGmItem(5, 30001, 20); },
         [](uint32_t) { return bytes::Of({115}) + CatD(5) + bytes::Of({12}) + CatW(30001) + bytes::Of({20}); }},
        {"watch 0", [&] { sender->SendWatchCommand(0); }, [](uint32_t) { return bytes::Of({150, 0}); }},
        {"watch 2", [&] { sender->SendWatchCommand(2, 70000); }, [](uint32_t) { return bytes::Of({150, 2}) + CatD(70000); }},
        {"watch 3 sends the low 16 bits", [&] { sender->SendWatchCommand(3, 70000); },
         [](uint32_t) { return bytes::Of({150, 3}) + CatW(70000 & 0xFFFF); }},
        {"9613 as digit 3", [&] { sender->SendHeadquartersTimer(9613, 60); }, [](uint32_t) { return bytes::Of({149, 3}) + CatW(60); }},
        {"9500 as 9602, 0 seconds as 300", [&] { sender->SendHeadquartersTimer(9500, 0); },
         [](uint32_t) { return bytes::Of({149, 2}) + CatW(300); }},
    });
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].text, "kept");
    EXPECT_FALSE(records[0].value.has_value());
    EXPECT_EQ(records[2].value, 300u);
    EXPECT_FALSE(records[2].text.has_value());
    EXPECT_EQ(records[3].command, 10);
    EXPECT_EQ(records[3].value, 3u);
    EXPECT_EQ(records[4].command, 12);
    EXPECT_EQ(records[4].value, 30001u);
    EXPECT_EQ(records[4].count, 20);
    EXPECT_EQ(records[4].target, 5u);
    EXPECT_EQ(cleared, (std::vector<uint8_t>{0, 2, 3}));
    EXPECT_EQ(timerFlags, 2);
    // An index of 4..10 still clears its entry; one above 10 touches nothing.
    sender->SendWatchCommand(10);
    sender->SendWatchCommand(11);
    EXPECT_EQ(cleared.back(), 10);
    EXPECT_EQ(cleared.size(), 4u);
}

class JailLog : public Catalogue {
protected:
    void SetUp() override {
        Catalogue::SetUp();
        GameMasterIds ids;
        ids.jailLog = ParseIdSet("90");
        SetGameMasterIdsForTest(ids);
        ownId = 90;
        sender->programFolder = [this] { return dir.path(); };
        // The line's date and time is the local clock's, written as the system writes it.
        clock.SetLocal({2026, 12, 14, 10, 0, 0, 0, 1});
        simplified = std::exchange(IsSimplifiedSystem, uint8_t{1});
        link.first->SetAddress("10.0.0.7");
    }
    void TearDown() override {
        SetGameMasterIdsForTest({});
        IsSimplifiedSystem = simplified;
    }
    std::string LogText() const {
        std::ifstream in(dir / "RALD_GM_Prison.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TempDir dir;
    platform::ManualClock clock;
    uint8_t simplified = 1;
};

TEST_F(JailLog, OneLineNamesTheServerOfTheFirstLink) {
    dir.Write("SERVER.INI", "one*10.0.0.1*6666\r\nqinglan2*10.0.0.7*6666\r\n");
    sender->SendGmJail(1234, 7);
    sender->SendGmJail(55, 1);
    EXPECT_EQ(Queued().size(), 2u);
    EXPECT_EQ(LogText(), "qinglan2   ID:1234    被关时间:"_gbk + "2026-12-14 10:00:00" + "    天数: "_gbk + "7" + "天"_gbk +
                             "\r\n" + "qinglan2   ID:55    被关时间:"_gbk + "2026-12-14 10:00:00" + "    天数: "_gbk + "1" +
                             "天"_gbk + "\r\n");
    EXPECT_EQ(sender->serverListCount, 2u);
}

TEST_F(JailLog, OnlyForTheConfiguredIds) {
    dir.Write("SERVER.INI", "a*10.0.0.7\n");
    ownId = 91;
    sender->SendGmJail(1, 1);
    EXPECT_EQ(Queued().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / "RALD_GM_Prison.txt"));
}

TEST_F(JailLog, AnOverlongServerListCostsTheLineButNotTheCommand) {
    std::string lines;
    for (int i = 0; i < 10'002; ++i) lines += "x\n";
    dir.Write("SERVER.INI", lines);
    EXPECT_NO_THROW(sender->SendGmJail(1, 1));
    EXPECT_EQ(Queued().size(), 1u);
    EXPECT_EQ(LogText(), "");  // created, but the line is not written
    EXPECT_EQ(log.Count("jail log not written"), 1u);
    EXPECT_THROW(sender->LoadServerList(), RangeError);
    EXPECT_EQ(sender->serverList.size(), Tzor_MsgSender::ServerListMax);

    lines.resize(lines.size() - 2);  // exactly 10,001 lines
    dir.Write("SERVER.INI", lines);
    EXPECT_NO_THROW(sender->LoadServerList());
    EXPECT_EQ(sender->serverListCount, 10'001u);
}

TEST(ServerName, TheTextBeforeTheSeparatorInFrontOfTheAddress) {
    const std::vector<std::string> lines{"abc", "12345678*10.1.1.1*1", "second*10.1.1.1"};
    // The address starts at character 10 (counted from 1): the name is the first 8 characters.
    EXPECT_EQ(Tzor_MsgSender::ServerNameFor(lines, "10.1.1.1"), "12345678");
    EXPECT_EQ(Tzor_MsgSender::ServerNameFor(lines, "10.9.9.9"), "");
    EXPECT_EQ(Tzor_MsgSender::ServerNameFor({"10.1.1.1 at the start"}, "10.1.1.1"), "");
    EXPECT_EQ(Tzor_MsgSender::ServerNameFor(lines, ""), "");
}
