// Type 169 rewards, record lists, the card market, the champion tables and prize box, inlay records and
// the small prize windows.
#include <bit>

#include "account/dask_form.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/serverclock.h"
#include "events/windows/prize_machines.h"
#include "features/events/stage_events.h"
#include "featurewin/bolk_inlay.h"
#include "featurewin/xan_king.h"
#include "handlers/contest.h"
#include "handlers/contest_rewards.h"
#include "items_fixture.h"
#include "support/captured_notices.h"
#include "trade/windows/rald_monthcard.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/shows/gush_items.h"

namespace contest_rewards_test {

using namespace itemstest;

// A body begins with its sub-code as one raw byte. The casts keep codes above 127, such as 206, to
// a single char.
std::string Sub(uint8_t sub, std::string_view payload = {}) { return std::string(1, char(sub)) + std::string(payload); }
std::string U8(uint8_t v) { return std::string(1, char(v)); }
std::string U16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}
std::string I32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
// Writes a length byte and then exactly width bytes, filled up with zeros, so records keep a fixed
// size: Field("ann", 16) is 17 bytes. Text longer than the width is cut, while the length byte
// still tells its full size.
std::string Field(std::string_view text, size_t width) {
    std::string s = U8(static_cast<uint8_t>(text.size())) + std::string(text);
    s.resize(1 + width, '\0');
    return s;
}

// Adds the stage events, the menu handler and a registered list window to the item bench. Windows
// that messages open during a test are taken down here as well, so none reaches the next test.
struct ContestRewards : ItemBench {
    // Held by pointer so that they are made after ItemBench::SetUp and gone before
    // ItemBench::TearDown. Plain members would already exist before the bench is set up.
    std::unique_ptr<Made<StageEvents>> events;
    std::unique_ptr<Made<Tzor_MenuHandler>> manager;
    std::unique_ptr<Made<TDask_Form>> list;
    void SetUp() override {
        ItemBench::SetUp();
        events = std::make_unique<Made<StageEvents>>();
        manager = std::make_unique<Made<Tzor_MenuHandler>>();
        list = std::make_unique<Made<TDask_Form>>();
        the<Tzor_MenuHandler>().AddForm(&**list);
    }
    void TearDown() override {
        // The list leaves the handler before it is destroyed, since the handler was given its
        // address.
        the<Tzor_MenuHandler>().RemoveForm(&**list);
        list.reset();
        // The casts to the common base let one loop handle windows of different types; find gives
        // null for those not open. This has to run while the menu handler still exists, because
        // registered windows are removed from it before they are deleted.
        for (Tzor_GrBasic* w : {static_cast<Tzor_GrBasic*>(find<TXan_KingForm>()),
                                static_cast<Tzor_GrBasic*>(find<TXan_KingBox>()),
                                static_cast<Tzor_GrBasic*>(find<Trald_MonthCard_info_type>()),
                                static_cast<Tzor_GrBasic*>(find<TDask_Laba>()),
                                static_cast<Tzor_GrBasic*>(find<TBolk_BallForm>()),
                                static_cast<Tzor_GrBasic*>(find<TBolk_Inlay>())})
            if (w) {
                if (the<Tzor_MenuHandler>().IsRegistered(w)) the<Tzor_MenuHandler>().RemoveForm(w);
                delete w;
            }
        manager.reset();
        events.reset();
        ItemBench::TearDown();
    }
    StageEvents& ev() { return the<StageEvents>(); }
    // Notices are kept in GBK while the expected texts in this source are UTF-8, so they are
    // converted before comparing.
    std::vector<std::string> Utf8Notices() {
        std::vector<std::string> out;
        for (const auto& n : Notices()) out.push_back(GbkToUtf8(n));
        return out;
    }
    void Run(const std::string& body) { HandleContestMessage(body); }
};

using Texts = std::vector<std::string>;

TEST_F(ContestRewards, RewardNoticeTellsMoneyBankAndEachItem) {
    // The payload starts with two 32-bit amounts, money and bank money. A bank amount of 0 gives
    // no line of its own.
    Run(Sub(44, I32(500) + I32(0)));
    EXPECT_EQ(Utf8Notices(), Texts({"获得奖励金: 500"}));
    the<Tzor_NoteForm>().notices.clear();
    // Bank money and two entries; a trailing part entry is not an entry.
    Run(Sub(44, I32(-3) + I32(7) + U16(11001) + U8(3) + U16(20001) + U8(1) + "\x01"));
    EXPECT_EQ(Utf8Notices(), Texts({"获得奖励金: -3", "钱庄获得奖励金: 7", "获得: i11001X3个", "获得: i20001X1个"}));
    EXPECT_THROW(Run(Sub(44, I32(1) + "\x00\x00")), RangeError);
}

