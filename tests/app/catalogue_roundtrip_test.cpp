// Every builder of the first request catalogue sends one message through the client's own transport to
// the practice server, which logs it by type, sub-code and length and never by its body.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/sender_wiring.h"
#include "base/bytes.h"
#include "base/global.h"
#include "base/gbk.h"
#include "devserver/practice_catalogue.h"
#include "net/card_requests.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/catalogue_roundtrip.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"

namespace {

using S = Tzor_MsgSender;

// Sample item for the trade, bank, store, delivery, consignment and auction rows. An item adds
// five bytes where it is sent alone: the bank store row is 1 + 5 = 6 bytes.
const S::StoredItem RtItem{30001, 5, 2};
// Sample item for the work, farm, compose and use rows, kept apart from the trade item so that the
// two groups of requests carry different numbers.
const S::StoredItem RtTool{44201, 7, 9};
// Three members make the group rows' lengths easy to check: the formation is 1 + 3 x 8 = 25 bytes,
// and the group scene change adds 8 more for its other fields, 33 in all. Adding a member here
// changes the expected text of three rows.
const std::vector<S::GroupMember> RtThree{{1, 10, 11}, {2, 20, 21}, {3, 30, 31}};
// Passwords the log must never show.
const char* const RtLoginPassword = "login-secret-7";
// The lengths of these two, 10 and 11, are part of the expected sizes. Leaving a sect takes 1 type
// byte, 4 more, then a length byte before each password: 1 + 4 + 1 + 10 + 1 + 11 = 28. Changing
// either text means changing that row and the one for forgetting skills.
const char* const RtPassword = "pw-first-1";
const char* const RtSecondPassword = "pw-second-2";
// Ten characters, counted in both card rows; the month card is one byte longer than the point card
// (27 against 26) because its type carries a sub-code.
const char* const RtCardPassword = "cardpass01";

// Builds the one firework request of the table. Its mode, 2, shows up in the log as the sub-code.
// The two nearby ids take 4 bytes apiece and the text 2, so 29 bytes leave 19 for everything
// before the ids, the same 19 bytes that the cut-off type 142 message further down consists of.
S::Firework RtFirework() {
    S::Firework f;
    f.mode = 2;
    f.item = {37012, 0, 200};
    f.x = 300;
    f.y = 400;
    f.nearby = {7, 8};
    f.text = "hi";
    return f;
}

std::vector<RoundTripCase> CatalogueACases() {
    // Only the first of the fifteen rules has text, yet the message has room for them all: 1 + 15
    // x 2 + 2 = 33 bytes, two for each rule even when it is empty. The row's lambda captures the
    // array by copy, since it runs after this function has returned and a reference would dangle.
    std::array<std::string, 15> rules;
    rules[0] = "ab";
    // A row gives a name for failures, the call, and the exact log line. The length counts the
    // type byte and any sub-codes: battle command 236 with "abc" is 1 + 3 = 4. The mail row adds
    // up as type, sub-code, name count, 1 + 2 and 1 + 1 for the names, and 4 for the body, 12 in
    // all. Sub-code 115/10 appears with two lengths, 9 for a value and 7 for the jail. The card
    // and duel invitation rows call free functions, so they ignore the sender they are handed.
    return {
        // battles, martial arts and learning
        {"battle", [](S& s) { s.SendBattleRequest(900, {1, 2, 3, 4, 5, 3, 11002, 777}, 0, 7); }, "type 48, 28 bytes"},
        {"battle command", [](S& s) { s.SendBattleCommand(236, "abc"); }, "type 236, 4 bytes"},
        {"martial art", [](S& s) { s.SendSelectMartialArt(7, 5500); }, "type 97, 4 bytes"},
        {"share", [](S& s) { s.SendInnerPowerShare(40); }, "type 83, 2 bytes"},
        {"rest", [](S& s) { s.SendRestOrStudy(1); }, "type 112/1, 6 bytes"},
        {"learn", [](S& s) { s.SendLearnRequest(3, 400, 2); }, "type 94, 12 bytes"},
        {"inner force", [](S& s) { s.SendInnerForceCommand(10, 4321); }, "type 98, 11 bytes"},
        {"practice", [](S& s) { s.SendPracticeRequest(300, 5); }, "type 99, 11 bytes"},
        {"rebirth", [](S& s) { s.SendRebirthPoints({1, 2, 3, 4, 5, 6, 7}, 3); }, "type 141, 9 bytes"},
        // organisations
        {"nominate", [](S& s) { s.SendNominateLeader(77); }, "type 68, 5 bytes"},
        {"found", [](S& s) { s.SendFoundOrg("qinglan"); }, "type 69, 8 bytes"},
        {"abdicate", [](S& s) { s.SendAbdicate(5); }, "type 71, 5 bytes"},
        {"withdraw", [](S& s) { s.SendOrgWithdraw(300); }, "type 73/1, 6 bytes"},
        {"donate", [](S& s) { s.SendOrgDonate(301); }, "type 73/2, 6 bytes"},
        {"recruit", [](S& s) { s.SendRecruitMember(6); }, "type 78, 5 bytes"},
        {"expel", [](S& s) { s.SendExpelMember(0, "ab"); }, "type 80, 7 bytes"},
        {"rule request", [](S& s) { s.SendOrgRuleRequest(2); }, "type 81/2, 2 bytes"},
        {"recall", [](S& s) { s.SendLeaderRecall(1); }, "type 82/1, 2 bytes"},
        {"appoint", [](S& s) { s.SendAppointRank(0, 3, "x"); }, "type 72, 7 bytes"},
        {"title", [](S& s) { s.SendGrantTitle(8, "t"); }, "type 77, 6 bytes"},
        {"join answer", [](S& s) { s.SendJoinOrgAnswer(1, 9); }, "type 79/1, 6 bytes"},
        {"rules", [rules](S& s) { s.SendOrgRules(rules); }, "type 70, 33 bytes"},
        {"org info", [](S& s) { s.SendOrgInfoRequest(); }, "type 140, 1 bytes"},
        {"diplomacy", [](S& s) { s.SendOrgDiplomacy(4, "o"); }, "type 136/4, 3 bytes"},
        {"mail all", [](S& s) { s.SendOrgMailAll(); }, "type 84, 1 bytes"},
        {"mercenary", [](S& s) { s.SendOrgRequest(1, 4); }, "type 146/1, 3 bytes"},
        {"bid", [](S& s) { s.SendOrgRequest(2, 3, 1000); }, "type 146/2, 11 bytes"},
        // trade, shops, bank, escort and auction
        {"trade request", [](S& s) { s.SendTradeRequest(44); }, "type 28/1/1, 7 bytes"},
        {"trade action", [](S& s) { s.SendTradeAction(3); }, "type 28/1/2, 4 bytes"},
        {"trade item", [](S& s) { s.SendTradeItem(1, RtItem); }, "type 28/1/3, 12 bytes"},
        {"trade money", [](S& s) { s.SendTradeMoney(0); }, "type 28/1/4, 7 bytes"},
        {"sell", [](S& s) { s.SendShopSell("123456789"); }, "type 50, 10 bytes"},
        {"buy", [](S& s) { s.SendShopBuy("12345678"); }, "type 10, 9 bytes"},
        {"open bank", [](S& s) { s.SendOpenBank(); }, "type 35, 1 bytes"},
        {"bank money", [](S& s) { s.SendBankMoney(1, 500); }, "type 33/1, 11 bytes"},
        {"remit", [](S& s) { s.SendBankRemit(600, "甲"_gbk); }, "type 33/2, 13 bytes"},
        {"bank store", [](S& s) { s.SendBankStoreItem(RtItem); }, "type 113, 6 bytes"},
        {"store", [](S& s) { s.SendStoreItem(0, RtItem, 50); }, "type 34/0, 14 bytes"},
        {"store out", [](S& s) { s.SendStoreItem(1, RtItem, 1); }, "type 34/1, 14 bytes"},
        {"escort", [](S& s) { s.SendEscortRequest(); }, "type 62, 1 bytes"},
        {"job kind", [](S& s) { s.SendEscortJobKind(4); }, "type 64, 2 bytes"},
        {"take job", [](S& s) { s.SendTakeJob(1, 99); }, "type 67, 11 bytes"},
        {"escort deliver", [](S& s) { s.SendEscortDeliver(RtItem); }, "type 65, 11 bytes"},
        {"post deliver", [](S& s) { s.SendPostDeliver(RtItem); }, "type 60, 11 bytes"},
        {"consign", [](S& s) { s.SendEscortConsign("ab", {RtItem}); }, "type 61, 10 bytes"},
        {"take objects", [](S& s) { s.SendEscortTakeObjects({1, 3}); }, "type 63, 4 bytes"},
        {"auction open", [](S& s) { s.SendAuctionOpen(); }, "type 52, 1 bytes"},
        {"auction close", [](S& s) { s.SendAuctionClose(); }, "type 36/2, 2 bytes"},
        {"auction bid", [](S& s) { s.SendAuctionBid(0, 250); }, "type 54, 7 bytes"},
        {"auction sell", [](S& s) { s.SendAuctionSell(2, RtItem, 3, 1000); }, "type 53, 13 bytes"},
        {"bounty", [](S& s) { s.SendBountyPost("ab", 70); }, "type 100, 8 bytes"},
        {"licence", [](S& s) { s.SendBountyLicence(); }, "type 101, 1 bytes"},
        // gathering work, composition and item use
        {"work", [](S& s) { s.SendWorkAction(1, 2, 4, RtTool); }, "type 90, 14 bytes"},
        {"sow", [](S& s) { s.SendSowRequest(20, 44203); }, "type 91, 4 bytes"},
        {"farm", [](S& s) { s.SendFarmAction(3, 2, RtTool); }, "type 92, 13 bytes"},
        {"compose", [](S& s) { s.SendComposeRequest(500, RtTool); }, "type 27, 13 bytes"},
        {"use tool", [](S& s) { s.SendUseItemOnTarget(RtTool); }, "type 95, 6 bytes"},
        {"read book", [](S& s) { s.SendReadBook({35041, 0, 0}); }, "type 96, 6 bytes"},
        // composition, headquarters and miscellaneous requests
        {"147/3", [](S& s) { s.SendComposeCommand(3, 300, ""); }, "type 147/3, 9 bytes"},
        {"147/5", [](S& s) { s.SendComposeCommand(5, 6000, "ab"); }, "type 147/5, 6 bytes"},
        {"148/2", [](S& s) { s.SendMiscRequest(2, 5, 1, ""); }, "type 148/2, 7 bytes"},
        {"148/16", [](S& s) { s.SendMiscRequest(16, 5, 3, "ans"); }, "type 148/16, 6 bytes"},
        // marriage, partners and personal commands
        {"wedding", [](S& s) { s.SendWeddingCommand(bytes::Of({7, 3, 0, 0, 0, 1})); }, "type 138/7, 7 bytes"},
        {"propose", [](S& s) { s.SendProposeMarriage(12); }, "type 138/6, 6 bytes"},
        {"flower", [](S& s) { s.SendGiveFlower({500, 2, 3}); }, "type 138/10, 7 bytes"},
        {"divorce", [](S& s) { s.SendDivorce(4); }, "type 138/11, 6 bytes"},
        {"divorce answer", [](S& s) { s.SendDivorceAnswer(4, 2); }, "type 138/12, 7 bytes"},
        {"family target", [](S& s) { s.SendFamilyTarget14(9); }, "type 138/14, 6 bytes"},
        {"family command", [](S& s) { s.SendFamilyCommand(18); }, "type 138/18, 2 bytes"},
        {"partner invite", [](S& s) { s.SendPartnerInvite(6); }, "type 144/1, 6 bytes"},
        {"partner answer", [](S& s) { s.SendPartnerAnswer(6, 1); }, "type 144/2, 7 bytes"},
        {"partner cancel", [](S& s) { s.SendPartnerCommand(4); }, "type 144/4, 2 bytes"},
        {"intimidate", [](S& s) { s.SendIntimidate(40000); }, "type 104, 5 bytes"},
        {"beg", [](S& s) { s.SendBeg(12); }, "type 143, 5 bytes"},
        {"alms", [](S& s) { s.SendAlms(13); }, "type 154, 5 bytes"},
        {"corpse rights", [](S& s) { s.SendCorpseRights(0); }, "type 37, 5 bytes"},
        {"question", [](S& s) { s.SendQuestionAnswer(4, 1, "q"); }, "type 137/4, 4 bytes"},
        // game-master tools
        {"gm command", [](S& s) { s.SendGmCommand(7, 3); }, "type 115/3, 6 bytes"},
        {"gm text", [](S& s) { s.SendGmCommandText(7, 8, "name"); }, "type 115/8, 10 bytes"},
        {"gm value", [](S& s) { s.SendGmCommandValue(5, 10, 300); }, "type 115/10, 9 bytes"},
        {"gm jail", [](S& s) { s.SendGmJail(5, 3); }, "type 115/10, 7 bytes"},
        {"gm item", [](S& s) { s.SendGmItem(5, 30001, 20); }, "type 115/12, 9 bytes"},
        {"watch 0", [](S& s) { s.SendWatchCommand(0); }, "type 150/0, 2 bytes"},
        {"watch 2", [](S& s) { s.SendWatchCommand(2, 70000); }, "type 150/2, 6 bytes"},
        {"watch 3", [](S& s) { s.SendWatchCommand(3, 70000); }, "type 150/3, 4 bytes"},
        {"headquarters timer", [](S& s) { s.SendHeadquartersTimer(9613, 60); }, "type 149, 4 bytes"},
        // fireworks, dice, lotteries and mini-game results
        {"firework", [](S& s) { s.SendFireworkRequest(RtFirework()); }, "type 142/2, 29 bytes"},
        {"dice", [](S& s) { s.SendDiceCommand(0); }, "type 125/0, 2 bytes"},
        {"bets", [](S& s) { s.SendDiceBets("b"); }, "type 126, 2 bytes"},
        {"stake", [](S& s) { s.SendTeamDiceStake(5, 100); }, "type 135/5, 6 bytes"},
        {"roll", [](S& s) { s.SendTeamDiceCommand(3); }, "type 135/3, 2 bytes"},
        {"lottery", [](S& s) { s.SendNumberBet(0, 31, 7); }, "type 132, 4 bytes"},
        {"zihua", [](S& s) { s.SendZihuaRequest(); }, "type 133, 1 bytes"},
        {"mini-game", [](S& s) { s.SendMiniGameResult(2, 10); }, "type 110, 8 bytes"},
        // scene, account, mail and panel requests
        {"formation", [](S& s) { s.SendGroupFormation(RtThree); }, "type 46, 25 bytes"},
        {"group scene", [](S& s) { s.SendGroupSceneChange(3000, 2, RtThree); }, "type 47, 33 bytes"},
        {"group scene, second path", [](S& s) { s.SendGroupSceneChangeSd(3000, 2, RtThree); }, "type 47, 33 bytes"},
        {"client proof", [](S& s) { s.SendClientProof(); }, "type 24, 14 bytes"},
        {"option byte", [](S& s) { s.SendOptionByte(1); }, "type 36/5, 3 bytes"},
        {"option on", [](S& s) { s.SendOptionCode(5); }, "type 36/5, 3 bytes"},
        {"option off", [](S& s) { s.SendOptionCodeOff(5); }, "type 36/5, 3 bytes"},
        {"option value", [](S& s) { s.SendOptionValue(5, 1); }, "type 36/5, 3 bytes"},
        {"npc action", [](S& s) { s.SendNpcAction(145); }, "type 9, 8 bytes"},
        {"scene confirm", [](S& s) { s.SendSceneConfirm(); }, "type 87/1, 7 bytes"},
        {"rest end", [](S& s) { s.SendRestEnd(); }, "type 87/2, 7 bytes"},
        {"billboard", [](S& s) { s.SendBillboardOpen(); }, "type 86/1, 2 bytes"},
        {"billboard code", [](S& s) { s.SendBillboardRequest(9); }, "type 86/9, 2 bytes"},
        {"service 59", [](S& s) { s.SendService59(); }, "type 59, 1 bytes"},
        {"shop ready", [](S& s) { s.SendShopReady(); }, "type 43, 1 bytes"},
        {"ack", [](S& s) { s.SendActionResultAck(); }, "type 114, 1 bytes"},
        {"id list", [](S& s) { s.SendIdList({1, 2}); }, "type 109, 10 bytes"},
        {"challenge answer", [](S& s) { s.SendChallengeAnswer(1, 8); }, "type 49, 6 bytes"},
        {"evaluate", [](S& s) { s.SendEvaluate(S::NpcTargetBase + 12); }, "type 102, 5 bytes"},
        {"leave sect", [](S& s) { s.SendLeaveSect(RtPassword, RtSecondPassword); }, "type 103, 28 bytes"},
        {"forget skills", [](S& s) { s.SendForgetSkills(RtPassword, RtSecondPassword, "s1", 1); }, "type 106, 27 bytes"},
        {"mail", [](S& s) { s.SendMail({"ab", "c"}, "body"); }, "type 55/255, 12 bytes"},
        {"org mail", [](S& s) { s.SendOrgMail("m"); }, "type 85, 2 bytes"},
        {"marks", [](S& s) { s.SendMailMarks({0, 4}); }, "type 66, 3 bytes"},
        {"list choice", [](S& s) { s.SendListChoice({3}); }, "type 58, 2 bytes"},
        {"bird", [](S& s) { s.SendBirdRequest(); }, "type 56, 1 bytes"},
        {"role option", [](S& s) { s.SendRoleOptionRequest(1); }, "type 118/1, 2 bytes"},
        // cards, rewards and duels
        {"point card", [](S&) { SendPointCardUse("0123456789", RtCardPassword, 0); }, "type 120, 26 bytes"},
        {"month card", [](S&) { SendMonthCardUse("0123456789", RtCardPassword, 0); }, "type 193/8, 27 bytes"},
        {"card refresh", [](S&) { SendCardRefresh(); }, "type 193/5, 2 bytes"},
        {"daily reward", [](S&) { SendDailyReward(); }, "type 193/4/2, 3 bytes"},
        {"duel", [](S&) { SendDuelInvitation(70); }, "type 193/7/1, 7 bytes"},
        {"duel answer", [](S& s) { s.SendInvitationAnswer(70, 101); }, "type 193/7/2, 8 bytes"},
    };
}

// Handed to Run by the full catalogue test only. It makes the sender's question about the learning
// window come out true although no such window is made here. The refusal test does without it,
// having no learning request among its rows.
void RtWire(S& s) { s.learningWindowOpen = [] { return true; }; }

// The server's lines against the table, row by row, so that a mismatch names its builder.
void ExpectLogged(const std::vector<RoundTripCase>& cases, const std::vector<std::string>& lines) {
    // The bound is the shorter list, so a server that logged too few lines cannot push the index
    // past the end. The checks are EXPECT and not ASSERT, which lets one run show more than one
    // wrong row.
    for (size_t i = 0; i < std::min(cases.size(), lines.size()); ++i) EXPECT_EQ(lines[i], cases[i].logged) << cases[i].name;
    // Catches what the loop cannot see: rows without a line, and lines beyond the last row.
    EXPECT_EQ(lines.size(), cases.size());
}

}  // namespace

