// The sea-battle effects and the ship manager's side of them: where hits burn and whom they follow, the
// debris splashes, the fire slots, deck fires, the frame clocks, the jumping numbers
// and the timer bar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "sea/sea_slice.h"
#include "world/sea_services.h"
#include "base/client_options.h"
#include "base/frametick.h"
#include "base/global.h"
#include "sea/dask_boatmanager.h"
#include "media/sernsound.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/audio.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/tempdir.h"
#include "support/wav_writer.h"
#include "world/zor_mapctrl.h"

namespace {

// RGB565 colour of frame k of a test strip: red k + 1 on black, so an additive draw onto black shows it.
uint16_t SeaFxFrameColour(int32_t frame) { return static_cast<uint16_t>((frame + 1) << 11); }

// A paletted strip of frames w x h stacked downwards, frame k painted in SeaFxFrameColour(k).
std::string SeaFxStrip(int32_t w, int32_t h, int32_t frames) {
    // Index 0 is the black background, so frame k uses index k + 1.
    std::vector<uint16_t> palette{0};
    for (int32_t k = 0; k < frames; ++k) palette.push_back(SeaFxFrameColour(k));
    std::vector<uint8_t> indices;
    // Each frame is w * h pixels of one index, appended in order, so frame k fills rows k * h to
    // (k + 1) * h - 1.
    for (int32_t k = 0; k < frames; ++k) indices.insert(indices.end(), static_cast<size_t>(w * h), static_cast<uint8_t>(k + 1));
    return fixtures::RlePictureEntry(w, h * frames, 0, 0, palette, indices);
}

// The two effect archives with every entry the manager's fires and deck fires read. Small frames
// except where a test looks at pixels.
std::unique_ptr<Tzor_MrgFile> SeaFxShipArchive() {
    // Frame counts set how long a fire lasts and sizes decide which pixels it covers, so the tests
    // depend on these numbers. Ammu01, for example, gives 9 frames of 70 x 50.
    std::vector<fixtures::MrgEntry> e{{"Ammu01", SeaFxStrip(70, 50, 9)}, {"Ammu02", SeaFxStrip(230, 210, 15)}, {"Ammu03", SeaFxStrip(250, 210, 18)},
                                      {"BigW", SeaFxStrip(4, 4, 6)},     {"MinW", SeaFxStrip(4, 4, 6)},    {"SmlW", SeaFxStrip(4, 4, 6)}};
    return Tzor_MrgFile::FromBytes(fixtures::BuildMrg(e));
}
std::unique_ptr<Tzor_MrgFile> SeaFxShipArchive01() {
    return Tzor_MrgFile::FromBytes(fixtures::BuildMrg(
        {{"mwood", SeaFxStrip(4, 4, 6)}, {"bwood", SeaFxStrip(4, 4, 8)}, {"bfire3", SeaFxStrip(4, 4, 11)}, {"bfire5", SeaFxStrip(4, 4, 11)}}));
}

// Runs the ship manager against archives built in memory and a global tick that moves only when a
// test moves it. Fires are added, stepped through Update and drawn into the global scene picture,
// where the plain colour of each frame tells which frame was drawn and where.
struct SeaEffectsTest : ::testing::Test {
    Made<Tzor_MapCtrl> map;
    Made<TDask_BoatManager> boats{ShipTables{}};
    void SetUp() override {
        FrameTick = 50'000;
        map->viewX = 0;
        map->viewY = 0;
        boats->effectArchives[0] = SeaFxShipArchive();
        boats->effectArchives[1] = SeaFxShipArchive01();
        SceneFramePic.SetSize(800, 600);
        // Fires are added onto what is already there, so a pixel equals its frame colour only if
        // the scene was black before.
        ClearScene();
        // The map's draw pass reaches the ships through the sea slice's door.
        SeaServicesSlot().Install(&TheSeaSlice());
    }
    // The slot is global. Left installed, the slice would still be reached by map draws in later
    // tests, after this fixture's managers are gone.
    void TearDown() override { SeaServicesSlot().Install(nullptr); }
    static void ClearScene() {
        for (int32_t y = 0; y < SceneFramePic.Height; ++y)
            for (int32_t x = 0; x < SceneFramePic.Width; ++x) SceneFramePic.Row(y)[x] = 0;
    }
    // Ticks of just over a frame period, each followed by the manager's update.
    void Frames(int32_t count, uint32_t period = 101) {
        // A frame turns only when more than its period has passed, hence 101 for 100 ms. One large
        // jump of the tick would not replace several passes, since each update advances a fire by
        // one frame at most.
        for (int32_t i = 0; i < count; ++i) {
            FrameTick += period;
            boats->Update(FrameTick);
        }
    }
    // Lists the living fires in slot order and skips the gaps below fireTop. The pointers are
    // borrowed from the slots, so fetch them again after updates that may end a fire.
    std::vector<const TDask_AmmuFire*> Fires() const {
        std::vector<const TDask_AmmuFire*> out;
        for (int32_t i = 0; i < boats->fireTop; ++i)
            if (const auto* f = boats->fires[static_cast<size_t>(i)].get()) out.push_back(f);
        return out;
    }
};

TEST_F(SeaEffectsTest, HitsBurnByShipTypeAndFollowTheHitShip) {
    struct Case {
        uint8_t shipType, hitKind;
        std::vector<std::array<int32_t, 3>> fires;  // kind, x, y
    };
    // The hit is at (500, 600) and each fire kind has a fixed offset: kind 3 lands at (500 - 105,
    // 600 - 185) = (395, 415) and kind 7 at (500 - 135, 600 - 170) = (365, 430). Hit kind 1
    // replaces the first fire with kind 10, the ship type chooses debris 7, 8 or none, and types 7
    // and 8 do not burn.
    const std::vector<Case> cases{
        {4, 0, {{3, 395, 415}, {7, 365, 430}}},
        {1, 0, {{2, 395, 415}}},
        {2, 1, {{10, 455, 535}}},
        {3, 1, {{10, 455, 535}, {7, 365, 430}}},
        {6, 0, {{9, 445, 460}, {8, 345, 430}}},
        {5, 1, {{10, 455, 535}, {8, 345, 430}}},
        {7, 0, {}},
        {8, 1, {}},
    };
    // This ship takes slot 0, the AttachIndex every fire below must carry.
    boats->AddBoat(42, 4, "hit", 520, 640, 10, 10);
    for (const Case& c : cases) {
        for (auto& f : boats->fires) f.reset();
        // fireTop bounds the scan in Fires, so it is put back together with the slots and each
        // case starts at slot 0.
        boats->fireTop = 0;
        boats->ShowHitEffects(9, c.shipType, 500, 600, 42, c.hitKind);
        const auto fires = Fires();
        ASSERT_EQ(fires.size(), c.fires.size()) << int(c.shipType) << "/" << int(c.hitKind);
        for (size_t i = 0; i < fires.size(); ++i) {
            EXPECT_EQ(fires[i]->FireType, c.fires[i][0]);
            EXPECT_EQ(fires[i]->PosX, c.fires[i][1]);
            EXPECT_EQ(fires[i]->PosY, c.fires[i][2]);
            EXPECT_EQ(fires[i]->Id, 9u);
            EXPECT_EQ(fires[i]->AttachIndex, 0) << "on the hit ship's slot";
            EXPECT_EQ(fires[i]->FollowsNpcShip, 0);
        }
    }
    // The ship sails on: its fires go with it, keeping their offset.
    boats->ShowHitEffects(9, 4, 500, 600, 42, 0);
    // Moving the ship does not touch its fires. They catch up at the next update, which is why a
    // frame runs before the check.
    boats->BoatAt(0)->x += 30;
    boats->BoatAt(0)->y -= 12;
    Frames(1);
    const auto fires = Fires();
    ASSERT_FALSE(fires.empty());
    // back() is the kind 7 fire, added second. It lasts six frames, so it is still alive after
    // one.
    EXPECT_EQ(fires.back()->PosX, 365 + 30);
    EXPECT_EQ(fires.back()->PosY, 430 - 12);
}

TEST_F(SeaEffectsTest, AttachmentNeedsAShipAfloat) {
    ASSERT_EQ(boats->AddNpcBoat(100000013, 50, 2000, 2100, 0), 0);
    // Three fires at one point differ only in their target id: an NPC ship, an id no ship has, and
    // 0 for none.
    const int32_t onNpc = boats->AddFireEffect(1, 2, 1900, 2000, 100000013);
    const int32_t onNobody = boats->AddFireEffect(1, 2, 1900, 2000, 77);
    const int32_t loose = boats->AddFireEffect(1, 2, 1900, 2000, 0);
    const auto& npcFire = *boats->fires[static_cast<size_t>(onNpc)];
    EXPECT_EQ(npcFire.AttachIndex, 0);
    // Player ships and NPC ships are numbered separately, both from 0, so this flag is needed to
    // tell which ship AttachIndex 0 means.
    EXPECT_EQ(npcFire.FollowsNpcShip, 1);
    // The offset is ship minus fire: 2000 - 1900 and 2100 - 2000.
    EXPECT_EQ(npcFire.OffsetX, 100);
    EXPECT_EQ(npcFire.OffsetY, 100);
    // An unknown target does not prevent the fire. It is made all the same and simply follows
    // nobody.
    EXPECT_EQ(boats->fires[static_cast<size_t>(onNobody)]->AttachIndex, -1);
    EXPECT_EQ(boats->fires[static_cast<size_t>(loose)]->AttachIndex, -1);
}

TEST_F(SeaEffectsTest, FiresOfOneStripShareItsPictureWhileAnyLives) {
    const int32_t a = boats->AddFireEffect(1, 2, 0, 0, 0), b = boats->AddFireEffect(2, 2, 0, 0, 0);
    // Kept just to compare addresses: equal pointers mean that the strip was loaded once and is
    // shared.
    const Tzor_Mem8bit* strip = boats->fires[static_cast<size_t>(a)]->Picture.get();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(boats->fires[static_cast<size_t>(b)]->Picture.get(), strip);
    EXPECT_NE(boats->fires[static_cast<size_t>(boats->AddFireEffect(3, 1, 0, 0, 0))]->Picture.get(), strip);
    // Another archive's entry of the same name is its own picture.
    auto other = SeaFxShipArchive();
    TDask_AmmuFire elsewhere(2, other.get(), nullptr);
    EXPECT_NE(elsewhere.Picture.get(), strip);
    // Kind 2 reads Ammu02, and the picture is the whole strip: 15 frames of 210 rows, 3150 in all.
    EXPECT_EQ(elsewhere.Picture->Height, 210 * 15);
}

TEST_F(SeaEffectsTest, FireSlotsAreRefusedWhenFullAndFreedWhenTheirFireEnds) {
    // Pictures play no part in the slots: a manager without its archives runs the fires all the same.
    boats->effectArchives[0].reset();
    boats->effectArchives[1].reset();
    // Slots are handed out from the lowest free one, so fire i lands in slot i until the table is
    // full.
    for (int32_t i = 0; i < TDask_BoatManager::FireCapacity; ++i) ASSERT_EQ(boats->AddFireEffect(i, 4, 0, 0, 0), i);
    EXPECT_EQ(boats->AddFireEffect(1, 4, 0, 0, 0), -1) << "the 1,001st fire";
    // The lower half are muzzle flashes (9 frames), the upper half stay splashes (6 frames): the
    // splashes end first and the top falls back to the highest flash.
    for (int32_t i = 0; i < 500; ++i) {
        // In a full table the slot emptied here is the only free one, so the new fire has to land
        // in it.
        boats->fires[static_cast<size_t>(i)].reset();
        ASSERT_EQ(boats->AddFireEffect(i, 1, 0, 0, 0), i);
    }
    // Six updates end the 6-frame splashes in slots 500 and up, while the 9-frame flashes below
    // have three to go.
    Frames(6);
    // fireTop is one past the highest slot in use, here 499 + 1.
    EXPECT_EQ(boats->fireTop, 500);
    EXPECT_TRUE(boats->fireEffects);
    EXPECT_EQ(boats->AddFireEffect(7, 4, 0, 0, 0), 500) << "a freed slot is taken again";
    // The flashes need three more updates, but the splash just added needs all six.
    Frames(6);
    EXPECT_EQ(boats->fireTop, 0);
    boats->DrawEffects(0, 0);
    EXPECT_FALSE(boats->fireEffects) << "the draw clears the flag once no fire is left";
}

TEST_F(SeaEffectsTest, BadFireKindsAndMissingPicturesTakeNoSlot) {
    // The kind is passed as a 32-bit number, so 300 and -1, which do not fit in a byte, are tried
    // as well.
    for (int32_t kind : {0, 13, 17, 300, -1}) EXPECT_THROW(boats->AddFireEffect(1, kind, 0, 0, 0), RangeError) << kind;
    boats->effectArchives[1] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"mwood", SeaFxStrip(4, 4, 6)}}));
    // Kind 8 reads bwood from the second archive, which now holds only mwood. A missing picture
    // gives a GeneralError, unlike the RangeError for a bad kind.
    EXPECT_THROW(boats->AddFireEffect(1, 8, 0, 0, 0), GeneralError) << "bwood is missing";
    // The throw leaves nothing behind: no slot taken, no raised top and no effects flag.
    EXPECT_EQ(boats->fireTop, 0);
    EXPECT_FALSE(boats->fireEffects);
}

