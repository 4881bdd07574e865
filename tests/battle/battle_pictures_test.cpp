// The battle screen's named pictures: every slot made on its first use from the data kit's archives with
// the picture of its own name, the sea set apart and kept across battles, broken archives left out whole,
// a second load replacing the first; and an event battle's field taken from a scene layer as it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_pictures.h"
#include "battle/event_field.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/battle_art.h"
#include "support/font_writer.h"
#include "support/mrg_writer.h"
#include "world/interior.h"
#include "world/scene_elements.h"

namespace {

// Declarations, not a directive: other battle tests have helpers of these names beside them.
using battlepictures::BattlePictures, battlepictures::EndBattlePictures, battlepictures::FreeBattlePictures;
using battlepictures::LoadBattlePictures;
using battlepictures::LoadSeaPictures, battlepictures::Picture;
using battlepictures::SeaFirst, battlepictures::SeaLast, battlepictures::SlotCount, battlepictures::SlotName;

// Both ends count as sea. The loops over all slots use this to treat the sea set apart, because a
// battle load leaves those slots empty until LoadSeaPictures fills them.
bool BptSea(int32_t slot) { return slot >= SeaFirst && slot <= SeaLast; }

// Each test gets a fresh temporary data root with the kit's archives, and `art` holds the same
// entries in memory as the expected result. Members are destroyed in reverse order, so `screen`
// goes before `root` and lets go of its archives while their directory still exists.
struct BptKit : ::testing::Test {
    fixtures::TempDataRoot root;
    TKesh screen;
    std::map<std::string, std::string> art;  // name -> entry bytes
    std::unique_ptr<Tzor_MrgFile> scenePic;  // kept aside: no stand-in picture while these tests run

    void SetUp() override {
        // With the scene archive in place, a name found nowhere would get that archive's entry
        // "0000" as its picture. Taking it out makes such a picture null, which the broken-archive
        // test relies on.
        scenePic = std::move(ElementArchives().slots[SceneElementArchives::PicSlot]);
        fixtures::WriteBattleArt(root.path(), true);
        const std::string bone = fixtures::BattleArtPicture("bone", 640, 72, 160, 72);
        fixtures::WriteMrg(root.path() / "FightPic" / "FightPic.mrg", {{"bone", bone}});
        art["bone"] = bone;
        // Entries are keyed by name alone, so if two archives held the same name the later one
        // would win here. A new kit entry needs a name of its own, or the same bytes.
        for (const auto& archive : fixtures::BattleArtArchives(true))
            for (const auto& e : archive.entries) art[e.name] = e.bytes;
    }
    // The archive slots outlive the fixture, so the archive taken in SetUp goes back for the tests
    // that run later.
    void TearDown() override { ElementArchives().slots[SceneElementArchives::PicSlot] = std::move(scenePic); }

