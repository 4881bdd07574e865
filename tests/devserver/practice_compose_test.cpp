// The practice server's own reading of the recipe file and its answers to [27] and [147][3]: what leaves
// and enters the bag it keeps, the messages that tell the client, and the requests it refuses or ignores.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_compose.h"
#include "devserver/practice_shop.h"
#include "support/recipe_fixture.h"

namespace {

constexpr uint16_t PcOre = 44014, PcWood = 44156;

// Builds the 13-byte request of type 27: the type, the record number, four sequence bytes, the
// check byte, the base item and three zero bytes. Nine bytes make up the command form below, which
// has no place for a base item.
std::string PcCompose27(uint16_t record, uint16_t baseItem = 0) {
    std::string m(1, char(27));
    bytes::PutU16(m, record);
    m += std::string("\x07\x00\x00\x00\x5A", 5);  // sequence and check byte
    bytes::PutU16(m, baseItem);
    m.append(3, '\0');
    return m;
}

std::string PcCommand147(uint16_t record) {
    std::string m{char(147), char(3)};
    bytes::PutU16(m, record);
    return m + std::string("\x07\x00\x00\x00\x5A", 5);
}

TEST(PracticeComposeRecipes, ReadsWholeRecordsUpToTheTableSize) {
    // The second record puts a wood of quantity 0 before one of quantity 5, to show that reading
    // stops at the zero and does not skip over it.
    const std::string two = fixtures::RecipeFile({{.product = 0, .materials = {{PcOre, 1}}},
                                                  {.product = 11250, .materials = {{PcOre, 2}, {PcWood, 0}, {PcWood, 5}}}});
    auto r = PracticeCompose::ReadRecipes(two + std::string(54, '\x01'));  // a cut tail is no record
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].product, 0);  // an empty record keeps its place in the numbering
    ASSERT_EQ(r[1].materials.size(), 1u);  // the list ends at the first quantity 0
    EXPECT_EQ(r[1].materials[0], std::make_pair(PcOre, 2));
    // A negative quantity ends the material list just as 0 does, so this record has a product but
    // no materials.
    EXPECT_TRUE(PracticeCompose::ReadRecipes(fixtures::RecipeRecordBytes({.product = 5, .materials = {{PcOre, -3}}}))[0].materials.empty());

    std::string many;
    // Three records more than the limit are written; the reader keeps the first MaxRecords and
    // ignores the rest.
    for (size_t n = 0; n < PracticeCompose::MaxRecords + 3; ++n) many += fixtures::RecipeRecordBytes({.product = 9});
    EXPECT_EQ(PracticeCompose::ReadRecipes(many).size(), PracticeCompose::MaxRecords);
}

struct PracticeComposeAnswers : ::testing::Test {
    PracticeCompose compose;
    PracticeLedger bag;
    void SetUp() override {
        // Requests number the records from 1, so 1 is the empty record, 2 makes 11250, 3 makes
        // 49100, and 0 and 4 name nothing.
        compose.UseRecipes(fixtures::RecipeFile({{.product = 0},
                                                 {.product = 11250, .materials = {{PcOre, 2}, {PcWood, 1}}},
                                                 {.product = 49100, .materials = {{PcWood, 2}}}}));
        // The two ores of value 0 lie apart and a third has value 2, so a composition must gather
        // copies from separate places and choose among values. The single wood is enough for
        // record 2 but not for record 3, which needs two.
        bag.bag = {{PcOre, 0, 30}, {PcWood, 0, 30}, {PcOre, 0, 30}, {PcOre, 2, 30}};
    }
};

TEST_F(PracticeComposeAnswers, AComposedItemTakesTheMaterialsAndGivesTheProduct) {
    const PracticeComposeAnswer a = compose.Answer(bag, PcCompose27(2));
    EXPECT_NE(a.log.find("compose 1B 02 00 07 00 00 00 5A 00 00 00 00 00: composed 11250"), std::string::npos) << a.log;
    // Each message is a type, the item, its value, the uses and the amount. EE AB is 0xABEE, or
    // 44014, and 1E is the 30 uses of the bag's copies; the product F2 2B is 11250.
    const std::vector<std::string> expected = {
        std::string("\x0B\xEE\xAB\x00\x00\x1E\x02", 7),  // two ores of value 0 taken
        std::string("\x0B\x7C\xAC\x00\x00\x1E\x01", 7),  // one wood taken
        std::string("\x77\xF2\x2B\x00\x00\x01\x01", 7),  // the product given
    };
    // Two materials taken, one product given and a closing 1A 68 make four replies. Only the first
    // two bytes of the last one are compared.
    ASSERT_EQ(a.replies.size(), 4u);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(a.replies[i], expected[i]) << i;
    EXPECT_EQ(a.replies[3].substr(0, 2), std::string("\x1A\x68", 2));
    EXPECT_EQ(bag.Count(PcOre), 1);
    // Both ores of value 0 and the wood are gone, so the ore of value 2, last in the bag before,
    // has moved to the front.
    EXPECT_EQ(bag.bag[0].value, 2);  // the copy of another value stays
    EXPECT_EQ(bag.Count(PcWood), 0);
    EXPECT_EQ(bag.Count(11250), 1);

    // The command form of the 49000 range.
    bag.bag.insert(bag.bag.end(), 2, PracticeShopItem{PcWood, 0, 30});
    // Record 3 has one kind of material, so there is one taking message, one for the product and
    // the closing one.
    EXPECT_EQ(compose.Answer(bag, PcCommand147(3)).replies.size(), 3u);
    EXPECT_EQ(bag.Count(49100), 1);
}

TEST_F(PracticeComposeAnswers, ARefusalOrAnUnreadableRequestLeavesTheBag) {
    const std::vector<PracticeShopItem> before = bag.bag;
    const std::string refused("\x1A\x29", 2);
    // A request of the right length that cannot be met is logged and answered with the refusal 1A
    // 29; one of the wrong length is logged but gets no answer.
    struct Case {
        const char* what;
        std::string request;
        int scriptRefusals;
        const char* log;
        bool answered;
    } cases[] = {
        {"the script", PcCompose27(2), 1, "refused (script)", true},
        {"record 0", PcCompose27(0), 0, "refused (no such record)", true},
        {"past the file", PcCompose27(4), 0, "refused (no such record)", true},
        {"empty record", PcCompose27(1), 0, "refused (empty record)", true},
        {"short materials", PcCompose27(3), 0, "refused (materials short)", true},
        {"a base item", PcCompose27(2, PcOre), 0, "refused (base items", true},
        {"cut request", PcCompose27(2).substr(0, 12), 0, "wrong length", false},
        {"long command", PcCommand147(3) + "x", 0, "wrong length", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Record 2 would succeed with this bag, so the first case fails only because of this
        // counter. Each refusal asked for is used up by one request, which the check for 0 below
        // confirms.
        compose.refuseNext = c.scriptRefusals;
        const PracticeComposeAnswer a = compose.Answer(bag, c.request);
        EXPECT_NE(a.log.find(c.log), std::string::npos) << a.log;
        EXPECT_EQ(a.replies, c.answered ? std::vector<std::string>{refused} : std::vector<std::string>{});
        // All cases share one bag, so a refusal that took even one material would also upset the
        // cases after it.
        ASSERT_EQ(bag.bag.size(), before.size());
        EXPECT_EQ(compose.refuseNext, 0);
    }
    EXPECT_TRUE(compose.Answer(bag, std::string("\x93\x04\x01\x00", 4)).log.empty());  // not a composition
}

}  // namespace
