// The practice village 21000 (behind a door of map 1000), the ground and upper floors of its large
// village houses (interior scenes "23001" and "23002", the floor plan of style 1) and the headquarters
// hall (scene "1235", maps 97xx): scene records in dat\WSG5.dat, painted backgrounds in pic\SceneBG5.mrg,
// and the event objects of the village and of the house floor (its doors). The floors are painted as the
// client's diamond cells lie over them, so the walkable floor shows where it is.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/event_writer.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"
#include "support/wsg_writer.h"

namespace datakit {
// The event objects and events of the village and the house floor, for the event archives (events.cpp).
std::vector<fixtures::MrgEntry> HousingVillageObjects();
std::vector<fixtures::MrgEntry> HousingVillageEvents();
}  // namespace datakit

namespace {

using namespace fixtures;

constexpr uint16_t HikVillage = 21000;
// The village's plot 2: its house door and the place in front of it.
constexpr int32_t HikDoorCellX = 47, HikDoorCellY = 10;

// A room's floor of diamond cells: the cells (c, r) of the rectangle lie at x = spanX/2 + 48(r - c) - 48,
// y = 16(c + r) + 16 - spanY/2, each a 96 x 32 diamond; walls are the dark ground around them.
std::vector<uint8_t> HikFloorPicture(int w, int h, int spanX, int spanY, int left, int top, int right, int bottom,
                                     uint8_t shade) {
    std::vector<uint8_t> rgb(static_cast<size_t>(w * h * 3));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgb[static_cast<size_t>((y * w + x) * 3)];
            p[0] = static_cast<uint8_t>(40 + (x + y) % 24);
            p[1] = static_cast<uint8_t>(32 + y % 16);
            p[2] = static_cast<uint8_t>(44);
        }
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            const int cx = spanX / 2 + 48 * (r - c) - 48, cy = 16 * (c + r) + 16 - spanY / 2;
            for (int dy = -16; dy < 16; ++dy)
                for (int dx = -48; dx < 48; ++dx) {
                    const int x = cx + dx, y = cy + dy;
                    if (x < 0 || y < 0 || x >= w || y >= h) continue;
                    const int d = std::abs(dx) + 3 * std::abs(dy);
                    if (d > 48) continue;
                    uint8_t* p = &rgb[static_cast<size_t>((y * w + x) * 3)];
                    const bool edge = d > 44;
                    const uint8_t grain = static_cast<uint8_t>(((c + r) % 2) * 14 + (dx + 48) % 12);
                    p[0] = edge ? 90 : static_cast<uint8_t>(shade + grain);
                    p[1] = edge ? 60 : static_cast<uint8_t>(shade * 2 / 3 + grain / 2);
                    p[2] = edge ? 30 : static_cast<uint8_t>(shade / 3);
                }
        }
    return rgb;
}

// A scene of w x h pixels with 20-pixel cells all open (the house engine decides where one walks).
WsgSceneSpec HikScene(const std::string& background, int w, int h) {
    WsgSceneSpec s;
    s.background = background;
    s.pixelWidth = static_cast<uint16_t>(w);
    s.pixelHeight = static_cast<uint16_t>(h);
    s.columns = static_cast<uint16_t>(w / 20);
    s.rows = static_cast<uint16_t>(h / 20);
    return s;
}

// The village: a square of 60 x 40 cells with a wall round it, the plots' ground painted lighter.
WsgSceneSpec HikVillageScene() {
    WsgSceneSpec s = HikScene("921000", 1200, 800);
    for (int c = 0; c < s.columns; ++c) {
        s.blocked.push_back({0, c});
        s.blocked.push_back({s.rows - 1, c});
    }
    for (int r = 0; r < s.rows; ++r) {
        s.blocked.push_back({r, 0});
        s.blocked.push_back({r, s.columns - 1});
    }
    return s;
}

