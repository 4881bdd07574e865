// The practice server's parties, trade and scripted notices, as the client's routing receives them.
#include "handlers/routing.h"
#include "base/gbk.h"
#include "devserver/practice_notices.h"
#include "devserver/practice_party.h"
#include "devserver/practice_trade.h"
#include "featurewin/quen_playertrade.h"
#include "handlers/battle_start.h"
#include "hud/zor_noteform2.h"
#include "items_fixture.h"
#include "trade_bench.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"

namespace {

using namespace itemstest;
constexpr int32_t Own = scenetest::OwnId;

struct PracticeRelays : TradeBench {
    // What the own client receives of the relays.
    void Receive(const std::vector<PracticeRelay>& relays) {
        for (const PracticeRelay& r : relays)
            if (r.toEveryone || std::find(r.ids.begin(), r.ids.end(), Own) != r.ids.end())
                ASSERT_TRUE(DispatchGuarded(uint8_t(r.message[0]), r.message.substr(1))) << int(uint8_t(r.message[0]));
    }
};

TEST_F(PracticeRelays, AnAnsweredInvitationFormsTheParty) {
    PracticeParties parties;
    const auto invite = parties.Relay(OtherId, bytes::Of({44}) + Id(Own));
    ASSERT_EQ(invite.size(), 1u);
    EXPECT_EQ(invite[0].message, bytes::Of({46}) + Id(OtherId));
    // Somebody who was not invited cannot answer.
    EXPECT_TRUE(parties.Relay(600, bytes::Of({45, 1}) + Id(OtherId)).empty());
    Receive(parties.Relay(Own, bytes::Of({45, 1}) + Id(OtherId)));
    EXPECT_EQ(Player(Own)->partyId, static_cast<int16_t>(OtherId));
    EXPECT_EQ(Man(Own)->groupLeader, OtherId);
    EXPECT_EQ(the<Tzor_PlayerManager>().titleHolders[0], OtherId);
    EXPECT_EQ(Notices().back(), "你已经加入队伍"_gbk);
}

TEST_F(PracticeRelays, AScriptedTradeMovesGoodsOnlyAtCompletion) {
    role().AddItem(11001, 0, 0, 1);
    PracticeTrade trade;
    Receive(trade.Relay(OtherId, bytes::Of({28, 1, 1}) + Id(Own)));
    ASSERT_NE(find<TQuen_PlayerTradeHandle>(), nullptr);
    Receive(trade.Relay(OtherId, bytes::Of({28, 1, 3, 1, 4, 0}) + Triple(12183, 0, 1) + bytes::Of({1})));
    Receive(trade.Relay(OtherId, bytes::Of({28, 1, 4}) + Id(300)));
    Receive(trade.Relay(Own, bytes::Of({28, 1, 3, 1, 4, 0}) + Triple(11001, 0, 1) + bytes::Of({1})));
    EXPECT_EQ(Held(12183), 0);
    EXPECT_EQ(role().Money(), 1000u);
    Receive(trade.Relay(Own, bytes::Of({28, 1, 2, 1})));
    Receive(trade.Relay(OtherId, bytes::Of({28, 1, 2, 1})));
    Receive(trade.Relay(Own, bytes::Of({28, 1, 2, 3})));
    EXPECT_EQ(Held(12183), 0);
    Receive(trade.Relay(OtherId, bytes::Of({28, 1, 2, 3})));
    EXPECT_EQ(find<TQuen_PlayerTradeHandle>(), nullptr);
    EXPECT_EQ(Held(12183), 1);
    EXPECT_EQ(Held(11001), 0);
    EXPECT_EQ(role().Money(), 1300u);
    EXPECT_FALSE(trade.Open());
}

TEST_F(PracticeRelays, TheScriptShowsBulletinsAndEndsWithABattleStart) {
    Made<Tzor_NoteForm2> second;
    const std::vector<std::string> script = PracticeNoticeScript(Own);
    ASSERT_EQ(script.back()[0], char(209));
    EXPECT_EQ(script.back().size(), 25u);
    for (size_t i = 0; i + 1 < script.size(); ++i)
        ASSERT_TRUE(DispatchGuarded(uint8_t(script[i][0]), script[i].substr(1)));
    EXPECT_GE(the<Tzor_NoteForm>().messages.size(), 2u);
    EXPECT_EQ(second->lines.size(), 1u);
    EXPECT_FALSE(Notices().empty());
}

}  // namespace
