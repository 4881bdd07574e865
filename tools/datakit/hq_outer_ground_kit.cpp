// The outer ground of headquarters 9606 as the headquarters engine shows it (scene "9606" in dat\WSG7.dat,
// its painted ground "99606" in pic\SceneBG7.mrg): a field whose first area gives the cell spans
// 6200 x 5000, which put the ground plan's cells (columns 74..150, rows 87..122) inside its 5400 x 1900
// pixels. The cells of the ground plan are painted lighter, its obstacles darker, so the walkable ground
// shows where it is. The walls, buildings and the guardian beast standing on it are pieces of the
// headquarters kinds (house_kinds_kit.cpp) laid out by the server and by the map's fixed pieces.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/hq_ground_plans.h"
#include "datakit.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"
#include "support/wsg_writer.h"

namespace {

constexpr int32_t HogWidth = 5400, HogHeight = 1900, HogSpanX = 6200, HogSpanY = 5000;

// Paints the diamond of cell (c, r) in one shade: its box's top-left lies at
// (spanX/2 + 48(r - c) - 48, 16(c + r) + 16 - spanY/2).
void HogPaintCell(std::vector<uint8_t>& rgb, int32_t c, int32_t r, uint8_t red, uint8_t green, uint8_t blue) {
    const int32_t left = HogSpanX / 2 + 48 * (r - c) - 48, top = 16 * (c + r) + 16 - HogSpanY / 2;
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 96; ++x) {
            // Inside the diamond, a pixel's rim left dark so neighbouring cells stay apart.
            if (std::abs(x - 48) * 16 + std::abs(y - 16) * 48 > 48 * 16 - 40) continue;
            const int32_t px = left + x, py = top + y;
            if (px < 0 || py < 0 || px >= HogWidth || py >= HogHeight) continue;
            uint8_t* p = &rgb[static_cast<size_t>((py * HogWidth + px) * 3)];
            p[0] = red;
            p[1] = green;
            p[2] = blue;
        }
}

std::vector<uint8_t> HogGroundPicture() {
    std::vector<uint8_t> rgb = fixtures::GradientPicture(HogWidth, HogHeight, 96);
    // A dark field of earth under everything.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(rgb[i] / 4 + 30);
    const hq_plans::Plan* plan = hq_plans::PlanOf(9606);
    if (!plan) return rgb;
    for (const hq_plans::Run& run : plan->runs)
        for (int32_t c = run.first; c <= std::min(run.last, 150); ++c) {
            const bool even = (c + run.row) % 2 == 0;
            HogPaintCell(rgb, c, run.row, even ? 150 : 138, even ? 140 : 128, even ? 104 : 96);
        }
    for (const hq_plans::Box& b : plan->obstacles)
        for (int32_t r = b.top; r <= b.bottom; ++r)
            for (int32_t c = b.left; c <= b.right; ++c) HogPaintCell(rgb, c, r, 70, 60, 50);
    return rgb;
}

void WriteHqOuterGround(const datakit::Folders& f) {
    fixtures::WsgSceneSpec s;
    s.background = "99606";
    s.pixelWidth = HogWidth;
    s.pixelHeight = HogHeight;
    s.columns = HogWidth / 20;
    s.rows = HogHeight / 20;
    s.areas = {{0, 0, HogSpanX - 100, HogSpanY - 100, 1, 0, {}}};
    fixtures::WriteMrg(f.data / "dat" / "WSG7.dat", {{"9606", fixtures::BuildWsgScene(s)}});
    fixtures::WriteMrg(f.data / "pic" / "SceneBG7.mrg",
                       {{"99606", fixtures::EncodeJpeg(HogGroundPicture(), HogWidth, HogHeight, 3,
                                                       {.quality = 80, .fullColour = false})}});
}

const bool hqOuterGroundRegistered = datakit::AddStep("headquarters outer ground 9606", WriteHqOuterGround);

}  // namespace
