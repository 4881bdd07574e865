#pragma once
// The practice hall 103 the road tests walk into, and the wolf that waits in it.
#include <cstdint>
#include <vector>

#include "base/global.h"
#include "support/wsg_writer.h"
#include "world/monsters.h"
#include "world/zor_scene.h"

namespace fixtures {

// A 15 x 30-cell hall on the background 9103; callers add their own blocked cells and elements.
inline WsgSceneSpec PracticeHallSpec() {
    WsgSceneSpec hall;
    hall.background = "9103";
    hall.columns = 15;
    hall.rows = 30;
    hall.pixelWidth = 300;
    hall.pixelHeight = 600;
    return hall;
}

// The hall's one monster, kind 1000 at cell (7, 12), always free to act.
inline void ArmHallWolf() {
    HunterHooks& h = Tzor_HunterManager::Hooks();
    h.canHappen = [](int32_t) { return true; };
    h.sceneEntries = [] {
        auto* scene = find<Tzor_SceneCtrl>();
        if (!scene || scene->sceneNumber != 103) return std::vector<HunterEntry>{};
        HunterEntry e;
        e.kind = 1000;
        e.cellX = 7;
        e.cellY = 12;
        e.timeBytes[4] = 255;
        return std::vector<HunterEntry>{e};
    };
}

inline void DisarmHallWolf() {
    HunterHooks& h = Tzor_HunterManager::Hooks();
    h.canHappen = nullptr;
    h.sceneEntries = nullptr;
}

}  // namespace fixtures
