// The battle screen's data files: the random table's record rule, the event battle's five archives with
// their caps and placement rule, and the picture sets' fill and replace rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle_files.h"
#include "battle/kesh.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "media/zor_graph.h"
#include "platform/msgbox.h"
#include "support/font_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/wsg_writer.h"
#include "world/interior.h"

namespace {

using namespace battlefiles;

// The low byte goes first, so 0xBEEF becomes the bytes EF BE, whatever the byte order of the
// machine running the test.
std::string BftU16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// The cast to unsigned comes before the shift so that a negative value shifts in zeros. 1000
// (0x3E8) gives E8 03 00 00.
std::string BftI32(int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
    return s;
}
// An event unit record is eight bytes: row, column, the NPC number in two, camp, and three more.
// Those last three are non-zero, so a reader stepping by the wrong record size would take them for
// a position or an NPC number.
std::string BftUnit(uint8_t row, uint8_t column, uint16_t npc, uint8_t camp) {
    return std::string{static_cast<char>(row), static_cast<char>(column)} + BftU16(npc) + static_cast<char>(camp) +
           std::string("\x07\x08\x09", 3);
}
// Also eight bytes: speaker in two, text number in four, then a fixed tail that a test reads back
// as `spare` to prove that the last field is taken from the right offset.
std::string BftTalk(uint16_t speaker, int32_t text) { return BftU16(speaker) + BftI32(text) + BftU16(0xBEEF); }

// Multiplying by 257 puts the colour in both bytes of the palette entry: 7 gives 0x0707. The tests
// recognise a loaded picture by its width of 2.
std::string BftPicture(uint8_t colour) {
    const std::vector<uint16_t> palette = {0, static_cast<uint16_t>(colour * 257)};
    const std::vector<uint8_t> indices = {1, 1, 0, 1};
    return fixtures::RlePictureEntry(2, 2, 0, 0, palette, indices);
}

// 256 steps of 7 come back to the same byte, so i / 256 is added to tell the blocks apart: block 0
// starts with 0, block 1 with 1. A record copied from the wrong place in the file therefore shows
// up.
std::string BftPattern(size_t size) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(i * 7 + i / 256);
    return s;
}

TEST(BattleRandomTable, TakesWholeRecordsUpToTheTableAndZeroesTheRest) {
    struct Case {
        size_t fileBytes, records;
    };
    // Records are 256 bytes: 300 bytes hold one and the 44 left over are dropped, 255 hold none,
    // and the last file's 257th record has no room in the table.
    for (Case c : {Case{65536, 256}, Case{300, 1}, Case{255, 0}, Case{65536 + 256, 256}}) {
        fixtures::TempDataRoot root;
        const std::string file = BftPattern(c.fileBytes);
        root.Write("FightDat\\RandomTab.Dat", file);
        TKesh screen;
        // The table starts at the wrong size with non-zero bytes, so the load has to resize it and
        // also clear what stood there; a leftover 0xAA would fail the zero check below.
        screen.randomTable.assign(10, 0xAA);
        LoadRandomTable(screen);
        ASSERT_EQ(screen.randomTable.size(), RandomTableBytes) << c.fileBytes;
        const size_t kept = c.records * RandomRecordBytes;
        EXPECT_EQ(std::string(screen.randomTable.begin(), screen.randomTable.begin() + kept), file.substr(0, kept));
        EXPECT_TRUE(std::all_of(screen.randomTable.begin() + kept, screen.randomTable.end(), [](uint8_t b) { return b == 0; }))
            << c.fileBytes;
    }
}

TEST(BattleRandomTable, MissingFileLeavesTheTableAndAnUnreadableOneSaysSo) {
    fixtures::TempDataRoot root;
    TKesh screen;
    screen.randomTable = {1, 2, 3};
    LoadRandomTable(screen);
    EXPECT_EQ(screen.randomTable, (std::vector<uint8_t>{1, 2, 3}));

    // A directory under the file's name makes the path exist while its bytes can't be read, which
    // separates this case from the missing file above.
    std::filesystem::create_directories(root.path() / "FightDat" / "RandomTab.Dat");
    std::string shown;
    platform::SetMessageBoxHook([&](const std::string& text, const std::string&) { shown = text; });
    LoadRandomTable(screen);
    // The hook holds a reference to the local `shown`, so it must be taken down before the test
    // returns.
    platform::SetMessageBoxHook(nullptr);
    EXPECT_EQ(shown, "RandomTab.Dat Error");
    // Unlike the missing file, which left 1, 2, 3 alone, a failed read leaves a full-sized table
    // of zeroes.
    EXPECT_EQ(screen.randomTable, std::vector<uint8_t>(RandomTableBytes, 0));
}