TEST_F(SeaEffectsTest, DebrisBlastsThrowEightSplashesAsTheyEnd) {
    for (uint8_t kind : {7, 8}) {
        for (auto& f : boats->fires) f.reset();
        boats->fireTop = 0;
        ASSERT_EQ(boats->AddFireEffect(3, kind, 1000, 2000, 0), 0);
        // Kind 7 has 6 frames and kind 8 has 8, so 5 or 7 updates bring the blast to its last
        // frame and one more ends it.
        Frames(kind == 7 ? 5 : 7);
        ASSERT_EQ(Fires().size(), 1u) << "still burning";
        Frames(1);
        const auto splashes = Fires();
        ASSERT_EQ(splashes.size(), 8u) << int(kind);
        for (size_t i = 0; i < splashes.size(); ++i) {
            const TDask_AmmuFire& s = *splashes[i];
            EXPECT_EQ(s.FireType, 6);
            EXPECT_EQ(s.Id, 0u);
            EXPECT_EQ(s.AttachIndex, -1);
            // Corners in turn: left-top, right-bottom, right-top, left-bottom, each pushed out by 0..99.
            const bool left = i % 4 == 0 || i % 4 == 3, top = i % 4 == 0 || i % 4 == 2;
            // For a blast at (1000, 2000) the left and right corners are 60 and 200 to the right,
            // the top and bottom ones 100 and 240 down.
            const int32_t bx = left ? 1060 : 1200, by = top ? 2100 : 2240;
            // The push is random, so a range is checked: a left splash lies from 961 to 1060, a
            // right one from 1200 to 1299.
            EXPECT_TRUE(left ? s.PosX <= bx && s.PosX > bx - 100 : s.PosX >= bx && s.PosX < bx + 100) << i << " x " << s.PosX;
            EXPECT_TRUE(top ? s.PosY <= by && s.PosY > by - 100 : s.PosY >= by && s.PosY < by + 100) << i << " y " << s.PosY;
        }
        EXPECT_EQ(boats->fires[0], nullptr) << "the blast gave its slot back";
        // The splashes were added while the blast still held slot 0, so they fill slots 1 to 8 and
        // the top stays at 9 although slot 0 is empty.
        EXPECT_EQ(boats->fireTop, 9);
    }
}

