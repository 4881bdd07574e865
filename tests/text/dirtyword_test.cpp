// The banned-word list.
#include "text/dirtyword.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "support/tempdir.h"

namespace {

std::string Scramble(std::string_view words, uint8_t key) {
    // Line ends stay as they are; every other byte is XORed.
    std::string out(words);
    for (char& c : out)
        if (c != '\r' && c != '\n') c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
    return out;
}

TEST(DirtyWord, FindsAWordAnywhereButNotItsCharactersApart) {
    TempDir dir;
    SetSharedKeysForTest(SharedKeys{});
    const uint8_t key = TheSharedKeys().dirtyWordKey;
    auto file = dir.Write("Dat/DirtyWord.Dat", Scramble("坏蛋\r\n"_gbk + "笨人"_gbk, key));
    DGL_DirtyWord list;
    list.LoadFromFile(file);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.Item(1).word, "笨人"_gbk);  // the last line had no line end
    EXPECT_TRUE(list.ContainsWord("你是"_gbk + "笨人"_gbk + "吗"_gbk));
    EXPECT_FALSE(list.ContainsWord("坏 蛋"_gbk));
    EXPECT_FALSE(list.ContainsWord(""));
}

TEST(DirtyWord, LineEndsAndEmptyLines) {
    TempDir dir;
    const uint8_t key = 0x77;
    auto file = dir.Write("w.dat", Scramble("ab\n\ncd\rEF\r\n", key));
    DGL_DirtyWord list;
    list.LoadFromFile(file, key);
    ASSERT_EQ(list.Count(), 4u);
    EXPECT_EQ(list.Item(0).word, "ab");
    EXPECT_EQ(list.Item(1).word, "");  // an empty word never matches
    EXPECT_EQ(list.Item(2).word, "cd");
    EXPECT_EQ(list.Item(3).word, "EF");
    EXPECT_FALSE(list.ContainsWord("xyz"));
    EXPECT_FALSE(list.ContainsWord("ef"));  // byte-wise, case-sensitive
    EXPECT_TRUE(list.ContainsWord("xEFx"));
    // Loading twice appends the words again.
    list.LoadFromFile(file, key);
    EXPECT_EQ(list.Count(), 8u);
}

TEST(DirtyWord, MissingFileLeavesTheListEmpty) {
    TempDir dir;
    DGL_DirtyWord list;
    list.LoadFromFile(dir / "Dat" / "DirtyWord.Dat", 1);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_FALSE(list.ContainsWord("anything"));
    EXPECT_THROW(list.LoadFromFile(dir.path(), 1), InOutError);  // a folder cannot be read as the list
}

TEST(DirtyWord, UnscrambleIsItsOwnInverse) {
    EXPECT_EQ(UnscrambleWordLine(UnscrambleWordLine("abc", 0x3C), 0x3C), "abc");
    EXPECT_EQ(UnscrambleWordLine(std::string("\x01\xFF", 2), 0xFF), std::string("\xFE\x00", 2));
}

}  // namespace
