// The command panel's system commands that open other subsystems' windows: their refusals, the bytes
// they send, and which window each asks for.
#include <gtest/gtest.h>

#include <functional>

#include "../ui/ui_fixture.h"
#include "account/dask_form.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/zor_commandform_rules.h"
#include "hud/chat_options.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_system.h"
#include "hud/vosk_editmailform.h"
#include "ui/zor_edit.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "support/scripted_role_host.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "scene_pick.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/society_services.h"
#include "world/event_services.h"
#include "world/trade_services.h"
#include "world/zor_scene.h"

namespace {

// The other id is 7001, or 0x1B59, so it appears in the trade request below as the bytes 0x59,
// 0x1B, 0, 0. Changing it means changing those bytes too.
constexpr int32_t ScOwnId = 5000, ScOtherId = 7001;

// Takes ints so that values above 0x7F, such as 0xC1, can be listed without a narrowing error, and
// appends them one at a time so that zero bytes stay part of the string.
std::string ScWire(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

// Members are built in the order they stand in and destroyed in reverse. The link must come before
// the commute that takes its factory, and the commute before the view that refers to it.
struct SystemCommandWindows : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_NoteForm> notes;
    Made<Tzor_Role> role;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_CommandForm> form;
    Tzor_CommuteTestView view{*commute};
    ScriptedRoleHost host;
    std::array<uint8_t, ChatOptions::OptionCount> options{};
    Made<Tzor_Cursor> cursor;
    // The character id a test hands to scenepick::Click, and the picture number that call gives
    // back.
    int32_t picked = 0, pickPicture = 0;
    bool contest = false, onBoat = false, dropLocked = false;
    // The shared record of window openings: the three fake services and the recorded callbacks
    // append a name here, so one vector answers both which window opened and whether one did.
    std::vector<std::string> opened;
    // The trade slice's windows, as the door opens them.
    struct TradeWindows final : TradeServices {
        // Points at the fixture's record. It is null until the constructor sets it, which
        // therefore happens before the service is installed.
        std::vector<std::string>* opened = nullptr;
        void OpenAuctionHouse() override { opened->emplace_back("auction"); }
        void AskAuctionSearch(const std::string&) override { opened->emplace_back("auction search"); }
        void OpenItemMall() override { opened->emplace_back("mall"); }
        void OpenReceivedObjects() override { opened->emplace_back("received"); }
    } trade;
    struct SocietyWindows final : SocietyServices {
        std::vector<std::string>* opened = nullptr;
        void OpenSendInvitation() override { opened->emplace_back("invitation"); }
    } society;
    // The events slice's points prize window, as its door opens it.
    struct EventWindows final : EventServices {
        std::vector<std::string>* opened = nullptr;
        // The answer given to PointsPrizeOpen. With it true, command 8021 ends without opening the
        // window a second time.
        bool pointsPrizeUp = false;
        bool PointsPrizeOpen() override { return pointsPrizeUp; }
        void OpenPointsPrize() override { opened->emplace_back("points prize"); }
    } events;

    SystemCommandWindows() {
        trade.opened = &opened;
        TradeServicesSlot().Install(&trade);
        society.opened = &opened;
        SocietyServicesSlot().Install(&society);
        events.opened = &opened;
        EventServicesSlot().Install(&events);
        role->id = ScOwnId;
        men->ownId = ScOwnId;
        // Each id needs both a player record, which carries the name, and a man. The own id is
        // also set on the role and on the man manager, which hold it separately.
        for (int32_t id : {ScOwnId, ScOtherId}) {
            players->GetPlayer(players->AddPlayer(id))->name = id == ScOwnId ? "me" : "other";
            men->AddMan(id);
        }
        options.fill(1);
        // The chat options point at the fixture's array rather than a copy, so a switch a test
        // changes later is what the command reads.
        TheChatOptions().options = &options;
        // These callbacks read the fixture's flags when they are called, so a case only has to
        // flip a flag and need not install anything.
        host.contestRunning = [this] { return contest; };
        host.dropLocked = [this] { return dropLocked; };
        host.onBoat = [this] { return onBoat; };
        auto& w = TheSystemCommandServices();
        // A function that makes functions: each result keeps its own name pointer by value. The
        // names are string literals, so they outlive the callbacks.
        auto record = [this](const char* name) { return [this, name] { opened.emplace_back(name); }; };
        w.openItemExchange = record("exchange");
        w.openDailyGift = record("daily gift");
        w.openCardCollection = record("cards");
    }
    // The slots and the options pointer outlive the fixture, while the objects they point at are
    // its members and die right after this body. Left installed, they would dangle into the next
    // test.
    ~SystemCommandWindows() override {
        TradeServicesSlot().Install(nullptr);
        SocietyServicesSlot().Install(nullptr);
        EventServicesSlot().Install(nullptr);
        TheSystemCommandServices() = SystemCommandServices{};
        TheChatOptions().options = nullptr;
    }
    // Gives "" when there is no notice, which is how the case table writes a silent end. The text
    // is converted from GBK because the table's literals are UTF-8.
    std::string LastNotice() { return notes->notices.empty() ? "" : GbkToUtf8(notes->notices.back().text); }
};

TEST_F(SystemCommandWindows, RefusalsSendNothingAndOpenNothing) {
    struct Case {
        const char* what;
        int32_t command;
        // Runs after the reset and the new scene, and sets up just the state that causes the
        // refusal.
        std::function<void(SystemCommandWindows&)> set;
        // The row with items locked also sets the contest flag yet expects no notice, so it fixes
        // the order: the lock ends the command before the contest message can be given.
        const char* notice;  // "" for a silent end
    } cases[] = {
        {"auction in a contest", 8002, [](auto& f) { f.contest = true; }, "比赛中无法使用本指令"},
        {"auction on map 7110", 8002, [](auto&) { the<Tzor_SceneCtrl>().sceneNumber = 7110; }, "此地无法拍卖"},
        {"auction at sea", 8002, [](auto& f) { f.onBoat = true; }, "出海无法使用此指令"},
        {"trade with items locked", 8004, [](auto& f) { f.dropLocked = true; f.contest = true; }, ""},
        {"trade in a contest", 8004, [](auto& f) { f.contest = true; }, "比赛中无法使用本指令"},
        {"trade switched off", 8004, [](auto& f) { f.options[ChatOptions::SecureTrade] = 0; }, "请先打开安全交易开关"},
        {"invitation without one", 8014, [](auto&) {}, "身上没有喜帖"},
        {"auction search with 9999", 8017, [](auto& f) { f.role->SetAttribute(60, 9999); }, "钱不够"},
        {"points prize in hand-over", 8021, [](auto& f) { f.view.onSecondLink = true; }, ""},
        {"points prize already open", 8021,
         [](auto& f) { f.events.pointsPrizeUp = true; }, ""},
        {"coin exchange in hand-over", 8022, [](auto& f) { f.view.onSecondLink = true; }, ""},
        {"mall in hand-over", 8023, [](auto& f) { f.view.onSecondLink = true; }, ""},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps map 7110 from the second row out of the third. The role
        // is not renewed: attribute 60 stays at 9999 after the 8017 row, so a later row that
        // depends on it must set its own value.
        Made<Tzor_SceneCtrl> scene;
        contest = onBoat = dropLocked = false;
        view.onSecondLink = false;
        options.fill(1);
        events.pointsPrizeUp = false;
        notes->notices.clear();
        opened.clear();
        pickPicture = 0;
        c.set(*this);
        cmdrules::SystemCommandRule(*form, c.command);
        // A click after the refusal shows that the command left no pick waiting. A negative result
        // is folded into 0, so the check below accepts both.
        pickPicture = std::max(0, scenepick::Click(picked));
        EXPECT_EQ(LastNotice(), c.notice) << c.what;
        EXPECT_TRUE(opened.empty()) << c.what;
        EXPECT_EQ(pickPicture, 0) << c.what;
        EXPECT_TRUE(view.TakeOutgoing().empty()) << c.what;
    }
}

TEST_F(SystemCommandWindows, EachCommandOpensItsWindowOrSendsItsRequest) {
    Made<Tzor_SceneCtrl> scene;
    // The refusal test turns 9999 away and this amount passes, so together they pin the limit at
    // exactly 10000.
    role->SetAttribute(60, 10000);
    // The item command 8014 looks for; without it the command ends in the refusal tested above.
    role->AddItem(40386, 0, 0, 1);
    struct Case {
        int32_t command;
        std::string window;  // "" none
        std::string sent;    // "" nothing
    } cases[] = {
        {8002, "auction", ""},
        {8014, "invitation", ""},
        {8017, "auction search", ""},
        {8021, "points prize", ""},
        {8022, "", ScWire({0xC1, 0x06, 0x01})},  // the exchange list is asked for first
        {8023, "", ScWire({0xC1, 0x06, 0x02})},  // so is the mall's catalogue
        {8029, "exchange", ""},
        {8030, "daily gift", ""},
        {8031, "cards", ""},
        {8035, "received", ""},
    };
    for (const Case& c : cases) {
        opened.clear();
        cmdrules::SystemCommandRule(*form, c.command);
        EXPECT_EQ(opened.empty() ? "" : opened[0], c.window) << c.command;
        // Taking the messages also empties the list, so the 8023 row finds its own bytes at index
        // 0 although the 8022 row has just sent some.
        const auto sent = view.TakeOutgoing();
        EXPECT_EQ(sent.empty() ? "" : sent[0], c.sent) << c.command;
    }
    // The remaining points are a system line of the log, from nobody, with its links checked.
    role->points = 42;
    notes->chatLines.clear();
    cmdrules::SystemCommandRule(*form, 8011);
    ASSERT_FALSE(notes->chatLines.empty());  // the line wraps into display rows
    // rfind with position 0 matches only at the start, so this is a prefix test. The rest of the
    // line is not compared, since it may continue in later rows.
    EXPECT_EQ(GbkToUtf8(notes->chatLines[0].text).rfind("系统讯息: 剩下点数:42    可", 0), 0u);
    for (const auto& row : notes->chatLines) {
        EXPECT_EQ(row.kind, 12);
        EXPECT_EQ(row.senderId, -1);
    }
    EXPECT_TRUE(view.TakeOutgoing().empty());
    // Once the catalogue arrived the mall itself opens and nothing is asked again.
    role->syncInfo.catalogueReceived = 1;
    opened.clear();
    // The same command that sent a request in the table now opens the window; only the catalogue
    // flag has changed.
    cmdrules::SystemCommandRule(*form, 8023);
    EXPECT_EQ(opened, std::vector<std::string>{"mall"});
    EXPECT_TRUE(view.TakeOutgoing().empty());
}

TEST_F(SystemCommandWindows, SafeTradeAsksThePickedCharacterOnly) {
    Made<Tzor_SceneCtrl> scene;
    // A new character's options: the secure-trade switch on, the eighth channel switch off.
    options[ChatOptions::SecureTrade] = 1;
    // Off on purpose: the trade must depend on the SecureTrade switch and not on this one.
    options[8] = 0;
    struct Case {
        int32_t picked;
        // After 28, 1, 1 comes the picked id, low byte first: 7001 is 0x1B59, sent as 59 1B 00 00.
        std::string sent;
    } cases[] = {
        {ScOtherId, ScWire({28, 1, 1, 0x59, 0x1B, 0, 0})},
        {ScOwnId, ""},  // the own character is no partner
        {0, ""},        // an NPC or nothing under the pointer
    };
    for (const Case& c : cases) {
        picked = c.picked;
        // The command alone does not name a partner; the click that follows supplies the id and
        // completes the request.
        cmdrules::SystemCommandRule(*form, 8004);
        pickPicture = scenepick::Click(picked);
        // The result is 6 in all three rows, even where nothing is sent, so it shows that the pick
        // was active and not that a request went out.
        EXPECT_EQ(pickPicture, 6);
        const auto sent = view.TakeOutgoing();
        EXPECT_EQ(sent.empty() ? "" : sent[0], c.sent) << c.picked;
    }
}

TEST_F(SystemCommandWindows, AssistantTogglesAndTipsListTheirNumbersAndTitles) {
    // The assistant panel is asked for by name, in mode 1 (its help page).
    int32_t assistantMode = -1;
    // The callback holds a reference to a local variable, so it has to be unregistered before the
    // test returns. The start value -1 tells a call that never came from one with mode 1.
    TheSocialCommandServices().openWindow.Register("TForm3", [&](int32_t mode) { assistantMode = mode; });
    cmdrules::SystemCommandRule(*form, 8036);
    EXPECT_EQ(assistantMode, 1);
    TheSocialCommandServices().openWindow.Unregister("TForm3");

    Made<TDask_Form> list;
    // The second tip has an empty text and still counts as a line. The list is shared beyond this
    // test, hence the clear at the end.
    cmdrules::PanelTips() = {{"1", "first", "text"}, {"12", "second", ""}};
    cmdrules::SystemCommandRule(*form, 8032);
    EXPECT_TRUE(list->IsOpen());
    ASSERT_EQ(list->LineCount(), 2);
    EXPECT_EQ(list->LineText(1), TipListLine(cmdrules::PanelTips()[0]));
    EXPECT_EQ(list->mode, TDask_Form::ScrollMode);
    cmdrules::PanelTips().clear();
}

TEST_F(SystemCommandWindows, ServiceMailIsAddressedToTheServiceCentreOnly) {
    cmdrules::SystemCommandRule(*form, 8019);
    auto* mail = TVosk_EditMailForm::Find(MailKind::Players);
    ASSERT_NE(mail, nullptr);
    // Compared as GBK bytes, the form the edit field holds, unlike the notices, which are
    // converted first.
    EXPECT_EQ(mail->receiver->Text(), "客服中心"_gbk);
    EXPECT_FALSE(mail->receiver->editable);
    EXPECT_FALSE(mail->friendsButton->enabled);
    EXPECT_EQ(form->serviceMail, 1);
    mail->CloseWindow();
    manager->ProcessQueues();
}

}  // namespace