// One unit is 5.1 seconds: 100 units are 510 seconds, or 8 minutes 30. Parts that are zero are
// left out, so 20000 units, 102000 seconds, show days, hours and minutes but no seconds.
TEST_F(ContestRewards, RemainingTimeRoundsHalvesToEvenAndNamesEachPart) {
    const std::pair<int32_t, std::string> cases[] = {
        {100, "剩余有效时间 8分30秒"},
        {0, "剩余有效时间 无"},
        {15, "剩余有效时间 1分16秒"},  // 76.5 goes to the even 76
        {5, "剩余有效时间 26秒"},     // 25.5 goes to the even 26
        {20000, "剩余有效时间 1天4小时20分"},
        {2147483647, "剩余有效时间 126761天4小时30分"},  // past what 32 bits of seconds hold
    };
    for (const auto& [n, text] : cases) {
        the<Tzor_NoteForm>().notices.clear();
        Run(Sub(206, I32(n)));
        EXPECT_EQ(Utf8Notices(), Texts({text})) << n;
    }
    the<Tzor_NoteForm>().notices.clear();
    // A negative count has to be refused before the notice is written.
    EXPECT_THROW(Run(Sub(206, I32(-1))), RangeError);
    EXPECT_TRUE(Notices().empty());
}

// The list window as the last record list left it: its title while it is open, "" when it is closed.
std::string ShownTitle(const TDask_Form& list) { return list.IsOpen() ? GbkToUtf8(list.title) : std::string(); }
// Compares only the end of a line, so the names before it do not matter. The length is tested
// first: for a shorter line the subtraction would wrap round and compare would throw.
bool LineEndsWith(const TDask_Form& list, int32_t line, std::string_view tail) {
    const std::string& text = list.LineText(line);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(ContestRewards, RecordListsOpenTheirModesWithTheRestOfTheBody) {
    // Each sub-code opens its list mode on the list window, filled from the body after the sub-code.
    struct Case {
        uint8_t sub;
        // Literals with zero bytes inside are given their length, because a string made from a
        // plain literal ends at the first zero: that of 97 would keep 4 of its 10 bytes.
        std::string rest;
        const char* title;
        const char* firstLineEnd;
    } cases[] = {
        {97, std::string("\x01\x02\x03\x03\x00\x01\x00\x01\x00\x01", 10), "宝藏      剩余次数/总数", "1/2"},
        {114, std::string("\x04\x05\x00\x01", 4), "宝藏      使用次数/总数", "4/5"},
        {153, U16(20001) + U8(3) + U8(0), "特殊物品使用纪录", "3/N"},
        {154, U16(20001) + U8(2) + U8(9), "特殊物品领取纪录", "2/9"},
    };
    for (const Case& c : cases) {
        Run(Sub(c.sub, c.rest));
        EXPECT_EQ(ShownTitle(**list), c.title) << int(c.sub);
        EXPECT_TRUE(LineEndsWith(**list, 1, c.firstLineEnd)) << int(c.sub) << ": " << GbkToUtf8((*list)->LineText(1));
    }
}

TEST_F(ContestRewards, InnerCodeOutsideTheTableIsAListModeWithItsOwnByte) {
    // Inner code 17 is the island list, which keeps its whole data: the code's own byte comes with it.
    Run(Sub(151, U8(17) + "abc"));
    EXPECT_EQ(ShownTitle(**list), "请选择欲前往岛屿");
    EXPECT_EQ((*list)->lineStrings, std::vector<std::string>{U8(17) + "abc"});
    // An empty body is inner code 0, a mode that shows nothing.
    (*list)->Close();
    Run(Sub(151));
    EXPECT_FALSE((*list)->IsOpen());
}

TEST_F(ContestRewards, TrueMartialValueOpensItsListFromTheSeventhOn) {
    // After the inner code come a number counted from 1 and a 16-bit value, so number 3 fills
    // index 2. Below 7 the value is stored without opening the list.
    Run(Sub(151, U8(45) + U8(3) + U16(640) + "x"));
    EXPECT_EQ(role().TrueMartialValues[2], 640);
    EXPECT_FALSE((*list)->IsOpen());
    Run(Sub(151, U8(45) + U8(7) + U16(800) + "tail"));
    EXPECT_EQ(role().TrueMartialValues[6], 800);
    EXPECT_EQ(ShownTitle(**list), "真武系统");
    // The 640 stored by the earlier message appears too: the list is built from the role's values,
    // not only from the one just received.
    EXPECT_TRUE(LineEndsWith(**list, 3, "640/650"));
    EXPECT_TRUE(LineEndsWith(**list, 7, "800/250"));
    // Above 7 stores nothing but still shows the list.
    (*list)->Close();
    Run(Sub(151, U8(45) + U8(9) + U16(1)));
    EXPECT_EQ(ShownTitle(**list), "真武系统");
    EXPECT_TRUE(LineEndsWith(**list, 7, "800/250"));
}

TEST_F(ContestRewards, InnerCodesSetTheStageBitsAndSlots) {
    // "list" is read as a four-byte record, low byte first: 'l' and 'i' are 0x6C and 0x69, giving
    // 0x696C, then 's' is 115 and 't' is 116.
    Run(Sub(151, U8(46) + std::string("\xff\x01\x02\x03\xff", 5) + "list"));
    EXPECT_EQ(ev().eventFlags, (std::array<uint8_t, 5>{0xff, 1, 2, 3, 0xff}));
    // The rest after the five bytes is the claim list: one record, item 0x696C, 115 of 116 claimed.
    EXPECT_EQ(ShownTitle(**list), "特殊物品领取纪录");
    ASSERT_EQ((*list)->LineCount(), 1);
    EXPECT_TRUE(LineEndsWith(**list, 1, "115/116"));
    // Bits 1..32 counted from bit 1 of byte 0: bit 0 of byte 0 and bits 1..7 of byte 4 stay.
    Run(Sub(151, U8(51)));
    EXPECT_EQ(ev().eventFlags, (std::array<uint8_t, 5>{0x01, 0, 0, 0, 0xfe}));
    Run(Sub(151, U8(47) + U16(9) + U8(1)));
    EXPECT_TRUE(ev().TestEventFlag(9));
    Run(Sub(151, U8(47) + U16(41) + U8(1)));  // beyond the 40 switches: ignored
    // Five entries of three bytes, a byte and then a 16-bit number, low byte first. The last one,
    // 09 0A 00, is the pair 9 and 10.
    Run(Sub(151, U8(48) + std::string("\x01\x02\x00\x03\x04\x00\x05\x06\x00\x07\x08\x00\x09\x0a\x00", 15)));
    EXPECT_EQ(ev().eventEntries[4], (StageEvents::EventEntry{9, 10}));
    // Slots are counted from 1 in the message, so slot 2 is index 1 and leaves the other entries
    // alone.
    Run(Sub(151, U8(49) + U8(2) + U8(7) + U16(300)));
    EXPECT_EQ(ev().eventEntries[1], (StageEvents::EventEntry{7, 300}));
    Run(Sub(151, U8(49) + U8(6) + U8(7) + U16(300)));  // slot 6 does not exist
    EXPECT_EQ(ev().eventEntries[4], (StageEvents::EventEntry{9, 10}));
    // 800 bytes hold 6400 switches, which makes 6400 the highest number that inner code 53 can
    // set.
    Run(Sub(151, U8(52) + std::string(800, '\x11')));
    EXPECT_EQ(ev().cardFlags[799], 0x11);
    Run(Sub(151, U8(53) + U16(6400)));
    EXPECT_TRUE(ev().TestCardFlag(6400));
    // 50 bytes are 400 bits, so 401 below is the first number past the end.
    Run(Sub(151, U8(54) + std::string(50, '\x22')));
    EXPECT_EQ(ev().setBonusFlags[49], 0x22);
    Run(Sub(151, U8(55) + U16(401)));  // beyond the 400 bits: ignored
    Run(Sub(151, U8(57) + "1234567"));
    EXPECT_EQ(ev().ClaimBytes[6], '7');
    const double when = 46000.5;
    Run(Sub(151, U8(60) + [&] {
        std::string s;
        bytes::PutI64(s, std::bit_cast<int64_t>(when));
        return s;
    }()));
    EXPECT_EQ(ServerClock, when);
    // The mark records the frame tick at which the clock value came in, which ties the server's
    // time to the local one.
    EXPECT_EQ(ServerClockMark, FrameTick);
}

TEST_F(ContestRewards, ShortBlocksEndTheMessageAndChangeNothing) {
    // These inner codes need whole blocks of 5, 15, 800, 50 and 7 bytes. Two bytes fall short of
    // each, and the length has to be checked before copying, or the first flags would already be
    // changed.
    for (uint8_t h : {46, 48, 52, 54, 57}) {
        EXPECT_THROW(Run(Sub(151, U8(h) + "\x01\x02")), RangeError) << int(h);
    }
    EXPECT_EQ(ev().eventFlags, (std::array<uint8_t, 5>{}));
    EXPECT_EQ(ev().ClaimBytes, (std::array<uint8_t, 7>{}));
}

TEST_F(ContestRewards, InnerCodeNoticesAndTheSlotMachine) {
    Run(Sub(151, U8(50) + U8(1)));
    Run(Sub(151, U8(50) + U8(0)));
    Run(Sub(151, U8(56) + U8(0)));
    Run(Sub(151, U8(59) + U8(0)));
    Run(Sub(151, U8(59) + U8(2)));
    // The whole list is compared, so of the five messages two must have stayed silent.
    EXPECT_EQ(Utf8Notices(), Texts({"你已经拿过了!!", "领取成功", "使用成功"}));
    // The spin needs the slot machine open.
    Run(Sub(151, U8(58) + U16(45001)));
    Run(Sub(184, U16(45007)));
    EXPECT_EQ(find<TDask_Laba>(), nullptr);
    FormInstance<TDask_Laba>().ShowVariant(4);  // the lever needs no ticket
    Run(Sub(151, U8(58) + U16(45001)));
    // A number that is on no strip leaves the open machine at rest, so the spin checked at the end
    // comes from 28284 alone.
    EXPECT_FALSE(the<TDask_Laba>().spinning) << "no strip shows 45001";
    Run(Sub(184, U16(28284)));
    EXPECT_TRUE(the<TDask_Laba>().spinning);
}

// One sale as the server sends it, 37 bytes: 19 bytes of numbers, a 17-byte seller field and a
// last byte. The fixed size is what lets the list be cut into records without a count.
std::string CardRecord(int32_t sale, uint16_t points, uint16_t item, std::string_view seller) {
    std::string r = I32(sale) + U16(points) + U16(30) + I32(1200) + U16(2) + U16(item) + U16(9) + U8(4);
    r += Field(seller, 16) + U8(5);
    return r;
}

TEST_F(ContestRewards, CardMarketFillsWholeRecordsOnly) {
    // Two whole records and five bytes over. The rest is too short for a third record and is
    // ignored rather than refused.
    Run(Sub(105, CardRecord(11, 100, 0, "ann") + CardRecord(12, 200, 11001, "bob") + "sixby"));
    auto& market = the<Trald_MonthCard_info_type>();
    EXPECT_TRUE(the<Tzor_MenuHandler>().IsRegistered(&market));
    EXPECT_EQ(market.saleIds, (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(market.sellerNames, (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(market.bytesB, (std::vector<uint8_t>{5, 5}));
    std::vector<std::string> row;
    for (const auto& t : market.RowTexts(0)) row.push_back(GbkToUtf8(t));
    // The first sale has item 0, which is shown as 无; the second shows the name of its item.
    EXPECT_EQ(row, Texts({"ann", "100点", "30天", "1200两", "2个", "无"}));
    EXPECT_EQ(market.RowTexts(1).back(), "i11001");
    // A new list replaces the old one.
    Run(Sub(105));
    EXPECT_TRUE(market.saleIds.empty());
}

TEST_F(ContestRewards, CardMarketResults) {
    Run(Sub(106, U8(5)));
    Run(Sub(107, U8(1)));
    Run(Sub(108, U8(2)));
    EXPECT_EQ(Utf8Notices(), Texts({"卖卡数量超过1张", "取消贩卖储值卡成功", "购买储值卡失败"}));
    // Results index a fixed set of texts counted from 1, so 0 is refused for all three. 6 is one
    // past the last text of 106, and 3 one past the last of 107.
    for (auto [sub, result] : {std::pair{106, 0}, {106, 6}, {107, 0}, {107, 3}, {108, 0}})
        EXPECT_THROW(Run(Sub(uint8_t(sub), U8(uint8_t(result)))), RangeError) << sub << " " << result;
}

// A team is a name field of 9 bytes and ten member fields of 17, 179 bytes in all. Only the first
// member gets a name.
std::string TeamRecord(std::string_view name, std::string_view first) {
    std::string r = Field(name, 8) + Field(first, 16);
    for (int m = 1; m < 10; ++m) r += Field("", 16);
    return r;
}

TEST_F(ContestRewards, ChampionTeamsFillAllTwentyBeforeTheTableOpens) {
    // Set beforehand to show that the old table is emptied before reading. After the short message
    // the nineteen teams read so far stand, and the twentieth is blank instead of keeping its old
    // flag.
    ev().ChampionTeams[19].hasPassword = true;
    std::string nineteen;
    for (int k = 0; k < 19; ++k) nineteen += TeamRecord("t" + std::to_string(k + 1), "m");
    EXPECT_THROW(Run(Sub(170, nineteen)), RangeError);
    EXPECT_TRUE(ev().ChampionTeams[18].hasPassword);
    EXPECT_FALSE(ev().ChampionTeams[19].hasPassword);
    EXPECT_EQ(find<TXan_KingForm>(), nullptr);

    // A name longer than its field is cut to the field.
    std::string twenty = nineteen + U8(30) + std::string(8, 'n') + Field("lead", 16);
    for (int m = 1; m < 10; ++m) twenty += Field("", 16);
    Run(Sub(170, twenty));
    EXPECT_TRUE(ev().ChampionTeams[19].hasPassword);
    EXPECT_EQ(ev().ChampionTeams[19].members[0], "lead");
    ASSERT_NE(find<TXan_KingForm>(), nullptr);
    EXPECT_EQ(the<TXan_KingForm>().refreshCount, 1);

    // Team numbers count from 1, so 3 is index 2. Changing and clearing one team each refresh the
    // open table, which brings the count from 1 to 3.
    Run(Sub(171, U8(3) + TeamRecord("new", "x")));
    EXPECT_TRUE(ev().ChampionTeams[2].hasPassword);
    Run(Sub(172, U8(3)));
    EXPECT_EQ(ev().ChampionTeams[2], StageEvents::ChampionTeam{});
    EXPECT_EQ(the<TXan_KingForm>().refreshCount, 3);
    // 0 and 21 lie on either side of the teams 1..20 and would index outside the table.
    for (uint8_t k : {0, 21}) EXPECT_THROW(Run(Sub(172, U8(k))), RangeError) << int(k);
    EXPECT_THROW(Run(Sub(171, U8(1) + "short")), RangeError);
}

TEST_F(ContestRewards, PrizeBoxStoresAtMostItsCapacityAndShowsWhatItStored) {
    std::string entries;
    // Counts run from 1 so that an entry shows its position: index 599 holds 600, and the 601st
    // entry is dropped. Only the first item differs, to check its name.
    for (int i = 0; i < 601; ++i) entries += U16(i == 0 ? 11001 : 20001) + U16(uint16_t(i + 1));
    Run(Sub(175, entries + "\x01"));
    EXPECT_EQ(ev().ChampionPrizes[0], (StageEvents::ChampionPrize{11001, 1, "i11001"}));
    EXPECT_EQ(ev().ChampionPrizes[599].count, 600);
    auto& box = the<TXan_KingBox>();
    EXPECT_EQ(box.itemCount, 600);
    EXPECT_EQ(box.shownCount, 600);
    // A later list empties the old prizes; an empty one opens nothing new.
    Run(Sub(175, U16(20001) + U16(5)));
    EXPECT_EQ(ev().ChampionPrizes[1], StageEvents::ChampionPrize{});
    EXPECT_EQ(box.itemCount, 1);
    // 176 takes the box away, so the reference above must not be used from here on. Sent again at
    // the end with no box open, it is accepted and does nothing.
    Run(Sub(176));
    EXPECT_EQ(find<TXan_KingBox>(), nullptr);
    Run(Sub(175));
    EXPECT_EQ(find<TXan_KingBox>(), nullptr);
    Run(Sub(176));
}

TEST_F(ContestRewards, InlayRecordsReplaceByKeyAndStopAtFiveHundred) {
    // A record is 47 bytes: a 16-bit key and 45 bytes that are kept as they come. The fill letter
    // tells which message a stored record came from.
    auto record = [](uint16_t key, char fill) { return U16(key) + std::string(45, fill); };
    Run(Sub(209, record(7, 'a') + record(8, 'b') + "partial"));
    auto& sockets = the<Tzor_ItemTable>().sockets;
    ASSERT_EQ(sockets.size(), 2u);
    Run(Sub(209, record(7, 'c')));
    // The record with the same key is overwritten where it stands, so key 8 stays at index 1.
    EXPECT_EQ(sockets[0], record(7, 'c'));
    std::string many;
    // Keys 100 to 597 are 498 new records, which with 7 and 8 make exactly 500.
    for (uint16_t k = 100; k < 598; ++k) many += record(k, 'x');
    Run(Sub(209, many));
    EXPECT_EQ(sockets.size(), 500u);
    // Replacing needs no room, so key 8 is still updated when the table is full; only the new key
    // 9999 fails. The replacement made before the error stands.
    EXPECT_THROW(Run(Sub(209, record(8, 'd') + record(9999, 'x'))), RangeError);
    EXPECT_EQ(sockets[1], record(8, 'd'));
    EXPECT_EQ(sockets.size(), 500u);
}

TEST_F(ContestRewards, StrengthenResultOnlyOnTheStrengtheningPage) {
    // Sent three times: with no window, with the window on another page, and on the strengthening
    // page. Only the last shows a result, and its second byte becomes the level.
    Run(Sub(210, U8(1) + U8(5)));
    auto& inlay = FormInstance<TBolk_Inlay>();
    Run(Sub(210, U8(1) + U8(5)));
    EXPECT_FALSE(inlay.resultShown);
    inlay.strengthenPage = true;
    Run(Sub(210, U8(1) + U8(6)));
    EXPECT_TRUE(inlay.resultShown);
    EXPECT_EQ(inlay.level, 6);
}

TEST_F(ContestRewards, ZodiacDrawParts) {
    CapturedNotices captured(CapturedNotices::Keep::Utf8);
    // The first byte picks the part. In part 1, 0 means no draw and 1..12 name an animal, 12 being
    // the last, so 13 is refused and adds no notice.
    Run(Sub(212, U8(1) + U8(0)));
    Run(Sub(212, U8(1) + U8(12)));
    EXPECT_THROW(Run(Sub(212, U8(1) + U8(13))), RangeError);
    EXPECT_EQ(captured.texts, Texts({"签注失败或没有签注", "签注:『猪』事大吉"}));
    // In part 2 the same 13 is ignored instead of refused: no error and no window.
    Run(Sub(212, U8(2) + U8(13)));
    EXPECT_EQ(find<TBolk_BallForm>(), nullptr);
    Run(Sub(212, U8(2) + U8(4)));
    EXPECT_EQ(captured.chatLines, Texts({"元宵生肖猜猜乐开奖了！"}));
    EXPECT_EQ(the<TBolk_BallForm>().zodiac, 4);
    Run(Sub(212, U8(3)));
    // Part 3 sets the lowest bit of the own character's EventBits. Part 9 after it is unknown and
    // passes without an error.
    EXPECT_EQ(men().OwnCharacter()->EventBits & 1, 1);
    Run(Sub(212, U8(9)));
}

TEST_F(ContestRewards, BattleTopListChecksEntryAndValue) {
    // An entry is its place, a 32-bit value, a 16-bit text length and the text.
    auto entry = [](uint8_t k, uint32_t value, std::string_view text) {
        std::string s = U8(k);
        bytes::PutU32(s, value);
        return s + U16(uint16_t(text.size())) + std::string(text);
    };
    Run(Sub(214, U8(2) + entry(1, 65535, "first") + entry(5, 3, "fifth")));
    EXPECT_EQ(role().BattleTopList[0].text, "first");
    EXPECT_EQ(role().BattleTopList[0].value, 65535);
    EXPECT_EQ(role().BattleTopList[4].value, 3);
    // Places 6 and 0 lie outside 1..5, 65536 is one more than 16 bits hold, and the last entry
    // breaks off early. The value has to be checked before the text is stored, or "first" would
    // become "x".
    for (const std::string& bad : {entry(6, 1, "x"), entry(0, 1, "x"), entry(1, 65536, "x"), U8(1) + "\x01\x00"})
        EXPECT_THROW(Run(Sub(214, U8(1) + bad)), RangeError);
    EXPECT_EQ(role().BattleTopList[0].text, "first");
}

TEST_F(ContestRewards, ItemShowerKeepsOneManager) {
    // mode 0, origin (100, 200), one item each flying to (300, 200)
    const std::string entry = std::string("\x00\x64\x00\xC8\x00", 5) + std::string("\x39\x30\x01\x00\x00\x2C\x01\xC8\x00", 9);
    Run(Sub(211, entry));
    Run(Sub(211, entry));
    // The second shower joins the manager the first one made, so the count is 2.
    EXPECT_EQ(the<TBolk_GushItemMrg>().Count(), 2);
    // TearDown does not list this manager, so the test has to remove it itself.
    destroy<TBolk_GushItemMrg>();
}

}  // namespace contest_rewards_test
