// The item lists: the tips file (short, lying and repeated reads), the running-effect lines, the
// exchange list and its request, and the coin-exchange lines under their header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/dask_form.h"
#include "hud/bolk_normalform.h"
#include "hud/zor_commandform_system.h"
#include "world/flash_drawers.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/effect_tables.h"
#include "itemwin/item_lists.h"
#include "player/sync_lists.h"
#include "player/zor_items.h"
#include "devserver/practice_itemlists.h"
#include "support/itemwin_data.h"
#include "support/table_writer.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "net/msgsender.h"
#include "ui/ui_fixture.h"

namespace {

TEST(ItemLists, TipsAreReadOnceAndNeverPastTheFile) {
    TempDir root;
    std::vector<TipRecord> tips;
    EXPECT_EQ(LoadTips(tips, root.path()), 0);  // no file
    const std::string bytes = fixtures::TipFileBytes({{"1", "A", "first"}, {"12345", std::string(45, 'T'), "second"}});
    root.Write("dat/tip.dat", bytes);
    EXPECT_EQ(LoadTips(tips, root.path()), 2);
    EXPECT_EQ(tips[1].number, "12345");
    EXPECT_EQ(tips[1].title, std::string(40, 'T'));
    EXPECT_EQ(TipListLine(tips[0]), "1.A" + std::string(34, ' '));
    // Once read, the file is not read again.
    root.Write("dat/tip.dat", fixtures::TipFileBytes({}));
    EXPECT_EQ(LoadTips(tips, root.path()), 2);

    struct Case { std::string file; size_t count; } cases[] = {
        {fixtures::TipFileBytes({}), 0},
        {bytes.substr(0, bytes.size() - 1), 1},          // a cut last record is left out
        {bytes.substr(0, 2) + std::string("\xFF\xFF", 2) + bytes.substr(4), 2},  // a count the file does not hold
        {std::string("\x00", 1), 0},
    };
    for (const Case& c : cases) {
        std::vector<TipRecord> read;
        ReadTips(read, c.file);
        EXPECT_EQ(read.size(), c.count);
    }
    // A length byte larger than its field keeps to the field.
    std::string lying = fixtures::TipFileBytes({{"1", "t", "x"}});
    lying[4] = char(200);
    std::vector<TipRecord> read;
    ReadTips(read, lying);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].number.size(), 5u);
}

