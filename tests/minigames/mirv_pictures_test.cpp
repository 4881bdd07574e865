// The hall's small games load their pictures by the names the data kit writes, and the clay dolls show
// the next stage's background, decoded ahead, the moment the stage begins.
#include <gtest/gtest.h>

#include "base/frametick.h"
#include "base/random.h"
#include "base/settings.h"
#include "games/minigames/mirv_finddirtdoll.h"
#include "games/minigames/mirv_interforce.h"
#include "games/minigames/mirv_killassassin.h"
#include "games/minigames/mirv_oddevengame.h"
#include "games/minigames/mirv_table_end.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "support/finddirtdoll_art.h"
#include "support/interforce_art.h"
#include "support/killassassin_art.h"
#include "support/mrg_writer.h"
#include "support/oddevengame_art.h"
#include "support/tempdir.h"

namespace {

struct MirvPictures : ::testing::Test {
    TempDir dir;
    // Taken before the constructor body and restored in the destructor, since FrameTick is shared
    // by all suites.
    uint32_t savedTick = FrameTick;
    MirvPictures() {
        SetRoots(dir.path(), dir.path());
        // Three games keep their pictures in the same two archives, so the entries are gathered
        // first and each file is written once.
        std::vector<fixtures::MrgEntry> sprites, backgrounds;
        for (auto* list : {fixtures::FindDirtDollSpriteEntries, fixtures::InterForceSpriteEntries,
                           fixtures::KillAssassinSpriteEntries})
            for (auto& e : list()) sprites.push_back(std::move(e));
        for (auto* list : {fixtures::FindDirtDollBackgroundEntries, fixtures::InterForceBackgroundEntries,
                           fixtures::KillAssassinBackgroundEntries})
            for (auto& e : list()) backgrounds.push_back(std::move(e));
        fixtures::WriteMrg(dir / "pic" / "DaskGame4.mrg", std::move(sprites));
        fixtures::WriteMrg(dir / "pic" / "DaskGB3.mrg", std::move(backgrounds));
        fixtures::WriteMrg(dir / "pic" / "GambleB2.mrg", fixtures::OddEvenBackgroundEntries());
        fixtures::WriteMrg(dir / "pic" / "Gamble2.mrg", fixtures::OddEvenDiceEntries());
        fixtures::WriteMrg(dir / "pic" / "Gamble1.mrg", fixtures::OddEvenButtonEntries());
        // A fixed seed makes the games' random choices the same on each run.
        SeedClientRandom(3);
    }
    ~MirvPictures() override {
        // The destructor body runs before the members are destroyed, so the roots are released
        // while the temporary folder still exists.
        SetRoots({}, {});
        FrameTick = savedTick;
    }
};

TEST_F(MirvPictures, EveryGameFindsItsPictures) {
    Tmirv_KillAssassin a({30});
    EXPECT_TRUE(a.Background.Loaded);
    EXPECT_EQ(a.Background.Width, 800);
    for (const auto& p : a.RoadPics) EXPECT_TRUE(p.Loaded);
    for (const auto& p : a.KillerPics) EXPECT_TRUE(p.Loaded);
    for (const auto& k : a.Kinds)
        for (const auto& p : k.pictures) EXPECT_TRUE(p.Loaded);
    // Twice 323 is 646 pixels, so this also proves that the right entry was loaded and not just
    // any picture.
    EXPECT_EQ(a.Kinds[2].pictures[4].Width, 2 * 323);
    EXPECT_TRUE(a.WeaponPic.Loaded && a.BloodPic.Loaded);

    Tmirv_InterForce f({29});
    EXPECT_TRUE(f.Background.Loaded && f.MasterPic.Loaded && f.RoundPic.Loaded);
    for (const auto& m : f.Men) EXPECT_TRUE(m.StandPic.Loaded && m.RingPic.Loaded && m.FallPic.Loaded);

    Tmirv_OddEvenGame o({21});
    EXPECT_TRUE(o.Background.Loaded && o.ThrowUp.Loaded && o.ThrowDown.Loaded && o.LeaveUp.Loaded && o.LeaveDown.Loaded);
    for (const auto& p : o.DieFaces) EXPECT_TRUE(p.Loaded);
    for (const auto& p : o.RollFrames) EXPECT_TRUE(p.Loaded);

    Tmirv_FindDirtDollGame d({23});
    EXPECT_TRUE(d.Background.Loaded);
    EXPECT_EQ(d.Background.Width, 640);
    for (const auto& p : d.DollPics) EXPECT_TRUE(p.Loaded);
}

TEST_F(MirvPictures, TheNextStagesBackgroundIsReadyWhenItsStageBegins) {
    SeedClientRandom(5);
    // Set before the game is constructed, so that times taken in the constructor start from a
    // known value.
    FrameTick = 1'000;
    Tmirv_FindDirtDollGame g({23});
    // Decodes the expected picture straight from the archive, independent of the game. Archive
    // names count from 1 and StageBackground from 0, so callers add 1: index 0 is DDBG1.
    const auto picture = [](int32_t number) {
        Tzor_PlainPic p;
        EXPECT_TRUE(mirv::LoadJpeg(Tmirv_FindDirtDollGame::BackgroundArchive, "DDBG" + std::to_string(number), p, 640, 480));
        return p;
    };
    // Compares a grid of every seventh row and fifth column, which is enough to tell two
    // backgrounds apart. Pitch is in bytes and a pixel takes two, hence the halving.
    const auto same = [](const Tzor_PlainPic& a, const Tzor_PlainPic& b) {
        for (int32_t y = 0; y < 480; y += 7)
            for (int32_t x = 0; x < 640; x += 5)
                if (a.Pixels[size_t(y) * size_t(a.Pitch / 2) + size_t(x)] != b.Pixels[size_t(y) * size_t(b.Pitch / 2) + size_t(x)])
                    return false;
        return true;
    };
    EXPECT_TRUE(same(g.Background, picture(g.StageBackground[0] + 1)));
    FrameTick += 10'020;
    g.Draw();
    // Pressing the top left corner of the first three dolls' boxes completes stage 1.
    for (int32_t i = 0; i < 3; ++i) g.MouseDown({0, 0, g.Dolls[size_t(i)].Box.Left, g.Dolls[size_t(i)].Box.Top});
    // Fatal on purpose, as the picture comparison below means nothing in another stage.
    ASSERT_EQ(g.CurrentStage(), 2);
    // No frame runs between the last press and this check, so the press itself must have put the
    // new background in place.
    EXPECT_TRUE(same(g.Background, picture(g.StageBackground[1] + 1)));
}

TEST_F(MirvPictures, TheDiceButtonsFollowTheDisplaysCharacters) {
    const int32_t saved = ChineseType;
    // Takes the low five bits, the blue part of a 16-bit pixel, at column 60 of row 20. The
    // fixture's simplified buttons have full blue there and the traditional ones none.
    const auto blueOf = [](const Tzor_Mem8bit& p) { return p.Pixels[size_t(20) * size_t(p.Pitch / 2) + 60] & 0x001F; };
    for (const auto& [type, blue] : {std::pair{0, 0x1F}, std::pair{1, 0}}) {
        SCOPED_TRACE(type == 0 ? "simplified" : "traditional");
        // Must precede the construction, because the game picks its button pictures while it is
        // being built.
        ChineseType = type;
        Tmirv_OddEvenGame g({21});
        for (const Tzor_Mem8bit* p : {&g.ThrowUp, &g.ThrowDown, &g.LeaveUp, &g.LeaveDown}) {
            // Fatal, since reading pixels of a picture that did not load would go out of bounds.
            ASSERT_TRUE(p->Loaded);
            EXPECT_EQ(blueOf(*p), blue);
        }
    }
    ChineseType = saved;
}

}  // namespace