TEST(BattleEventFiles, EntryNameIsBetweenTheLastBackslashAndTheLastDot) {
    EXPECT_EQ(EventEntryName("C:\\game\\data.v2\\rol\\19002.xxx"), "19002");
    EXPECT_EQ(EventEntryName("rol\\77"), "77");
    // The last dot here stands before the last backslash, so it belongs to the directory and must
    // not cut the name.
    EXPECT_EQ(EventEntryName("a.b\\77"), "77");
}

TEST(BattleEventFiles, UnitsPastTheGridLimitStayListedButUnplacedAndTheListEndsAtNpcZero) {
    TKesh_Fight fight;
    // 150 is the last row and column that gets a cell. Records 1 and 2 each break the limit in one
    // coordinate, record 3 sits exactly on it, and record 4, with NPC 0, ends the list before
    // record 5.
    const std::string entry = BftUnit(10, 12, 500, 2) + BftUnit(151, 3, 501, 1) + BftUnit(4, 151, 502, 1) +
                              BftUnit(150, 150, 503, 3) + BftUnit(0, 0, 0, 0) + BftUnit(20, 20, 504, 1);
    ReadEventUnits(entry, fight);
    EXPECT_EQ(fight.CellAt(10, 12)->sceneUnit, 500);
    EXPECT_EQ(fight.CellAt(10, 12)->sceneUnitCamp, 2);
    EXPECT_EQ(fight.CellAt(150, 150)->sceneUnit, 503);
    EXPECT_EQ(fight.CellAt(151, 3)->sceneUnit, 0);
    EXPECT_EQ(fight.CellAt(4, 151)->sceneUnit, 0);
    EXPECT_EQ(fight.unitPlacements[1][0], 151);  // kept in the placement table
    // The table keeps the record's raw bytes, so the NPC number is put together from bytes 2 and
    // 3, low byte first: 0xF6 | 0x01 << 8 is 502.
    EXPECT_EQ(fight.unitPlacements[2][2] | fight.unitPlacements[2][3] << 8, 502);
    EXPECT_EQ(fight.unitPlacements[4][0], 0);
    EXPECT_EQ(fight.unitPlacements[5][0], 0);  // after the end record nothing is read
    EXPECT_EQ(fight.CellAt(20, 20)->sceneUnit, 0);
}

TEST(BattleEventFiles, TablesTakeAtMostTheirRecords) {
    TKesh_Fight fight;
    std::string units, talk, behaviours;
    // Row i % 150 and column i / 150 give each record a cell of its own inside the limit, and NPC
    // i + 1 is never the 0 that would end the list. Record 249 thus lands on (99, 1) as NPC 250.
    for (int i = 0; i < 300; ++i) units += BftUnit(static_cast<uint8_t>(i % 150), static_cast<uint8_t>(i / 150), static_cast<uint16_t>(i + 1), 1);
    for (int i = 0; i < 100; ++i) talk += BftTalk(static_cast<uint16_t>(i + 1), 1000 + i);
    for (int i = 0; i < 300; ++i) behaviours += std::string(32, static_cast<char>(i));
    ReadEventUnits(units, fight);
    ReadEventTalk(talk, fight);
    ReadEventBehaviours(behaviours, fight);
    EXPECT_EQ(fight.CellAt(99, 1)->sceneUnit, 250);  // record 249
    EXPECT_EQ(fight.CellAt(100, 1)->sceneUnit, 0);   // record 250 is past the table
    EXPECT_EQ(fight.talkList[63].speaker, 64);
    EXPECT_EQ(fight.talkList[63].text, 1063);
    EXPECT_EQ(fight.talkList[63].spare, 0xBEEF);
    EXPECT_EQ(fight.behaviourProfiles[249][31], 249);

    // A trailing part record is not read.
    TKesh_Fight other;
    // 38520 doesn't fit a signed 16-bit number, so the speaker has to be read as unsigned. If the
    // three bytes after it were taken as a record, speaker 1 would no longer be 0.
    ReadEventTalk(BftTalk(38520, 7) + "\x01\x02\x03", other);
    EXPECT_EQ(other.talkList[0].speaker, 38520);
    EXPECT_EQ(other.talkList[1].speaker, 0);
    // A condition record is 26 bytes; the second one here has only 20, so its slot stays zero.
    ReadEventConditions(std::string(26, '\x05') + std::string(20, '\x06'), other);
    EXPECT_EQ(other.endConditions[0][25], 5);
    EXPECT_EQ(other.endConditions[1][0], 0);
}

