/*
 * Builds the path finders and the terrain for the game stage and brings the terrain to a new world
 * map on entry. MakeSceneTerrain wraps MakeWorldTerrain and turns a ClientError into a log line.
 * EnterWorldMap needs a terrain object and returns the map's size and the arrival point.
 */
#include "world/world_terrain.h"

#include <string>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "world/vosk_draw.h"

WalkFinders::WalkFinders() {
    for (Tzor_FindPath& f : World) {
        f.SetSize(WorldColumns, WorldRows);
        f.SetMaxPathLength(WorldLongest);
    }
    for (Tzor_FindPath& f : Interior) {
        f.SetSize(InteriorColumns, InteriorRows);
        f.SetMaxPathLength(InteriorLongest);
    }
    for (Tzor_FindDiamondPath& f : Building) {
        f.SetSize(BuildingSize, BuildingSize);
        f.SetMaxPathLength(BuildingLongest);
    }
}

void MakeWorldTerrain() {
    make<WalkFinders>();
    make<TVosk_Draw>().SetPictureBudget(TerrainPictureBudget);
}

void MakeSceneTerrain() {
    try {
        MakeWorldTerrain();
    } catch (const ClientError& e) {
        // Without the component catalogue no world map can be drawn; the game stage still runs, with
        // the path finders and every world map empty and open.
        LogError(std::string("world terrain not made: ") + e.what());
        // The finders were made before the terrain, so they stay usable when only the terrain is
        // dropped.
        destroy<TVosk_Draw>();
    }
}

WorldMapArrival EnterWorldMap(int32_t map, int32_t x, int32_t y) {
    TVosk_Draw& terrain = the<TVosk_Draw>();
    terrain.ReleaseTextures();
    WorldMapArrival a;
    a.Loaded = terrain.LoadMap(std::to_string(map));
    a.Width = terrain.MapWidth() * TVosk_Draw::CellSize;
    a.Height = terrain.MapHeight() * TVosk_Draw::CellSize;
    a.X = x;
    a.Y = y;
    // Must follow LoadMap, since the blocked cells belong to the map just loaded. Pixels are
    // divided down to walk cells first.
    if (terrain.IsCellBlocked(x / TVosk_Draw::WalkCellSize, y / TVosk_Draw::WalkCellSize))
        TVosk_Draw::MoveToArrivalSpot(map, a.X, a.Y);
    return a;
}
