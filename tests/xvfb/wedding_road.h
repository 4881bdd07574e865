#pragma once
// The way to a wedding booking in the real window, shared by the roads that start from one: through the
// door into the hall, a click on the matchmaker 红娘 opens her calendar, and a free slot with its deposit
// confirmed and OK books it.
#include "xvfb_road.h"

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "devserver/practice_wedding.h"
#include "shell/zor_gameset.h"
#include "society/windows/dask_bookwedding.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_scene.h"

namespace wedroad {

// The practice server's wedding book lives as long as the process: each road starts from an empty one,
// or an earlier road's booking holds the slot and the booker.
inline void EmptyBook() { ThePracticeWedding() = PracticeWedding{}; }

// The start scene's door into the hall, on the screen.
inline std::pair<int32_t, int32_t> Door() {
    const TVosk_Object& o = the<TVosk_objArray>().At(0);
    const auto* map = find<Tzor_MapCtrl>();
    const int32_t x = o.x * 48 + 24, y = o.y * 48 + 24;
    return map ? std::pair{x - map->viewX, y - map->viewY} : std::pair{x, y};
}

// Until the matchmaker's calendar shows for booking.
inline void ToTheCalendar(XvfbRoad& r) {
    r.maxFrames = 6000;
    r.InGame();
    r.Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
    r.ClickLive("the door", Door);
    r.Then("the hall's matchmaker", [] {
        const auto* scene = find<Tzor_SceneCtrl>();
        const Tzor_NPC* m = XvfbRoad::NpcNamed("红娘"_gbk);
        return scene && scene->sceneNumber == 103 && !scene->sceneLoading && m && m->FShown;
    });
    r.ClickLive("the matchmaker", [] { return XvfbRoad::NpcLabel("红娘"_gbk); });
    r.Then("the calendar open for booking", [] {
        const auto* w = find<TDask_BookWedding>();
        return w && w->visible;
    });
}

// A free slot of the fourth day (the calendar at (30, 100)), its deposit confirmed, then OK.
inline void Book(XvfbRoad& r) {
    r.Click("a slot of the fourth day", 30 + 104 + 72 * 3 + 10, 100 + 124 + 42 * 2 + 10);
    r.Then("the deposit asked", [] {
        const auto* ask = find<Tzor_OKCancelForm>();
        return ask && ask->visible;
    });
    r.Click("the deposit's OK", 300 + 30 + 24, 200 + 89 + 10);
    r.Click("the calendar's OK", 30 + 285 + 28, 100 + 303 + 15);
    r.Then("the booking taken", [&r] { return r.ServerLogged(": booked, deposit taken"); });
}

}  // namespace wedroad
