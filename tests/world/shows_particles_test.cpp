// Rocket fireworks, text fireworks, money showers and riddle lanterns on the manual clock and a seeded
// random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "support/golden.h"
#include "support/mrg_writer.h"
#include "support/rocket_art.h"
#include "support/solid_glyphs.h"
#include "text/gbbig5.h"
#include "world/shows/cash_gift.h"
#include "world/shows/char_fire.h"
#include "world/shows/dask_letcharfire.h"
#include "world/shows/guess_lights.h"
#include "world/shows/particle_system.h"
#include "world/shows/show_random.h"
#include "world/zor_gditemmanager.h"

namespace {

// Whether an item of this number lies on the ground.
bool OnGround(const Tzor_GdItemManager& ground, uint16_t item) {
    const auto& items = ground.Items();
    return std::any_of(items.begin(), items.end(), [item](const Tzor_GroundItem& g) { return g.item == item; });
}

// ---------------------------------------------------------------- rocket fireworks

std::vector<FireParticle> PsAll(const TParticleSystem& ps) {
    // The copies come out in ForEach order, and the tests below rely on that order when they index
    // a particle. Being copies, they also stay as they were when a later Update moves or removes
    // the originals.
    std::vector<FireParticle> out;
    ps.ForEach([&](const FireParticle& p) { out.push_back(p); });
    return out;
}

// Eight rockets leave seven gaps, which together span 14 s. Colours start at 2 and wrap from 5 to
// 1, while burst kinds start at 2 and wrap from 4 to 1, so the two sequences drift apart after the
// third rocket.
TEST(RocketFireworks, BurstOfEightLaunchesColoursAndKindsInTurnOverFourteenSeconds) {
    ShowRandom random(3);
    TParticleSystem ps(random);
    const uint32_t t0 = 100'000;
    ps.Burst(1000, 500, 0, 8, t0);
    const auto rockets = PsAll(ps);
    ASSERT_EQ(rockets.size(), 8u);
    std::vector<int> colours, kinds;
    for (const FireParticle& r : rockets) {
        colours.push_back(r.row);
        kinds.push_back(r.burstKind);
        EXPECT_EQ(r.state, FireParticle::Waiting);
        // area 0 is 400 wide and 150 deep around the ground point (1000, 2 × 500)
        EXPECT_GE(r.originX, 800.0f);
        EXPECT_LT(r.originX, 1200.0f);
        EXPECT_GE(r.originY, 925.0f);
        EXPECT_LT(r.originY, 1075.0f);
    }
    EXPECT_EQ(colours, (std::vector<int>{2, 3, 4, 5, 1, 2, 3, 4}));
    EXPECT_EQ(kinds, (std::vector<int>{2, 3, 4, 1, 2, 3, 4, 1}));
    EXPECT_DOUBLE_EQ(rockets.back().stateTime - rockets.front().stateTime, 1400.0);  // 14 s in 10-ms units

    // Frame by frame: each rocket rises for 250 ms, throws 50 sparks at its burst and 50 more every step
    // past 200 ms, and its shell burns out 4 s after the burst; sparks never outlive 2 s or the floor.
    std::map<int, int> sparksBySet;
    int maxCount = 0;
    uint32_t lastShell = 0;
    // 24 s of 20-ms frames outlasts the whole show: the last shell ends near 18.25 s and sparks
    // live 2 s at most, so the count must be back at zero after the loop.
    for (uint32_t tick = t0; tick < t0 + 24'000; tick += 20) {
        ps.Update(tick);
        maxCount = std::max(maxCount, ps.Count());
        ps.ForEach([&](const FireParticle& p) {
            if (p.state == FireParticle::Shell) lastShell = tick;
            // States 1 to 4 are the sparks, and a spark's state repeats the burst kind it came
            // from. Heights grow downwards, which is why the floor is an upper limit for z.
            if (p.state >= 1 && p.state <= 4) {
                EXPECT_LE(p.z, TParticleSystem::FloorHeight);
                EXPECT_LE(p.age, 20.0);
                EXPECT_EQ(p.state, p.burstKind);
            }
        });
        if (tick == t0 + 280) {  // the first rocket's burst: exactly one emission so far, not yet moved
            const auto all = PsAll(ps);
            // 58 is the first rocket, now a shell, its 50 sparks and the seven rockets still to
            // come. The sparks sit directly behind their own shell in the list, at 1 to 50, and
            // the other rockets follow.
            ASSERT_EQ(all.size(), 58u);
            EXPECT_EQ(all[0].state, FireParticle::Shell);
            for (size_t i = 1; i <= 50; ++i) {
                EXPECT_EQ(all[i].pictureSet, 2);
                // Integer division spreads the sparks over 13 rows: 1 to 3 give row 0, 4 to 7 give
                // row 1, and 48 to 50 give row 12.
                EXPECT_EQ(all[i].row, i / 4);
                // An exact match holds only because the Update that throws sparks does not move
                // them as well; moving them in the same step would shift z.
                EXPECT_EQ(all[i].z, TParticleSystem::RocketBurstHeight);
            }
        }
    }
    EXPECT_EQ(ps.Count(), 0);
    EXPECT_GT(maxCount, 400);
    // the last rocket goes up 14 s after the first and its shell burns for 4 s after its burst
    EXPECT_GE(lastShell, t0 + 14'000 + 250 + 4'000 - 40);
    // With t0 at 100,000 the shell should end at 118,250, and the accepted window of 118,210 to
    // 118,310 allows for states that change only on 20-ms frames.
    EXPECT_LE(lastShell, t0 + 14'000 + 250 + 4'000 + 60);
}

TEST(RocketFireworks, AtCapacityABurstAddsNoRocketAndAnEmissionOnlyOneSpark) {
    ShowRandom random(5);
    TParticleSystem ps(random);
    const uint32_t t0 = 10'000;
    // Only this rocket is due at t0. The others wait for time 1e12, far beyond the ticks run here,
    // so whatever is added later can come only from this one.
    ps.AddRocket(1, 1, 0, 0, 0, TParticleSystem::Now(t0), TParticleSystem::RocketBurstHeight);
    for (int i = 1; i < TParticleSystem::Capacity; ++i) ps.AddRocket(2, 2, 0, 0, 0, 1e12, -250.0f);
    ASSERT_EQ(ps.Count(), TParticleSystem::Capacity);
    ps.Burst(100, 100, 1, 8, t0);
    // The list is already full, so Burst must leave the count alone and add none of its eight
    // rockets.
    EXPECT_EQ(ps.Count(), TParticleSystem::Capacity);
    for (uint32_t tick = t0 + 20; tick <= t0 + 400; tick += 20) ps.Update(tick);
    // An emission on a full list still places one spark before it stops, so the count can exceed
    // Capacity by one. Storage sized to exactly Capacity would be one short.
    EXPECT_EQ(ps.Count(), TParticleSystem::Capacity + 1);
    ps.Clear();
    // Count and the list walked by ForEach are checked separately, since Clear has to reset both.
    EXPECT_EQ(ps.Count(), 0);
    EXPECT_TRUE(PsAll(ps).empty());
}

TEST(RocketFireworks, DeadParticlesLeaveTheirNodesForTheNextShow) {
    ShowRandom random(9);
    TParticleSystem ps(random);
    uint32_t tick = 1'000;
    int peak = 0;
    for (int round = 0; round < 3; ++round) {
        ps.Burst(500, 500, 1, 8, tick);
        // 1,100 frames of 20 ms make 22 s, enough for a round to die out completely. The tick runs
        // on between rounds, so the clock never jumps back.
        for (int f = 0; f < 1'100; ++f) {
            ps.Update(tick += 20);
            peak = std::max(peak, ps.Count());
        }
        EXPECT_EQ(ps.Count(), 0);
    }
    // The pool may grow only when no dead node is free. If a later round allocated new nodes while
    // old ones lay idle, the pool would end up larger than the highest count seen.
    EXPECT_EQ(ps.PoolSize(), static_cast<size_t>(peak));
}

TEST(RocketFireworks, AFrameWithBurstsAndATextFireworkMatchesItsGoldenPicture) {
    fixtures::SolidGlyphsScope solid;
    Tzor_CachePicDB::UiArchives ui;
    ui[0] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(fixtures::RocketShowPictures()));
    Made<Tzor_CachePicDB> pictures(std::move(ui), Tzor_CachePicDB::NewsArchives{});
    // The rockets draw from the local source passed to ps, but StartTextFirework takes no source,
    // so the shared one is seeded too. The golden picture is repeatable only if both start from
    // fixed seeds.
    TheShowRandom().Seed(17);
    ShowRandom random(17);
    TParticleSystem ps(random);
    const uint32_t t0 = 40'000;
    ps.Burst(1400, 1300, 0, 8, t0);
    ASSERT_TRUE(StartTextFirework(1, 1400, 1300, 2, "HI!", t0));
    platform::Surface back(800, 600);
    // Particles advance frame by frame, so the picture at 3.1 s is reached by running every step
    // before it. Filling the surface each time leaves only the last frame to compare.
    for (uint32_t tick = t0; tick <= t0 + 3'100; tick += 20) {
        back.Fill(0);
        ps.Update(tick);
        ps.Draw(1000, 800, tick, back);
    }
    const auto to = back.View();
    const auto r = fixtures::CompareToGolden("rocket_fireworks_text", to.pixels, 800, 600, to.pitch);
    EXPECT_TRUE(r.ok) << r.message;
    // The slots are global and this test has no fixture to clear them, so a show left running here
    // would take a slot from later tests.
    TheCharFireSlots().Clear();
}