TEST(ItemLists, EffectLinesPadShortNamesAndSkipLongOnes) {
    const std::string time = TimedEffectLine("", 61'000).substr(16);
    EXPECT_FALSE(time.empty());
    struct Case { size_t name; size_t padded; } cases[] = {{14, 16}, {15, 15}, {20, 20}};
    for (const Case& c : cases) EXPECT_EQ(TimedEffectLine(std::string(c.name, 'n'), 61'000), std::string(c.name, 'n') + std::string(c.padded - c.name, ' ') + time);
    EXPECT_EQ(TimedEffectLine(std::string(21, 'n'), 61'000), "");
}

struct ItemListWindow : uitest::UiBench {
    Made<Tzor_ItemTable> items;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender;
    TDask_Form* list = nullptr;
    void SetUp() override {
        fixtures::ItemSpec box = fixtures::MakeItem(40500, "box", 30, 10, 1, 0);
        std::string r = fixtures::ItemRecordBytes(box);
        const uint16_t parts[] = {11001, 11002, 0, 11003};
        for (size_t i = 0; i < 4; ++i) {
            r[itemrec::Components + 2 * i] = char(parts[i] & 0xFF);
            r[itemrec::Components + 2 * i + 1] = char(parts[i] >> 8);
            r[itemrec::ComponentCounts + i] = char(i + 2);
        }
        items->SetRecord(1, r);
        items->SetRecord(2, fixtures::ItemRecordBytes(fixtures::MakeItem(11001, "sword", 1, 10, 1, 6)));
        items->SetRecord(3, fixtures::ItemRecordBytes(fixtures::MakeItem(11002, "blade", 1, 10, 1, 6)));
        list = new TDask_Form;
        manager->AddForm(list);
    }
    void TearDown() override {
        manager->RemoveForm(list);
        delete list;
        ExchangeList().clear();
        UiBench::TearDown();
    }
};

TEST_F(ItemListWindow, ExchangeListStopsAtTheFirstEmptyComponentAndSendsTheChoice) {
    list->SetBounds(250, 80, 263, 312);
    ShowItemExchangeList(*list, 1, 40500);
    EXPECT_EQ(list->lines, (std::vector<std::string>{"swordx2", "bladex3"}));
    ItemExchangeChosen(*list, 1);
    ItemExchangeChosen(*list, 0);    // no line
    ItemExchangeChosen(*list, 256);  // past what one byte names
    EXPECT_EQ(std::vector<std::string>(view.normalList.begin(), view.normalList.end()),
              std::vector<std::string>{std::string("\xA2\x33\x34\x9E\x01", 5)});
}

TEST_F(ItemListWindow, CoinExchangePointsEndUnderTheHeader) {
    ExchangeList() = {{11001, 25}, {11002, 1200}};
    ShowCoinExchangeList(*list);
    ASSERT_EQ(list->lines.size(), 2u);
    EXPECT_EQ(list->title, "娱乐币兑换"_gbk);
    for (const std::string& line : list->lines) EXPECT_EQ(line.size(), list->subtitle.size()) << line;
    EXPECT_EQ(list->lines[0].substr(0, 5), "sword");
    EXPECT_EQ(list->lines[1].substr(list->lines[1].size() - 4), "1200");
}

TEST_F(ItemListWindow, RunningPillsAndEffectsAreListedExpiredOnesAreNot) {
    const double now = 46'000.5;
    std::array<PillEffectRecord, 3> pills{};
    pills[0] = {now - 100.0 / 86'400, 3'600, 1};  // running: 3,500 s left
    pills[1] = {now - 2.0, 3'600, 1};             // past its duration, still flagged
    pills[2] = {now, 3'600, 0};                   // not active
    TEffectManager effects;
    EffectTableRecord record;
    record.listName = "shield";
    effects.AddEffect(7, 0, &record, 90'000);
    list->SetBounds(250, 80, 263, 312);
    FillTimedEffectList(*list, pills, now, effects);
    EXPECT_EQ(list->lines, (std::vector<std::string>{TimedEffectLine(PillEffectName(0), 3'500'000),
                                                     TimedEffectLine("shield", 90'000)}));
}

TEST_F(ItemListWindow, AChosenTipOpensInTheTextWindowAnEmptyOneOnlyClosesIt) {
    const std::vector<TipRecord> tips = {{"1", "a", "first tip"}, {"2", "b", ""}};
    cmdrules::TipChosen(tips, 1);
    auto* w = find<TBolk_NormalForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mode, 0);
    EXPECT_EQ(w->mainLabel.text, "first tip");
    EXPECT_EQ(w->mainLabel.colour, 0xFFE0);
    EXPECT_EQ(w->mainLabel.step, 15 + 10) << "the tip's lines are 10 px further apart";
    EXPECT_EQ((std::array<int32_t, 4>{w->left, w->top, w->width, w->height}), (std::array<int32_t, 4>{280, 112, 316, 288}));
    EXPECT_TRUE(w->visible);
    for (int32_t line : {2, 0, 3}) {  // empty text, and lines outside the list
        cmdrules::TipChosen(tips, line);
        EXPECT_EQ(find<TBolk_NormalForm>(), nullptr) << line;
    }
    manager->ProcessQueues();
}

TEST_F(ItemListWindow, LightEffectsWithoutPicturesAreNotListedAndOnlyOKSendsTheRemoval) {
    const std::array<TSingleFlashPicDraw, 3> lights{};
    list->AddLine("stale");
    FillLightEffectList(*list, lights);
    EXPECT_TRUE(list->lines.empty());
    LightEffectChosen(3, lights);  // no light on the line: no question
    view.TakeOutgoing();
    ConfirmDeleteLightEffect(false, 7);
    ConfirmDeleteLightEffect(true, 70'000);  // an id the request cannot carry is not sent as another
    ConfirmDeleteLightEffect(true, 7);
    EXPECT_EQ(view.TakeOutgoing(), std::vector<std::string>{std::string("\x9F\x3A\x03\x07\x00", 5)});
}

}  // namespace

namespace {

TEST(ItemLists, ThePracticeServerAnswersBothListRequestsWithListsTheClientReads) {
    TRole_SyncInfo sync;
    const auto exchange = AnswerItemListRequest(TRole_SyncInfo::BuildExchangeListRequest());
    const auto mall = AnswerItemListRequest(TRole_SyncInfo::BuildMallCatalogueRequest());
    ASSERT_EQ(exchange.size(), 1u);
    ASSERT_EQ(mall.size(), 1u);
    EXPECT_EQ(exchange[0].substr(0, 3), std::string("\x5D\x09\x01", 3));
    EXPECT_EQ(mall[0].substr(0, 3), std::string("\x5D\x09\x02", 3));
    sync.ReadExchangeList(std::string_view(exchange[0]).substr(3));
    sync.ReadMallCatalogue(std::string_view(mall[0]).substr(3));
    EXPECT_EQ(ExchangeList().size(), 3u);
    ASSERT_EQ(MallCatalogue().size(), 1u);
    ASSERT_EQ(MallCatalogue()[0].series.size(), 2u);
    EXPECT_EQ(MallCatalogue()[0].series[0].goods.size(), 2u);
    EXPECT_EQ(MallCatalogue()[0].series[1].goods[0].item, 40001);
    EXPECT_TRUE(AnswerItemListRequest(std::string("\xC1\x06\x03", 3)).empty());
    ExchangeList().clear();
    MallCatalogue().clear();
}

}  // namespace
