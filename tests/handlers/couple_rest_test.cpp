// Messages 190 (copy book, guns, hearts, player search), 181 (rest, bookings, lanterns, rename, the check
// reply), 199 (guest chat) and the effect-timer routines the 185, 188, 189 and 190 dispatchers call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/valent_notepop.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "events/lantern_links.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "events/windows/dask_stitchqa.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "player/item_use_frame.h"
#include "handlers/couple_study_messages.h"
#include "handlers/effect_timers.h"
#include "handlers/guest_chat.h"
#include "handlers/rest_event_messages.h"
#include "handlers/routing.h"
#include "hud/zor_commandform.h"
#include "items_fixture.h"
#include "media/zor_file.h"
#include "platform/codepage.h"
#include "support/captured_notices.h"
#include "support/rocket_art.h"
#include "support/tempdir.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/shows/guess_lights.h"

using namespace std::string_literals;

namespace {

using itemstest::ItemBench;
using itemstest::OtherId;
using scenetest::OwnId;

constexpr uint16_t Gun = 30001;

// Game texts are GBK, where a Chinese character takes two bytes; the rename test counts on that.
std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }
std::string CrI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
std::string CrU16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}

// The extra parts are held by pointer so that they are made after ItemBench::SetUp has run and are
// gone before its TearDown; plain members would be built earlier and live longer.
struct CoupleRest : ItemBench {
    std::unique_ptr<Made<Tzor_MenuHandler>> windows;
    std::unique_ptr<Made<Tzor_CommandForm>> panel;
    std::unique_ptr<Made<Tzor_Cursor>> cursor;
    std::unique_ptr<CapturedNotices> notes;

    void SetUp() override {
        ItemBench::SetUp();
        int32_t row = 40;
        for (uint16_t n : {uint16_t{58214}, uint16_t{58204}})
            (*items)->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(n, "b", 38, 100, 1)));
        windows = std::make_unique<Made<Tzor_MenuHandler>>();
        panel = std::make_unique<Made<Tzor_CommandForm>>();
        cursor = std::make_unique<Made<Tzor_Cursor>>();
        notes = std::make_unique<CapturedNotices>(CapturedNotices::Keep::Utf8);
        auto& players = the<Tzor_PlayerManager>();
        players.GetPlayer(players.AddPlayer(OwnId))->SetName("me");
        players.GetPlayer(players.AddPlayer(OtherId))->SetName("amy");
    }
    void TearDown() override {
        notes.reset();
        cursor.reset();
        panel.reset();
        windows.reset();
        ItemBench::TearDown();
    }
    // As the message guard does: a cut or bad field ends only its own message.
    bool Run(uint32_t type, const std::string& body) {
        // Only RangeError becomes false; any other exception leaves Run and fails the test.
        try {
            RouteMessage(type, body);
            return true;
        } catch (const RangeError&) {
            return false;
        }
    }
    std::vector<std::string>& Texts() { return notes->texts; }
    // Empties the outgoing queue and returns its last packet, or an empty string when nothing was
    // sent. Some tests call it only to drop earlier packets, so that the next call shows just what
    // the step between sent.
    std::string TakeLastSent() {
        auto all = Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
        return all.empty() ? std::string() : all.back();
    }
};

// ---- 190 ----

