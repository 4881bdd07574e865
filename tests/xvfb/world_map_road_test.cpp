// The world map in a real window: Ctrl+M shows it over the scene, the practice server answers with its
// marks, the own marker blinks where the character stands, the arrows page the view and a key closes it.
#include "xvfb_road.h"

#include <memory>
#include <optional>
#include <utility>

#include "sea/windows/vosk_mapform.h"
#include "sea/windows/world_map_markers.h"
#include "platform/surface.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

TVosk_MapForm* ShownMap() {
    auto* map = find<TVosk_MapForm>();
    return map && map->visible ? map : nullptr;
}

// Where the own marker's middle lies on the screen now, nothing when it is off the view.
std::optional<std::pair<int32_t, int32_t>> OwnMarkerOnScreen() {
    auto* map = ShownMap();
    const auto* men = find<Tzor_ManManager>();
    const auto* scene = find<Tzor_SceneCtrl>();
    if (!map || !men || !scene) return std::nullopt;
    const Tzor_Man* own = men->OwnCharacter();
    if (!own) return std::nullopt;
    const int32_t ownMap = own->mapNumber != 0 ? own->mapNumber : scene->sceneNumber;
    const auto p = worldmap::OwnMarkerPoint(scene->sceneKind, ownMap, own->GetX(), own->GetY());
    if (!p) return std::nullopt;
    const UiPoint o = map->ViewOffset();
    const int32_t x = p->x - o.x + 6, y = p->y - o.y + 6;
    if (x < 0 || y < 0 || x >= 800 || y >= 600) return std::nullopt;
    return std::pair{x, y};
}

uint16_t ScreenPixel(int32_t x, int32_t y) { return platform::BackSurface().View().Row(y)[x]; }

TEST_F(XvfbRoad, CtrlMShowsTheWorldMapWithTheOwnMarkerAndTheArrowsPageIt) {
    InGame();
    Do("ctrl down", [] { HoldKeys(KMOD_LCTRL); });
    Do("ctrl+m", [] { PushKey(SDLK_m); });
    Then("the world map shown", [] { return ShownMap() != nullptr; });
    Do("ctrl up", [] { HoldKeys(KMOD_NONE); });
    Then("the server sent its marks", [this] { return ServerLogged("world map: "); });
    Then("the marks arrived", [] { return ShownMap() && ShownMap()->markCount >= 1; });
    // The start map 1000 is the east of the world picture: the view follows it to the first column.
    Then("the view follows the own region", [] { return ShownMap() && ShownMap()->pageColumn == 1 && !ShownMap()->pageFlag; });
    // The marker blinks: its middle differs between a frame that drew it and one that did not.
    auto shown = std::make_shared<uint16_t>(0);
    Then("a frame with the marker", [shown] {
        const auto at = OwnMarkerOnScreen();
        if (!at || ShownMap()->blink != 1) return false;
        *shown = ScreenPixel(at->first, at->second);
        return true;
    });
    Then("a frame without it", [shown] {
        const auto at = OwnMarkerOnScreen();
        return at && ShownMap()->blink == 0 && ScreenPixel(at->first, at->second) != *shown;
    });
    Click("the right arrow", 750 + 12, 270 + 12);
    Then("the view moved east", [] { return ShownMap() && ShownMap()->pageColumn == 2 && ShownMap()->pageFlag; });
    Click("the up arrow", 750 + 12, 240 + 12);
    Then("the view moved north", [] { return ShownMap() && ShownMap()->pageRow == -1; });
    Click("the left arrow", 25 + 12, 270 + 12);  // blocked at (2, -1)
    Do("a key closes it", [] {
        EXPECT_EQ(ShownMap()->pageColumn, 2);
        PushKey(SDLK_SPACE);
    });
    Then("the world map hidden", [] { return ShownMap() == nullptr; });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