TEST_F(SeaEffectsTest, FrameClocksOfTheFires) {
    // Snow bursts and shell blasts step every 60 ms and end on frame 0.
    Tzor_MrgFile* none = nullptr;
    TempDir dir;
    SetRoots(dir.path(), dir.path());
    // Kind 15 gets its strip from this file under the root folder, not from the archives passed
    // in. The roots therefore have to be set while the fire is built and can be cleared right
    // after.
    fixtures::WriteMrg(dir / "pic" / "DaskShip.mrg", {{"torpedo2", SeaFxStrip(4, 4, 10)}});
    TDask_AmmuFire blast(15, none, none);
    SetRoots({}, {});
    for (int i = 1; i <= 9; ++i) {
        // The frame turns when more than 60 ms have passed, so 60 changes nothing and the extra 1
        // does. Nine rounds lead from frame 0 to 9, the last of the ten.
        FrameTick += 60;
        blast.Step();
        EXPECT_EQ(blast.Frame, i - 1) << "60 ms is not yet a frame";
        FrameTick += 1;
        blast.Step();
        EXPECT_EQ(blast.Frame, i);
    }
    // The step after the last frame finishes the fire and puts Frame back to 0, so the index never
    // points past the strip.
    FrameTick += 61;
    blast.Step();
    EXPECT_EQ(blast.Finished, 1);
    EXPECT_EQ(blast.Frame, 0);
    // The pulse counts 0..4 every 250 ms.
    TDask_AmmuFire flash(1, none, none);
    std::vector<int> pulses;
    for (int i = 0; i < 6; ++i) {
        FrameTick += 251;
        flash.Step();
        pulses.push_back(flash.Pulse);
    }
    EXPECT_EQ(pulses, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    // A clock ahead of the tick waits instead of running every frame.
    TDask_AmmuFire early(1, none, none);
    // An unsigned difference would wrap to a huge elapsed time and step at once. Here just 200 of
    // the 5000 ms have gone by, so the frame has to wait.
    early.FrameTime = FrameTick + 5000;
    FrameTick += 200;
    early.Step();
    EXPECT_EQ(early.Frame, 0);
}

TEST_F(SeaEffectsTest, AShipFireNeverLeavesItsLoop) {
    for (uint8_t type : {1, 2}) {
        TDask_BoatFire fire(type, boats->effectArchives[0].get());
        // A ship fire starts at its loop frame and skips the ones before it: type 1 runs through 4
        // to 12, type 2 through 8 to 16.
        const int loop = type == 1 ? 4 : 8, last = type == 1 ? 12 : 16;
        EXPECT_EQ(fire.Frame, loop);
        std::vector<int> seen;
        // Both loops are 9 frames long, so 18 steps go round twice.
        for (int i = 0; i < 2 * (last - loop + 1); ++i) {
            FrameTick += 101;
            fire.Step();
            seen.push_back(fire.Frame);
            EXPECT_GE(fire.Frame, loop);
            EXPECT_LE(fire.Frame, last);
        }
        // Step n shows frame loop + n and is stored at n - 1. For type 1, seen[7] is therefore 12
        // and seen[8] is 4 again.
        EXPECT_EQ(seen[static_cast<size_t>(last - loop - 1)], last);
        EXPECT_EQ(seen[static_cast<size_t>(last - loop)], loop) << "back to the loop frame after the last";
        EXPECT_EQ(fire.Finished, 0);
    }
    EXPECT_THROW(TDask_BoatFire(3, nullptr), RangeError);
    // The glow turns every 250 ms.
    TDask_BoatFire fire(1, nullptr);
    FrameTick += 251;
    fire.Step();
    EXPECT_EQ(fire.Glow, 1);
    FrameTick += 251;
    fire.Step();
    EXPECT_EQ(fire.Glow, 0);
}

TEST_F(SeaEffectsTest, DeckFiresByBoardedShipType) {
    struct Case {
        uint8_t type;
        size_t fires, blazes;
    };
    // Types 3 and 6 get 18 + 10 = 28 fires, a full set. Types 7 and 8 get none, yet the shown flag
    // is still set for them.
    for (const Case& c : {Case{1, 14, 0}, Case{2, 14, 0}, Case{3, 18, 10}, Case{6, 18, 10}, Case{7, 0, 0}, Case{8, 0, 0}}) {
        boats->boardedShipId = 5;
        boats->AddBoat(5, c.type, "own", 100, 100, 10, 10);
        boats->ShowDamageFires();
        EXPECT_TRUE(boats->damageFiresShown);
        size_t fires = 0, blazes = 0;
        for (const auto& f : boats->damageFires)
            if (f) {
                (f->FireType == 1 ? fires : blazes)++;
                EXPECT_EQ(f->Id, 918u);
            }
        EXPECT_EQ(fires, c.fires) << int(c.type);
        EXPECT_EQ(blazes, c.blazes) << int(c.type);
        if (c.type == 3) {
            EXPECT_EQ(boats->damageFires[0]->PosX, 223 - 125);
            EXPECT_EQ(boats->damageFires[0]->PosY, 390 - 195);
            EXPECT_EQ(boats->damageFires[18]->PosX, 840 - 115);
            EXPECT_EQ(boats->damageFires[18]->PosY, 530 - 205);
            // A full set leaves no room: more fires are not made.
            boats->AddDamageFire(918, 1, 0, 0);
            EXPECT_EQ(boats->damageFires[27]->PosX, 1107 - 115);
        }
        boats->ClearDamageFires();
        EXPECT_FALSE(boats->damageFiresShown);
        for (const auto& f : boats->damageFires) EXPECT_EQ(f, nullptr);
        // The next case adds id 5 again with another type, so the ship of this one has to go
        // first.
        boats->RemoveBoat(5);
    }
}

TEST_F(SeaEffectsTest, FiresAreAddedIntoTheSceneAtTheViewAndAboveThePanel) {
    map->viewX = 1000;
    map->viewY = 2000;
    const int32_t slot = boats->AddFireEffect(1, 1, 1100, 2050, 0);
    Frames(2);  // frame 2
    boats->DrawEffects(1000, 2000);
    // The fire's view position is (100, 50) and its frame 70 x 50, so it covers x 100 to 169 and y
    // 50 to 99. The checks take two opposite corners and the pixels just outside.
    EXPECT_EQ(SceneFramePic.PixelAt(100, 50), SeaFxFrameColour(2));
    EXPECT_EQ(SceneFramePic.PixelAt(169, 99), SeaFxFrameColour(2));
    EXPECT_EQ(SceneFramePic.PixelAt(170, 50), 0);
    EXPECT_EQ(SceneFramePic.PixelAt(99, 50), 0);
    // Onto a surface it stops at the bottom panel's top.
    Tzor_PlainPic back(800, 600);
    // The surface is made black first, for the same reason as the scene: the fire is added to what
    // is there.
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x) back.Row(y)[x] = 0;
    TDask_AmmuFire& fire = *boats->fires[static_cast<size_t>(slot)];
    fire.PosX = 1100;
    // At 470 the 50 rows would reach 519, but drawing stops before row 490, so 470 to 489 remain.
    fire.PosY = 2000 + 470;
    fire.DrawOnSurface(back, 1000, 2000);
    EXPECT_EQ(back.PixelAt(100, 489), SeaFxFrameColour(2));
    EXPECT_EQ(back.PixelAt(100, 490), 0);
}

