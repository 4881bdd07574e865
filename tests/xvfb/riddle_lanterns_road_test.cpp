// The riddle lanterns as a new user meets them in a real window: through the door into the hall and its
// door into the lantern hall, where the festival's lanterns hang; the pointer over a lantern shows its
// riddle under it, a click opens the riddle in the timed quiz, and the right answer solves the lantern,
// whose answer, winner and prize then show under it.
#include "xvfb_road.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "devserver/practice_fireworks.h"
#include "events/windows/dask_stitchqa.h"
#include "events/windows/rald_pop5.h"
#include "world/zor_manmanager.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "support/rocket_art.h"
#include "world/scene_events/vosk_objects.h"
#include "world/shows/guess_lights.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t RlLantern = 1;
// The orange body of the lanterns 1..11 in the data kit's art.
constexpr uint16_t RlBody = ((230 >> 3) << 11) | ((120 >> 2) << 5) | (30 >> 3);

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
    // A point low on the lantern's body (opaque in every frame), below the texts it shows.
    static std::pair<int32_t, int32_t> LanternBody() {
        const auto [x, y] = LanternCorner();
        return {x + 47, y + 155};
    }
    // The pixels of that colour in a box relative to the lantern's corner, clipped to the screen.
    static int32_t CountNearLantern(uint16_t colour, int32_t dx, int32_t dy, int32_t w, int32_t h) {
        const auto [lx, ly] = LanternCorner();
        const platform::PixelView v = platform::BackSurface().View();
        int32_t n = 0;
        for (int32_t y = std::max(ly + dy, 0); y < std::min(ly + dy + h, v.height); ++y)
            for (int32_t x = std::max(lx + dx, 0); x < std::min(lx + dx + w, v.width); ++x) n += v.Row(y)[x] == colour;
        return n;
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

// Off until the way through the hall is settled: straight to the door it steps into the heralds' areas
// (their windows then cover the lanterns), and up column 9 the hall's roaming wolf starts a battle that
// waits for the player's moves.
TEST_F(RiddleLanternRoad, DISABLED_ALanternInTheLanternHallShowsItsRiddleAndIsSolvedByItsRightAnswer) {
    maxFrames = 9000;
    const auto riddles = fixtures::PracticeRiddles();
    InGame();
    Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
    ClickLive("the door", [] { return ObjectCentre(0); });
    Then("the hall", [] { return InScene(103); });
    // Up the hall's free column 9: the heralds' and keepers' areas either side of the straight way to the
    // lantern hall's door would be stepped into on it.
    WalkTo("column 9", 9, 25);
    WalkTo("the top of the hall", 9, 4);
    Do("no herald met on the way", [] {
        const auto* menu = find<Trald_Pop_5>();
        EXPECT_FALSE(menu && menu->visible);
    });
    // The hall's roaming wolf may catch the player on the way: after the battle, back in the hall, the
    // player clicks the door again.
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
    Do("the festival came with the hall", [this] { EXPECT_TRUE(ServerLogged("lantern festival sent: b5 11")); });
    Then("the lantern drawn where it hangs", [] {
        return CountNearLantern(RlBody, 0, 0, 95, 204) > 1500; });

    Do("the pointer over the lantern", [] {
        const auto [x, y] = LanternBody();
        PushMove(x, y);
    });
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
    ClickLive("answer", [] {
        const UiRect r = the<TDask_StitchQA>().answerButton->ScreenRect();
        return std::pair{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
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
    EXPECT_EQ(Run("lanterner"), 0);
    if (std::getenv("QL_XVFB_TRACE"))
        for (const std::string& l : serverLog) std::fprintf(stderr, "server: %s\n", l.c_str());
}

}  // namespace
