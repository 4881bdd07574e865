#include "sea/sea_deck.h"

#include <string>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "sea/dask_boatmanager.h"
#include "ui/zor_cursor.h"
#include "world/children/child_manager.h"
#include "world/interior.h"
#include "world/map_drawlist.h"
#include "world/vosk_draw.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

SeaDeckHooks& TheSeaDeckHooks() {
    static SeaDeckHooks hooks;
    return hooks;
}

bool IsSeaDeckScene(int32_t map) { return map == 9902 || map == 9903; }

namespace {

Tzor_Man* DeckOwnMan() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

// The size the map had under the deck, for going back to it when the terrain gives none.
struct DeckSeaSize {
    int32_t width = 0, height = 0;
};
DeckSeaSize& SeaSizeUnderDeck() {
    static DeckSeaSize size;
    return size;
}

bool DeckSceneLoaded(const TQuen_SceneHandle& scene) {
    return scene.loaded && (scene.currentSceneName == "9902" || scene.currentSceneName == "9903");
}

}  // namespace

bool LoadSeaSceneAsWorld(int32_t map) {
    auto* scene = find<TQuen_SceneHandle>();
    auto* view = find<Tzor_MapCtrl>();
    if (!scene || !view || !IsSeaDeckScene(map)) return false;
    try {
        scene->LoadScene(std::to_string(map));
    } catch (const ClientError& e) {
        LogError("deck scene " + std::to_string(map) + ": " + e.what());
        return false;
    }
    if (!DeckSceneLoaded(*scene) || scene->currentSceneName != std::to_string(map)) {
        LogError("deck scene " + std::to_string(map) + " is not in the scene archives");
        return false;
    }
    const int32_t w = scene->pixelWidth, h = scene->pixelHeight;
    if (view->mapWidth != w || view->mapHeight != h) SeaSizeUnderDeck() = {view->mapWidth, view->mapHeight};
    Tzor_Man* own = DeckOwnMan();
    if (own) {
        // The own character's deck place; coming from the sea view it holds no deck point yet and
        // starts from the middle of the deck.
        int32_t x = own->displayX, y = own->displayY;
        if (x <= 0 || y <= 0 || x >= w - 1 || y >= h - 1) {
            x = w / 2;
            y = h / 2;
        }
        scene->FindFreePoint(x, y);
        own->displayX = own->startX = x;
        own->displayY = own->startY = y;
        own->action = Tzor_Man::Standing;
    }
    view->SetMapSize(w, h);
    if (own) view->CenterOn(own->displayX, own->displayY);
    else view->CenterOn(w / 2, h / 2);
    return true;
}

bool SeaDeckShown() {
    const auto* boats = find<TDask_BoatManager>();
    const auto* scene = find<TQuen_SceneHandle>();
    return boats && boats->onDeck && scene && DeckSceneLoaded(*scene);
}

void AddDeckFigures(MapDrawList& list, int32_t viewX, int32_t viewY) {
    const auto* men = find<Tzor_ManManager>();
    const auto* boats = find<TDask_BoatManager>();
    if (!men || !boats) return;
    const Tzor_Man* own = men->OwnCharacter();
    const auto* kids = find<TDask_ChildManager>();
    // Figures are drawn upwards from their feet: the area reaches below the screen, not above it.
    const int32_t left = viewX - 60, right = viewX + 860, top = viewY, bottom = viewY + 660;
    for (int32_t i = 0; i < men->UsedCount(); ++i) {
        Tzor_Man* m = men->GetMan(i);
        if (!m || !m->shown) continue;
        const bool aboard = m == own || (boats->boardedShipId != 0 && m->ship == boats->boardedShipId);
        if (!aboard) continue;
        if (m->displayX < left || m->displayX >= right || m->displayY < top || m->displayY >= bottom) continue;
        list.Add(MapDrawKind::Man, m, 0, m->displayX, m->displayY);
        // The child sitting with it aboard stands in the list by its boat place.
        if (kids) kids->AddToSeaDrawList(m->id, list);
    }
}

void ShowSeaUnderDeck() {
    auto* view = find<Tzor_MapCtrl>();
    if (!view) return;
    const auto* terrain = find<TVosk_Draw>();
    if (terrain && terrain->MapWidth() > 0)
        view->SetMapSize(terrain->MapWidth() * TVosk_Draw::CellSize, terrain->MapHeight() * TVosk_Draw::CellSize);
    else if (SeaSizeUnderDeck().width > 0)
        view->SetMapSize(SeaSizeUnderDeck().width, SeaSizeUnderDeck().height);
    const auto* boats = find<TDask_BoatManager>();
    if (boats && boats->boardedShip) {
        view->CenterOn(boats->boardedShip->x, boats->boardedShip->y);
    } else if (const Tzor_Man* own = DeckOwnMan()) {
        view->CenterOn(own->x, own->y);
    }
}

void EnterSeaDeck(int32_t deck) {
    auto* boats = find<TDask_BoatManager>();
    if (!boats) return;
    auto* men = find<Tzor_ManManager>();
    // The own character stands aboard the boarded ship: its figure is drawn at its deck place.
    if (Tzor_Man* own = men ? men->OwnCharacter() : nullptr; own && own->ship == 0) own->ship = boats->boardedShipId;
    if (!LoadSeaSceneAsWorld(deck)) {
        // No deck to stand on: the player stays in the sea view.
        boats->onDeck = false;
        ShowSeaUnderDeck();
        return;
    }
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(11);
    if (auto& show = TheSeaDeckHooks().showCartButton; show) show();
}
