/*
 * Works out what a headquarters map consists of and puts it into the interior engine. The
 * functions in the namespace turn a map number into a scene name, rectangles, walkable cells and
 * fixed pieces, and hold no state. The drawer below them feeds those answers to its engine, which
 * calls back through hooks for the scene, the blocking grid and the fixed pieces. Setting up a
 * place must come first, because the later steps read the map, floor and free rectangle it stores.
 * A running siege changes several answers, so it is asked for anew at each step.
 */
#include "housing/hq_interior.h"

#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "base/hq_ground_plans.h"
#include "housing/house_draw.h"
#include "housing/hq_siege.h"
#include "world/interior.h"

namespace hq_interior {

bool IsOuterGround(int32_t map) { return map >= 9606 && map <= 9613; }

// The siege test comes before the map ranges, so a siege on 9610 still gets the courtyard scene
// "1234". Outer grounds carry no rectangles, since their cells come from the ground plan. Any
// other map yields an empty scene name, which the caller takes as no headquarters.
HqSetup SetupOf(int32_t map, bool siege) {
    constexpr HqCellRect CourtFloor{21, 45, 86, 84}, CourtFree{20, 45, 93, 84};
    if (siege || (map >= 9601 && map <= 9605)) return {"1234", CourtFloor, CourtFree};
    if (IsOuterGround(map)) return {std::to_string(map), std::nullopt, std::nullopt};
    if (map >= 9700 && map <= 9799) return {"1235", HqCellRect{62, 60, 77, 81}, HqCellRect{62, 60, 79, 81}};
    return {};
}

// Order matters to whoever applies the list: obstacles follow the open runs, so a cell in both
// ends up blocked. Ends are inclusive, and a map without a plan gives an empty list.
std::vector<HqCell> GroundPlan(int32_t map) {
    std::vector<HqCell> out;
    const hq_plans::Plan* plan = hq_plans::PlanOf(map);
    if (!plan) return out;
    for (const hq_plans::Run& r : plan->runs)
        for (int32_t c = r.first; c <= r.last; ++c) out.push_back({c, r.row, false});
    for (const hq_plans::Box& b : plan->obstacles)
        for (int32_t r = b.top; r <= b.bottom; ++r)
            for (int32_t c = b.left; c <= b.right; ++c) out.push_back({c, r, true});
    return out;
}

std::vector<HqCell> GatePassages(int32_t map) {
    std::vector<HqCell> out;
    const hq_plans::Plan* plan = hq_plans::PlanOf(map);
    if (!plan) return out;
    for (const hq_plans::Box& b : plan->gateOpen)
        for (int32_t r = b.top; r <= b.bottom; ++r)
            for (int32_t c = b.left; c <= b.right; ++c) out.push_back({c, r, false});
    for (const hq_plans::Box& b : plan->gateClosed)
        for (int32_t r = b.top; r <= b.bottom; ++r)
            for (int32_t c = b.left; c <= b.right; ++c) out.push_back({c, r, true});
    return out;
}

// -1 stands for a map without a plan.
int32_t ColumnLimit(int32_t map) {
    const hq_plans::Plan* plan = hq_plans::PlanOf(map);
    return plan ? plan->columnLimit : -1;
}

// Cells that a gate building keeps open, two rows above its own record cell. Kind 78 at (50, 60)
// opens columns 47 to 50 of row 58, kind 76 only column 50.
std::vector<HqCell> GateCells(uint16_t kind, int32_t col, int32_t row) {
    if (kind == 76) return {{col, row - 2, false}};
    if (kind == 78) return {{col, row - 2, false}, {col - 1, row - 2, false}, {col - 2, row - 2, false}, {col - 3, row - 2, false}};
    return {};
}

std::vector<HqFixedPiece> FixedPieces(int32_t map, bool courtyard) {
    std::vector<HqFixedPiece> out;
    // Both ends count when they fall on the step of five: 45 to 80 gives eight pieces, in rows 45,
    // 50 and so on up to 80.
    auto banners = [&](int32_t col, int32_t first, int32_t last) {
        if (!courtyard) return;
        for (int32_t r = first; r <= last; r += 5) out.push_back({42, col, r});
    };
    // 9611 and 9613 are 9610 and 9609 with their own guardian; 9612 is 9608 with its own.
    const int32_t plan = map == 9611 ? 9610 : map == 9612 ? 9608 : map == 9613 ? 9609 : map;
    // Needed because the switch runs on the shared plan number: map 9611 takes the 9610 case, yet
    // its beast(96) returns 160.
    auto beast = [&](uint16_t usual) -> uint16_t {
        if (map == 9611) return 160;
        if (map == 9612) return 161;
        if (map == 9613) return 162;
        return usual;
    };
    if (map >= 9600 && map <= 9605) {
        banners(90, 45, 80);
        // Indexed by map - 9600, so 9604 gets 97 and 9605 gets 96. Entry 0 is a filler, as 9600
        // has banners but no guardian.
        static constexpr uint16_t guards[6] = {0, 93, 94, 95, 97, 96};
        if (map >= 9601) out.push_back({guards[map - 9600], 32, 64});
        return out;
    }
    switch (plan) {
        case 9606:
            banners(148, 87, 122);
            out.insert(out.end(), {{126, 81, 100}, {93, 83, 102}, {122, 110, 123}, {123, 89, 120}, {124, 78, 106}, {125, 77, 98}});
            break;
        case 9607:
            banners(152, 96, 116);
            out.insert(out.end(), {{127, 82, 101}, {153, 83, 104}, {94, 83, 101}, {128, 146, 121}, {129, 128, 122}, {130, 107, 121}, {131, 86, 121}});
            break;
        case 9608:
            banners(150, 92, 122);
            out.insert(out.end(), {{beast(95), 88, 106}, {133, 117, 125}, {134, 104, 128}, {135, map == 9612 ? 161 : 95, 128}, {136, 84, 123}});
            break;
        case 9609:
            banners(151, 93, 113);
            out.insert(out.end(), {{beast(97), 83, 101}, {137, 143, 118}, {138, 130, 117}, {139, 111, 117}, {140, 92, 117}, {141, 86, 107}, {142, 86, 97}});
            break;
        case 9610:
            banners(146, 96, 116);
            out.insert(out.end(), {{beast(96), 83, 101}, {144, 150, 118}, {145, 140, 118}, {147, 129, 117}, {148, 99, 118}, {149, 92, 117},
                                   {150, 76, 118}, {151, 88, 100}, {152, 114, 119}, {154, 84, 108}});
            break;
        default: break;
    }
    return out;
}

}  // namespace hq_interior

