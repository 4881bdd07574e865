// The reel machine and the colour-ball card in a real window against the practice server, as a new user
// meets them: the machine keeper's service opens the machine, the lever's request goes to the
// server and the reels stop on the server's prize; and a second player asks for a card trade, both offer
// words, confirm and trade, and the server's cards change.
#include "xvfb_two_clients.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "events/windows/colour_ball_trade.h"
#include "featurewin/npc_services.h"
#include "events/windows/reel_machine.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "ui/kit_listbox.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"

namespace {

struct ReelRoad : XvfbTwoClients {};

TEST_F(ReelRoad, TheKeepersMachineStopsAllThreeReelsOnTheServersPrize) {
    maxFrames = 6000;
    InGame();
    Do("the money the machine asks", [] { the<Tzor_Role>().StoreAttr(60, 70'000); });
    // The keeper's event runs service 196.
    Then("the machine keeper", [] { return NpcNamed("拉霸特使"_gbk) != nullptr; });
    ClickLive("the machine keeper", [] { return NpcLabel("拉霸特使"_gbk); });
    Then("the machine shown", [] {
        auto* m = find<TDask_Laba>();
        return m && m->visible && m->variant == 4 && m->idle;
    });
    ClickLive("the lever", [] {
        const UiRect box = the<TDask_Laba>().LeverBox();
        return std::pair{box.left + 10, box.top + 10};
    });
    Then("the server drew the prize", [this] { return ServerLogged("reel lever 4: 31 88 -> prize 28283"); });
    Then("the reels announced it", [] {
        auto* m = find<TDask_Laba>();
        return m && m->announced;
    });
    Do("all three on the prize", [] {
        const TDask_Laba& m = the<TDask_Laba>();
        for (const Reel& r : m.reels) EXPECT_EQ(m.symbolItems[r.ShownSymbol()], 28283);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ReelRoad, TwoPlayersTradeColourBallWords) {
    maxFrames = 6000;
    InGame();
    SecondLogsIn();
    Do("the second player asks for a card trade", [this] {
        second.link.QueueMessage(std::string("\x02/colourball ") + std::to_string(the<Tzor_ManManager>().ownId));
    });
    Then("the question shown", [] {
        auto* ask = find<Tzor_OKCancelForm>();
        return ask && ask->visible;
    });
    Do("agreed", [] { the<Tzor_OKCancelForm>().OKClick(); });
    Then("the trade window shows the own card", [] {
        auto* w = find<TB_ChangeWordForm>();
        return w && w->visible && w->ownCounts[0] == 2;
    });
    Do("the own offer of two of word 1", [] {
        TB_ChangeWordForm& w = the<TB_ChangeWordForm>();
        w.ItemClick(0);
        w.OfferEntered(true, 2);
    });
    Then("the offer reached the server", [this] { return ServerLogged("colour-ball offer: a2 06 01 02 00"); });
    Do("the second player offers one of word 5 and confirms", [this] {
        second.link.QueueMessage(roadpeer::Raw({162, 6, 5, 1, 0}));
        second.link.QueueMessage(roadpeer::Raw({162, 7}));
    });
    Then("the partner's offer shown", [] {
        auto* w = find<TB_ChangeWordForm>();
        return w && GbkToUtf8(w->sides[1].list->GetLine(4).Text) == "射x 1";
    });
    Do("confirmed", [] { the<TB_ChangeWordForm>().ConfirmClick(); });
    Then("both confirmed", [this] {
        return std::count_if(serverLog.begin(), serverLog.end(), [](const std::string& l) {
                   return l.find("colour-ball confirm: a2 07") != std::string::npos;
               }) == 2;
    });
    Do("the second player trades", [this] { second.link.QueueMessage(roadpeer::Raw({162, 8})); });
    Do("traded", [] { the<TB_ChangeWordForm>().TradeClick(); });
    Then("the trade ended", [] { return find<TB_ChangeWordForm>() == nullptr; });
    Then("the server's cards changed", [this] { return ServerLogged("colour-ball trade done"); });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
