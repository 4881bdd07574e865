/*
 * Fills two slots, the contest flag's setter and the region map's mark list, with functions that
 * look up their target at each call. A flag that arrives without a stage controller is dropped,
 * and without a world map window the list is empty.
 */
#include "app/work_notice_wiring.h"

#include <vector>

#include "base/global.h"
#include "sea/windows/vosk_mapform.h"
#include "handlers/work_notice_hooks.h"
#include "hud/bolk_mapform.h"
#include "shell/zor_stagectrl.h"

void WireWorkNotices() {
    auto& hooks = TheWorkNoticeHooks();
    hooks.setContestFlag = [](uint8_t on) {
        if (auto* stage = find<Tzor_StageCtrl>()) stage->contestFlag = on;
    };
    // The region map shows the marks the world map window keeps from message 149.
    TBolk_MapForm::Hooks().serverMarks = [] {
        std::vector<MapPlace> places;
        if (const auto* map = find<TVosk_MapForm>())
            for (size_t i = 0; i < map->markCount; ++i)
                places.push_back({map->marks[i].scene, map->marks[i].x, map->marks[i].y});
        return places;
    };
}

void UnwireWorkNotices() {
    auto& hooks = TheWorkNoticeHooks();
    hooks.setContestFlag = nullptr;
    TBolk_MapForm::Hooks().serverMarks = nullptr;
}
