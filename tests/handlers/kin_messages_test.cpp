// Family and headquarters messages: children and pregnancy (191), weddings (174), type 185 with master
// and apprentice, and headquarters (180).
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "account/account_hooks.h"
#include "account/zor_textinput.h"
#include "artwin/dask_studywugon.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/apprentice_messages.h"
#include "handlers/child_messages.h"
#include "handlers/routing.h"
#include "housing/hq_interior.h"
#include "housing/windows/vosk_zone.h"
#include "handlers/type185.h"
#include "sea/transport/cart_manager.h"
#include "handlers/wedding_messages.h"
#include "society/windows/dask_askmarry.h"
#include "society/windows/dask_invitations.h"
#include "society/windows/dask_wedgift.h"
#include "society/windows/org_compete_news.h"
#include "society/society_slice.h"
#include "trade/quen_bank.h"
#include "trade/windows/bank_forms.h"
#include "trade/windows/dask_bonus.h"
#include "hud/zor_commandform.h"
#include "martial/quen_kf_unit.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/society_services.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

using namespace std::string_literals;

namespace {

constexpr int32_t Own = 500, Spouse = 501, Other = 777;

std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }
std::string I32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
std::string U16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}

struct Kin : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_SceneCtrl> scene;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        men->ownId = Own;
        role->id = Own;
        role->name = "me";
        players->GetPlayer(players->AddPlayer(Own))->SetName("me");
        players->GetPlayer(players->AddPlayer(Spouse))->SetName("amy");
    }
    void TearDown() override {
        // The learning window a teach list opened goes with the test.
        if (find<TDask_StudyWugon>()) destroy<TDask_StudyWugon>();
        CloseOpen<TDask_WedGift>();
        CloseOpen<TDask_RcvInvit>();
        CloseOpen<TDask_AskMarry>();
        CloseOpen<TDask_OrgCompetePrice>();
        CloseOpen<TVosk_ZoneStoreForm>();
        CloseOpen<TQuen_BankReciveObjForm>();
        if (find<TQuen_BankHandle>()) destroy<TQuen_BankHandle>();
        SocietyServicesSlot().Install(nullptr);
        TheApprenticeState() = ApprenticeState{};
    }
    // A window the messages opened goes with the test.
    template <class W> void CloseOpen() {
        if (W* w = find<W>()) {
            windows->SetModal(false, w);
            windows->RemoveForm(w);
            destroy<W>();
        }
    }
    // As the message guard does: a short body ends only its own message.
    bool Run(uint32_t type, const std::string& body) {
        try {
            RouteMessage(type, body);
            return true;
        } catch (const RangeError&) {
            return false;
        }
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
};

// ---- weddings ----

TEST_F(Kin, BookingDepositIsTakenOnlyDownToNothing) {
    struct Case {
        uint32_t money, left;
    };
    for (Case c : {Case{1999, 0}, Case{2000, 0}, Case{2001, 1}, Case{0, 0}}) {
        role->SetAttribute(60, c.money);
        CloseOpen<TDask_WedGift>();
        notes.texts.clear();
        ASSERT_TRUE(Run(174, bytes::Of({2, 3, 0})));
        EXPECT_EQ(role->Money(), c.left) << c.money;
        // The prize window opens for the first setting.
        ASSERT_NE(find<TDask_WedGift>(), nullptr);
        EXPECT_EQ(find<TDask_WedGift>()->mode, 1);
        ASSERT_EQ(notes.texts.size(), 2u);
        EXPECT_EQ(notes.texts[0], "预约成功");
    }
    // With the prize window open, or a booking the booking window already knows of: the deposit is not
    // taken again.
    role->SetAttribute(60, 5000);
    Run(174, bytes::Of({2, 1, 0}));
    EXPECT_EQ(role->Money(), 5000u);
    CloseOpen<TDask_WedGift>();
    Made<Tzor_CommandForm> panel;
    panel->ownBookingFlag = 1;
    role->SetAttribute(60, 5000);
    notes.texts.clear();
    Run(174, bytes::Of({2, 1, 0}));
    EXPECT_EQ(role->Money(), 5000u);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"预约成功"});
    Run(174, bytes::Of({2, 0, 0}));
    EXPECT_EQ(notes.texts.back(), "预约失败");
}

