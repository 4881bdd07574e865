// The sea: map 9804 (open water with an island and a harbour corner), the ship tables dat\ShipItem.dat
// and dat\SerShip.Dat, the ships' night lights (pic\BWFire.mrg) and the sea-battle effect archives
// (pic\DaskShip.mrg, pic\DaskShip01.mrg), all drawn here.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "platform/codepage.h"
#include "datakit.h"
#include "devserver/practice_sea.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/sprite_writer.h"
#include "support/worldmap_writer.h"

namespace {

constexpr int32_t SeaKitMapArchive = 11;  // pic\MapMrg11.mrg
constexpr uint8_t SeaKitWater = 80, SeaKitSand = 0, SeaKitGrass = 44;

// Sets everything to water first, then overwrites the island's rectangle, so a cell the loop
// misses stays open water. Both bounds are inclusive and come from PracticeSea. SeaKitShipMask
// walks the same rectangle, and the two must stay in step, or ships would stop at cells that are
// not drawn as land.
std::string SeaKitMap() {
    // 90 x 70 cells of 48 px: water around an island of sand and grass east of the start.
    fixtures::WorldMapWriter m(90, 70);
    m.FillGround(SeaKitWater);
    for (int32_t c = PracticeSea::IslandLeft; c <= PracticeSea::IslandRight; ++c)
        for (int32_t r = PracticeSea::IslandTop; r <= PracticeSea::IslandBottom; ++r) {
            const bool edge = c == PracticeSea::IslandLeft || c == PracticeSea::IslandRight || r == PracticeSea::IslandTop ||
                              r == PracticeSea::IslandBottom;
            m.SetGround(c, r, edge ? SeaKitSand : SeaKitGrass);
            // Only the island is blocked here; the water cells stay open on this map, unlike on
            // map 9857, where the water is blocked and the island left walkable.
            m.BlockCell(c, r);
        }
    return m.Packed();
}

// The ship mask of map 9804: the island's cells, where ships cannot go.
std::string SeaKitShipMask() {
    std::vector<std::array<int32_t, 2>> land;
    for (int32_t c = PracticeSea::IslandLeft; c <= PracticeSea::IslandRight; ++c)
        for (int32_t r = PracticeSea::IslandTop; r <= PracticeSea::IslandBottom; ++r) land.push_back({c, r});
    return fixtures::SeaMask(land);
}

// A ship seen from its direction (0 north, 2 west, 4 south, 6 east): a shaded hull, a deck and masts
// with sails that fill and slacken by frame. Palette ramps: 48 the hull's wood, 32 the sails, 64 the deck.
fixtures::PackFrame SeaKitShipFrame(int direction, int frame, int size, bool damaged, bool sinking) {
    // Directions are eighths of a turn counted anticlockwise from north, with y growing downwards.
    // Direction 2 gives a = 90 degrees, so fx = -1 and fy = 0: west.
    const double a = direction * 3.14159265358979323846 / 4;
    const double fx = -std::sin(a), fy = -std::cos(a);
    // Size 0 gives a frame of 120 x 70, size 1 gives 160 x 100 and size 2 gives 200 x 130.
    const int w = 120 + 40 * size, h = 70 + 30 * size;
    std::string px(size_t(w) * size_t(h), '\0');
    auto dot = [&](int x, int y, int index) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * size_t(w) + size_t(x)] = char(index);
    };
    const double cx = w / 2.0, cy = h * 0.62;
    // Foreshortening: side on, the hull has its full half-length, end on only 45 % of it, while
    // the beam gains up to 6 px. For size 0 that is 50.4 against about 22.7 px, and a beam of 11.2
    // against 17.2.
    const double length = (w * 0.42) * (0.45 + 0.55 * std::abs(fx)), beam = h * 0.16 + 6 * std::abs(fy);
    const double sink = sinking ? h * 0.3 : 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The hull is an ellipse in which r reaches 1 at the rim. Pixels inside r = 0.55 take
            // the deck ramp, the band around them the wood ramp. The clamp keeps the shade within
            // its 16 indices, so it can't run into the next ramp: the centre gets 64 + 12, the
            // lowest rim 48 + 7, the highest rim 48 + 1.
            const double dx = (x + 0.5 - cx) / length, dy = (y + 0.5 - cy - sink) / beam;
            const double r = dx * dx + dy * dy;
            if (r <= 1 && y < h - 2) dot(x, y, (r < 0.55 ? 64 : 48) + std::clamp(int(12 - 8 * r + 3 * dy), 0, 15));
        }
    const int masts = 1 + size;
    for (int m = 0; m < masts && !sinking; ++m) {
        // Masts are spread evenly about the middle: two stand at -0.5 and 0.5 steps, three at -1,
        // 0 and 1. A step is 0.6 of the half-length side on but only 4 px end on, where the sails
        // overlap and later masts cover earlier ones.
        const double mx = cx + (m - (masts - 1) / 2.0) * length * 0.6 * fx + (m - (masts - 1) / 2.0) * 4 * fy;
        for (int y = int(cy - h * 0.55); y < int(cy); ++y) dot(int(mx), y, 48 + 3);
        // The only use of the frame number: billow runs 0.8, 1.0, 0.8, 0.6 over frames 0 to 3. A
        // damaged ship keeps 0.4 and a sinking one has no masts, so their four frames come out
        // alike.
        const double billow = damaged ? 0.4 : 0.8 + 0.2 * std::sin(frame * 3.14159265358979323846 / 2);
        const double sailW = (10 + 6 * size) * (0.5 + 0.5 * std::abs(fy)) * billow;
        for (int y = int(cy - h * 0.5); y < int(cy - h * 0.15); ++y)
            for (int x = int(mx - sailW); x <= int(mx + sailW); ++x)
                if (!damaged || (x + y) % 3 != 0) dot(x, y, 32 + std::clamp(14 - (y - int(cy - h * 0.5)) / 4, 0, 15));
    }
    // The first two values are minus the hull's centre when afloat, (-60, -43) for size 0. The
    // sinking shift is left out of them, so a wreck's hull lies below that point.
    return {static_cast<int16_t>(-w / 2), static_cast<int16_t>(-int(cy)), w, h, px};
}

