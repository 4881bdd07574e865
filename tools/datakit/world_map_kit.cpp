// The world map's pages in our own artwork (pic\menu10.mrg): the large land pictures "Map024".."Map032"
// at the sizes the window places them (an 800 x 600 land west and east, half-height strips north, a
// narrow strip west and east), the city picture "Map018", the markers "inf006" (the server's marks) and
// "fpoint" (the player found by a search); and the pointer of putting out to sea, cursor\cur55_02.ani.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/cursor_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

constexpr uint16_t Rgb(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A smooth height field from a few sine waves, the same for every picture at its world place, so the
// pages join where they meet.
double WmkHeight(int32_t wx, int32_t wy) {
    const double x = wx / 800.0, y = wy / 600.0;
    return std::sin(x * 5.1 + 0.7) * 0.45 + std::cos(y * 4.3 + x * 1.7) * 0.35 + std::sin((x + y) * 9.7) * 0.15 +
           std::cos(x * 17.3 - y * 13.1) * 0.05;
}

uint16_t WmkGround(int32_t wx, int32_t wy) {
    const double h = WmkHeight(wx, wy);
    if (h < -0.45) return Rgb(40, 80, 150);      // water
    if (h < -0.38) return Rgb(200, 190, 140);    // shore
    if (h < 0.25) {
        const int32_t g = 120 + static_cast<int32_t>(h * 60);
        return Rgb(70, g, 60);                   // lowland
    }
    if (h < 0.55) return Rgb(130, 120, 80);      // hills
    const int32_t s = 170 + static_cast<int32_t>((h - 0.55) * 150);
    return Rgb(s, s, s < 240 ? s + 10 : 250);    // peaks
}

fixtures::MrgEntry WmkLand(const char* name, int32_t worldX, int32_t worldY, int32_t width, int32_t height) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint16_t c = WmkGround(worldX + x, worldY + y);
            // A road every 200 world pixels, drawn thin.
            if ((worldX + x) % 200 == 0 || (worldY + y) % 200 == 0) c = Rgb(150, 110, 70);
            pixels[static_cast<size_t>(y) * width + x] = c;
        }
    return {name, fixtures::UiPictureEntry(width, height, pixels)};
}

// A small keyed picture: colour 0 around a shape.
fixtures::MrgEntry WmkShape(const char* name, int32_t width, int32_t height, uint16_t ink, bool ring) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height, 0);
    const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0, r = std::min(width, height) / 2.0 - 0.5;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d <= r && (!ring || d >= r - 2.0)) pixels[static_cast<size_t>(y) * width + x] = ink;
        }
    return {name, fixtures::UiPictureEntry(width, height, pixels)};
}

// Two 12 x 12 marks side by side; the window draws the right one.
fixtures::MrgEntry WmkMarker(const char* name, uint16_t ink) {
    std::vector<uint16_t> pixels(24 * 12, 0);
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 24; ++x) {
            const int32_t dx = x % 12 - 5, dy = y - 5;
            if (dx * dx + dy * dy <= 25) pixels[static_cast<size_t>(y) * 24 + x] = x < 12 ? Rgb(90, 90, 90) : ink;
        }
    return {name, fixtures::UiPictureEntry(24, 12, pixels)};
}

void WriteWorldMapPages(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> entries = {
        WmkLand("Map031", 0, 0, 800, 600),      WmkLand("Map030", 800, 0, 800, 600),
        WmkLand("Map024", 1600, 0, 400, 600),   WmkLand("Map027", -400, 0, 400, 600),
        WmkLand("Map025", 0, -300, 800, 300),   WmkLand("Map028", 0, 600, 800, 600),
        WmkLand("Map029", 800, -600, 800, 300), WmkLand("Map026", 800, -300, 800, 300),
        WmkLand("Map032", 800, 600, 800, 600),
        WmkShape("Map018", 40, 30, Rgb(200, 60, 40), false),
        WmkMarker("inf006", Rgb(250, 220, 40)),
        WmkShape("fpoint", 12, 12, Rgb(250, 40, 200), true),
    };
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
    // A white anchor: the pointer for a point on the shore.
    datakit::WriteDataFile(f.data / "cursor" / "cur55_02.ani",
                           fixtures::OneFrameCursor(
                               [](int32_t x, int32_t y) {
                                   return (x == 0 && y < 16) || (x == y && x < 11) || (y == 15 && x < 6) ||
                                          (y == 24 && x >= 4 && x <= 16) || (x == 10 && y >= 18 && y <= 28);
                               },
                               0, 0));
}

}  // namespace

// --- the world map's pages and markers, and the sea pointer ---
const bool worldMapPagesRegistered = datakit::AddStep("world map pages and markers", WriteWorldMapPages);