TEST(BattleEventFiles, SceneHeaderClampsTheNameAndRefusesAShortEntry) {
    struct Case {
        std::string entry;
        bool ok;
        std::string name;
        uint8_t layer;
    };
    const std::string ten = "ABCDEFGHIJ";
    // The header is 12 bytes: a length, ten bytes of name, and the layer at offset 11. Length 0xC8
    // (200) is cut to ten, bytes past the twelfth are ignored, and the last entry, at 11 bytes,
    // lacks its layer.
    for (const Case& c : {Case{std::string("\x04Hall") + std::string(6, 'x') + "\x03", true, "Hall", 3},
                          Case{std::string("\xC8") + ten + "\x09" + "more", true, ten, 9},
                          Case{std::string("\x04Hall") + std::string(6, 'x'), false, "", 0}}) {
        SceneHeader h;
        EXPECT_EQ(ReadSceneHeader(c.entry, h), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(h.name, c.name);
        EXPECT_EQ(h.layer, c.layer);
    }
}

// Scene 10's battle layer 2: anchor (40, 30), far corner (440, 330), a grid of 20 cells whose first
// attribute byte is 7.
std::string BftEventScene() {
    fixtures::WsgSceneSpec scene;
    scene.columns = 15, scene.rows = 30, scene.pixelWidth = 300, scene.pixelHeight = 600;
    // The layer byte of a battle's scene entry indexes these areas, so three are needed for layer
    // 2 to exist.
    scene.areas.resize(3);
    scene.areas[2] = {.anchorX = 40, .anchorY = 30, .farX = 440, .farY = 330, .size = 20, .fill = 7, .cells = {}};
    return fixtures::BuildWsgScene(scene);
}

struct BftEventArchives : ::testing::Test {
    fixtures::TempDataRoot root;
    void SetUp() override {
        fixtures::WriteMrg(root.path() / "dat" / "WSG2.dat", {{"0010", BftEventScene()}});
        // Two condition records of 26 bytes. Byte 17 differs between them, 4 and 9, so the opening
        // byte of 4 can only have come from the first.
        std::string lim(52, '\0');
        lim[17] = 4;
        lim[26 + 17] = 9;
        fixtures::WriteMrg(root.path() / "rol" / "Rol.mrg", {{"77", BftUnit(5, 6, 1000, 2) + BftUnit(0, 0, 0, 0)}});
        fixtures::WriteMrg(root.path() / "rol" / "Tlk.mrg", {{"77", BftTalk(38520, 11)}});
        // The literal is split after \x02 because a hex escape would otherwise swallow the digits
        // 1 and 0. Entry 78 asks for layer 12, which the scene doesn't have, and 79 has a name
        // that is no scene number.
        fixtures::WriteMrg(root.path() / "rol" / "Sce.mrg",
                           {{"77", std::string("\x02" "10") + std::string(8, '\0') + "\x02"},
                            {"78", std::string("\x02" "10") + std::string(8, '\0') + "\x0C"},
                            {"79", std::string("\x04Hall") + std::string(6, '\0') + "\x02"}});
        fixtures::WriteMrg(root.path() / "rol" / "Beh.mrg", {{"77", std::string(32, '\x21')}});
        fixtures::WriteMrg(root.path() / "rol" / "Lim.mrg", {{"77", lim}});
    }
};

TEST_F(BftEventArchives, AWholeBattleLoadsItsFivePartsAndTheOpeningByte) {
    TKesh screen;
    TKesh_Fight fight;
    Made<TQuen_SceneHandle> scenes;
    // Only "77" is cut from this path and looked up in each of the five archives; the extension
    // plays no part.
    LoadEventBattle(screen, fight, root.path().string() + "/rol\\77.xxx");
    EXPECT_EQ(fight.CellAt(5, 6)->sceneUnit, 1000);
    EXPECT_EQ(fight.talkList[0].text, 11);
    EXPECT_EQ(fight.behaviourProfiles[0][0], 0x21);
    EXPECT_EQ(fight.endConditions[1][17], 9);
    EXPECT_EQ(fight.openingByte, 4);
    EXPECT_EQ(screen.mapLayer, 2);
    // The battlefield is the scene's layer 2, its cells' attributes as they stand.
    EXPECT_EQ(scenes->currentSceneName, "0010");
    EXPECT_EQ(fight.fieldWidth, 500);
    EXPECT_EQ(fight.fieldHeight, 400);
    // The origin is the layer's anchor negated: (40, 30) gives (-40, -30).
    EXPECT_EQ(fight.fieldOriginX, -40);
    EXPECT_EQ(fight.fieldOriginY, -30);
    EXPECT_EQ(fight.highestCell, 20);
    // (19, 19) is the last cell of a 20-cell grid counted from 0.
    EXPECT_EQ(fight.Deploy(19, 19)->usable, 7);
}

TEST_F(BftEventArchives, MissingEntriesLoadNothingAndABadLayerOrNameReachesNoScene) {
    TKesh screen;
    TKesh_Fight fight;
    Made<TQuen_SceneHandle> scenes;
    const int32_t width = fight.fieldWidth;
    // Entry 78 stands in the scene archive alone, so the talk and the opening byte keep their
    // zeroes.
    LoadEventBattle(screen, fight, "rol\\78.xxx");
    EXPECT_EQ(fight.talkList[0].speaker, 0);
    EXPECT_EQ(fight.openingByte, 0);
    EXPECT_EQ(screen.mapLayer, 12);  // the frame update ends such a battle
    EXPECT_TRUE(scenes->currentSceneName.empty());
    // A name the scene handler can't read leaves the battlefield as it was.
    LoadEventScene(screen, fight, "rol\\79.xxx");
    // The layer is stored even though the name then fails: 2 has replaced the 12 of the battle
    // before.
    EXPECT_EQ(screen.mapLayer, 2);
    EXPECT_EQ(fight.fieldWidth, width);
    LoadEventScene(screen, fight, "rol\\80.xxx");
    EXPECT_EQ(screen.mapLayer, 2);
}

struct BftPictureSets : ::testing::Test {
    fixtures::TempDataRoot root;
    TKesh screen;
};

TEST_F(BftPictureSets, ThirteenAndSnakeMakeEverySlotButLoadOnlyTheEntriesThere) {
    // Names count from 1 and slots from 0: Thirteen1s fills slot 0 and Thirteen7s slot 6. The five
    // between are still made, with width 0.
    fixtures::WriteMrg(root.path() / "pic" / "Thirteen.mrg", {{"Thirteen1s", BftPicture(1)}, {"Thirteen7s", BftPicture(7)}});
    fixtures::WriteMrg(root.path() / "pic" / "twelve2.mrg", {{"Snake2", BftPicture(2)}, {"twelve_9", BftPicture(9)}});
    LoadThirteenPictures(screen);
    for (size_t n = 0; n < 7; ++n) {
        ASSERT_TRUE(screen.thirteenPics[n]) << n;
        EXPECT_EQ(screen.thirteenPics[n]->Width, n == 0 || n == 6 ? 2 : 0) << n;
        EXPECT_EQ(screen.thirteenPics[n]->KeyFlag, n == 0 || n == 6) << n;
    }

    TKesh_Fight fight;
    LoadSnakePictures(screen, &fight);
    EXPECT_TRUE(fight.snakeDisplay);
    const Tzor_Mem8bit* first = screen.snakePics[1].get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width, 2);
    EXPECT_EQ(screen.snakePics[0]->Width, 0);
    screen.snakeFrame = 3;
    // Without a fight the pictures still load, and the frame counter set to 3 above goes back to
    // 0.
    LoadSnakePictures(screen, nullptr);  // a second load replaces the running set
    EXPECT_EQ(screen.snakeFrame, 0);
    EXPECT_EQ(screen.snakePics[1]->Width, 2);

    LoadTwelve9Picture(screen);
    ASSERT_TRUE(screen.twelve9Pic);
    EXPECT_TRUE(screen.twelve9Pic->KeyFlag);
    EXPECT_EQ(screen.twelve9Frame, 1);
}

