// The command panel's social, service and organisation commands, the sect answers and the fireworks:
// the request bytes each command sends as one table, the organisation stamp, the diplomacy and sect
// name checks, the affection circle, porters, and the ten character fireworks.
#include "support/solid_glyphs.h"
#include <gtest/gtest.h>

#include <functional>

#include "../ui/ui_fixture.h"
#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "base/client_options.h"
#include "housing/housing_slice.h"
#include "housing/mirv_homehandle.h"
#include "games/windows/dask_casino.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "hud/fireworks.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_rules.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "player/pet_services.h"
#include "player/zor_role.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_edit.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "scene_pick.h"
#include "shell/zor_gameset.h"
#include "world/games_services.h"
#include "world/housing_services.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"
#include "world/trade_services.h"

namespace {

// Requests carry an id as four bytes, lowest first, so 7001 (0x1B59) shows up in the expected
// messages as 0x59, 0x1B, 0, 0.
constexpr int32_t SsOwnId = 5000, SsOtherId = 7001, SsOrgId = 12;

// Takes ints so that bytes above 127 can be written without a cast at each use. Pushing byte by
// byte also keeps zeros inside the message, which a string built from a plain literal would end
// at.
std::string SsWire(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

// Members are built in declaration order and destroyed in reverse, so the order here matters: link
// comes before commute, which takes its factory, and view comes after the commute it refers to. A
// member that needs another one must be added below it.
struct CommandSocial : ::testing::Test {
    fixtures::SolidGlyphsScope glyphs;  // text fireworks need lit dots to take a slot
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_NoteForm> notes;
    Made<Tzor_Role> role;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_OrgManager> orgs;
    Made<Tmirv_HighLevelSkill> skills;
    Made<Tmirv_homeHandle> home;
    Made<Tzor_MapCtrl> map;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_Cursor> cursor;
    Made<Tzor_TextInputForm> input;
    Made<Tzor_OKCancelForm> ask;
    Made<Tzor_CommandForm> form;
    Tzor_CommuteTestView view{*commute};
    int32_t picked = 0;
    Tzor_NPC npc;  // stands under the pointer when a case points at it
    // Shared log of the windows the commands open: the two doors and the openWindow hook append to
    // it. The number beside the name is the window's mode, or for the mercenary window the battle
    // flag as 0 or 1.
    std::vector<std::pair<std::string, int32_t>> opened;
    // The games slice's door: the hall command lands here.
    struct HallDoor final : NoGamesServices {
        std::vector<std::pair<std::string, int32_t>>* opened;
        explicit HallDoor(std::vector<std::pair<std::string, int32_t>>* o) : opened(o) {}
        void OpenHall(uint8_t mode) override { opened->emplace_back("hall", mode); }
    } games{&opened};
    // The pets slice's door: the mercenary command lands here.
    struct MercenaryDoor final : PetServices {
        std::vector<std::pair<std::string, int32_t>>* opened;
        explicit MercenaryDoor(std::vector<std::pair<std::string, int32_t>>* o) : opened(o) {}
        void OpenOwnMercenary(bool inBattle) override { opened->emplace_back("mercenary", inBattle); }
    } pets{&opened};

    CommandSocial() {
        // Starts far above the zero stamp on the next line. With 1,000,000 ms behind it, even the
        // five-second wait of the organisation rules has run out, so a test's first organisation
        // request is not held back by the clock.
        FrameTick = 1'000'000;
        form->lastOrgListRequest = 0;
        // The commands ask their questions through these two dialogs. They are registered hidden,
        // and the destructor takes them out of the manager again before they are destroyed.
        for (Tzor_Form* f : {static_cast<Tzor_Form*>(&*input), static_cast<Tzor_Form*>(&*ask)}) {
            manager->AddForm(f);
            f->SetVisible(false);
        }
        role->id = SsOwnId;
        men->ownId = SsOwnId;
        // The second character stands at an offset of (85, 40) from the own one, which is the
        // farthest corner the affection test accepts.
        AddCharacter(SsOwnId, "me", 0x01, 1000, 1000);
        AddCharacter(SsOtherId, "other", 0x81, 1085, 1040);
        map->SetMapSize(3000, 3000);
        // The house commands reach the housing controller through the slice's door, as the client installs it.
        HousingServicesSlot().Install(&TheHousingSlice());
        auto& h = TheSocialCommandServices();
        // The name arrives as a view, so it is copied into a string before it is logged; the text
        // behind the view need not outlive the call.
        h.openWindow = [this](std::string_view w, int32_t mode) { opened.emplace_back(std::string(w), mode); };
        GamesServicesSlot().Install(&games);
        PetServicesSlot().Install(&pets);
        // the own organisation: the own character leads it
        Tzor_Organization* org = orgs->GetOrg(orgs->AddOrg(SsOrgId));
        org->name = "青龙会"_gbk;
        // Slot 0 is the leader's. Cases that need an ordinary member write another id into it,
        // while the own character still belongs to the organisation through the role and the
        // player record.
        org->memberIds[0] = SsOwnId;
        org->memberIds[1] = SsOtherId;
        // Membership is stored twice, in the role and in the own player record, and the commands
        // do not all read the same one. Both are set here, so a case that wants them to disagree
        // clears just one.
        role->SetOrganizationId(SsOrgId);
        OwnRecord().orgId = SsOrgId;
    }
    // The own player record, which names the organisation the commands count as the own.
    Tzor_Player& OwnRecord() { return *players->GetPlayer(players->IndexOfId(SsOwnId)); }
    ~CommandSocial() override {
        // The slots and services outlive the fixture, while the doors, the hook's captured this
        // and the NPC under the pointer belong to it. The destructor body runs before the members
        // are destroyed, so everything pointing into the fixture is cleared here. A new door or
        // hook needs its own reset.
        HousingServicesSlot().Install(nullptr);
        manager->SetUnderPointer(nullptr);
        for (Tzor_Form* f : {static_cast<Tzor_Form*>(&*input), static_cast<Tzor_Form*>(&*ask)}) manager->RemoveForm(f);
        TheSocialCommandServices() = SocialCommandServices{};
        GamesServicesSlot().Install(nullptr);
        PetServicesSlot().Install(nullptr);
        TheCharacterFireworks().Clear();
    }
    // A character is two objects under one id: the player record holds the name, figure, sect and
    // organisation, the man holds the position, map and companion. Both are created, because the
    // commands look at one or the other.
    void AddCharacter(int32_t id, const char* name, uint8_t figure, int32_t x, int32_t y) {
        Tzor_Player* p = players->GetPlayer(players->AddPlayer(id));
        p->name = name;
        p->figure = figure;
        Tzor_Man* m = men->GetMan(men->AddMan(id));
        m->x = x;
        m->y = y;
    }
    // Everything queued since the last call; a pick a command armed is first finished by a click on the
    // scene on `picked` (0: on whatever is under the pointer).
    std::vector<std::string> Sent() {
        // The click must come before the queue is read. A command that arms a pick sends its
        // request when the target is clicked, so reading first would miss it. Tests that expect
        // silence thereby also show that no pick was left armed to send something.
        scenepick::Click(picked);
        return view.TakeOutgoing();
    }
    // An NPC of `kind` with sect byte `sect` under the pointer, for the begging and alms picks.
    void PointAtNpc(uint16_t kind, uint8_t sect) {
        // The kind is what goes on the wire: 1234 is 0x04D2 and is expected as 0xD2, 0x04, 0, 0.
        npc.FKind = kind;
        npc.FNumber = 3;  // the scene's own number, which the picks must not send
        npc.data.FTag = sect;
        manager->SetUnderPointer(&npc);
    }
    // The on-line time the server reports, as the online record's first word.
    void SetOnlineKe(uint32_t ke) {
        // The word is stored lowest byte first, so 9600 (0x2580) becomes 0x80, 0x25, 0, 0. The
        // deposing cases put the 200-hour limit between 9599 and 9600, which makes 48 units to the
        // hour.
        for (size_t i = 0; i < 4; ++i) role->onlineRecord[i] = static_cast<uint8_t>(ke >> (8 * i));
    }
    // Notices are held in GBK and converted here, so they can be compared with the UTF-8 literals
    // of this file. No notice reads as an empty string, the same value the tables use for "none".
    std::string LastNotice() { return notes->notices.empty() ? "" : GbkToUtf8(notes->notices.back().text); }
    // Types into the one input dialog the questions share and confirms it. The command that asks
    // must have run just before, because it decides what OK does with the text.
    void Answer(const std::string& text) {
        input->editor->SetText(text);
        input->OK();
    }
};

// One table covers both success and refusal. A refused command is expected to leave the queue
// empty, so a case with no bytes and no notice checks that the command is silent.
TEST_F(CommandSocial, EachCommandSendsItsRequestBytes) {
    struct Case {
        const char* name;
        int32_t command;
        std::function<void()> setup;
        // The whole queue is compared, in order. Commands that send two messages, such as 5002
        // with 36/5/2 followed by 81/3, fail if the order changes or an extra message slips in.
        std::vector<std::string> sent;
        const char* notice;  // UTF-8, "" none
    };
    // Several cases sit on both sides of a limit: a page boy needs 1000 money and 999 is refused,
    // and 27 nomination points are reported as 3 short, so founding needs 30. The store case sends
    // its map number low byte first: 9601 is 0x2581, hence 0x81, 0x25. Deposing at 9600 passes the
    // time check but sends nothing yet; the bytes come with the confirmation.
    const std::vector<Case> cases = {
        {"beg", 2015, [this] { role->SetSect(26); PointAtNpc(1234, 0); }, {SsWire({143, 0xD2, 0x04, 0, 0})}, ""},
        {"beg outside the beggars", 2015, [this] { role->SetSect(3); PointAtNpc(1234, 0); }, {}, "非丐帮"},
        {"beg an event NPC", 2015, [this] { role->SetSect(26); PointAtNpc(40001, 0); }, {}, ""},
        {"alms", 2020, [this] { role->SetSect(10); PointAtNpc(77, 5); }, {SsWire({154, 77, 0, 0, 0})}, ""},
        {"alms from a monk", 2020, [this] { role->SetSect(10); PointAtNpc(77, 12); }, {}, "你找错对象了"},
        {"alms tired", 2020, [this] { role->SetSect(10); role->StoreAttr(21, 100); role->StoreAttr(22, 19); }, {}, "精不足"},
        {"alms spiritless", 2020, [this] { role->SetSect(10); role->StoreAttr(25, 100); role->StoreAttr(26, 19); }, {}, "神不足"},
        {"pet status", 2017,
         [this] {
             // This case sets both the companion on the figure and the pet number in the role. The
             // pet trade case further down sets the companion alone and gets past the companion
             // check to the switch.
             men->OwnCharacter()->SetPet(1, "");
             role->currentPet = 1;
         },
         {SsWire({151, 25})}, ""},
        {"pet status without companion", 2017, [] {}, {}, "目前无Q宝跟随,无法使用此指令"},
        {"pet trade without companion", 2018, [] {}, {}, "目前无Q宝跟随,无法使用此指令"},
        {"pet trade with the switch off", 2018, [this] { men->OwnCharacter()->SetPet(1, ""); }, {}, "请先打开Q宝交易开关"},
        {"mercenary", 2019, [this] { role->currentMercenary = 1; }, {SsWire({151, 26})}, ""},
        {"house tax", 2023, [] {}, {SsWire({158, 24})}, ""},
        {"reject list", 2025, [] {}, {SsWire({163, 3})}, ""},
        {"affection", 2027, [] {}, {SsWire({163, 13})}, ""},
        {"affection at the edge", 2027, [this] { men->OwnCharacter()->x = 149; }, {}, "此位置不行"},
        {"servant for a merchant", 2033, [this] { players->GetPlayer(players->IndexOfId(SsOwnId))->figure = 140; },
         {SsWire({158, 52})}, "已经成功雇用仆人了"},
        {"porter", 2033, [] {}, {SsWire({158, 37})}, ""},
        {"page boy", 2036, [this] { role->StoreAttr(60, 1000); }, {SsWire({158, 55, 1})}, ""},
        {"page boy too poor", 2036, [this] { role->StoreAttr(60, 999); }, {}, "金钱不足 无法雇用书僮"},
        {"page boy dismissed", 2037, [this] { role->pageBoyHired = true; }, {SsWire({158, 55, 2})}, ""},
        {"page boy not hired", 2037, [] {}, {}, ""},
        {"found with too few points", 5001,
         [this] { orgs->GetOrg(0)->memberIds[0] = 1; role->StoreAttr(61, 150); role->nominationPoints = 27; }, {}, "举荐值尚少3"},
        {"rules", 5002, [] {}, {SsWire({36, 5, 2}), SsWire({81, 3})}, ""},
        {"rules below the leader", 5002, [this] { orgs->GetOrg(0)->memberIds[0] = 1; }, {}, "第一位阶才能订立"},
        {"leave as leader", 5016, [] {}, {}, "帮主不能脱离组织"},
        {"leave", 5016, [this] { orgs->GetOrg(0)->memberIds[0] = 1; }, {SsWire({81, 1})}, ""},
        {"depose before 200 hours", 5017, [this] { orgs->GetOrg(0)->memberIds[0] = 1; SetOnlineKe(9599); }, {},
         "上线时间未满200小时..."},
        {"depose", 5017, [this] { orgs->GetOrg(0)->memberIds[0] = 1; SetOnlineKe(9600); }, {}, ""},
        {"cancel deposing", 5018, [this] { orgs->GetOrg(0)->memberIds[0] = 1; }, {SsWire({82, 2})}, ""},
        {"online members", 5019, [] {}, {SsWire({81, 4})}, ""},
        {"member list", 5020, [] {}, {SsWire({79, 7})}, ""},
        {"member list without organisation", 5020, [this] { OwnRecord().orgId = 0; }, {},
         "你不属于任何组织,无法使用此功能"},
        // Membership is the player record's; leaving asks the role.
        {"online members with the role's organisation only", 5019, [this] { OwnRecord().orgId = 0; }, {}, "你未加入组织"},
        {"leave with the record's organisation only", 5016,
         [this] { orgs->GetOrg(0)->memberIds[0] = 1; role->SetOrganizationId(0); }, {}, "你未加入组织"},
        {"leave with the role's organisation only", 5016,
         [this] { orgs->GetOrg(0)->memberIds[0] = 1; OwnRecord().orgId = 0; }, {SsWire({81, 1})}, ""},
        {"officers", 5021, [] {}, {SsWire({36, 5, 1}), SsWire({81, 2})}, ""},
        {"news", 5022, [] {}, {SsWire({140})}, ""},
        {"donate goods", 5023, [] {}, {SsWire({147, 1})}, ""},
        {"headquarters store", 5025, [this] { men->OwnCharacter()->mapNumber = 9601; }, {SsWire({147, 6, 0x81, 0x25})}, ""},
        {"sea base store", 5025, [this] { men->OwnCharacter()->mapNumber = 2885; }, {SsWire({166, 6})}, ""},
        {"store outside", 5025, [] {}, {}, "在总坛内才能查询"},
    };
    for (const auto& c : cases) {
        // The cases share one fixture, so the state the setups change most is put back before each
        // of them. The reset has to come before setup(), or it would wipe out what the case has
        // just arranged.
        role->SetSect(0);
        role->SetOrganizationId(SsOrgId);
        OwnRecord().orgId = SsOrgId;
        // Makes the own character leader again, after cases that put id 1 into the slot to test an
        // ordinary member.
        orgs->GetOrg(0)->memberIds[0] = SsOwnId;
        // 21, 22, 25 and 26 are the two pairs the alms cases test, 60 is the money. All at zero
        // still lets the plain alms case through, while 100 against 19 in either pair is refused.
        for (int32_t code : {21, 22, 25, 26, 60}) role->StoreAttr(code, 0);
        role->currentPet = role->currentMercenary = 0;
        role->pageBoyHired = false;
        SetOnlineKe(0);
        *skills = Tmirv_HighLevelSkill{};
        // The figure decides between porter and servant: with 1 the hire command sends 158/37,
        // with the merchant's 140 it sends 158/52. Without this reset the porter case would hire a
        // servant.
        players->GetPlayer(players->IndexOfId(SsOwnId))->figure = 1;
        men->OwnCharacter()->x = 1000;
        men->OwnCharacter()->mapNumber = 100;
        men->OwnCharacter()->RemovePet();
        manager->SetUnderPointer(nullptr);
        notes->notices.clear();
        // The step must exceed the longest wait among the commands, the 5000 ms that 5002 asks for
        // since the last organisation request.
        FrameTick += 5100;  // a fresh quota and organisation stamp
        c.setup();
        // The result says that the command number was handled, not that anything was sent: it is
        // true for the refused cases as well.
        EXPECT_TRUE(form->RunCommandRule(c.command)) << c.name;
        // Sent() has to run before the notice is read, since its click completes a pending pick
        // and a complaint about the picked target can appear only then.
        EXPECT_EQ(Sent(), c.sent) << c.name;
        EXPECT_EQ(LastNotice(), c.notice) << c.name;
    }
}

// The pet-trade command reads the options' pet-trade switch: off (or no options object) it refuses,
// on it arms the pick that asks the clicked player.
TEST_F(CommandSocial, PetTradeAsksThePickedPlayerOnlyWithTheOptionsSwitchOn) {
    men->OwnCharacter()->SetPet(1, "");
    // The click inside Sent() lands on the other player from the first round on. An empty queue
    // therefore means that no pick was armed, not that nobody was clicked.
    picked = SsOtherId;
    EXPECT_TRUE(form->RunCommandRule(2018));
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    EXPECT_EQ(LastNotice(), "请先打开Q宝交易开关");
    // The options object is created only now, so the checks above cover the case where none
    // exists. It is refused with the same notice as a switch that is off.
    Made<Tzor_GameSet> options;
    for (uint8_t value : {0, 1}) {
        options->SetOption(PetTradeSwitchOption, value);
        notes->notices.clear();
        FrameTick += 5100;
        EXPECT_TRUE(form->RunCommandRule(2018));
        // With the switch on, the request is 151/21 followed by the id of the clicked player, 7001
        // as 0x59, 0x1B, 0, 0.
        EXPECT_EQ(Sent(), value ? std::vector<std::string>{SsWire({151, 21, 0x59, 0x1B, 0, 0})} : std::vector<std::string>{})
            << int(value);
        EXPECT_EQ(LastNotice(), value ? "" : "请先打开Q宝交易开关") << int(value);
    }
}

// On a battle scene the mercenary window opens on its battle list and no porter can be hired.
TEST_F(CommandSocial, TheMercenaryWindowAndThePorterFollowTheBattleScene) {
    Made<Tzor_SceneCtrl> scene;
    role->currentMercenary = 1;
    // Scene kind 2 is the battle scene here and 0 an ordinary one. The mercenary request 151/26
    // goes out in both; the scene changes just the flag handed to the window.
    for (uint8_t kind : {0, 2}) {
        scene->sceneKind = kind;
        // Cleared in each round, so that the size check below counts the windows of this round
        // alone.
        opened.clear();
        notes->notices.clear();
        FrameTick += 5100;
        form->RunCommandRule(2019);
        ASSERT_EQ(opened.size(), 1u) << int{kind};
        EXPECT_EQ(opened[0], (std::pair<std::string, int32_t>{"mercenary", kind == 2 ? 1 : 0}));
        EXPECT_EQ(Sent(), (std::vector<std::string>{SsWire({151, 26})}));
        // A second step separates the porter from the mercenary command, and the skills are then
        // reset so that a porter hired in the first round cannot cause the refusal in the second.
        FrameTick += 5100;
        *skills = Tmirv_HighLevelSkill{};
        form->RunCommandRule(2033);
        EXPECT_EQ(LastNotice(), kind == 2 ? "目前状态无法使用" : "") << int{kind};
        EXPECT_EQ(Sent(), kind == 2 ? std::vector<std::string>{} : std::vector<std::string>{SsWire({158, 37})}) << int{kind};
    }
}

// RunCommand takes a position on the panel and translates it, while RunCommandRule takes the
// command itself. The numbers overlap: 2030 is a position here and leads to command 2023, so
// passing one kind to the other method would run a different command.
TEST_F(CommandSocial, PanelPositionsReachTheRulesThroughTheTabTable) {
    // position 2030 is house tax (2023), 2029 home status (2022)
    form->RunCommand(2030);
    EXPECT_EQ(Sent(), (std::vector<std::string>{SsWire({158, 24})}));
    // The tax command does more than send its request: it also marks the home as waiting for the
    // answer.
    EXPECT_TRUE(home->taxRequested);
    home->ownerId = SsOwnId;
    men->OwnCharacter()->mapNumber = 23001;
    FrameTick += 1100;
    form->RunCommand(2029);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "Tmirv_homeAttForm");
    // position 2021 is the board-game hall (2024): refused in a team, else its kind choice opens (mode 1)
    Made<Tzor_PartyManager> parties;
    parties->GetParty(parties->AddParty(4))->SetLeaderAndName(SsOtherId, "t");
    Tzor_Player& own = *players->GetPlayer(players->IndexOfId(SsOwnId));
    // Written straight into the own record, without joining through the party's member list. The
    // removal below must still clear it, so the directory has to go by the party id in the
    // records.
    own.partyId = 4;
    FrameTick += 1100;
    form->RunCommand(2021);
    EXPECT_EQ(LastNotice(), "组队中 无法进入小游戏");
    // Still one window from the home status before, so the refusal did not open the hall as well.
    EXPECT_EQ(opened.size(), 1u);
    parties->RemoveParty(4);  // the team broke up: the directory clears its members' party
    EXPECT_EQ(own.partyId, 0);
    FrameTick += 1100;
    form->RunCommand(2021);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], (std::pair<std::string, int32_t>{"hall", 1}));
}

