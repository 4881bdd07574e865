// The expel window in a real window: an account that leads an organisation enters the game, Ctrl+4
// shows the command panel, and the organisation tab's "开除帮众" cell opens the window with its blue
// prompt and its red link. A name the client does not know goes to the server by name with id 0 (50),
// and the server, which finds no such member, refuses it; the window is gone. Opened again, the link
// lights up under the pointer and its click asks for the list of all members (4f 07) and closes it,
// though the editor holds a name.
#include "xvfb_road.h"

#include <algorithm>

#include "hud/zor_commandform.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "society/windows/rald_expelgang.h"

namespace {

int32_t ExpelColourCount(uint16_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] == colour;
    return n;
}

std::pair<int32_t, int32_t> ExpelCommandCell(int32_t position) {
    return {150 + 85 + 40 * (position % 8) + 18, 30 + 177 + 40 * (position / 8) + 18};
}

bool ExpelShown() {
    const auto* w = find<TRald_ExpelGang>();
    return w && w->visible;
}

// The link's box on the screen.
constexpr int32_t LinkLeft = 350, LinkTop = 350, LinkRight = 542, LinkBottom = 362;

struct OrgExpelRoad : XvfbRoad {
    // The panel hides once a command is chosen: Ctrl+4 and the organisation tab each time.
    void OpenExpel(const std::string& what) {
        OpenByCtrlKey<Tzor_CommandForm>(what + ": the command panel", SDLK_4);
        Click(what + ": the organisation tab", 150 + 33 + 50 * 5 + 20, 30 + 153 + 10);
        Then(what + ": the organisation tab shown", [] { return the<Tzor_CommandForm>().currentTab == 5; });
        const auto [x, y] = ExpelCommandCell(14);
        Click(what, x, y);
        Then(what + ": the expel window open", ExpelShown);
    }
};

TEST_F(OrgExpelRoad, ANameGoesToTheServerAndTheLinkAsksForTheMembers) {
    InGame();
    Then("the character leads its organisation", [] {
        const auto* role = find<Tzor_Role>();
        return role && role->GetOrganizationId() != 0;
    });
    OpenExpel("the expel cell");
    Do("the window drawn", [] {
        // The prompt in blue at (20, 20) of the window at (300, 200); the link in red, the pointer away.
        EXPECT_GT(ExpelColourCount(0x001F, 300 + 20, 200 + 20, 300 + 220, 200 + 40), 60);
        EXPECT_GT(ExpelColourCount(0xF800, LinkLeft, LinkTop, LinkRight, LinkBottom), 60);
        EXPECT_EQ(ExpelColourCount(0x07E0, LinkLeft, LinkTop, LinkRight, LinkBottom), 0);
    });
    Do("type", [] { PushText("路人"); });
    Do("enter", [] { PushKey(SDLK_RETURN); });
    Then("the window gone", [] { return find<TRald_ExpelGang>() == nullptr; });
    // Id 0 and "路人": the server finds no member of that name.
    Then("the name judged by the server", [this] {
        return ServerLogged("organisation request refused 50 00 00 00 00 c2 b7 c8 cb");
    });
    OpenExpel("the expel cell again");
    Do("type", [] { PushText("路人"); });
    Do("the pointer on the link", [] { PushMove(LinkLeft + 40, LinkTop + 6); });
    Do("the link lit", [] {
        EXPECT_GT(ExpelColourCount(0x07E0, LinkLeft, LinkTop, LinkRight, LinkBottom), 200);
        EXPECT_GT(ExpelColourCount(0x001F, LinkLeft, LinkTop, LinkRight, LinkBottom), 60);
    });
    Click("the link", LinkLeft + 40, LinkTop + 6);
    Then("the window gone", [] { return find<TRald_ExpelGang>() == nullptr; });
    Then("the member list asked for", [this] { return ServerLogged("organisation request 4f 07"); });
    EXPECT_EQ(Run("orgleader"), 0);
}

}  // namespace
