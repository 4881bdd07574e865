// The contests as a new user reaches them in a real window: through the door into the hall, a click on
// the conference's herald opens the conference menu and a click on the duel event's herald opens the duel
// event's character choice, each drawn where it stands on the screen; from the menu's first line the
// division's tournament window opens, and its own schedule entry is answered by the server and drawn; the
// duel event's confirmed choice takes the player into the event battle, which pays a reward when it ends.
#include "xvfb_road.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_tournaments.h"
#include "hud/zor_noteform.h"
#include "ui/zor_menuhandler.h"
#include "events/windows/rald_pop5.h"
#include "events/windows/tournament_forms.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

void HeraldShot(const std::string& name) {
    const platform::PixelView v = platform::BackSurface().View();
    std::filesystem::create_directories("xvfb-shots");
    platform::WritePng565(std::filesystem::path("xvfb-shots") / (name + ".png"), v.pixels, v.width, v.height, v.pitch);
}

struct HeraldRoad : XvfbRoad {
    static Tzor_SceneCtrl* Scene() { return find<Tzor_SceneCtrl>(); }
    static std::pair<int32_t, int32_t> ObjectCentre(int32_t slot) {
        const TVosk_Object& o = the<TVosk_objArray>().At(slot);
        const int32_t cell = Scene() && Scene()->sceneKind == 1 ? 20 : 48;
        const auto* map = find<Tzor_MapCtrl>();
        const int32_t x = o.x * cell + cell / 2, y = o.y * cell + cell / 2;
        return map ? std::pair{x - map->viewX, y - map->viewY} : std::pair{x, y};
    }
    static std::vector<uint16_t> Screen() {
        const platform::PixelView v = platform::BackSurface().View();
        std::vector<uint16_t> out;
        for (int32_t y = 0; y < v.height; ++y) out.insert(out.end(), v.Row(y), v.Row(y) + v.width);
        return out;
    }
    // The share of the window's pixels that the frame changed from the picture before it opened.
    static double Changed(const std::vector<uint16_t>& before, const Tzor_GrBasic& w) {
        const platform::PixelView v = platform::BackSurface().View();
        const UiRect r = w.ScreenRect();
        int32_t all = 0, changed = 0;
        for (int32_t y = std::max(r.top, 0); y < std::min(r.bottom, v.height); ++y)
            for (int32_t x = std::max(r.left, 0); x < std::min(r.right, v.width); ++x) {
                ++all;
                changed += v.Row(y)[x] != before[size_t(y) * size_t(v.width) + size_t(x)];
            }
        return all ? double(changed) / all : 0;
    }
    // The pixels of one colour in a screen box.
    static int32_t Count(uint16_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
        const platform::PixelView v = platform::BackSurface().View();
        int32_t n = 0;
        for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
            for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] == colour;
        return n;
    }

    // Into the hall and a click on the herald of that name; `shown` finds the window it opens.
    void ClickHerald(const std::string& name, std::shared_ptr<std::vector<uint16_t>> before) {
        InGame();
        Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
        ClickLive("the door", [] { return ObjectCentre(0); });
        Then("the hall's herald", [name] {
            const Tzor_NPC* herald = NpcNamed(name);
            return Scene() && Scene()->sceneNumber == 103 && !Scene()->sceneLoading && herald && herald->FShown;
        });
        Do("the hall as it stands", [before] { *before = Screen(); });
        ClickLive("the herald", [name] { return NpcLabel(name); });
    }
};

