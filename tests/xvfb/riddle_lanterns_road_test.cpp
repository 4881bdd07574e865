// The riddle lanterns as a new user meets them in a real window: through the door into the hall and its
// door into the lantern hall, where the festival's lanterns hang; the pointer over a lantern shows its
// riddle under it, a click opens the riddle in the timed quiz, and the right answer solves the lantern,
// whose answer, winner and prize then show under it.
#include "xvfb_road.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devserver/practice_fireworks.h"
#include "events/windows/dask_stitchqa.h"
#include "events/windows/rald_pop5.h"
#include "world/zor_manmanager.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "support/rocket_art.h"
#include "world/scene_events/vosk_objects.h"
#include "world/shows/guess_lights.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

void RiddleShot(const std::string& name) {
    const platform::PixelView v = platform::BackSurface().View();
    std::filesystem::create_directories("xvfb-shots");
    platform::WritePng565(std::filesystem::path("xvfb-shots") / (name + ".png"), v.pixels, v.width, v.height, v.pitch);
}

constexpr int32_t RlLantern = 1;
// The lit orange of the lanterns 1..11 in the data kit's art: their body under the glow an active
// lantern wears, and its flame.
bool RlLitOrange(uint16_t p) {
    const int32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    return r >= 24 && g >= 24 && g <= 48 && b <= 12;
}

struct RiddleLanternRoad : XvfbRoad {
    static Tzor_SceneCtrl* Scene() { return find<Tzor_SceneCtrl>(); }
    static std::pair<int32_t, int32_t> ObjectCentre(int32_t slot) {
        const TVosk_Object& o = the<TVosk_objArray>().At(slot);
        const int32_t cell = Scene() && Scene()->sceneKind == 1 ? 20 : 48;
        const auto* map = find<Tzor_MapCtrl>();
        const int32_t x = o.x * cell + cell / 2, y = o.y * cell + cell / 2;
        return map ? std::pair{x - map->viewX, y - map->viewY} : std::pair{x, y};
    }
    static std::pair<int32_t, int32_t> CellCentre(int32_t column, int32_t row) {
        const auto* map = find<Tzor_MapCtrl>();
        const int32_t x = column * 20 + 10, y = row * 20 + 10;
        return map ? std::pair{x - map->viewX, y - map->viewY} : std::pair{x, y};
    }
    void WalkTo(const std::string& what, int32_t column, int32_t row) {
        ClickLive(what, [column, row] { return CellCentre(column, row); });
        Then(what + " reached", [column, row] {
            const auto* men = find<Tzor_ManManager>();
            const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
            return own && own->x / 20 == column && own->y / 20 == row;
        });
    }
    static bool InScene(int32_t number) {
        return Scene() && Scene()->sceneNumber == number && !Scene()->sceneLoading;
    }
    // The lantern's top-left corner on the screen.
    static std::pair<int32_t, int32_t> LanternCorner() {
        int32_t x = 0, y = 0;
        TDask_GuessLightHandler::PlaceOf(RlLantern, x, y);
        const auto* map = find<Tzor_MapCtrl>();
        return map ? std::pair{x - map->viewX, y - map->viewY} : std::pair{x, y};
    }
    // A point low on the lantern's body (opaque in every frame), below the texts it shows and beside its
    // middle, where the string of the wish lantern hanging below it runs.
    static std::pair<int32_t, int32_t> LanternBody() {
        const auto [x, y] = LanternCorner();
        return {x + 62, y + 150};
    }
    // The pixels of that colour in a box relative to the lantern's corner, clipped to the screen.
    template <class Match> static int32_t CountMatchingNearLantern(Match match, int32_t dx, int32_t dy, int32_t w, int32_t h) {
        const auto [lx, ly] = LanternCorner();
        const platform::PixelView v = platform::BackSurface().View();
        int32_t n = 0;
        for (int32_t y = std::max(ly + dy, 0); y < std::min(ly + dy + h, v.height); ++y)
            for (int32_t x = std::max(lx + dx, 0); x < std::min(lx + dx + w, v.width); ++x) n += match(v.Row(y)[x]);
        return n;
    }
    static int32_t CountNearLantern(uint16_t colour, int32_t dx, int32_t dy, int32_t w, int32_t h) {
        return CountMatchingNearLantern([colour](uint16_t p) { return p == colour; }, dx, dy, w, h);
    }
    static int32_t CountInWindow(const Tzor_GrBasic& w, uint16_t colour) {
        const platform::PixelView v = platform::BackSurface().View();
        const UiRect r = w.ScreenRect();
        int32_t n = 0;
        for (int32_t y = std::max(r.top, 0); y < std::min(r.bottom, v.height); ++y)
            for (int32_t x = std::max(r.left, 0); x < std::min(r.right, v.width); ++x) n += v.Row(y)[x] == colour;
        return n;
    }
};