TEST_F(CoupleRest, GunLoadingSwapsTheGunAndCountsShots) {
    auto& entries = (*panel)->itemEntries;
    // selectedEntry counts from 1, so 2 means entries[1], the gun with a base count of 5, and 3
    // further down lies past the list.
    entries = {{}, {Gun, 0x0400, 1, 5, 0, 0}};
    (*panel)->selectedEntry = 2;
    role().AddItem(Gun, 0x0400, 0, 1);
    role().AddItem(58214, 0, 0, 200);
    // 0x0C28: 10 shots remaining, 3 loaded.
    ASSERT_TRUE(Run(190, bytes::Of({9}) + CrU16(Gun) + CrU16(0x0C28) + "\x01"));
    // The value packs both numbers: 0x0C28 is 3 * 1024 + 10 * 4, so 3 loaded and 10 remaining, and
    // 0x2414 below is 9 * 1024 + 5 * 4.
    EXPECT_EQ(Texts().back(), "装弹成功 目前剩余弹发10 已装过弹发3");
    EXPECT_EQ(Held(58214), 0);
    EXPECT_EQ(Held(Gun), 1);
    EXPECT_EQ(role().CountItemSlots(Gun), 1);
    EXPECT_EQ(entries[1].value, 0x0C28);
    EXPECT_EQ(entries[1].remainingShots, 10);
    // Base count 5 less 3 loaded. With the 9 loaded below the difference would be negative, and
    // there the message ends.
    EXPECT_EQ(entries[1].freeCount, 2);

    // Unloading gives the bullet back; a gun with more loaded shots than the entry's base count changes
    // the bag and then ends the message.
    ASSERT_FALSE(Run(190, bytes::Of({10}) + CrU16(Gun) + CrU16(0x2414) + "\x01"));
    EXPECT_EQ(Texts().back(), "取弹成功 目前剩余弹发5 已装过弹发9");
    EXPECT_EQ(Held(58214), 1);
    EXPECT_EQ(entries[1].value, 0x2414);

    // Without a selected entry nothing changes.
    (*panel)->selectedEntry = 3;
    const size_t before = Texts().size();
    EXPECT_FALSE(Run(190, bytes::Of({9}) + CrU16(Gun) + CrU16(0x0C28) + "\x01"));
    EXPECT_EQ(Texts().size(), before);
    EXPECT_EQ(Held(58214), 1);
}

TEST_F(CoupleRest, HeartRequestRefusedInACarriageAsksNothing) {
    make<TDask_OKCancelForm>();
    role().carriageId = 9;
    ASSERT_TRUE(Run(190, bytes::Of({11}) + CrI32(OtherId)));
    EXPECT_EQ(Texts().back(), "amy邀你恩爱，但你在马车上");
    EXPECT_FALSE(the<TDask_OKCancelForm>().visible);
    const std::string refusal = TakeLastSent();
    // Sends the expected refusal itself, action 10 with the value 2, and compares packets, so the
    // test need not know how the sender lays them out.
    the<Tzor_MsgSender>().SendActionCommand(10, std::string(1, '\x02'));
    EXPECT_EQ(refusal, TakeLastSent());

    role().carriageId = 0;
    ASSERT_TRUE(Run(190, bytes::Of({11}) + CrI32(OtherId)));
    EXPECT_EQ(the<TDask_OKCancelForm>().requestId, OtherId);
    EXPECT_EQ(GbkToUtf8(the<TDask_OKCancelForm>().prompt), "是否答应amy恩爱请求");
    EXPECT_FALSE(Run(190, bytes::Of({11}) + CrI32(-5)));
    destroy<TDask_OKCancelForm>();
}

TEST_F(CoupleRest, HeartDisplayFollowsEntriesUnlessInACarriage) {
    // An entry has nine bytes: the first and the second character, then the action. 2 locks the
    // cursor and 3 frees it again.
    auto entry = [](int32_t a, int32_t b, uint8_t action) { return CrI32(a) + CrI32(b) + std::string(1, char(action)); };
    role().carriageId = 3;
    ASSERT_TRUE(Run(190, bytes::Of({15}) + entry(OwnId, OtherId, 2)));
    EXPECT_FALSE((*cursor)->locked);
    role().carriageId = 0;
    ASSERT_TRUE(Run(190, bytes::Of({15}) + entry(OwnId, OtherId, 2)));
    EXPECT_TRUE((*cursor)->locked);
    // A first character aboard a boat (the own character on land) drops its entry and the ones after.
    Man(OtherId)->ship = 12;
    ASSERT_TRUE(Run(190, bytes::Of({15}) + entry(OtherId, OwnId, 3) + entry(OwnId, OtherId, 3)));
    // The lock is the evidence here: an entry with action 3 that got through would have freed the
    // cursor, as the next message does with the ship back at 0.
    EXPECT_TRUE((*cursor)->locked);
    Man(OtherId)->ship = 0;
    ASSERT_TRUE(Run(190, bytes::Of({15}) + entry(OtherId, OwnId, 3)));
    EXPECT_FALSE((*cursor)->locked);
    // A cut entry ends the message after the whole ones.
    EXPECT_FALSE(Run(190, bytes::Of({15}) + entry(OwnId, OtherId, 2) + "\x01\x02"));
    EXPECT_TRUE((*cursor)->locked);

    // The end of a display asked about presses the question's Cancel: answered no, and gone once the
    // pressed frame has shown.
    auto& ask = make<TDask_OKCancelForm>();
    (*windows)->AddForm(&ask);
    ASSERT_TRUE(Run(190, bytes::Of({11}) + CrI32(OtherId)));
    ASSERT_TRUE(ask.visible);
    TakeLastSent();
    ASSERT_TRUE(Run(190, bytes::Of({15}) + entry(OtherId, OwnId, 3)));
    EXPECT_EQ(Texts().back(), "对方结束爱的请求");
    EXPECT_FALSE((*cursor)->locked);
    const std::string answer = TakeLastSent();
    the<Tzor_MsgSender>().SendActionCommand(10, std::string(1, '\x02'));
    EXPECT_EQ(answer, TakeLastSent());
    // The form is not expected to vanish with the message itself: time moves on by 251, then a
    // draw and a pass through the queues hide it, in that order.
    FrameTick += 251;
    (*windows)->DrawAll();
    (*windows)->ProcessQueues();
    EXPECT_FALSE(ask.visible);
    (*windows)->RemoveForm(&ask);
    // The form was added to the manager by hand and is taken off it first; the manager would
    // otherwise keep a pointer to a destroyed form.
    destroy<TDask_OKCancelForm>();
}