TEST_F(Kin, PartnerNamesDivorceAndReferrerTexts) {
    role->spouseName = "amy";
    role->StoreAttr(67, Spouse);
    // Neither player known: the spouse name goes all the same, without a notice.
    ASSERT_TRUE(Run(174, bytes::Of({12}) + I32(Other) + I32(Other + 1) + "\x01"));
    EXPECT_EQ(role->spouseName, "");
    EXPECT_TRUE(notes.texts.empty());
    EXPECT_FALSE(Run(174, bytes::Of({12}) + I32(-1) + I32(Own) + "\x01"));

    Run(174, bytes::Of({14}) + "   ");
    EXPECT_EQ(role->spouseName, "   ");
    EXPECT_EQ(role->Attr(67), 0);
    Run(174, bytes::Of({15}) + "a-name-longer-than-sixteen");
    EXPECT_EQ(role->secondPartnerName, "a-name-longer-th");

    // Kind 2 for a referrer who is not the own character shows nothing; for the own one it explains.
    Run(174, bytes::Of({18, 2}) + I32(Spouse) + I32(Other));
    EXPECT_TRUE(notes.texts.empty());
    Run(174, bytes::Of({18, 2}) + I32(Own) + I32(Other));
    EXPECT_EQ(notes.texts.back(), "你不是新玩家或尚未储值或已推荐过");
    Run(174, bytes::Of({18, 1}) + I32(Own) + I32(Spouse));
    EXPECT_EQ(notes.chatLines.back(), "me推荐优质玩家amy，获得回馈红利 1 点");

    Run(174, bytes::Of({3, 4}));
    Run(174, bytes::Of({3, 5}));
    EXPECT_EQ(notes.texts.back(), "婚礼已经结束");
    Run(174, bytes::Of({4, 2, 9}));
    EXPECT_EQ(notes.texts.back(), "发送喜帖失败");
}

TEST_F(Kin, ReferrerAccountEditorStartsWithTheServerRegion) {
    Made<Tzor_TextInputForm> input;
    windows->AddForm(&*input);
    struct Case {
        std::array<uint8_t, 4> kinds;  // the main window's server-kind flags the login answer raised
        const char* prefill;
    } cases[] = {{{1, 0, 0, 0}, "TD"}, {{0, 1, 0, 0}, "JF"}, {{0, 0, 1, 0}, "SC"}, {{0, 0, 0, 1}, "HK"},
                 {{0, 0, 0, 0}, "GN"}};
    for (const Case& c : cases) {
        TheAccountHooks().serverKinds = [&c] { return c.kinds; };
        ASSERT_TRUE(Run(174, bytes::Of({20})));
        EXPECT_EQ(input->prompt, G("请输入介绍人游戏帐号(※请填完整十码)"));
        EXPECT_EQ(input->editor->Text(), c.prefill);
        ASSERT_NE(find<TDask_Bonus>(), nullptr);
        find<TDask_Bonus>()->CloseInstance();
        windows->ProcessQueues();
    }
    // The name question keeps its editor empty.
    ASSERT_TRUE(Run(174, bytes::Of({21})));
    EXPECT_EQ(input->editor->Text(), "");
    find<TDask_Bonus>()->CloseInstance();
    windows->ProcessQueues();
    TheAccountHooks().serverKinds = nullptr;
    windows->RemoveForm(&*input);
}

TEST_F(Kin, OpenWeddingWindowsAreReusedNotDoubled) {
    // The delivery list: made by kind 1, a later failure report goes into the open one.
    Run(174, bytes::Of({4, 1, 3}) + "ann");
    auto* list = find<TDask_RcvInvit>();
    ASSERT_NE(list, nullptr);
    Run(174, bytes::Of({4, 3, 3}) + "bob");
    EXPECT_EQ(find<TDask_RcvInvit>(), list);
    EXPECT_EQ(list->names, (std::vector<std::string>{"ann", "bob"}));
    // The proposal: asked once; a second proposal while it is open is dropped.
    Run(174, bytes::Of({5}) + I32(Spouse));
    auto* ask = find<TDask_AskMarry>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->proposerId, Spouse);
    EXPECT_EQ(GbkToUtf8(ask->question), "me，你愿意和amy白头偕老，不离不弃，携手共渡一辈子吗？");
    Run(174, bytes::Of({5}) + I32(Other));
    EXPECT_EQ(find<TDask_AskMarry>(), ask);
    EXPECT_EQ(ask->proposerId, Spouse);
}