TEST_F(RiddleLanternRoad, ALanternInTheLanternHallShowsItsRiddleAndIsSolvedByItsRightAnswer) {
    maxFrames = 9000;
    const auto riddles = fixtures::PracticeRiddles();
    InGame();
    Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
    ClickLive("the door", [] { return ObjectCentre(0); });
    Then("the hall", [] { return InScene(103); });
    // The lantern hall's door stands beside the way out, a few steps from where the player comes in; a
    // keeper walking over it may take a click first, so the player closes its window and clicks again.
    auto frames = std::make_shared<int32_t>(0);
    Then("through the lantern hall's door", [frames] {
        if (InScene(RiddleLanternMap)) return true;
        if (InScene(103) && (*frames)++ % 200 == 0) {
            const auto [x, y] = ObjectCentre(7);
            PushMove(x, y);
            PushButton(true, x, y);
            PushButton(false, x, y);
        }
        return false;
    });
    Then("the lantern hall with its riddles", [] {
        auto* lanterns = find<TDask_GuessLightHandler>();
        return InScene(RiddleLanternMap) && lanterns && lanterns->At(RlLantern)->record == 1;
    });
    Do("no keeper's window over the lanterns", [] {
        const auto* menu = find<Trald_Pop_5>();
        EXPECT_FALSE(menu && menu->visible);
    });
    Do("the festival came with the hall", [this] { EXPECT_TRUE(ServerLogged("lantern festival sent: b5 11")); });
    auto settle = std::make_shared<int32_t>(20);
    Then("the hall settled", [settle] { return --*settle <= 0; });
    Do("the lantern hall's picture", [] { RiddleShot("riddle_lantern_hall"); });
    Then("the lantern drawn where it hangs", [] {
        return CountMatchingNearLantern(RlLitOrange, 0, 0, 95, 204) > 1500; });

    Do("the pointer over the lantern", [] {
        const auto [x, y] = LanternBody();
        PushMove(x, y);
    });
    auto hover = std::make_shared<int32_t>(10);
    Then("the pointer rested", [hover] { return --*hover <= 0; });
    Do("the pointed lantern's picture", [] { RiddleShot("riddle_lantern_pointed"); });
    Then("its riddle under it", [] { return CountNearLantern(0x001F, 0, 40, 128, 60) > 30; });
    Do("nothing answered yet", [] {
        EXPECT_EQ(CountNearLantern(0xF800, 0, 40, 240, 120), 0);
        EXPECT_EQ(CountNearLantern(0x0540, 0, 40, 240, 160), 0);
    });
    ClickLive("the lantern", [] { return LanternBody(); });
    Then("the riddle in the timed quiz", [] {
        auto* quiz = find<TDask_StitchQA>();
        return quiz && quiz->visible && quiz->quizType == 2;
    });
    Do("the lantern's riddle asked and shown", [this, riddles] {
        EXPECT_TRUE(ServerLogged("riddle of lantern 1 asked"));
        const TDask_StitchQA& quiz = the<TDask_StitchQA>();
        EXPECT_EQ(quiz.lantern, RlLantern);
        ASSERT_EQ(quiz.questions.size(), 1u);
        EXPECT_EQ(quiz.questions[0].Question, riddles[0].question);
        EXPECT_EQ(the<TDask_GuessLightHandler>().riddleOpen, 1);
        EXPECT_GT(CountInWindow(quiz, 0x0841), 200) << "the riddle and its answers in the quiz's text colour";
    });
    ClickLive("the right answer", [] {
        const TDask_StitchQA& quiz = the<TDask_StitchQA>();
        return std::pair{quiz.left + 100, quiz.top + 160 + 35 * (quiz.correctPositions.at(0) - 1)};
    });
    Then("chosen", [] {
        const TDask_StitchQA& quiz = the<TDask_StitchQA>();
        return quiz.selectedRow + 1 == quiz.correctPositions.at(0);
    });
    // The press sends the answer and closes the quiz; the release comes where the press went.
    auto answerAt = std::make_shared<std::pair<int32_t, int32_t>>();
    ClickLive("answer", [answerAt] {
        if (const auto* quiz = find<TDask_StitchQA>()) {
            const UiRect r = quiz->answerButton->ScreenRect();
            *answerAt = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        }
        return *answerAt;
    });
    Then("the lantern solved", [] {
        auto* lanterns = find<TDask_GuessLightHandler>();
        return !find<TDask_StitchQA>() && lanterns && !lanterns->At(RlLantern)->active &&
               !lanterns->At(RlLantern)->answer.empty();
    });
    Do("judged right", [this, riddles] {
        EXPECT_TRUE(ServerLogged("riddle of lantern 1 answered"));
        EXPECT_TRUE(ServerLogged(": solved"));
        const TDask_GuessLight& l = *the<TDask_GuessLightHandler>().At(RlLantern);
        EXPECT_EQ(l.answer, riddles[0].answers[0]);
        EXPECT_FALSE(l.prize.empty());
        EXPECT_EQ(the<TDask_GuessLightHandler>().riddleOpen, 0);
    });
    Do("the pointer over the lantern again", [] {
        const auto [x, y] = LanternBody();
        PushMove(x + 1, y);
    });
    Then("its answer, winner and prize under it", [] {
        return CountNearLantern(0xF800, 0, 40, 240, 120) > 20 && CountNearLantern(0x0540, 0, 40, 240, 160) > 20;
    });
    Do("the solved lantern's picture", [] { RiddleShot("riddle_lantern_solved"); });
    EXPECT_EQ(Run("testerlantern"), 0);
    if (std::getenv("QL_XVFB_TRACE"))
        for (const std::string& l : serverLog) std::fprintf(stderr, "server: %s\n", l.c_str());
}

}  // namespace
