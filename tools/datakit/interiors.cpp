// The practice interiors: two small halls (maps 103 and 104) and the lantern hall (2808, whose wish
// lanterns are drawn by the client over its floor) as scene records in dat\WSG.dat, their
// element pictures in pic\Scene2.mrg (lamps that flicker, a fountain added onto the floor, furniture) and
// their painted backgrounds in pic\SceneBG3.mrg; and the roaming monsters of the practice scenes as the
// 45-byte entries the scene's event data carries.
#include <filesystem>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/decoration_art.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/wsg_writer.h"

namespace {

// A picture of `frames` strips, each a w x h box outlined in one colour and filled with another that
// shifts from strip to strip, on the key colour 0.
std::string InteriorPicture(int w, int h, int frames, uint16_t edge, uint16_t fill) {
    std::vector<uint16_t> palette = {0, edge};
    for (int f = 0; f < frames; ++f) palette.push_back(static_cast<uint16_t>(fill + f * 0x0841));
    std::vector<uint8_t> indices(static_cast<size_t>(w * h * frames));
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                const bool corner = (x < 2 || x > w - 3) && (y < 2 || y > h - 3);
                indices[static_cast<size_t>((f * h + y) * w + x)] = corner ? 0 : border ? 1 : static_cast<uint8_t>(2 + f);
            }
    return fixtures::RlePictureEntry(w, h * frames, 0, 0, palette, indices);
}

fixtures::WsgSceneSpec InteriorHall(const std::string& background, uint16_t columns, uint16_t rows) {
    fixtures::WsgSceneSpec s;
    s.background = background;
    s.columns = columns;
    s.rows = rows;
    s.pixelWidth = static_cast<uint16_t>(columns * 20);
    s.pixelHeight = static_cast<uint16_t>(rows * 20);
    // Walls round the hall, a pillar in its middle.
    for (int c = 0; c < columns; ++c) {
        s.blocked.push_back({0, c});
        s.blocked.push_back({rows - 1, c});
    }
    for (int r = 0; r < rows; ++r) {
        s.blocked.push_back({r, 0});
        s.blocked.push_back({r, columns - 1});
    }
    s.blocked.push_back({rows / 2, columns / 2});
    // Layer 2: a rug; layer 3: tables and an animated lamp; layer 4: an additive fountain spray; layer 5:
    // a banner over everything.
    s.layers[0] = {{0, "910001", 80, 60, 60, 100, 0, 0, 0}};
    s.layers[1] = {{0, "910002", 40, 30, 40, 200, 11, 0, 0},
                   {150, "910003", 20, 40, 200, 160, 9, 1, 4},
                   {0, "910002", 40, 30, 120, 400, 21, 0, 0}};
    s.layers[2] = {{120, "910004", 30, 30, 100, 300, 0, 2, 3}};
    s.layers[3] = {{0, "910005", 60, 20, 80, 30, 0, 0, 0}};
    // The battle layers: battles that keep to the scene they are fought in (the event battles of mode 11)
    // read them as their field, so their cells are usable ground, 20 a side to hold the event battle's
    // fighters, marked cells and guardians.
    s.areas = {{40, 80, 200, 240, 20, 1, {}}, {40, 320, 200, 480, 20, 1, {}}};
    return s;
}

std::string InteriorBackground(int w, int h, uint32_t seed) {
    return fixtures::EncodeJpeg(fixtures::GradientPicture(w, h, seed), w, h, 3, {.quality = 85, .fullColour = false});
}

void WriteInteriors(const datakit::Folders& f) {
    fixtures::WriteMrg(f.data / "dat" / "WSG.dat",
                       {{"0103", fixtures::BuildWsgScene(InteriorHall("9103", 15, 30))},
                        {"0104", fixtures::BuildWsgScene(InteriorHall("9104", 16, 28))},
                        // --- the lantern hall of the wish lanterns ---
                        {"2808", fixtures::BuildWsgScene(fixtures::WishLanternHallSpec("92808"))}});
    fixtures::WriteMrg(f.data / "pic" / "Scene2.mrg",
                       {{"910001", InteriorPicture(80, 60, 1, 0x8410, 0x6180)},
                        {"910002", InteriorPicture(40, 30, 1, 0x4208, 0x9A60)},
                        {"910003", InteriorPicture(20, 40, 4, 0xFFE0, 0xF800)},
                        {"910004", InteriorPicture(30, 30, 3, 0x001F, 0x0210)},
                        {"910005", InteriorPicture(60, 20, 1, 0xF81F, 0x8010)}});
    fixtures::WriteMrg(f.data / "pic" / "SceneBG3.mrg",
                       {{"9103", InteriorBackground(300, 600, 31)},
                        {"9104", InteriorBackground(320, 560, 32)},
                        {"92808", InteriorBackground(fixtures::WishHallColumns * 20, fixtures::WishHallRows * 20, 33)}});
}

const bool interiorsRegistered = datakit::AddStep("interior scenes", WriteInteriors);

}  // namespace