// ---- type 185 ----

TEST_F(Kin, Type185RoutesCartCodesWholeAndTheRestWithoutTheSubCode) {
    // Without the vehicles on this map the cart codes pass by; with them, a vehicle list read from the
    // sub-code on (id 5, state 1) that lacks its count byte ends the message.
    const std::string cutList = bytes::Of({1, 5, 0, 1});
    EXPECT_TRUE(Run(185, cutList));
    {
        Made<TDask_CartManager> carts{cartfile::CartTables{}};
        EXPECT_FALSE(Run(185, cutList));
    }

    // 12 reaches the teach list with the payload only: one whole entry, no stray sub-code.
    Made<TQuen_KFManager> kf;
    Run(185, bytes::Of({12}) + U16(1201) + U16(7));
    ASSERT_EQ(kf->ownTeachList.size(), 1u);
    EXPECT_EQ(kf->ownTeachList[0].art, 1201);
    EXPECT_EQ(kf->ownTeachList[0].level, 7);
    EXPECT_TRUE(kf->teachChanged);
    // Memory points and the safe box are not handled yet; 49 and above are dropped.
    EXPECT_TRUE(Run(185, bytes::Of({31, 1, 2})));
    EXPECT_TRUE(Run(185, bytes::Of({60})));
}

TEST_F(Kin, ExpelledApprenticeKeepsFourFifthsRounded) {
    Made<Tzor_FactionManager> sects;
    players->GetPlayer(players->IndexOfId(Own))->sectId = 12;
    role->masterId = 33;
    role->masterState = 4;
    const int64_t levels[] = {15, 13, 5, 0, 1};
    for (size_t g = 0; g < std::size(levels); ++g) role->StoreAttr(100 + 2 * static_cast<int32_t>(g), levels[g]);
    role->skills[0] = {0, 15, 0, 1201};
    sects->pending = 1;  // the sect keeps what was learnt
    Run(185, bytes::Of({19}));
    EXPECT_EQ(role->Attr(100), 15);
    EXPECT_EQ(role->masterId, 0);
    EXPECT_EQ(notes.texts.back(), "你的师父已经把你开除了");
    sects->pending = 0;
    Run(185, bytes::Of({19}));
    const int64_t expected[] = {12, 10, 4, 0, 1};
    for (size_t g = 0; g < std::size(expected); ++g) EXPECT_EQ(role->Attr(100 + 2 * static_cast<int32_t>(g)), expected[g]) << g;
    EXPECT_EQ(role->skills[0].level, 12);
    EXPECT_EQ(role->masterState, 0);
}

