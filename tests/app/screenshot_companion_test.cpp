// The screenshot companion file: its records and scramble on an injected salt, the 0-byte cases, the
// in-view list's cap, reversed texts, and the name beside the picture.
#include <gtest/gtest.h>

#include "app/rald_phcamera.h"
#include "base/bytes.h"
#include "platform/files.h"
#include "support/tempdir.h"

namespace {

// Reads four bytes, lowest first. The cast to uint8_t comes before widening, because a plain char
// of 0x80 or more could otherwise spread its sign bit over the higher bytes.
uint32_t U32(const std::string& f, size_t at) {
    return uint32_t(uint8_t(f[at])) | uint32_t(uint8_t(f[at + 1])) << 8 | uint32_t(uint8_t(f[at + 2])) << 16 |
           uint32_t(uint8_t(f[at + 3])) << 24;
}
// A record is 37 bytes: three 4-byte values, a length byte at 12 and room for 24 text bytes from
// 13. So k runs from 0 to 2, and record 3, value 1 starts at 3 * 37 + 4 = 115.
uint32_t Value(const std::string& f, size_t record, int k) { return U32(f, record * 37 + size_t(4 * k)); }
// The text is stored back to front, so the stored bytes are reversed here before a test compares
// them.
std::string Text(const std::string& f, size_t record) {
    const size_t at = record * 37;
    const std::string stored = f.substr(at + 13, uint8_t(f[at + 12]));
    return {stored.rbegin(), stored.rend()};
}

// The shared starting data: tests change single fields of it, so a new value here also shifts the
// expectations below.
CompanionFacts Facts() {
    CompanionFacts f;
    f.sceneKind = 0;
    f.kind = 1;
    f.dateTime = "2026-3-2 9:05:03";
    f.serverAddress = "127.0.0.1";
    f.localAddress = "10.1.2.3";
    f.serverTime = "a server time text longer than twenty-four bytes";
    f.ownMap = 1301;
    f.shownX = 1234;
    f.shownY = 567;
    f.ownId = 4242;
    f.viewX = 400;
    f.viewY = 300;
    f.ownName = "hero";
    f.others = {{7, 10, 20, "other"}, {100'000'123, 30, 40, "npc"}};
    return f;
}

TEST(ScreenshotCompanion, RecordsCarryTheScrambledValuesOfTheInjectedSalt) {
    const uint32_t salt = 37;
    const std::string file = RALD_PhCamera::Build(Facts(), salt);
    // 256 records of 37 bytes; the size does not depend on how many are filled.
    ASSERT_EQ(file.size(), 9472u);
    // The first value of record 0 gives the salt back, so a reader needs nothing besides the file
    // to unmix the rest.
    EXPECT_EQ(RALD_PhCamera::SaltOf(Value(file, 0, 0)), salt);
    EXPECT_EQ(Text(file, 0), "2026-3-2 9:05:03");
    EXPECT_EQ(Text(file, 1), "127.0.0.1");
    EXPECT_EQ(Text(file, 2), "10.1.2.3");
    // A long text keeps its last 24 bytes.
    EXPECT_EQ(Text(file, 3), "r than twenty-four bytes");
    EXPECT_EQ(uint8_t(file[3 * 37 + 12]), 24);
    using F = RALD_PhCamera::Field;
    // Unmixing depends on the field as well as the salt, so each value must be read with the field
    // it was written under.
    EXPECT_EQ(RALD_PhCamera::Unmix(F::Map, Value(file, 3, 0), salt), 1301);
    EXPECT_EQ(RALD_PhCamera::Unmix(F::ShownX, Value(file, 3, 1), salt), 1234);
    EXPECT_EQ(RALD_PhCamera::Unmix(F::ShownY, Value(file, 3, 2), salt), 567);
    EXPECT_EQ(RALD_PhCamera::Unmix(F::Id, Value(file, 4, 0), salt), 4242);
    EXPECT_EQ(RALD_PhCamera::Unmix(F::X, Value(file, 4, 1), salt), 400);
    EXPECT_EQ(Text(file, 4), "hero");
    // Record 4 is the own character and the others start at 5, which puts the second of them in
    // record 6. From record 7 on the file is zero bytes, not scrambled zeros.
    EXPECT_EQ(RALD_PhCamera::Unmix(F::Id, Value(file, 6, 0), salt), 100'000'123);
    EXPECT_EQ(RALD_PhCamera::Unmix(F::Y, Value(file, 6, 2), salt), 40);
    EXPECT_EQ(file.substr(7 * 37), std::string(9472 - 7 * 37, '\0'));
    // The same data under another salt gives other bytes.
    EXPECT_NE(RALD_PhCamera::Build(Facts(), salt + 1), file);
}

TEST(ScreenshotCompanion, ZeroByteCasesAndTheBattleCase) {
    // Scene kind 0 gives data for both kinds, 1 only with kind 1 and 2 only with kind 2; the
    // remaining pairs listed give an empty result.
    struct Case {
        uint8_t sceneKind;
        int32_t kind;
        bool empty;
    } cases[] = {{0, 1, false}, {0, 2, false}, {1, 1, false}, {1, 2, true},
                 {2, 1, true},  {2, 2, false}, {3, 1, true},  {5, 2, true}};
    for (const Case& c : cases) {
        CompanionFacts f = Facts();
        f.sceneKind = c.sceneKind;
        f.kind = c.kind;
        EXPECT_EQ(RALD_PhCamera::Build(f, 5).empty(), c.empty) << int(c.sceneKind) << "/" << c.kind;
    }
    // In battle the own combatant rewrites record 4 with its cell; the others follow from record 5.
    CompanionFacts f = Facts();
    f.sceneKind = 2;
    f.kind = 2;
    // The own id 4242 stands in the middle on purpose: its cell (3, 4) replaces the view position
    // in record 4, and it takes no record of its own, so ids 7 and 8 land in records 5 and 6.
    f.others = {{7, 1, 2, "a"}, {4242, 3, 4, "hero"}, {8, 5, 6, "b"}};
    const std::string file = RALD_PhCamera::Build(f, 9);
    using F = RALD_PhCamera::Field;
    EXPECT_EQ(RALD_PhCamera::Unmix(F::X, Value(file, 4, 1), 9), 3);
    EXPECT_EQ(RALD_PhCamera::Unmix(F::Id, Value(file, 5, 0), 9), 7);
    EXPECT_EQ(RALD_PhCamera::Unmix(F::Id, Value(file, 6, 0), 9), 8);
    EXPECT_EQ(Value(file, 7, 0), 0u);

    // A 0-byte companion is still written beside the picture.
    TempDir dir;
    const auto shot = dir.path() / "bmp10001.bmp";
    f.sceneKind = 1;
    ASSERT_TRUE(RALD_PhCamera::WriteCompanion(shot, f, 9));
    // Starts non-empty so that the final check shows the read really replaced it.
    std::string written = "x";
    ASSERT_TRUE(platform::ReadWholeFile(dir.path() / "bmp10001.psf", written));
    EXPECT_TRUE(written.empty());
}

TEST(ScreenshotCompanion, InViewListStopsAtTwoHundredFiftyCharactersThenNpcs) {
    std::vector<ViewCandidate> c;
    c.push_back({{1, 500, 500, "own"}, 1301, false, true, true});        // the own character
    c.push_back({{2, 500, 500, "hidden"}, 1301, false, false, false});   // hidden
    c.push_back({{3, 500, 500, "elsewhere"}, 1302, false, true, false}); // another map
    c.push_back({{4, 5000, 500, "far"}, 1301, false, true, false});      // outside the rectangle
    // This NPC carries map 0 and is still kept, while a character on another map is dropped.
    c.push_back({{100'000'009, 600, 600, "npc"}, 0, true, true, false});
    c.push_back({{5, 450, 350, std::string(30, 'n')}, 1301, false, true, false});
    auto in = RALD_PhCamera::CollectInView(c, 1301, 100, 200, 900, 800, 100, 200);
    ASSERT_EQ(in.size(), 2u);
    EXPECT_EQ(in[0].id, 5);  // characters before NPCs
    // Positions come back relative to the view: 450 - 100 = 350. The 30-letter name is cut to 24,
    // the room a record has.
    EXPECT_EQ(in[0].x, 350);
    EXPECT_EQ(in[0].name.size(), 24u);
    EXPECT_EQ(in[1].id, 100'000'009);

    for (int32_t i = 0; i < 300; ++i) c.push_back({{1000 + i, 500, 500, "p"}, 1301, false, true, false});
    in = RALD_PhCamera::CollectInView(c, 1301, 100, 200, 900, 800, 100, 200);
    ASSERT_EQ(in.size(), 250u);
    // Character 5 takes the first place, leaving 249 for ids 1000 to 1248.
    EXPECT_EQ(in.back().id, 1000 + 248);  // the NPC did not fit
    CompanionFacts f = Facts();
    f.others = in;
    const std::string file = RALD_PhCamera::Build(f, 3);
    // The 250th entry lands in record 5 + 249 = 254, so a full list still leaves the last record,
    // 255, empty.
    EXPECT_EQ(RALD_PhCamera::Unmix(RALD_PhCamera::Field::Id, Value(file, 254, 0), 3), 1000 + 248);
    EXPECT_EQ(Value(file, 255, 0), 0u);
}

TEST(ScreenshotCompanion, TheNameComesFromThePicturesOwnPath) {
    EXPECT_EQ(RALD_PhCamera::CompanionName("/data/bmp10001.bmp"), std::filesystem::path("/data/bmp10001.psf"));
    EXPECT_EQ(RALD_PhCamera::CompanionName("/data/3-2-srv-5/3-2-srv-5_10002.bmp"),
              std::filesystem::path("/data/3-2-srv-5/3-2-srv-5_10002.psf"));
}

}  // namespace
