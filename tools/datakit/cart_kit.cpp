// The carriages and ferries: the route files dat\CartSta.dat, dat\CartRoot.dat and dat\CartPath.dat from
// the practice server's plan (line 1 crossing map 1000 with its stands at 苗族市集 and 西夏站, the ferry
// line 5 from 扬州港 on the sea map 9804 to 艋舯港 on the port map 9853), the carriage figures 42104 and 42106 (role\npc27.mrg; the ferry's 20605 is
// the sea kit's ship) and the inside of a capital-line carriage, scene "0007" (dat\WSG10.dat, its floor
// in pic\SceneBG8.mrg), all drawn here.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "datakit.h"
#include "devserver/practice_carts.h"
#include "support/cart_route_files.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"
#include "support/sprite_writer.h"
#include "support/wsg_writer.h"

namespace {

using namespace practicecarts;

std::vector<fixtures::CartStationRow> CartKitStations() {
    std::vector<fixtures::CartStationRow> rows;
    for (uint16_t code = 1; code <= 19; ++code) {
        Point stop = StopPoint(uint8_t(code)), alight = AlightPoint(uint8_t(code));
        // Stations off the practice map stand in a row of their own; nothing drives to them here.
        if (stop.x == 0) stop = {uint16_t(200 + 120 * code), 300};
        if (alight.x == 0) alight = {stop.x, uint16_t(stop.y + 80)};
        rows.push_back({code, stop.x, stop.y, stop.x, stop.y, alight.x, alight.y, alight.x, alight.y});
    }
    return rows;
}

std::vector<fixtures::CartLineRow> CartKitLines() {
    std::vector<fixtures::CartLineRow> lines;
    for (int32_t line = 1; line <= 6; ++line) {
        fixtures::CartLineRow r;
        for (const Stop& s : Stops(line)) r.stops.push_back({s.code, s.arrive, s.depart});
        for (const MapCrossing& m : Crossings(line)) r.maps.push_back({m.map, m.minute, m.x, m.y});
        lines.push_back(r);
    }
    return lines;
}

std::vector<fixtures::CartPathRow> CartKitPaths() {
    std::vector<std::pair<uint16_t, uint16_t>> practice;
    for (const Point& p : LinePath()) practice.push_back({p.x, p.y});
    std::vector<fixtures::CartPathRow> rows;
    // Line 1: segment 17-18 leaves 苗族市集 (path 11); the map's timetable crossing 21-22 (path 13) runs the
    // same way; the others go straight across their maps.
    for (uint8_t n = 1; n <= 27; ++n)
        rows.push_back({1, n, n == 11 || n == 13 ? practice : std::vector<std::pair<uint16_t, uint16_t>>{{100, 100}, {1500, 100}}});
    // The ferry: path 1 leaves 扬州港 on the sea map, path 4 comes into 艋舯港 on the port map; the others
    // sail west to east over their sea maps.
    auto points = [](const std::vector<Point>& path) {
        std::vector<std::pair<uint16_t, uint16_t>> out;
        for (const Point& p : path) out.push_back({p.x, p.y});
        return out;
    };
    for (uint8_t n = 1; n <= 8; ++n)
        rows.push_back({uint8_t(FerryLine), n,
                        n == 1   ? points(FerryOutPath())
                        : n == 4 ? points(FerryInPath())
                                 : std::vector<std::pair<uint16_t, uint16_t>>{{60, 1500}, {1500, 1400}, {3000, 1500}}});
    return rows;
}

// A carriage seen from its direction (0 north, 2 west, 4 south, 6 east): a covered box on two wheels
// whose spokes turn with the frame, drawn by a horse in front. Palette ramps of the art palette: 64 the
// box's wood, 32 the cover, 80 the horse, 1 the wheels.
fixtures::PackFrame CartKitFrame(int direction, int frame, bool west) {
    constexpr double Pi = 3.14159265358979323846;
    const double a = direction * Pi / 4;
    const double fx = -std::sin(a), fy = -std::cos(a);  // the way it faces, screen axes
    const int w = 150, h = 120;
    std::string px(size_t(w) * size_t(h), '\0');
    auto dot = [&](double x, double y, int index) {
        const int ix = int(std::lround(x)), iy = int(std::lround(y));
        if (ix >= 0 && iy >= 0 && ix < w && iy < h) px[size_t(iy) * size_t(w) + size_t(ix)] = char(index);
    };
    const double cx = w / 2.0, cy = h * 0.7;
    // The horse first when it walks away from the viewer, so the box covers it.
    auto horse = [&] {
        const double hx = cx + fx * 48, hy = cy + fy * 26 - 14;
        const double step = std::sin(frame * 2 * Pi / 8) * 4;
        for (double t = -14; t <= 14; t += 0.5)
            for (double s = -6; s <= 6; s += 0.5) dot(hx + fx * t - fy * s * 0.5, hy + fy * t * 0.5 + s * 0.4, 80 + 6 + int(s + 6) / 3);
        for (int leg = 0; leg < 4; ++leg)
            for (double l = 0; l < 14; l += 0.5) dot(hx + fx * (leg < 2 ? 10 : -10) + (leg % 2 ? step : -step), hy + 4 + l, 80 + 12);
    };
    if (fy < 0) horse();
    const double bw = 34 + 14 * std::abs(fy), bh = 36;
    for (double y = -bh; y <= 0; y += 0.5)
        for (double x = -bw; x <= bw; x += 0.5) {
            const bool cover = y < -bh * 0.55;
            const int shade = int(8 + 6 * (x / bw) * (fx >= 0 ? 1 : -1));
            dot(cx + x, cy - 8 + y, cover ? (west ? 48 : 32) + std::clamp(shade, 0, 15) : 64 + std::clamp(shade, 0, 15));
        }
    // Two wheels at the sides, their spokes turning.
    for (int side : {-1, 1}) {
        const double wx = cx + side * bw * 0.8 * std::abs(fy) + side * 6, wy = cy;
        for (double r = 0; r <= 12; r += 0.5)
            for (double t = 0; t < 2 * Pi; t += 0.08) {
                const bool rim = r > 10;
                const bool spoke = std::fmod(std::abs(t - frame * Pi / 8) + 16 * Pi, Pi / 2) < 0.12;
                if (rim || spoke) dot(wx + r * std::cos(t) * (0.4 + 0.6 * std::abs(fy)), wy + r * std::sin(t), 1);
            }
    }
    if (fy >= 0) horse();
    return {static_cast<int16_t>(-w / 2), static_cast<int16_t>(-int(cy)), w, h, px};
}

std::vector<fixtures::MrgEntry> CartKitFigures() {
    std::vector<fixtures::MrgEntry> out;
    for (const auto& [number, west] : {std::pair{42104, false}, std::pair{42106, true}}) {
        std::vector<fixtures::PackFrame> frames;
        for (int d = 0; d < 8; ++d)
            for (int fr = 0; fr < 8; ++fr) frames.push_back(CartKitFrame(d, fr, west));
        const std::string pack = fixtures::BuildFramePack(frames, fixtures::ArtPalette(west ? 4 : 2));
        out.push_back({"role\\" + std::to_string(number) + "w.cp", pack});
        out.push_back({"role\\" + std::to_string(number) + "s.cp", pack});
    }
    return out;
}

// The inside of a carriage: a plank floor between two benches under a cloth roof, seen from above;
// the seats of the capital lines lie on the floor's diagonal rows.
std::string CartKitInsideFloor() {
    const int w = 800, h = 600;
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t r, g, b;
            const bool wall = y < 230 || y > 500 || x < 120 || x > 740;
            const bool bench = !wall && ((y > 300 && y < 320) || (y > 440 && y < 460));
            if (wall) {
                const int fold = (x / 40) % 2 ? 12 : 0;  // the cloth's folds
                r = uint8_t(120 + fold), g = uint8_t(40 + fold / 2), b = uint8_t(30);
            } else if (bench) {
                r = 90, g = 55, b = 30;
            } else {
                const int plank = (x + y / 2) / 30;  // planks along the diagonal the seats follow
                const bool joint = (x + y / 2) % 30 == 0;
                const int grain = int(6 * std::sin(y * 0.07 + plank * 1.3));
                r = uint8_t(joint ? 100 : 175 + grain), g = uint8_t(joint ? 65 : 125 + grain), b = uint8_t(joint ? 35 : 75);
            }
            uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    return fixtures::EncodeJpeg(rgb, w, h, 3, {.quality = 85, .fullColour = false});
}

fixtures::WsgSceneSpec CartKitInsideScene() {
    fixtures::WsgSceneSpec s;
    s.background = "0007";
    s.columns = 40;
    s.rows = 30;
    s.pixelWidth = 800;
    s.pixelHeight = 600;
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c)
            if (r * 20 < 230 || r * 20 > 500 || c * 20 < 120 || c * 20 > 740) s.blocked.push_back({r, c});
    return s;
}

void WriteCartKit(const datakit::Folders& f) {
    datakit::WriteDataFile(f.data / "dat" / "CartSta.dat", fixtures::CartStationFile(CartKitStations()));
    datakit::WriteDataFile(f.data / "dat" / "CartRoot.dat", fixtures::CartLineFile(CartKitLines()));
    datakit::WriteDataFile(f.data / "dat" / "CartPath.dat", fixtures::CartPathFile(CartKitPaths()));
    fixtures::WriteMrg(f.data / "role" / "npc27.mrg", CartKitFigures());
    fixtures::WriteMrg(f.data / "dat" / "WSG10.dat", {{"0007", fixtures::BuildWsgScene(CartKitInsideScene())}});
    fixtures::WriteMrg(f.data / "pic" / "SceneBG8.mrg", {{"0007", CartKitInsideFloor()}});
}

const bool cartKitRegistered = datakit::AddStep("carriages", WriteCartKit);

}  // namespace