TEST_F(Kin, ApprenticeTablesStopAtTheirSizes) {
    Made<TQuen_KFManager> kf;
    // Teach list: 65 arts fit, a 66th is dropped.
    std::string teach = bytes::Of({12});
    for (int i = 0; i < 65; ++i) teach += U16(static_cast<uint16_t>(1000 + i)) + U16(1);
    EXPECT_TRUE(Run(185, teach));
    EXPECT_TRUE(Run(185, teach + U16(2000) + U16(1)));
    EXPECT_EQ(kf->ownTeachList.size(), 65u);
    EXPECT_EQ(kf->ownTeachList.back().art, 1064);
    // Art limits: 16 slots; a 17th is dropped.
    std::string limits = bytes::Of({27});
    for (int i = 0; i < 16; ++i) limits += U16(static_cast<uint16_t>(10001 + i)) + "\x05";
    EXPECT_TRUE(Run(185, limits));
    EXPECT_EQ(kf->artLimits[15].art, 10016);
    EXPECT_TRUE(Run(185, limits + U16(1) + "\x01"));
    EXPECT_EQ(kf->artLimits[15].art, 10016);
    // Learning conditions: with every slot taken the conditions have nowhere to go and are dropped.
    for (size_t i = 0; i < kf->learnConditions.size(); ++i) kf->learnConditions[i].art = static_cast<uint16_t>(500 + i);
    EXPECT_TRUE(Run(185, bytes::Of({24}) + U16(999) + "\x03" + I32(42)));
    EXPECT_EQ(kf->learnConditions[0].art, 500);
    EXPECT_EQ(kf->learnConditions[0].values[3], 0);
    // A pair naming an index past the 26 conditions is dropped; the others are kept.
    kf->learnConditions[2].art = 0;
    EXPECT_TRUE(Run(185, bytes::Of({24}) + U16(999) + "\x1a" + I32(1) + "\x01" + I32(-1)));
    EXPECT_EQ(kf->learnConditions[2].art, 999);
    EXPECT_EQ(kf->learnConditions[2].values[1], -1);
    // Apprentices: 100 entries, names cut to 16 bytes.
    std::string list = bytes::Of({26});
    for (int i = 0; i < 100; ++i) list += I32(i + 1) + "\x14" + std::string(20, 'n');
    EXPECT_TRUE(Run(185, list));
    EXPECT_EQ(role->apprentices[99], 100);
    EXPECT_EQ(role->apprenticeNames[0], std::string(16, 'n'));
    EXPECT_FALSE(Run(185, list + I32(101) + "\x01" + "x"));
    // Sect features: bytes less 100, at most 10.
    EXPECT_TRUE(Run(185, bytes::Of({28, 100, 105})));
    EXPECT_EQ(TheApprenticeState().features[0], 0);
    EXPECT_EQ(TheApprenticeState().features[1], 5);
    EXPECT_FALSE(Run(185, bytes::Of({28}) + std::string(11, 'd')));
    // Result codes outside the table show nothing.
    notes.texts.clear();
    Run(185, bytes::Of({13, 6}));
    EXPECT_TRUE(notes.texts.empty());
}

TEST_F(Kin, SectMemberFilterLeavesOutLimitedArtsWhileLearning) {
    Made<TQuen_KFManager> kf;
    Made<Tzor_FactionManager> sects;
    Made<Tzor_CommandForm> panel;
    players->GetPlayer(players->IndexOfId(Own))->sectId = 12;
    sects->pending = 1;
    kf->artLimits[0] = {10001, 32};
    kf->artLimits[1] = {10002, 31};
    panel->learning.studying = true;
    role->masterName = "mentor";
    Run(185, bytes::Of({12}) + U16(10001) + U16(3) + U16(10002) + U16(4));
    ASSERT_EQ(kf->teachList.size(), 1u);
    EXPECT_EQ(kf->teachList[0].art, 10002);
    // The learning window opens on what is left, with the master's name.
    const auto* window = find<TDask_StudyWugon>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->offeredIds, std::vector<int32_t>{10002});
    EXPECT_EQ(window->teacherName, "mentor");
}

TEST_F(Kin, AntiPoisonNoticesOnlyOnChange) {
    Run(185, bytes::Of({45, 3, 1}));
    Run(185, bytes::Of({45, 3, 1}));
    EXPECT_EQ(notes.texts, std::vector<std::string>{"抗物品毒药效状态"});
    EXPECT_EQ(GbkToUtf8(role->itemPoisonText), "抗3等级物品毒");
    Run(185, bytes::Of({45, 0, 2}));
    EXPECT_EQ(notes.texts.size(), 1u);
    Run(185, bytes::Of({45, 3, 2}));
    EXPECT_EQ(notes.texts.back(), "抗物品毒药效结束");
    EXPECT_TRUE(role->itemPoisonText.empty());
    Run(185, bytes::Of({47}) + I32(Spouse) + "\x03");
    EXPECT_EQ(notes.texts.back(), "amy不是见习生");
}

// ---- headquarters ----