TEST_F(SeaEffectsTest, TheMapPassDrawsTheFiresOrOnDeckTheDeckFires) {
    map->viewX = 1000;
    map->viewY = 2000;
    boats->AddFireEffect(1, 1, 1100, 2050, 0);
    boats->boardedShipId = 5;
    boats->AddBoat(5, 1, "own", 100, 100, 10, 10);
    // Deck fires are drawn only for a damaged ship, so without this the second half would find
    // nothing.
    boats->damaged = true;
    boats->AddDamageFire(918, 1, 1300, 2300);
    map->DrawMap(0);
    EXPECT_EQ(SceneFramePic.PixelAt(100, 50), SeaFxFrameColour(0));
    EXPECT_EQ(SceneFramePic.PixelAt(301, 301), 0);
    // Drawing adds to the picture, so the first pass must be wiped before checking that the sea
    // fire is absent.
    ClearScene();
    boats->onDeck = true;
    map->DrawMap(0);
    EXPECT_EQ(SceneFramePic.PixelAt(100, 50), 0) << "the sea's fires are not drawn over the deck";
    // No update has run, so the deck fire still shows frame 4, where a type 1 fire begins.
    EXPECT_EQ(SceneFramePic.PixelAt(301, 301), SeaFxFrameColour(4));
}

