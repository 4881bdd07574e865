// The harbour on port map 9853 in a real window against the practice server: a click on the harbour
// master's name opens the harbour menu, its sell row lists the player's own ships, a click on one asks
// for confirmation, and OK sells it: the server reads the exact request, pays the ship's value and the
// client shows the new money.
#include "xvfb_road.h"

#include <functional>
#include <memory>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "devserver/practice_harbour.h"
#include "sea/windows/main_sel_form.h"
#include "sea/windows/sel_rebuild_ship.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"

namespace {

struct HarbourRoad : XvfbRoad {
    // A row's point, taken when the row is shown: the press may close its window before the release.
    std::shared_ptr<std::pair<int32_t, int32_t>> at = std::make_shared<std::pair<int32_t, int32_t>>();
    std::function<std::pair<int32_t, int32_t>()> Kept() {
        return [at = at] { return *at; };
    }
    void Keep(const UiRect& r) { *at = {r.left + 10, r.top + 8}; }
};

TEST_F(HarbourRoad, TheHarbourMasterListsTheOwnShipsAndOneIsSold) {
    maxFrames = 4000;
    InGame();
    Then("the harbour master on the port", [] {
        const Tzor_NPC* n = NpcNamed("港口管理员"_gbk);
        return n && n->FShown;
    });
    Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
    ClickLive("the harbour master", [] { return NpcLabel("港口管理员"_gbk); });
    Then("the harbour menu", [] {
        auto* w = find<TDask_MainSelForm>();
        return w && w->visible && w->mode == TDask_MainSelForm::Harbour && w->rows.size() == 4;
    }, [this] { Keep(the<TDask_MainSelForm>().MenuRow(2)); });
    ClickLive("its sell row", Kept());
    Then("the own ships to sell", [] {
        auto* w = find<TDask_SelReBuildShip>();
        return w && w->action == TDask_SelReBuildShip::Action::Sell && w->ships.size() == 3;
    }, [this] { Keep(the<TDask_SelReBuildShip>().Row(0)); });
    ClickLive("the first ship", Kept());
    Then("the question", [] {
        auto* ask = find<Tzor_OKCancelForm>();
        return ask && ask->visible;
    });
    Do("OK", [] { the<Tzor_OKCancelForm>().OKClick(); });
    Then("the server sold the ship and the client shows its money (above 2^31 here)", [this] {
        const uint32_t money = server->Shop().LedgerOf(the<Tzor_ManManager>().ownId).money;
        return ServerLogged("[9c 1c 01]: sold ship 1") && the<Tzor_Role>().Money() == money;
    });
    Do("the list and the menu are gone", [this] {
        EXPECT_EQ(find<TDask_SelReBuildShip>(), nullptr);
        EXPECT_EQ(find<TDask_MainSelForm>(), nullptr);
        EXPECT_TRUE(ServerLogged("[9c 1b]: own ships as 186/47"));
        EXPECT_EQ(server->Harbour().ShipsOf(the<Tzor_ManManager>().ownId).size(), 2u);
    });
    EXPECT_EQ(Run("testerharbour"), 0);
}

}  // namespace