TEST_F(CommandSocial, OrganisationListRequestsShareOneStamp) {
    form->RunCommandRule(5019);
    EXPECT_EQ(Sent().size(), 1u);
    // Measured from 5019, 999 ms is too early and 1000 ms is enough. The two silent tries do not
    // renew the stamp: if they did, the 5022 one millisecond later would be held back too.
    FrameTick += 999;
    form->RunCommandRule(5021);  // within a second of 5019: silent
    form->RunCommandRule(5022);
    EXPECT_TRUE(Sent().empty());
    FrameTick += 1;
    form->RunCommandRule(5022);
    EXPECT_EQ(Sent(), (std::vector<std::string>{SsWire({140})}));
    // The wait for 5002 counts from the 5022 just sent, because all these commands share the
    // stamp: 4999 ms later it is silent, at 5000 ms it sends its two messages.
    FrameTick += 4999;
    form->RunCommandRule(5002);  // rules need five seconds
    EXPECT_TRUE(Sent().empty());
    FrameTick += 1;
    form->RunCommandRule(5002);
    EXPECT_EQ(Sent().size(), 2u);
    // a window of the list makes its request silent whatever the time
    TheSocialCommandServices().windowExists = [](std::string_view w) { return w == "Tzor_OrgManOnLine"; };
    // Ten seconds is beyond both waits, so the silence that follows can come only from the window
    // hook.
    FrameTick += 10000;
    form->RunCommandRule(5019);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CommandSocial, DiplomacyNamesAreComparedTrimmedAndSentAsTyped) {
    const std::string own = "青龙会"_gbk;
    form->RunCommandRule(5004);
    // The spaces around the own name are dropped for the comparison, so padding does not get past
    // the check against declaring war on oneself.
    Answer("  " + own + " ");
    EXPECT_EQ(LastNotice(), "不能跟自己宣战");
    EXPECT_TRUE(Sent().empty());
    form->RunCommandRule(5006);
    // An answer of nothing but spaces is empty after trimming and counts as blank.
    Answer("   ");
    EXPECT_EQ(LastNotice(), "组织名字不能空白");
    FrameTick += 1100;
    form->RunCommandRule(5005);
    Answer(" abc ");
    // Trimming serves the checks alone: the name follows 136/2 with its leading and trailing space
    // still there.
    EXPECT_EQ(Sent(), (std::vector<std::string>{SsWire({136, 2, ' ', 'a', 'b', 'c', ' '})}));
    notes->notices.clear();
    form->ProposeAlliance(true, own);
    EXPECT_EQ(LastNotice(), "不能跟自己挡幅");
    notes->notices.clear();
    // Breaking an alliance with the own organisation is dropped without a notice, unlike war and
    // alliance proposals. The notices are cleared before the call so that this silence can be
    // seen.
    form->BreakAlliance(true, " " + own);
    EXPECT_EQ(LastNotice(), "");
    EXPECT_TRUE(Sent().empty());
    form->BreakAlliance(true, "xyz");
    EXPECT_EQ(Sent(), (std::vector<std::string>{SsWire({136, 5, 'x', 'y', 'z'})}));
}

