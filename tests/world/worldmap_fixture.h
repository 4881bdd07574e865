#pragma once
// A data folder with the world-map base files (catalogue, sheets, textures) in a folder of the test's
// own, with the data root pointed at it and the error log captured.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "net/error_log.h"
#include "support/tempdir.h"
#include "support/worldmap_writer.h"
#include "world/vosk_draw.h"

inline const std::vector<std::string>& FixtureTextures() {
    static const std::vector<std::string> names{"Dirt1", "Grass1", "Road1",  "Water1", "Water2", "Water3",
                                                "water7", "water8", "water9", "Leave", "Poison"};
    return names;
}

class WorldMapFolder {
public:
    WorldMapFolder() {
        SetRoots(dir.path(), dir.path());
        // Encoding the textures is the slow part; every folder of the program gets the same files.
        static const auto files = fixtures::WorldMapBaseFiles(FixtureTextures());
        fixtures::WriteWorldMapBase(dir.path(), files);
    }
    ~WorldMapFolder() { SetRoots(".", "."); }

    // Puts map entries into pic\MapMrg5.mrg (the last searched) and makes the terrain.
    TVosk_Draw& Make(const std::vector<std::pair<std::string, std::string>>& maps,
                     const std::vector<std::pair<std::string, std::string>>& seas = {}) {
        fixtures::WriteMapArchive(dir.path(), 5, maps);
        if (!seas.empty()) fixtures::WriteSeaArchive(dir.path(), seas);
        draw = std::make_unique<TVosk_Draw>();
        return *draw;
    }

    TempDir dir;
    ErrorLogCapture log;
    std::unique_ptr<TVosk_Draw> draw;
};

// The RGB565 colour a fixture texture decodes to, and a loose comparison for JPEG's rounding.
inline uint16_t TextureRgb565(const std::string& name) {
    auto [r, g, b] = fixtures::TextureColour(name);
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
inline bool NearColour(uint16_t a, uint16_t b) {
    return std::abs((a >> 11) - (b >> 11)) <= 1 && std::abs(((a >> 5) & 63) - ((b >> 5) & 63)) <= 2 &&
           std::abs((a & 31) - (b & 31)) <= 1;
}
