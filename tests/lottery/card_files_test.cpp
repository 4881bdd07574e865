// The card collection's files and rules: reading both files (and refusing bad ones), counting by set
// number, the list and bonus lines, the hand-in and claim checks and the request bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/gbk.h"
#include "features/events/stage_events.h"
#include "events/card_files.h"
#include "media/zor_file.h"
#include "support/card_files_writer.h"
#include "support/tempdir.h"

namespace {

using fixtures::MakeCardSet;

// Runs the card readers on files built in memory or in a temporary folder, then hands the records
// they return to the counting, line, hand-in, claim and search rules. Flags live in a StageEvents
// object made by each test that needs one: card j of set n has flag (n - 1) * 16 + j, with j
// counted from 1, so the rules depend on a set's number and not on its place in the file. Chinese
// text comes back as GBK and is turned into UTF-8 before it is compared.
std::string CardNames(uint16_t item) { return "card" + std::to_string(item); }

// 16101 gives 16101 to 16114, enough for a set with all fourteen slots in use. The cast is there
// because uint16_t plus uint16_t yields int.
std::vector<uint16_t> Fourteen(uint16_t first) {
    std::vector<uint16_t> v;
    for (uint16_t i = 0; i < 14; ++i) v.push_back(static_cast<uint16_t>(first + i));
    return v;
}

// Both ends are included and count from 1: set 3 with 1 to 13 raises flags 33 to 45. The set must
// be at least 1, since a negative flag number would wrap round in the cast.
void Collect(StageEvents& e, uint16_t set, int from, int to) {
    for (int j = from; j <= to; ++j) e.SetCardFlag(static_cast<uint16_t>((set - 1) * 16 + j), true);
}

TEST(CardFiles, ReadsEverySetFieldAndTheBonuses) {
    fixtures::CardSetSpec s = MakeCardSet(7, "Dragons", {16101, 0, 16103});
    s.reward1 = "30001";
    // The largest count accepted; 256 is refused in the next test.
    s.reward1Count = "255";
    s.reward2 = "abc";  // no number: 0
    s.reward2Count = " 2 ";
    // The largest signed 32-bit value; one more is refused in the next test.
    s.amount = "2147483647";
    s.description = "long tale";
    const auto sets = ReadCardSets(fixtures::CardSetFileBytes({s}));
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].number, 7);
    EXPECT_EQ(sets[0].name, "Dragons");
    EXPECT_EQ(sets[0].cards[0], 16101);
    EXPECT_EQ(sets[0].cards[1], 0);
    EXPECT_EQ(sets[0].cards[2], 16103);
    EXPECT_EQ(sets[0].reward1Item, 30001);
    EXPECT_EQ(sets[0].reward1Count, 255);
    EXPECT_EQ(sets[0].reward2Item, 0);
    EXPECT_EQ(sets[0].reward2Count, 2);
    EXPECT_EQ(sets[0].rewardAmount, 2147483647);
    EXPECT_EQ(sets[0].description, "long tale");
    // A slot holding 0 is empty and is not counted, so the three slots given make two cards.
    EXPECT_EQ(CountCards(sets[0]), 2);

    // A row is the threshold, then an attribute with its value, then a second attribute with its
    // value. A second attribute of 0 means there is none.
    const auto bonuses = ReadCardBonuses(fixtures::CardBonusFileBytes({{5, 6, 10, 0, 0}, {120, 23, 3, 1, 70}}));
    ASSERT_EQ(bonuses.size(), 2u);
    EXPECT_EQ(bonuses[1].threshold, 120);
    EXPECT_EQ(bonuses[1].attribute2, 1);
    EXPECT_EQ(bonuses[1].value2, 70);
}