// The hand-over, the recruit and the money questions go through the organisation's checks: the own
// name, a player not on line and a recruit of another organisation are refused before anything is sent.
TEST_F(CommandSocial, OrganisationQuestionsCheckTheAnswerBeforeSending) {
    struct Case {
        const char* name;
        int32_t command;
        const char* answer;
        // Organisation id written into the other player's record before the command runs; 0 means
        // that the player belongs to none and may be recruited.
        int32_t otherOrg;
        std::vector<std::string> sent;
        const char* notice;  // UTF-8, "" none
    };
    // The amounts need two bytes, to show the order on the wire: 300 is 0x012C and is sent as
    // 0x2C, 0x01, 0, 0. Withdrawing and donating share message 73 and differ in its second byte, 1
    // or 2. "ghost" has no player record, which is what counts as not on line.
    const Case cases[] = {
        {"hand over to oneself", 5003, "me", 0, {}, "你已经是帮主了"},
        {"hand over to one not on line", 5003, "ghost", 0, {}, "此人目前不在线上"},
        {"hand over", 5003, "other", 0, {SsWire({71, 0x59, 0x1B, 0, 0})}, ""},
        {"recruit one not on line", 5013, "ghost", 0, {}, "此人目前不在线上"},
        {"recruit a member of another organisation", 5013, "other", 3, {}, "此人已被招收"},
        {"recruit", 5013, "other", 0, {SsWire({78, 0x59, 0x1B, 0, 0})}, "招收讯息已送出"},
        {"withdraw", 5010, "300", 0, {SsWire({73, 1, 0x2C, 0x01, 0, 0})}, ""},
        {"donate nothing", 5015, "0", 0, {}, ""},
        {"donate", 5015, "301", 0, {SsWire({73, 2, 0x2D, 0x01, 0, 0})}, ""},
    };
    for (const Case& c : cases) {
        FrameTick += 1100;
        notes->notices.clear();
        players->GetPlayer(players->IndexOfId(SsOtherId))->orgId = c.otherOrg;
        form->RunCommandRule(c.command);
        Answer(c.answer);
        EXPECT_EQ(Sent(), c.sent) << c.name;
        EXPECT_EQ(LastNotice(), c.notice) << c.name;
    }
}

