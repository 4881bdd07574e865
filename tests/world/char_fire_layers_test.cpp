// Text fireworks run through their slots land on the screen exactly as the same shows drawing each dot at
// once: over their whole life, with two shows overlapping, both dot sizes, the text cut by the screen's
// edges and the view moving now and then.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "platform/surface.h"
#include "support/mrg_writer.h"
#include "support/rocket_art.h"
#include "world/shows/char_fire.h"
#include "world/shows/dask_letcharfire.h"
#include "world/shows/show_random.h"

namespace {

// Glyphs of striped ink, so dots leave gaps that the dots of the other show show through.
size_t CharFireLayersGlyphs(uint8_t* to, size_t capacity, int32_t kind, int32_t) {
    const size_t size = kind == 1 ? 30 : kind == 2 ? 15 : kind == 3 ? 72 : kind == 4 ? 48 : 0;
    if (size == 0 || capacity < size) return 0;
    for (size_t i = 0; i < size; ++i) to[i] = i % 3 == 0 ? 0xFF : 0xA5;
    return size;
}

std::unique_ptr<TDask_LetCharFire> CharFireLayersShow(int32_t slot, ShowRandom& random, uint8_t type, int32_t x,
                                                      int32_t y, uint8_t colour, uint32_t now) {
    auto show = std::make_unique<TDask_LetCharFire>(slot, random, CharFireLayersGlyphs);
    const std::string text = "HAPPY NEW YEAR";
    show->Prepare(type, x, y, text.size());
    EXPECT_TRUE(show->SetText(colour, type, text, now));
    return show;
}

void CharFireLayersGround(platform::Surface& s, uint32_t seed) {
    const platform::PixelView v = s.View();
    for (int32_t y = 0; y < v.height; ++y)
        for (int32_t x = 0; x < v.width; ++x) v.Row(y)[x] = static_cast<uint16_t>((x * 31 + y * 7 + seed) | 1);
}

TEST(TextFireworkSlots, DrawEveryFrameAsTheirDotsOneByOne) {
    Tzor_CachePicDB::UiArchives ui;
    ui[0] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(fixtures::RocketShowPictures()));
    Made<Tzor_CachePicDB> pictures(std::move(ui), Tzor_CachePicDB::NewsArchives{});
    CharacterFireworks& slots = TheCharFireSlots();
    slots.Clear();
    const uint32_t t0 = 50'000;
    ShowRandom slotRandom(23), aloneRandom(23);
    // small dots, then large ones over them; each pair made from the same random draws
    slots.Place(1, CharFireLayersShow(1, slotRandom, 1, 1200, 1100, 3, t0), 14);
    slots.Place(2, CharFireLayersShow(2, slotRandom, 2, 1260, 1120, 5, t0), 14);
    auto alone1 = CharFireLayersShow(1, aloneRandom, 1, 1200, 1100, 3, t0);
    auto alone2 = CharFireLayersShow(2, aloneRandom, 2, 1260, 1120, 5, t0);

    // a screen smaller than the text, so its dots reach past the edges
    platform::Surface viaSlots(300, 200), oneByOne(300, 200);
    int32_t frames = 0, mismatches = 0;
    bool running1 = true, running2 = true;
    for (uint32_t tick = t0; slots.active && tick < t0 + 60'000; tick += 20, ++frames) {
        // the view stands still for long stretches and moves now and then
        const int32_t viewLeft = 900 + static_cast<int32_t>((tick - t0) / 4'000) * 7, viewTop = 760;
        CharFireLayersGround(viaSlots, tick);
        CharFireLayersGround(oneByOne, tick);
        slots.Run(viewLeft, viewTop, tick, viaSlots);
        if (running1) running1 = alone1->Run(viewLeft, viewTop, tick, oneByOne);
        if (running2) running2 = alone2->Run(viewLeft, viewTop, tick, oneByOne);
        const auto a = viaSlots.View(), b = oneByOne.View();
        for (int32_t y = 0; y < a.height; ++y)
            if (std::memcmp(a.Row(y), b.Row(y), static_cast<size_t>(a.width) * 2) != 0) {
                ++mismatches;
                ADD_FAILURE() << "frame " << frames << " differs on row " << y;
                break;
            }
        if (mismatches > 3) break;
    }
    EXPECT_FALSE(slots.active);
    EXPECT_FALSE(running1 || running2);
    EXPECT_GT(frames, 500);
    slots.Clear();
}

}  // namespace