TEST(CardFiles, BadValuesAndShortFilesStopTheLoad) {
    // Starts from a valid set and applies one change, so a refusal can only come from that change.
    const auto with = [](auto change) {
        fixtures::CardSetSpec s = MakeCardSet(1, "a", {16101});
        change(s);
        return fixtures::CardSetFileBytes({s});
    };
    const std::string good = with([](auto&) {});
    // The last rows damage the file's frame instead of a field. Bytes 2 and 3 hold the record
    // count, low byte first, so writing 2, 0 there claims two records where one follows. Three
    // bytes are too few for the four-byte header.
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"set number above 65535", with([](auto& s) { s.number = "65536"; })},
        {"card above 65535", with([](auto& s) { s.cards[3] = "99999"; })},
        {"count above 255", with([](auto& s) { s.reward1Count = "256"; })},
        {"negative count", with([](auto& s) { s.reward2Count = "-1"; })},
        {"negative amount", with([](auto& s) { s.amount = "-5"; })},
        {"amount above 32 bits", with([](auto& s) { s.amount = "2147483648"; })},
        {"cut record", good.substr(0, good.size() - 1)},
        {"count beyond the records", good.substr(0, 2) + bytes::Of({2, 0}) + good.substr(4)},
        {"no header", std::string(3, '\0')},
    };
    for (const auto& [what, file] : bad) {
        SCOPED_TRACE(what);
        EXPECT_THROW(ReadCardSets(file), CardDataError);
    }
    // The unchanged file has to load, or the refusals above could all have some other cause.
    EXPECT_NO_THROW(ReadCardSets(good));
    // Four zero bytes are a complete header with a count of 0, which is an empty collection and no
    // error.
    EXPECT_TRUE(ReadCardSets(std::string(4, '\0')).empty());

    // The first attribute must lie in 1 to 23, so 24 and 0 are both refused. The second may be 0
    // but has the same upper end.
    EXPECT_THROW(ReadCardBonuses(fixtures::CardBonusFileBytes({{1, 24, 1, 0, 0}})), CardDataError);
    EXPECT_THROW(ReadCardBonuses(fixtures::CardBonusFileBytes({{1, 0, 1, 0, 0}})), CardDataError);
    EXPECT_THROW(ReadCardBonuses(fixtures::CardBonusFileBytes({{1, 1, 1, 24, 0}})), CardDataError);
    const std::string bonus = fixtures::CardBonusFileBytes({{1, 1, 1, 0, 0}});
    EXPECT_THROW(ReadCardBonuses(bonus.substr(0, bonus.size() - 1)), CardDataError);
}

TEST(CardFiles, LoadingFromTheDataFolder) {
    TempDir dir;
    SetRoots(dir.path(), dir.path());
    CardTables t;
    // The bonuses are not read without the sets.
    dir.Write("dat/Xancard2.dat", fixtures::CardBonusFileBytes({{1, 1, 1, 0, 0}}));
    // A missing set file is no failure: the load succeeds and leaves both lists empty, although a
    // valid bonus file is there.
    EXPECT_TRUE(LoadCardFiles(t));
    EXPECT_TRUE(t.sets.empty());
    EXPECT_TRUE(t.bonuses.empty());

    dir.Write("dat/Xancard1.dat", fixtures::CardSetFileBytes({MakeCardSet(1, "a", {16101})}));
    EXPECT_TRUE(LoadCardFiles(t));
    EXPECT_EQ(t.sets.size(), 1u);
    EXPECT_EQ(t.bonuses.size(), 1u);

    // Attribute 99 is out of range, so the second file fails after the first could be read. The
    // same table is reused on purpose: it still holds the set from the load before, and the failed
    // load must empty it.
    dir.Write("dat/Xancard2.dat", fixtures::CardBonusFileBytes({{1, 99, 1, 0, 0}}));
    std::string error;
    EXPECT_FALSE(LoadCardFiles(t, &error));
    EXPECT_NE(error.find("Xancard2"), std::string::npos);
    EXPECT_TRUE(t.sets.empty());
    // The roots are shared by the whole program and would otherwise keep pointing at this test's
    // folder.
    SetRoots(".", ".");
}

TEST(CardRules, CountsAndLinesFollowTheSetNumbersFlags) {
    StageEvents e;
    const auto sets = ReadCardSets(fixtures::CardSetFileBytes(
        {MakeCardSet(3, "Third", Fourteen(16101)), MakeCardSet(0, "Zero", {16200}), MakeCardSet(2, "Empty", {})}));
    // The first set in the file is set 3: its flags are 33..46, whatever its position.
    Collect(e, 3, 1, 13);
    EXPECT_EQ(CountCollected(sets[0], &e), 13);
    // The name is padded to 24 columns and the count follows: 5 letters, 19 spaces, 13/14. Once
    // the set is complete the name stands alone.
    EXPECT_EQ(CardSetLine(sets[0], &e), "Third                   13/14");
    EXPECT_EQ(CountCompletedSets(sets, &e), 1);  // only the set without cards
    Collect(e, 3, 14, 14);
    EXPECT_EQ(CardSetLine(sets[0], &e), "Third");
    // Set 3 and the set without cards. The set numbered 0 has a card that can't be collected, so
    // it stays incomplete.
    EXPECT_EQ(CountCompletedSets(sets, &e), 2);

    // Set number 0 would address flags -15..-2: they are never set.
    for (int n = 1; n <= 16; ++n) e.SetCardFlag(static_cast<uint16_t>(n), true);
    EXPECT_EQ(CountCollected(sets[1], &e), 0);
    // Set 400 ends at flag 400 * 16 = 6400, so 6401 lies just past it. Numbers out of range and
    // missing events read as not collected.
    EXPECT_FALSE(IsCardCollected(&e, 0));
    EXPECT_FALSE(IsCardCollected(&e, 6401));
    EXPECT_FALSE(IsCardCollected(nullptr, 1));

    // A name of 24 bytes or more is not cut.
    CardSetRecord longName = sets[0];
    longName.name = std::string(26, 'n');
    EXPECT_EQ(CardSetLine(longName, 1, 2), std::string(26, 'n') + "1/2");
}