TEST_F(SeaEffectsTest, DeckFiresDrawOnlyWhileDamagedWithTheirGlowByMaximum) {
    boats->boardedShipId = 5;
    boats->AddBoat(5, 1, "own", 100, 100, 10, 10);
    auto glow = std::make_unique<Tzor_PlainPic>(270, 224);
    for (int32_t y = 0; y < 224; ++y)
        for (int32_t x = 0; x < 270; ++x) glow->Row(y)[x] = 0x0010;
    boats->lights[0] = std::move(glow);
    boats->AddDamageFire(918, 1, 300, 200);
    boats->DrawDamageFires(0, 0);
    EXPECT_EQ(SceneFramePic.PixelAt(300, 260), 0) << "an undamaged ship shows no deck fires";
    boats->damaged = true;
    // This pixel lies inside the glow but to the right of the fire, which ends at x 529, so it
    // meets the glow alone.
    SceneFramePic.Row(300)[550] = 0x0100;
    boats->DrawDamageFires(0, 0);
    EXPECT_EQ(SceneFramePic.PixelAt(301, 201), SeaFxFrameColour(4)) << "the fire's loop frame, 230 x 210";
    EXPECT_EQ(SceneFramePic.PixelAt(529, 409), SeaFxFrameColour(4));
    EXPECT_EQ(SceneFramePic.PixelAt(540, 250), 0x0010) << "the glow, 50 px lower and wider";
    // The glow begins at y 250 and is 224 rows high, so 473 is its last row.
    EXPECT_EQ(SceneFramePic.PixelAt(300, 473), 0x0010);
    EXPECT_EQ(SceneFramePic.PixelAt(300, 474), 0);
    // The larger 16-bit value wins as a whole. Adding, or a maximum per colour channel, would give
    // 0x0110 here.
    EXPECT_EQ(SceneFramePic.PixelAt(550, 300), 0x0100) << "the larger pixel stays";
    // Fire and glow overlap here, and the fire's 0x2800 stays without the glow's blue because it
    // is the larger value.
    EXPECT_EQ(SceneFramePic.PixelAt(400, 300), SeaFxFrameColour(4));
    EXPECT_EQ(SceneFramePic.PixelAt(299, 260), 0);
}

