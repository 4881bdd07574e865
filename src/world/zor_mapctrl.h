#pragma once
// The map controller: the 800 x 600 view onto the scene, kept on the own character, and the walk grid
// around a point that places followers, wandering figures and formation members on free cells.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>
#include "base/hook.h"

#include "world/map_drawlist.h"
#include "world/shows/fireworks_show.h"
#include "world/shows/wedding_show.h"

namespace platform {
class Surface;
}
class Tzor_ManManager;
class TVosk_Draw;

// Whether the walk cell of the scene kind is blocked: 16-pixel cells of the world map (kind 0), 20-pixel
// cells of an interior (kind 1). Other kinds have no walk cells and answer false. Without a loaded
// terrain nothing is blocked.
bool IsWalkCellBlocked(uint8_t kind, int32_t column, int32_t row);
// 16 on a world map, 20 in an interior, 0 elsewhere.
int32_t WalkCellSize(uint8_t kind);
// The scene controller's kind, 0 without one.
uint8_t CurrentSceneKind();

// The diamond cells of a building interior: a house (scene kind 8) or an organisation headquarters
// (kind 6). A cell is the pair (u, v) MapPosToCell gives, and the other operations take it in the same
// order. The housing subsystem owns the buildings and hands the scene's one to the map controller.
struct BuildingCell {
    int32_t u = 0, v = 0;
    bool operator==(const BuildingCell&) const = default;
};
class BuildingGrid {
public:
    virtual ~BuildingGrid() = default;
    virtual BuildingCell MapPosToCell(int32_t x, int32_t y) const = 0;
    // The cell's reference point; one step along u or v moves it 48 pixels across and 16 down.
    virtual std::pair<int32_t, int32_t> CellToMapPos(int32_t u, int32_t v) const = 0;
    // A cell outside the building's grid is blocked.
    virtual bool IsCellBlocked(int32_t u, int32_t v) const = 0;
    bool IsBlockedAtMapPos(int32_t x, int32_t y) const {
        const BuildingCell c = MapPosToCell(x, y);
        return IsCellBlocked(c.u, c.v);
    }
    std::pair<int32_t, int32_t> SnapToCellCentre(int32_t x, int32_t y) const {
        const BuildingCell c = MapPosToCell(x, y);
        return CellToMapPos(c.u, c.v);
    }
};
// The building of the current scene kind (6 or 8), null elsewhere or while none is loaded.
const BuildingGrid* CurrentBuilding();

// What the controller needs from above it; app/ fills them. Interiors answer through `interiorBlocked`
// (row, column) until their own scene files are read here.
struct MapCtrlHooks {
    Hook<std::pair<int32_t, int32_t>()> pointer{"MapCtrlHooks.pointer"};  // the pointer's screen position
    Hook<bool(int32_t row, int32_t column)> interiorBlocked{"MapCtrlHooks.interiorBlocked"};
    // The Ctrl key is held (ground items on top, ships last).
    Hook<bool()> ctrlKeyHeld{"MapCtrlHooks.ctrlKeyHeld"};
    // --- wedding show ---
    // The wedding wish as a text firework, for the view at (viewX, viewY); dropped when all ten fly.
    Hook<void(int32_t viewX, int32_t viewY)> weddingText{"MapCtrlHooks.weddingText"};
};

class Tzor_MapCtrl {
public:
    static constexpr int32_t ViewWidth = 800, ViewHeight = 600;
    static constexpr int32_t GridSize = 101;
    static constexpr int16_t Free = 0, Terrain = -1, Occupied = -2, Reserved = -3;

    static MapCtrlHooks& Hooks();

    int32_t viewX = 0, viewY = 0;   // map point of the screen's top-left corner
    uint8_t scrollDirection = 0;    // the arrow-key scroll request: 0 none, 1 down, 2 right, 3 up, 4 left
    bool followViewOption = false;  // keep the character's screen position instead of centring it
    int32_t mapWidth = 0, mapHeight = 0;
    int32_t viewMinX = 0, viewMaxX = 0, viewMinY = 0, viewMaxY = 0;
    float focusX = 0, focusY = 0;
    uint32_t focusTick = 0;

    int32_t gridOriginColumn = 0, gridOriginRow = 0;
    int32_t foundColumn = 0, foundRow = 0, foundCount = 0;