TEST_F(CoupleRest, PlayerSearchNamesThePlaceAndHidesOverseasPositions) {
    struct Case {
        uint16_t map;
        const char* tail;
        int32_t x;
    };
    // The map number selects the words after the name: 9520 and 9503 name a farming area, 9805
    // counts as overseas, and 2000 gets the general text about the marker on the map.
    for (Case c : {Case{9520, "行踪  此人正在扬州小镇的耕种区", 300}, Case{9805, "行踪  但此人正在海外 位置将不会显示于地图", -2000},
                   Case{9503, "行踪  此人正在恒山的耕种区", 300}, Case{2000, "行踪  位置将显示于地图(用绿点表示)", 300}}) {
        ASSERT_TRUE(Run(190, bytes::Of({17}) + CrI32(OtherId) + CrU16(c.map) + CrI32(300) + CrI32(400)));
        EXPECT_EQ(Texts().back(), std::string("你已成功找到amy") + c.tail);
        EXPECT_EQ(scene().searchMap, c.map);
        EXPECT_EQ(scene().searchX, c.x);
        // Overseas both coordinates become -2000 in place of the 300 and 400 sent, while searchMap
        // still takes the map number.
        EXPECT_EQ(scene().searchY, c.x == -2000 ? -2000 : 400);
    }
    ASSERT_TRUE(Run(190, bytes::Of({17}) + CrI32(0)));
    EXPECT_EQ(Texts().back(), "搜寻不到此人的下落");
}

