// World maps: the component catalogue, the ground textures (one ground-like colour each), the soft edge
// mask (the tests' probe mask would paint stripes over a played scene), mountain and coast sheets, sea masks, and a few small maps with land, a lake, a wall of
// mountains with one passage, a road and trees, enough to walk around and to try the path searches on.
// Keys that the loader remaps (9115 to 9114, 9853 to the coast map 9120) read these maps through their
// remaps; every other key reads its own entry.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/worldmap_writer.h"

namespace datakit {
std::vector<std::pair<std::string, std::string>> WorldMapFuzzSeeds();
// --- gathering spots (work_map.cpp) ---
std::vector<fixtures::CatalogueRecord> WorkSpotCatalogue();
void PlaceWorkSpots(fixtures::WorldMapWriter& map);
std::vector<fixtures::MrgEntry> FarmStagePictures();
void PlaceFarmPlots(fixtures::WorldMapWriter& map);
}

namespace {

using fixtures::WorldMapWriter;

constexpr uint8_t Dirt = 0, Road = 20, Grass = 44, Leaves = 40, Water = 80;

struct PracticeMap {
    WorldMapWriter map;
    std::vector<std::array<int32_t, 2>> sea;
};

// A map of width × height cells: grass in the north-west, a road across the middle, a lake in the
// south-east (sea cells, blocked), a north-south wall of mountains with a passage where the road crosses.
PracticeMap MakeMap(int32_t width, int32_t height, uint8_t lakeCode = Water) {
    PracticeMap p{WorldMapWriter(width, height), {}};
    WorldMapWriter& m = p.map;
    const int32_t roadRow = height / 2, wallColumn = width / 2;
    for (int32_t c = 0; c < width; ++c)
        for (int32_t r = 0; r < height; ++r) {
            uint8_t code = Dirt;
            if (c < width / 3 && r < height / 3) code = Grass;
            if ((c + r) % 11 == 0 && code == Dirt) code = Leaves;
            if (r == roadRow || r == roadRow + 1) code = Road;
            m.SetGround(c, r, code);
        }
    for (int32_t c = width * 2 / 3; c < width - 2; ++c)
        for (int32_t r = height * 2 / 3; r < height - 2; ++r) {
            m.SetGround(c, r, lakeCode);
            m.BlockCell(c, r);
            p.sea.push_back({c, r});
        }
    for (int32_t c = width * 2 / 3; c < width - 2; ++c) m.SetLayer(c, height * 2 / 3 - 1, 4, 1 + 3 * ((c % 3 == 0) ? 12 : 1));
    for (int32_t r = 2; r < height - 2; ++r) {
        if (r >= roadRow - 1 && r <= roadRow + 2) continue;  // the passage
        m.BlockCell(wallColumn, r);
        if (r % 3 == 0) m.SetLayer(wallColumn, r, 3, 1 + 3 * 12);
    }
    m.lists[0] = {{3290, width * 2 / 3 - 2, height * 2 / 3 - 2}};
    for (int32_t c = 3; c < width - 3; c += 7) m.lists[1].push_back({700, c, 3});
    // A grove and a house north of the road and a stele beside it, near where characters start.
    for (int32_t c = 4; c < wallColumn - 2; c += 5) m.lists[1].push_back({100, c, roadRow - 6 + (c / 5) % 3});
    m.lists[1].push_back({1600, wallColumn / 2 + 3, roadRow - 2});
    m.lists[0].push_back({3290, wallColumn / 2 - 2, roadRow - 1});
    m.lists[2] = {{1200, 4, height - 5}};
    return p;
}

const std::vector<std::string>& Textures() {
    static const std::vector<std::string> names{"Dirt1",  "Grass1", "Road1",  "Leave",  "Water1",
                                                "Water2", "Water3", "water7", "water8", "water9"};
    return names;
}

void WriteWorldMaps(const datakit::Folders& f) {
    auto base = fixtures::WorldMapBaseFiles(Textures(), /*groundLook=*/true, datakit::WorkSpotCatalogue());
    // The farm plots' stage pictures join the mountain and coast sheets of the last component archive.
    for (auto& [name, bytes] : base)
        if (name == "pic/Vosk_Com.mrg") {
            std::vector<fixtures::MrgEntry> entries{{"Mt1", fixtures::BandedSheet(432, 2108)},
                                                    {"Coast", fixtures::BandedSheet(432, 2976)}};
            for (fixtures::MrgEntry& e : datakit::FarmStagePictures()) entries.push_back(std::move(e));
            bytes = fixtures::BuildMrg(entries);
        }
    fixtures::WriteWorldMapBase(f.data, base);
    // --- gathering spots: map 1000 is wide enough to reach its grove and pond (work_map.cpp) ---
    PracticeMap practice = MakeMap(40, 30), big = MakeMap(120, 45), coast = MakeMap(30, 24);
    datakit::PlaceWorkSpots(big.map);
    // --- the farm map 9501 (the data of every farm map 95xx), where the farmer starts beside its plots (work_map.cpp) ---
    // A grass field of 40 × 30 cells with nothing on it but the plots: no wall, lake or grove.
    PracticeMap farm{WorldMapWriter(40, 30), {}};
    farm.map.FillGround(Grass);
    datakit::PlaceFarmPlots(farm.map);
    fixtures::WriteMapArchive(f.data, 5,
                              {{"101", practice.map.Packed()}, {"1000", big.map.Packed()}, {"9114", practice.map.Packed()},
                               {"1400", practice.map.Packed()},  // --- the snow map, one door from 1000 ---
                               {"9501", farm.map.Packed()}});
    fixtures::WriteMapArchive(f.data, 6, {{"9120", coast.map.Packed()}});
    fixtures::WriteSeaArchive(f.data, {{"101", fixtures::SeaMask(practice.sea)},
                                       {"1000", fixtures::SeaMask(big.sea)},
                                       {"9114", fixtures::SeaMask(practice.sea)},
                                       {"9853", fixtures::SeaMask(coast.sea)},
                                       {"1400", fixtures::SeaMask(practice.sea)},  // --- the snow map ---
                                       {"9501", fixtures::SeaMask(farm.sea)}});
}

bool registered = datakit::AddStep("world maps", WriteWorldMaps);

}  // namespace

namespace datakit {
// A whole map as the archives hold it, the same unpacked (first byte 0xFF), and one cut short.
std::vector<std::pair<std::string, std::string>> WorldMapFuzzSeeds() {
    const WorldMapWriter small = MakeMap(6, 5).map;
    const std::string packed = small.Packed();
    return {{"packed_map", packed}, {"unpacked_map", "\xFF" + small.Bytes()}, {"packed_cut", packed.substr(0, packed.size() / 2)}};
}
}  // namespace datakit
