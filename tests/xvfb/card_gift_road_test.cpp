// The daily gift and the card collection in a real window against the practice server, as a new user
// meets them: an account with a gift waiting sees the gift window on entering and claims the day's gift
// with a click on its label; a player given the practice cards opens the card window, double-clicks a
// card of the bag grid, confirms the question, and the server takes the card into the set.
#include "xvfb_road.h"

#include <memory>

#include "account/zor_dialogs.h"
#include "features/events/stage_events.h"
#include "events/card_files.h"
#include "events/windows/card_collection.h"
#include "events/windows/daily_gift.h"
#include "hud/zor_commandform_system.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"

namespace {

void CgPushDoubleClick(int32_t x, int32_t y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 2;
    e.button.x = x;
    e.button.y = y;
    PushSdlEvent(e);
}

// The bag grid's cell showing the card, null until the window shows it.
TCard_ItemImage* CgShownCard(uint16_t card) {
    auto* w = find<TCard_System>();
    if (!w) return nullptr;
    for (TCard_ItemImage* c : w->cellList)
        if (c->item == card && c->visible) return c;
    return nullptr;
}

TEST_F(XvfbRoad, TheDaysGiftIsClaimedFromTheWindowThatOpensOnEntering) {
    InGame();
    Then("the gift window", [] {
        const auto* w = find<TDay_Login>();
        return w && w->visible;
    });
    ClickLive("the claim label", [] {
        const auto& w = the<TDay_Login>();
        return std::pair{w.left + 380, w.top + 412};
    });
    Then("the gift granted and marked taken", [this] {
        return ServerLogged("daily gift: claim c1 04 02 granted for day 3") && (the<Tzor_Role>().DailyLoginState >> 8) != 0;
    });
    Do("a second claim is refused by the client", [] { the<TDay_Login>().TakeReward(); });
    Do("the window closes", [] { the<TDay_Login>().Close(); });
    EXPECT_EQ(Run("testergift"), 0);
    EXPECT_EQ(std::count_if(serverLog.begin(), serverLog.end(),
                            [](const std::string& l) { return l.find("daily gift: claim") != std::string::npos; }),
              1);
}

TEST_F(XvfbRoad, ACardIsHandedInFromTheCardWindow) {
    auto at = std::make_shared<std::pair<int32_t, int32_t>>();
    InGame();
    Do("the card kit", [] { the<Tzor_Commute>().QueueMessage(std::string("\x02/cardkit")); });
    Then("the cards in the bag", [] { return the<Tzor_Role>().CountItemSlots(16101) > 0; },
         [] { TheSystemCommandServices().openCardCollection(); });
    Then("the card in the grid", [at] {
        TCard_ItemImage* c = CgShownCard(16101);
        if (!c) return false;
        *at = {c->x + 18, c->y + 18};
        return true;
    });
    Do("point at the card", [at] { PushMove(at->first, at->second); });
    Do("press", [at] { PushButton(true, at->first, at->second); });
    Do("release", [at] { PushButton(false, at->first, at->second); });
    Do("double press", [at] { CgPushDoubleClick(at->first, at->second); });
    Do("release again", [at] { PushButton(false, at->first, at->second); });
    Then("the question", [] {
        const auto* ask = find<Tzor_OKCancelForm>();
        return ask && ask->visible;
    });
    ClickLive("OK", [] {
        const UiRect r = the<Tzor_OKCancelForm>().okButton->ScreenRect();
        return std::pair{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    });
    Then("the card is in the set", [this] {
        return ServerLogged("cards: hand-in 0c 05 01 00 01 taken") && IsCardCollected(find<StageEvents>(), 1);
    });
    Do("the set's line counts it", [] {
        auto& w = the<TCard_System>();
        EXPECT_EQ(CountCollected(w.tables.sets[0], find<StageEvents>()), 1);
        w.Close();
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
