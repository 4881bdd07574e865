// The battle screen's data-file slots: the event battle's rol\ archives at the set-up, the "Thirteen"
// pictures at the start and the "twelve" sets at the first tick.
#include <string>

#include "base/global.h"
#include "battle/battle_files.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "media/zor_file.h"

void WireBattleFiles() {
    BattleScreenHooks& screen = TheBattleScreenHooks();
    screen.loadEventScene = [](int32_t ground, bool sceneOnly) {
        auto* fight = find<TKesh_Fight>();
        if (!fight) return;
        const std::string path = DataRoot() + "rol\\" + std::to_string(ground) + ".xxx";
        if (sceneOnly)
            battlefiles::LoadEventScene(BattleScreen(), path);
        else
            battlefiles::LoadEventBattle(BattleScreen(), *fight, path);
    };
    screen.loadThirteenPictures = [](TKesh& s) { battlefiles::LoadThirteenPictures(s); };
    screen.loadTwelvePictures = [](TKesh& s) {
        const auto* fight = find<TKesh_Fight>();
        battlefiles::LoadTwelvePictures(s, fight ? fight->setup.mode : s.battleKind, fight ? fight->setup.battleNumber : 0);
    };
}
