// The family lines of the item tooltip: value-coded families decode as the tooltip shows them, and
// numbers outside a table show no line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "housing/mirv_homehandle.h"
#include "sea/transport/cart_stations.h"
#include "player/item_tips.h"
#include "player/zor_items.h"

namespace {

std::string Record(uint8_t kind, uint8_t usesMax = 0, uint8_t handling = 0) {
    std::string r(ItemRecordSize, '\0');
    r[itemrec::Kind] = char(kind);
    r[itemrec::UsesMax] = char(usesMax);
    r[itemrec::Class] = char(handling);
    return r;
}
void Put32(std::string& r, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) r[at + size_t(i)] = char(uint32_t(v) >> (8 * i));
}
std::vector<std::string> Texts(const std::vector<TipLine>& lines) {
    std::vector<std::string> out;
    for (const TipLine& l : lines) out.push_back(GbkToUtf8(l.text));
    return out;
}

struct ItemTipsTest : ::testing::Test {
    TDask_CartStations stations;
    Tmirv_homeHandle houses;
    std::vector<std::string> stones;
    ItemTipEnv env;
    void SetUp() override {
        stations.names[4] = {"甲"_gbk, "乙"_gbk, "丙"_gbk};
        houses.plots = {{21004, 5, "错"_gbk}, {21004, 6, "东厢"_gbk}, {21004, 6, "后到"_gbk}};
        std::string stone(65, '\0');
        stone[0] = char(61851 & 0xFF), stone[1] = char(61851 >> 8);
        stone[3] = 3;  // 闪避加, a percentage
        stone[4] = 4;  // sockets
        Put32(stone, 1 + 4 * 2, 12);
        stones.push_back(stone);
        env.stationName = [this](int32_t line, int32_t n) { return stations.Name(line, n); };
        env.plotName = [this](uint16_t map, uint8_t plot) { return houses.PlotName(map, plot); };
        env.suitStones = &stones;
        env.playerName = [](int32_t id, std::string& name) {
            if (id != 65541) return false;
            name = "阿青"_gbk;
            return true;
        };
    }
    std::vector<std::string> First(uint16_t item, uint16_t value, uint8_t uses, const std::string& rec) {
        ItemTipSlot slot{item, value, uses};
        return Texts(FamilyLinesFirst(slot, rec, env));
    }
};

TEST_F(ItemTipsTest, GunShowsLoadedAndRemainingShotsThenCountsValueZero) {
    ItemTipSlot slot{14903, 0x0428, 7};
    auto lines = FamilyLinesFirst(slot, Record(1, 50), env);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"已装填:10发", "还能发射59次"}));
    EXPECT_EQ(slot.value, 0);
}

TEST_F(ItemTipsTest, SummonTokenNamesItsTargetOrSaysWhy) {
    EXPECT_EQ(SummonTargetId(5, 2), 65541);
    EXPECT_EQ(First(23045, 5, 2, Record(30)), (std::vector<std::string>{"召唤:", "  阿青"}));
    EXPECT_EQ(First(23046, 6, 2, Record(30)), (std::vector<std::string>{"召唤:", "被召唤人不在线上"}));
    EXPECT_EQ(First(23046, 0, 200, Record(30)), (std::vector<std::string>{"尚未指定召唤对象"}));
}

TEST_F(ItemTipsTest, TicketDecodesStationsAndRidersAndStaysInsideItsLine) {
    EXPECT_EQ(First(38005, 6416, 0, Record(28)), (std::vector<std::string>{"起站： 乙", "讫站： 丙", "搭乘人数： 1"}));
    // Station 0 and station 4 of a three-station line show no name.
    uint16_t outside = uint16_t((4 << 11) | (0 << 3));
    EXPECT_EQ(First(38005, outside, 0, Record(28)), (std::vector<std::string>{"起站： ", "讫站： ", "搭乘人数： 0"}));
}

TEST_F(ItemTipsTest, DeedNamesTheFirstMatchingPlotAndItsSize) {
    EXPECT_EQ(First(40840, 23412, 3, Record(30)), (std::vector<std::string>{"东厢", "村庄大房子"}));
    EXPECT_EQ(First(40840, 100, 9, Record(30)), (std::vector<std::string>{"", ""}));
}

TEST_F(ItemTipsTest, SetStoneMarksFilledSocketsAndItsAmount) {
    ItemTipSlot slot{61851, 2, 0};
    auto lines = Texts(FamilyLinesSecond(slot, Record(40), env));
    ASSERT_EQ(GetSpecialItemClass(61851), 4);
    EXPECT_EQ(lines, (std::vector<std::string>{"等级:」」「「", "效果:闪避加12%"}));
    // A value past the record's amounts shows the marks but no amount.
    ItemTipSlot far{61851, 40, 0};
    EXPECT_EQ(Texts(FamilyLinesSecond(far, Record(40), env)).back(), "效果:");
}

TEST_F(ItemTipsTest, BonusLinesAndTheDoubledItem) {
    EXPECT_EQ(First(20029, 21006, 0, Record(30)), (std::vector<std::string>{"悟性 +12"}));
    EXPECT_EQ(First(24035, 21125, 0, Record(30)), (std::vector<std::string>{"机敏 +5"}));
    EXPECT_TRUE(First(24035, 21137, 0, Record(30)).empty());
}

TEST_F(ItemTipsTest, PoisonCoatNeedsTheArtLevelAndAKnownPoison) {
    std::string blade = Record(3);
    Put32(blade, itemrec::Grade, 3);
    uint16_t coat = uint16_t((1 << 12) | (4 << 8) | (7 << 2));
    ItemTipSlot slot{11001, coat, 0};
    EXPECT_TRUE(FamilyLinesSecond(slot, blade, env).empty()) << "level 0 is below 30";
    env.medicineLevel = 30;
    EXPECT_EQ(Texts(FamilyLinesSecond(slot, blade, env)),
              (std::vector<std::string>{"抹了物品毒", "剩余毒 4 次", "毒等级 7"}));
    ItemTipSlot unknown{11001, uint16_t(9 << 12), 0};
    EXPECT_TRUE(FamilyLinesSecond(unknown, blade, env).empty());
}

TEST(ItemTipTables, LookupsStayInsideTheirTables) {
    EXPECT_EQ(GbkToUtf8(AntidoteScopeText(2)), "只能解同级的毒");
    EXPECT_EQ(GbkToUtf8(PoisonName(8)), "玉蜂针");
    EXPECT_EQ(GbkToUtf8(EnchantmentText(2, 15)), "攻加100");
    for (int32_t n : {-1, 0, 6, 255}) EXPECT_TRUE(AntidoteScopeText(n).empty()) << n;
    for (int32_t n : {-1, 0, 9, 15}) EXPECT_TRUE(PoisonName(n).empty()) << n;
    for (int32_t n : {0, 8, 15}) EXPECT_TRUE(AttributeClassName(n).empty()) << n;
    EXPECT_TRUE(EnchantmentText(0, 14).empty());
    EXPECT_TRUE(EnchantmentText(1, 13).empty());
    EXPECT_TRUE(EnchantmentText(3, 1).empty());
}

}  // namespace
