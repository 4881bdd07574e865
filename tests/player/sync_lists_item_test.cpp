// The exchange list and the mall catalogue as the 93/9 answers fill them.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "player/sync_lists.h"

namespace {

// Builds answer bodies byte by byte and checks how TRole_SyncInfo turns them into the exchange
// list and the mall catalogue. Both lists are reached through free functions and outlive the
// object that read them, so each read has to replace the old content. The received flags belong to
// the object. Numbers are 16-bit with the low byte first, and a string is its length followed by
// its bytes.
std::string Str16(const std::string& s) {
    std::string out;
    bytes::PutU16(out, uint16_t(s.size()));
    return out + s;
}

TEST(SyncLists, RequestsAreTheThreeBytes) {
    EXPECT_EQ(TRole_SyncInfo::BuildExchangeListRequest(), bytes::Of({193, 6, 1}));
    EXPECT_EQ(TRole_SyncInfo::BuildMallCatalogueRequest(), bytes::Of({193, 6, 2}));
}

TEST(SyncLists, ExchangeListReplacesWholeAndShortBodiesReadZero) {
    TRole_SyncInfo sync;
    // The count is 2, but the body ends after the second item number, so its points read as 0 and
    // the entry is still kept.
    sync.ReadExchangeList(bytes::Of({2, 0, 0x11, 0x2B, 10, 0, 0x12, 0x2B}));
    ASSERT_EQ(ExchangeList().size(), 2u);
    EXPECT_EQ(ExchangeList()[0].item, 0x2B11);
    EXPECT_EQ(ExchangeList()[0].points, 10);
    EXPECT_EQ(ExchangeList()[1].points, 0) << "past the body";
    EXPECT_EQ(sync.exchangeReceived, 1);
    sync.ReadExchangeList(bytes::Of({0, 0}));
    EXPECT_EQ(ExchangeList().size(), 0u);
    // A second answer leaves this at 1: it is a flag, not a counter.
    EXPECT_EQ(sync.exchangeReceived, 1);
    sync.ReadExchangeList("");
    EXPECT_EQ(ExchangeList().size(), 0u);
}

TEST(SyncLists, CatalogueCutsNamesAndBoundsCountsByTheBody) {
    TRole_SyncInfo sync;
    // The name is cut to 30 characters, but all 40 bytes must be skipped, or the series count
    // would be read from the remaining letters.
    std::string body = bytes::Of({1}) + Str16(std::string(40, 'n'));
    bytes::PutU16(body, 1);
    body += Str16("s");
    bytes::PutU16(body, 2);
    for (uint16_t v : {11001, 3, 11002, 4}) bytes::PutU16(body, v);
    sync.ReadMallCatalogue(body);
    ASSERT_EQ(MallCatalogue().size(), 1u);
    EXPECT_EQ(MallCatalogue()[0].name, std::string(30, 'n'));
    ASSERT_EQ(MallCatalogue()[0].series.size(), 1u);
    const auto& goods = MallCatalogue()[0].series[0].goods;
    ASSERT_EQ(goods.size(), 2u);
    EXPECT_EQ(goods[1].item, 11002);
    EXPECT_EQ(goods[1].shown, 4);
    EXPECT_EQ(sync.catalogueReceived, 1);
    // Counts far beyond the body make no room for entries it never carried.
    sync.ReadMallCatalogue(bytes::Of({255, 0, 0, 0xFF, 0xFF}));
    ASSERT_EQ(MallCatalogue().size(), 1u);
    EXPECT_EQ(MallCatalogue()[0].series.size(), 0u);
}

}  // namespace

#include "base/global.h"
#include "handlers/item_lists.h"
#include "player/zor_role.h"

namespace {

TEST(SyncLists, AnswerNineFillsTheRolesLists) {
    Made<Tzor_Role> role;
    // After the 9, a 1 selects the exchange list and a 2 the catalogue; the rest is the body the
    // readers above take.
    HandleItemLists(bytes::Of({9, 1, 1, 0, 0x11, 0x2B, 7, 0}));
    EXPECT_EQ(role->syncInfo.exchangeReceived, 1);
    ASSERT_EQ(ExchangeList().size(), 1u);
    EXPECT_EQ(ExchangeList()[0].points, 7);
    HandleItemLists(bytes::Of({9, 2, 0}));
    EXPECT_EQ(role->syncInfo.catalogueReceived, 1);
    EXPECT_TRUE(MallCatalogue().empty());
}

}  // namespace
