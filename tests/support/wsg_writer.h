#pragma once
// Interior scene records (the layout archives dat\WSG*.dat) and the 45-byte monster entries of a scene,
// for tests, the fuzz seeds and the data kit.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

struct WsgElementSpec {
    uint16_t interval = 0;
    std::string picture;
    uint16_t width = 0, height = 0;
    uint16_t x = 0, y = 0;
    int16_t baseRow = 0;
    uint8_t mode = 0, frames = 0;
    uint8_t maskWidth = 1, maskHeight = 1;
};

struct WsgAreaSpec {
    int16_t anchorX = 0, anchorY = 0, farX = 0, farY = 0;
    uint8_t size = 0;
    uint8_t fill = 0;  // every cell's first byte
    // When it holds size x size x 4 bytes, the cells as they stand (column-outer, four bytes each);
    // otherwise every cell is (fill, 0, 0, 0).
    std::vector<uint8_t> cells{};
};

struct WsgSceneSpec {
    std::string background;
    uint16_t pixelWidth = 0, pixelHeight = 0;
    uint16_t rows = 0, columns = 0;
    std::vector<std::pair<int, int>> blocked;  // (row, column)
    std::array<std::vector<WsgElementSpec>, 4> layers;  // layers 2..5
    std::vector<WsgAreaSpec> areas;
};

std::string BuildWsgScene(const WsgSceneSpec& spec);

struct HunterEntrySpec {
    int16_t eventIndex = 0;
    uint16_t kind = 0;
    std::string name;
    int32_t cellX = 0, cellY = 0;
    uint8_t direction = 4;
    uint8_t startShichen = 255, endShichen = 255;
};
std::string BuildHunterEntry(const HunterEntrySpec& spec);

}  // namespace fixtures