TEST_F(CommandSocial, OrganisationAnswersWaitForTheRequestQuota) {
    // Seven declarations in the same tick exceed the quota by two. The surplus is dropped, not
    // kept for later: after the window has passed, the final check finds just the two
    // confirmations.
    for (int i = 0; i < 7; ++i) form->DeclareWar(true, "abc");
    EXPECT_EQ(Sent().size(), 5u);  // five in any second
    FrameTick += 1001;
    form->ConfirmDepose(true);
    // A declined confirmation sends nothing, so the single 84 in the result belongs to the call
    // with true.
    form->ConfirmMailAll(false);
    form->ConfirmMailAll(true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{SsWire({82, 1}), SsWire({84})}));
}

TEST_F(CommandSocial, SectAnswersCheckTheNameBeforeSending) {
    role->SetSect(0);  // the own player record's sect is the one compared
    // Both records get the same sect, so the checks below get past the sect comparison until the
    // succession part changes one of them on purpose.
    players->GetPlayer(players->IndexOfId(SsOwnId))->sectId = 30;
    players->GetPlayer(players->IndexOfId(SsOtherId))->sectId = 30;
    // warning someone not on line goes out unchecked, cut to 16 bytes
    form->WarnSectMember(true, "abcdefghijklmnopqrst");
    // Twenty letters go in and sixteen come out, ending at "p". The name follows the two command
    // bytes with no length and no terminator.
    EXPECT_EQ(Sent(), (std::vector<std::string>{SsWire({161, 26}) + "abcdefghijklmnop"}));
    form->WarnSectMember(true, "me");
    EXPECT_EQ(LastNotice(), "掌门不能警告自己");
    role->masterId = SsOtherId;
    form->WarnSectMember(true, "other");
    EXPECT_EQ(LastNotice(), "不能警告自己的师父");
    EXPECT_TRUE(Sent().empty());
    // the title: 8 characters for the title question, 16 again after it, also on Cancel
    form->AskSectTitle(true, "other");
    // The title question borrows the shared input dialog and shortens its limit. If Cancel left
    // the 8 in place, the next question in the same dialog would cut longer names.
    EXPECT_EQ(input->editor->maxLength, 8);
    input->Cancel();
    EXPECT_EQ(input->editor->maxLength, 16);
    EXPECT_TRUE(Sent().empty());
    form->AskSectTitle(true, "other");
    Answer("hero");
    // The title follows the target's id directly. The id comes from the earlier name question,
    // since the second answer holds nothing but the title.
    EXPECT_EQ(Sent(), (std::vector<std::string>{SsWire({161, 13, 0x59, 0x1B, 0, 0, 'h', 'e', 'r', 'o'})}));
    // the succession: another sect is refused; the confirmation sends the kept id
    players->GetPlayer(players->IndexOfId(SsOtherId))->sectId = 4;
    form->AskSectSuccessor(true, "other");
    EXPECT_EQ(LastNotice(), "此人非本门派");
    form->AskSectSuccessor(true, "nobody");
    EXPECT_EQ(LastNotice(), "此人不在线上");
    players->GetPlayer(players->IndexOfId(SsOtherId))->sectId = 30;
    form->AskSectSuccessor(true, "other");
    // The confirmation dialog answers only yes or no, so the candidate's id must have been
    // remembered when AskSectSuccessor opened it.
    ask->OKClick();
    EXPECT_EQ(Sent(), (std::vector<std::string>{SsWire({161, 6, 0x59, 0x1B, 0, 0})}));
    // Lifting a warning does not need the player on line: "x" has no record and the name is still
    // sent.
    form->UnwarnSectMember(true, "x");
    form->EndApprenticeConsent();
    EXPECT_EQ(Sent(), (std::vector<std::string>{SsWire({161, 30, 'x'}), SsWire({161, 33})}));
}

