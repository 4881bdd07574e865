// The world objects' pictures, in our own artwork: pic\ItemNpc1.mrg (camp fires in three sizes with four
// flickering frames, the grill with its five contents in six turning frames, the wish tree with its
// snowmen and 39 lamps, the work areas' ores, trees and fish) and pic\ItemNpc2.mrg (sand castles in three
// styles and six stages, the seeds, the stalls and their sign). Also the items the practice character
// carries for them: the camp-fire kit, the grill, the sand, raw foods and what they roast into.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/table_writer.h"

namespace datakit {

// Builds a fresh list on each call and returns it by value. It stands outside the unnamed
// namespace, unlike the drawing code below, so other files of the kit can link to it.
std::vector<fixtures::ItemSpec> WorldObjectItems() {
    std::vector<fixtures::ItemSpec> out = {
        fixtures::MakeItem(45028, "营火材料"_gbk, 35, 200, 2),
        fixtures::MakeItem(45029, "烤肉架"_gbk, 35, 200, 3),
        fixtures::MakeItem(63012, "一桶沙"_gbk, 35, 200, 1),
        fixtures::MakeItem(44051, "生猪肉"_gbk, 34, 1, 1),
        fixtures::MakeItem(44052, "生鱼"_gbk, 34, 1, 1),
        fixtures::MakeItem(44060, "烤猪肉"_gbk, 30, 1, 1),
        fixtures::MakeItem(44061, "烤鱼"_gbk, 30, 1, 1),
    };
    return out;
}

}  // namespace datakit