// ---- sounds of the hits ----

TEST(SeaEffectsSound, HitsSoundOnlyNearTheView) {
    TempDir dir;
    SetRoots(dir.path(), dir.path());
    const std::string wave = fixtures::BuildWav(1, 22'050, 16, std::string(400, '\0'));
    fixtures::WriteMrg(dir / "Sound" / "Sounds.mrg", {{"Ammu01", wave}, {"Ammu08", wave}});
    // The last argument 0 keeps a driver already set in the environment. This has to come before
    // the audio device is opened; the dummy driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::array<std::string, SoundArchiveCount> paths;
    for (int i = 0; i < SoundArchiveCount; ++i) paths[static_cast<size_t>(i)] = SoundArchiveNames[i];
    TsoundForm& sound = make<TsoundForm>(paths, platform::AudioDevice::Open());
    sound.ToggleEffects();
    Made<Tzor_MapCtrl> map;
    Made<TDask_BoatManager> boats{ShipTables{}};
    FrameTick = 100'000;
    map->viewX = 5000;
    map->viewY = 5000;
    struct Case {
        int32_t x, y;
        uint8_t hitKind;
        const char* heard;
    };
    // The view starts at (5000, 5000). On the left, 4200 is heard and 4199 is not, a limit of 800;
    // below, 5599 is heard and 5600 is not, a limit of 600. The hit kind selects Ammu01 or Ammu08.
    for (const Case& c : {Case{4200, 4400, 0, "AMMU01"}, Case{6199, 5599, 1, "AMMU08"}, Case{4199, 5000, 0, ""}, Case{5000, 5600, 1, ""}}) {
        // The name is global and would keep the last sound, so a silent case could not be
        // recognised without clearing it.
        LastEffectName.clear();
        FrameTick += 1000;
        // Ship type 7 makes no fires, so this manager can do without effect archives.
        boats->ShowHitEffects(1, 7, c.x, c.y, 0, c.hitKind);
        EXPECT_EQ(LastEffectName, c.heard) << c.x << "," << c.y;
    }
    destroy<TsoundForm>();
    SetRoots({}, {});
}

// ---- jumping numbers ----

struct HitNumberTest : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        SetRoots(dir.path(), dir.path());
        // The digit sheet: the cell of digit d painted in colour d + 1.
        std::vector<uint16_t> palette{0};
        for (int d = 0; d < 10; ++d) palette.push_back(static_cast<uint16_t>(0x0800 * (d + 1)));
        std::vector<uint8_t> indices(15 * 180, 0);
        // The ten 15 x 15 cells begin at row 30 and end at row 180. Digit 7, for example, fills
        // rows 135 to 149 with index 8.
        for (int d = 0; d < 10; ++d)
            for (int y = 30 + 15 * d; y < 45 + 15 * d; ++y)
                for (int x = 0; x < 15; ++x) indices[static_cast<size_t>(y * 15 + x)] = static_cast<uint8_t>(d + 1);
        fixtures::WriteMrg(dir / "pic" / "FlashPic02.mrg", {{"613", fixtures::RlePictureEntry(15, 180, 0, 0, palette, indices)}});
        SceneFramePic.SetSize(800, 600);
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x) SceneFramePic.Row(y)[x] = 0;
        FrameTick = 70'000;
        TheClientOptions().values[PictureDigitsOption] = 1;
    }
    void TearDown() override {
        TheClientOptions().values[PictureDigitsOption] = 0;
        SetRoots({}, {});
    }
};