TEST_F(CommandSocial, TheSpouseMustStandInsideTheCircle) {
    // Attribute 67 holds the spouse's id, and the pick is checked against it. The last part of the
    // test sets it to 1, so that the same player is no longer accepted.
    role->SetAttribute(67, SsOtherId);
    picked = SsOtherId;
    struct Case {
        int32_t dx, dy;
        const char* notice;
    };
    // The own character stands at (1000, 1000). (85, 40) is accepted while (85, 41) and (86, 0)
    // are not, so the limits hold for each axis separately and include their edges: 85 across and
    // 40 down. The negative case shows that the sign does not matter. (100, 50) gets the different
    // notice for being too far.
    const Case cases[] = {
        {85, 40, "爱的讯息已送出，请耐心等候"},
        {85, 41, "对方要站在圈圈内"},
        {86, 0, "对方要站在圈圈内"},
        {-85, -40, "爱的讯息已送出，请耐心等候"},
        {100, 50, "距离太远"},
    };
    for (const auto& c : cases) {
        Tzor_Man* other = men->FindMan(SsOtherId);
        other->x = 1000 + c.dx;
        other->y = 1000 + c.dy;
        // The heart display arms the partner's pick; the click lands on the partner.
        cursor->BeginPickTarget([this] { form->PickSpouse(); });
        scenepick::Click(picked);
        EXPECT_EQ(LastNotice(), c.notice) << c.dx << "," << c.dy;
        // Sent() clicks again, but the pick was already used up by the click above, so the second
        // click adds no request.
        const auto sent = Sent();
        ASSERT_FALSE(sent.empty());
        if (std::string(c.notice) == "爱的讯息已送出，请耐心等候")
            EXPECT_EQ(sent, (std::vector<std::string>{SsWire({163, 9, 0x59, 0x1B, 0, 0})}));
        else
            EXPECT_EQ(sent.back(), SsWire({163, 11}));  // the failure ends the affection
    }
    role->SetAttribute(67, 1);
    cursor->BeginPickTarget([this] { form->PickSpouse(); });
    scenepick::Click(picked);
    EXPECT_EQ(LastNotice(), "对方必须是自己的配偶");
}

