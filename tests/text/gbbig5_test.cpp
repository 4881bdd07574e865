// Chinese script conversion: the order tables, the character-wise conversions and the whole-text ones,
// checked against the code pages and the script dictionary.
#include "text/gbbig5.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "base/gbk.h"

namespace {

std::string Big5(std::string_view utf8) { return platform::ConvertCodePage(utf8, 65001, 950); }
std::string Gbk(std::string_view utf8) { return platform::Utf8ToGbk(utf8); }

class ScriptConversion : public ::testing::Test {
protected:
    void SetUp() override { ClearOrderTables(); }
    void TearDown() override { ClearOrderTables(); }
};

TEST_F(ScriptConversion, TableIndexes) {
    EXPECT_EQ(GBOrderIndex(0xA1, 0xA1), 0);
    EXPECT_EQ(GBOrderIndex(0xB0, 0xA1), 15 * 94);
    EXPECT_EQ(GBOrderIndex(0xFE, 0xFE), 93 * 94 + 93);
    // GBK characters outside the GB2312 rows have no place in the table.
    EXPECT_EQ(GBOrderIndex(0xB0, 0x40), -1);
    EXPECT_EQ(GBOrderIndex(0x81, 0xA1), -1);
    EXPECT_EQ(BIG5OrderIndex(0xA1, 0x40), 0);
    EXPECT_EQ(BIG5OrderIndex(0xA1, 0xA1), 63);
    EXPECT_EQ(BIG5OrderIndex(0xFE, 0xFE), BIG5OrderSize - 1);
    EXPECT_EQ(BIG5OrderIndex(0xA1, 0x7F), -1);
    EXPECT_EQ(BIG5OrderIndex(0xFF, 0x40), -1);
}

TEST_F(ScriptConversion, AddOrderRefusesWhatTheTablesCannotHold) {
    EXPECT_TRUE(AddGBOrder(0, 0xA4A4));
    EXPECT_TRUE(AddGBOrder(13000, 0xFFFF));
    EXPECT_FALSE(AddGBOrder(13001, 1));
    EXPECT_FALSE(AddGBOrder(-1, 1));
    EXPECT_FALSE(AddGBOrder(5, 0x10000));
    EXPECT_EQ(GBOrderAt(5), 0);
    EXPECT_EQ(GBOrderAt(13000), 0xFFFF);
    EXPECT_TRUE(AddBID5Order(14757, 0xB0A1));
    EXPECT_FALSE(AddBID5Order(14758, 1));
    EXPECT_TRUE(AddBID5Order(7, 0x12345));
    EXPECT_EQ(BIG5OrderAt(7), 0x2020);
    EXPECT_EQ(BIG5OrderAt(14757), 0xB0A1);
}

TEST_F(ScriptConversion, GbToBig5FollowsTheTableWhenItHasTheCharacter) {
    const std::string a = "啊"_gbk;  // B0 A1
    ASSERT_EQ(a, "\xB0\xA1");
    AddGBOrder(GBOrderIndex(0xB0, 0xA1), 0xA4A4);
    EXPECT_EQ(GbToBig5("x" + a + "y"), "x\xA4\xA4y");
    EXPECT_EQ(GbToBig5(a, false), a);
}

TEST_F(ScriptConversion, GbToBig5WithoutTablesMatchesTheCodePagesCharacterByCharacter) {
    // Character by character through the code pages and the dictionary: 发 becomes 發 whatever stands
    // around it, where the phrase-aware conversion writes 頭髮.
    const std::string sample = "简体中文，头发、后来";
    std::string expected;
    for (size_t i = 0; i < sample.size(); i += 3)  // three UTF-8 bytes a character here
        expected += Big5(platform::SimplifiedToTraditional(sample.substr(i, 3)));
    EXPECT_EQ(GbToBig5(Gbk(sample)), expected);
    EXPECT_EQ(GbToBig5("头发"_gbk), Big5("頭發"));
    EXPECT_EQ(GbToBig5("abc 123"), "abc 123");
}

TEST_F(ScriptConversion, GbToBig5PassesItemLinksAndUnknownBytes) {
    const std::string link("\0\xB0\xA1\x01\xC4\xE3", 6);
    EXPECT_EQ(GbToBig5("书"_gbk + link + "书"_gbk), Big5("書") + link + Big5("書"));
    // A link cut short by the end of the text.
    EXPECT_EQ(GbToBig5(std::string("\0\xB0", 2)), std::string("\0\xB0", 2));
    // A lone lead byte at the end, and a character Big5 lacks (the euro sign of the GBK code page).
    EXPECT_EQ(GbToBig5("a\xB0"), "a\xB0");
    EXPECT_EQ(GbToBig5("\x80z"), "\x80z");
    EXPECT_EQ(GbToBig5("\xA8\xBF"), "\xA8\xBF");  // GBK's pinyin letter, absent from Big5
}

TEST_F(ScriptConversion, Big5ToGbByTableAndWithout) {
    const std::string shu = Big5("書");
    ASSERT_TRUE(IsBig5Char(shu));
    EXPECT_EQ(Big5ToGb(Big5("繁體書本")), "繁体书本"_gbk);
    AddBID5Order(BIG5OrderIndex(static_cast<uint8_t>(shu[0]), static_cast<uint8_t>(shu[1])), 0xB0A1);
    EXPECT_EQ(Big5ToGb(shu + "A"), "\xB0\xA1" "A");
    EXPECT_EQ(Big5ToGb(shu, false), shu);
    std::string out;
    Big5ToGb(std::string("\0\xA5\xBB\x01\x02\x03", 6) + shu, out);
    EXPECT_EQ(out, std::string("\0\xA5\xBB\x01\x02\x03", 6) + "\xB0\xA1");
    // A byte that does not start a Big5 character is copied alone.
    EXPECT_EQ(Big5ToGb("\xA1\x30z"), "\xA1\x30z");
}

TEST_F(ScriptConversion, IsBig5Char) {
    struct Case {
        std::string text;
        bool big5;
    };
    const Case cases[] = {{"\xA4\x40", true},  {"\xA4\x7E", true},   {"\xA4\xA1", true}, {"\xFF\xFE", true},
                          {"\xA0\x40", false}, {"\xA4\x7F", false},  {"\xA4\xFF", false}, {"\xA4", false},
                          {"", false},         {"\xA4\x40xyz", true}};
    for (const Case& c : cases) EXPECT_EQ(IsBig5Char(c.text), c.big5) << testing::PrintToString(c.text);
}

TEST_F(ScriptConversion, WholeTextConversionIsPhraseAware) {
    EXPECT_EQ(TGBBIG5Convert::GbkToBig5("头发和后来的书"_gbk), Big5("頭髮和後來的書"));
    EXPECT_EQ(TGBBIG5Convert::Big5ToGbk(Big5("頭髮和後來的書")), "头发和后来的书"_gbk);
    EXPECT_EQ(TGBBIG5Convert::GbkToBig5("plain ASCII"), "plain ASCII");
    EXPECT_EQ(TGBBIG5Convert::Big5ToGbk(""), "");
    // Agrees with the code pages and the dictionary on a longer sample.
    const std::string sample = "系统讯息: 已转化为繁体汉字,部分功能需要重启后游戏后才能生效！";
    EXPECT_EQ(TGBBIG5Convert::GbkToBig5(Gbk(sample)), Big5(platform::SimplifiedToTraditional(sample)));
}

TEST_F(ScriptConversion, DerivedCodesAgreeWithTheCodePages) {
    EXPECT_EQ(DerivedGbToBig5(0xCA, 0xE9), 0xAED1);  // 书 -> 書
    EXPECT_EQ(DerivedBig5ToGb(0xAE, 0xD1), 0xCAE9);
    EXPECT_EQ(DerivedGbToBig5(0x41, 0x41), 0);
    EXPECT_EQ(DerivedBig5ToGb(0xA4, 0x7F), 0);
}

TEST_F(ScriptConversion, CommonCharactersReachTheirBig5Glyph) {
    // Big5 writes the Taiwan forms: 为 must find 為 (AC B0). A form the code page lacks (爲) would leave
    // the GBK bytes unconverted, and CE AA is 峈 in the Big5 font.
    const struct {
        const char* utf8;
        const char* big5Utf8;
    } cases[] = {{"为", "為"}, {"着", "著"}, {"启", "啟"}, {"众", "眾"}, {"床", "床"}, {"峰", "峰"}, {"伪", "偽"}};
    for (const auto& c : cases) EXPECT_EQ(GbToBig5(Gbk(c.utf8)), Big5(c.big5Utf8)) << c.utf8;
    EXPECT_EQ(DerivedBig5ToGb(0xAC, 0xB0), 0xCEAA);
    // The table-game menu's rows: no character is left in its GBK bytes.
    for (const char* row : {"设定为公开台桌", "设定为私人台桌"}) {
        const std::string gbk = Gbk(row), big5 = GbToBig5(gbk);
        ASSERT_EQ(big5.size(), gbk.size());
        for (size_t i = 0; i < gbk.size(); i += 2) EXPECT_NE(big5.substr(i, 2), gbk.substr(i, 2)) << row << " at " << i;
    }
}

}  // namespace