namespace {

using WoShade = std::function<uint8_t(int32_t x, int32_t y)>;

// A picture of w x h from a shading rule giving palette indices (0 stays transparent).
std::string WoPicture(int32_t w, int32_t h, const std::vector<uint16_t>& palette, const WoShade& shade) {
    // One byte per pixel, row after row, all starting as index 0. Both sides are widened before
    // multiplying, so the product is not computed in 32 bits.
    std::vector<uint8_t> idx(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // The rule sees sheet coordinates, not frame coordinates; animated pictures split x or y into
    // frame and offset themselves. Whatever index it returns must exist in the palette passed with
    // it.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) idx[static_cast<size_t>(y) * w + static_cast<size_t>(x)] = shade(x, y);
    return fixtures::RlePictureEntry(w, h, 0, 0, palette, idx);
}

// Packs 5, 6 and 5 bits: WoRgb(200, 60, 40) gives 25, 15 and 5, which is 0xC9E5. Components must
// stay within 0..255, or their bits spill into the neighbouring field.
uint16_t WoRgb(int r, int g, int b) { return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }

const std::vector<uint16_t>& WoFirePalette() {
    static const std::vector<uint16_t> p = {0,
                                            WoRgb(90, 30, 10), WoRgb(150, 40, 10), WoRgb(200, 70, 10), WoRgb(240, 120, 20),
                                            WoRgb(255, 180, 40), WoRgb(255, 230, 120), WoRgb(110, 70, 40), WoRgb(70, 45, 25)};
    return p;
}

// A fire of `frames` frames side by side, each fw x fh: logs at the bottom, a flame that sways per frame.
std::string WoFire(int32_t fw, int32_t fh, int32_t frames) {
    return WoPicture(fw * frames, fh, WoFirePalette(), [=](int32_t x, int32_t y) -> uint8_t {
        // With fw = 96, sheet column 200 is column 8 of frame 2.
        const int32_t f = x / fw, lx = x % fw;
        // The flame's middle moves by at most 4 pixels: for fw = 96 it is at 48 in frame 0 and
        // near 52 in frame 1.
        const double cx = fw / 2.0 + 4.0 * std::sin(f * 1.7), top = fh * 0.15;
        // Tested before the flame, so the logs own the bottom nine rows within a third of the
        // width to either side of the middle.
        if (y > fh - 10 && std::abs(lx - fw / 2) < fw / 3) return (lx + y) % 7 < 4 ? 7 : 8;  // logs
        // t runs from 0 at the flame's tip to 1 just above the logs. The divisor is positive only
        // for fh of 12 or more; the range test below also keeps negative values away from the
        // square root.
        const double t = (y - top) / (fh - 10 - top);
        if (t < 0 || t > 1) return 0;
        const double half = (fw / 3.0) * std::sqrt(t) * (0.8 + 0.2 * std::cos(f + y * 0.2));
        // Near the tip the half width shrinks towards 0, so it is held at 1 or more to keep the
        // division valid.
        const double d = std::abs(lx - cx) / std::max(half, 1.0);
        if (d > 1.0) return 0;
        // The edge at the tip gives 1 and the middle at the base gives 1 + 5 = 6, so a flame pixel
        // never reaches the log colours 7 and 8.
        return static_cast<uint8_t>(1 + std::lround((1.0 - d) * 4 + t * 1.0));
    });
}

// The grill in six frames of 144 x 144: a rack over two posts, with food by kind turning round.
std::string WoGrill(int32_t content) {
    const std::vector<uint16_t> palette = {0, WoRgb(60, 60, 60), WoRgb(120, 120, 120), WoRgb(180, 110, 60),
                                           WoRgb(210, 160, 90), WoRgb(230, 230, 200), WoRgb(200, 90, 90)};
    return WoPicture(144 * 6, 144, palette, [=](int32_t x, int32_t y) -> uint8_t {
        const int32_t f = x / 144, lx = x % 144;
        if ((lx == 20 || lx == 21 || lx == 122 || lx == 123) && y > 40) return 1;  // posts
        if (y >= 40 && y <= 42 && lx >= 16 && lx <= 128) return 2;               // the spit
        // Posts and spit are already decided here, so every content shares the same rack, and
        // content 0 is the rack alone.
        if (content == 0) return 0;
        const double a = f * 0.5;
        // The food is an ellipse 30 wide to each side; its half height grows with the content,
        // from 13 for 1 to 22 for 4. Its middle dips up to 6 pixels below the spit as the frames
        // advance.
        const double dx = (lx - 72) / 30.0, dy = (y - 41 - 6 * std::sin(a)) / (10.0 + 3 * content);
        if (dx * dx + dy * dy > 1.0) return 0;
        return static_cast<uint8_t>(content == 1 ? 5 : 3 + (lx + y + f) % 2 + (content >= 4 ? 0 : 0));
    });
}

std::string WoTree() {
    const std::vector<uint16_t> palette = {0, WoRgb(20, 90, 40), WoRgb(30, 130, 60), WoRgb(100, 60, 30), WoRgb(250, 250, 250)};
    return WoPicture(220, 330, palette, [](int32_t x, int32_t y) -> uint8_t {
        // The trunk comes first because its top two rows, 291 and 292, overlap the foliage.
        if (y > 290 && std::abs(x - 110) < 14) return 3;
        const double w = (y - 10) * 0.36;
        if (y < 10 || y > 292 || std::abs(x - 110) > w) return 0;
        // White appears only on the first row of each 24-row band, where band plus 30-pixel column
        // is odd: at y = 48, x = 100 gives 2 + 3 and is white, x = 120 gives 2 + 4 and stays
        // green. Other pixels alternate the greens by band.
        return static_cast<uint8_t>(((y / 24) + (x / 30)) % 2 ? 1 : 2) == 1 && (y % 24 == 0) ? 4 : static_cast<uint8_t>(1 + (y / 24) % 2);
    });
}

std::string WoSnowman(int32_t n) {
    const std::vector<uint16_t> palette = {0, WoRgb(240, 240, 250), WoRgb(20, 20, 20), WoRgb(230, 110, 30), WoRgb(200, 30, 30)};
    return WoPicture(80, 100, palette, [n](int32_t x, int32_t y) -> uint8_t {
        const double b = std::hypot(x - 40, y - 70), h = std::hypot(x - 40, y - 32);
        // Eye, nose and scarf lie on top of the two circles, so they must be tested before the
        // body's white in the last line.
        if (h < 16 && std::abs(x - 34) < 2 && std::abs(y - 28) < 2) return 2;
        if (h < 16 && x > 40 && x < 52 && std::abs(y - 34) < 2) return 3;
        if (y > 44 && y < 50 && std::abs(x - 40) < 16) return static_cast<uint8_t>(n % 2 ? 4 : 3);
        return b < 26 || h < 16 ? 1 : 0;
    });
}

std::string WoLamp(int32_t n) {
    const std::vector<uint16_t> palette = {0, WoRgb(255, 240, 120), WoRgb(255, 120, 120), WoRgb(120, 200, 255)};
    return WoPicture(10, 10, palette, [n](int32_t x, int32_t y) -> uint8_t {
        // The colour cycles with n: 1 gives entry 2, 2 gives entry 3, 3 gives entry 1. The centre
        // at 4.5 makes the disc symmetric in ten pixels.
        return std::hypot(x - 4.5, y - 4.5) <= 4.5 ? static_cast<uint8_t>(1 + n % 3) : 0;
    });
}

// A sand castle: towers that grow with the stage, walls by style.
std::string WoCastle(int32_t style, int32_t stage) {
    const std::vector<uint16_t> palette = {0, WoRgb(220, 190, 120), WoRgb(190, 160, 100), WoRgb(150, 120, 70), WoRgb(200, 40, 40)};
    return WoPicture(130, 150, palette, [=](int32_t x, int32_t y) -> uint8_t {
        // Stage 0 is 12 pixels high and stage 6 is 120, so the towers then start at row 21. The
        // flag needs 12 more rows above them, which leaves little room for a taller stage.
        const int32_t ground = 140, height = 12 + stage * 18;
        if (y >= ground) return std::abs(x - 65) < 60 ? 3 : 0;
        const bool wall = std::abs(x - 65) < 50 && y > ground - height / 2;
        // Style 1 has the two outer towers; styles 2 and 3 add the middle one, and only style 3
        // carries a flag, from stage 5 on.
        const bool tower = (std::abs(x - 25) < 10 || std::abs(x - 105) < 10 || (style >= 2 && std::abs(x - 65) < 12)) && y > ground - height;
        const bool flag = style == 3 && stage >= 5 && x > 65 && x < 80 && y > ground - height - 12 && y < ground - height - 4;
        if (flag) return 4;
        if (!(wall || tower)) return 0;
        return static_cast<uint8_t>(1 + ((x / 6 + y / 6) % 2));
    });
}

// Ores: five frames of 96 x 48 stacked downward, a glinting heap.
std::string WoOre(int32_t kind) {
    // The kind changes only the glint colour; heap and glint positions are the same for all ores.
    const std::vector<uint16_t> palette = {0, WoRgb(110, 100, 90), WoRgb(150, 140, 120), kind == 0 ? WoRgb(250, 200, 60) : kind == 1 ? WoRgb(200, 220, 250) : WoRgb(250, 250, 160)};
    return WoPicture(96, 48 * 5, palette, [](int32_t x, int32_t y) -> uint8_t {
        const int32_t f = y / 48, ly = y % 48;
        const double d = std::hypot((x - 48) / 44.0, (ly - 40) / 30.0);
        if (d > 1.0 || ly > 46) return 0;
        // Each frame shifts the glints 11 pixels left: on row 20 one sits at x = 32 in frame 0 and
        // at x = 21 in frame 1.
        return (x + ly * 3 + f * 11) % 23 == 0 ? 3 : static_cast<uint8_t>(1 + (x / 8 + ly / 8) % 2);
    });
}

std::string WoWorkTree(int32_t n) {
    const std::vector<uint16_t> palette = {0, WoRgb(100, 60, 30), n < 2 ? WoRgb(200, 60, 40) : n < 4 ? WoRgb(220, 200, 50) : WoRgb(60, 120, 200), WoRgb(40, 120, 50)};
    return WoPicture(192, 240, palette, [](int32_t x, int32_t y) -> uint8_t {
        // The crown reaches down to row 170, so testing the trunk first lets it show in front from
        // row 151.
        if (y > 150 && std::abs(x - 96) < 12) return 1;
        const double d = std::hypot((x - 96) / 80.0, (y - 90) / 80.0);
        if (d > 1.0) return 0;
        return (x * 7 + y * 3) % 29 == 0 ? 2 : 3;
    });
}

// Fish: five frames of 48 x 96 stacked downward, a fish leaping out of a ring of water.
std::string WoFish(int32_t colour) {
    const std::vector<uint16_t> palette = {0, WoRgb(80, 140, 220), colour == 0 ? WoRgb(240, 210, 60) : colour == 1 ? WoRgb(230, 80, 60) : WoRgb(60, 90, 230)};
    return WoPicture(48, 96 * 5, palette, [](int32_t x, int32_t y) -> uint8_t {
        const int32_t f = y / 96, ly = y % 96;
        // The ring is tested before the fish, so in frame 0, where the fish reaches down to row
        // 84, the water covers its lower end.
        if (ly > 80 && std::abs(std::hypot((x - 24) / 22.0, (ly - 88) / 6.0) - 0.8) < 0.2) return 1;
        // The fish rises 12 rows a frame, from 70 to 22; with a half height of 14 its top stays
        // inside the frame.
        const double fy = 70 - 12 * f;
        return std::hypot((x - 24) / 8.0, (ly - fy) / 14.0) <= 1.0 ? 2 : 0;
    });
}

std::string WoSeed(int32_t colour) {
    const std::vector<uint16_t> palette = {0, WoRgb(110, 80, 40), colour == 0 ? WoRgb(220, 60, 60) : colour == 1 ? WoRgb(230, 210, 60) : WoRgb(70, 110, 230), WoRgb(50, 150, 60)};
    return WoPicture(50, 64, palette, [](int32_t x, int32_t y) -> uint8_t {
        if (y > 50) return std::abs(x - 25) < 20 ? 1 : 0;
        if (std::abs(x - 25) < 2 && y > 20) return 3;
        return std::hypot(x - 25, y - 16) < 9 ? 2 : 0;
    });
}

std::string WoStall(int32_t n, bool goods) {
    const std::vector<uint16_t> palette = {0, WoRgb(140, 90, 50), WoRgb(180, 120, 70), WoRgb(200, 50, 50), WoRgb(240, 240, 230)};
    return WoPicture(280, 150, palette, [=](int32_t x, int32_t y) -> uint8_t {
        // Goods return here for every pixel, so n affects only the stall's awning, whose stripes
        // are 14 + n pixels wide.
        if (goods) return (x > 20 && x < 260 && y > 60 && y < 140 && (x / 20 + y / 20) % 2) ? 2 : 0;
        if (y < 40 && x > 10 && x < 270) return static_cast<uint8_t>((x / (14 + n)) % 2 ? 3 : 4);
        if (y >= 40 && y < 140 && (x < 20 || x > 260) && x > 10 && x < 270) return 1;
        if (y >= 100 && y < 140 && x > 10 && x < 270) return 2;
        return 0;
    });
}

void WriteWorldObjectPictures(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> first = {
        {"bfire", WoFire(96, 96, 4)}, {"mfire", WoFire(96, 48, 4)}, {"sfire", WoFire(96, 48, 4)},
        {"gempty", WoGrill(0)}, {"gother", WoGrill(1)}, {"gfish", WoGrill(2)}, {"gchick", WoGrill(3)}, {"gpig", WoGrill(4)},
        {"XMasTree", WoTree()},
    };
    for (int32_t n = 1; n <= 5; ++n) first.push_back({"snowpm" + std::to_string(n), WoSnowman(n)});
    // Numbers below ten get a leading zero, so the names run from TL01 to TL39.
    for (int32_t n = 1; n <= 39; ++n) first.push_back({(n < 10 ? "TL0" : "TL") + std::to_string(n), WoLamp(n)});
    const char* ores[] = {"sun", "moon", "star"};
    for (int32_t i = 0; i < 3; ++i) first.push_back({ores[i], WoOre(i)});
    // The order must match WoWorkTree's ranges: 0 and 1 red, 2 and 3 yellow, 4 and 5 blue. The
    // ore, fish and seed names likewise follow their colour numbers.
    const char* trees[] = {"rTree1", "rTree2", "yTree1", "yTree2", "bTree1", "bTree2"};
    for (int32_t i = 0; i < 6; ++i) first.push_back({trees[i], WoWorkTree(i)});
    const char* fish[] = {"yfish", "rfish", "bfish"};
    for (int32_t i = 0; i < 3; ++i) first.push_back({fish[i], WoFish(i)});
    datakit::WriteUiArchive(f, "ItemNpc1.mrg", first);

    std::vector<fixtures::MrgEntry> second = {{"ksand00", WoCastle(1, 0)}};
    // Style comes before stage in the name: ksand36 is style 3 at stage 6. Stage 0 exists once, as
    // ksand00.
    for (int32_t s = 1; s <= 3; ++s)
        for (int32_t k = 1; k <= 6; ++k) second.push_back({"ksand" + std::to_string(s) + std::to_string(k), WoCastle(s, k)});
    const char* seeds[] = {"rSeed", "ySeed", "bSeed"};
    for (int32_t i = 0; i < 3; ++i) second.push_back({seeds[i], WoSeed(i)});
    for (int32_t n = 1; n <= 10; ++n) second.push_back({(n < 10 ? "Vendor0" : "Vendor") + std::to_string(n), WoStall(n, false)});
    for (int32_t n = 11; n <= 20; ++n) second.push_back({"goods" + std::to_string(n), WoStall(n, true)});
    second.push_back({"Vendor22", WoLamp(2)});
    datakit::WriteUiArchive(f, "ItemNpc2.mrg", second);
}

// The constant exists so that its initializer registers the step during static initialization; the
// pictures are written only when the step is run.
const bool worldObjectPicturesRegistered = datakit::AddStep("world-object pictures", WriteWorldObjectPictures);

}  // namespace
