// The organisation's members on line in a real window: an account that leads an organisation enters
// the game, Ctrl+4 shows the command panel, a click on the organisation tab and then on its
// "查看组织上线人员" cell asks the server (81/4), whose answer (92) opens the list, drawn on its ground
// with the yellow column heads and the leader's own name in white on the first row.
#include "xvfb_road.h"

#include <algorithm>

#include "hud/zor_commandform.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "society/windows/zor_orginviteform.h"

namespace {

// Pixels of one colour in a screen rectangle (clipped to the screen).
int32_t OrgColourCount(uint16_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] == colour;
    return n;
}

TEST_F(XvfbRoad, TheOrganisationTabListsTheMembersOnLine) {
    InGame();
    Then("the character leads its organisation", [] {
        const auto* role = find<Tzor_Role>();
        return role && role->GetOrganizationId() != 0;
    });
    OpenByCtrlKey<Tzor_CommandForm>("the command panel", SDLK_4);
    Click("the organisation tab", 150 + 33 + 50 * 5 + 20, 30 + 153 + 10);
    Then("the organisation tab shown", [] { return the<Tzor_CommandForm>().currentTab == 5; });
    // Command 5019: position 19 of eight columns, the third row's fourth cell.
    Click("the members-on-line cell", 150 + 85 + 40 * 3 + 18, 30 + 177 + 40 * 2 + 18);
    Then("the members window open", [] {
        const auto* w = find<Tzor_OrgManOnLine>();
        return w && w->visible && !w->names.empty();
    });
    Do("the window drawn", [this] {
        EXPECT_TRUE(ServerLogged("organisation request 51 04")) << "the cell asks for the members on line";
        const Tzor_OrgManOnLine& w = the<Tzor_OrgManOnLine>();
        // The three column heads in yellow along one line.
        EXPECT_GT(OrgColourCount(0xFFE0, w.left + 120, w.top + 83, w.left + 360, w.top + 105), 60);
        // The leader's own name on the first row in white.
        EXPECT_GT(OrgColourCount(0xFFFF, w.left + 58, w.top + 103, w.left + 210, w.top + 125), 20);
        // The ground covers the window: its lower middle is not the black of an empty screen.
        EXPECT_LT(OrgColourCount(0x0000, w.left + 100, w.top + 200, w.left + 360, w.top + 280), 260 * 80 / 2);
    });
    EXPECT_EQ(Run("orgleader"), 0);
}

}  // namespace