// ---------------------------------------------------------------- text fireworks

struct GlyphCall {
    // lastOffset is the inclusive offset of a glyph's last byte, not its start. For 'A' (65) in
    // the 15-byte font it is 15 × 65 + 14 = 989, which means bytes 975 to 989.
    int32_t kind, lastOffset;
    bool operator==(const GlyphCall&) const = default;
};

// Fixture for text fireworks. Tests either build a show directly through Show, with a recording
// glyph source and no slot, or go through StartTextFirework and the global slots, which TearDown
// empties after each test.
class TextFireworks : public ::testing::Test {
protected:
    ShowRandom random{11};
    std::vector<GlyphCall> calls;
    platform::Surface back{800, 600};

    void TearDown() override { TheCharFireSlots().Clear(); }

    // Stands in for the font files: it logs each request and fills the glyph with all bits lit, or
    // none. The request is logged before the capacity check, so a refused read is recorded too.
    // The returned function holds the fixture's this pointer and must not outlive the test.
    TDask_LetCharFire::GlyphSource Recording(bool ink = true) {
        return [this, ink](uint8_t* to, size_t capacity, int32_t kind, int32_t last) -> size_t {
            calls.push_back({kind, last});
            const size_t size = kind == 1 ? 30 : kind == 2 ? 15 : kind == 3 ? 72 : 48;
            if (capacity < size) return 0;
            std::fill_n(to, size, ink ? 0xFF : 0);
            return size;
        };
    }
    std::unique_ptr<TDask_LetCharFire> Show(uint8_t type, const std::string& text, int32_t x = 1000, int32_t y = 1000) {
        auto show = std::make_unique<TDask_LetCharFire>(1, random, Recording());
        // Prepare needs the text length and runs before SetText, which reads the glyphs through
        // the source.
        show->Prepare(type, x, y, text.size());
        show->SetText(3, type, text, 5'000);
        return show;
    }
};

TEST_F(TextFireworks, GlyphsAreReadAtTheirFontOffsets) {
    Show(1, "A");
    Show(2, "A");
    const std::string zhong = "中"_gbk;
    // Glyphs are indexed by Big5 code, so GBK text is converted first. A result of 0 means there
    // is no counterpart, and the full-width offsets are then not checked.
    const uint16_t big5 = GbCharToBig5(static_cast<uint8_t>(zhong[0]), static_cast<uint8_t>(zhong[1]));
    Show(1, zhong);
    Show(2, zhong);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], (GlyphCall{2, 15 * 'A' + 14}));
    EXPECT_EQ(calls[1], (GlyphCall{4, 48 * 'A' + 47}));
    if (big5 != 0) {
        const int32_t n = Tzor_Chinese::GlyphIndex(static_cast<uint8_t>(big5 >> 8), static_cast<uint8_t>(big5));
        // Full-width glyphs start at a fixed base, 3840 or 12288 bytes in, followed by index times
        // glyph size; adding 29 or 71 gives the last byte.
        EXPECT_EQ(calls[2], (GlyphCall{1, 3840 + 30 * n + 29}));
        EXPECT_EQ(calls[3], (GlyphCall{3, 12288 + 72 * n + 71}));
    }
}

