// The carriage of line 1 in a real window against the practice server (an account of the riders' road): on
// the open country it comes to
// 苗族市集 at its timetable minute, the player boards it, rides inside while it is under way and alights
// when it stands at 西夏站. The destination window that sends the boarding request belongs to the ticket
// windows; until it is wired here the road sends the same request [153][1] through the message builder
// and sets the manager's pending flag, as that window's confirm does.
#include "xvfb_road.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "devserver/practice_carts.h"
#include "features/transport/cart_manager.h"
#include "features/transport/cart_manager_view.h"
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
    Do("the destination window's boarding request", [] {
        std::string payload = bytes::Of({1});
        bytes::PutU16(payload, 101);
        bytes::PutU8(payload, practicecarts::FromStation);
        bytes::PutU16(payload, 38101);  // a pass
        bytes::PutU16(payload, 0);
        bytes::PutU8(payload, 1);
        bytes::PutU8(payload, 6);  // to 西夏站
        the<Tzor_MsgSender>().SendTransportCommand(payload);
        the<TDask_CartManager>().BoardingPending = true;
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