// ---- the headquarters drawer ----

TVosk_KDraw::TVosk_KDraw() : engine(std::make_unique<KInteriorEngine>(InteriorKind::Headquarters)) {
    // Until a scene source is attached, the engine sees this map with scene kind 6 and no battle.
    // The hooks hold a bare pointer to this drawer, so it must stay at its address while the
    // engine can call them.
    engine->Store.scene = [this] { return sceneRef ? sceneRef() : KSceneRef{map, 6, false, 0, 0}; };
    engine->rebuildSceneBlocking = [this] { RebuildBlockingGrid(); };
    engine->placeFixedPieces = [this] { PlaceFixedPieces(); };
}

TVosk_KDraw::~TVosk_KDraw() = default;

void TVosk_KDraw::LoadFiles(const std::string& dataRoot) { engine->Load(dataRoot); }

// Battle kind 12 counts only on battlegrounds 9601 to 9603, while 11, 13 and 15 count anywhere.
// Without a scene source the answer is no.
bool TVosk_KDraw::SiegeRunning() const {
    if (!sceneRef) return false;
    const KSceneRef s = sceneRef();
    if (!s.battleRunning) return false;
    return s.battleKind == 11 || s.battleKind == 13 || s.battleKind == 15 ||
           (s.battleKind == 12 && s.battleground >= 9601 && s.battleground <= 9603);
}

// False means the map has no headquarters setup, though the map number has already changed by
// then. True doesn't promise a visible scene: a failed load is logged, sceneShown stays false and
// the layout is still loaded.
bool TVosk_KDraw::SetUpHeadquartersScene(int32_t newMap) {
    const HqSetup setup = hq_interior::SetupOf(newMap, SiegeRunning());
    map = newMap;
    // Where the setup has no rectangle, the one from the previous place stays in the member.
    if (setup.floor) floor = *setup.floor;
    if (setup.freeRect) freeRect = *setup.freeRect;
    sceneShown = false;
    if (setup.scene.empty()) return false;
    if (auto* scene = find<TQuen_SceneHandle>()) {
        try {
            scene->LoadScene(setup.scene);
            sceneShown = scene->loaded && scene->currentSceneName == setup.scene;
        } catch (const ClientError& e) {
            LogError("headquarters scene " + setup.scene + ": " + e.what());
        }
        if (sceneShown && scene->areaCount > 0) {
            const InteriorArea& a = scene->areas[0];
            engine->Grid.SetSpans(KCellGrid::HeadquartersSpans(a.anchorX, a.anchorY, a.farX, a.farY));
        }
    }
    engine->OverlayColumnLimit = hq_interior::ColumnLimit(map);
    engine->LoadCurrentLayout();
    hq_walls::RefillWallGrid(*engine);
    return true;
}

