// Wedding invitations in a real window, with a second player on the practice server: the window's
// character books a wedding with the matchmaker, and the booking puts invitation cards into its bag.
// The command panel's "寄喜帖" (system tab) then opens the sending window; the second player's name typed
// and Enter send it (138/4), the server delivers a card to that player (174/10) and reports the name
// back (174/4, flag 1), which opens the delivery list with the cyan title and the name in white. When the
// second player invites the window's character in turn, its card opens (174/10) with the booker's name
// and the three prizes in white, and a click on it closes it.
#include "wedding_road.h"
#include "xvfb_two_clients.h"

#include <algorithm>

#include "base/bytes.h"
#include "devserver/practice_chat.h"
#include "hud/zor_commandform.h"
#include "platform/surface.h"
#include "society/windows/dask_invitations.h"
#include "society/windows/dask_readinvit.h"
#include "society/windows/dask_wedgift.h"

namespace {

using roadpeer::Raw;

int32_t InvColourCount(uint16_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] == colour;
    return n;
}

struct InvitationRoad : XvfbTwoClients {
    void SetUp() override {
        XvfbTwoClients::SetUp();
        wedroad::EmptyBook();
    }
};

TEST_F(InvitationRoad, ABookedCoupleSendsACardAndReadsOne) {
    InGame();
    SecondLogsIn();  // on the start scene, before the window's character goes into the hall
    wedroad::ToTheCalendar(*this);
    wedroad::Book(*this);
    Then("the prize window open", [] { return find<TDask_WedGift>() != nullptr; });
    Do("the window's cards", [] { EXPECT_GT(the<Tzor_Role>().CountItemSlots(40386), 0) << "the booking's cards"; });
    // No prizes: cancel asks whether the guests get nothing, and OK there settles it.
    Click("the prize window's cancel", 210 + 208 + 24, 25 + 363 + 10);
    Then("no prizes asked", [] {
        const auto* ask = find<Tzor_OKCancelForm>();
        return ask && ask->visible;
    });
    Click("no prizes: OK", 300 + 30 + 24, 200 + 89 + 10);
    Then("the prize window gone", [] { return find<TDask_WedGift>() == nullptr; });
    OpenByCtrlKey<Tzor_CommandForm>("the command panel", SDLK_4);
    Click("the system tab", 150 + 33 + 50 * 6 + 20, 30 + 153 + 10);
    Then("the system tab shown", [] { return the<Tzor_CommandForm>().currentTab == 6; });
    Click("the invitation cell", 150 + 85 + 40 * 1 + 18, 30 + 177 + 40 * 1 + 18);
    Then("the sending window open", [] {
        const auto* w = find<TDask_SendInvitation>();
        return w && w->visible;
    });
    Do("the second player's name typed", [this] { PushText(GbkToUtf8(PracticeCharacterName(second.ownId)).c_str()); });
    Do("enter", [] { PushKey(SDLK_RETURN); });
    Then("the delivery list open", [] {
        const auto* w = find<TDask_RcvInvit>();
        return find<TDask_SendInvitation>() == nullptr && w && w->visible;
    });
    Do("the delivery list drawn", [this] {
        const std::string name = PracticeCharacterName(second.ownId);
        EXPECT_TRUE(ServerLogged("1 delivered, 0 not")) << "the server delivered the card";
        EXPECT_FALSE(second.OfType(174).empty()) << "the second player's card";
        const TDask_RcvInvit& w = the<TDask_RcvInvit>();
        EXPECT_GT(InvColourCount(0x07FF, w.left + 22, w.top + 15, w.left + 246, w.top + 40), 60) << "the title";
        EXPECT_GT(InvColourCount(0xFFFF, w.left + 18, w.top + 80, w.left + 146, w.top + 96), 20) << "the name";
        EXPECT_GT(InvColourCount(0xFFFF, w.left + 170, w.top + 80, w.left + 218, w.top + 96), 20) << "成功";
        EXPECT_EQ(InvColourCount(0xFFFF, w.left + 18, w.top + 101, w.left + 146, w.top + 117), 0) << "one row only";
    });
    Click("the list's close button", 290 + 223 + 8, 85 + 5 + 8);
    Then("the delivery list gone", [] { return find<TDask_RcvInvit>() == nullptr; });
    // The second player invites the window's character with a card of its own.
    Do("the second player takes a card", [this] { second.link.QueueMessage(Raw({2, 1, 0}, "/invitecards 1")); });
    Then("its card given", [this] { return ServerLogged("invitation cards given: 1"); });
    Do("the second player invites", [this] {
        const std::string own = PracticeCharacterName(the<Tzor_ManManager>().ownId);
        second.link.QueueMessage(Raw({138, 4}) + std::string(1, static_cast<char>(own.size())) + own);
    });
    Then("the card open", [] {
        const auto* w = find<TDask_ReadInvit>();
        return w && w->visible;
    });
    Do("the card drawn", [] {
        const TDask_ReadInvit& w = the<TDask_ReadInvit>();
        EXPECT_GT(InvColourCount(0xFFFF, w.left + 43, w.top + 93, w.left + 171, w.top + 113), 20) << "the booker";
        EXPECT_GT(InvColourCount(0xFFFF, w.left + 143, w.top + 200, w.left + 443, w.top + 220), 60) << "the prizes";
    });
    Click("the card", 150 + 250, 110 + 40);
    Then("the card gone", [] { return find<TDask_ReadInvit>() == nullptr; });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
