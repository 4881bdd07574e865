// The weather's callers and the sky lanterns' option: the battle end, interior loads, scene
// changes and scene effects, the server's announced weather and lightning, the catch games' end.
#include "app/weather_wiring.h"

#include <functional>
#include <string>

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "handlers/training_owl_messages.h"
#include "hud/b_jpganim.h"
#include "hud/zor_commandform_combat.h"
#include "player/zor_role.h"
#include "world/interior.h"
#include "world/scene_change_effect.h"
#include "world/shows/weather.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// The item that brings the snow of the ice caves 10804..10852.
constexpr uint16_t SnowCaveItem = 60547;

int32_t OwnMap() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->mapNumber : 0;
}

}  // namespace

void SceneWeatherFollowsMap(int32_t map) {
    const WeatherState& server = TheWeatherState();
    WeatherFollowScene(map, server.kind, server.strength);
}

void WireWeather() {
    BattleStateHooks& state = TheBattleStateHooks();
    state.setWeatherOff = [](bool on) {
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->serverWeatherFlag = on;
    };
    state.mapWeather = [] { UpdateMapWeather(OwnMap()); };
    TQuen_SceneHandle::Hooks().mapWeather = [] {
        const auto* role = find<Tzor_Role>();
        InteriorSceneWeather(OwnMap(), role && role->CompareItemCount(SnowCaveItem, 0, 1));
    };
    TheSceneChangeEffectHooks().prepareWeather = [](int32_t target) { SceneWeatherFollowsMap(target); };
    // The self-castration cut-scene plays before the information window the panel would open.
    combatcommands::Services().openWindow.Register("castration animation", [] {
        TB_JPGAnim::Open(0).finished = [] { combatcommands::Services().openWindow("castration information"); };
    });
}

void UnwireWeather() {
    TheBattleStateHooks().setWeatherOff = nullptr;
    TheBattleStateHooks().mapWeather = nullptr;
    TQuen_SceneHandle::Hooks().mapWeather = nullptr;
    TheSceneChangeEffectHooks().prepareWeather = nullptr;
    combatcommands::Services().openWindow.Unregister("castration animation");
}