std::vector<uint8_t> HikVillagePicture() {
    std::vector<uint8_t> rgb = GradientPicture(1200, 800, 21);
    // Plots 2, 7 and 8 of the village (their hit rectangles), a path to the door of plot 2.
    const int plots[][4] = {{870, 120, 1030, 180}, {440, 640, 600, 700}, {890, 783, 1050, 800}};
    for (const auto& p : plots)
        for (int y = p[1]; y < p[3] && y < 800; ++y)
            for (int x = p[0]; x < p[2]; ++x) {
                uint8_t* px = &rgb[static_cast<size_t>((y * 1200 + x) * 3)];
                px[0] = 150;
                px[1] = 130;
                px[2] = static_cast<uint8_t>(90 + (x / 20 + y / 20) % 2 * 20);
            }
    return rgb;
}

std::string HikJpeg(const std::vector<uint8_t>& rgb, int w, int h) {
    return EncodeJpeg(rgb, w, h, 3, {.quality = 85, .fullColour = false});
}

void WriteHousingScenes(const datakit::Folders& f) {
    // Houses: spans 960 x 640 (the scene's size rounded to 96 and 32). The hall: its first area gives
    // spans 2000 x 3000, which put the floor (62..79 x 60..81) inside its 2000 x 1200 pixels.
    WsgSceneSpec hall = HikScene("91235", 2000, 1200);
    hall.areas = {{0, 0, 1900, 2900, 1, 0, {}}};
    WriteMrg(f.data / "dat" / "WSG5.dat", {{"21000", BuildWsgScene(HikVillageScene())},
                                            {"23001", BuildWsgScene(HikScene("923001", 960, 640))},
                                            {"23002", BuildWsgScene(HikScene("923002", 960, 640))},
                                            {"1235", BuildWsgScene(hall)}});
    WriteMrg(f.data / "pic" / "SceneBG5.mrg",
             {{"921000", HikJpeg(HikVillagePicture(), 1200, 800)},
              {"923001", HikJpeg(HikFloorPicture(960, 640, 960, 640, 17, 18, 23, 25, 150), 960, 640)},
              {"923002", HikJpeg(HikFloorPicture(960, 640, 960, 640, 17, 18, 23, 25, 120), 960, 640)},
              {"91235", HikJpeg(HikFloorPicture(2000, 1200, 2000, 3000, 62, 60, 79, 81, 130), 2000, 1200)}});
}

const bool housingScenesRegistered = datakit::AddStep("housing village and house floors", WriteHousingScenes);

}  // namespace

std::vector<fixtures::MrgEntry> datakit::HousingVillageObjects() {
    // The village: the way back to map 1000 and the door of plot 2's house. The floor: the stair down
    // and out (cell (24, 22) of the floor plan) leads back to the place in front of the house.
    const std::vector<ObjectSpec> village = {
        {.slot = 0, .x = 2, .y = 20, .npcNumber = 1, .name = "Out", .type = 0, .width = 40, .height = 60, .events = {0}},
        {.slot = 1, .x = HikDoorCellX, .y = HikDoorCellY, .npcNumber = 1, .name = "House", .type = 0, .width = 60,
         .height = 40, .events = {1}},
    };
    const std::vector<ObjectSpec> floor = {
        {.slot = 0, .x = 16, .y = 21, .npcNumber = 1, .name = "Out", .type = 0, .width = 40, .height = 30, .events = {0}},
    };
    return {{EventSceneKey(HikVillage), PackedObjectEntry("Hall", village)}, {EventSceneKey(23001), PackedObjectEntry("Hall", floor)}};
}

std::vector<fixtures::MrgEntry> datakit::HousingVillageEvents() {
    const std::string village = EventTables({EventRecord(1, {}, {0}), EventRecord(1, {}, {1})}, {},
                                            {EffectSceneChange(1000, 17, 13, 4), EffectSceneChange(23003, 28, 21, 0)});
    // Out of the house to the place in front of plot 2's door (960, 311).
    const std::string floor = EventTables({EventRecord(1, {}, {0})}, {}, {EffectSceneChange(HikVillage, 47, 15, 4)});
    return {{EventSceneKey(HikVillage), PackedEventEntry(village)}, {EventSceneKey(23001), PackedEventEntry(floor)}};
}
