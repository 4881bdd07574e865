// The games as a new player first meets them in a real window, checked on the screen's pixels: one click
// on the games keeper's name (the label shows only under the pointer) opens its talk; the hall opened
// from the command panel is drawn over the column of the side buttons, and the five-in-a-row board the
// server's own player starts replaces them there.
#include "hall_road.h"

#include <memory>
#include <vector>

#include "account/zor_talkform.h"
#include "base/gbk.h"
#include "games/tablegames/b_gobang.h"
#include "hud/zor_controlform.h"
#include "platform/surface.h"
#include "ui/zor_edit.h"

namespace {

// The screen's pixels in a rectangle, row by row.
std::vector<uint16_t> NcScreen(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    std::vector<uint16_t> out;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) out.push_back(v.Row(y)[x]);
    return out;
}

// The share (0..1) of pixels that differ between two captures of one rectangle.
double NcChanged(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    if (a.empty() || a.size() != b.size()) return 0;
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return double(n) / double(a.size());
}

struct GamesNewcomer : HallRoad {
    // The side buttons' column: five buttons from the top of the screen to 309.
    static std::vector<uint16_t> SideColumn() { return NcScreen(760, 4, 796, 300); }
    static std::pair<int32_t, int32_t> Centre(const Tzor_GrBasic& c) {
        const UiRect r = c.ScreenRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Say(const std::string& line) {
        ClickLive("the chat line for " + line, [] { return Centre(*the<Tzor_ControlForm>().chatEditor); });
        Do("type " + line, [line] { PushText(line.c_str()); });
        Then("typed " + line, [line] {
            auto* edit = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
            return edit && edit->Text() == line;
        });
        Do("send " + line, [] { PushKey(SDLK_RETURN); });
    }
};

TEST_F(GamesNewcomer, OneClickOnTheGamesKeepersNameOpensItsTalk) {
    InGame();
    Then("the games keeper on the map", [] {
        const Tzor_NPC* n = NpcNamed("游戏师傅"_gbk);
        return n && n->FShown;
    });
    auto bare = std::make_shared<std::vector<uint16_t>>();
    Do("the screen before", [bare] { *bare = NcScreen(0, 0, 800, 600); });
    // Names on the map show while Ctrl is held (the every-name option is off for a new character); the
    // pointer goes to the keeper's name and one press and release follow.
    Do("ctrl down", [] { HoldKeys(KMOD_LCTRL); });
    ClickLive("the games keeper", [] { return NpcLabel("游戏师傅"_gbk); });
    Do("ctrl up", [] { HoldKeys(KMOD_NONE); });
    auto frames = std::make_shared<int32_t>(0);
    Then("its talk with the games to choose", [frames] {
        ++*frames;
        auto* talk = find<Tzor_TalkForm>();
        return talk && talk->visible && talk->hasAnswers;
    });
    Do("the talk is drawn", [bare, frames] {
        EXPECT_LT(*frames, 100) << "the talk came long after the click";
        const UiRect r = the<Tzor_TalkForm>().ScreenRect();
        std::vector<uint16_t> was;
        for (int32_t y = std::max(r.top, 0); y < std::min(r.bottom, 600); ++y)
            for (int32_t x = std::max(r.left, 0); x < std::min(r.right, 800); ++x) was.push_back((*bare)[size_t(y * 800 + x)]);
        EXPECT_GT(NcChanged(was, NcScreen(r.left, r.top, r.right, r.bottom)), 0.5);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(GamesNewcomer, TheHallAndTheBoardItStartsAreDrawnOverTheSideButtonsColumn) {
    maxFrames = 6000;
    InGame();
    auto buttons = std::make_shared<std::vector<uint16_t>>();
    Do("the side buttons drawn", [buttons] { *buttons = SideColumn(); });
    OpenTableOne(4, 2, "five-in-a-row", "30");
    Do("the hall covers the side buttons", [buttons] {
        EXPECT_GT(NcChanged(*buttons, SideColumn()), 0.8) << "the side buttons show over the hall";
    });
    Say("/go bot");
    Then("the board against the server's player", [] {
        const auto* five = find<TB_GoBang>();
        return five && five->Active == 1 && !find<TDask_Casino>();
    });
    Do("the board's screen has no side buttons", [buttons] {
        EXPECT_GT(NcChanged(*buttons, SideColumn()), 0.8) << "the side buttons show over the board";
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