    // --- fireworks and the wedding show ---
    // A starter sets the counter (0: a full show of 75 steps of 300 ms; 65 and 70: 3 and 1.5 seconds;
    // 75 or more: no launches, running bursts finish), the on flag and optionally the first-launch flag
    // and the theme (1..3 themed, anything else the celebration show).
    int16_t fireworkShowCounter = 0;
    uint8_t fireworkShowOn = 0, fireworkFirstLaunch = 0, fireworkTheme = 0;
    uint32_t lastLaunchStepTick = 0;
    uint8_t weddingShowOn = 0;
    FireworkBursts fireworkSlots;
    WeddingBanner wedding;
    // One burst in the first free slot at a screen point (colour and burst kinds 1..5).
    void StartFireworks(int32_t x, int32_t y, uint8_t colourKind, uint8_t burstKind);
    void UpdateFireworks();
    void DrawFireworks(platform::Surface& back);
    void LaunchRandomFirework();
    void LaunchThemedFirework(uint8_t theme);
    void ResetWeddingBanner();
    void DrawWeddingBanner(platform::Surface& back);
    void LaunchWeddingText();
    // The show step and the bursts, the sky lanterns' wishes, the money shower and the wedding show, over
    // the map's labels.
    void DrawShows(platform::Surface& back);
    // Whether a show is on that steps as it is drawn (the show's launches, the falling gifts, the wedding's
    // phases): the overlays of such a frame must be drawn once, or the show would step twice.
    bool ShowsStepWhenDrawn() const;
    // The celebration show from a step (0 a full show with its fixed first burst, 65 and 70 shorter
    // ones); `wedding` also starts the wedding show.
    void StartCelebration(int32_t step, bool wedding);

    void SetMapSize(int32_t width, int32_t height) {
        mapWidth = width;
        mapHeight = height;
    }
    void CenterOn(int32_t x, int32_t y);
    void FollowView(int32_t x, int32_t y);
    void SetFocusPoint(int32_t x, int32_t y);

    void BuildWalkGridAroundOwn();
    void BuildWalkGridAt(int32_t originColumn, int32_t originRow);
    void FindFreeCellOnRing(int32_t column, int32_t row, int32_t radius);
    bool FindFreeCellNear(uint16_t& x, uint16_t& y, int32_t rings);
    // A point whose cell lies outside the grid as last built is left unchanged.
    void ReserveCellNear(uint16_t& x, uint16_t& y, int32_t rings);
    void SnapToFreeWorldCell(int32_t& x, int32_t& y) const;

    // ---- inside a building (scene kinds 6 and 8), on its own cells; all false without a building ----
    // Keeps the point when it can be reached from the second point within six steps; otherwise moves it
    // to the reached cell nearest to it (keeping its offset in the cell). False when the points lie more
    // than five cells apart on an axis or nothing was reached: the caller snaps by itself.
    bool KeepReachableInBuilding(uint16_t& x, uint16_t& y, uint16_t fromX, uint16_t fromY) const;
    // Whether the goal cell can be walked to from the start cell inside a 28 x 28 window around both.
    bool CanReachInBuilding(int32_t sv, int32_t su, int32_t gv, int32_t gu) const;
    // A point on a blocked cell moves to the nearest free one of its eight neighbours; otherwise it stays.
    void WalkToFreeNeighbour(int32_t& x, int32_t& y) const;
    static int32_t CellDistance(int32_t a1, int32_t b1, int32_t a2, int32_t b2) {
        return (a1 > a2 ? a1 - a2 : a2 - a1) + (b1 > b2 ? b1 - b2 : b2 - b1);
    }

    // Grid offsets 0..100; outside reads as blocked.
    int16_t GridAt(int32_t column, int32_t row) const;

    // ---- the frame's draw passes ----
    // Builds the depth-sorted list for the scene kind and draws it into the scene picture, ground first.
    void DrawMap(uint8_t kind);
    // The world map's pass while the own character stands on its ship's deck: the deck scene and crew.
    void DrawShipDeck();
    // The world map's pass while the own character rides a scheduled vehicle: the vehicle's inside scene
    // and riders with the view origin (x, y).
    void DrawTravelView(int32_t x, int32_t y);
    // True when DrawMap(kind) starts with the world map's ground, which clears what its tiles leave
    // uncovered: the scene picture need not be cleared before it.
    bool GroundClearsScene(uint8_t kind) const { return ShownTerrain(kind) != nullptr; }
    // Speech lines and labels over every figure, on the back surface.
    void DrawOverlays(platform::Surface& back);
    // The label or highlight of the object under the pointer, drawn once more by that object's own
    // drawing after every other overlay, so that the hovered name is always on top.
    void DrawHoverHighlight(platform::Surface& back);
    // Right after the overlays: the fight mark of every listed character.
    void DrawCharacterTopEffects(platform::Surface& back);
    // The rockets and the text fireworks at the view, over every overlay, the hovered name and the shots.
    void DrawParticles(platform::Surface& back);
    MapDrawList drawList;

private:
    // The world map's terrain where DrawMap(kind) draws it (not on a ship's deck or inside a vehicle).
    TVosk_Draw* ShownTerrain(uint8_t kind) const;
    // The pass over the ground of the world map (0), the sea-base editor's map (12), an interior (1) or a
    // building (6, 8).
    void DrawScenePass(uint8_t kind);
    // A character, follower or child entry, drawn with the view origin (vx, vy).
    void DrawFigureEntry(const MapDrawItem& e, uint8_t kind, int32_t vx, int32_t vy);
    void FillGrid(int32_t originColumn, int32_t originRow, int32_t skipId);
    std::array<int16_t, GridSize * GridSize> walkGrid_{};
};

// The scene's characters that stand in the view's draw area, on the own character's map.
void AddVisibleMen(const Tzor_ManManager& men, MapDrawList& list, uint8_t kind, int32_t viewX, int32_t viewY);
