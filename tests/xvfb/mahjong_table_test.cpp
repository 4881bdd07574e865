// The mahjong table in a real window. No menu offers the mahjong hall, so the road sets the hall kind the
// kind list would; then a typed command opens the mahjong hall with the player's own table, the practice server fills the three other seats and the table's game
// starts; the player presses the start button, then discards on every own turn by clicking the drawn
// tile (or the last hand tile) until the hand ends and the result board shows. The turn arrow over the
// drawn tile is checked from the screen's pixels (screenshot "mahjong_turn_arrow").
#include "xvfb_road.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <tuple>

#include "games/tablegames/rald_mj.h"
#include "hud/panel_looks.h"
#include "hud/zor_controlform.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "ui/zor_edit.h"

namespace {

// The data kit's turn arrow is drawn in its gold (0xFE60); the tiles' gold is below y 407, where the own
// hand starts.
int32_t ArrowPixels(int32_t left) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = 386; y < 407 && y < v.height; ++y)
        for (int32_t x = std::max(left, 0); x < std::min(left + 28, v.width); ++x) n += v.Row(y)[x] == 0xFE60;
    return n;
}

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
    // The turn arrow over the drawn tile, seen from the pixels, and the screen's picture of it.
    auto arrow = std::make_shared<int32_t>(0);
    Then("the result board", [last, pressed, arrow] {
        TRALD_Mj* mj = Table();
        if (!mj) return false;
        if (mj->Phase == 2) return true;
        if (*pressed > 0) {
            // The release a frame after the press.
            if (--*pressed == 0) PushButton(false, mj->PointerX, mj->PointerY);
            return false;
        }
        if (mj->Phase != 0 || mj->TurnSeat != mj->OwnSeat) return false;
        if (mj->DrawnTile != 0 && *arrow < 40 && (*arrow = std::max(*arrow, ArrowPixels(mj->DrawnTileX))) >= 40) {
            const platform::PixelView v = platform::BackSurface().View();
            std::filesystem::create_directories("xvfb-shots");
            platform::WritePng565(std::filesystem::path("xvfb-shots") / "mahjong_turn_arrow.png", v.pixels, v.width, v.height, v.pitch);
        }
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
    EXPECT_GE(*arrow, 40) << "no turn arrow over the drawn tile";
}

}  // namespace
