// Gathering on the world map 1000, whose work areas are the fixed ones of the maps 1000..1999 (areas 1..5
// of each kind): a grove inside tree area 4, a pond inside fishing area 5, rocks inside mining area 3,
// and 20 farm plots (the first 20 placed ground components) some 900 pixels east of where characters start.
// A plot's sown and tilled looks are drawn on the farm maps (9500..9599) only: the farm map 9501, whose
// data every farm map reads, holds its own 20 plots, the first beside the farmer's start, and the stage
// pictures (farm1..farm5 and the rice seedlings, in pic\Vosk_Com.mrg) show a sown plot turning darker and
// greener stage by stage.
// The spots' pictures go into pic\Vosk_Com12.mrg, and the work pointers (the tools' three pointers and
// the working pointers) are small two-colour cursors of the kit's own drawing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/cursor_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/worldmap_writer.h"

namespace {

constexpr uint16_t WmRgb(int r, int g, int b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Catalogue slots and the ids the renderer knows the spots by (plot 3544, tree 3545, rock 3555, water 3558).
constexpr int32_t PlotSlot = 2001, TreeSlot = 2002, RockSlot = 2003, WaterSlot = 2004;

struct WmCanvas {
    int32_t width, height;
    std::vector<uint8_t> index;
    WmCanvas(int32_t w, int32_t h) : width(w), height(h), index(static_cast<size_t>(w) * h, 0) {}
    void Paint(const std::function<uint8_t(int32_t x, int32_t y)>& colour) {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) index[static_cast<size_t>(y) * width + x] = colour(x, y);
    }
};

// Palette: 0 key, soil, furrow, bark, needles, dark needles, rock, rock shade, water, ripple, tilled soil,
// sprout, ripe ear.
const std::vector<uint16_t>& WmPalette() {
    static const std::vector<uint16_t> p{0,
                                         WmRgb(120, 84, 50),
                                         WmRgb(86, 58, 34),
                                         WmRgb(96, 64, 40),
                                         WmRgb(52, 120, 72),
                                         WmRgb(34, 84, 52),
                                         WmRgb(150, 146, 136),
                                         WmRgb(100, 98, 92),
                                         WmRgb(52, 96, 168),
                                         WmRgb(150, 190, 230),
                                         WmRgb(70, 46, 26),
                                         WmRgb(90, 170, 60),
                                         WmRgb(210, 180, 60)};
    return p;
}

std::string WmEntry(const WmCanvas& c) {
    return fixtures::RlePictureEntry(c.width, c.height, 0, 0, WmPalette(), c.index);
}

// A tilled 96 × 48 bed with three furrows.
std::string PlotPicture() {
    WmCanvas c(96, 48);
    c.Paint([](int32_t x, int32_t y) -> uint8_t {
        if (x < 2 || y < 2 || x > 93 || y > 45) return 0;
        return (y % 14) < 4 ? 2 : 1;
    });
    return WmEntry(c);
}

// A plot at growth stage 1..5: tilled soil with a band of sprouts along its right end, one row taller a stage.
std::string FarmStagePicture(int32_t stage) {
    WmCanvas c(96, 48);
    c.Paint([stage](int32_t x, int32_t y) -> uint8_t {
        if (x < 2 || y < 2 || x > 93 || y > 45) return 0;
        if (x >= 76 && y >= 46 - stage * 8) return 11;
        return 10;
    });
    return WmEntry(c);
}

// The rice seedlings drawn over a sown plot, left of the sprout band.
std::string RicePicture() {
    WmCanvas c(48, 40);
    c.Paint([](int32_t x, int32_t y) -> uint8_t {
        if (x % 8 != 3 && x % 8 != 4) return 0;
        return y < 10 ? 12 : 11;
    });
    return WmEntry(c);
}

// A pointed fir, 72 × 120, trunk at the bottom middle.
std::string FirPicture() {
    WmCanvas c(72, 120);
    c.Paint([](int32_t x, int32_t y) -> uint8_t {
        if (y >= 100) return (x >= 31 && x < 41) ? 3 : 0;
        const int32_t half = 4 + y * 32 / 100;
        const int32_t d = x - 36;
        if (d < -half || d >= half) return 0;
        return ((y / 12) % 2 == 0 && d > 0) ? 5 : 4;
    });
    return WmEntry(c);
}

// A boulder, 96 × 72, lit from the left.
std::string RockPicture() {
    WmCanvas c(96, 72);
    c.Paint([](int32_t x, int32_t y) -> uint8_t {
        const int32_t dx = x - 48, dy = y - 40;
        if (dx * dx * 4 + dy * dy * 9 > 46 * 46 * 4) return 0;
        return dx + dy > 10 ? 7 : 6;
    });
    return WmEntry(c);
}

// A round pool, 144 × 96, with ripples.
std::string PondPicture() {
    WmCanvas c(144, 96);
    c.Paint([](int32_t x, int32_t y) -> uint8_t {
        const int32_t dx = x - 72, dy = y - 48;
        const int32_t r = dx * dx * 4 + dy * dy * 9;
        if (r > 70 * 70 * 4) return 0;
        return (r / 1200) % 7 == 0 ? 9 : 8;
    });
    return WmEntry(c);
}

// The tools' pointers: a white outline of the tool, with `busy` a ring of dots round it (working).
std::string ToolCursor(char tool, bool busy) {
    return fixtures::OneFrameCursor(
        [tool, busy](int32_t x, int32_t y) {
            bool on = false;
            switch (tool) {
            case 'a': on = (x == y && x < 24) || (y < 8 && x >= 14 && x < 24 && y >= x - 18); break;  // axe
            case 'r': on = (x == y && x < 28) || (x == 27 && y > 27 - 1 && y < 31); break;             // rod
            case 'p': on = (x == y && x < 24) || (y == 23 - x && x > 10 && x < 24); break;             // pick
            case 'h': on = (x == y && x < 24) || (x >= 16 && x < 26 && y == 26); break;               // hoe
            default: on = (x == 0 && y < 16) || (x == y && x < 11); break;                          // seed bag
            }
            const int32_t d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
            if (busy && d >= 196 && d <= 225 && (x + y) % 3 == 0) on = true;
            return on;
        },
        0, 0);
}

void WriteWorkSpots(const datakit::Folders& f) {
    datakit::WriteDataFile(f.data / "pic" / "Vosk_Com12.mrg",
                           fixtures::BuildMrg({{"workplot", PlotPicture()},
                                               {"workfir", FirPicture()},
                                               {"workrock", RockPicture()},
                                               {"workpond", PondPicture()}}));
    // The pointer files the tool table names; the ones another step writes (cur08_03, cur14_03, cur01_04,
    // Cur44_01) are left to it.
    const struct {
        const char* file;
        char tool;
        bool busy;
    } pointers[] = {{"cur45_01.ani", 's', false}, {"cur42_02.ani", 'r', false}, {"cur42_01.ani", 'r', false},
                    {"cur43_01.ani", 'r', true},  {"cur14_04.ani", 'r', false}, {"cur14_02.ani", 'r', true},
                    {"cur08_02.cur", 'p', false}, {"cur08_04.ani", 'p', false}, {"cur01_02.cur", 'a', false},
                    {"cur01_03.ani", 'a', true},  {"cur12_01.cur", 'h', false}, {"cur12_04.ani", 'h', false},
                    {"cur12_02.ani", 'h', true}};
    for (const auto& p : pointers) datakit::WriteDataFile(f.data / "cursor" / p.file, ToolCursor(p.tool, p.busy));
}

const bool workSpotsRegistered = datakit::AddStep("gathering spots and work pointers", WriteWorkSpots);

}  // namespace