// Run with the default grant, so the game-master rows are logged like the others, with no refusal.
// The strings searched for afterwards are the login password and the three that the rows put into
// request bodies.
TEST(CatalogueRoundTrip, EveryBuilderReachesThePracticeServerAsItsTableSaysAndNoPasswordIsLogged) {
    CatalogueRoundTrip trip;
    const auto cases = CatalogueACases();
    ExpectLogged(cases, trip.Run(cases, RtLoginPassword, RtWire));
    // The streamed front() is evaluated only when the check fails, that is, when the list has an
    // entry; on an empty list it is never called.
    EXPECT_TRUE(trip.Unqueued().empty()) << trip.Unqueued().front();
    // The search covers the server's log as a whole and not just the lines compared above, so a
    // password written outside the catalogue's own lines is found too.
    for (const std::string& line : trip.ServerLog())
        for (const char* secret : {RtLoginPassword, RtPassword, RtSecondPassword, RtCardPassword})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// The false passed to the trip withholds the game-master grant. A refused request is still logged
// with its type, sub-code and length, and the rows behind it must still be answered in order,
// which shows that neither a refusal nor a drop ends the reading.
TEST(CatalogueRoundTrip, GameMasterToolsAreRefusedToASenderWithoutTheGrantAndTheServerGoesOn) {
    CatalogueRoundTrip trip(false);
    // SendBattleCommand doubles as a way to send raw messages, since it puts the given type byte
    // before the given body: type 147 with the single byte 16 is 2 bytes, type 48 with "short" is
    // 6, where the builder's own battle request has 28. The plain acknowledgement has to stay
    // last, because its normal line is the proof that the server read on after the drops.
    const std::vector<RoundTripCase> cases{
        {"gm value", [](S& s) { s.SendGmCommandValue(5, 10, 300); }, "type 115/10, 9 bytes: refused, sender not granted"},
        {"watch 3", [](S& s) { s.SendWatchCommand(3, 9); }, "type 150/3, 4 bytes: refused, sender not granted"},
        {"timer", [](S& s) { s.SendHeadquartersTimer(9601, 1); }, "type 149, 4 bytes: refused, sender not granted"},
        // A request that fits no row is dropped and the next one is still read.
        {"147 sub-code 16, raw", [](S& s) { s.SendBattleCommand(147, bytes::Of({16})); }, "type 147/16, 2 bytes: dropped, unknown sub-code"},
        {"48 cut short, raw", [](S& s) { s.SendBattleCommand(48, "short"); }, "type 48, 6 bytes: dropped, length"},
        {"ack", [](S& s) { s.SendActionResultAck(); }, "type 114, 1 bytes"},
    };
    ExpectLogged(cases, trip.Run(cases, RtLoginPassword));
    // Refusing and dropping are the server's decisions; the client must have queued these requests
    // like any others.
    EXPECT_TRUE(trip.Unqueued().empty());
}

// Feeds messages straight to the decoder, with no client or transport between, to reach shapes
// that the builders do not produce.
TEST(PracticeCatalogue, ReadsSubCodesLengthsAndLayoutsFromItsRows) {
    const PracticeCatalogue catalogue = MakePracticeCatalogue();
    // The message is a std::string because many of these bytes are 0 and a C string would end at
    // the first. Type 115 keeps its sub-code behind four other bytes, so 4 bytes are too few to
    // find it, while 6 bytes ending in 22 yield 115/22. A length failure comes before a layout
    // failure: type 61 fails on length at 8 bytes and on layout at 9. Counts must match what
    // follows: type 109 announces two ids but brings the four bytes of one, and type 103 announces
    // a 9-byte password with one byte left.
    const struct {
        std::string message;
        const char* described;
    } cases[] = {
        {bytes::Of({115, 1, 0, 0}), "type 115, 4 bytes: dropped, too short for its sub-code"},
        {bytes::Of({115, 1, 0, 0, 0, 22}), "type 115/22, 6 bytes: dropped, unknown sub-code"},
        {bytes::Of({150, 11}), "type 150/11, 2 bytes: dropped, unknown sub-code"},
        {bytes::Of({150, 2, 1}), "type 150/2, 3 bytes: dropped, length"},
        {bytes::Of({28, 1, 5, 0}), "type 28/1/5, 4 bytes: dropped, unknown sub-code"},
        {bytes::Of({28, 2, 1}), "type 28/2, 3 bytes: dropped, unknown sub-code"},
        {bytes::Of({36, 5, 1, 0}), "type 36/5, 4 bytes: dropped, layout"},
        {bytes::Of({36, 5}), "type 36/5, 2 bytes: dropped, layout"},
        {bytes::Of({36, 1}) + std::string(23, '\1'), "type 36/1, 25 bytes"},
        // Password lengths that run past the end, or leave bytes behind.
        {bytes::Of({103, 1, 2, 3, 4, 9, 'a'}), "type 103, 7 bytes: dropped, layout"},
        {bytes::Of({103, 1, 2, 3, 4, 1, 'a', 0, 'x'}), "type 103, 9 bytes: dropped, layout"},
        {bytes::Of({120, 10, 0, 'a'}) + bytes::Of({0, 0, 0}), "type 120, 7 bytes: dropped, layout"},
        {bytes::Of({55, 255, 2, 1, 'a'}), "type 55/255, 5 bytes: dropped, layout"},
        {bytes::Of({61, 0}) + std::string(6, '\0'), "type 61, 8 bytes: dropped, length"},
        {bytes::Of({61, 0}) + std::string(7, '\0'), "type 61, 9 bytes: dropped, layout"},
        {bytes::Of({142, 1}) + std::string(16, '\0') + bytes::Of({1}), "type 142/1, 19 bytes: dropped, layout"},
        {bytes::Of({46}) + std::string(48, '\0'), "type 46, 49 bytes: dropped, length"},
        {bytes::Of({109, 2, 1, 0, 0, 0}), "type 109, 6 bytes: dropped, layout"},
        {bytes::Of({70, 1, 0}), "type 70, 3 bytes: dropped, length"},
        {bytes::Of({5}), "type 5, 1 bytes"},  // not a catalogue type: not read here
    };
    // With true as the second argument the type 115 and 150 messages are judged by their shape,
    // and none is reported as refused. The message is printed in hex on failure because most of
    // its bytes are not printable.
    for (const auto& c : cases) EXPECT_EQ(catalogue.Decode(c.message, true).Describe(), c.described) << bytes::Hex(c.message);
    // Needed beside the table's last row: a type outside the catalogue is described by type and
    // length alone, just like an accepted request, so the text cannot tell the two apart.
    EXPECT_FALSE(catalogue.Knows(5));
    // An empty message has no type byte to read, and the decoder must answer Unknown without
    // looking for one.
    EXPECT_EQ(catalogue.Decode("", true).kind, CatalogueVerdict::Kind::Unknown);
}

// Checks both directions of the wiring: what a game-master request writes into the window manager,
// and what the sender is told when it asks about the game's state.
TEST(SenderWiring, GameMasterRequestsLeaveTheirRecordWithTheWindowManager) {
    // Declared first and so destroyed last: the connection made from its factory is gone before
    // the link itself.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender{0u};
    Made<Tzor_MenuHandler> windows;
    WireSenderHooks(*sender);
    // A text set beforehand shows whether the item request leaves the field alone; an empty one
    // would look the same after being cleared.
    windows->gmText = "earlier";
    sender->SendGmItem(44, 30001, 9);
    EXPECT_EQ(windows->gmTarget, 44u);
    // The function recorded is the request's sub-code, the 12 of the type 115/12 line that the
    // same builder gives in the table.
    EXPECT_EQ(windows->gmFunction, 12);
    EXPECT_EQ(windows->gmValue, 30001u);
    EXPECT_EQ(windows->gmByte, 9);
    EXPECT_EQ(windows->gmText, "earlier");  // an item request carries no text
    sender->SendGmCommandText(45, 8, "new");
    EXPECT_EQ(windows->gmText, "new");
    // The reverse of the item request: the text request replaces the text and keeps the value of
    // the request before it. The record can therefore hold fields from different requests, and a
    // reader has to go by gmFunction.
    EXPECT_EQ(windows->gmValue, 30001u);
    // Nothing of the game is made: no battle, no own character, no learning window.
    EXPECT_FALSE(sender->inBattle());
    // With no own character the hook must answer 0 instead of reaching for one.
    EXPECT_EQ(sender->ownId(), 0);
    // The window manager exists here, so this answer depends on the learning window itself and not
    // on the manager being there.
    EXPECT_FALSE(sender->learningWindowOpen());
}