TEST_F(CommandSocial, CancellingThePorterTwiceSendsOnceButTheServantAlways) {
    skills->porterHired = true;
    // A recognisable filler, so that the zero found in byte 14 afterwards must have been written
    // by the cancel.
    skills->porterRecord.fill(7);
    form->RunCommandRule(2034);
    form->RunCommandRule(2034);
    // The first cancel clears the hired state and the second then has nothing to cancel, so one
    // message goes out for two commands.
    EXPECT_EQ(Sent(), (std::vector<std::string>{SsWire({158, 38})}));
    EXPECT_EQ(skills->porterRecord[14], 0);
    // With this figure the command addresses the servant, and no hired state holds it back: both
    // calls send 158/53.
    players->GetPlayer(players->IndexOfId(SsOwnId))->figure = 11;
    form->RunCommandRule(2034);
    form->RunCommandRule(2034);
    EXPECT_EQ(Sent(), (std::vector<std::string>{SsWire({158, 53}), SsWire({158, 53})}));
}

TEST_F(CommandSocial, ThePorterAsksWhereToStoreInTheSharedList) {
    Made<TDask_Form> list;
    manager->AddForm(&*list);
    struct PorterChoice final : TradeServices {
        int32_t chosen = -1;
        void ChoosePorterStore(int32_t line) override { chosen = line; }
    } trade;
    TradeServicesSlot().Install(&trade);
    // A failed ASSERT returns from the test at once, so the slot is emptied by a destructor
    // instead of by a last line. The guard is declared after trade and is therefore destroyed
    // first, while the installed object still exists.
    struct Uninstall {
        ~Uninstall() { TradeServicesSlot().Install(nullptr); }
    } uninstall;
    form->RunCommandRule(2033);
    EXPECT_EQ(Sent(), (std::vector<std::string>{SsWire({158, 37})}));
    EXPECT_TRUE(list->visible);
    EXPECT_EQ(GbkToUtf8(list->title), "请选择要存放的方式");
    ASSERT_EQ(list->LineCount(), 2);
    EXPECT_EQ(GbkToUtf8(list->LineText(2)), "2.存放保险箱");
    ASSERT_TRUE(list->onClick);
    // Lines are numbered from 1, and the clicked number is passed on unchanged: the second line
    // reaches ChoosePorterStore as 2.
    list->onClick(2);
    EXPECT_EQ(trade.chosen, 2);
    // a porter already hired is not hired twice
    list->Close();
    skills->porterHired = true;
    form->RunCommandRule(2033);
    EXPECT_EQ(LastNotice(), "脚夫雇用中...");
    EXPECT_TRUE(Sent().empty());
    // The list is local to this test while the manager belongs to the fixture and lives longer, so
    // the form must be taken out before it goes out of scope.
    manager->RemoveForm(&*list);
}