TEST_F(HeraldRoad, TheConferencesHeraldOpensTheConferenceMenu) {
    auto before = std::make_shared<std::vector<uint16_t>>();
    ClickHerald("大会使者"_gbk, before);
    Then("the conference menu", [] {
        auto* w = find<Trald_Pop_5>();
        return w && w->visible;
    });
    // The menu's captions and buttons on its panel: a fifth of its box at least differs from the hall.
    Do("drawn over the hall", [before] { EXPECT_GT(Changed(*before, the<Trald_Pop_5>()), 0.2); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(HeraldRoad, TheDuelEventsHeraldOpensItsCharacterChoice) {
    auto before = std::make_shared<std::vector<uint16_t>>();
    ClickHerald("比武使者"_gbk, before);
    Then("the character choice", [] {
        auto* w = find<TEminentFight_SelectNpc>();
        return w && w->visible;
    });
    Do("drawn over the hall", [before] { EXPECT_GT(Changed(*before, the<TEminentFight_SelectNpc>()), 0.5); });
    EXPECT_EQ(Run(), 0);
}

// The conference's schedule menu names the three divisions; the first line opens the tournament window of
// the first division, whose own-schedule entry asks the server (155/3) and draws its answer (169/5 kind 1)
// under the menu in the answer's colour.
TEST_F(HeraldRoad, TheConferencesScheduleLineOpensTheTournamentWhoseAnswerIsDrawn) {
    auto before = std::make_shared<std::vector<uint16_t>>();
    ClickHerald("大会使者"_gbk, before);
    Then("the conference menu", [] {
        auto* w = find<Trald_Pop_5>();
        return w && w->visible && w->mode == 1;
    });
    Do("the menu's picture", [] { HeraldShot("conference_schedule_menu"); });
    // Line 1 lies 45 pixels below the menu's top, its text from 18 pixels in; the press closes the menu,
    // so the release goes where the press went.
    auto line = std::make_shared<std::pair<int32_t, int32_t>>();
    Do("the first division's line", [line] {
        const UiRect r = the<Trald_Pop_5>().ScreenRect();
        *line = {r.left + 40, r.top + 53};
    });
    ClickLive("the first division's line", [line] { return *line; });
    Then("the tournament window", [] {
        auto* w = find<Tzor_WugonRaceForm>();
        return w && w->visible && !find<Trald_Pop_5>();
    });
    Do("the division", [] { EXPECT_EQ(the<Tzor_WugonRaceForm>().division, 1); });
    auto empty = std::make_shared<int32_t>(0);
    Do("the empty answer box", [empty] {
        const UiRect r = the<Tzor_WugonRaceForm>().ScreenRect();
        *empty = Count(0x001F, r.left + 60, r.top + 170, r.left + 300, r.top + 260);
    });
    // The own schedule is the first entry, 80 pixels below the window's top and 60 in.
    ClickLive("the own schedule entry", [] {
        const UiRect r = the<Tzor_WugonRaceForm>().ScreenRect();
        return std::pair{r.left + 70, r.top + 88};
    });
    Then("the answer's lines", [] { return the<Tzor_WugonRaceForm>().Lines.size() >= 4; });
    Do("the answer as the server sent it", [] {
        const std::vector<std::string>& asked = ThePracticeTournaments().log;
        EXPECT_NE(std::find(asked.begin(), asked.end(), "individual query 1"), asked.end());
        const std::vector<std::string>& lines = the<Tzor_WugonRaceForm>().Lines;
        EXPECT_EQ(lines[0], "个人预定赛程"_gbk);
        EXPECT_EQ(lines[1], "对手 rival"_gbk);
        EXPECT_EQ(lines[2], "预计比赛时间"_gbk);
    });
    Then("drawn", [] { return true; });
    Do("the lines in their blue below the menu", [empty] {
        HeraldShot("conference_tournament_schedule");
        const UiRect r = the<Tzor_WugonRaceForm>().ScreenRect();
        EXPECT_EQ(*empty, 0);
        // Four lines of text: hundreds of pixels of the line colour, none above the first line's top.
        EXPECT_GT(Count(0x001F, r.left + 60, r.top + 170, r.left + 300, r.top + 260), 300);
        EXPECT_GT(Count(0x001F, r.left + 60, r.top + 206, r.left + 300, r.top + 260), 100);
    });
    EXPECT_EQ(Run(), 0);
}

// The bride contest opens with its first suitor chosen; the confirm button sends the choice (155/26), the
// notice names the part taken, and the server starts the event battle, whose battlefield replaces the hall;
// when the server ends it the player is back in the hall and paid its reward (169/44).
TEST_F(HeraldRoad, TheDuelEventsConfirmedChoiceTakesThePlayerIntoTheEventBattle) {
    auto before = std::make_shared<std::vector<uint16_t>>();
    ClickHerald("比武使者"_gbk, before);
    Then("the character choice", [] {
        auto* w = find<TEminentFight_SelectNpc>();
        return w && w->visible;
    });
    // A window left over from the last game would be found here too, but outside this game's manager.
    Do("the first suitor chosen", [] {
        EXPECT_TRUE(the<Tzor_MenuHandler>().IsRegistered(&the<TEminentFight_SelectNpc>()));
        EXPECT_EQ(the<TEminentFight_SelectNpc>().eventKind, 1);
        EXPECT_EQ(the<TEminentFight_SelectNpc>().eventValue, 22);
    });
    Then("drawn", [] { return true; });
    Do("the choice's picture", [] { HeraldShot("duel_event_choice"); });
    // The confirm button is the left one of the two under the list; the click closes the window.
    auto button = std::make_shared<std::pair<int32_t, int32_t>>();
    Do("the confirm button", [button] {
        const auto& w = the<TEminentFight_SelectNpc>();
        ASSERT_EQ(w.ChildCount(), 2);
        UiRect r = w.Child(0)->ScreenRect();
        if (const UiRect other = w.Child(1)->ScreenRect(); other.left < r.left) r = other;
        *button = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    });
    ClickLive("the confirm button", [button] { return *button; });
    Then("the window closed", [] { return !find<TEminentFight_SelectNpc>(); });
    Do("the part taken", [] {
        const auto& notes = the<Tzor_NoteForm>().notices;
        EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [](const auto& n) { return n.text == "您扮演 石峻"_gbk; }));
    });
    Then("the event battle", [] { return find<TKesh_Fight>() && Scene() && Scene()->sceneKind == 2; });
    auto settle = std::make_shared<int32_t>(30);
    Then("the battlefield drawn", [settle] { return --*settle <= 0; });
    Do("the battlefield over the hall", [this, before] {
        EXPECT_TRUE(ServerLogged("duel event choice: suitor 22"));
        EXPECT_TRUE(ServerLogged("contest event battle started"));
        HeraldShot("duel_event_battle");
        // Most of the map's part of the screen changed from the hall.
        const platform::PixelView v = platform::BackSurface().View();
        int32_t all = 0, changed = 0;
        for (int32_t y = 0; y < 440; ++y)
            for (int32_t x = 0; x < 740; ++x) {
                ++all;
                changed += v.Row(y)[x] != (*before)[size_t(y) * size_t(v.width) + size_t(x)];
            }
        EXPECT_GT(double(changed) / all, 0.5);
    });
    // The server ends the battle and pays the fighter: back in the hall, the reward's two notices.
    Then("back in the hall", [] { return !find<TKesh_Fight>() && Scene()->sceneKind != 2 && Scene()->sceneNumber == 103 && !Scene()->sceneLoading; });
    Then("the reward", [] {
        const auto& notes = the<Tzor_NoteForm>().notices;
        return std::any_of(notes.begin(), notes.end(), [](const auto& n) { return n.text == "获得奖励金: 5000"_gbk; });
    });
    Do("paid into the bank too", [this] {
        EXPECT_TRUE(ServerLogged("duel event reward sent"));
        const auto& notes = the<Tzor_NoteForm>().notices;
        EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [](const auto& n) { return n.text == "钱庄获得奖励金: 200"_gbk; }));
    });
    auto shown = std::make_shared<int32_t>(25);
    Then("the notices drawn", [shown] { return --*shown <= 0; });
    Do("the reward's picture", [] { HeraldShot("duel_event_reward"); });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
