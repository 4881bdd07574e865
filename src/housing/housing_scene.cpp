#include "housing/housing_scene.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "account/zor_dialogs.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "featurewin/npc_services.h"
#include "housing/handlers/house_common.h"
#include "housing/house_draw.h"
#include "housing/hq_editor.h"
#include "housing/hq_interior.h"
#include "housing/hq_siege.h"
#include "housing/mirv_homehandle.h"
#include "housing/rald_house_interior.h"
#include "housing/windows/house_windows.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/interior.h"
#include "world/interior_pass.h"
#include "world/scene_change_effect.h"
#include "world/scene_events/vosk_objects.h"
#include "world/scene_input.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

Tzor_Man* HiOwnMan() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

// The walk grid of an interior engine as the map controller asks it: cells are (column, row).
class EngineBuildingGrid final : public BuildingGrid {
public:
    explicit EngineBuildingGrid(const KCellGrid& grid) : grid_(grid) {}
    const KCellGrid& Grid() const { return grid_; }
    BuildingCell MapPosToCell(int32_t x, int32_t y) const override {
        const InteriorCell c = grid_.MapPosToCell(x, y);
        return {c.col, c.row};
    }
    std::pair<int32_t, int32_t> CellToMapPos(int32_t u, int32_t v) const override {
        const InteriorPoint p = grid_.CellToMapPos(u, v);
        return {p.x, p.y};
    }
    bool IsCellBlocked(int32_t u, int32_t v) const override { return grid_.IsCellBlocked(u, v); }

private:
    const KCellGrid& grid_;
};

int32_t HiSceneMap();

// The engine of the interior shown now; none while the scene has no interior scene of its own (a
// headquarters map drawn as a world map, a house floor without its scene), where the map controller
// keeps to its own ways.
KInteriorEngine* HiEngine(uint8_t kind) {
    const int32_t map = HiSceneMap();
    if (kind == 8)
        if (auto* draw = find<TRALD_KDraw>(); draw && draw->sceneShown && draw->floorMap == map) return draw->engine.get();
    if (kind == 6)
        if (auto* draw = find<TVosk_KDraw>(); draw && draw->sceneShown && draw->map == map) return draw->engine.get();
    return nullptr;
}

// The scene entry of a house floor: the house's data, the floor's records placed again, the scene set
// up, the walk grid rebuilt.
bool HiEnterHouse(int32_t map) {
    auto* draw = find<TRALD_KDraw>();
    auto* building = find<TRALD_KBuildingNPC>();
    auto* home = find<Tmirv_homeHandle>();
    if (home) {
        home->LoadCurrentHouse(map);
        // The house's own event objects take the place of the scene left behind: the set of its style
        // and floor, none for a style outside the table. A set that does not load leaves the house empty.
        if (auto* objects = find<TVosk_objArray>()) {
            const int32_t set = TRALD_KDraw::InteriorSceneOf(home->houseKind, map % 2 != 0);
            try {
                objects->LoadScene(set);
            } catch (const ClientError& e) {
                LogError("house event objects " + std::to_string(set) + ": " + e.what());
            }
        }
    }
    if (!draw || !building) return false;
    const int32_t layout = TRALD_KBuildingNPC::LayoutIndexOf(map);
    if (layout >= 0) building->SelectLayout(layout);
    draw->PlaceFloor(*building, map);
    draw->UpdateModuleFlags();
    if (!draw->SetUpHouseScene(map)) return false;
    building->CommitLayoutCount();
    draw->RebuildBlockingGrid();
    if (!draw->sceneShown) return false;
    SettleOwnInInterior(*draw->engine);
    return true;
}

bool HiEnterHeadquarters(int32_t map) {
    auto* draw = find<TVosk_KDraw>();
    if (!draw || !draw->SetUpHeadquartersScene(map) || !draw->sceneShown) return false;
    SettleOwnInInterior(*draw->engine);
    return true;
}

int32_t HiOwnId() {
    const auto* role = find<Tzor_Role>();
    return role ? role->id : 0;
}

int32_t HiSceneMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

