#pragma once
// The terrain of a test sea: a data folder with the map catalogue only (no pictures), the terrain made
// from it, and its ship mask with land on every 48-px column left of a point, open water beyond.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/global.h"
#include "media/zor_file.h"
#include "support/tempdir.h"
#include "support/worldmap_writer.h"
#include "world/vosk_draw.h"

struct SeaTerrain {
    TempDir dir;

    SeaTerrain() {
        SetRoots(dir.path(), dir.path());
        const fixtures::CatalogueFiles catalogue = fixtures::Catalogue({});
        fixtures::WriteWorldMapBase(dir.path(), {{"pic/Comt2.Pos", catalogue.positions}, {"pic/S02.pak", catalogue.records}});
        make<TVosk_Draw>();
    }
    ~SeaTerrain() {
        destroy<TVosk_Draw>();
        SetRoots(".", ".");
    }

    void LandWestOf(int32_t x) {
        std::vector<uint8_t>& mask = the<TVosk_Draw>().MutableSeaMask();
        std::fill(mask.begin(), mask.end(), uint8_t{0});
        const int32_t columns = std::min(x / TVosk_Draw::CellSize, 80 * 8);
        for (int32_t c = 0; c < columns; ++c)
            for (int32_t r = 0; r < TVosk_Draw::SeaColumnBytes; ++r)
                mask[static_cast<size_t>(c / 8) * TVosk_Draw::SeaColumnBytes + static_cast<size_t>(r)] |=
                    static_cast<uint8_t>(1u << (c % 8));
    }
};