    // Slot `slot` holds exactly the kit's picture of its name.
    void ExpectKitPicture(int32_t slot) {
        // Asking is what makes the picture, so this helper also fills the slot when a battle's
        // archives are open. A failed ASSERT leaves only the helper; the calling test runs on.
        const TMyImage* image = Picture(screen, slot);
        ASSERT_NE(image, nullptr) << slot;
        ASSERT_NE(image->picture, nullptr) << SlotName(slot);
        Tzor_Mem8bit expected;
        // A slot name the kit lacks makes at() throw, which fails the test instead of comparing
        // against nothing.
        ASSERT_TRUE(expected.LoadFromBytes(art.at(SlotName(slot))));
        const Tzor_Mem8bit& got = *image->picture;
        // The sizes must agree before the rows are compared, because the loop below reads
        // got.Width pixels from the expected row as well.
        ASSERT_EQ(std::make_pair(got.Width, got.Height), std::make_pair(expected.Width, expected.Height)) << SlotName(slot);
        for (int32_t y = 0; y < got.Height; ++y)
            ASSERT_TRUE(std::equal(got.Row(y), got.Row(y) + got.Width, expected.Row(y))) << SlotName(slot) << " row " << y;
    }
    void ExpectArchivesClosed() {
        ASSERT_NE(screen.battlePictures, nullptr);
        for (const auto& a : screen.battlePictures->archives) EXPECT_EQ(a, nullptr);
    }
};

TEST(BattlePictureSlots, NamesFollowTheSlotTable) {
    // The pairs pin the places where the numbering jumps. Slots 58 and 65 are the slot less 45 (13
    // and 20), slot 66 steps back to 12, and 67 and 71 are the slot less 46 (21 and 25). Slots
    // count from 1, so 0 and 73 lie just outside the table.
    const std::vector<std::pair<int32_t, std::string>> names = {
        {1, "Chip2"},     {11, "B11200"},   {12, "048"},      {25, "003"},      {26, "Dinosaur"}, {34, "Fire"},
        {35, "Table8"},   {44, "Table30s"}, {49, "t00923"},   {50, "nBArt1"},   {55, "nBArt6"},   {56, "Twelve1"},
        {57, "Twelve2"},  {58, "Twelve13"}, {65, "Twelve20"}, {66, "Twelve12"}, {67, "Twelve21"}, {71, "Twelve25"},
        {72, "m9_004"},   {0, ""},          {73, ""}};
    for (const auto& [slot, name] : names) EXPECT_EQ(SlotName(slot), name) << slot;
}

TEST_F(BptKit, ABattleSetMakesEachPictureOnFirstUseFromItsOwnNameAndOnlyOnce) {
    LoadBattlePictures(screen);
    ASSERT_NE(screen.battlePictures, nullptr);
    // The slots are read directly here, since a call to Picture would make the very thing that
    // must not exist yet.
    for (const auto& image : screen.battlePictures->slots) EXPECT_EQ(image, nullptr) << "made before its use";
    for (const auto& a : screen.battlePictures->archives) EXPECT_NE(a, nullptr) << "the battle reads from it later";
    for (int32_t slot = 1; slot <= SlotCount; ++slot) {
        if (BptSea(slot))
            EXPECT_EQ(Picture(screen, slot), nullptr) << slot;
        else
            ExpectKitPicture(slot);
    }
    const TMyImage* chip = Picture(screen, 1);
    // The same pointer shows that the second request was answered from the slot and not decoded
    // again.
    EXPECT_EQ(Picture(screen, 1), chip);
    EXPECT_EQ(Picture(screen, 0), nullptr);
    EXPECT_EQ(Picture(screen, 73), nullptr);
}

TEST_F(BptKit, SeaSetFillsOnlyItsEmptySlotsEvenBeforeTheMainSet) {
    LoadSeaPictures(screen);
    for (int32_t slot = SeaFirst; slot <= SeaLast; ++slot) ExpectKitPicture(slot);
    // Slot 1 cannot be made here: the sea load leaves no archives open, and without them an empty
    // slot answers null.
    EXPECT_EQ(Picture(screen, 1), nullptr);
    ExpectArchivesClosed();
    const TMyImage* fire = Picture(screen, SeaLast);
    LoadSeaPictures(screen);
    EXPECT_EQ(Picture(screen, SeaLast), fire);
}

TEST_F(BptKit, ASecondLoadOrTheBattlesEndFreesTheBattlePicturesButKeepsTheSeaSet) {
    LoadBattlePictures(screen);
    ExpectKitPicture(1);
    // Kept only to compare addresses; the second battle load frees this record, so it must not be
    // read through afterwards.
    const BattlePictures* first = screen.battlePictures.get();
    LoadSeaPictures(screen);
    // A sea load during a battle fills slots in the running battle's record. Replacing the record
    // would lose the pictures already made, and closing its archives would stop the remaining
    // slots from being made on first use.
    ASSERT_EQ(screen.battlePictures.get(), first);
    EXPECT_NE(screen.battlePictures->archives[battlepictures::FightM], nullptr) << "closed under the running battle";
    const TMyImage* fire = Picture(screen, SeaLast);
    LoadBattlePictures(screen);
    EXPECT_NE(screen.battlePictures.get(), first);
    // The array counts from 0 and the slots from 1, so slots[0] is slot 1, which was made before
    // this load and must be empty again.
    EXPECT_EQ(screen.battlePictures->slots[0], nullptr);
    EXPECT_EQ(Picture(screen, SeaLast), fire);
    ExpectKitPicture(72);

    EndBattlePictures(screen);
    ExpectArchivesClosed();
    // The record outlives the battle because it still holds the sea pictures; the same pointer
    // shows they were kept, not reloaded.
    EXPECT_EQ(Picture(screen, SeaLast), fire) << "the next sea battle's giants";
    EXPECT_EQ(Picture(screen, 72), nullptr) << "made outside a battle";
    // Picture has just been asked for slot 72, so its storage is checked as well: the refused
    // request must leave nothing behind.
    EXPECT_EQ(screen.battlePictures->slots[71], nullptr);
    FreeBattlePictures(screen);
    for (int32_t slot = 1; slot <= SlotCount; ++slot) EXPECT_EQ(Picture(screen, slot), nullptr) << slot;
    // Freeing twice in a row must do no harm.
    FreeBattlePictures(screen);

    // Without a sea set the battle's end leaves nothing behind.
    LoadBattlePictures(screen);
    ExpectKitPicture(1);
    EndBattlePictures(screen);
    EXPECT_EQ(screen.battlePictures, nullptr);
}

TEST_F(BptKit, ABrokenArchiveCostsOnlyItsOwnPicturesAndNoneIsHalfMade) {
    const std::string valid = fixtures::BuildMrg({{"Table8", art.at("Table8")}, {"LifeBtn1", art.at("LifeBtn1")}});
    std::string badPicture = art.at("Table8");
    // The four bytes are little-endian: 0x03E8 is 1000. The explicit length is needed because the
    // literal contains zero bytes, and without it the string would stop after two.
    badPicture.replace(16, 4, std::string("\xE8\x03\x00\x00", 4));  // a palette of 1000 bytes
    struct Case {
        const char* what;
        std::string bytes;  // written as FightPic\FightP3.mrg; empty: no file
        std::set<std::string> missing;
    };
    // The names that come from this one archive. In the last case LifeBtn1 is absent from the
    // missing set, because its entry is intact and must load although Table8 beside it cannot be
    // decoded.
    const std::set<std::string> allOfIt = {"Table8", "Table9", "Table10", "Table30s", "LifeBtn1",
                                           "Life05", "Life06",  "Life07",  "KBut28",   "cwugon29"};
    const std::vector<Case> cases = {
        {"missing", "", allOfIt},
        {"cut short", valid.substr(0, 20), allOfIt},
        {"foreign", std::string(64, 'Q') + "not an archive", allOfIt},
        {"undecodable entry", fixtures::BuildMrg({{"Table8", badPicture}, {"LifeBtn1", art.at("LifeBtn1")}}),
         {"Table8", "Table9", "Table10", "Table30s", "Life05", "Life06", "Life07", "KBut28", "cwugon29"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing first gives the "missing" case its absent file. When there is nothing to
        // remove, the call returns false and does not throw.
        std::filesystem::remove(root.path() / "FightPic" / "FightP3.mrg");
        if (!c.bytes.empty()) root.Write("FightPic\\FightP3.mrg", c.bytes);
        // This load also drops the pictures made in the previous case, which would otherwise
        // answer for the archive under test.
        LoadBattlePictures(screen);
        for (int32_t slot = 1; slot <= SlotCount; ++slot) {
            if (BptSea(slot)) continue;
            const TMyImage* image = Picture(screen, slot);
            // A slot whose picture cannot be had still gets its image object; only the picture
            // inside is null.
            ASSERT_NE(image, nullptr) << slot;
            if (c.missing.count(SlotName(slot)))
                EXPECT_EQ(image->picture, nullptr) << SlotName(slot);
            else
                ExpectKitPicture(slot);
        }
    }
}

InteriorArea BptLayer(int32_t size) {
    InteriorArea a;
    a.anchorX = -100;
    a.anchorY = -50;
    a.farX = 1900;
    a.farY = 1150;
    a.size = size;
    a.cells.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    // For size 3 the 36 bytes run from 0 to 35 without repeating, so swapped rows and columns or
    // shifted fields show up in the comparison.
    for (size_t i = 0; i < a.cells.size(); ++i) a.cells[i] = static_cast<uint8_t>(i % 251);
    return a;
}

TEST(BattleEventField, TakesSizeOriginTheLayersGridSizeAndItsCellsUnchanged) {
    TKesh_Fight fight(7);  // a mode whose field-map rules would swap camp areas
    fight.setup.mode = 7;
    // This limit and the cell position below are marks: taking over a layer must leave the view
    // alone.
    fight.viewLimitX = 11;
    fight.cellScreen[5].x = 13;
    const InteriorArea layer = BptLayer(3);
    BattleEventSceneLayer(fight, layer);
    // The width is farX - anchorX + 100 = 1900 + 100 + 100, and the height likewise 1150 + 50 +
    // 100. The origin is the anchor with its sign turned.
    EXPECT_EQ(fight.fieldWidth, 2100);
    EXPECT_EQ(fight.fieldHeight, 1300);
    EXPECT_EQ(fight.fieldOriginX, 100);
    EXPECT_EQ(fight.fieldOriginY, 50);
    EXPECT_EQ(fight.highestCell, 3);  // the layer's grid size, not the 81 the height would give
    EXPECT_EQ(fight.viewLimitX, 11);
    EXPECT_EQ(fight.cellScreen[5].x, 13);
    // The highest cell is inclusive, so a layer of size 3 leaves row 3 and column 3 without data
    // of their own. They must come out unusable, with a move cost of 1.
    for (int32_t r = 0; r <= 3; ++r)
        for (int32_t c = 0; c <= 3; ++c) {
            const TKesh_Fight::DeployCell d = *fight.Deploy(r, c);
            if (r == 3 || c == 3) {
                EXPECT_EQ(std::vector<uint8_t>({d.usable, d.campArea, d.exit, d.moveCost}), std::vector<uint8_t>({0, 0, 0, 1}));
                continue;
            }
            // For row 1, column 2 this is (2 * 3 + 1) * 4 = 28, so the cell's fields are bytes 28
            // to 31.
            const size_t at = static_cast<size_t>((c * 3 + r) * 4);  // the layer keeps the column outer
            EXPECT_EQ(std::vector<uint8_t>({d.usable, d.campArea, d.exit, d.moveCost}),
                      std::vector<uint8_t>(layer.cells.begin() + static_cast<ptrdiff_t>(at),
                                           layer.cells.begin() + static_cast<ptrdiff_t>(at + 4)))
                << r << "," << c;
        }
    BattleEventSceneLayer(fight, BptLayer(InteriorArea::MaxSize));
    EXPECT_EQ(fight.highestCell, TKesh_Fight::HighestCell);
    // In a grid 251 wide this is the last cell: byte 252000, which the fill pattern sets to 252000
    // % 251 = 247.
    EXPECT_EQ(fight.Deploy(250, 250)->usable, BptLayer(InteriorArea::MaxSize).cells[(250 * 251 + 250) * 4]);
}

}  // namespace