// The firework message: kind at 1, x and y at 7 and 11, variant 15, index 16, then the check byte,
// the count and the ids, and the text.
struct SsFirework {
    int kind, x, y, variant, index;
    std::string text;
};
SsFirework SsReadFirework(const std::string& m) {
    // Each byte passes through uint8_t first. A plain char may be signed, and a value above 127
    // would then fill the higher bits with ones when widened.
    auto dword = [&m](size_t at) {
        return static_cast<int>(static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8 |
                                static_cast<uint8_t>(m[at + 2]) << 16 | static_cast<uint8_t>(m[at + 3]) << 24);
    };
    // The text has no fixed place: it starts after the ids, four bytes each, so with two ids at 19
    // + 8 = 27. Using at() makes a message that is too short throw instead of being read past its
    // end.
    const size_t count = static_cast<uint8_t>(m.at(18));
    return {static_cast<uint8_t>(m.at(1)), dword(7), dword(11), static_cast<uint8_t>(m[15]),
            static_cast<uint8_t>(m[16]), m.substr(19 + 4 * count)};
}

TEST_F(CommandSocial, TenCharacterFireworksFlyAndTheEleventhIsDropped) {
    // A fixed seed makes the run repeatable, but the variant is still checked as a range, 1 to 6,
    // so the test does not depend on the exact sequence of the generator.
    SeedClientRandom(7);
    form->fireworkText = "ab";
    // All ten leave in the same tick, so the five-a-second request quota does not apply to
    // fireworks; the slots are the limit here.
    for (int i = 0; i < 10; ++i) form->LaunchFirework(37012, 0, 200);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 10u);
    const SsFirework f = SsReadFirework(sent[0]);
    EXPECT_EQ(f.kind, 2);
    EXPECT_EQ(f.x, 1000);
    EXPECT_EQ(f.y, 1000);
    EXPECT_EQ(f.index, 6);
    EXPECT_GE(f.variant, 1);
    EXPECT_LE(f.variant, 6);
    EXPECT_EQ(f.text, "ab");
    // Slots are numbered from 1, which leaves 0 free to mean that none is available. For the same
    // reason slot 4, freed below, is slots[3] in the array.
    EXPECT_EQ(TheCharacterFireworks().FirstFreeSlot(), 0);
    EXPECT_TRUE(TheCharacterFireworks().active);
    form->LaunchFirework(37012, 0, 200);
    EXPECT_TRUE(Sent().empty());
    TheCharacterFireworks().Free(4);
    form->LaunchFirework(37012, 0, 200);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_NE(TheCharacterFireworks().slots[3], nullptr);
}