bool HiHouseBuilt(int32_t map) {
    const auto* home = find<Tmirv_homeHandle>();
    return home && map >= 0 && map <= 0xFFFF && home->IsHouseBuilt(static_cast<uint16_t>(map));
}

std::optional<std::string> HiPlayerName(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return std::nullopt;
    const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id));
    if (!p) return std::nullopt;
    return p->name;
}

// The NPC service that shows the player out: the exit in front of the plot's door, on the plot's map.
void HiLeaveHouse() {
    auto* home = find<Tmirv_homeHandle>();
    auto* scene = find<Tzor_SceneCtrl>();
    if (!home || !scene) return;
    const int32_t map = scene->sceneNumber;
    if (map < 23000 || map > 24999) return;
    // An upper floor has no door of its own: the way out is the ground floor's.
    const auto ground = static_cast<uint16_t>(map % 2 == 1 ? map : map - 1);
    try {
        home->HouseMapToPlot(ground);
        home->FindHouseExit(ground);
    } catch (const RangeError&) {
        LogError("leaving house map " + std::to_string(map) + ": no plot has that floor");
        return;
    }
    scene->RequestSceneChange(home->housePlotMap, static_cast<int16_t>(home->exitX), static_cast<uint16_t>(home->exitY),
                              home->exitFacing);
}

void HiDrawLabels(const std::vector<HouseLabel>& labels, platform::Surface& back) {
    auto* font = find<Tzor_Chinese>();
    if (!font) return;
    for (const HouseLabel& l : labels) {
        if (l.text.empty()) continue;
        if (l.large) font->DrawText24ToSurface(l.x, l.y, 0, l.colour, 0, l.wrapWidth, l.lineStep, l.text, back, true);
        else font->DrawTextToSurface(l.x, l.y, 0, l.colour, 0, l.wrapWidth, l.lineStep, l.text, back, true);
    }
}

}  // namespace

bool HousingSceneLoaded(uint8_t kind, int32_t map) {
    auto* home = find<Tmirv_homeHandle>();
    if (home) {
        home->housingMapShown = map / 1000 == 21 || map / 1000 == 22;
        // The attributes window belongs to the house just left.
        if (home->housingMapShown) housewin::CloseHouseAttributes();
    }
    if (kind == 8) return HiEnterHouse(map);
    if (kind == 6) return HiEnterHeadquarters(map);
    return false;
}

void DrawHousingTexts(platform::Surface& back) {
    auto* home = find<Tmirv_homeHandle>();
    auto* map = find<Tzor_MapCtrl>();
    if (!home || !map) return;
    if (home->housingMapShown) {
        HiDrawLabels(home->SoldLabels(map->viewX, map->viewY), back);
        HiDrawLabels(home->Signboards(map->viewX, map->viewY), back);
    }
    if (home->pointedHouseValid) {
        const auto* role = find<Tzor_Role>();
        HiDrawLabels(home->OwnerLabel(map->viewX, map->viewY, role && role->gameMaster != 0, HiPlayerName), back);
    }
    home->pointedHouseValid = false;
    auto* windows = find<Tzor_MenuHandler>();
    // The hovered guardian beast's name, where its figure was drawn this frame.
    if (const auto* beast = windows ? dynamic_cast<const HqBuildingModule*>(windows->UnderPointer()) : nullptr) {
        const HqDrawState& state = TheHqDrawState();
        const hq_siege::BeastLabel& label = state.hoveredBeastLabel;
        auto* font = find<Tzor_Chinese>();
        if (font && label.text && state.hoveredBeastKind == beast->buildingKind && state.hoveredBeastTick == FrameTick) {
            if (label.large) font->DrawText24ToSurface(label.x, label.y, 0, label.colour, 0, 400, 26, *label.text, back, true);
            else font->DrawTextToSurface(label.x, label.y, 0, label.colour, 0, 400, 18, *label.text, back, true);
        }
        return;
    }
    // The hovered furniture's name.
    auto* draw = find<TRALD_KDraw>();
    if (!draw || !windows || CurrentSceneKind() != 8) return;
    const auto* module = dynamic_cast<const HouseFurnitureModule*>(windows->UnderPointer());
    if (!module) return;
    if (const auto label = draw->FurnitureLabelOf(module->record, map->viewX, map->viewY))
        if (auto* font = find<Tzor_Chinese>()) font->DrawTextToSurface(label->x, label->y, 0, 0xFFE0, 0, 300, 20, label->text, back, true);
}