// The ship figures (20601..20609, the wrecks 41094 and 41095) sailing ("w") and lying still ("s").
std::vector<fixtures::MrgEntry> SeaKitShipFigures() {
    struct Figure {
        int number, size;
        uint32_t hue;
        bool damaged, sinking;
    };
    const Figure figures[] = {{20601, 0, 1, false, false}, {20602, 0, 2, false, false}, {20603, 1, 3, false, false},
                              {20604, 1, 4, false, false}, {20605, 2, 5, false, false}, {20606, 2, 0, false, false},
                              {20607, 2, 5, true, false},  {20608, 1, 3, true, false},  {20609, 0, 1, true, false},
                              {41094, 2, 5, true, true},   {41095, 1, 3, true, true}};
    std::vector<fixtures::MrgEntry> out;
    for (const Figure& f : figures) {
        std::vector<fixtures::PackFrame> frames;
        // The pack's order is direction first, then frame: direction d, frame fr is picture 4 * d
        // + fr of 32.
        for (int d = 0; d < 8; ++d)
            for (int fr = 0; fr < 4; ++fr) frames.push_back(SeaKitShipFrame(d, fr, f.size, f.damaged, f.sinking));
        // One pack serves both names, so a ship lying still shows the same pictures as one
        // sailing.
        const std::string pack = fixtures::BuildFramePack(frames, fixtures::ArtPalette(f.hue));
        out.push_back({"role\\" + std::to_string(f.number) + "w.cp", pack});
        out.push_back({"role\\" + std::to_string(f.number) + "s.cp", pack});
    }
    return out;
}

// Packs a colour as 5-6-5 bits. Clamping comes before the shifts, as a channel above 255 would
// spill into its neighbour's bits. For example (230, 170, 60) becomes 28, 42, 7, or 0xE547.
uint16_t SeaKitRgb(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint16_t>(((std::clamp(r, 0, 255) >> 3) << 11) | ((std::clamp(g, 0, 255) >> 2) << 5) | (std::clamp(b, 0, 255) >> 3));
}

// A warm glow fading from the centre: the light a ship's lanterns throw at night.
std::string SeaKitGlow(int32_t w, int32_t h, int32_t strength) {
    std::vector<uint16_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    const double cx = w / 2.0, cy = h / 2.0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double d = std::hypot((x - cx) / cx, (y - cy) / cy);
            // Brightness falls to zero on the ellipse that touches the picture's sides, so the
            // corners are black and no hard border shows. Strength is a percentage: 70 gives a red
            // of about 161 at the centre.
            const double k = std::max(0.0, 1.0 - d) * strength / 100.0;
            px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                SeaKitRgb(static_cast<int32_t>(230 * k), static_cast<int32_t>(170 * k), static_cast<int32_t>(60 * k));
        }
    return fixtures::RawPictureEntry(w, h, px);
}

// A splash or flame frame: rings of colour on black.
std::string SeaKitBurst(int32_t size, int32_t frame, bool water) {
    std::vector<uint16_t> px(static_cast<size_t>(size) * static_cast<size_t>(size));
    // The ring widens by a tenth of the size per frame. At size 64 its radius goes from 6.4 to
    // 38.4 px; the last exceeds the half-width of 32, so the burst ends mostly in the corners.
    const double c = size / 2.0, ring = (frame + 1) * size / 10.0;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const double d = std::hypot(x - c, y - c);
            const double k = std::max(0.0, 1.0 - std::fabs(d - ring) / (size / 8.0));
            px[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
                water ? SeaKitRgb(static_cast<int32_t>(180 * k), static_cast<int32_t>(220 * k), static_cast<int32_t>(250 * k))
                      : SeaKitRgb(static_cast<int32_t>(250 * k), static_cast<int32_t>(120 * k), static_cast<int32_t>(30 * k));
        }
    return fixtures::RawPictureEntry(size, size, px);
}

