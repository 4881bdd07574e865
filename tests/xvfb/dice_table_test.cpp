// The dice keeper on the start map, in a real window against the practice server, as a new player meets
// it: a click on the keeper opens the dice table, the cup shakes, two stakes are typed in (each leaves
// the shown money at once), the bets go to the server, whose dice and new money come back; the cup
// rises, the winnings show, another game is asked for and taken, and the leave button ends the table
// with the money the server holds. The areas' and buttons' labels and the stake's chip are checked on the screen's
// pixels, not only in the table's state.
#include "xvfb_road.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "games/tablegames/quen_dice.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "ui/zor_edit.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

// The screen's pixels in a rectangle, row by row.
std::vector<uint16_t> DiceScreen(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    std::vector<uint16_t> out;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) out.push_back(v.Row(y)[x]);
    return out;
}

// Pixels of the labels' and figures' light colours (much red and green) in a rectangle.
int32_t LightPixels(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    int32_t n = 0;
    for (uint16_t p : DiceScreen(left, top, right, bottom)) n += (p >> 11) >= 24 && ((p >> 5) & 63) >= 44;
    return n;
}

int32_t DiceChanged(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    int32_t n = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
    return n;
}

struct DiceKeeperRoad : XvfbRoad {
    // The left half of where area 1's chip goes (the hover caption is drawn right of the pointer).
    static std::vector<uint16_t> ChipOfTotalFour() {
        const auto& r = Table()->Areas[1].rect;
        const int32_t cx = r.Left + (r.Right - r.Left) / 2, cy = r.Top + (r.Bottom - r.Top) / 2;
        return DiceScreen(cx - 26, cy - 20, cx, cy + 20);
    }
    static Tzor_NPC* Keeper() { return NpcNamed("掷骰师傅"_gbk); }
    static std::pair<int32_t, int32_t> KeeperLabel() { return NpcLabel("掷骰师傅"_gbk); }
    static TQuen_DiceHandle* Table() { return TQuen_DiceHandle::Current(); }
    static int64_t Money() { return the<Tzor_Role>().Money(); }
    int64_t ServerMoney() const { return server->Shop().LedgerOf(the<Tzor_ManManager>().ownId).money; }

    void Stake(const std::string& what, int32_t x, int32_t y, const std::string& digits) {
        Click(what, x, y);
        Then(what + ": the prompt", [] {
            auto* ask = find<Tzor_TextInputForm>();
            return ask && ask->visible && ask->numberMode;
        });
        Do(what + ": type", [digits] { PushText(digits.c_str()); });
        Then(what + ": typed", [digits] { return the<Tzor_TextInputForm>().editor->Text() == digits; });
        Do(what + ": enter", [] { PushKey(SDLK_RETURN); });
    }
};

TEST_F(DiceKeeperRoad, BetsThrowWinningsAndLeavingAtTheKeeper) {
    maxFrames = 5000;
    auto before = std::make_shared<int64_t>(0);
    InGame();
    Then("the keeper on the map", [] {
        const Tzor_NPC* n = Keeper();
        return n && n->FShown;
    });
    Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
    ClickLive("the keeper", [] { return KeeperLabel(); });
    Then("the table in dice mode, the cup shaken", [] {
        const auto* scene = find<Tzor_SceneCtrl>();
        return Table() && scene && scene->sceneKind == 4 && Table()->Phase == TQuen_DiceHandle::Betting;
    });
    // The board is the data kit's felt with its labels: the word beside the money figure is drawn in
    // the labels' light yellow, and the money figure itself is written right of it.
    Do("the money's label on the board", [] {
        EXPECT_GT(LightPixels(612, 255, 646, 273), 20) << "no label left of the money";
        EXPECT_GT(LightPixels(660, 255, 760, 273), 10) << "no money figure";
        EXPECT_LT(LightPixels(612, 225, 646, 243), 5) << "the felt above the label is plain";
    });
    // Each of the 26 areas the table takes bets on shows its label inside the rectangle the table reads
    // (the light edge left out), so a player sees what a click there bets on.
    Do("every betting area labelled where the table reads it", [] {
        for (size_t i = 0; i < Table()->Areas.size(); ++i) {
            const auto& r = Table()->Areas[i].rect;
            EXPECT_GT(LightPixels(r.Left + 3, r.Top + 3, r.Right - 2, r.Bottom - 2), 3) << "area " << i << " unlabelled";
        }
        // The confirm, repeat and leave buttons, each with its white label on its colour.
        for (int32_t left : {120, 310, 510}) EXPECT_GT(LightPixels(left + 3, 403, left + 135, 440), 30) << "button at " << left << " unlabelled";
    });
    auto bare = std::make_shared<std::vector<uint16_t>>();
    Do("the money before, the area without a chip", [before, bare] {
        *before = Money();
        *bare = ChipOfTotalFour();
    });
    Stake("300 on the total of 4", 354, 180, "300");
    Then("300 taken from the shown money", [before] {
        return Table()->Areas[1].stake == 300 && Money() == *before - 300 && Table()->TotalStake == 300;
    });
    Then("the chip drawn on the area", [bare] { return DiceChanged(*bare, ChipOfTotalFour()) > 300; });
    Do("the board's picture", [] {
        const platform::PixelView v = platform::BackSurface().View();
        std::filesystem::create_directories("xvfb-shots");
        platform::WritePng565(std::filesystem::path("xvfb-shots") / "dice_table_staked.png", v.pixels, v.width, v.height, v.pitch);
    });
    Stake("200 on small", 219, 195, "200");
    Then("200 more taken", [before] { return Table()->TotalStake == 500 && Money() == *before - 500; });
    Click("confirm", 190, 420);
    Then("the server's dice under the risen cup, and the question", [] {
        auto* ask = find<Tzor_OKCancelForm>();
        return Table() && Table()->Phase == TQuen_DiceHandle::Asking && ask && ask->visible;
    });
    Do("the winnings are the server's", [this, before] {
        EXPECT_EQ(Money(), ServerMoney());
        EXPECT_EQ(Table()->Winnings, ServerMoney() - *before);
        for (int32_t d : Table()->Dice) EXPECT_TRUE(d >= 1 && d <= 6) << d;
        EXPECT_EQ(Table()->TotalStake, 0);
    });
    ClickLive("another game: OK", [] {
        const UiRect r = the<Tzor_OKCancelForm>().okButton->ScreenRect();
        return std::pair<int32_t, int32_t>{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    });
    Then("the cup shaken again", [] { return Table() && Table()->Phase == TQuen_DiceHandle::Betting; });
    Do("the money before", [before] { *before = Money(); });
    Stake("100 on the total of 4 again", 354, 180, "100");
    Then("100 taken", [before] { return Money() == *before - 100; });
    Click("leave", 580, 420);
    Then("the table gone, the stake back and the scene restored", [before] {
        const auto* scene = find<Tzor_SceneCtrl>();
        return !Table() && scene && scene->sceneKind != 4 && Money() == *before;
    });
    Do("the server agrees", [this] { EXPECT_EQ(Money(), ServerMoney()); });
    EXPECT_EQ(Run(), 0);
    // The one click on the keeper asked for one table: its event waits for the table instead of firing
    // again on the next frames.
    EXPECT_EQ(std::count_if(serverLog.begin(), serverLog.end(),
                            [](const std::string& l) { return l.find("dice table opened") != std::string::npos; }),
              1);
}

}  // namespace
