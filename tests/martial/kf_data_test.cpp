/*
 * Checks how art numbers resolve to names, attributes and animation tiers, and how the table
 * parser treats short or damaged input. A number may carry two extra digits for a move, so the
 * same art is looked up in both forms. Self-created arts come from the own list or another
 * player's table and are added by each test, while the standard tables come from the files the
 * fixture writes.
 */
#include "base/gbk.h"
#include "kf_fixture.h"

using KfData = KfTest;

TEST_F(KfData, NamesByDigitCountSpecialMovesAndSelfCreatedLists) {
    AddOwnSelfCreated(10001, 4, {1, 2, 3, 4}, "own-art");
    // The same number as the own art under another name, so the result shows which player's table
    // was read.
    players.Table(5)[7] = SelfCreatedArt{10001, 2, 0, {}, 1, "p5-art"};
    // Four or five digits name an art and two more a move: 102703 is art 1027 move 3, and 1000105
    // is art 10001 move 5. Other lengths, negative numbers and moves without a name give an empty
    // string.
    const struct {
        int32_t number, player;
        std::string name;
    } cases[] = {
        {102703, 0, "太极剑法"_gbk},
        {1027, 0, "太极剑法"_gbk},
        {550001, 0, "降龙十八掌之亢龙有悔"_gbk},
        {550106, 0, "独孤九剑奥义之破剑式"_gbk},  // move 6 of art 5501
        {550015, 0, "降龙十八掌之或跃在渊"_gbk},
        {550016, 0, ""},
        {550602, 0, ""},  // art 5506 names moves 1, 6 and 11 only
        {550611, 0, "大金刚掌"_gbk},
        {552116, 0, "西毒杖法之龙蛇飞动"_gbk},
        {552117, 0, "西毒杖法之万蛇汹涌"_gbk},
        {551810, 0, ""},  // three names, moves 1..9
        {551807, 0, "剪刀"_gbk},
        {552305, 0, "冰蚕神掌之天寒地坼"_gbk},  // position 5 repeats the fourth
        {10001, 0, "own-art"},
        {1000105, 0, "own-art"},
        {10001, 5, "p5-art"},
        {10001, 6, ""},
        {999, 0, ""},
        {0, 0, ""},
        {12345678, 0, ""},
        {-102, 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(kf().GetSkillName(c.number, c.player), c.name) << c.number << "/" << c.player;
}

TEST_F(KfData, SelfCreatedLookupsFollowTheCountAndTheOwnList) {
    AddOwnSelfCreated(12345, 6, {}, "mine");
    // A self-created art has no attribute row of its own; the lookup returns its base index.
    EXPECT_EQ(kf().FindSkillAttr(12345), 6);
    EXPECT_EQ(kf().FindSkillAttr(1234503), 6);
    EXPECT_EQ(kf().SelfCreatedKind(12345), 7);
    EXPECT_TRUE(kf().IsSkillNameTaken("mine"));
    EXPECT_TRUE(kf().IsSkillNameTaken("罗汉拳"_gbk));
    // The record stays in OwnSelfCreated; only the count from the hook drops, and that alone must
    // hide it from the lookups.
    selfCount = 0;
    EXPECT_EQ(kf().FindSkillAttr(12345), -1);
    EXPECT_EQ(kf().GetSkillName(12345), "");
    EXPECT_EQ(kf().SelfCreatedKind(12345), 0);
    EXPECT_FALSE(kf().IsSkillNameTaken("mine"));
}

TEST_F(KfData, AttributeGettersAndStrength) {
    const int32_t i = kf().FindSkillAttr(1335);
    // The index is used as a subscript next, so a failed lookup has to stop the test here.
    ASSERT_GE(i, 0);
    EXPECT_EQ(SkillAttrs[static_cast<size_t>(i)].Number, 1335);
    EXPECT_EQ(kf().FindSkillAttr(133501), i);
    EXPECT_EQ(kf().GetSpecialClass(1335), 1);
    EXPECT_EQ(kf().GetArtKind(380001), 2);
    EXPECT_EQ(kf().GetUltimateFlag(5527), 1);
    EXPECT_EQ(kf().GetUltimateFlag(4444), 0);
    // Each getter has its own answer for an unknown number, and the values 3 and 7 must not be
    // mistaken for zero.
    for (int32_t n : {0, 7, 123, 12345678}) {
        EXPECT_EQ(kf().FindSkillAttr(n), -1) << n;
        EXPECT_EQ(kf().GetArtKind(n), 3) << n;
        EXPECT_EQ(kf().GetUltimateFlag(n), 7) << n;
        EXPECT_EQ(kf().GetSpecialClass(n), 0) << n;
    }
    const SkillAttrRecord& r = SkillAttrs[static_cast<size_t>(kf().FindSkillAttr(1027))];
    EXPECT_NEAR(kf().GetSkillStrength(1027, 100),
                double(r.StrengthFactor) * std::pow(100.0, double(r.StrengthExponent)) + double(r.StrengthOffset), 1e-9);
    EXPECT_EQ(kf().GetSkillStrength(4444, 100), -1.0);
}

TEST_F(KfData, AnimationTiersOfBothOperations) {
    EXPECT_EQ(kf().OwnSkillTier(1022), 1);  // not learnt
    Learn(0, 1022, 175);
    Learn(1, 1335, 60);
    Learn(2, 2618, 50);
    // The two operations follow different rules, so one cannot replace the other: level 175 of art
    // 1022 gives 18 here and 17 below, while for art 1335 at level 60 the own tier is the lower
    // one.
    EXPECT_EQ(kf().OwnSkillTier(1022), 18);
    EXPECT_EQ(kf().SkillTier(1022, 175), 17);
    EXPECT_EQ(kf().SkillTier(102200, 175), 17);
    EXPECT_EQ(kf().SkillTier(1335, 60), 2);
    EXPECT_EQ(kf().OwnSkillTier(1335), 1);
    EXPECT_EQ(kf().OwnSkillTier(2618), 2);
    EXPECT_EQ(kf().SkillTier(2618, 50), 1);
    Learn(0, 1022, 0);
    EXPECT_EQ(kf().OwnSkillTier(1022), 1);
    const struct {
        int32_t art, level, tier;
    } rules[] = {{1027, 80, 3}, {1027, 50, 2}, {1027, 49, 1}, {1050, 50, 2}, {1206, 90, 5}, {1206, 30, 2},
                 {2709, 100, 6}, {2308, 200, 7}, {1511, 200, 8}, {4071, 101, 2}, {4071, 100, 1}, {12345, 500, 1}};
    for (const auto& r : rules) EXPECT_EQ(kf().SkillTier(r.art, r.level), r.tier) << r.art << " at " << r.level;
}

TEST(KfTables, KeepWholeRecordsOnlyWhenAFileIsShort) {
    const std::string a = fixtures::KfNameRecord(1001, "a"), b = fixtures::KfNameRecord(1002, "b");
    // The header count is an upper limit: 3 announced with two present gives 2, a second record
    // cut to 20 bytes is dropped, and 1 announced with two present gives 1.
    EXPECT_EQ(TQuen_KFManager::ParseSkillNames(fixtures::KfTableFile(3, {a, b})).size(), 2u);
    EXPECT_EQ(TQuen_KFManager::ParseSkillNames(fixtures::KfTableFile(2, {a, b.substr(0, 20)})).size(), 1u);
    EXPECT_EQ(TQuen_KFManager::ParseSkillNames(fixtures::KfTableFile(1, {a, b})).size(), 1u);
    EXPECT_TRUE(TQuen_KFManager::ParseSkillNames("\x05").empty());
    // A length byte above the field reads only the field.
    std::string wild = a;
    // Byte 4 of the record is the name length; 255 is cut to the 30-byte field.
    wild[4] = '\xFF';
    EXPECT_EQ(TQuen_KFManager::ParseSkillNames(fixtures::KfTableFile({wild}))[0].Name.size(), 30u);
}

TEST_F(KfData, MissingTablesLeaveEmptyLookups) {
    std::filesystem::remove(dir / "dat/KFName.dat");
    std::filesystem::remove(dir / "dat/KFAtr.dat");
    std::filesystem::remove(dir / "dat/KFLearn.dat");
    // SetUp already built a manager from the full tables, so a new one is needed to see the files
    // gone.
    make<TQuen_KFManager>();
    EXPECT_EQ(kf().SkillNameCount, 0);
    EXPECT_EQ(kf().LearnCount, 0);
    EXPECT_EQ(kf().SkillAttrCount, 0);
    EXPECT_EQ(kf().GetSkillName(1027), "");
    EXPECT_EQ(kf().FindSkillAttr(1027), -1);
    std::string text = "x";
    kf().CheckLearnCondition(2618, text);
    EXPECT_EQ(text, "");
}
