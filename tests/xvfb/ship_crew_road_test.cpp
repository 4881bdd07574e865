// Two players on one ship, in a real window against the practice server: the second player captains the
// ship, sending the requests the crew windows send (the invitation, the job list, setting out and setting
// sail); the sailor in the window says yes in the dialogue, takes the first gun, loads with C, aims with
// the space bar and fires with a click on the sea. Both players see the shot land; the window at sea is
// the golden "ship_control".
#include "xvfb_two_clients.h"

#include <algorithm>
#include <cstdio>

#include "base/bytes.h"
#include "account/zor_dialogs.h"
#include "sea/dask_boatmanager.h"
#include "sea/windows/dask_ctrlboat.h"
#include "sea/windows/ship_channel.h"
#include "platform/surface.h"
#include "support/golden.h"
#include "ui/zor_cursor.h"
#include "ui/zor_button.h"
#include "world/zor_mapctrl.h"

namespace {

struct ShipCrewRoad : XvfbTwoClients {
    static TDask_CtrlBoat* Window() { return find<TDask_CtrlBoat>(); }
    // The captain's request [156][sub] with its payload.
    void Captain(uint8_t sub, const std::string& payload) { second.link.QueueMessage(std::string{char(156), char(sub)} + payload); }
    static std::string Le32(int32_t v) {
        std::string s;
        bytes::PutI32(s, v);
        return s;
    }
    // The second player has heard 186/sub.
    bool SecondHeard(uint8_t sub) const {
        const auto heard = second.OfType(186);
        return std::any_of(heard.begin(), heard.end(), [sub](const std::string& b) { return !b.empty() && uint8_t(b[0]) == sub; });
    }
};

TEST_F(ShipCrewRoad, TheCaptainTakesTheSailorAboardAndTheGunnerFiresAShotBothSeeLand) {
    maxFrames = 6000;
    InGame();
    Then("aboard the own ship at sea", [] { return Window() && find<Tzor_MapCtrl>(); });
    // The captain stands ashore, off this map: he is in the world once the server sent him his scene.
    Do("the captain logs in", [this] {
        second.Start(server->Port());
        secondStarted = true;
    });
    Then("the captain in the world", [this] { return second.ownId != 0 && !second.OfType(49).empty(); });
    Do("the captain invites the sailor aboard", [this] { Captain(13, Le32(the<Tzor_ManManager>().ownId)); });
    Then("the invitation asks", [] {
        const auto* ask = find<Tzor_OKCancelForm>();
        return ask && ask->visible;
    });
    ClickLive("yes", [] {
        const UiRect r = the<Tzor_OKCancelForm>().okButton->ScreenRect();
        return std::pair{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    });
    Then("aboard the captain's ship, the window shown", [this] {
        const auto* w = Window();
        return w && w->visible && w->CaptainId() == second.ownId && SecondHeard(18);
    });
    Do("the captain gives the sailor the first gun and keeps the first mast", [this] {
        Captain(15, Le32(the<Tzor_ManManager>().ownId) + char(10) + Le32(second.ownId) + char(1));
    });
    Then("a gunner", [] { return Window()->myGun && Window()->myGunCode == 10; });
    Do("the captain sets out and sets sail", [this] {
        Captain(18, std::string(1, char(1)));
        Captain(41, std::string(1, char(1)));
    });
    Then("under way with the sails set and rounds aboard", [] {
        const auto* w = Window();
        return the<TDask_BoatManager>().atSea && !w->sailsFurled && w->hasAmmo && w->windAngle == 90;
    });
    Do("load: C", [] { PushKey(SDLK_c); });
    Then("the loading bar fills", [] {
        const auto* w = Window();
        return w->loadingLock && w->loadingBar && w->loadingBar->Done;
    });
    // The channel button copies the control panel's channel, which earlier roads may have moved.
    Do("the first channel", [] { Window()->channelButton->SetChannel(0); });
    Do("the window at sea as drawn", [] {
        const platform::PixelView v = platform::BackSurface().View();
        auto r = fixtures::CompareToGolden("ship_control", v.Row(TDask_CtrlBoat::Top), 800, TDask_CtrlBoat::Height, v.pitch);
        EXPECT_TRUE(r.ok) << r.message;
    });
    Do("aim: space", [] { PushKey(SDLK_SPACE); });
    Then("the aiming pointer", [] { return the<Tzor_Cursor>().mode == 46; });
    Click("the sea north of the ship", 400, 120);
    Then("both see the shot land", [this] { return !Window()->loadingLock && SecondHeard(52) && ServerLogged("ship crew: [156][31]"); });
    Run("sailor");
    if (HasFailure())
        for (const std::string& l : serverLog)
            if (l.find("ship crew") != std::string::npos || l.find("156") != std::string::npos) std::fprintf(stderr, "server: %s\n", l.c_str());
    EXPECT_TRUE(ServerLogged("ship crew: [156][14]"));
    EXPECT_TRUE(ServerLogged("ship crew: [156][30]"));
}

}  // namespace
