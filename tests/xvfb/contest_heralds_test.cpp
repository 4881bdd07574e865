// The contests as a new user reaches them in a real window: through the door into the hall, a click on
// the conference's herald opens the conference menu and a click on the duel event's herald opens the duel
// event's character choice, each drawn where it stands on the screen.
#include "xvfb_road.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "events/windows/rald_pop5.h"
#include "events/windows/tournament_forms.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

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

}  // namespace