TEST_F(CoupleRest, ShortBodiesEndOnlyTheirMessage) {
    struct Case {
        uint32_t type;
        std::string body;
    };
    // Some of these bodies stop inside a field, such as 99, 1, 5 with one byte of a two-byte time.
    // Others are complete but name something out of range: 91 takes pills 1 to 4 and 95 slots 1 to
    // 17, so 0 and 18 are refused.
    const Case cases[] = {
        {190, bytes::Of({9, 1, 0, 2})},      {190, bytes::Of({12, 1, 0, 0})},   {190, bytes::Of({14}) + CrI32(1)},
        {190, bytes::Of({17, 1, 0, 0, 0, 5})}, {190, bytes::Of({50, 1, 0, 1})},
        {190, bytes::Of({51, 1, 0, 1, 0})},  {181, bytes::Of({1, 1})},          {181, bytes::Of({6}) + CrU16(5)},
        {181, bytes::Of({12, 3})},           {181, bytes::Of({5})},             {181, bytes::Of({27, 1, 1})},
        {181, bytes::Of({26, 11}) + "x"},    {181, bytes::Of({30, 1, 0})},      {199, bytes::Of({0, 1, 0})},
        {188, bytes::Of({91, 1})},           {188, bytes::Of({95, 18, 1})},     {188, bytes::Of({91, 0, 1})},
        {188, bytes::Of({99, 1, 5})},        {188, bytes::Of({98, 1, 2, 3})},
    };
    make<Tzor_TextInputForm>();
    for (const Case& c : cases) {
        // 188 goes through its own dispatcher elsewhere; its routines are called as it will call them.
        if (c.type == 188) {
            // The last branch catches whatever is not 91, 95 or 99, here 98. A further sub-code of
            // 188 in the table needs a branch of its own, or it would go to HandleBigPracticePill.
            const uint8_t sub = bytes::At(c.body, 0);
            auto call = sub == 91 ? HandlePillEffect : sub == 95 ? HandleEffectSlot : sub == 99 ? HandleTokenTimeLeft
                                                                                               : HandleBigPracticePill;
            EXPECT_THROW(call(c.body), RangeError) << int(sub);
            continue;
        }
        EXPECT_FALSE(Run(c.type, c.body)) << c.type << "/" << int(bytes::At(c.body, 0));
    }
    // Cut or empty bodies that the routines accept as "nothing to do".
    EXPECT_TRUE(Run(190, bytes::Of({1})));
    EXPECT_EQ(Texts().back(), "未记录武功无法开启抄本");
    EXPECT_NO_THROW(HandleTokenTimeLeft(bytes::Of({99})));
    // Three two-byte values belong here, as in the teleport test; this body ends inside the third
    // and is passed over without an error.
    EXPECT_NO_THROW(HandleMemoryPoint(bytes::Of({32, 1, 0, 2, 0, 3})));
    EXPECT_NO_THROW(HandleMemoryPoint(bytes::Of({33, 1, 0, 0})));
    EXPECT_TRUE(Run(190, bytes::Of({0})));
    EXPECT_TRUE(Run(190, bytes::Of({200})));
    destroy<Tzor_TextInputForm>();
}

// ---- effect timers ----