TEST_F(Kin, BidResultsNameTheSite) {
    std::string bid;
    bytes::PutI64(bid, 150000);
    Run(180, bytes::Of({2, 6, 2}) + bid);
    EXPECT_EQ(notes.texts.back(), "竞标「光明顶」失败，目前最高标价：150000");
    Run(180, bytes::Of({2, 8, 1}) + bid);
    EXPECT_EQ(notes.texts.back(), "竞标「五毒城」成功，目前最高标价：150000");
    notes.texts.clear();
    EXPECT_FALSE(Run(180, bytes::Of({2, 9, 1}) + bid));
    EXPECT_FALSE(Run(180, bytes::Of({3, 0}) + bid));
    EXPECT_TRUE(notes.texts.empty());
    EXPECT_FALSE(Run(180, ""));

    // The bids open the society slice's list window; an open list is not refreshed.
    SocietyServicesSlot().Install(&TheSocietySlice());
    EXPECT_FALSE(Run(180, bytes::Of({1, 2, 3}) + "abc" + bid + "\x02" + "xy"));  // the second entry is cut
    EXPECT_EQ(find<TDask_OrgCompetePrice>(), nullptr);
    Run(180, bytes::Of({1, 2, 3}) + "abc" + bid);
    const TDask_OrgCompetePrice& list = the<TDask_OrgCompetePrice>();
    EXPECT_EQ(list.column1, std::vector<std::string>{"1_abc"});
    EXPECT_EQ(list.column2, std::vector<std::string>{"150000"});
    Run(180, bytes::Of({1, 2, 3}) + "xyz" + bid);
    EXPECT_EQ(list.column1, std::vector<std::string>{"1_abc"});
}

TEST_F(Kin, StockAndBoxesInsideTheHeadquartersBuildings) {
    Tzor_Man& own = *men->GetMan(men->AddMan(Own));
    own.mapNumber = 9608;
    // The stock window lists what is not hidden inside the buildings; another map's stock is not ours.
    Made<TVosk_KDraw> draw;
    Run(180, bytes::Of({7}) + U16(9608) + "\0\0\0\0"s + bytes::Of({12, 1, 0, 0, 0, 96, 2, 0, 3, 0}));
    TVosk_ZoneStoreForm& store = the<TVosk_ZoneStoreForm>();
    ASSERT_EQ(store.entries.size(), 1u);
    EXPECT_EQ(store.entries[0].kind, 96);
    EXPECT_EQ(store.entries[0].total, 2);
    EXPECT_EQ(store.entries[0].used, 3);
    store.visible = false;
    Run(180, bytes::Of({7}) + U16(9000) + "\0\0\0\0"s + bytes::Of({96, 5, 0, 0, 0}));
    EXPECT_FALSE(store.visible);
    EXPECT_EQ(store.entries[0].total, 2);

    // The box's entries go to the bank's withdrawal list; an empty box hides its window.
    Run(180, bytes::Of({10, 0, 1}) + U16(40001) + U16(0) + "\x05\x03");
    EXPECT_EQ(notes.texts.back(), "你无权使用此柜");
    ASSERT_NE(find<TQuen_BankReciveObjForm>(), nullptr);
    EXPECT_TRUE(find<TQuen_BankReciveObjForm>()->visible);
    EXPECT_EQ(the<TQuen_BankHandle>().EntryCount, 1);
    EXPECT_EQ(the<TQuen_BankHandle>().Entries[0].item, 40001);
    Run(180, bytes::Of({10, 0, 0}));
    windows->ProcessQueues();
    EXPECT_EQ(notes.texts.back(), "您没有任何物品");
    EXPECT_FALSE(find<TQuen_BankReciveObjForm>()->visible);
    EXPECT_EQ(the<TQuen_BankHandle>().EntryCount, 0);

    // Someone else lays out: named when known, the layout mode follows.
    scene->headquartersLayoutMode = 0;
    notes.texts.clear();
    Run(180, bytes::Of({5, 2}) + I32(Other));
    EXPECT_TRUE(notes.texts.empty());
    EXPECT_EQ(scene->headquartersLayoutMode, 0);
    Run(180, bytes::Of({5, 2}) + I32(Spouse));
    EXPECT_EQ(notes.texts.back(), "amy正在布置总坛");
    EXPECT_EQ(scene->headquartersLayoutMode, 6);
    Run(180, bytes::Of({5, 1, 'a', 3, 0}));
    EXPECT_EQ(scene->headquartersLayoutMode, 7);
}

// ---- children and pregnancy ----

