// The interior piece files: the attribute records, the kind file's offsets and unscrambling, damaged
// files refused whole, the selected kind with its category and rotation, and the [Keys] InteriorKinds
// setting the kind files are read with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/interior_kind_keys.h"
#include "base/settings.h"
#include "housing/house_kinds.h"
#include "support/house_kind_files.h"
#include "support/tempdir.h"

namespace {

using fixtures::KindRecipe;
using fixtures::TestInteriorKindKeys;

// Kinds 0..n-1 of one piece each (picture 100 + k at the kind's own cell), class k mod 8.
std::vector<KindRecipe> PiecesTestKinds(int32_t n) {
    std::vector<KindRecipe> kinds(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k)
        kinds[static_cast<size_t>(k)] = {static_cast<uint8_t>(k % 8), 2, 3, {{static_cast<uint16_t>(100 + k), 0, 0}}};
    return kinds;
}

// The kind file is scrambled and read with the same constants. EXPECT_TRUE stands here because
// gtest's ASSERT macros cannot be used in a function that returns a value, so after a failed load
// the calling test still runs on.
KPieceCatalogue LoadedPiecesCatalogue(InteriorKind kind, int32_t kinds) {
    KPieceCatalogue catalogue(kind);
    EXPECT_TRUE(catalogue.LoadPieceBytes(fixtures::PieceAttrFile({{100, 1, 0, 4}}),
                                         fixtures::KindFile(PiecesTestKinds(kinds), TestInteriorKindKeys),
                                         TestInteriorKindKeys));
    return catalogue;
}

TEST(HouseEnginePieces, AttributeRecordsAndTheirIndex) {
    KPictureAttrs attrs;
    // Two records come to 18 bytes, so the two stray bytes make the 20 checked below, and Count()
    // must still be 2.
    std::string file = fixtures::PieceAttrFile({{7, 1, 3, 12}, {300, 0, 0, 5}});
    file += "\x01\x02";  // a remainder under one record is ignored
    ASSERT_EQ(file.size(), 20u);
    ASSERT_TRUE(attrs.Read(file));
    EXPECT_EQ(attrs.Count(), 2u);
    EXPECT_EQ(attrs.Of(7), (KPictureAttr{7, 1, 3, 12}));
    EXPECT_EQ(attrs.Of(300), (KPictureAttr{300, 0, 0, 5}));
    // Record 0 is picture 7's here, so an unknown picture takes on the attributes of a real one,
    // not blank ones.
    EXPECT_EQ(attrs.Of(8), attrs.At(0));  // no record: record 0
    std::vector<fixtures::PieceAttrRecipe> many(2002);
    // The limit is 2001 records inclusive, and a refused read does not keep the same object from
    // reading a good file next.
    EXPECT_FALSE(attrs.Read(fixtures::PieceAttrFile(many)));
    EXPECT_TRUE(attrs.Read(fixtures::PieceAttrFile(std::vector<fixtures::PieceAttrRecipe>(2001))));
}

// The count takes 2 bytes and the three lengths 4 each, so block 0 starts at 2 + 3 x 4 = 14. Each
// further offset adds the length before it: 14 + 40 = 54, 54 + 50 = 104. OffsetOf(3), one past the
// last kind, is 104 + 60 = 164, the size of the file.
TEST(HouseEnginePieces, KindOffsetsFollowTheBlockLengths) {
    std::string file;
    bytes::PutU16(file, 3);
    for (int32_t length : {40, 50, 60}) bytes::PutI32(file, length);
    file.append(150, '\0');
    const auto kinds = KKindFile::Read(file, TestInteriorKindKeys);
    ASSERT_TRUE(kinds);
    EXPECT_EQ(kinds->KindCount(), 3);
    EXPECT_EQ(kinds->OffsetOf(0), 14u);
    EXPECT_EQ(kinds->OffsetOf(1), 54u);
    EXPECT_EQ(kinds->OffsetOf(2), 104u);
    EXPECT_EQ(kinds->OffsetOf(3), 164u);
}

TEST(HouseEnginePieces, BlocksAreUnscrambledWithTheConfiguredConstants) {
    const KindRecipe recipe{7, 4, 2, {{443, -1, 2}, {9, 3, -4}}};
    const std::string file = fixtures::KindFile({KindRecipe{}, recipe}, TestInteriorKindKeys);
    const auto kinds = KKindFile::Read(file, TestInteriorKindKeys);
    ASSERT_TRUE(kinds);
    const KKindBlock b = kinds->Block(1);
    EXPECT_EQ(b.Class, 7);
    EXPECT_EQ(b.Width, 4);
    EXPECT_EQ(b.Depth, 2);
    ASSERT_EQ(b.PieceCount, 2);
    EXPECT_EQ(b.Pieces[0], (KPiece{443, -1, 2}));
    EXPECT_EQ(b.Pieces[1], (KPiece{9, 3, -4}));
    // The fields are stored scrambled: other constants read other values.
    const auto other = KKindFile::Read(file, InteriorKindKeys{1, 2, 3, 4, 5});
    // Read() takes this file under foreign constants too, so success does not prove the constants
    // right; the mistake shows only in the decoded fields.
    ASSERT_TRUE(other);
    EXPECT_NE(other->Block(1).Class, 7);
    EXPECT_NE(other->Block(1).Width, 4);
    // A kind the file does not hold has no pieces.
    EXPECT_EQ(kinds->Block(2).PieceCount, 0);
    EXPECT_EQ(kinds->Block(-1).PieceCount, 0);
}

TEST(HouseEnginePieces, DamagedKindFilesAreRefusedWhole) {
    const auto head = [](uint16_t n, std::vector<int32_t> lengths) {
        std::string s;
        bytes::PutU16(s, n);
        for (int32_t l : lengths) bytes::PutI32(s, l);
        return s;
    };
    const std::string oneBlock = fixtures::KindBlockBytes({0, 1, 1, {{5, 0, 0}}}, TestInteriorKindKeys);
    std::string tooMany = fixtures::KindBlockBytes({0, 1, 1, std::vector<fixtures::KindPieceRecipe>(51)}, TestInteriorKindKeys);
    // Byte 32 is the block's piece count, raised here to 52 in a block built with 51 pieces. The
    // block is lengthened as well, since a block too short for its pieces is a case of its own
    // below.
    tooMany[32] = 52;
    tooMany.append(11, '\0');
    struct Case {
        const char* what;
        std::string file;
    };
    // Some cases miss by a single byte: the second block claims 60 bytes where 59 follow, and the
    // last case shortens both the block and its stated length, so the lengths agree with the file
    // but the piece does not fit. In the negative case -5 + 10 = 5 lies within the 10 bytes
    // present, so a check on the sum alone would let it through.
    const Case cases[] = {
        {"empty", ""},
        {"cut in its count", "\x01"},
        {"lengths cut short", head(3, {40, 50})},
        {"more than 1000 kinds", head(1001, std::vector<int32_t>(1001, 0))},
        {"a block past the end", head(2, {static_cast<int32_t>(oneBlock.size()), 60}) + oneBlock + std::string(59, '\0')},
        {"a negative length", head(2, {-5, 10}) + std::string(10, '\0')},
        {"a block shorter than its head", head(1, {20}) + std::string(20, '\0')},
        {"52 pieces", head(1, {static_cast<int32_t>(tooMany.size())}) + tooMany},
        {"pieces past the block", head(1, {static_cast<int32_t>(oneBlock.size() - 1)}) + oneBlock.substr(0, oneBlock.size() - 1)},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(KKindFile::Read(c.file, TestInteriorKindKeys, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        KPieceCatalogue catalogue(InteriorKind::House);
        EXPECT_FALSE(catalogue.LoadPieceBytes(fixtures::PieceAttrFile({{5, 0, 0, 0}}), c.file, TestInteriorKindKeys)) << c.what;
        EXPECT_FALSE(catalogue.HasKinds());
        catalogue.SelectFurnitureKind(1);  // no kinds: nothing to place
        EXPECT_EQ(catalogue.Current.PieceCount, 0) << c.what;
    }
    // The largest sound file reads: 1000 kinds, 51 pieces each.
    std::vector<KindRecipe> full(1000, KindRecipe{0, 1, 1, std::vector<fixtures::KindPieceRecipe>(51)});
    EXPECT_TRUE(KKindFile::Read(fixtures::KindFile(full, TestInteriorKindKeys), TestInteriorKindKeys));
}

TEST(HouseEnginePieces, HouseSelectionCategoriesAndRotation) {
    KPieceCatalogue house = LoadedPiecesCatalogue(InteriorKind::House, 80);
    house.SelectFurnitureKind(73);
    EXPECT_EQ(house.CurrentCategoryFirst, 73);
    std::vector<int32_t> turned;
    for (int i = 0; i < 3; ++i) {
        house.RotatePlacingKind();
        turned.push_back(house.CurrentKind);
    }
    EXPECT_EQ(turned, (std::vector<int32_t>{74, 73, 74}));
    // Kind 7 lies inside the category that starts at 5, and the wrap goes to that start, not to
    // the kind first selected. Rotation also loads the new kind's block: picture 105 is 100 + 5.
    house.SelectFurnitureKind(7);
    for (int i = 0; i < 2; ++i) house.RotatePlacingKind();
    EXPECT_EQ(house.CurrentKind, 5);  // 7, 8, then back to the category's first
    EXPECT_EQ(house.Current.Pieces[0].Picture, 105);
    EXPECT_EQ(house.Current.Width, 2);
    EXPECT_EQ(house.Current.Depth, 3);
    EXPECT_EQ(house.CategoryOfKind(77), 77);
    EXPECT_EQ(house.CategoryOfKind(78), 0);
    // The count is asked for by a category's first kind. Kind 74 belongs to category 73 but heads
    // none, so it gives 0.
    EXPECT_EQ(house.CategoryKindCount(73), 2);
    EXPECT_EQ(house.CategoryKindCount(74), 0);
    EXPECT_EQ(house.Categories()[0].Name, "大型置物柜"_gbk);
    house.SelectFurnitureKind(0);
    EXPECT_EQ(house.CurrentKind, 0);
    EXPECT_EQ(house.CurrentCategoryFirst, 0);
    // The bound on kind numbers is fixed and does not follow the file, which holds 80 kinds here:
    // 1001 throws, while 1000 passes and leaves Current empty instead of keeping the pieces
    // selected before.
    EXPECT_THROW(house.SelectFurnitureKind(1001), RangeError);
    house.SelectFurnitureKind(1000);  // a kind number the file does not hold: no pieces
    EXPECT_EQ(house.Current.PieceCount, 0);
}

// The catalogue makes the trade, not the file reader: KKindFile::Block returns picture 443
// unchanged in the unscrambling test above. With both pictures in one kind, replacing 443 by 444
// and then 444 by 443 in turn would show up as two 443s.
TEST(HouseEnginePieces, HousePicturesFourFortyThreeAndFourFortyFourTrade) {
    KPieceCatalogue house(InteriorKind::House);
    ASSERT_TRUE(house.LoadPieceBytes(fixtures::PieceAttrFile({}),
                                     fixtures::KindFile({KindRecipe{}, KindRecipe{0, 1, 1, {{443, 0, 0}, {444, 1, 0}, {445, 2, 0}}}},
                                                        TestInteriorKindKeys),
                                     TestInteriorKindKeys));
    house.SelectFurnitureKind(1);
    EXPECT_EQ(house.Current.Pieces[0].Picture, 444);
    EXPECT_EQ(house.Current.Pieces[1].Picture, 443);
    EXPECT_EQ(house.Current.Pieces[2].Picture, 445);
}

TEST(HouseEnginePieces, HeadquartersClassesAndRotation) {
    KPieceCatalogue hq = LoadedPiecesCatalogue(InteriorKind::Headquarters, 170);
    struct Case {
        int32_t kind;
        uint8_t kindClass;
    };
    // The file gives kind k the class k mod 8, so 100, 106 and 120 are stored as 4, 2 and 0, and
    // the headquarters catalogue puts 1, 7 and 1 in their place. Kinds 97 and 160 keep the stored
    // 1 and 0.
    for (const Case c : {Case{100, 1}, {106, 7}, {120, 1}, {97, 97 % 8}, {160, 160 % 8}}) {
        hq.SelectFurnitureKind(c.kind);
        EXPECT_EQ(hq.Current.Class, c.kindClass) << c.kind;
    }
    // HqTable decides which categories rotation and CategoryOfKind go by, so it is set before
    // selecting. Members of a category need not be neighbours: 3 turns to 35 and back.
    hq.HqTable = KHqTable::Hall;
    hq.SelectFurnitureKind(3);
    hq.RotatePlacingKind();
    EXPECT_EQ(hq.CurrentKind, 35);
    hq.RotatePlacingKind();
    EXPECT_EQ(hq.CurrentKind, 3);
    hq.SelectFurnitureKind(72);
    hq.RotatePlacingKind();
    EXPECT_EQ(hq.CurrentKind, 80);
    hq.RotatePlacingKind();
    EXPECT_EQ(hq.CurrentKind, 72);
    hq.HqTable = KHqTable::Outer;
    hq.SelectFurnitureKind(98);
    hq.RotatePlacingKind();
    EXPECT_EQ(hq.CurrentKind, 155);
    hq.RotatePlacingKind();
    EXPECT_EQ(hq.CurrentKind, 98);
    EXPECT_EQ(hq.CategoryOfKind(156), 99);
    hq.HqTable = KHqTable::Courtyard;
    EXPECT_EQ(hq.Categories().size(), 11u);
    EXPECT_EQ(hq.CategoryOfKind(37), 36);
}

TEST(HouseEnginePieces, AnimationPhasesAdvanceOnEvenPasses) {
    KAnimationPhases phases(5);
    phases.SetPassCounter(0);
    phases.BeginPass();  // pass 1: odd, the phases stand
    // The starting phases are not assumed: later frames are compared with these two, modulo the
    // frame count, so frame 3 of 4 is followed by 0.
    const int32_t a = phases.NextFrame(4), b = phases.NextFrame(3);
    phases.BeginPass();  // pass 2: each advances by one
    EXPECT_EQ(phases.NextFrame(4), (a + 1) % 4);
    EXPECT_EQ(phases.NextFrame(3), (b + 1) % 3);
    phases.BeginPass();
    EXPECT_EQ(phases.NextFrame(4), (a + 1) % 4);
    EXPECT_EQ(phases.NextFrame(1), 0);
}

TEST(HouseEnginePieces, InteriorKindsSettingIsReadAndChecked) {
    struct Case {
        const char* text;
        std::optional<InteriorKindKeys> keys;
    };
    // The text must hold exactly five hexadecimal numbers; blanks around them are allowed. The
    // first must fit a byte and the second 16 bits: 15B is 347, over 255, and 13C19 is 80921, over
    // 65535. One bad number refuses the whole setting, so no partly filled constants come out.
    const Case cases[] = {{"5B,3C19,A7E2,6D,94", InteriorKindKeys{0x5B, 0x3C19, 0xA7E2, 0x6D, 0x94}},
                          {" 1, 2 ,3,4,5", InteriorKindKeys{1, 2, 3, 4, 5}},
                          {"5B,3C19,A7E2,6D", std::nullopt},
                          {"5B,3C19,A7E2,6D,94,1", std::nullopt},
                          {"15B,3C19,A7E2,6D,94", std::nullopt},
                          {"5B,13C19,A7E2,6D,94", std::nullopt},
                          {"5B,,A7E2,6D,94", std::nullopt},
                          {"zz,1,2,3,4", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ParseInteriorKindKeys(c.text), c.keys) << c.text;

    TempDir dir;
    dir.Write("setting/Setting.ini", "[Keys]\r\nInteriorKinds=5B,3C19,A7E2,6D,94\r\n");
    LoadSettingIni(dir.path());
    EXPECT_EQ(InteriorKindKeysSetting(), (InteriorKindKeys{0x5B, 0x3C19, 0xA7E2, 0x6D, 0x94}));
    dir.Write("setting/Setting.ini", "[Keys]\r\nFont=A5\r\n");
    LoadSettingIni(dir.path());
    // A new load replaces the old one: the constants read a moment ago must not survive a file
    // that lacks the line.
    EXPECT_FALSE(InteriorKindKeysSetting());
    // Without the setting no kind file is read, though the files are there.
    dir.Write("pic/Rald_Kbjs.pkb", fixtures::PieceAttrFile({{100, 0, 0, 0}}));
    dir.Write("pic/Rald_Kcbs.pkb", fixtures::KindFile(PiecesTestKinds(3), TestInteriorKindKeys));
    KPieceCatalogue house(InteriorKind::House);
    // The next line loads the same two files, so the empty optional alone causes this refusal.
    EXPECT_FALSE(house.LoadPieceFiles(dir.path().string(), InteriorKindKeysSetting()));
    EXPECT_TRUE(house.LoadPieceFiles(dir.path().string(), TestInteriorKindKeys));
    house.SelectFurnitureKind(2);
    EXPECT_EQ(house.Current.Pieces[0].Picture, 102);
    LoadSettingIni(dir.path() / "none");
}

}  // namespace
