// The practice server's parties, trade and scripted notices, as the client's routing receives them.
#include "handlers/routing.h"
#include "base/gbk.h"
#include "devserver/practice_notices.h"
#include "devserver/practice_party.h"
#include "devserver/practice_pet_skill.h"
#include "devserver/practice_trade.h"
#include "support/table_writer.h"
#include "trade/windows/quen_playertrade.h"
#include "battle/handlers/battle_start.h"
#include "hud/zor_noteform2.h"
#include "items_fixture.h"
#include "trade_bench.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"

namespace {

using namespace itemstest;
// Drives the practice server's party, trade and notice objects with raw requests and feeds what
// they return to one client, so server books and client windows can be compared. A request goes in
// with its sender's id, and the relays that come back carry a message and the ids it is meant for.
// Only the own player's side has a client here; the partner exists as requests and server state.
constexpr int32_t Own = scenetest::OwnId;

struct PracticeRelays : TradeBench {
    // What the own client receives of the relays.
    void Receive(const std::vector<PracticeRelay>& relays) {
        // Relays addressed to others are skipped. A failed ASSERT leaves only this helper, so the
        // calling test runs on after it.
        for (const PracticeRelay& r : relays)
            if (r.toEveryone || std::find(r.ids.begin(), r.ids.end(), Own) != r.ids.end()) {
                ASSERT_TRUE(DispatchGuarded(uint8_t(r.message[0]), r.message.substr(1))) << int(uint8_t(r.message[0]));
            }
    }
};

TEST_F(PracticeRelays, AnAnsweredInvitationFormsTheParty) {
    PracticeParties parties;
    // The invitation names its target, and the relayed message names the sender instead, so the
    // invited client knows whom to answer.
    const auto invite = parties.Relay(OtherId, bytes::Of({44}) + Id(Own));
    ASSERT_EQ(invite.size(), 1u);
    EXPECT_EQ(invite[0].message, bytes::Of({46}) + Id(OtherId));
    // Somebody who was not invited cannot answer.
    EXPECT_TRUE(parties.Relay(600, bytes::Of({45, 1}) + Id(OtherId)).empty());
    Receive(parties.Relay(Own, bytes::Of({45, 1}) + Id(OtherId)));
    // The party id is compared as the leader's id cut to 16 bits, while groupLeader holds the
    // whole id.
    EXPECT_EQ(Player(Own)->partyId, static_cast<int16_t>(OtherId));
    EXPECT_EQ(Man(Own)->groupLeader, OtherId);
    EXPECT_EQ(the<Tzor_PlayerManager>().titleHolders[0], OtherId);
    EXPECT_EQ(Notices().back(), "你已经加入队伍"_gbk);
}

TEST_F(PracticeRelays, ATradeMovesGoodsOnlyAtCompletionAndTheServerRefusesWhatASideLacks) {
    (*items)->SetRecord(90, fixtures::ItemRecordBytes(fixtures::MakeItem(12001, "hat", 2, 50, 1)));
    PracticePetTrade& ledger = ThePracticePetTrade();
    // The server checks offers against this ledger and these purses, not against the client's bag,
    // so both sides are seeded by hand.
    ledger.ItemsOf(Own) = {{11001, 0, 50}};
    ledger.ItemsOf(OtherId) = {{12001, 0, 50}};
    PracticePlayerMoney(Own) = 1000;
    PracticePlayerMoney(OtherId) = 500;
    role().AddItem(11001, 0, 0, 50);
    const auto offer = [](uint8_t op, uint16_t item, uint8_t uses) {
        return bytes::Of({28, 1, 3, op, 4, 0}) + Triple(item, 0, uses) + bytes::Of({1});
    };
    PracticeTrade trade;
    Receive(trade.Relay(OtherId, bytes::Of({28, 1, 1}) + Id(Own)));
    ASSERT_NE(find<TQuen_PlayerTradeHandle>(), nullptr);
    // Refused without an answer: an item the side does not hold, a second unit of a single one, money
    // above the purse, an unreadable offer.
    EXPECT_TRUE(trade.Relay(OtherId, offer(1, 11001, 50)).empty());
    EXPECT_NE(trade.lastLog.find("refused"), std::string::npos);
    Receive(trade.Relay(OtherId, offer(1, 12001, 50)));
    // The partner owns one hat and it is already on offer, so the same request fails the second
    // time.
    EXPECT_TRUE(trade.Relay(OtherId, offer(1, 12001, 50)).empty());
    // One above the purse of 500, the smallest amount that must be refused.
    EXPECT_TRUE(trade.Relay(OtherId, bytes::Of({28, 1, 4}) + Id(501)).empty());
    EXPECT_TRUE(trade.Relay(OtherId, bytes::Of({28, 1, 3, 1, 4})).empty());
    Receive(trade.Relay(OtherId, bytes::Of({28, 1, 4}) + Id(300)));
    Receive(trade.Relay(Own, offer(1, 11001, 50)));
    // The log shows the request in hex, low byte first: f9 2a is 0x2AF9 = 11001, and 32 is the 50
    // uses.
    EXPECT_EQ(trade.lastLog, "trade request 1c 01 03 01 04 00 f9 2a 00 00 32 01");
    // The client takes an offered item out of the bag at once, while the partner's 300 is not yet
    // added to the own money.
    EXPECT_EQ(Held(11001), 0);
    EXPECT_EQ(role().Money(), 1000u);
    // Coins and points are relayed as the client reads them.
    Receive(trade.Relay(OtherId, bytes::Of({28, 1, 5}) + Id(6)));
    Receive(trade.Relay(OtherId, bytes::Of({28, 1, 6}) + Id(7)));
    EXPECT_EQ(the<TQuen_PlayerTradeHandle>().PartnerCoins, 6);
    EXPECT_EQ(the<TQuen_PlayerTradeHandle>().PartnerSecondNumber, 7);
    Receive(trade.Relay(Own, bytes::Of({28, 1, 2, 1})));
    Receive(trade.Relay(OtherId, bytes::Of({28, 1, 2, 1})));
    // Both sides send 1 before either sends 3. The first 3 moves nothing; the second completes the
    // trade and closes the window.
    Receive(trade.Relay(Own, bytes::Of({28, 1, 2, 3})));
    EXPECT_EQ(Held(12001), 0);
    Receive(trade.Relay(OtherId, bytes::Of({28, 1, 2, 3})));
    EXPECT_EQ(find<TQuen_PlayerTradeHandle>(), nullptr);
    EXPECT_EQ(Held(12001), 1);
    EXPECT_EQ(Held(11001), 0);
    // 1000 + 300 from the partner, whose purse falls from 500 to 200.
    EXPECT_EQ(role().Money(), 1300u);
    EXPECT_FALSE(trade.Open());
    // The server's books agree with the client's.
    EXPECT_EQ(ledger.ItemsOf(Own), (std::vector<PracticeTradeItem>{{12001, 0, 50}}));
    EXPECT_EQ(ledger.ItemsOf(OtherId), (std::vector<PracticeTradeItem>{{11001, 0, 50}}));
    EXPECT_EQ(PracticePlayerMoney(Own), 1300);
    EXPECT_EQ(PracticePlayerMoney(OtherId), 200);
}

TEST_F(PracticeRelays, AScriptedRefusalCancelsForBothAndADroppedAnswerChangesNothing) {
    PracticePetTrade& ledger = ThePracticePetTrade();
    ledger.ItemsOf(Own) = {{11001, 0, 50}};
    PracticePlayerMoney(Own) = 1000;
    role().AddItem(11001, 0, 0, 50);
    PracticeTrade trade;
    Receive(trade.Relay(OtherId, bytes::Of({28, 1, 1}) + Id(Own)));
    Receive(trade.Relay(Own, bytes::Of({28, 1, 4}) + Id(250)));
    // The client sets the offered money aside immediately: 1000 - 250 = 750.
    EXPECT_EQ(role().Money(), 750u);

    EXPECT_FALSE(trade.Script("hello"));
    EXPECT_TRUE(trade.Script("/tradedrop"));
    // The armed drop swallows this request, so the earlier offer of 250 stands on the client and
    // 400 appears nowhere.
    EXPECT_TRUE(trade.Relay(Own, bytes::Of({28, 1, 4}) + Id(400)).empty());
    EXPECT_NE(trade.lastLog.find("dropped"), std::string::npos);
    EXPECT_EQ(role().Money(), 750u);
    EXPECT_EQ(the<TQuen_PlayerTradeHandle>().OwnMoney, 250u);

    EXPECT_TRUE(trade.Script("/traderefuse"));
    const auto refused = trade.Relay(Own, bytes::Of({28, 1, 3, 1, 4, 0}) + Triple(11001, 0, 50) + bytes::Of({1}));
    ASSERT_EQ(refused.size(), 1u);
    // Instead of relaying the offer, the server sends a cancel to both sides.
    EXPECT_EQ(refused[0].message, bytes::Of({35, 2}) + Id(Own));
    EXPECT_EQ(refused[0].ids, (std::vector<int32_t>{OtherId, Own}));
    Receive(refused);
    EXPECT_EQ(find<TQuen_PlayerTradeHandle>(), nullptr);
    // Cancelling returns the 250 set aside, and the server's books were never touched because
    // goods move only at completion.
    EXPECT_EQ(role().Money(), 1000u);
    EXPECT_EQ(Held(11001), 1);
    EXPECT_FALSE(trade.Open());
    EXPECT_EQ(ledger.ItemsOf(Own).size(), 1u);
    EXPECT_EQ(PracticePlayerMoney(Own), 1000);
}

TEST_F(PracticeRelays, TheScriptShowsBulletinsAndEndsWithABattleStart) {
    // Has to exist before the script runs, since one bulletin lands in its lines.
    Made<Tzor_NoteForm2> second;
    const std::vector<std::string> script = PracticeNoticeScript(Own);
    ASSERT_EQ(script.back()[0], char(209));
    EXPECT_EQ(script.back().size(), 25u);
    // Stops before the last message, so the battle start is checked by its code and length but not
    // dispatched.
    for (size_t i = 0; i + 1 < script.size(); ++i)
        ASSERT_TRUE(DispatchGuarded(uint8_t(script[i][0]), script[i].substr(1)));
    EXPECT_GE(the<Tzor_NoteForm>().messages.size(), 2u);
    EXPECT_EQ(second->lines.size(), 1u);
    EXPECT_FALSE(Notices().empty());
}

}  // namespace