TEST(CardRules, BonusLines) {
    struct Case {
        CardBonusRecord bonus;
        std::string line;
    };
    // The threshold is right-aligned in three columns. The second attribute is joined with an
    // underscore, and only when it is not 0.
    const std::vector<Case> cases = {
        {{5, 6, 10, 0, 0}, "完成  5套　臂力+10"},
        {{42, 1, 7, 23, 3}, "完成 42套　最大精+7_抗一般毒+3"},
        {{120, 13, 1, 0, 0}, "完成120套　名声+1"},
    };
    for (const Case& c : cases) EXPECT_EQ(GbkToUtf8(CardBonusLine(c.bonus)), c.line);
    EXPECT_EQ(CardAttributeName(24), "");
}

TEST(CardRules, HandInTakesTheLastMatchingSlotAndRefusesWithNames) {
    StageEvents e;
    // Card 16101 sits in slots 1 and 3, so the choice between two matches shows.
    const auto sets = ReadCardSets(fixtures::CardSetFileBytes({MakeCardSet(2, "Pair", {16101, 16102, 16101})}));
    const CardSetRecord& s = sets[0];
    CardHandIn h = CheckCardHandIn(s, 16101, &e, CardNames);
    EXPECT_EQ(h.slot, 3);
    EXPECT_TRUE(h.refusal.empty());
    // Flag 19 is slot 3 of set 2: (2 - 1) * 16 + 3.
    e.SetCardFlag(16 + 3, true);
    h = CheckCardHandIn(s, 16101, &e, CardNames);
    EXPECT_EQ(h.slot, 0);  // the earlier slot of the same card is never offered
    EXPECT_EQ(GbkToUtf8(h.refusal), "card16101已经存在于Pair中");
    h = CheckCardHandIn(s, 16400, &e, CardNames);
    EXPECT_EQ(GbkToUtf8(h.refusal), "card16400不属于Pair");
    EXPECT_EQ(GbkToUtf8(CardHandInQuestion("c", "s")), "你确定要把[c]加入[s]");
}

TEST(CardRules, ClaimChecksTheRewardBeforeTheCards) {
    StageEvents e;
    auto sets = ReadCardSets(fixtures::CardSetFileBytes({MakeCardSet(2, "Pair", {16101, 16102})}));
    const CardSetRecord& s = sets[0];
    EXPECT_EQ(GbkToUtf8(CardClaimRefusal(s, &e)), "套卡尚未搜集完成");
    Collect(e, 2, 1, 2);
    EXPECT_EQ(CardClaimRefusal(s, &e), "");
    // The set is now incomplete and already rewarded, so both refusals would fit. Getting the
    // reward message shows which check comes first.
    e.cardFlags.fill(0);
    e.SetSetBonusFlag(2, true);
    EXPECT_EQ(GbkToUtf8(CardClaimRefusal(s, &e)), "奖励已经领过了");

    // Only sets 1..400 carry a reward flag.
    CardSetRecord late = s;
    late.number = 401;
    EXPECT_FALSE(IsCardSetRewarded(&e, 401));
    EXPECT_FALSE(IsCardSetRewarded(&e, 0));
    // The set number goes low byte first, then the slot in one byte: 0x1234 and 14 end as 34 12
    // 0E. A claim carries no slot, and its 401 is 0x0191, sent as 91 01.
    EXPECT_EQ(CardHandInRequest(0x1234, 14), bytes::Of({0x0C, 0x05, 0x34, 0x12, 14}));
    EXPECT_EQ(CardClaimRequest(401), bytes::Of({0x0C, 0x04, 0x91, 0x01}));
}

TEST(CardRules, SearchMatchesCardNamesWithoutCase) {
    const auto sets = ReadCardSets(fixtures::CardSetFileBytes(
        {MakeCardSet(1, "a", {16101}), MakeCardSet(2, "b", {16102, 16103}), MakeCardSet(3, "c", {})}));
    const auto names = [](uint16_t item) -> std::string {
        if (item == 16101) return "Tiger" + "虎"_gbk;
        if (item == 16103) return "tigress";
        return "Crane";
    };
    // The results are positions in the list of sets, not set numbers: 0 is set 1.
    EXPECT_EQ(SearchCardSets(sets, "TIGER", names), (std::vector<int32_t>{0}));
    // Set 2 matches through its second card alone, so every card of a set has to be looked at.
    EXPECT_EQ(SearchCardSets(sets, "tig", names), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(SearchCardSets(sets, "虎"_gbk, names), (std::vector<int32_t>{0}));
    EXPECT_TRUE(SearchCardSets(sets, "wolf", names).empty());
    // An empty search finds nothing, although an empty text is part of any name.
    EXPECT_TRUE(SearchCardSets(sets, "", names).empty());
}

}  // namespace
