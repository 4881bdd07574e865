// The machines' keeper on the start map, in a real window against the practice server. Its service (160)
// ends without a word in this edition of the client (two of the main window's edition flags are set at
// start), so a click on its name opens nothing. The prize-group choice is then opened as the token keeper
// of map 8000 opens it (the practice world has no such map); the nine picks go to the server, the
// big/small machine opens on them, and a spin stops on the server's prize.
#include "xvfb_road.h"

#include <algorithm>
#include <memory>

#include "base/gbk.h"
#include "events/windows/laba_select.h"
#include "events/windows/rald_laba.h"
#include "shell/zor_gameset.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/window_openers.h"
#include "world/zor_scene.h"

namespace {

struct MachineSpin : XvfbRoad {
    static Tzor_NPC* Keeper() { return NpcNamed("对对碰特使"_gbk); }
    static std::pair<int32_t, int32_t> KeeperLabel() { return NpcLabel("对对碰特使"_gbk); }
};

TEST_F(MachineSpin, TheKeeperOpensNothingAndTheTokenKeepersChoiceSpinsToTheServersPrize) {
    maxFrames = 4000;
    InGame();
    Then("the keeper on the map", [] {
        const Tzor_NPC* n = Keeper();
        return n && n->FShown;
    });
    Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
    ClickLive("the keeper", [] { return KeeperLabel(); });
    auto quiet = std::make_shared<int32_t>(100);
    Then("the keeper's service ends without a word", [quiet] {
        auto* w = find<TRald_Laba_Select2>();
        EXPECT_FALSE(w && w->visible);
        return --*quiet <= 0;
    });
    Do("the prize groups opened as the token keeper opens them",
       [] { TheWindowOpeners().Open(ServiceWindow::PrizeGroups, 0); });
    Then("the prize groups shown", [] {
        auto* w = find<TRald_Laba_Select2>();
        return w && w->visible;
    });
    Do("nine picks sent", [] {
        TRald_Laba_Select2& choice = the<TRald_Laba_Select2>();
        for (int32_t k = 0; k < TRald_Laba_Select2::Groups; ++k)
            for (int32_t i = 0; i < TRald_Laba_Select2::PickLimit(k); ++i) choice.Toggle(k, i);
        choice.SendChoice();
    });
    Then("the machine shown", [] {
        auto* m = find<TRald_Laba>();
        return m && m->visible && m->ring.state == LightRing::Idle;
    });
    Do("start", [] { the<TRald_Laba>().StartClick(); });
    Then("the light stopped", [] {
        auto* m = find<TRald_Laba>();
        return m && m->ring.state == LightRing::Stopped;
    });
    Do("on the server's prize", [this] {
        const TRald_Laba& m = the<TRald_Laba>();
        const uint16_t prize = server->Machines().players[the<Tzor_ManManager>().ownId].bigSmallPrize;
        ASSERT_NE(prize, 0);
        ASSERT_GE(m.ring.lamp, 1);
        EXPECT_EQ(m.prizeItems[size_t(m.ring.lamp - 1)], prize);
        const auto first = std::find(m.prizeItems.begin(), m.prizeItems.end(), prize);
        EXPECT_EQ(first - m.prizeItems.begin() + 1, m.ring.lamp);
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
