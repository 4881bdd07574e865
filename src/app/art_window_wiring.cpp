#include "app/art_window_wiring.h"

#include <string>

#include "base/filelog.h"
#include "handlers/battle_start.h"
#include "handlers/bulletins.h"
#include "handlers/martial.h"

namespace {

void AwwNotBuilt(const char* window, const std::string& step) {
    LogInfo(std::string("window ") + window + ": " + step + " (not built)");
}

}  // namespace

void WireArtAndBattleWindows() {
    SelfCreatedArtHooks& art = TheSelfCreatedArtHooks();
    art.openCreationWindow = [](int32_t mode, int32_t side, const std::string&) {
        AwwNotBuilt("TDask_MainWugon", "open in mode " + std::to_string(mode) + ", side " + std::to_string(side));
    };
    art.openLightChoice = [] { AwwNotBuilt("TDask_LightForm, TDask_BuildLight", "open"); };
    art.lightPreview = [](int32_t owner, int32_t, uint8_t light, const std::string&) {
        AwwNotBuilt("TRALD_EditLight", "light " + std::to_string(light) + " of " + std::to_string(owner));
    };

    BattleStartHooks& battle = TheBattleStartHooks();
    battle.startWeather = [](int32_t kind, int32_t strength) {
        AwwNotBuilt("TB_WeatherManager", "weather " + std::to_string(kind) + " at " + std::to_string(strength));
    };
    battle.makeMovingPicture = [] { AwwNotBuilt("Tmirv_MovingPic", "make"); };

    TheBulletinHooks().openDailyGift = [] { AwwNotBuilt("TDay_Login", "open"); };
}

void UnwireArtAndBattleWindows() {
    SelfCreatedArtHooks& art = TheSelfCreatedArtHooks();
    art.openCreationWindow = nullptr;
    art.openLightChoice = nullptr;
    art.lightPreview = nullptr;
    BattleStartHooks& battle = TheBattleStartHooks();
    battle.startWeather = nullptr;
    battle.makeMovingPicture = nullptr;
    TheBulletinHooks().openDailyGift = nullptr;
}
