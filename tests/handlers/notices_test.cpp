// The server notice table, the bulletins of type 20 and 120, the notice messages of type 93 and the
// single-duel answer.
#include "base/errors.h"
#include "base/gbk.h"
#include "trade/quen_backhandle.h"
#include "trade/windows/bank_forms.h"
#include "trade/windows/received_objects_form.h"
#include "handlers/bulletins.h"
#include "handlers/notices.h"
#include "handlers/routing.h"
#include "events/windows/daily_gift.h"
#include "account/dask_form.h"
#include "player/sync_lists.h"
#include "features/events/stage_events.h"
#include "ui/zor_menuhandler.h"
#include "hud/notice_table.h"
#include "hud/zor_commandform.h"
#include "hud/zor_noteform2.h"
#include "items_fixture.h"
#include "world/zor_man.h"

namespace {

using namespace itemstest;

TEST(NoticeTable, BoundsAndSharedTexts) {
    for (int32_t n : {0, 15, 101, 312, 313, 65535, -1}) EXPECT_EQ(NoticeText(n), "") << n;
    EXPECT_EQ(NoticeText(311), "已中化内状态，无法修炼内力"_gbk);
    // The table starts at 1: the sect arena and play-time notices come first.
    EXPECT_EQ(NoticeText(1), "门派生死场马上开始，请玩家做好准备"_gbk);
    EXPECT_EQ(NoticeText(5), "您已经进入疲劳游戏时间,您的游戏收益将降为正常值的50%,为了您的健康,请尽快下线休息"_gbk);
    EXPECT_EQ(NoticeText(9), "气息窒碍,武功无法提昇,应停止修练,否有走火入魔之虑"_gbk);
    EXPECT_EQ(NoticeText(20), "药效还在,效用持续中"_gbk);
    EXPECT_EQ(NoticeText(21), NoticeText(20));
    EXPECT_EQ(NoticeText(132), NoticeText(20));
    // No person and no telephone number in the staff notice: no digits at all.
    EXPECT_FALSE(NoticeText(246).empty());
    EXPECT_EQ(NoticeText(246).find_first_of("0123456789"), std::string::npos);
    NoticeParameter(5) = {9, "x"};
    ClearNoticeParameters();
    for (int32_t n = 1; n <= 5; ++n) EXPECT_EQ(NoticeParameter(n).value, 0);
    EXPECT_EQ(NoticeParameter(5).text, "");
    EXPECT_THROW(NoticeParameter(6), RangeError);
}

struct Notices93 : ItemBench {
    std::unique_ptr<Made<Tzor_NoteForm2>> second;
    std::unique_ptr<Made<Tzor_MenuHandler>> windows;  // the daily-gift window registers with it
    std::vector<std::string> deaths, kills;
    void SetUp() override {
        ItemBench::SetUp();
        second = std::make_unique<Made<Tzor_NoteForm2>>();
        windows = std::make_unique<Made<Tzor_MenuHandler>>();
        TheBulletinHooks() = BulletinHooks{};
        TheBulletinHooks().addDeathLog = [this](const std::string& e) { deaths.push_back(e); };
        TheBulletinHooks().addKillLog = [this](const std::string& e) { kills.push_back(e); };
        TheServerAnnouncements() = {};
        auto& players = the<Tzor_PlayerManager>();
        players.GetPlayer(players.AddPlayer(OtherId))->SetName("bob");
    }
    void TearDown() override {
        TheBulletinHooks() = BulletinHooks{};
        if (auto* gift = find<TDay_Login>()) gift->Close();
        windows.reset();
        second.reset();
        ItemBench::TearDown();
    }
    std::vector<std::string> Chat() {
        std::vector<std::string> out;
        for (const auto& l : the<Tzor_NoteForm>().messages) out.push_back(l);
        return out;
    }
    static std::string K(std::initializer_list<int> head, const std::string& rest = {}) { return bytes::Of(head) + rest; }
    static std::string Text16(const std::string& t) {
        std::string s;
        bytes::PutU16(s, static_cast<uint16_t>(t.size()));
        return s + t;
    }
};

TEST_F(Notices93, BulletinKindsPlaceTheirTexts) {
    HandleBulletin(K({1}, "hi"));
    ASSERT_EQ(Chat().size(), 1u);
    EXPECT_NE(Chat()[0].find("每日公告: "_gbk + "hi"), std::string::npos);
    HandleBulletin(K({0}, "x"));
    HandleBulletin(K({14}, "x"));
    EXPECT_EQ(Chat().size(), 1u);
    HandleBulletin(K({2}, "bob" + "将你杀死"_gbk));
    HandleBulletin(K({2}, "你杀死"_gbk + "bob" + "将你杀死"_gbk));
    EXPECT_EQ(deaths.size(), 2u);
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_EQ(the<Tzor_NoteForm2>().lines.size() >= 2, true);

    HandleBulletin(K({3}, "系统存档中"_gbk + "系统存档结束"_gbk));
    EXPECT_TRUE(the<Tzor_Commute>().ServerSaving());
    HandleBulletin(K({3}, "系统存档结束"_gbk));
    EXPECT_FALSE(the<Tzor_Commute>().ServerSaving());
    HandleBulletin(K({3}, "目前伺服器的时间为"_gbk + "2026/3/2 9:05"));
    EXPECT_EQ(TheServerAnnouncements().serverTimeText, "2026/3/2 9:05");

    HandleSaleAnnouncement("pots");
    EXPECT_NE(Chat().back().find("<卖>: "_gbk + "pots"), std::string::npos);
}

// Kind 4's second value ages the timed items of the bag; the daily-login gift window opens when the
// stage's switch 10 is off and its counter 5 is above 0.
TEST_F(Notices93, BulletinValuesAgeTheTimedItemsAndOfferTheDailyGift) {
    BagPage& timed = role().Page(4);
    timed.slots[0] = {34001, 0, 100, 1, 0};
    timed.count = timed.length = 1;
    ++role().totalCount;
    RouteMessage(20, K({4}, Id(1) + Id(60)));
    EXPECT_EQ(role().Page(4).slots[0].uses, 40);
    EXPECT_EQ(find<TDay_Login>(), nullptr) << "no stage events: no gift";

    Made<StageEvents> events;
    events->SetEventEntry(1, 5, 0);
    RouteMessage(20, K({4}, Id(1) + Id(0)));
    EXPECT_EQ(find<TDay_Login>(), nullptr) << "counter 5 at 0";
    events->SetEventEntry(1, 5, 2);
    events->SetEventFlag(10, true);
    RouteMessage(20, K({4}, Id(1) + Id(0)));
    EXPECT_EQ(find<TDay_Login>(), nullptr) << "switch 10 on";
    events->SetEventFlag(10, false);
    RouteMessage(20, K({4}, Id(1) + Id(0)));
    ASSERT_NE(find<TDay_Login>(), nullptr);
    EXPECT_TRUE((*windows)->IsRegistered(find<TDay_Login>()));
    EXPECT_EQ(role().Page(4).slots[0].uses, 40);

    // A negative age ends the message before anything ages; a short body ends it at once.
    EXPECT_THROW(HandleBulletin(K({4}, Id(1) + Id(60) + Id(-1))), RangeError);
    EXPECT_THROW(HandleBulletin(K({4}, Id(1))), RangeError);
    EXPECT_EQ(role().Page(4).slots[0].uses, 40);
}

TEST_F(Notices93, KindsShowTheirNoticesAndEmptyOnesQueueNothing) {
    struct Case {
        std::string body;
        std::string shown;  // empty: nothing queued
    };
    const Case cases[] = {
        {K({3, 2, 15}), "监狱中，不能移动"_gbk},
        {K({3, 2, 7}), ""},
        {K({5}, std::string{char(311 & 0xFF), char(311 >> 8), 0}), "已中化内状态，无法修炼内力"_gbk},
        {K({5}, std::string{char(312 & 0xFF), char(312 >> 8), 0}), ""},
        {K({5}, std::string{char(400 & 0xFF), char(400 >> 8), 0}), ""},
        {K({5, 21, 0, 0}), ""},
        {K({5, 20, 0, 1}, Id(999) + Text16("")), ""},
        {K({5, 20, 0, 1}, Id(11001) + Text16("")), "i11001" + NoticeText(20)},
        {K({7, 4, 1, 0}), ""},
        {K({2, 3, 0xFE, 0x01}, Id(0) + Id(0)), ""},
        {K({2, 1, 2}, Id(0)), "条件不足,无法添加效果"_gbk},
        {K({4, 2, 0}), "领取每日奖励成功"_gbk},
        {K({1, 2}), "还未到刷新时间"_gbk},
    };
    for (const Case& c : cases) {
        the<Tzor_NoteForm>().notices.clear();
        HandleNoticeMessage(c.body);
        if (c.shown.empty()) EXPECT_TRUE(Notices().empty()) << testing::PrintToString(c.body);
        else EXPECT_EQ(Notices(), std::vector<std::string>{c.shown}) << testing::PrintToString(c.body);
    }
    // Routed notices go through the bulletin routing.
    HandleNoticeMessage(K({7, 13, 0x37, 1, 0}));
    EXPECT_EQ(Chat().back(), NoticeText(311));
    // Six parameter entries are one too many.
    std::string six = K({5, 1, 0, 6});
    for (int i = 0; i < 6; ++i) six += Id(1) + Text16("");
    EXPECT_THROW(HandleNoticeMessage(six), RangeError);
}

// The coin-exchange command asks for the list it lacks; the answer opens the list at once.
TEST_F(Notices93, TheCoinExchangeAnswerOpensItsList) {
    Made<TDask_Form> list;
    (*windows)->AddForm(&*list);
    std::string body = K({9, 1, 1, 0});
    bytes::PutU16(body, 11001);
    bytes::PutU16(body, 25);
    RouteMessage(93, body);
    EXPECT_EQ(list->title, "娱乐币兑换"_gbk);
    ASSERT_EQ(list->lines.size(), 1u);
    EXPECT_EQ(list->lines[0].substr(0, 6), "i11001");
    EXPECT_TRUE(list->visible);
    (*windows)->RemoveForm(&*list);
    ExchangeList().clear();
}

TEST_F(Notices93, TheReceivedObjectsListKeepsFiftyAndGivesOneUp) {
    Made<TQuen_BackHandle> back;
    auto record = [](uint32_t id, uint32_t item, uint32_t count) {
        std::string r;
        for (uint32_t v : {id, 7u, item, count}) bytes::PutU32(r, v);
        return Text16(r + "tail");  // bytes past the record's 16 are not the record's
    };
    std::string list = K({1, 1, 1, 52, 0});
    for (uint32_t n = 1; n <= 52; ++n) list += record(n, n == 2 ? 11001 : 999, 3);
    HandleNoticeMessage(list);
    EXPECT_EQ(back->kept, TQuen_BackHandle::Places);
    EXPECT_EQ(back->records[49].objectId, 50u);
    EXPECT_TRUE(Notices().empty());
    // Taking object 2 names its item and count; an unknown id and id 0 take nothing.
    HandleNoticeMessage(K({1, 3}, Id(2) + K({0})));
    EXPECT_EQ(Notices(), std::vector<std::string>{"恭喜您领取了"_gbk + "i11001*3"});
    EXPECT_EQ(back->kept, 49u);
    EXPECT_EQ(back->records[1].objectId, 3u);
    for (int32_t id : {0, 77, -5}) HandleNoticeMessage(K({1, 3}, Id(id) + K({0})));
    EXPECT_EQ(back->kept, 49u);
    // A record shorter than 16 bytes is no record, a list cut short keeps what came whole, and an empty
    // list says so.
    HandleNoticeMessage(K({1, 1, 1, 3, 0}) + Text16(Id(9)) + record(12, 999, 4) + K({20, 0}));
    EXPECT_EQ(back->kept, 1u);
    EXPECT_EQ(back->records[0].objectId, 12u);
    EXPECT_EQ(back->records[0].count, 4u);
    the<Tzor_NoteForm>().notices.clear();
    HandleNoticeMessage(K({1, 1, 1, 0, 0}));
    EXPECT_EQ(back->kept, 0u);
    EXPECT_EQ(Notices(), std::vector<std::string>{"您没有任何物品"_gbk});
    // A flag of 0 leaves the list as it is and only refreshes the open window.
    Made<TQuen_BackFormReciveObj> window;
    window->list->AddLine("stale");
    HandleNoticeMessage(K({1, 1, 0}));
    EXPECT_EQ(back->kept, 0u);
    EXPECT_EQ(window->list->lines, std::vector<std::string>{"您没有任何物品"_gbk});
}

TEST_F(Notices93, DailyGiftOpensOncePerLoginAndRankingsAreBounded) {
    HandleNoticeMessage(K({4, 1, 3, 0, 9, 0}));
    TDay_Login* gift = find<TDay_Login>();
    ASSERT_NE(gift, nullptr);
    gift->Close();
    HandleNoticeMessage(K({4, 1, 3, 0, 9, 0}));
    EXPECT_EQ(find<TDay_Login>(), nullptr) << "once per login";
    EXPECT_EQ(role().DailyLoginState, 3);
    std::string ranking = K({8, 2, 2});
    ranking += std::string(1, 2) + Id(70) + Text16("ann");
    ranking += std::string(1, 6) + Id(1) + Text16("bad");
    EXPECT_THROW(HandleNoticeMessage(ranking), RangeError);
    EXPECT_EQ(role().SlayingRanking[1].name, "ann");
    EXPECT_EQ(role().SlayingRanking[1].value, 70);
}

TEST_F(Notices93, TheSingleDuelInvitationPutsThePanelBackToTheSingleDuel) {
    // A team invitation of message 169 leaves the panel on the team duel; the single-duel invitation of
    // message 93 clears it, for a merchant too, who gets no dialog.
    Made<Tzor_CommandForm> panel;
    for (uint8_t figure : {0, 140}) {
        Man(scenetest::OwnId)->SetFigure(figure);
        RouteMessage(169, bytes::Of({35}) + Id(OtherId));
        ASSERT_EQ(panel->DuelKind, 1) << int(figure);
        RouteMessage(93, K({10, 1}, Id(OtherId) + std::string(1, 0)));
        EXPECT_EQ(panel->DuelKind, 0) << int(figure);
    }
    // An inviter the directory does not know changes nothing.
    RouteMessage(169, bytes::Of({35}) + Id(OtherId));
    RouteMessage(93, K({10, 1}, Id(4242) + std::string(1, 0)));
    EXPECT_EQ(panel->DuelKind, 1);
}

TEST_F(Notices93, TheDuelAnswerFollowsTheMap) {
    struct Case {
        int32_t map;
        bool ok;
        uint8_t sent;
    };
    for (const Case& c : {Case{2505, true, 2}, Case{2506, true, 1}, Case{2506, false, 2}, Case{17108, true, 2}}) {
        Man(scenetest::OwnId)->mapNumber = c.map;
        the<Tzor_Commute>().ClearSendLists();
        AnswerDuelInvitation(c.ok, OtherId);
        EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({193, 7, 2}) + Id(OtherId) + char(c.sent)}) << c.map;
    }
    // A merchant invited by himself always refuses.
    Man(scenetest::OwnId)->SetFigure(140);
    Man(scenetest::OwnId)->mapNumber = 2506;
    the<Tzor_Commute>().ClearSendLists();
    AnswerDuelInvitation(true, scenetest::OwnId);
    EXPECT_EQ(Sent().back().back(), char(2));
    // A merchant gets no dialog.
    HandleNoticeMessage(K({10, 1}, Id(OtherId) + std::string(1, 0)));
    EXPECT_FALSE(DuelDialogAsked());
}

}  // namespace