TEST_F(CommandSocial, MapPointFireworksGoToTheClickedPointButNotFromTheEdge) {
    int32_t px = 40, py = 30;
    // The hook is global and captures px and py by reference. It lets the test move the pointer by
    // changing them, and it must be removed before the function returns.
    Tzor_MapCtrl::Hooks().pointer = [&] { return std::pair{px, py}; };
    map->viewX = 500;
    map->viewY = 700;
    form->LaunchFirework(37009, 3, 1);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    SsFirework f = SsReadFirework(sent[0]);
    EXPECT_EQ(f.kind, 1);
    // The target is the view's corner plus the pointer: 500 + 40 = 540 and 700 + 30 = 730.
    EXPECT_EQ(f.x, 540);
    EXPECT_EQ(f.y, 730);
    // The index is the item's distance from 37006: 3 for 37009, as it is 6 for 37012 in the test
    // above.
    EXPECT_EQ(f.index, 3);
    EXPECT_EQ(map->fireworkShowCounter, 1000);
    // at the map's left edge the show still starts here, nothing is sent
    map->viewX = 0;
    px = 0;
    // Set back to zero, because the first launch may have switched the show on already; the 1
    // below then belongs to this launch.
    map->fireworkShowOn = 0;
    form->LaunchFirework(37006, 0, 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(map->fireworkShowOn, 1);
    // screen shows go out at the own position; items beyond the ten do nothing
    form->LaunchFirework(37014, 0, 1);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    f = SsReadFirework(sent[0]);
    EXPECT_EQ(f.kind, 5);
    EXPECT_EQ(f.x, 1000);
    EXPECT_EQ(f.index, 2);
    EXPECT_EQ(map->fireworkTheme, 2);
    // 37016 and 37005 lie directly outside the ten firework items, 37006 to 37015, one on each
    // side.
    form->LaunchFirework(37016, 0, 1);
    form->LaunchFirework(37005, 0, 1);
    EXPECT_TRUE(Sent().empty());
    Tzor_MapCtrl::Hooks().pointer = nullptr;
}

}  // namespace
