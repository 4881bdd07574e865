#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/server_list.h"
#include "support/tempdir.h"

#include <fstream>

namespace serverlist_test {

TEST(ServerList, LinesAsEveryReaderSeesThem) {
    struct Case {
        const char* file;
        std::vector<ServerListEntry> entries;
    };
    const Case cases[] = {
        {"a*1.1.1.1*6666\r\nb*2.2.2.2\r\n", {{"a", "1.1.1.1"}, {"b", "2.2.2.2"}}},  // CR LF; the third field unread
        {"a*1.1.1.1\nb*2.2.2.2\n", {{"a", "1.1.1.1"}, {"b", "2.2.2.2"}}},           // LF
        {"a*1.1.1.1\r\nlast*9.9.9.9", {{"a", "1.1.1.1"}, {"last", "9.9.9.9"}}},    // no end on the last line
        {"10.0.0.1\r\n", {{"", "10.0.0.1"}}},                                       // no '*': the whole line
        {" sp ace * addr , x*\r\n", {{" sp ace ", " addr , x"}}},                   // nothing trimmed
        {"\r\n*\r\na**b\r\n", {{"", ""}, {"", ""}, {"a", ""}}},                     // empty lines and fields count
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseServerList(c.file), c.entries) << c.file;
    EXPECT_EQ(ParseServerList("a\nb\nc\n", 2).size(), 2u);
}

TEST(ServerList, FileFromTheFolderAndExactAddresses) {
    TempDir dir;
    EXPECT_THROW(LoadServerList(dir.path()), InOutError);
    EXPECT_FALSE(ServerListReadable(dir.path()));
    std::ofstream(dir.path() / "SERVER.INI", std::ios::binary) << "long*10.0.0.17\r\nshort*10.0.0.1*x";
    EXPECT_TRUE(ServerListReadable(dir.path()));
    const std::vector<ServerListEntry> list = LoadServerList(dir.path());
    ASSERT_NE(FindServerByAddress(list, "10.0.0.1"), nullptr);
    EXPECT_EQ(FindServerByAddress(list, "10.0.0.1")->name, "short");  // not the line that merely contains it
    EXPECT_EQ(FindServerByAddress(list, "10.0.0"), nullptr);
}

}  // namespace serverlist_test
