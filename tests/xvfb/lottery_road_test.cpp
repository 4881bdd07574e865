// The number lottery in a real window, as a new user plays it: through the door into the hall, the
// ticket seller's window takes six numbers from the picker and buys them, the draw the server makes on
// its chat command rolls its balls into the result row, and the prize clerk's window shows the ticket's
// head prize. The numbers are the ones the practice server is about to draw, read off a copy of its
// generator, so the ticket wins.
#include "xvfb_road.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "devserver/practice_lottery_draw.h"
#include "events/b_num_draw.h"
#include "events/b_num_lottery.h"
#include "events/b_num_picker.h"
#include "events/b_num_prize.h"
#include "hud/zor_controlform.h"
#include "platform/codepage.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "ui/kit_image.h"
#include "ui/kit_listbox.h"
#include "ui/kit_selectform.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

// A 25 x 24 block of the shown picture: one number cell of the strip.
using LrCell = std::vector<uint16_t>;

struct LotteryRoad : XvfbRoad {
    static Tzor_SceneCtrl* Scene() { return find<Tzor_SceneCtrl>(); }
    static std::pair<int32_t, int32_t> ObjectCentre(int32_t slot) {
        const TVosk_Object& o = the<TVosk_objArray>().At(slot);
        const int32_t cell = Scene() && Scene()->sceneKind == 1 ? 20 : 48;
        const auto* map = find<Tzor_MapCtrl>();
        const int32_t x = o.x * cell + cell / 2, y = o.y * cell + cell / 2;
        return map ? std::pair{x - map->viewX, y - map->viewY} : std::pair{x, y};
    }
    static std::pair<int32_t, int32_t> Centre(const Tzor_GrBasic& c) {
        const UiRect r = c.ScreenRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static LrCell Grab(int32_t x0, int32_t y0) {
        const platform::PixelView v = platform::BackSurface().View();
        LrCell out;
        for (int32_t y = y0; y < y0 + 24; ++y)
            for (int32_t x = x0; x < x0 + 25; ++x) out.push_back(v.Row(y)[x]);
        return out;
    }
    // The digits of a number cell are the pixels where it differs from the blank cell on the same
    // background; drawn elsewhere on another background, those pixels must come out the same.
    static int32_t DigitsMatching(const LrCell& blank, const LrCell& number, const LrCell& elsewhere, int32_t* digits) {
        int32_t same = 0;
        *digits = 0;
        for (size_t i = 0; i < blank.size(); ++i)
            if (blank[i] != number[i]) {
                ++*digits;
                same += elsewhere[i] == number[i];
            }
        return same;
    }
    static bool HasLine(const TB_Num_Gift_Form& w, const std::string& utf8) {
        const auto lines = w.ListTexts();
        return std::find(lines.begin(), lines.end(), platform::Utf8ToGbk(utf8)) != lines.end();
    }
};

TEST_F(LotteryRoad, ATicketOfTheComingDrawWinsTheHeadPrizeSeenInTheDrawAndThePrizeWindow) {
    maxFrames = 9000;
    InGame(120);  // the chat line's pace: a line goes at most every two seconds
    Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
    ClickLive("the door", [] { return ObjectCentre(0); });
    Then("the hall's ticket seller", [] {
        const Tzor_NPC* seller = NpcNamed("彩票商"_gbk);
        return Scene() && Scene()->sceneNumber == 103 && !Scene()->sceneLoading && seller && seller->FShown;
    });
    ClickLive("the ticket seller", [] { return NpcLabel("彩票商"_gbk); });
    Then("the ticket window", [] {
        auto* w = find<TB_SelectNumForm>();
        return w && w->visible && w->BetKind == 0;
    });

    auto draw = std::make_shared<std::array<uint8_t, 7>>();
    auto blanks = std::make_shared<std::array<LrCell, 6>>();
    auto numbers = std::make_shared<std::array<LrCell, 6>>();
    Do("the coming draw and the blank cells", [draw, blanks] {
        std::mt19937 copy = ThePracticeLotteryDraw().random;
        *draw = DrawLottoNumbers(copy);
        const TB_SelectNumForm& w = the<TB_SelectNumForm>();
        for (size_t i = 0; i < 6; ++i) {
            const UiRect r = w.FirstGrid[i]->ScreenRect();
            (*blanks)[i] = Grab(r.left, r.top);
        }
    });
    for (int32_t i = 0; i < 6; ++i) {
        const std::string cell = "cell " + std::to_string(i + 1);
        ClickLive(cell, [i] { return Centre(*the<TB_SelectNumForm>().FirstGrid[size_t(i)]); });
        Then(cell + ": the picker", [] {
            auto* p = find<TB_SelectNumPop>();
            return p && p->visible;
        });
        ClickLive(cell + ": its number", [draw, i] { return Centre(*the<TB_SelectNumPop>().Cells[(*draw)[size_t(i)] - 1u]); });
        Then(cell + ": taken", [draw, i] {
            auto* p = find<TB_SelectNumPop>();
            return (!p || !p->visible) && the<TB_SelectNumForm>().FirstList[size_t(i)] == (*draw)[size_t(i)];
        });
    }
    Do("the numbered cells", [numbers] {
        const TB_SelectNumForm& w = the<TB_SelectNumForm>();
        for (size_t i = 0; i < 6; ++i) {
            const UiRect r = w.FirstGrid[i]->ScreenRect();
            (*numbers)[i] = Grab(r.left, r.top);
        }
    });
    ClickLive("buy", [] { return Centre(*the<TB_SelectNumForm>().BuyButton); });
    Then("the server's ticket in the list", [] { return the<TB_SelectNumForm>().TicketList->LineCount == 1; });
    Do("the ticket the server sold", [this, draw] {
        EXPECT_TRUE(ServerLogged("lottery purchase: own pick, 1 groups"));
        const LottoTicket t{(*draw)[0], (*draw)[1], (*draw)[2], (*draw)[3], (*draw)[4], (*draw)[5]};
        EXPECT_EQ(the<TB_SelectNumForm>().TicketList->GetLine(0).Text, TB_SelectNumForm::TicketLine(t));
    });
    ClickLive("close", [] { return Centre(*the<TB_SelectNumForm>().CloseButton); });
    Then("the ticket window hidden", [] { return !the<TB_SelectNumForm>().visible; });

    // The draw: the practice server's chat command, typed on the chat line.
    Do("world channel", [] { the<Tzor_ControlForm>().SetChatChannel(0, ""); });
    ClickLive("the chat line", [] { return Centre(*the<Tzor_ControlForm>().chatEditor); });
    Do("type", [] { PushText("#lottodraw"); });
    Do("enter", [] { PushKey(SDLK_RETURN); });
    Then("the draw window", [] {
        auto* a = find<TB_LotteryAnim>();
        return a && a->visible;
    });
    // The first two balls (about six seconds each); the hall's wolf may start a battle later, which ends
    // the animation with the result told in the message log.
    Then("two balls in the result row", [] {
        auto* a = find<TB_LotteryAnim>();
        return a && a->visible && a->Shown[1] != 0;
    });
    Do("the result row shows the ticket's numbers", [draw, blanks, numbers] {
        const TB_LotteryAnim& a = the<TB_LotteryAnim>();
        EXPECT_EQ(a.Result, *draw);
        for (size_t i = 0; i < 2; ++i) {
            int32_t digits = 0;
            const int32_t same =
                DigitsMatching((*blanks)[i], (*numbers)[i], Grab(a.left + 10 + int32_t(i) * 25, a.top + 135), &digits);
            // A one-digit number in the cell's small font changes only a handful of pixels; none means nothing drawn.
            EXPECT_GE(digits, 3) << "number " << int((*draw)[i]) << " has digits in the ticket cell";
            EXPECT_EQ(same, digits) << "ball " << i << " shows " << int((*draw)[i]);
        }
    });
    auto drum = std::make_shared<std::pair<int32_t, int32_t>>();
    Do("the drum's place", [drum] { *drum = {the<TB_LotteryAnim>().left + 100, the<TB_LotteryAnim>().top + 60}; });
    ClickLive("a click ends the draw", [drum] { return *drum; });
    Then("the draw window gone", [] {
        auto* a = find<TB_LotteryAnim>();
        return !a || !a->visible;
    });

    // The prize clerk's window: period 1 chosen and queried.
    ClickLive("the prize clerk", [] { return NpcLabel("兑奖员"_gbk); });
    Then("the prize window with the drawn period", [] {
        auto* w = find<TB_Num_Gift_Form>();
        return w && w->visible && w->Results.size() == 1;
    });
    ClickLive("the period box", [] { return Centre(*the<TB_Num_Gift_Form>().PeriodBox->Editor); });
    Do("period 1", [] { PushText("1"); });
    Then("typed", [] { return the<TB_Num_Gift_Form>().PeriodBox->GetText() == "1"; });
    ClickLive("query", [] { return Centre(*the<TB_Num_Gift_Form>().QueryButton); });
    Then("the head prize listed", [] {
        const TB_Num_Gift_Form& w = the<TB_Num_Gift_Form>();
        return HasLine(w, "头奖 x1") && HasLine(w, "头奖：共1组_");
    });
    Do("the list drawn", [] {
        const TB_Num_Gift_Form& w = the<TB_Num_Gift_Form>();
        const UiRect r = w.List->ScreenRect();
        const platform::PixelView v = platform::BackSurface().View();
        int32_t text = 0;
        for (int32_t y = std::max(r.top, 0); y < std::min(r.bottom, v.height); ++y)
            for (int32_t x = std::max(r.left, 0); x < std::min(r.right, v.width); ++x) text += v.Row(y)[x] == 0x0841;
        EXPECT_GT(text, 200) << "the listed lines are drawn in the list's text colour";
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ServerLogged("lottery drawn"));
    if (std::getenv("QL_XVFB_TRACE"))
        for (const std::string& l : serverLog) std::fprintf(stderr, "server: %s\n", l.c_str());
}

}  // namespace
