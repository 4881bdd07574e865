/*
 * Builds ship decks for tests as pairs of a walkable layout and a JPEG background. Both are
 * computed from the same hull and mast tests, so the blocked cells follow the picture. The layout
 * samples each 20-pixel cell once at its centre, while the picture asks pixel by pixel.
 */
#include "support/sea_deck_art.h"

#include <algorithm>
#include <cmath>

#include "support/jpeg_writer.h"

namespace fixtures {

namespace {

struct DeckShape {
    int columns, rows;                 // 20-pixel cells
    double rx, ry;                     // the hull's half length and half beam, in pixels
    std::vector<std::pair<int, int>> masts;  // the masts' feet, in pixels
};

// Any number other than 9902 gets the smaller shape.
DeckShape DeckShapeOf(int32_t deck) {
    // The large ships' deck reaches the hot spots up to 1,770 px across; the small ones' to 1,490.
    if (deck == 9902) return {92, 50, 900, 470, {{560, 500}, {960, 470}, {1360, 500}}};
    return {80, 56, 780, 520, {{620, 540}, {1040, 540}}};
}

// Inside the rail of the hull: an ellipse with a square stern on the left.
bool DeckOnHull(const DeckShape& s, double x, double y) {
    // Half the picture's size in pixels: 92 columns of 20 give 1840, so cx is 920.
    const double cx = s.columns * 10.0, cy = s.rows * 10.0;
    const double dx = (x - cx) / s.rx, dy = (y - cy) / s.ry;
    // The left half is a plain rectangle. For deck 9902 it starts past x = 920 - 864 = 56.
    if (x < cx) return std::abs(dy) < 0.92 && x > cx - s.rx * 0.96;
    // The limit is on the squared distance, so the bow ends at about 0.959 of rx: near x = 1783 on
    // deck 9902.
    return dx * dx + dy * dy < 0.92;
}

bool DeckOnMast(const DeckShape& s, double x, double y) {
    for (const auto& [mx, my] : s.masts)
        if (std::abs(x - mx) < 24 && std::abs(y - my) < 24) return true;
    return false;
}

}  // namespace

WsgSceneSpec SeaDeckScene(int32_t deck) {
    const DeckShape shape = DeckShapeOf(deck);
    WsgSceneSpec s;
    s.background = std::to_string(deck);
    s.columns = static_cast<uint16_t>(shape.columns);
    s.rows = static_cast<uint16_t>(shape.rows);
    s.pixelWidth = static_cast<uint16_t>(shape.columns * 20);
    s.pixelHeight = static_cast<uint16_t>(shape.rows * 20);
    for (int r = 0; r < shape.rows; ++r)
        for (int c = 0; c < shape.columns; ++c) {
            const double x = c * 20 + 10, y = r * 20 + 10;
            // Pairs are row first, then column.
            if (!DeckOnHull(shape, x, y) || DeckOnMast(shape, x, y)) s.blocked.push_back({r, c});
        }
    return s;
}

std::string SeaDeckBackground(int32_t deck) {
    const DeckShape shape = DeckShapeOf(deck);
    const int w = shape.columns * 20, h = shape.rows * 20;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t r, g, b;
            const bool hull = DeckOnHull(shape, x, y);
            // Rail is hull with open water 14 pixels away in at least one of four directions.
            const bool rail = hull && !(DeckOnHull(shape, x - 14, y) && DeckOnHull(shape, x + 14, y) &&
                                        DeckOnHull(shape, x, y - 14) && DeckOnHull(shape, x, y + 14));
            if (!hull) {
                // Sea with a slow swell.
                const double swell = 0.5 + 0.5 * std::sin(x * 0.021 + std::sin(y * 0.013) * 3);
                // swell runs from 0 to 1, so red stays within 20 to 40 and no channel overflows
                // its byte.
                r = static_cast<uint8_t>(20 + 20 * swell);
                g = static_cast<uint8_t>(70 + 40 * swell);
                b = static_cast<uint8_t>(130 + 50 * swell);
            } else if (rail) {
                r = 92, g = 52, b = 24;
            } else if (DeckOnMast(shape, x, y)) {
                r = 70, g = 40, b = 20;
            } else {
                // Planks 24 px wide along the hull, their joints darker, the grain shifting plank by plank.
                const int plank = y / 24;
                // Cross joints repeat every 311 pixels and shift by 97 per plank: plank 0 has one
                // at x = 0, plank 1 at x = 214.
                const bool joint = y % 24 == 0 || (x + plank * 97) % 311 == 0;
                const int grain = static_cast<int>(8 * std::sin(x * 0.05 + plank * 1.7));
                r = static_cast<uint8_t>(joint ? 110 : 170 + grain);
                g = static_cast<uint8_t>(joint ? 70 : 120 + grain);
                b = static_cast<uint8_t>(joint ? 40 : 70 + grain / 2);
            }
            // Rows run from the top, three bytes per pixel without padding.
            uint8_t* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    return EncodeJpeg(rgb, w, h, 3, {.quality = 85, .fullColour = false});
}

// The names match those in SeaDeckBackgrounds and the background each scene refers to; change them
// together.
std::vector<MrgEntry> SeaDeckLayouts() {
    return {{"9902", BuildWsgScene(SeaDeckScene(9902))}, {"9903", BuildWsgScene(SeaDeckScene(9903))}};
}

std::vector<MrgEntry> SeaDeckBackgrounds() {
    return {{"9902", SeaDeckBackground(9902)}, {"9903", SeaDeckBackground(9903)}};
}

}  // namespace fixtures
