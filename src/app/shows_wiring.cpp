// Joins the map's fireworks, the wedding show and the flying items to what starts and stops them.
#include "app/shows_wiring.h"

#include <memory>
#include <utility>

#include "base/gbk.h"
#include "base/global.h"
#include "hud/fireworks.h"
#include "hud/zor_commandform.h"
#include "player/item_use_frame.h"
#include "world/shows/dask_letcharfire.h"
#include "world/shows/gush_items.h"
#include "world/shows/show_random.h"
#include "world/zor_mapctrl.h"

namespace {

// Item use: 58424, 37130 and their kin burst at the pointer and then, like 58258 which only arms the
// display, run the 1.5-second show (counter 70).
void ShowsItemFireworks(bool atPointer) {
    auto* map = find<Tzor_MapCtrl>();
    if (!map) return;
    if (atPointer) {
        auto& pointer = Tzor_MapCtrl::Hooks().pointer;
        const auto [x, y] = pointer ? pointer() : std::pair<int32_t, int32_t>{400, 300};
        map->StartFireworks(x, y, 2, 2);
    }
    map->fireworkShowCounter = 70;
    map->fireworkShowOn = 1;
}

// The wedding wish spelled in sparks, in the first free of the ten text-firework slots.
void ShowsWeddingText(int32_t viewX, int32_t viewY) {
    const auto colour = static_cast<uint8_t>(1 + TheShowRandom().Next(6));
    LaunchTextFirework(viewX + 450, viewY + 450, 7, 1, viewX + 400, viewY + 400, colour, "荣谐伉俪百年好合"_gbk);
}

}  // namespace

void WireShows() {
    Tzor_MapCtrl::Hooks().weddingText = ShowsWeddingText;
    Tzor_ItemUse::Hooks().fireworks = ShowsItemFireworks;
}

void AnswerFireworkText(bool ok, const std::string& text) {
    auto* panel = find<Tzor_CommandForm>();
    if (!ok || text.empty() || !panel) return;
    panel->fireworkText = text;
    panel->LaunchFirework(37012, 0, 200);
}

void UnwireShows() {
    Tzor_MapCtrl::Hooks().weddingText = nullptr;
    Tzor_ItemUse::Hooks().fireworks = nullptr;
    TBolk_GushItemMrg::FreeInstance();
}