namespace datakit {

std::vector<fixtures::CatalogueRecord> WorkSpotCatalogue() {
    return {{PlotSlot, "workplot.bmp", 3544, 96, 48, 0, 0, 255, 0},
            {TreeSlot, "workfir.bmp", 3545, 72, 120, 12, 24, 255, 0},
            {RockSlot, "workrock.bmp", 3555, 96, 72, 24, 48, 255, 0},
            {WaterSlot, "workpond.bmp", 3558, 144, 96, 48, 48, 255, 0}};
}

std::vector<fixtures::MrgEntry> FarmStagePictures() {
    std::vector<fixtures::MrgEntry> pictures;
    for (int32_t stage = 1; stage <= 5; ++stage) pictures.push_back({"farm" + std::to_string(stage), FarmStagePicture(stage)});
    pictures.push_back({"Rice", RicePicture()});
    return pictures;
}

// The farm map: four rows of five plots (cells 18..27 × 12..19), the first at x 864..960, y 576..624, just
// east of the farmer's start (850, 600); the plots are the map's only ground components, so plot n is the
// n-th of them.
void PlaceFarmPlots(fixtures::WorldMapWriter& map) {
    map.lists[0].clear();
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t col = 0; col < 5; ++col) map.lists[0].push_back({PlotSlot, 18 + col * 2, 12 + row * 2});
}

// The map must be at least 120 cells wide: the grove and the pond lie past x = 4,300.
void PlaceWorkSpots(fixtures::WorldMapWriter& map) {
    std::vector<fixtures::WorldMapComponent> plots;
    // Four rows of five plots, two cells apart, east of the start (cells 34..43, 14..21).
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t col = 0; col < 5; ++col) plots.push_back({PlotSlot, 34 + col * 2, 14 + row * 2});
    map.lists[0].insert(map.lists[0].begin(), plots.begin(), plots.end());
    // Tree area 4: x 4935..5601, y 1348..1738 (cells 103..116, 29..36).
    // Its lower rows are the lake's: the firs stand on its northern row, drawn down into the area.
    for (int32_t c = 104; c <= 115; c += 3) map.lists[1].push_back({TreeSlot, c, 29});
    // Fishing area 5: x 4353..5131, y 750..1356 (cells 91..106, 16..28): the pond and its water.
    // Two pools north and two south of the road.
    for (int32_t c : {92, 100}) {
        map.lists[0].push_back({WaterSlot, c, 17});
        map.lists[0].push_back({WaterSlot, c, 25});
    }
    // Mining area 3: x 573..1149, y 17..466 (cells 12..23, 1..9).
    for (int32_t c = 13; c <= 21; c += 3) map.lists[1].push_back({RockSlot, c, 3 + c % 2 * 2});
}

}  // namespace datakit
