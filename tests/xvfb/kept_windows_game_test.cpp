// In the game stage the hud's windows at rest keep their pixels, the lit scene under them is composed
// only where a window is drawn again, and a window opened over them and closed again draws them anew.
// Every test runs with QL_VERIFY_ROWS=1, under which each frame that kept a window is held against the
// lit scene and its overlays laid whole with every window drawn over them, the composite against the
// whole composite outside what it left for the window pass, and the present against the whole picture.
#include "xvfb_road.h"

#include <memory>

#include "hud/zor_controlform.h"
#include "itemwin/zor_itemform.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_mapctrl.h"

namespace {

struct GameFrame {
    std::string step;
    bool bagShown = false;
    int32_t drawn = 0;
    int32_t kept = 0;
};

TEST_F(XvfbRoad, TheHudIsKeptStandingStillAndDrawnAgainAroundTheBag) {
    std::vector<GameFrame> frames;
    std::string step = "entering";
    eachFrame = [&] {
        auto* windows = find<Tzor_MenuHandler>();
        if (!windows || !StageIs(Tzor_StageCtrl::Game)) return;
        const auto* bag = find<Tzor_ItemForm>();
        frames.push_back({step, bag && bag->visible, windows->keeper.LastDrawn(), windows->keeper.LastKept()});
    };
    const auto rest = [&](const std::string& what, int32_t count) {
        auto left = std::make_shared<int32_t>(count);
        Then(what, [&step, what, left] {
            step = what;
            return --*left <= 0;
        });
    };
    InGame();
    rest("standing", 60);
    // A line said: the message windows show it and a speech bubble stands over the own head.
    Do("world channel", [] { the<Tzor_ControlForm>().SetChatChannel(0, ""); });
    ClickLive("the chat line", [] {
        const UiRect r = the<Tzor_ControlForm>().chatEditor->ScreenRect();
        return std::pair<int32_t, int32_t>{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    });
    Do("type", [] { PushText("hello"); });
    Do("enter", [] { PushKey(SDLK_RETURN); });
    rest("after the line", 60);
    Do("to the bag", [&step] { step = "opening the bag"; });
    OpenBagByKey();
    rest("the bag open", 20);
    ClickLive("the bag's close button", [] {
        const auto* bag = find<Tzor_ItemForm>();
        if (!bag || !bag->closeButton) return std::pair<int32_t, int32_t>{0, 0};
        const UiPoint o = bag->closeButton->Origin();
        return std::pair<int32_t, int32_t>{o.x + bag->closeButton->left + 8, o.y + bag->closeButton->top + 8};
    });
    Then("the bag closed", [&step] {
        step = "the bag closed";
        const auto* bag = find<Tzor_ItemForm>();
        return bag && !bag->visible;
    });
    Do("the pointer off the hud", [] { PushMove(400, 250); });
    rest("standing again", 60);
    EXPECT_EQ(Run(), 0);

    const auto count = [&](const std::string& what, auto pred) {
        int32_t n = 0, of = 0;
        for (const GameFrame& f : frames)
            if (f.step == what) {
                ++of;
                n += pred(f) ? 1 : 0;
            }
        return std::pair<int32_t, int32_t>{n, of};
    };
    // Standing still, most frames keep the hud's windows but those whose text moves, whose scene moves
    // under them or over which the scene's figures and their marks draw.
    for (const std::string what : {"standing", "after the line", "standing again"}) {
        SCOPED_TRACE(what);
        const auto [kept, of] = count(what, [](const GameFrame& f) { return f.kept >= 3; });
        ASSERT_GT(of, 30);
        EXPECT_GE(kept, of * 2 / 3);
    }
    // The bag's own kind draws its own way: while it is shown every window is drawn whole.
    const int32_t whole = count("the bag open", [](const GameFrame& f) { return f.bagShown && f.kept == 0; }).first;
    const int32_t open = count("the bag open", [](const GameFrame& f) { return f.bagShown; }).first;
    EXPECT_GT(open, 0);
    EXPECT_EQ(whole, open);
    // The first frame after the bag closed draws every window again over where it was.
    const auto closed = std::find_if(frames.begin(), frames.end(), [](const GameFrame& f) {
        return f.step == "the bag closed" && !f.bagShown;
    });
    ASSERT_NE(closed, frames.end());
    EXPECT_EQ(closed->kept, 0);
}

// A show that steps as it is drawn (its bursts launch in the overlays' pass) keeps no window: a kept frame
// may draw the overlays twice, which would launch its bursts twice.
TEST_F(XvfbRoad, NoWindowIsKeptWhileAShowSteppingInTheOverlaysIsOn) {
    int32_t showFrames = 0, keptInShow = 0, keptBefore = 0;
    bool asked = false;
    eachFrame = [&] {
        auto* windows = find<Tzor_MenuHandler>();
        const auto* map = find<Tzor_MapCtrl>();
        if (!windows || !map || !StageIs(Tzor_StageCtrl::Game)) return;
        if (map->ShowsStepWhenDrawn()) {
            ++showFrames;
            keptInShow += windows->keeper.LastKept() > 0 ? 1 : 0;
        } else if (!asked) {
            keptBefore += windows->keeper.LastKept() > 0 ? 1 : 0;
        }
    };
    InGame();
    auto left = std::make_shared<int32_t>(60);
    Then("standing", [left] { return --*left <= 0; });
    Do("world channel", [] { the<Tzor_ControlForm>().SetChatChannel(0, ""); });
    ClickLive("the chat line", [] {
        const UiRect r = the<Tzor_ControlForm>().chatEditor->ScreenRect();
        return std::pair<int32_t, int32_t>{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    });
    Do("type the show's command", [] { PushText("#fireworks"); });
    Do("enter", [&asked] {
        asked = true;
        PushKey(SDLK_RETURN);
    });
    auto during = std::make_shared<int32_t>(60);
    Then("the show on", [&showFrames, during] { return showFrames > 0 && --*during <= 0; });
    EXPECT_EQ(Run(), 0);
    EXPECT_GT(keptBefore, 0);
    EXPECT_GE(showFrames, 60);
    EXPECT_EQ(keptInShow, 0);
}

}  // namespace
