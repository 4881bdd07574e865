#pragma once
// What the game session makes of the terrain when the game stage begins, and what the scene controller
// asks of it on every entry to a world map. These hold no state of their own.
#include <array>
#include <cstdint>

#include "world/zor_findpath.h"

// The eight path finders the walking features share, sized once for the game stage.
struct WalkFinders {
    static constexpr int32_t WorldColumns = 51, WorldRows = 39, WorldLongest = 360;           // 16-pixel cells
    static constexpr int32_t InteriorColumns = 41, InteriorRows = 31, InteriorLongest = 288;  // 20-pixel cells
    static constexpr int32_t BuildingSize = 28, BuildingLongest = 224;                       // building cells

    WalkFinders();
    std::array<Tzor_FindPath, 3> World;
    std::array<Tzor_FindPath, 3> Interior;
    std::array<Tzor_FindDiamondPath, 2> Building;
};

// The component picture budget the terrain gets when it is made.
inline constexpr int32_t TerrainPictureBudget = 3145728;

// Makes the path finders, then the terrain (which reads the component catalogue: InOutError when it is
// missing) with its picture budget. The game session frees both in its own order.
void MakeWorldTerrain();
// The game session's making of both: a data folder without the catalogue is logged and leaves the
// finders with no terrain (world maps then read as open ground).
void MakeSceneTerrain();

struct WorldMapArrival {
    bool Loaded = false;      // false: the map was refused and an empty map stands in
    int32_t Width = 0;        // map size in pixels, for the map controller's view
    int32_t Height = 0;
    int32_t X = 0, Y = 0;     // where the own character arrives
};
// A world map's entry: the previous textures go, the map is loaded by its number, and an arrival point
// whose walk cell is blocked moves to its area's arrival spot (on the six big world maps).
WorldMapArrival EnterWorldMap(int32_t map, int32_t x, int32_t y);
