// The mahjong table in a real window. No menu offers the mahjong hall, so the road sets the hall kind the
// kind list would; then a typed command opens the mahjong hall with the player's own table, the practice server fills the three other seats and the table's game
// starts; the player presses the start button, then discards on every own turn by clicking the drawn
// tile (or the last hand tile) until the hand ends and the result board shows.
#include "xvfb_road.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "games/tablegames/rald_mj.h"
#include "hud/panel_looks.h"
#include "hud/zor_controlform.h"
#include "ui/zor_edit.h"

namespace {

struct MahjongWindowRoad : XvfbRoad {
    static std::pair<int32_t, int32_t> Centre(const Tzor_GrBasic& c) {
        const UiRect r = c.ScreenRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static TRALD_Mj* Table() { return find<TRALD_Mj>(); }
};

TEST_F(MahjongWindowRoad, APlayerSitsAtAMahjongTableAndPlaysAHandToTheResultBoard) {
    maxFrames = 40000;
    InGame(120);
    Do("the mahjong hall kind, which no menu offers", [] { ThePanelLooks().boardGameChoice = 3; });
    Do("world channel", [] { the<Tzor_ControlForm>().SetChatChannel(0, ""); });
    ClickLive("the chat line", [] { return Centre(*the<Tzor_ControlForm>().chatEditor); });
    Do("type", [] { PushText("/mahjong 5"); });
    Then("typed", [] {
        auto* line = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
        return line && line->Text() == "/mahjong 5";
    });
    Do("enter", [] { PushKey(SDLK_RETURN); });
    Then("the table with three more seats", [] { return Table() && Table()->Phase == 1; });
    Click("the start button", 520, 270);
    Then("the hand dealt", [] { return Table() && Table()->Phase == 0 && Table()->HandLists[0].size() >= 13; });
    // Every own turn: one click on the drawn tile, or on the last hand tile after a claim.
    auto last = std::make_shared<std::tuple<int32_t, size_t, std::vector<std::string>>>(-1, 0, std::vector<std::string>{});
    auto pressed = std::make_shared<int>(0);
    Then("the result board", [last, pressed] {
        TRALD_Mj* mj = Table();
        if (!mj) return false;
        if (mj->Phase == 2) return true;
        if (*pressed > 0) {
            // The release a frame after the press.
            if (--*pressed == 0) PushButton(false, mj->PointerX, mj->PointerY);
            return false;
        }
        if (mj->Phase != 0 || mj->TurnSeat != mj->OwnSeat) return false;
        const auto now = std::make_tuple(mj->DrawCount, mj->DiscardTotal(), mj->HandLists[0]);
        if (now == *last) return false;
        const size_t hand = mj->HandLists[0].size();
        int32_t x = -1;
        if (mj->DrawnTile != 0) x = mj->DrawnTileX + 5;
        else if (hand + 3 * static_cast<size_t>(mj->MeldCount) == 14 && hand > 0)
            x = 384 + 21 * static_cast<int32_t>(hand - 1) + 5 + (mj->KongLists[0].empty() ? 0 : 63 * int32_t(mj->KongLists[0].size()) + 10);
        if (x < 0) return false;
        PushMove(x, 420);
        PushButton(true, x, 420);
        *pressed = 1;
        *last = now;
        return false;
    });
    Then("the fans listed", [] { return Table() && !Table()->FanList.empty(); });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