// Builds one fixed 54-byte record; bytes not set here stay zero. The name is GBK, cut to 20 bytes
// and preceded by its length.
std::string SeaKitItem(uint8_t id, const std::string& name, uint8_t durability, int8_t power, uint8_t fitting, uint8_t load) {
    std::string r(54, '\0');
    r[0] = static_cast<char>(id);
    r[1] = static_cast<char>(std::min<size_t>(name.size(), 20));
    // Replaces as many bytes as it inserts, so the record keeps its length and the later offsets
    // hold.
    r.replace(2, std::min<size_t>(name.size(), 20), name.substr(0, 20));
    r[22] = static_cast<char>(durability);
    bytes::SetLE(r, 24, 38001, 2);  // wood
    r[26] = 5;
    bytes::SetLE(r, 28, 38002, 2);  // iron
    r[30] = 2;
    r[44] = 12;  // shipbuilding, level 10
    r[45] = 10;
    // Power is signed: -2 is stored as the byte 0xFE.
    r[50] = static_cast<char>(power);
    r[51] = static_cast<char>(fitting);
    r[52] = static_cast<char>(load);
    return r;
}

std::string SeaKitItems() {
    struct Row {
        uint8_t id;
        const char* name;
        uint8_t durability;
        int8_t power;
        uint8_t fitting, load;
    };
    const Row rows[] = {{11, "主桅", 80, 12, 1, 0},   {12, "副桅", 60, 8, 1, 0},    {13, "小帆", 40, 4, 1, 0},
                        {21, "轻炮", 70, -2, 2, 10}, {22, "重炮", 90, -4, 2, 20},  {31, "修复室", 50, 0, 3, 0},
                        {41, "货舱", 60, -1, 4, 40}, {51, "船首像", 30, 2, 5, 0}, {61, "备用缆绳", 0, 0, 6, 5}};
    std::string f;
    // The count comes from the table itself, so a new row needs no other change. Nine rows make 4
    // + 9 * 54 = 490 bytes.
    bytes::PutU32(f, static_cast<uint32_t>(std::size(rows)));
    for (const Row& r : rows) f += SeaKitItem(r.id, platform::Utf8ToGbk(r.name), r.durability, r.power, r.fitting, r.load);
    return f;
}

std::string SeaKitServerShips() {
    struct Row {
        int32_t id;
        const char* name;
        uint16_t x, y;
    };
    const Row rows[] = {{100000123, "海盗船", 2000, 1250}, {100000016, "巡海船", 3000, 2000}, {100000211, "渔船", 1500, 2600}};
    std::string f;
    for (const Row& r : rows) {
        std::string rec;
        bytes::PutI32(rec, r.id);
        const std::string name = platform::Utf8ToGbk(r.name);
        rec += static_cast<char>(name.size());
        rec += name;
        // Pads the id, length byte and name to 27 bytes so that the position falls at a fixed
        // offset; each record is 31 bytes. Names must fit in 22 GBK bytes, since a longer one
        // would be cut here while its length byte still gave the full size.
        rec.resize(27, '\0');
        bytes::PutU16(rec, r.x);
        bytes::PutU16(rec, r.y);
        f += rec;
    }
    return f;
}

void WriteSeaKit(const datakit::Folders& f) {
    fixtures::WriteMapArchive(f.data, SeaKitMapArchive, {{"9804", SeaKitMap()}});
    // dat\SeaBK1.mrg is searched before dat\SeaBK.mrg: the sea's masks live apart from the land maps'.
    fixtures::WriteMrg(f.data / "dat" / "SeaBK1.mrg", {{"9804", SeaKitShipMask()}});
    fixtures::WriteMrg(f.data / "role" / "npc22.mrg", SeaKitShipFigures());
    datakit::WriteDataFile(f.data / "dat" / "ShipItem.dat", SeaKitItems());
    datakit::WriteDataFile(f.data / "dat" / "SerShip.Dat", SeaKitServerShips());
    fixtures::WriteMrg(f.data / "pic" / "BWFire.mrg", {{"AFire1", SeaKitGlow(270, 224, 70)},
                                                        {"AFire2", SeaKitGlow(270, 224, 55)},
                                                        {"BFire1", SeaKitGlow(220, 224, 70)},
                                                        {"BFire2", SeaKitGlow(220, 224, 55)},
                                                        {"CFire1", SeaKitGlow(214, 114, 70)},
                                                        {"CFire2", SeaKitGlow(214, 114, 55)}});
    std::vector<fixtures::MrgEntry> splashes, flames;
    for (int32_t i = 0; i < 6; ++i) {
        // Entry names count from 1, frames from 0: "Splash1" is frame 0.
        splashes.push_back({"Splash" + std::to_string(i + 1), SeaKitBurst(64, i, true)});
        flames.push_back({"Flame" + std::to_string(i + 1), SeaKitBurst(96, i, false)});
    }
    // Shared with the sea-battle effects' artwork: added to, never written alone.
    datakit::WriteUiArchive(f, "DaskShip.mrg", splashes);
    datakit::WriteUiArchive(f, "DaskShip01.mrg", flames);
}

// The flag exists for its initialiser, which registers the step during static initialisation.
const bool seaKitRegistered = datakit::AddStep("sea", WriteSeaKit);

}  // namespace