TEST_F(Kin, BirthAndPregnancyMarks) {
    Tzor_Player& me = *players->GetPlayer(players->IndexOfId(Own));
    Tzor_Player& amy = *players->GetPlayer(players->IndexOfId(Spouse));
    me.pregnant = 1;
    role->dueTime = 46000.5;
    role->StoreAttr(67, Spouse);
    amy.pregnant = 1;
    Run(191, bytes::Of({61, 1}));
    EXPECT_EQ(notes.texts.back(), "恭喜你生了一个胖嘟嘟的儿子");
    EXPECT_EQ(role->dueTime, 0);
    EXPECT_EQ(me.pregnant, 0);
    EXPECT_EQ(amy.pregnant, 1);
    // Not carried by the own character: the spouse was the mother.
    Run(191, bytes::Of({61, 2}));
    EXPECT_EQ(notes.texts.back(), "恭喜你生了一个漂亮的女儿");
    EXPECT_EQ(amy.pregnant, 0);

    std::string due;
    bytes::PutLE(due, std::bit_cast<uint64_t>(45000.0), 8);
    bytes::PutLE(due, std::bit_cast<uint64_t>(45280.0), 8);
    Run(191, bytes::Of({95}) + due);
    EXPECT_EQ(role->pregnancyTime, 45000.0);
    EXPECT_EQ(role->dueTime, 45280.0);

    // Marks: the whole ids before a cut one are applied, then the message ends.
    EXPECT_FALSE(Run(191, bytes::Of({99}) + U16(3) + I32(Own) + I32(Spouse)));
    EXPECT_EQ(me.pregnant, 1);
    EXPECT_EQ(amy.pregnant, 1);
    EXPECT_TRUE(Run(191, bytes::Of({100}) + U16(1) + I32(Spouse)));
    EXPECT_EQ(amy.pregnant, 0);
    EXPECT_EQ(me.pregnant, 1);
}

TEST_F(Kin, ChildSettingsNoticesAndGivingAway) {
    Run(191, bytes::Of({69}));
    EXPECT_TRUE(notes.texts.empty());
    struct Case {
        std::string body;
        const char* text;
    };
    const Case cases[] = {{bytes::Of({103, 2}), "设定资源放置保险箱 完成"}, {bytes::Of({103, 0}), "设定资源放置小孩身上 完成"},
                          {bytes::Of({86}), "设定技能要保留的资源 完成"}, {bytes::Of({87}), "设定战斗时要捡的物品 完成"},
                          {bytes::Of({97}), "小孩空间或负重不足"}, {bytes::Of({102}), "输入密码或暗码错误"}};
    for (const Case& c : cases) {
        Run(191, c.body);
        EXPECT_EQ(notes.texts.back(), c.text);
    }
    notes.texts.clear();
    Run(191, bytes::Of({103, 3}));
    Run(191, bytes::Of({88}));
    EXPECT_TRUE(notes.texts.empty());

    Run(191, bytes::Of({66}) + I32(2500) + I32(9000));
    EXPECT_EQ(role->Attr(61), 2500);
    EXPECT_EQ(role->Money(), 9000u);
    EXPECT_EQ(role->Attr(69), 500);
    EXPECT_EQ(notes.texts.back(), "已成功将小孩送给系统");
    EXPECT_FALSE(Run(191, bytes::Of({66}) + I32(1) + I32(-5)));
}

TEST_F(Kin, ChildNameMustBeGiven) {
    Made<Tzor_TextInputForm> input;
    Run(191, bytes::Of({85, 0x34, 0x12}));
    ASSERT_NE(input->cancelButton, nullptr);
    EXPECT_FALSE(input->cancelButton->visible);
    input->prompt.clear();
    ConfirmChildName(true, "");
    EXPECT_EQ(notes.texts.back(), "请输入适当的名字");
    EXPECT_FALSE(input->cancelButton->visible);
    EXPECT_EQ(input->prompt, G("请为小孩取名"));  // asked again
    ConfirmChildName(true, "Lu lu");  // a blank is no part of a name
    EXPECT_TRUE(Sent().empty());
    ConfirmChildName(true, "Lulu");
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({164, 23, 0x34, 0x12}) + "Lulu"});
    EXPECT_TRUE(input->cancelButton->visible);
}

}  // namespace