TEST_F(TextFireworks, LinesHoldEightBytesAndADoubleByteCharacterEndingPastThemOpensTheNext) {
    // a double-byte character that has no glyph counts as two half-width ones
    auto full = [](uint8_t lead, uint8_t trail) { return Tzor_Chinese::GlyphIndex(lead, trail) <= 13909; };
    const std::string four = "中文字体"_gbk;
    bool allFull = true;
    for (size_t i = 0; i < four.size(); i += 2) {
        const uint16_t b5 = GbCharToBig5(static_cast<uint8_t>(four[i]), static_cast<uint8_t>(four[i + 1]));
        allFull = allFull && b5 != 0 && full(static_cast<uint8_t>(b5 >> 8), static_cast<uint8_t>(b5));
    }
    // The widths below hold only if all four characters have a glyph, because one without is laid
    // out as two half-width characters.
    if (allFull) {
        auto show = Show(1, four);
        EXPECT_EQ(show->lineWidths, (std::vector<int16_t>{72}));  // 360 × 85 pixels
        EXPECT_EQ(show->GridRows() * 5, 85);
        auto split = Show(1, "abcdefg" + "中"_gbk);
        // Seven half-width letters take 7 × 10 = 70 cells. The double-byte character would fill
        // bytes 8 and 9, past the limit of eight, so it moves whole to a second line of 18 cells.
        EXPECT_EQ(split->lineWidths, (std::vector<int16_t>{70, 18}));
    }
    auto halves = Show(2, "abcdefghi");
    // In the large type a half-width character is 16 cells wide: eight fill the first line with
    // 128 and the ninth takes 16 on the next.
    EXPECT_EQ(halves->lineWidths, (std::vector<int16_t>{128, 16}));
    EXPECT_EQ(halves->grid.size(), 24u);
    // every lit cell is a dot placed 5 pixels apart from the base point; the first line flies in
    EXPECT_EQ(halves->dots.size(), 9u * 16 * 24);
    const TDask_CharFire& d = halves->dots.front();
    EXPECT_EQ(d.placeX, halves->baseX);
    EXPECT_EQ(d.placeY, halves->baseY);
    EXPECT_EQ(d.x, halves->baseX + 210);
    EXPECT_EQ(d.y, halves->baseY - 20);
    // Line ends are inclusive dot indexes. With 16 × 24 = 384 dots per character, the lines end at
    // 3071 and 3455.
    EXPECT_EQ(halves->lineEnds, (std::vector<int32_t>{8 * 16 * 24 - 1, 9 * 16 * 24 - 1}));
}

