// The carriage of line 1 in a real window against the practice server (an account of the riders' road): on
// the open country it comes to
// 苗族市集 at its timetable minute, the player boards it, rides inside while it is under way and alights
// when it stands at 西夏站. The click on the standing carriage opens the destination window; the player
// picks 西夏站 and boards with the pass every rider is given.
#include "xvfb_road.h"

#include <memory>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "devserver/practice_carts.h"
#include "sea/transport/cart_goal.h"
#include "sea/transport/cart_manager.h"
#include "sea/transport/cart_manager_view.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

struct CarriageRoad : XvfbRoad {
    static TDask_Cart* Carriage() {
        auto* carts = find<TDask_CartManager>();
        return carts ? carts->GetVehicle(carts->FindVehicle(101)) : nullptr;
    }
    static std::pair<int32_t, int32_t> CarriageOnScreen() {
        const TDask_Cart* c = Carriage();
        const auto& map = the<Tzor_MapCtrl>();
        // The figure stands 52 px above its feet; its covered box is about 80 px up.
        return {c->x - map.viewX, c->y - map.viewY - 80};
    }
    static int32_t Minute() { return the<Tzor_SceneCtrl>().GetGameMinuteOfDay(); }
    static TDask_CartGoal* Goal() { return find<TDask_CartGoal>(); }
    static std::pair<int32_t, int32_t> Centre(const Tzor_GrBasic& c) {
        const UiRect r = c.ScreenRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static std::pair<int32_t, int32_t> PopRow(const Tzor_GrBasic& pop, int32_t row) {
        return {pop.left + 40, pop.top + 10 + 20 * row + 8};
    }
};

TEST_F(CarriageRoad, TheCarriageComesOnTimeThePlayerBoardsRidesInsideAndAlightsAtTheNextStation) {
    maxFrames = 7000;
    InGame();
    Then("the carriage stands at 苗族市集", [] {
        const TDask_Cart* c = Carriage();
        return c && !c->moving && c->boardable && c->station == practicecarts::FromStation;
    });
    Do("it came at its minute", [this] {
        EXPECT_GE(Minute(), practicecarts::ArriveFrom + 120);
        EXPECT_LE(Minute(), practicecarts::ArriveFrom + 120 + 1);
        EXPECT_EQ(Carriage()->x, practicecarts::StopPoint(practicecarts::FromStation).x);
        EXPECT_TRUE(ServerLogged("carts: sent B9 02 65 00 12"));
    });
    ClickLive("the standing carriage", CarriageOnScreen);
    Then("the destination window", [] { return Goal() && Goal()->visible; });
    ClickLive("its stop list", [] { return Centre(*Goal()->listButton); });
    Then("the stops ahead shown", [] { return Goal()->pop && Goal()->pop->visible; });
    ClickLive("the next stop, 西夏站", [] { return PopRow(*Goal()->pop, 0); });
    Then("the next stop chosen", [] { return Goal() && Goal()->pop->selected == 0 && !Goal()->pop->visible; });
    // Confirm closes the window: its place is taken before the click.
    auto confirm = std::make_shared<std::pair<int32_t, int32_t>>();
    Do("the confirm button's place", [confirm] { *confirm = Centre(*Goal()->confirmButton); });
    ClickLive("confirm", [confirm] { return *confirm; });
    Then("the server boarded the rider with the pass", [this] {
        return ServerLogged("carts: request [153] 01 65 00 12 D5 94 00 00 01 06") && !Goal();
    });
    Then("seated", [] { return the<Tzor_Role>().carriageId == 101 && !the<TDask_CartManager>().BoardingPending; });
    Then("under way", [] {
        const TDask_Cart* c = Carriage();
        return c && c->moving;
    });
    ClickLive("the own carriage under way", CarriageOnScreen);
    Then("inside the carriage", [] { return CartInsideShown(); });
    Do("the riders sit at their seats and the view is the inside's", [] {
        EXPECT_EQ(the<Tzor_MapCtrl>().viewX, 0);
        EXPECT_EQ(the<Tzor_ManManager>().OwnCharacter()->x, 491);  // seat 1 of a capital-line carriage
    });
    Then("it stands at 西夏站", [] {
        const TDask_Cart* c = Carriage();
        return c && !c->moving && c->boardable && c->station == practicecarts::ToStation;
    });
    Click("the alight button", 390 + 18, 20 + 18);
    Then("the question", [] {
        const auto* ask = find<Tzor_OKCancelForm>();
        return ask && ask->visible;
    });
    ClickLive("OK", [] {
        const UiRect r = the<Tzor_OKCancelForm>().okButton->ScreenRect();
        return std::pair{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    });
    Then("off the carriage at the alight point", [] {
        const Tzor_Man* own = the<Tzor_ManManager>().OwnCharacter();
        return the<Tzor_Role>().carriageId == 0 && own->x == practicecarts::AlightPoint(practicecarts::ToStation).x;
    });
    Run("testerrider");
    if (HasFailure())
        for (const std::string& l : serverLog)
            if (l.find("carts") != std::string::npos) std::fprintf(stderr, "server: %s\n", l.c_str());
    EXPECT_TRUE(ServerLogged("carts: request [153] 01 65 00 12 D5 94 00 00 01 06"));
    EXPECT_TRUE(ServerLogged("carts: sent B9 04 65 00 00"));
    EXPECT_TRUE(ServerLogged("carts: request [153] 02 65 00 04 01"));
}

}  // namespace
