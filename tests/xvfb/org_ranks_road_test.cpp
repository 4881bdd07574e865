// The organisation's ranks in a real window: an account that leads an organisation enters the game,
// Ctrl+4 shows the command panel, a click on the organisation tab and then on its rank-view cell asks
// the server (81/2), whose answer (88) opens the rank view with the leader's name on the top seat.
// Its change-ranks button opens the rank dialog, whose arrow lists the ranks; the row under the pointer
// is drawn on red, and a click on "第四位阶" writes 4 into the dialog's value field.
#include "xvfb_road.h"

#include <algorithm>

#include "hud/zor_commandform.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "society/windows/zor_orgrankform.h"
#include "ui/zor_edit.h"

namespace {

int32_t RankColourCount(uint16_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] == colour;
    return n;
}

// The command panel's cell of organisation command 50nn: eight columns from (235, 207), 40 pixels apart.
std::pair<int32_t, int32_t> OrgCommandCell(int32_t position) {
    return {150 + 85 + 40 * (position % 8) + 18, 30 + 177 + 40 * (position / 8) + 18};
}

struct OrgRanksRoad : XvfbRoad {
    int32_t emptyValueWhite = 0;  // white in the dialog's value field before a rank is chosen
};

TEST_F(OrgRanksRoad, TheRankViewLeadsToTheRankDialogAndItsRankList) {
    InGame();
    Then("the character leads its organisation", [] {
        const auto* role = find<Tzor_Role>();
        return role && role->GetOrganizationId() != 0;
    });
    OpenByCtrlKey<Tzor_CommandForm>("the command panel", SDLK_4);
    Click("the organisation tab", 150 + 33 + 50 * 5 + 20, 30 + 153 + 10);
    Then("the organisation tab shown", [] { return the<Tzor_CommandForm>().currentTab == 5; });
    const auto [viewX, viewY] = OrgCommandCell(21);
    Click("the rank-view cell", viewX, viewY);
    Then("the rank view open", [] {
        const auto* w = find<Tzor_ViewOrgRankForm>();
        return w && w->visible;
    });
    Do("the rank view drawn", [this] {
        EXPECT_TRUE(ServerLogged("organisation request 51 02")) << "the cell asks for the ranks";
        const Tzor_ViewOrgRankForm& w = the<Tzor_ViewOrgRankForm>();
        // The leader's name on the top seat in white: more white there than on the empty second seat.
        EXPECT_GT(RankColourCount(0xFFFF, w.left + 266, w.top + 128, w.left + 406, w.top + 148),
                  RankColourCount(0xFFFF, w.left + 194, w.top + 198, w.left + 334, w.top + 218) + 20);
        // The ground covers the window: its middle is not the black of an empty screen.
        EXPECT_LT(RankColourCount(0x0000, w.left + 100, w.top + 200, w.left + 600, w.top + 350), 500 * 150 / 2);
    });
    // The change-ranks button, as the leader.
    Click("the change-ranks button", 65 + 353 + 74, 37 + 426 + 14);
    Then("the rank dialog open", [] {
        const auto* d = find<Tzor_OrgRankForm>();
        return find<Tzor_ViewOrgRankForm>() == nullptr && d && d->visible && d->mode == 2;
    });
    Do("the rank dialog drawn", [this] {
        EXPECT_LT(RankColourCount(0x0000, 220 + 40, 180 + 20, 220 + 310, 180 + 75), 270 * 55 / 2);
        emptyValueWhite = RankColourCount(0xFFFF, 220 + 226, 180 + 81, 220 + 313, 180 + 98);
    });
    Click("the arrow", 220 + 320 + 8, 180 + 80 + 10);
    // The third row of the list opened at (440, 280): the pointer over it marks it in red.
    Do("the pointer over the fourth rank", [] { PushMove(440 + 40, 280 + 8 + 36 + 5); });
    Do("the row under the pointer drawn on red", [] {
        EXPECT_GT(RankColourCount(0xF800, 440 + 12, 280 + 44, 440 + 76, 280 + 64), 200);
    });
    Click("the fourth rank", 440 + 40, 280 + 8 + 36 + 5);
    Then("the value field holds the rank", [] {
        const auto* d = find<Tzor_OrgRankForm>();
        return d && d->valueEditor->Text() == "4";
    });
    Do("the rank drawn in the value field", [this] {
        EXPECT_GT(RankColourCount(0xFFFF, 220 + 226, 180 + 81, 220 + 313, 180 + 98), emptyValueWhite + 8);
    });
    EXPECT_EQ(Run("orgleader"), 0);
}

}  // namespace