// Starts from a fully blocked grid and opens or closes cells in layers, where a later write wins.
void TVosk_KDraw::RebuildBlockingGrid() {
    KCellGrid& g = engine->Grid;
    g.BlockAll();
    const bool outer = hq_interior::IsOuterGround(map);
    // On outer grounds freeRect may still belong to the place before, so it must not open anything
    // there.
    if (!outer)
        for (int32_t r = freeRect.top; r <= freeRect.bottom; ++r)
            for (int32_t c = freeRect.left; c <= freeRect.right; ++c) g.SetCellBlocked(c, r, 0);
    for (const HqCell& cell : hq_interior::GroundPlan(map)) g.SetCellBlocked(cell.col, cell.row, cell.blocked ? 1 : 0);
    const bool siege = SiegeRunning();
    if (!siege)
        for (const HqCell& cell : hq_interior::GatePassages(map)) g.SetCellBlocked(cell.col, cell.row, cell.blocked ? 1 : 0);
    const int32_t index = engine->Store.CurrentIndex();
    if (index < 0) return;
    const std::vector<KLayoutRecord>& records = engine->Store.Layout(index);
    for (const KLayoutRecord& r : records) {
        if (r.Kind == 0 || r.Layer != 1) continue;
        // A record's cell is the last column and row of its footprint: column 50 with width 3
        // blocks 48 to 50.
        for (int32_t c = r.Col - r.Width + 1; c <= r.Col; ++c)
            for (int32_t row = r.Row - r.Depth + 1; row <= r.Row; ++row) g.SetCellBlocked(c, row, 1);
    }
    // A second pass, after all footprints, so that no building stored later can close a gate's
    // opening again.
    for (const KLayoutRecord& r : records)
        for (const HqCell& cell : hq_interior::GateCells(r.Kind, r.Col, r.Row)) g.SetCellBlocked(cell.col, cell.row, 0);
}

// Selecting the kind comes first, because the layer, width and depth are read from the current
// piece block it fills. The stored record's index then ties the drawn pieces to that record.
void TVosk_KDraw::PlaceStoredKind(uint16_t kind, uint16_t col, uint16_t row) {
    engine->SelectFurnitureKind(kind);
    const KKindBlock& b = engine->Pieces.Current;
    const int32_t layer = engine->LayerOfKind(kind, b.Class);
    const int32_t at = engine->Store.StoreLayoutRecord(kind, col, row, static_cast<uint8_t>(layer), b.Width, b.Depth);
    engine->AddKindPieces(col, row, static_cast<uint16_t>(at), true);
}

void TVosk_KDraw::PlaceFixedPieces() {
    if (SiegeRunning()) return;
    const int32_t index = engine->Store.CurrentIndex();
    if (index < 0) return;
    // Placing changes the engine's selected kind, so it is remembered here and selected again
    // after the loop.
    const uint16_t kind = engine->Pieces.CurrentKind;
    for (const HqFixedPiece& p : hq_interior::FixedPieces(map, index % 2 == 0))
        PlaceStoredKind(p.kind, static_cast<uint16_t>(p.col), static_cast<uint16_t>(p.row));
    engine->SelectFurnitureKind(kind);
    engine->Store.Count(index) = engine->Store.Count(0);
}

// Replaces the whole layout. The fixed pieces go in again after the clearing, and the blocking
// grid follows them because their records can block cells too.
void TVosk_KDraw::ApplyLayout(const std::vector<Placed>& pieces) {
    engine->ClearLayout();
    for (const Placed& p : pieces) {
        // A kind the catalogue cannot hold is dropped: the rest of the layout still stands.
        if (p.kind == 0 || p.kind > 162) {
            LogError("headquarters layout: kind " + std::to_string(p.kind) + " skipped");
            continue;
        }
        PlaceStoredKind(p.kind, p.col, p.row);
    }
    PlaceFixedPieces();
    RebuildBlockingGrid();
    // The walls of the new layout join with each other, not with those of the layout before.
    hq_walls::RefillWallGrid(*engine);
}
