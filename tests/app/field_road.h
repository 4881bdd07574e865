#pragma once
// The road of the practice server's battlefield stream: the replay road with the battleground its
// mode-1 and mode-6 battles read (scene 10, layers 5 and 6 for battles 1005 and 1006), whose start lines
// let a unit and a cart that join with no cell of their own find one.
#include <gtest/gtest.h>

#include "replay_road.h"

#include <cstdint>
#include <string>
#include <vector>

#include "support/mrg_writer.h"
#include "support/wsg_writer.h"

namespace fieldroad {

inline constexpr uint16_t Hall = 103, X = 150, Y = 300;
// A 21-cell square field: camp 1's start line on row 3, camp 2's on row 17, columns 4 to 7.
inline constexpr int32_t Side = 21, OwnLine = 3, OtherLine = 17, FirstColumn = 4, LastColumn = 7;

inline fixtures::WsgAreaSpec Battleground() {
    fixtures::WsgAreaSpec area;
    area.farX = 220;
    area.farY = 220;
    area.size = Side;
    area.cells.assign(Side * Side * 4, 0);
    for (int32_t c = 0; c < Side; ++c)
        for (int32_t r = 0; r < Side; ++r) {
            const size_t at = static_cast<size_t>(c * Side + r) * 4;  // column-outer
            area.cells[at] = 1;                                       // usable
            if (c >= FirstColumn && c <= LastColumn && (r == OwnLine || r == OtherLine))
                area.cells[at + 1] = r == OwnLine ? 1 : 2;
        }
    return area;
}

}  // namespace fieldroad

struct FieldRoadBase : ReplayRoad {
    void SetUp() override {
        fixtures::WsgSceneSpec ground;
        ground.background = "9103";
        ground.columns = 15;
        ground.rows = 30;
        ground.pixelWidth = 300;
        ground.pixelHeight = 600;
        ground.areas.assign(7, fieldroad::Battleground());
        fixtures::WriteMrg(dir / "dat" / "WSG2.dat", {{"0010", fixtures::BuildWsgScene(ground)}});
        ReplayRoad::SetUp();
    }
    void EnterHall() { ReplayRoad::EnterHall(fieldroad::Hall, fieldroad::X, fieldroad::Y); }
    int32_t Own() { return Stage().ownCharacterId; }
};
