/*
 * Paints each picture from a small function that maps a pixel to a palette index, then encodes it
 * and collects the results under their archive names. The colour functions are shared by the
 * painters and by outside callers, so a caller can work out what colour a drawn part or worker has
 * without decoding the picture. The id list drives both the part pictures and the previews, and
 * the archive is built from the complete entry list.
 */
#include "support/shipyard_art.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "support/picture_writer.h"

namespace fixtures {

namespace {

uint16_t ShipyardRgb(int r, int g, int b) {
    return static_cast<uint16_t>(((std::clamp(r, 0, 255) >> 3) << 11) | ((std::clamp(g, 0, 255) >> 2) << 5) |
                                 (std::clamp(b, 0, 255) >> 3));
}

// A picture painted by a function of (x, y) giving a palette index; palette index 0 is the key colour.
template <class Paint>
std::string Painted(int32_t w, int32_t h, const std::vector<uint16_t>& palette, Paint paint) {
    // Indices are stored row by row from the top. The paint function must return an index that
    // exists in the palette, since nothing checks it here.
    std::vector<uint8_t> indices(static_cast<size_t>(w * h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) indices[static_cast<size_t>(y * w + x)] = paint(x, y);
    return RlePictureEntry(w, h, 0, 0, palette, indices);
}

// Sea in bands, a quay along the bottom, the hull's outline in the middle.
std::string Basin() {
    std::vector<uint16_t> palette{0};
    // The sea shades take indices 1 to 16, which fixes quay, hull and edge at 17, 18 and 19.
    // Changing the number of shades moves those three, and the literals in the function below must
    // follow.
    for (int i = 0; i < 16; ++i) palette.push_back(ShipyardRgb(20 + 4 * i, 60 + 6 * i, 120 + 6 * i));
    palette.push_back(ShipyardRgb(120, 96, 64));   // 17 quay
    palette.push_back(ShipyardRgb(150, 100, 50));  // 18 hull
    palette.push_back(ShipyardRgb(90, 60, 30));    // 19 hull edge
    return Painted(800, 600, palette, [](int32_t x, int32_t y) -> uint8_t {
        if (y >= 510) return 17;
        const int32_t dx = x - 400, dy = y - 280;
        // Down the middle column x = 400, y = 280 gives d = 0 and the hull, y = 105 gives 175² =
        // 30625, between 172² and 180², and so the edge, and y = 50 gives 52900 and so the sea.
        // The lowest hull row lies above 460, clear of the quay at 510.
        const int32_t d = dx * dx / 16 + dy * dy;  // an ellipse 4 times as wide as high
        if (d < 180 * 180 && d > 172 * 172) return 19;
        if (d <= 172 * 172) return 18;
        // Bands are 32 rows high and every second column of 100 pixels is one shade further on.
        // The remainder wraps the last band back to shade 1, so the index never reaches the quay's
        // 17.
        return static_cast<uint8_t>(1 + (y / 32 + (x / 100) % 2) % 16);
    });
}

std::string Plate() {
    return Painted(200, 28, {0, ShipyardRgb(200, 170, 110), ShipyardRgb(110, 80, 40)}, [](int32_t x, int32_t y) -> uint8_t {
        return (x < 2 || y < 2 || x > 197 || y > 25) ? 2 : 1;
    });
}

std::string PlaceFrame() {
    return Painted(60, 60, {0, ShipyardFrameColour}, [](int32_t x, int32_t y) -> uint8_t {
        // The inside stays at the key index, so only the three-pixel border is drawn.
        return (x < 3 || y < 3 || x > 56 || y > 56) ? 1 : 0;
    });
}

std::string Backdrop() {
    return Painted(399, 507, {0, ShipyardRgb(70, 50, 30), ShipyardRgb(220, 200, 160)}, [](int32_t x, int32_t y) -> uint8_t {
        return (x < 4 || y < 4 || x > 394 || y > 502) ? 1 : 2;
    });
}

// A part: a ring in a darker shade around a solid middle, one 52 × 52 frame per stage.
std::string Part(int32_t id) {
    const int32_t stages = id >= 100 ? 1 : 3;
    std::vector<uint16_t> palette{0};
    for (int32_t s = 1; s <= 3; ++s) palette.push_back(ShipyardPartColour(id, s));
    palette.push_back(ShipyardRgb(40, 30, 20));
    return Painted(52 * stages, 52, palette, [&](int32_t x, int32_t y) -> uint8_t {
        // A part with one picture is painted as stage 3, the finished look, even though its strip
        // has a single frame.
        const int32_t stage = id >= 100 ? 3 : x / 52 + 1;
        const int32_t fx = x % 52;
        if (fx < 4 || y < 4 || fx > 47 || y > 47) return 4;
        // Earlier stages are unfinished: their lower part is still open.
        if (y > 8 + 13 * stage) return 0;
        return static_cast<uint8_t>(stage);
    });
}

// A worker: eight 50 × 50 frames stacked downwards, a figure whose arm swings with the frame.
std::string Worker(int32_t n) {
    const std::vector<uint16_t> palette{0, ShipyardWorkerColour(n), ShipyardRgb(230, 190, 150), ShipyardRgb(60, 40, 20)};
    return Painted(50, 400, palette, [](int32_t x, int32_t y) -> uint8_t {
        const int32_t frame = y / 50, fy = y % 50;
        if (fy >= 6 && fy < 16 && x >= 20 && x < 30) return 2;             // head
        if (fy >= 16 && fy < 38 && x >= 16 && x < 34) return 1;            // body
        if (fy >= 38 && fy < 48 && (x == 18 || x == 19 || x == 30 || x == 31)) return 3;  // legs
        // The arm starts at rows 18, 21, 24 and 27 and then jumps back, so the eight frames hold
        // the same swing twice. It begins at x = 34, right where the body ends.
        const int32_t armY = 18 + (frame % 4) * 3;
        if (fy >= armY && fy < armY + 3 && x >= 34 && x < 46) return 2;     // swinging arm
        return 0;
    });
}

std::string Preview(int32_t id) {
    return Painted(100, 100, {0, ShipyardPartColour(id, 3), ShipyardRgb(250, 240, 210)}, [](int32_t x, int32_t y) -> uint8_t {
        return (x < 3 || y < 3 || x > 96 || y > 96) ? 2 : 1;
    });
}

std::string ThreeDigits(const char* prefix, int32_t id) {
    char name[8];
    // The buffer holds a one-letter prefix and three digits with room to spare: B and 10 give
    // B010. The remainder keeps larger ids to three digits, so ids 1000 apart would share a name.
    std::snprintf(name, sizeof name, "%s%03d", prefix, id % 1000);
    return name;
}

}  // namespace

uint16_t ShipyardPartColour(int32_t id, int32_t stage) {
    const int32_t hue = (id * 53) % 200;
    const int32_t light = 80 + 50 * std::clamp(stage, 1, 3);
    // For id 10 at stage 3 the hue is 130 and the light 230, giving (166, 112, 148). Setting the
    // lowest bit keeps the colour from ever being 0, the value the palettes here use for the key.
    return ShipyardRgb(light * (55 + hue) / 255, light * (255 - hue) / 255, light * (100 + hue / 2) / 255) | 1;
}

uint16_t ShipyardWorkerColour(int32_t n) {
    static const std::array<uint16_t, 4> colours = {ShipyardRgb(200, 40, 40), ShipyardRgb(40, 160, 60), ShipyardRgb(40, 80, 200), ShipyardRgb(200, 160, 20)};
    // Numbers outside 1 to 4 are pulled to the nearest worker, so 0 gives the first colour and 9
    // the fourth.
    return colours[static_cast<size_t>(std::clamp(n, 1, 4) - 1)];
}

const std::vector<int32_t>& ShipyardPartIds() {
    // Ids from 100 up get one frame in Part, the others three. An id added here gains both a part
    // picture and a preview.
    static const std::vector<int32_t> ids = {10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 30, 31, 40, 41, 42, 43,
                                             44, 45, 50, 51, 60, 61, 62, 70, 99, 100, 104, 105};
    return ids;
}

std::vector<MrgEntry> ShipyardArchiveEntries() {
    std::vector<MrgEntry> entries = {{"bsea001", Basin()}, {"bname", Plate()}, {"Empty", PlaceFrame()},
                                     {"bcomp1", Backdrop()}, {"BEmpty", Painted(52, 52, {0, ShipyardFrameColour}, [](int32_t x, int32_t y) -> uint8_t {
                                          return (x + y) % 13 == 0 ? 1 : 0;
                                      })}};
    for (int32_t n = 1; n <= 4; ++n) entries.push_back({"P00" + std::to_string(n), Worker(n)});
    for (int32_t id : ShipyardPartIds()) {
        entries.push_back({ThreeDigits("B", id), Part(id)});
        entries.push_back({ThreeDigits("m", id), Preview(id)});
    }
    return entries;
}

std::string ShipyardArchive() { return BuildMrg(ShipyardArchiveEntries()); }

}  // namespace fixtures