TEST_F(CoupleRest, PillsRaiseTheirDefenceWhileTheyWork) {
    auto& skills = the<Tmirv_HighLevelSkill>();
    HandlePillEffect(bytes::Of({91, 4, 1}));
    EXPECT_EQ(Texts().back(), "寒冰丹药效开始 冰防加200");
    // Pill 4 starts its clock in pillStarts[3] while the three defence values stay 0. Pill 2 uses
    // index 1 in both arrays.
    EXPECT_EQ(skills.pillDefence, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(skills.pillStarts[3], FrameTick);
    HandlePillEffect(bytes::Of({91, 2, 1}));
    EXPECT_EQ(skills.pillDefence[1], 200);
    HandlePillEffect(bytes::Of({91, 2, 0}));
    EXPECT_EQ(Texts().back(), "月痕丹药效结束");
    EXPECT_EQ(skills.pillDefence[1], 0);
    EXPECT_EQ(skills.pillStarts[1], 0u);
    EXPECT_THROW(HandlePillEffect(bytes::Of({91, 5, 1})), RangeError);
}

TEST_F(CoupleRest, HeartSlotsExcludeOneAnotherSilently) {
    auto& pills = the<Tmirv_HighLevelSkill>().pills;
    HandleEffectSlot(bytes::Of({95, 2, 1}));
    EXPECT_EQ(Texts().back(), "海洋之心药效开始");
    pills[1].item = 7;
    FrameTick += 50;
    HandleEffectSlot(bytes::Of({95, 3, 1}));
    EXPECT_EQ(pills[1].busy, 0u);
    EXPECT_EQ(pills[2].busy, FrameTick);
    EXPECT_EQ(Texts().back(), "圣洁之心药效开始");
    // Two texts, one for each start: slot 2 is cleared by slot 3 without a notice that it ended.
    EXPECT_EQ(Texts().size(), 2u);
    HandleEffectSlot(bytes::Of({95, 15, 1}));
    EXPECT_EQ(Texts().back(), "无极铠卷开始使用");
    pills[14].item = 9;
    HandleEffectSlot(bytes::Of({95, 15, 0}));
    EXPECT_EQ(Texts().back(), "无极铠卷结束使用");
    EXPECT_EQ(pills[14].item, 0);
    HandleEffectSlot(bytes::Of({95, 17, 1}));
    EXPECT_EQ(Texts().back(), "");
    EXPECT_THROW(HandleEffectSlot(bytes::Of({95, 0, 1})), RangeError);
}

TEST_F(CoupleRest, TokenTimeAndLifelongSect) {
    HandleTokenTimeLeft(bytes::Of({99, 1}) + CrU16(125));
    // The time is in minutes: 125 is 2 * 60 + 5. The kinds 3 and 0 below post nothing.
    EXPECT_EQ(Texts().back(), "根骨令牌效果剩余约2小时5分");
    const size_t before = Texts().size();
    HandleTokenTimeLeft(bytes::Of({99, 3}) + CrU16(125));
    HandleTokenTimeLeft(bytes::Of({99, 0}) + CrU16(125));
    EXPECT_EQ(Texts().size(), before);

    ASSERT_TRUE(Run(190, bytes::Of({20, 1})));
    EXPECT_EQ(role().lifeDisciple, 1);
    EXPECT_EQ(Texts().back(), "设定终身NPC门派成功");
    ASSERT_TRUE(Run(190, bytes::Of({52})));
    EXPECT_EQ(role().lifeDisciple, 0);
    // The 0 comes from sub-code 52; a refusal with 2 leaves it as it is, whereas 21 sets it to 1
    // with no value in the body.
    ASSERT_TRUE(Run(190, bytes::Of({20, 2})));
    EXPECT_EQ(role().lifeDisciple, 0);
    EXPECT_EQ(Texts().back(), "设定终身NPC门派失败");
    ASSERT_TRUE(Run(190, bytes::Of({21})));
    EXPECT_EQ(role().lifeDisciple, 1);
}

TEST_F(CoupleRest, ConfessionListsKeepTheirOrderAndBounds) {
    // A roster record has 28 bytes: the id in four, the author padded with zeros up to offset 26,
    // then the popularity in two.
    auto rosterRecord = [](int32_t id, const char* author, uint16_t popularity) {
        std::string r = CrI32(id) + author;
        r.resize(26, '\0');
        return r + CrU16(popularity);
    };
    StoreBoardListB(bytes::Of({63, 2}) + rosterRecord(1, "R1", 10) + rosterRecord(2, "R2", 20) + rosterRecord(3, "R3", 30));
    const auto& roster = TheConfessionBoardLists().roster;
    ASSERT_EQ(roster.size(), 3u);
    // Records are kept in reverse order of arrival, so the last one sent comes first and the
    // first, with popularity 10, ends at index 2.
    EXPECT_EQ(roster[0].authorId, 3);
    EXPECT_EQ(roster[0].author, "R3");
    EXPECT_EQ(roster[2].popularity, 10);
    EXPECT_EQ(TheBoardRawLists().b.size(), 3u);

    // A short last record is filled up with zeros; the 101st ranking record stops the message.
    StoreBoardListA(bytes::Of({63, 1}) + CrI32(5) + CrI32(8) + "\x03" + "Ann");
    ASSERT_EQ(TheBoardRawLists().a.size(), 1u);
    // The record sent had only twelve bytes: two numbers, a length byte and Ann. The length is a
    // separate literal because \x03 directly before the A would read it as a further hex digit.
    EXPECT_EQ(TheBoardRawLists().a[0].size(), 563u);
    EXPECT_EQ(TheConfessionBoardLists().ranking[0].author, "Ann");
    EXPECT_EQ(TheConfessionBoardLists().ranking[0].popularity, 5);
    // Each list is sent one record too many, 101 of 563 bytes here and 1001 of 28 below; those up
    // to the limit stay stored after the error.
    EXPECT_THROW(StoreBoardListA(bytes::Of({63, 1}) + std::string(563 * 101, '\x01')), RangeError);
    EXPECT_EQ(TheBoardRawLists().a.size(), 100u);
    EXPECT_THROW(StoreBoardListB(bytes::Of({63, 2}) + std::string(28 * 1001, '\x01')), RangeError);
    EXPECT_EQ(TheBoardRawLists().b.size(), 1000u);
    TheConfessionBoardLists().Clear();
}

TEST_F(CoupleRest, TeleportQuestionNamesTheMapOrTheLastPoint) {
    make<Tzor_OKCancelForm>();
    // The first value is the map. With 65000 the question speaks of the last point instead of
    // naming a map, and with 0 there is a notice that no point is stored.
    HandleMemoryPoint(bytes::Of({32}) + CrU16(65000) + CrU16(1) + CrU16(2));
    EXPECT_EQ(GbkToUtf8(the<Tzor_OKCancelForm>().prompt), "确定要传送到上一个记忆点吗？");
    EXPECT_EQ(the<Tzor_OKCancelForm>().requestId, 2);
    HandleMemoryPoint(bytes::Of({32}) + CrU16(0) + CrU16(1) + CrU16(2));
    EXPECT_EQ(Texts().back(), "无记忆任何点");
    HandleMemoryPoint(bytes::Of({31, 1}));
    EXPECT_EQ(Texts().back(), "已成功记忆这个地点");
    destroy<Tzor_OKCancelForm>();
}

// ---- 199 and the 190 routines of the expiries ----

TEST_F(CoupleRest, GuestChatLinesAndExpiries) {
    // Sender 0 appears as the system and a positive number as itself; a negative one ends the
    // message before a line is written.
    ASSERT_TRUE(Run(199, bytes::Of({9}) + CrI32(0) + "hi"));
    ASSERT_TRUE(Run(199, bytes::Of({9}) + CrI32(12) + "yo"));
    EXPECT_EQ(notes->chatLines, (std::vector<std::string>{"<客>系统: hi", "<客>12: yo"}));
    EXPECT_FALSE(Run(199, bytes::Of({9}) + CrI32(-1) + "x"));
    EXPECT_EQ(notes->chatLines.size(), 2u);

    // The doubling pill's flag is the one its use sets: the server's expiry lets the next pill be used.
    (*items)->SetRecord(42, fixtures::ItemRecordBytes(fixtures::MakeItem(28185, "p", 21, 100, 1)));
    (*items)->SetRecord(43, fixtures::ItemRecordBytes(fixtures::MakeItem(31128, "f", 21, 100, 1)));
    (*items)->SetRecord(44, fixtures::ItemRecordBytes(fixtures::MakeItem(31129, "w", 21, 100, 1)));
    // Puts one item in the bag, looks up its page and slot, and uses it from there. FAIL returns
    // from the lambda only, so the test itself goes on after a missing item.
    auto use = [&](uint16_t item) {
        role().AddItem(item, 0, 0, 1);
        const int32_t page = role().PageOfItem(item);
        const BagPage& p = role().Page(page);
        for (int32_t i = 0; i < p.length; ++i)
            if (p.slots[size_t(i)].item == item) return Tzor_ItemUse::UseBagItem(role(), page, i);
        FAIL() << "item " << item << " not in the bag";
    };
    // The state is static and outlives the test, so it is reset before and again after the item
    // uses.
    Tzor_ItemUse::State() = ItemUseState{};
    use(28185);
    EXPECT_EQ(Texts().back(), "你现在是熟练度加倍加成状态!");
    use(28185);
    EXPECT_EQ(Texts().back(), "药效尚未消除 无法使用此物品");
    ASSERT_TRUE(Run(190, bytes::Of({25})));
    EXPECT_EQ(Texts().back(), "你的熟练度加倍加成状态 已经结束了");
    use(28185);
    EXPECT_EQ(Texts().back(), "你现在是熟练度加倍加成状态!");
    // The bread's flag keeps the hunger from falling until its own expiry; the water's is left alone.
    use(31128);
    EXPECT_EQ(Texts().back(), "吃了法国面包 饱食度将维持一天");
    use(31129);
    ASSERT_TRUE(Run(190, bytes::Of({27})));
    EXPECT_EQ(Texts().back(), "法国面包饱食度时效已过");
    // 27 clears the bread flag only. The water was used just before so that its flag is there to
    // be left alone.
    EXPECT_EQ(Tzor_ItemUse::State().breadFlag, 0);
    EXPECT_EQ(Tzor_ItemUse::State().waterFlag, 1);
    Tzor_ItemUse::State() = ItemUseState{};
    // The s suffix matters: a plain literal with a zero byte would be read as empty, and the body
    // would be one byte short of its last field.
    ASSERT_TRUE(Run(190, bytes::Of({50}) + CrU16(58204) + CrU16(0) + "\x00"s));
    EXPECT_EQ(Texts().back(), "武防镶嵌成功");
    EXPECT_EQ(Held(58204), 1);
}

// ---- 181 ----

TEST_F(CoupleRest, BookingSlotsRepeatAfterFive) {
    // The byte after the sub-code is the slot, the next one the answer: 1 for booked, 2 for not
    // possible. Slots 0 and 11 are outside the range and post nothing.
    ASSERT_TRUE(Run(181, bytes::Of({12, 7, 1})));
    EXPECT_EQ(Texts().back(), "16:00～17:30  预定成功");
    ASSERT_TRUE(Run(181, bytes::Of({12, 1, 2})));
    EXPECT_EQ(Texts().back(), "00:00～01:30  不能预定");  // slot 1 by its own time, not the pop-up's
    const size_t before = Texts().size();
    EXPECT_FALSE(Run(181, bytes::Of({12, 11, 1})));
    EXPECT_FALSE(Run(181, bytes::Of({12, 0, 1})));
    EXPECT_EQ(Texts().size(), before);
}

TEST_F(CoupleRest, RestEndSetsVitalsAndStatuses) {
    struct Case {
        uint16_t poison, faint;
        int16_t status5, status9;
        std::vector<std::string> texts;
    };
    const std::string vitals = "休息结束，目前的精：30  气：400  神：50";
    // Poison is sent with 20000 added: 20003 sets status 5 to 3, while 20000 leaves it at 7. The
    // faint value is sent as it is, and 0 leaves status 9 at 8.
    const Case cases[] = {
        {20000, 0, 7, 8, {vitals}},
        {20003, 0, 3, 8, {vitals, "因为被小毒虫咬到以致中毒"}},
        {20000, 40, 7, 40, {vitals, "刚刚睡觉时受到风寒现在昏迷中"}},
        {20001, 40, 1, 40, {vitals, ""}},
    };
    for (const Case& c : cases) {
        role().statuses[5] = 7, role().statuses[9] = 8;
        Texts().clear();
        ASSERT_TRUE(Run(181, bytes::Of({6}) + CrU16(30) + CrI32(400) + CrU16(50) + CrU16(c.poison) + CrU16(c.faint)));
        EXPECT_EQ(role().statuses[5], c.status5) << c.poison;
        EXPECT_EQ(role().statuses[9], c.status9) << c.faint;
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(role().Attr(24), 400);
    }
    // 60000 less 20000 is 40000 and 0x8000 is 32768, both above 32767, the largest value of a
    // signed 16-bit status.
    EXPECT_FALSE(Run(181, bytes::Of({6}) + CrU16(30) + CrI32(400) + CrU16(50) + CrU16(60000) + CrU16(0)));
    EXPECT_FALSE(Run(181, bytes::Of({6}) + CrU16(30) + CrI32(400) + CrU16(50) + CrU16(20000) + CrU16(0x8000)));
}

TEST_F(CoupleRest, RenameIsCheckedAndCutByWholeCharacters) {
    auto& input = make<Tzor_TextInputForm>();
    ASSERT_TRUE(Run(181, bytes::Of({29})));
    EXPECT_EQ(Texts().back(), "此名字已有人使用");
    EXPECT_EQ(GbkToUtf8(input.prompt), "您的姓名跟其他的玩家重复，必须更名");
    ASSERT_NE(input.cancelButton, nullptr);
    EXPECT_FALSE(input.cancelButton->visible);

    TakeLastSent();
    // A name that is refused sends nothing and keeps Cancel hidden; the button comes back only
    // with the accepted name below.
    ConfirmNewPlayerName(true, G("系统"));
    EXPECT_EQ(Texts().back(), "请输入正确玩家姓名");
    EXPECT_FALSE(input.cancelButton->visible);
    EXPECT_EQ(TakeLastSent(), "");

    // Fifteen letters and a double-byte character: the character does not fit and goes whole.
    ConfirmNewPlayerName(true, std::string(15, 'a') + G("侠"));
    // The limit is sixteen bytes: 15 letters and two bytes make 17, and cutting at 16 would leave
    // half a character behind.
    EXPECT_EQ(TakeLastSent(), bytes::Of({148, 18}) + std::string(15, 'a'));
    EXPECT_TRUE(input.cancelButton->visible);

    // The new name of another player, cut the same way in the directory and on the scene.
    ASSERT_TRUE(Run(181, bytes::Of({30}) + CrI32(OtherId) + std::string(15, 'b') + G("侠")));
    EXPECT_EQ(Player(OtherId)->GetName(), std::string(15, 'b'));
    EXPECT_EQ(Man(OtherId)->GetName(), std::string(15, 'b'));
    destroy<Tzor_TextInputForm>();
}

TEST_F(CoupleRest, CheckReplyComesFromTheSharedSetting) {
    SharedKeys keys;
    keys.restReplyLow = 0x04030201;
    keys.restReplyHigh = 0x08070605;
    SetSharedKeysForTest(keys);
    TakeLastSent();
    ASSERT_TRUE(Run(181, bytes::Of({33})));
    // Each number goes out lowest byte first, the low one before the high one, which turns
    // 0x04030201 into 1, 2, 3, 4.
    EXPECT_EQ(TakeLastSent(), bytes::Of({1, 2, 3, 4, 5, 6, 7, 8}));
    SetSharedKeysForTest(SharedKeys{});
}

// The riddle lanterns from the event's start (17) to its end (18): the other sub-codes act only while the
// lanterns exist, and only the lantern the player clicked opens its riddle.
TEST_F(CoupleRest, LanternMessagesActOnlyWhileTheLanternsExist) {
    TempDir dir;
    // The roots are global; the old ones are put back at the end, before the temporary directory
    // goes.
    const std::string dataBefore = DataRoot(), programBefore = ProgramRoot();
    SetRoots(dir.path(), dir.path());
    const auto riddles = fixtures::PracticeRiddles();
    dir.Write("dat/lightQAs.dat", fixtures::RiddleFileBytes(riddles, TheSharedKeys().quizKeys[1]));
    WireFireworks();

    ASSERT_TRUE(Run(181, bytes::Of({18})));
    ASSERT_TRUE(Run(181, bytes::Of({20, 1, 2})));
    EXPECT_EQ(find<TDask_GuessLightHandler>(), nullptr);
    ASSERT_TRUE(Run(181, bytes::Of({17})));
    auto* lanterns = find<TDask_GuessLightHandler>();
    ASSERT_NE(lanterns, nullptr);
    ASSERT_TRUE(Run(181, bytes::Of({17})));
    EXPECT_EQ(find<TDask_GuessLightHandler>(), lanterns) << "a second start keeps the lanterns";

    ASSERT_TRUE(Run(181, bytes::Of({20, 1, 2})));
    EXPECT_EQ(lanterns->At(1)->active, 0);
    EXPECT_EQ(lanterns->At(2)->active, 0);
    EXPECT_EQ(lanterns->At(3)->active, 1);
    ASSERT_TRUE(Run(181, bytes::Of({21, 4}) + CrU16(2)));
    EXPECT_EQ(lanterns->At(4)->record, 2);
    ASSERT_TRUE(Run(181, bytes::Of({23, 5}) + CrI32(OtherId) + CrU16(58214)));
    EXPECT_EQ(lanterns->At(5)->winner, "amy");
    EXPECT_EQ(lanterns->At(5)->active, 0) << "a solved lantern asks no more";

    // The click marks lantern 4 as the one waited for, so the reply for 3 opens nothing.
    lanterns->At(4)->Click();
    ASSERT_TRUE(Run(181, bytes::Of({22, 3, 5})));
    EXPECT_EQ(find<TDask_StitchQA>(), nullptr) << "a lantern nobody clicked";
    ASSERT_TRUE(Run(181, bytes::Of({22, 4, 5})));
    auto* quiz = find<TDask_StitchQA>();
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->quizType, 2);
    EXPECT_EQ(quiz->lantern, 4);
    ASSERT_EQ(quiz->questions.size(), 1u);
    // Record numbers count from 1: lantern 4 got record 2, which is riddles[1].
    EXPECT_EQ(quiz->questions[0].Question, riddles[1].question);
    EXPECT_EQ(lanterns->riddleOpen, 1);

    ASSERT_TRUE(Run(181, bytes::Of({18})));
    // The queues are worked off before the two checks for windows that are gone; the pointers quiz
    // and lanterns must not be used from here on.
    the<Tzor_MenuHandler>().ProcessQueues();
    EXPECT_EQ(find<TDask_StitchQA>(), nullptr);
    EXPECT_EQ(find<TDask_GuessLightHandler>(), nullptr);
    UnwireFireworks();
    SetRoots(dataBefore, programBefore);
}

}  // namespace