TEST_F(BftPictureSets, TwelveSetsLoadOnlyForTheirBattlesAndFillOnlyEmptySlots) {
    fixtures::WriteMrg(root.path() / "pic" / "twelve.mrg", {{"twelve31", BftPicture(1)}, {"twelve62", BftPicture(2)}});
    fixtures::WriteMrg(root.path() / "pic" / "twelve2.mrg", {{"twelve_1", BftPicture(3)}});
    fixtures::WriteMrg(root.path() / "pic" / "Valtreen.mrg", {{"dotaqex4", BftPicture(4)}, {"dotaqex2", "broken"}});
    // The first number is 14 in both calls, so it is the second that decides: 1739700 loads
    // nothing, 1739900 loads the sets.
    LoadTwelvePictures(screen, 14, 1739700);
    EXPECT_FALSE(screen.twelvePics[0]);

    auto kept = std::make_unique<Tzor_Mem8bit>();
    // The address is taken before the move empties `kept`; finding it in slot 31 afterwards proves
    // that twelve62 did not replace a picture already there.
    const Tzor_Mem8bit* keptPtr = kept.get();
    screen.twelvePics[31] = std::move(kept);
    LoadTwelvePictures(screen, 14, 1739900);
    ASSERT_TRUE(screen.twelvePics[0]);
    EXPECT_EQ(screen.twelvePics[0]->Width, 2);
    EXPECT_FALSE(screen.twelvePics[1]);  // no such entry: the slot stays empty
    EXPECT_EQ(screen.twelvePics[31].get(), keptPtr);
    EXPECT_TRUE(screen.twelveUnderPics[0]);
    EXPECT_FALSE(screen.dotaPics[1]);  // an unreadable entry leaves its slot empty too
    EXPECT_TRUE(screen.dotaPics[3]);
}

}  // namespace
