#pragma once
// The headquarters interiors: which scene a courtyard, hall or outer ground shows, its floor rectangles,
// the ground plans of the outer grounds 9606..9613 (runs of free cells, obstacles blocked again, the gate
// passages opened outside battles), the gates that open in front of stone and wooden gates, and the
// fixed pieces every headquarters of a number carries. Pure rules; the headquarters engine applies them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KInteriorEngine;
struct KSceneRef;

struct HqCellRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // columns and rows, inclusive
    bool operator==(const HqCellRect&) const = default;
};

struct HqSetup {
    std::string scene;                  // empty: no scene is loaded
    std::optional<HqCellRect> floor;    // nullopt: the rectangles stay as they were
    std::optional<HqCellRect> freeRect;
};

// A cell freed (blocked false) or blocked (true), in the order applied.
struct HqCell {
    int32_t col = 0, row = 0;
    bool blocked = false;
    bool operator==(const HqCell&) const = default;
};

// A piece every headquarters of the map carries: kind at (col, row).
struct HqFixedPiece {
    uint16_t kind = 0;
    int32_t col = 0, row = 0;
    bool operator==(const HqFixedPiece&) const = default;
};

namespace hq_interior {

bool IsOuterGround(int32_t map);
HqSetup SetupOf(int32_t map, bool siege);
// The ground plan of an outer ground: the runs it frees, then the obstacles it blocks again. Empty for
// other maps.
std::vector<HqCell> GroundPlan(int32_t map);
// The gate passages of an outer ground, opened outside battles.
std::vector<HqCell> GatePassages(int32_t map);
// The column at or beyond which no building stands on an outer ground; -1 for other maps.
int32_t ColumnLimit(int32_t map);
// The cells a gate of `kind` at (col, row) opens: kind 76 one, kind 78 four; none for other kinds.
std::vector<HqCell> GateCells(uint16_t kind, int32_t col, int32_t row);
// The banners (only on courtyard layouts: an even layout index) and the pieces of the map.
std::vector<HqFixedPiece> FixedPieces(int32_t map, bool courtyardLayout);

}  // namespace hq_interior

// The headquarters drawer: the headquarters interior engine and the scene set-up of courtyards, halls
// and outer grounds.
class TVosk_KDraw {
public:
    TVosk_KDraw();
    ~TVosk_KDraw();
    TVosk_KDraw(const TVosk_KDraw&) = delete;
    TVosk_KDraw& operator=(const TVosk_KDraw&) = delete;

    void LoadFiles(const std::string& dataRoot);
    // The scene, rectangles and spans of map `map`, then the layout placed (with its fixed pieces) and
    // the walk grid rebuilt. False when the map has no headquarters scene (nothing loaded).
    bool SetUpHeadquartersScene(int32_t map);
    // Every cell blocked, the floor freed (not on the outer grounds), the ground plan, the gate passages
    // outside battles, the standing buildings, then the cells in front of the gates.
    void RebuildBlockingGrid();
    // The banners and the map's own pieces, stored in the current layout; the current count follows
    // layout 0's.
    void PlaceFixedPieces();
    // The server's layout of the current headquarters (kind, column, row per building).
    struct Placed {
        uint16_t kind = 0;
        uint16_t col = 0, row = 0;
    };
    void ApplyLayout(const std::vector<Placed>& pieces);
    // Selects the kind and stores it at (col, row) with its pieces.
    void PlaceStoredKind(uint16_t kind, uint16_t col, uint16_t row);
    bool SiegeRunning() const;

    std::unique_ptr<KInteriorEngine> engine;
    int32_t map = 0;
    HqCellRect floor{}, freeRect{};
    // The map's scene was found and loaded: the engine draws and walks this headquarters.
    bool sceneShown = false;
    // Where the store stands (the map, and a siege battle when one runs); empty: `map`, no battle.
    std::function<KSceneRef()> sceneRef;
};