TEST_F(TextFireworks, BasePointAndColourByType) {
    auto small = Show(1, "a", 100, 100);
    EXPECT_EQ(small->baseX, 100 - 185);
    EXPECT_EQ(small->baseY, 100 - 260);
    EXPECT_EQ(small->colour, 3);
    auto large = Show(2, "a", 100, 100);  // near the corner the large type keeps the launch point
    EXPECT_EQ(large->baseX, 100);
    EXPECT_EQ(large->baseY, 100);
    // Show passes the same colour argument, 3, for both types, yet the large type ends up with 5.
    EXPECT_EQ(large->colour, 5);
    auto far = Show(2, "a", 1000, 1000);
    // The large type moves 250 left and 300 up. From (100, 100) that would give negative
    // coordinates, hence the unmoved point above; the small type accepts them.
    EXPECT_EQ(far->baseX, 750);
    EXPECT_EQ(far->baseY, 700);
}

TEST_F(TextFireworks, LongTextsAreCutOnAWholeCharacterAndBlankTextsTakeNoSlot) {
    fixtures::SolidGlyphsScope solid;
    const std::string long1 = std::string(95, 'a') + "中"_gbk + "tail";
    ASSERT_TRUE(StartTextFirework(1, 500, 500, 2, long1, 1'000));
    // The limit is 96 bytes. The double-byte character would occupy bytes 96 and 97, so it is
    // dropped whole and 95 remain, which fill 12 lines of up to eight bytes.
    EXPECT_EQ(TheCharFireSlots().textLengths[0], 95u);
    EXPECT_EQ(TheCharFireSlots().slots[0]->lineCount, 12);
    ASSERT_TRUE(StartTextFirework(1, 500, 500, 2, std::string(200, 'b'), 1'000));
    EXPECT_EQ(TheCharFireSlots().textLengths[1], 96u);
    {
        // Glyphs without ink yield no dots, and such a show must not occupy a slot. The inner
        // scope ends before the loop below, whose shows need ink again.
        fixtures::SolidGlyphsScope blank(false);
        EXPECT_FALSE(StartTextFirework(1, 500, 500, 2, "   ", 1'000));
        EXPECT_FALSE(StartTextFirework(1, 500, 500, 2, "", 1'000));
    }
    // FirstFreeSlot counts from 1 while the slots array counts from 0: with two shows running it
    // answers 3, and the tenth show lies in slots[9].
    EXPECT_EQ(TheCharFireSlots().FirstFreeSlot(), 3);
    for (int i = 3; i <= 10; ++i) ASSERT_TRUE(StartTextFirework(1, 500, 500, 9, "x", 1'000));
    EXPECT_EQ(TheCharFireSlots().slots[9]->colour, 1);  // a colour without a picture row draws as 1
    EXPECT_FALSE(StartTextFirework(1, 500, 500, 2, "x", 1'000));
}

TEST_F(TextFireworks, AShowWaitsAssemblesShowsItsLinesDissolvesAndFreesItsSlot) {
    fixtures::SolidGlyphsScope solid;
    const uint32_t t0 = 20'000;
    ASSERT_TRUE(StartTextFirework(1, 600, 600, 4, "abcdefghij", t0));
    // A borrowed pointer: the slot owns the show, and Run destroys it when it ends. The loop
    // therefore tests the slot after each Run and leaves before touching show again.
    TDask_LetCharFire* show = TheCharFireSlots().slots[0].get();
    const size_t firstLine = static_cast<size_t>(show->lineEnds[0] + 1);
    // Zero means "not seen yet", which works because the ticks start at 20,000.
    uint32_t assembledAt = 0, dissolveAt = 0, freedAt = 0;
    for (uint32_t tick = t0; tick < t0 + 60'000 && !freedAt; tick += 20) {
        TheCharFireSlots().Run(0, 0, tick, back);
        if (!TheCharFireSlots().slots[0]) {
            freedAt = tick;
            break;
        }
        if (tick < t0 + 2'000) { ASSERT_EQ(show->releaseNext, 0u); }
        if (!assembledAt && show->assembled) {
            assembledAt = tick;
            // Only the first line's dots fly in and must rest exactly on their places; the second
            // line is not part of the assembly.
            for (size_t i = 0; i < firstLine; ++i) {
                EXPECT_EQ(show->dots[i].x, show->dots[i].placeX);
                EXPECT_EQ(show->dots[i].y, show->dots[i].placeY);
            }
        }
        if (!dissolveAt && show->removalNext > 0) dissolveAt = tick;
    }
    EXPECT_GT(assembledAt, t0 + 2'000);
    // ten line switches of four 300-ms frames each before the dots start to go
    EXPECT_GE(dissolveAt - assembledAt, 9'000u);
    // Ten switches of 4 × 300 ms come to 12 s, inside the bounds. Had no dissolve been seen, the
    // unsigned difference would wrap to a huge number and fail here.
    EXPECT_LE(dissolveAt - assembledAt, 14'000u);
    ASSERT_NE(freedAt, 0u);
    EXPECT_FALSE(TheCharFireSlots().active);
}

TEST(CharFireDot, FliesStraightAtItsSpeedAndRestsOnItsPlace) {
    TDask_CharFire d;
    d.startX = d.x = 0;
    d.startY = d.y = 0;
    d.placeX = 300;
    d.placeY = 400;
    d.speed = 250;  // 500 pixels in 4 s
    d.state = TDask_CharFire::Flying;
    // Fly takes the time since the start, not since the last call. Speed is in pixels per 2 s:
    // after 2,000 ms the dot has gone 250 of its 500 pixels, halfway to (300, 400).
    d.Fly(2'000);
    EXPECT_EQ(d.y, 200);
    EXPECT_EQ(d.x, 150);
    EXPECT_EQ(d.state, TDask_CharFire::Flying);
    // The earlier time puts the dot back at an earlier point, which shows that nothing accumulates
    // between calls.
    d.Fly(1'000);  // 75, 100: an odd sum moves x on by one
    EXPECT_EQ(d.x, 76);
    d.Fly(9'000);
    EXPECT_EQ(d.x, 300);
    EXPECT_EQ(d.y, 400);
    EXPECT_EQ(d.state, TDask_CharFire::Resting);
    TDask_CharFire still;
    still.state = TDask_CharFire::Flying;
    // Start and place coincide, so there is no distance to divide by, and the dot must rest at
    // once.
    still.Fly(0);
    EXPECT_EQ(still.state, TDask_CharFire::Resting);
}

// ---------------------------------------------------------------- money showers

TEST(MoneyShower, AMoneyBagHopsFromItsFallOntoItsEntryPoint) {
    ShowRandom random(21);
    // The trials share one random source, so each gets its own draws; landing point, duration and
    // height must not depend on them.
    for (int trial = 0; trial < 20; ++trial) {
        TDask_CashGift g(5, random);
        g.PrepareHop(800, 900);
        g.startX = g.x = 800;
        g.startY = g.y = 300;
        g.fallStart = g.frameTick = 0;
        uint32_t hopStart = 0, landed = 0;
        int32_t highest = 0;
        for (uint32_t t = 10; t < 20'000 && !landed; t += 10) {
            g.Update(t);
            if (g.state == TDask_CashGift::Hopping) {
                if (!hopStart) hopStart = t;
                const double s = static_cast<double>(t - g.hopStart);
                // The point on the ground below the bag: the distance hopped so far, projected
                // with height 0. Subtracting the bag's y leaves its height alone, free of the
                // hop's own travel across the screen.
                const int32_t ground = g.targetY + CashGiftIsoY(s * g.hopCos, s * g.hopSin, 0);
                highest = std::max(highest, ground - g.y);
            }
            if (g.state == TDask_CashGift::Landed) landed = t;
        }
        ASSERT_NE(hopStart, 0u);
        EXPECT_EQ(g.x, 800);
        EXPECT_EQ(g.y, 900);
        // Both ends are seen only on 10-ms steps, hence the tolerance of 20 ms.
        EXPECT_NEAR(static_cast<double>(landed - hopStart), 1667.0, 20.0);
        EXPECT_GE(highest, 80);
        EXPECT_LE(highest, 83);
    }
}

TEST(MoneyShower, SixtyGiftsAtMostFallingFromAboveAndLandingAsGroundItems) {
    Made<Tzor_GdItemManager> ground;
    ShowRandom random(4);
    TDask_LetCashGift shower(random);
    std::vector<CashGiftEntry> entries;
    // One entry more than a shower accepts. The items run from 1000 to 1060, so the 61st, 1060, is
    // the one that must not reach the ground.
    for (uint16_t i = 0; i < 61; ++i) entries.push_back({static_cast<uint16_t>(1000 + i), static_cast<uint16_t>(10 * i), 700});
    shower.Start(1, entries, 0);
    ASSERT_EQ(shower.gifts.size(), 60u);
    std::set<int32_t> startXs;
    for (const auto& g : shower.gifts) {
        EXPECT_EQ(g->y, 100);  // 600 above an entry
        startXs.insert(g->x);
        EXPECT_EQ(g->kind, g->index % 3 + 1);
    }
    EXPECT_GT(startXs.size(), 40u);
    for (uint32_t t = 20; t < 30'000 && !shower.done; t += 20) shower.UpdateAll(t);
    EXPECT_TRUE(shower.done);
    EXPECT_EQ(ground->Count(), 60);
    EXPECT_FALSE(OnGround(*ground, 1060));

    // a gift that starts on its own point lands at once; a point near the map's top starts at y = 0
    TDask_LetCashGift one(random);
    // 600 above y = 0 would be negative, so the start is held at 0. That is also the target, and
    // the gift lands on the first update, even at time 0.
    one.Start(3, {{999, 40, 0}}, 0);
    EXPECT_EQ(one.gifts[0]->kind, 7);
    one.UpdateAll(0);
    EXPECT_TRUE(one.done);
    EXPECT_TRUE(OnGround(*ground, 999));
    TDask_LetCashGift near(random);
    // 599 - 600 = -1 is likewise raised to 0, so this gift falls 599 rather than 600.
    near.Start(9, {{5, 40, 599}}, 0);  // an unknown type counts as envelopes
    EXPECT_EQ(near.gifts[0]->y, 0);
    EXPECT_EQ(near.gifts[0]->kind, 1);
}

// ---------------------------------------------------------------- riddle lanterns

std::string GlRecord(const std::string& question, const std::string& right, uint8_t key) {
    // Builds one record: each text has a plain length byte followed by its XORed bytes. The
    // question has 100 bytes of room before the first answer at 101, and answers are 31 bytes
    // apart. Fields not written keep length 0.
    std::string r(TDask_GuessLightHandler::RecordBytes, '\0');
    auto put = [&](size_t at, const std::string& s) {
        r[at] = static_cast<char>(s.size());
        const std::string x = XorBytes(s, key);
        std::copy(x.begin(), x.end(), r.begin() + static_cast<ptrdiff_t>(at + 1));
    };
    put(0, question);
    put(101, right);
    put(132, "no");
    return r;
}

TEST(RiddleLanterns, RiddleFileTakesOnlyWholeRecordsAndCutsOverlongTexts) {
    const uint8_t key = TDask_GuessLightHandler::FileKey();
    std::string file;
    // The count in the header is only an upper limit: two whole records follow, so two are read,
    // and the 100 trailing bytes are too few for a third.
    bytes::PutI32(file, 5);  // claims more than it holds
    file += GlRecord("what?", "this", key) + GlRecord("why?", "that", key);
    file += std::string(100, 'z');  // a cut record
    auto riddles = TDask_GuessLightHandler::ReadRiddles(file);
    ASSERT_EQ(riddles.size(), 2u);
    EXPECT_EQ(riddles[1].question, "why?");
    EXPECT_EQ(riddles[1].answers[0], "that");
    EXPECT_EQ(riddles[1].answers[1], "no");
    std::string negative;
    bytes::PutI32(negative, -1);
    EXPECT_TRUE(TDask_GuessLightHandler::ReadRiddles(negative + GlRecord("q", "a", key)).empty());
    std::string overlong;
    bytes::PutI32(overlong, 1);
    std::string rec = GlRecord(std::string(100, 'q'), "a", key);
    // The length byte claims 200, twice the room of the question field. The reader must take it as
    // unsigned and cut it to 100, or it would run on into the answers.
    rec[0] = static_cast<char>(200);
    EXPECT_EQ(TDask_GuessLightHandler::ReadRiddles(overlong + rec)[0].question.size(), 100u);
    // the data kit's riddles read back with the client's key
    const auto kit = TDask_GuessLightHandler::ReadRiddles(fixtures::RiddleFileBytes(fixtures::PracticeRiddles(), key));
    ASSERT_EQ(kit.size(), 4u);
    EXPECT_EQ(kit[0].answers[0], "雨"_gbk);
}

TEST(RiddleLanterns, MessagesStopAtTwentyLanternsAndSkipBadNumbers) {
    TDask_GuessLightHandler h;
    h.riddles = {{"one", {"1", "x", "y", "z"}}, {"two", {"2", "x", "y", "z"}}};
    std::string values;
    // A value's position is its lantern's number: lantern 1 gets record 1, lantern 2 gets 0 and
    // lantern 3 gets 9. The loop then adds 19 values for lanterns 4 to 22, two more than exist.
    for (uint16_t v : {1, 0, 9}) bytes::PutU16(values, v);
    for (int i = 3; i < 22; ++i) bytes::PutU16(values, 2);
    values.push_back('\x01');  // a half value at the end
    h.SetRecords(values);
    // Record numbers count from 1, so record 1 is riddles[0]. Record 0 marks a lantern as already
    // answered and switches it off.
    EXPECT_EQ(h.At(1)->riddle, "one");
    EXPECT_EQ(h.At(2)->riddle, "已被答过！"_gbk);
    EXPECT_EQ(h.At(2)->active, 0);
    EXPECT_EQ(h.At(3)->record, 0);  // record 9 is beyond the riddles: left as it was
    EXPECT_EQ(h.At(3)->active, 1);
    EXPECT_EQ(h.At(20)->riddle, "two");

    // Lanterns are numbered 1 to 20. These calls must be ignored without reaching outside the
    // table, and the checks that follow would show a lantern changed by mistake.
    for (int bad : {0, 21, 255}) {
        h.SetRecord(bad, 1);
        h.Deactivate(bad);
        h.SetSolved(bad, 5, 1);
    }
    h.SetRecord(4, 3);  // no such riddle
    EXPECT_EQ(h.At(4)->riddle, "two");
    h.SetRecord(4, 1);
    EXPECT_EQ(h.At(4)->riddle, "one");
    // Solving switches the lantern off and shows the answer of the riddle it holds at that moment:
    // "1", from the record set just above.
    h.SetSolved(4, 77, 0);
    EXPECT_EQ(h.At(4)->active, 0);
    EXPECT_EQ(h.At(4)->answer, "1");
    h.Deactivate(20);
    EXPECT_EQ(h.At(20)->active, 0);
    EXPECT_EQ(h.At(0), nullptr);
    EXPECT_EQ(h.At(21), nullptr);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(TDask_GuessLightHandler::PlaceOf(20, x, y));
    EXPECT_EQ(x, 2799);
    EXPECT_EQ(y, 945);
    EXPECT_EQ(h.At(11)->pictureName, "glt002");
    EXPECT_EQ(h.At(12)->pictureName, "glt001");
}

}  // namespace
