// Rocket sparks and shells land on the screen exactly as each particle, taken in drawing order, drawn
// through the picture cache's keyed part draw: frame by frame through whole bursts, with shells throwing
// sparks over themselves and the view cutting the show at its edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "platform/surface.h"
#include "support/mrg_writer.h"
#include "support/rocket_art.h"
#include "world/shows/char_fire.h"
#include "world/shows/particle_system.h"
#include "world/shows/show_random.h"

namespace {

// The yardstick for TParticleSystem::Draw: it works out every place and picture cell afresh and
// changes nothing in the particles, so it can follow Draw on the same state.
void ParticleDrawOneByOne(const TParticleSystem& ps, Tzor_CachePicDB& pictures, int32_t viewLeft, int32_t viewTop,
                          uint32_t tick, platform::Surface& back) {
    static const char* const sparks[5] = {"cfb001", "cfb003", "cfb004", "cfb005", "cfb006"};
    const double now = TParticleSystem::Now(tick);
    ps.ForEach([&](const FireParticle& p) {
        float mx = 0, my = 0;
        TParticleSystem::Project(p.x, p.y, p.z, mx, my);
        // Rounded on the map first and moved into the view afterwards. The other way round can
        // differ at halves: 500.5 rounds to 500 and gives 45 in a view at 455, but 45.5 rounds to
        // 46.
        const int32_t sx = static_cast<int32_t>(std::lrint(mx)) - viewLeft;
        const int32_t sy = static_cast<int32_t>(std::lrint(my)) - viewTop;
        if (p.state >= 1 && p.state <= 4 && p.pictureSet >= 1 && p.pictureSet <= 5) {
            // The column follows the age and stays at the last one, 19, for older sparks. Picture
            // sets 3 and 5 have rows 14 high, so row 2 there spans 28 to 42.
            const int32_t column = std::min(static_cast<int32_t>(p.age), 19);
            const int32_t h = p.pictureSet == 3 || p.pictureSet == 5 ? 14 : 12;
            pictures.DrawPicRect(pictures.FindPic(sparks[p.pictureSet - 1]), back, sx - 6, sy - 6,
                                 {12 * column, h * p.row, 12 * column + 12, h * p.row + h}, true);
        } else if (p.state == FireParticle::Shell) {
            // For a shell, age is subtracted from the present time like a starting time: a
            // difference of 200 gives 13, frame 5 of 8, and a cell starting at 180.
            const int32_t frame = static_cast<int32_t>(std::lrint((now - p.age) / 15.0)) % 8;
            const PicRect cell{36 * frame, 0, 36 * frame + 36, 36};
            pictures.DrawPicRect(pictures.FindPic("cfb002"), back, sx - 18, sy - 18, cell, true);
        }
    });
}

TEST(RocketFireworks, EveryFrameDrawsAsItsParticlesOneByOneThroughTheCache) {
    Tzor_CachePicDB::UiArchives ui;
    ui[0] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(fixtures::RocketShowPictures()));
    Made<Tzor_CachePicDB> made(std::move(ui), Tzor_CachePicDB::NewsArchives{});
    TheCharFireSlots().Clear();
    ShowRandom random(29);
    TParticleSystem ps(random);
    const uint32_t t0 = 30'000;
    ps.Burst(700, 650, 0, 6, t0);
    ps.Burst(500, 700, 1, 4, t0 + 1'500);
    platform::Surface ours(400, 300), cache(400, 300);
    int32_t drawn = 0, differing = 0;
    // 801 frames at most; it ends early after three differing ones to keep the output short.
    for (uint32_t tick = t0; tick <= t0 + 16'000 && differing < 3; tick += 20) {
        ps.Update(tick);
        const int32_t viewLeft = 450 + static_cast<int32_t>((tick - t0) / 2'000) * 5, viewTop = 380;
        // Both surfaces start from the same colour in every frame, so a pixel left undrawn on one
        // side shows up.
        ours.Fill(0x1234);
        cache.Fill(0x1234);
        ps.Draw(viewLeft, viewTop, tick, ours);
        ParticleDrawOneByOne(ps, the<Tzor_CachePicDB>(), viewLeft, viewTop, tick, cache);
        const auto a = ours.View(), b = cache.View();
        for (int32_t y = 0; y < a.height; ++y)
            if (std::memcmp(a.Row(y), b.Row(y), static_cast<size_t>(a.width) * 2) != 0) {
                ++differing;
                ADD_FAILURE() << "tick " << tick - t0 << " differs on row " << y;
                break;
            }
        if (ps.Count() > 0) ++drawn;
    }
    // Guards against passing on empty frames, which would match as well.
    EXPECT_GT(drawn, 500);
}

}  // namespace