void AttachHousingSession() {
    auto* houses = find<TRALD_KDraw>();
    auto* headquarters = find<TVosk_KDraw>();
    for (KInteriorEngine* engine : {houses ? houses->engine.get() : nullptr, headquarters ? headquarters->engine.get() : nullptr}) {
        if (!engine) continue;
        engine->drawGround = [](int32_t viewX, int32_t viewY) {
            static thread_local std::vector<ElementDrawPoint> points;
            int32_t count = 0;
            if (auto* scene = find<TQuen_SceneHandle>(); scene && scene->loaded) scene->DrawGround(viewX, viewY, points, count);
        };
        engine->ownScreenPos = [](int32_t& x, int32_t& y) {
            const Tzor_Man* own = HiOwnMan();
            const auto* map = find<Tzor_MapCtrl>();
            if (!own || !map) return false;
            x = own->x - map->viewX;
            y = own->y - map->viewY;
            return true;
        };
    }
    // --- the house floor messages on the house drawer ---
    if (auto* draw = find<TRALD_KDraw>()) draw->ownId = HiOwnId;
}

namespace housing_scene {

void CollectStandingPieces(uint8_t kind, int32_t viewX, int32_t viewY, std::vector<InteriorStandingPiece>& out) {
    KInteriorEngine* engine = HiEngine(kind);
    if (!engine) return;
    if (auto* draw = find<TRALD_KDraw>(); kind == 8 && draw) engine->UpperDoorState = draw->upperDoorState;
    // The pointer the pieces' hit test looks under.
    if (const auto* windows = find<Tzor_MenuHandler>()) engine->Grid.SetPointer(windows->pointerX, windows->pointerY);
    static thread_local std::vector<int32_t> list;
    engine->CollectForMapDraw(viewX, viewY, list);
    for (int32_t i : list) {
        const KDrawEntry& e = engine->Draw.Entries[1][static_cast<size_t>(i)];
        out.push_back({i, e.AnchorX, e.SortY});
    }
}

void DrawStandingPiece(uint8_t kind, int32_t viewX, int32_t viewY, int32_t entry) {
    // Headquarters pieces join their walls and show their siege damage.
    if (auto* hq = find<TVosk_KDraw>(); kind == 6 && hq && HiEngine(kind) == hq->engine.get())
        return HqDrawPlacedPiece(*hq, viewX, viewY, 0, false, entry);
    if (KInteriorEngine* engine = HiEngine(kind)) engine->DrawPlacedPiece(viewX, viewY, 0, false, entry);
}

const BuildingGrid* Building(uint8_t kind) {
    static std::unique_ptr<EngineBuildingGrid> house, headquarters;
    KInteriorEngine* engine = HiEngine(kind);
    if (!engine) return nullptr;
    auto& slot = kind == 8 ? house : headquarters;
    if (!slot || &slot->Grid() != &engine->Grid) slot = std::make_unique<EngineBuildingGrid>(engine->Grid);
    return slot.get();
}

bool HouseBuilt(int32_t map) { return HiHouseBuilt(map); }

void SetHouseDoor(int32_t map) {
    auto* home = find<Tmirv_homeHandle>();
    if (!home || map < 23000 || map > 24999 || map % 100 == 0) return;
    home->pointedHouseMap = static_cast<uint16_t>(map);
    home->pointedHouseValid = true;
}

void LeaveHouse() { HiLeaveHouse(); }

bool PressPlot(int32_t x, int32_t y) {
    auto* home = find<Tmirv_homeHandle>();
    if (!home) return false;
    home->ownId = HiOwnId();
    home->plotClickConsumed = false;
    home->PlotMouseDown(x, y, HiSceneMap());
    const bool used = home->plotClickConsumed;
    home->plotClickConsumed = false;
    return used;
}

}  // namespace housing_scene