TEST_F(HitNumberTest, DigitsCountSignAndPlaces) {
    TWemo_HitNumJump n;
    struct Case {
        int32_t value;
        int digits;
        bool negative;
        int units;
    };
    // Values beyond six digits are shown as 999999, so 1,000,000 has units digit 9. The last case
    // is the smallest 32-bit number, whose positive counterpart does not fit in 32 bits.
    for (const Case& c : {Case{7, 1, false, 7}, Case{0, 1, false, 0}, Case{123456, 6, false, 6}, Case{-42, 2, true, 2},
                          Case{1'000'000, 6, false, 9}, Case{25'600'000, 6, false, 9}, Case{-2'147'483'647 - 1, 6, true, 9}}) {
        n.Show(c.value, 200, 300);
        EXPECT_EQ(n.DigitCount, c.digits) << c.value;
        EXPECT_EQ(n.Negative, c.negative) << c.value;
        EXPECT_EQ(n.Digits[0]->SourceRect.Top, 30 + 15 * c.units) << c.value;
    }
    n.Show(123456, 200, 300);
    for (int i = 0; i < 6; ++i) {
        // Digits[0] is the units digit, 60 to the right of the given x, and each higher place
        // stands 15 further left, so i = 5 is at 185.
        EXPECT_EQ(n.Digits[static_cast<size_t>(i)]->PosX, 260 - 15 * i);
        EXPECT_EQ(n.Digits[static_cast<size_t>(i)]->JumpStep, i) << "the units rise first";
        EXPECT_EQ(n.Digits[static_cast<size_t>(i)]->SourceRect.Top, 30 + 15 * (6 - i));
    }
    n.Show(-42, 200, 300);
    // The two digits stand at 260 and 245, which puts the sign at 230.
    EXPECT_EQ(n.SignX, 260 - 30) << "the sign stands before the highest digit";
}

TEST_F(HitNumberTest, ShownForTwoSecondsAfterItsFirstDrawRisingByTheTable) {
    TWemo_HitNumJump n;
    n.Show(7, 200, 300);
    FrameTick += 5000;  // the clock starts at the first draw, not at Show
    // Steps 0..4 of the table stay on the line; the digit's cell (colour 8) is drawn at its place.
    for (int i = 0; i < 6; ++i) n.Draw(0, 0);
    EXPECT_EQ(SceneFramePic.PixelAt(260, 300), 0x0800 * 8);
    EXPECT_EQ(SceneFramePic.PixelAt(245, 300), 0) << "one digit only";
    // The step advances with each draw and not with time: the tick has not moved during these six
    // draws.
    EXPECT_EQ(n.Digits[0]->JumpStep, 6);
    // Step 6 lifts it 15 px.
    n.Draw(0, 0);
    EXPECT_EQ(SceneFramePic.PixelAt(260, 285), 0x0800 * 8);
    // Forty more draws go far beyond the table's last step, so the index has to stop there and not
    // run past the end.
    for (int i = 0; i < 40; ++i) n.Draw(0, 0);
    EXPECT_EQ(n.Digits[0]->JumpStep, 21) << "stays on the last step";
    // Exactly 2000 ms after the first draw the number is still shown; one more millisecond ends
    // it.
    FrameTick += 2000;
    n.Draw(0, 0);
    EXPECT_EQ(n.Done, 0);
    FrameTick += 1;
    n.Draw(0, 0);
    EXPECT_EQ(n.Done, 1);
    n.Show(8, 200, 300);
    EXPECT_EQ(n.Done, 0) << "a new value shows again";
}

TEST_F(HitNumberTest, TheSeaZoneMarkNumberIsDrawnWithTheEffects) {
    Made<TDask_BoatManager> boats{ShipTables{}};
    boats->ShowZoneHitNumber(3, 1000, 1000);
    boats->DrawEffects(900, 900);
    // The mark is at (100, 100) in the view and its units digit 60 further right. Digit 3 has
    // colour 4.
    EXPECT_EQ(SceneFramePic.PixelAt(160, 100), 0x0800 * 4);
    // The clock has been running since the draw above, so 2001 ms are just enough for the next
    // draw to mark it done.
    FrameTick += 2001;
    boats->DrawEffects(900, 900);
    EXPECT_EQ(boats->zoneHitNumber->Done, 1);
}

// ---- timer bar ----

TEST(SeaTimeBar, FillsOverItsDuration) {
    FrameTick = 10'000;
    TDask_TimeBar bar;
    // The bar is 148 - 100 = 48 pixels wide and runs for 120 seconds, while the tick counts
    // milliseconds.
    bar.Start(3, {100, 50, 148, 56}, 120, 0xFFFF, 0, {94, 47, 160, 60});
    EXPECT_EQ(bar.FillWidth(), 0);
    FrameTick += 60'000;
    bar.Advance();
    // 60 of 120 seconds fill half of the 48 pixels.
    EXPECT_EQ(bar.FillWidth(), 24);
    EXPECT_EQ(bar.Done, 0);
    FrameTick += 59'999;
    bar.Advance();
    // One millisecond before the end the width is 47.99..., rounded down to 47, so the bar is full
    // only when the time is up.
    EXPECT_EQ(bar.FillWidth(), 47);
    FrameTick += 1;
    bar.Advance();
    EXPECT_EQ(bar.FillWidth(), 48);
    // Reaching the duration exactly is enough to finish, unlike the frame clocks, which need more
    // than their period.
    EXPECT_EQ(bar.Done, 1);
    FrameTick += 100'000;
    bar.Advance();
    EXPECT_EQ(bar.FillWidth(), 48) << "never past its width";
    // No duration: full at once instead of a division by zero.
    bar.Start(4, {0, 0, 70, 7}, 0, 0, 0, {0, 0, 0, 0});
    // Start itself sets the end state here, with no Advance in between.
    EXPECT_EQ(bar.Done, 1);
    EXPECT_EQ(bar.FillWidth(), 70);
}

}  // namespace
