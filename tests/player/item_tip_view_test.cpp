// The item tooltip's layout: placement on the screen, the sale price, effect lines, the condition
// words and the use conditions.
#include <gtest/gtest.h>

#include <string>

#include "base/gbk.h"
#include "player/item_tips.h"
#include "player/zor_items.h"

namespace {

struct TipRecord {
    std::string r = std::string(ItemRecordSize, '\0');
    TipRecord& Put(size_t at, int64_t v, size_t width) {
        for (size_t i = 0; i < width; ++i) r[at + i] = char(uint64_t(v) >> (8 * i));
        return *this;
    }
};

std::string Utf(const std::string& gbk) { return GbkToUtf8(gbk); }

TEST(ItemTipView, PlacementKeepsTwentyPixelsInsideTheScreen) {
    ItemTipEnv env;
    struct Case { int32_t x, y, left, top; } cases[] = {{100, 300, 20, 156}, {700, 300, 464, 156}, {400, 550, 242, 292},
                                                        {400, 10, 242, 20}};
    for (const Case& c : cases) {
        ItemTipView v = BuildItemTip({11001, 0, 0}, TipRecord{}.r, c.x, c.y, -1, env);
        EXPECT_EQ(v.left, c.left) << c.x;
        EXPECT_EQ(v.top, c.top) << c.y;
    }
}

TEST(ItemTipView, SalePriceOfKind51FollowsUses) {
    ItemTipEnv env;
    TipRecord rec;
    rec.Put(itemrec::Kind, 51, 1).Put(itemrec::Price, 1000, 4).Put(itemrec::UsesMax, 10, 1);
    struct Case { uint8_t uses; const char* text; } cases[] = {{5, "卖价 350 两"}, {10, "价格 1000 两"}, {199, "卖价 700 两"}};
    for (const Case& c : cases) EXPECT_EQ(Utf(BuildItemTip({20001, 0, c.uses}, rec.r, 400, 300, -1, env).price), c.text);
    EXPECT_EQ(Utf(BuildItemTip({20001, 0, 5}, rec.r, 400, 300, 42, env).price), "价格 42 两");
}

TEST(ItemTipView, EffectLinesShowSignAndColour) {
    ItemTipEnv env;
    TipRecord rec;
    rec.Put(itemrec::Effects, 22, 4).Put(itemrec::Effects + 4, -5, 4).Put(itemrec::Effects + 8, 22, 4).Put(itemrec::Effects + 12, 5, 4);
    ItemTipView v = BuildItemTip({20001, 0, 0}, rec.r, 400, 300, -1, env);
    ASSERT_GE(v.lines.size(), 2u);
    EXPECT_EQ(Utf(v.lines[0].text), "精  -5");
    EXPECT_EQ(v.lines[0].color, tipcolor::Green);
    EXPECT_EQ(v.lines[0].top, 140);
    EXPECT_EQ(Utf(v.lines[1].text), "精 +5");
    EXPECT_EQ(v.lines[1].color, tipcolor::Yellow);
    EXPECT_EQ(v.lines[1].top, 158);
}

TEST(ItemTipView, ConditionWordsAndTheClassTwoValue) {
    struct Case { int32_t u, m; const char* word; } cases[] = {
        {10, 10, "状况：极佳"}, {9, 10, "状况：佳"}, {6, 10, "状况：良好"}, {4, 10, "状况：普通"},
        {3, 10, "状况：不佳"}, {1, 10, "状况：快坏了"}};
    for (const Case& c : cases) EXPECT_EQ(Utf(ConditionWord(c.u, c.m).text), c.word) << c.u;
    ItemTipEnv env;
    ItemTipView v = BuildItemTip({11186, 650, 5}, TipRecord{}.r, 400, 300, -1, env);
    EXPECT_EQ(Utf(v.lines.back().text), "650/1000");
    EXPECT_EQ(v.lines.back().color, tipcolor::Green);
}

TEST(ItemTipView, UseConditionsNameTheRequirementAndRefuse) {
    ItemTipEnv env;
    env.attr = [](int32_t code) -> int64_t { return code == 111 ? 299 : 0; };  // 基本内功 proficiency
    TipRecord rec;
    rec.Put(itemrec::Requirement, 1052, 4).Put(itemrec::Amount, 300, 2);
    ItemTipView v = BuildItemTip({20001, 0, 0}, rec.r, 400, 300, -1, env);
    EXPECT_EQ(Utf(v.condition2), "使用条件 基本内功 300 点");
    EXPECT_EQ(Utf(v.warning1), "无法使用此道具");
    env.attr = [](int32_t code) -> int64_t { return code == 111 ? 300 : 0; };
    EXPECT_TRUE(BuildItemTip({20001, 0, 0}, rec.r, 400, 300, -1, env).warning1.empty());
    // Reading and trading ask for the level (170, 172), not the proficiency beside it (171, 173).
    for (int32_t code : {170, 172}) {
        SCOPED_TRACE(code);
        rec.Put(itemrec::Requirement, code, 4).Put(itemrec::Amount, 20, 2);
        env.attr = [code](int32_t c) -> int64_t { return c == code ? 20 : 0; };
        EXPECT_TRUE(BuildItemTip({20001, 0, 0}, rec.r, 400, 300, -1, env).warning1.empty());
        env.attr = [code](int32_t c) -> int64_t { return c == code ? 19 : c == code + 1 ? 99999 : 0; };
        EXPECT_EQ(Utf(BuildItemTip({20001, 0, 0}, rec.r, 400, 300, -1, env).warning1), "无法使用此道具");
    }
    rec.Put(itemrec::Requirement, 1052, 4).Put(itemrec::Amount, 300, 2);
    env.attr = [](int32_t code) -> int64_t { return code == 111 ? 300 : 0; };
    // A group past the fifteen names shows no name and is never met.
    rec.Put(itemrec::Requirement, 991, 4);
    ItemTipView far = BuildItemTip({20001, 0, 0}, rec.r, 400, 300, -1, env);
    EXPECT_EQ(Utf(far.condition2), "使用条件 300 ");
    EXPECT_EQ(Utf(far.warning1), "无法使用此道具");
}

}  // namespace

namespace {

// Descriptions extended by the value: the lottery ticket's draw and numbers, the match time, the treasure
// grade.
TEST(ItemTipView, DescriptionsCarryTheValuesCodedIntoThem) {
    ItemTipEnv env;
    env.lotteryDraw = 12;
    TipRecord rec;
    rec.Put(itemrec::Description, 2, 1).r.replace(itemrec::Description + 1, 2, "ab");
    struct Case { uint16_t item, value; const char* text; } cases[] = {
        {40322, uint16_t(3 << 10 | 17 << 5 | 9), "第12期ab       号码:3 17 9"},
        {40916, 502, "ab          场次：5日 寅时"},
        {41014, 0x0107, "ab (7 级宝藏)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf(BuildItemTip({c.item, c.value, 0}, rec.r, 400, 300, -1, env).description), c.text);
}

}  // namespace
