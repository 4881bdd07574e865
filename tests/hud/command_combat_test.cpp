// The command panel's fighting and martial-art commands and its answer callbacks: the request bytes and
// refusals per command as one table, the pick pictures they arm, the practice spacing, the staff rules
// of the talismans, and the callbacks' bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "command_panel_bench.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_combat.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "battle/battle_slice.h"
#include "support/scripted_role_host.h"
#include "support/wire_fake_socket.h"
#include "player/battle_services.h"
#include "world/sea_services.h"
#include "world/zor_directory.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"
#include "account/account_hooks.h"
#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "world/trade_services.h"
#include "world/zor_followers.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace {

std::string CcWire(std::initializer_list<int> b) { return CommandPanelBench::Wire(b); }

struct CombatPanel : CommandPanelBench {
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_GroupManager> groups;
    Made<Tzor_CommandForm> form;
    Tzor_NPC npc;  // stands under the pointer when a case points at it
    std::vector<std::string> opened;
    // The battle slice's door: a fight runs while `running` is on; the battle requests are filled and sent
    // by the battle slice itself.
    struct FightDoor final : BattleServices {
        bool running = false;
        bool InBattle() const override { return running; }
        void FillBattleSetup(const Tzor_SceneCtrl& scene, int32_t& targetId, uint8_t kind, uint8_t optionB,
                             uint8_t optionA, uint8_t optionC, uint8_t optionD) override {
            TheBattleSlice().FillBattleSetup(scene, targetId, kind, optionB, optionA, optionC, optionD);
        }
        void SendRequestedBattle(int32_t targetId, uint16_t sceneObject, uint16_t extra) override {
            TheBattleSlice().SendRequestedBattle(targetId, sceneObject, extra);
        }
    } fight;
    // The sea slice's door while the own character is aboard a ghost ship.
    struct GhostShipDoor final : SeaServices {
        bool GhostShipBoarded() override { return true; }
    } ghostShip;

    CombatPanel() {
        FrameTick = 1'000'000;
        BattleServicesSlot().Install(&fight);
        auto& c = combatcommands::Services();
        c.openWindow = [this](const std::string& w) { opened.push_back(w); };
        // the skill lantern's inner-force art 1001 and some basic inner force
        role->StoreAttr(90, 1001);
        role->StoreAttr(110, 1);
        combatcommands::innerPractised = false;
        // healthy: qi, essence and spirit full, inner force 100
        for (auto [code, value] : {std::pair{21, 100}, {22, 100}, {24, 50}, {25, 100}, {26, 100}, {27, 100}})
            role->StoreAttr(code, value);
    }
    ~CombatPanel() override {
        combatcommands::Services() = CombatCommandServices{};
        BattleServicesSlot().Install(nullptr);
        SeaServicesSlot().Install(nullptr);
    }
    // The pointer rests on an NPC of this kind, number and sect byte.
    void PointAtNpc(uint16_t kind, int16_t number, uint8_t sect) {
        npc.FKind = kind;
        npc.FNumber = number;
        npc.data.FTag = sect;
        windows->SetUnderPointer(&npc);
    }
    // The own party's walking group: the leader and one more, or the leader alone.
    void GroupMembers(bool more) {
        groups->Clear();
        Tzor_Group& group = *groups->GetGroup(groups->AddGroup(OwnId, "t"));
        group.AddMan(OwnId);
        if (more) group.AddMan(6001);
    }
    std::string LastNotice() { return notes->notices.empty() ? "" : GbkToUtf8(notes->notices.back().text); }
    void LearnSkill(uint16_t skill, uint16_t level) { role->skills[0] = SkillSlot{0, level, 0, skill}; }
};

TEST_F(CombatPanel, EachCommandSendsItsRequestOrRefuses) {
    struct Case {
        const char* name;
        int32_t positionNumber;
        std::function<void()> setup;
        std::vector<std::string> sent;
        int32_t picture;     // the pick's pointer picture, -1 none
        const char* notice;  // UTF-8, "" none
    };
    const std::vector<Case> cases = {
        {"PK arms the attack pick", 2000, [] {}, {}, 10, ""},
        {"PK in the arena", 2000, [this] { scene->sceneNumber = 2700; }, {}, -1, "比武场内只能切磋"},
        {"PK at the conference", 2000, [this] { scene->sceneNumber = 1755; }, {}, -1, "武林大会中无法PK"},
        {"PK in a jail map", 2000, [this] { scene->sceneNumber = 6461; }, {}, -1, "此场景不能使用此指令"},
        {"PK in headquarters 9141", 2000, [this] { scene->sceneNumber = 9141; }, {}, -1, "总坛内无法战斗"},
        {"PK at home", 2000, [this] { scene->sceneNumber = 23001; }, {}, -1, "玩家的家内无法战斗"},
        {"PK on a guarded map", 2000, [this] { scene->sceneNumber = 1721; }, {}, -1, "此处不能私自战斗"},
        {"PK on a ghost ship", 2000, [this] { SeaServicesSlot().Install(&ghostShip); }, {}, -1, "幽灵船不能肉搏"},
        {"challenge at the conference", 2003, [this] { scene->sceneNumber = 64; }, {}, -1, "武林大会中无法叫战"},
        {"challenge arms its pick", 2003, [] {}, {}, 1, ""},
        {"spar opens the choice", 2004, [] {}, {}, -1, ""},
        {"multi-party join", 2005, [] {}, {}, 31, ""},
        {"join at the conference", 2006, [this] { scene->sceneNumber = 1744; }, {}, -1, "武林大会中无法参战"},
        {"join", 2006, [] {}, {}, 6, ""},
        {"watch", 2007, [] {}, {}, 12, ""},
        {"watch in headquarters", 2007, [this] { scene->sceneNumber = 9705; }, {}, -1, "总坛内无法战斗"},
        {"intimidate outside the sect", 2013, [] {}, {}, -1, "你不具备此项技能"},
        {"intimidate tired", 2013, [this] { role->StoreAttr(65, 32); role->StoreAttr(22, 19); }, {}, -1, "精不足"},
        {"intimidate in a team", 2013, [this] { role->StoreAttr(65, 32); SetTeam(4, false); }, {}, -1, "组队不能威吓"},
        {"intimidate an NPC", 2013, [this] { role->StoreAttr(65, 32); PointAtNpc(500, 77, 0); },
         {CcWire({104, 0xF4, 1, 0, 0})}, 6, ""},
        {"intimidate an unpickable NPC", 2013, [this] { role->StoreAttr(65, 32); PointAtNpc(40001, 78, 0); },
         {}, 6, ""},
        {"arrest on a special map", 2014, [this] { scene->sceneNumber = 1744; }, {}, -1, "特殊场景不能使用此指令"},
        {"arrest", 2014, [] {}, {}, 10, ""},
        {"a new team at home with the walking group", 2008, [this] { scene->sceneNumber = 23001; SetTeam(3, true); }, {}, -1,
         "玩家的家无法组队"},
        {"team dice as a lone leader", 2016, [this] { SetTeam(3, true); }, {}, -1, "非队长或无队员"},
        {"team dice in battle", 2016, [this] { SetTeam(3, true); GroupMembers(true); fight.running = true; }, {}, -1, "目前无法进行康乐活动"},
        {"team dice", 2016, [this] { SetTeam(3, true); GroupMembers(true); }, {CcWire({125, 2})}, -1, ""},
        // the inner-force request carries the sender's sequence and check byte after these two
        {"inner practice", 3000, [] {}, {CcWire({98, 1})}, -1, ""},
        {"inner practice short of qi", 3000, [this] { role->StoreAttr(24, 11); }, {}, -1, "气不足"},
        {"inner practice tired", 3000, [this] { role->StoreAttr(26, 49); }, {}, -1, "精或神比例不足"},
        {"inner practice without a chosen art", 3000, [this] { role->StoreAttr(90, 0); }, {}, -1,
         "请在武功灯笼先指定使用内功"},
        {"practice on the advanced map", 3001, [this] { scene->sceneNumber = 10718; }, {}, -1, "此场景不得执行本指令！"},
        {"practice in jail", 3001, [this] { scene->sceneNumber = 1802; }, {}, -1, "狱中不能使用任何指令"},
        {"use force short of inner force", 3003, [this] { role->StoreAttr(27, 19); }, {}, -1, "内力需20点以上"},
        {"evaluate a player", 2001, [this] { picked = 7001; }, {CcWire({102, 0x59, 0x1B, 0, 0})}, 6, ""},
        {"evaluate an NPC by its kind past the players' ids", 2001, [this] { PointAtNpc(500, 77, 0); },
         {CcWire({102, 0xF4, 0xE2, 0xF5, 0x05})}, 6, ""},
        {"rapport", 3004, [this] { picked = 0x0102; }, {CcWire({144, 1, 2, 1, 0, 0})}, 7, ""},
        {"talisman without the art", 3007, [] {}, {}, -1, "天山六阳掌等级不足"},
        {"mystic talisman without the art", 3010, [] {}, {}, -1, "北冥逍遥掌等级不足"},
        {"talisman short of inner force", 3007, [this] { LearnSkill(3616, 60); role->StoreAttr(27, 29); }, {}, -1, "内力不足"},
        {"talisman removal", 3008, [this] { LearnSkill(3607, 60); picked = 9; }, {CcWire({148, 12, 9, 0, 0, 0})}, 6, ""},
        {"mystic talisman removal", 3010, [this] { LearnSkill(1337, 61); picked = 9; }, {CcWire({148, 23, 9, 0, 0, 0})}, 6, ""},
        {"removal needs 40 inner force", 3008, [this] { LearnSkill(3607, 60); role->StoreAttr(27, 39); }, {}, -1, "内力不足"},
    };
    for (const auto& c : cases) {
        pickPicture = -1;
        pickShown = -1;
        picked = 0;
        GroupMembers(false);
        fight.running = false;
        SetTeam(0, false);
        windows->SetUnderPointer(nullptr);
        cursor->SetMode(0);
        scene->sceneNumber = 0;
        combatcommands::innerPractised = false;
        role->skills[0] = SkillSlot{};
        role->StoreAttr(65, 0);
        for (auto [code, value] : {std::pair{22, 100}, {24, 50}, {26, 100}, {27, 100}}) role->StoreAttr(code, value);
        SeaServicesSlot().Install(nullptr);
        role->StoreAttr(90, 1001);
        notes->notices.clear();
        c.setup();
        Own().SetMap(static_cast<uint16_t>(scene->sceneNumber));  // the own character stands on the scene's map
        FrameTick += 1100;  // a fresh request quota
        form->RunCommand(c.positionNumber);
        std::vector<std::string> sent = Sent();
        if (c.positionNumber == 3000)
            for (auto& m : sent) m.resize(std::min<size_t>(m.size(), 2));
        EXPECT_EQ(sent, c.sent) << c.name;
        EXPECT_EQ(pickPicture, c.picture) << c.name;
        EXPECT_EQ(LastNotice(), c.notice) << c.name;
    }
    EXPECT_EQ(opened, std::vector<std::string>{});
    // the unpickable NPC is still kept for the intimidation answer
    EXPECT_EQ(form->intimidateNpc, 40001);
    EXPECT_EQ(form->targetId, 78);
}

// The spar command shows the shared list of the two ways; the near way's line, clicked in the window,
// turns the pointer into the challenge pointer for the partner's pick.
TEST_F(CombatPanel, SparShowsItsWaysAndTheNearWayArmsTheChallengePointer) {
    Made<TDask_Form> list;
    windows->AddForm(&*list);
    form->RunCommand(2004);
    ASSERT_TRUE(list->IsOpen());
    EXPECT_EQ(list->title, "请选择要切磋的方式"_gbk);
    EXPECT_EQ(list->LineText(1), "1.近距离切磋"_gbk);
    EXPECT_EQ(list->LineText(2), "2.远距离切磋"_gbk);
    const UiRect near = list->LineRect(0);
    list->MouseDown(LeftButton, near.left + 2, near.top + 4);
    EXPECT_EQ(cursor->mode, 1);
    EXPECT_TRUE(Sent().empty()) << "nothing goes before the partner is picked";
    windows->RemoveForm(&*list);
}

TEST_F(CombatPanel, InnerPracticeTwiceWithinFiveSecondsSendsOnce) {
    form->RunCommand(3000);
    FrameTick += 4999;
    form->RunCommand(3000);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_TRUE(notes->notices.empty());
    FrameTick += 1;
    form->RunCommand(3000);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(CombatPanel, StaffMayUnbindTalismansButNotMakeThem) {
    role->id = 200;
    role->gameMaster = 1;
    LearnSkill(3607, 80);
    picked = 9;
    form->RunCommand(3007);
    EXPECT_TRUE(notes->notices.empty());
    EXPECT_EQ(pickPicture, -1);
    FrameTick += 1100;
    form->RunCommand(3008);
    EXPECT_EQ(Sent(), (std::vector<std::string>{CcWire({148, 12, 9, 0, 0, 0})}));
    // an ordinary account with the same low id is no staff member
    role->gameMaster = 0;
    FrameTick += 1100;
    form->RunCommand(2016);
    EXPECT_EQ(LastNotice(), "非队长或无队员");
}

TEST_F(CombatPanel, TheAttackPickNeedsCtrlsPictureForPlayers) {
    picked = 7001;
    form->RunCommand(2000);  // picture 10 on a player: nothing, not even the question
    FinishPick();
    EXPECT_EQ(pickPicture, 10);
    EXPECT_TRUE(notes->notices.empty());
    scene->sceneNumber = 66;
    FrameTick += 1100;
    form->RunCommand(2000);
    FinishPick();
    EXPECT_EQ(LastNotice(), "港口禁止战斗");
    scene->sceneNumber = 1310;  // an inn: with Ctrl's picture 2 the player is refused there
    pickShown = 2;
    FrameTick += 1100;
    form->RunCommand(2000);
    FinishPick();
    EXPECT_EQ(LastNotice(), "客栈内无法攻击");
    // while a contest runs no player is attacked, not even on the map that needs no question
    ScriptedRoleHost host;
    host.contestRunning = [] { return true; };
    scene->sceneNumber = 1801;
    FrameTick += 1100;
    form->RunCommand(2000);
    FinishPick();
    EXPECT_EQ(LastNotice(), "比赛中无法PK其他玩家");
    EXPECT_TRUE(Sent().empty());
}

// The attack pick on a player needs a server that allows it and, while the escort agency's state says a
// robbery applies, the agency's combat experience; a cart of an escort or a rich passenger is robbed by
// attacking its owner after the question, other carts are not.
TEST_F(CombatPanel, TheAttackPickGuardsEscortsCartsAndTheServerType) {
    struct EscortDoor final : TradeServices {
        int32_t state = 0;
        bool experienced = false;
        int32_t EscortState() override { return state; }
        bool EscortExperienceReached(int64_t threshold) override { return threshold == 100000 && experienced; }
    } escort;
    TradeServicesSlot().Install(&escort);
    Made<Tzor_OKCancelForm> ask;
    // A question left up is answered with Cancel first: it holds the modal state, which stops commands.
    const auto dismiss = [&] {
        if (windows->modalWindow == &*ask) ask->CancelClick();
        windows->SetModal(false, &*ask);
    };
    const auto attack = [&](int32_t target, int32_t map) {
        dismiss();
        notes->notices.clear();
        ask->prompt.clear();
        picked = target;
        pickShown = 2;
        scene->sceneNumber = map;
        FrameTick += 1100;
        form->RunCommand(2000);
        FinishPick();
    };
    Tzor_Man& owner = *men->GetMan(men->AddMan(7001));
    owner.SetMap(1000);
    Own().SetMap(1000);

    // A server of type 3: the player is not attacked, nothing is asked.
    auto& kinds = TheAccountHooks().serverKinds;
    kinds = [] { return std::array<uint8_t, 4>{0, 0, 1, 0}; };
    attack(7001, 1000);
    EXPECT_TRUE(notes->notices.empty());
    EXPECT_TRUE(ask->prompt.empty());
    kinds = [] { return std::array<uint8_t, 4>{0, 1, 0, 0}; };
    attack(7001, 1000);
    EXPECT_EQ(GbkToUtf8(ask->prompt), "PK其它玩家会有严重后果，确定要攻击吗？");

    // The agency's robbery state with too little experience refuses; without the state the question comes.
    escort.state = 2;
    attack(7001, 1000);
    EXPECT_EQ(LastNotice(), "实战经验不足100000,无法劫镖");
    escort.experienced = true;
    attack(7001, 1000);
    EXPECT_EQ(GbkToUtf8(ask->prompt), "PK其它玩家会有严重后果，确定要攻击吗？");
    kinds = nullptr;

    // Carts, pointed at with the attack pointer's own picture.
    Tzor_Car cart(owner);
    const auto robCart = [&](int32_t cartKind, int32_t map) {
        dismiss();
        cart.placementClass = cartKind;
        windows->SetUnderPointer(&cart);
        pickShown = -1;
        picked = 0;
        notes->notices.clear();
        ask->prompt.clear();
        scene->sceneNumber = map;
        FrameTick += 1100;
        form->RunCommand(2000);
        FinishPick();
    };
    escort.experienced = false;
    robCart(0, 1000);
    EXPECT_EQ(LastNotice(), "实战经验不足100000,无法劫镖");
    escort.experienced = true;
    robCart(3, 1000);  // a passenger's cart of another kind is no robbery
    EXPECT_TRUE(notes->notices.empty());
    EXPECT_TRUE(ask->prompt.empty());
    robCart(6, 3320);
    EXPECT_EQ(LastNotice(), "客栈内无法攻击");
    robCart(6, 1000);
    EXPECT_EQ(GbkToUtf8(ask->prompt), "是否要劫走玩家的镖?");
    EXPECT_EQ(ask->requestId, 7001);
    EXPECT_TRUE(Sent().empty());
    // OK attacks the owner; an owner gone busy meanwhile is not attacked.
    owner.actionSubState = 1;
    ask->OKClick();
    EXPECT_TRUE(Sent().empty());
    owner.actionSubState = 0;
    robCart(0, 1000);
    ask->OKClick();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 5), CcWire({48, 0x59, 0x1B, 0, 0}));
    windows->SetUnderPointer(nullptr);
    TradeServicesSlot().Install(nullptr);
}

// The team invitation pick takes no staff figure and only characters the own one can walk to.
TEST_F(CombatPanel, TheTeamInvitePickNeedsAReachablePlayer) {
    SetTeam(3, true);
    Tzor_Man& other = *men->GetMan(men->AddMan(7001));
    other.SetMap(1001);
    Own().SetMap(1000);
    picked = 7001;
    form->RunCommand(2009);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(pickPicture, 6);
    EXPECT_EQ(LastNotice(), "所选对象无法加入队伍");
    other.SetMap(1000);
    FrameTick += 1100;
    form->RunCommand(2009);
    EXPECT_EQ(Sent(), (std::vector<std::string>{CcWire({44, 0x59, 0x1B, 0, 0})}));
    notes->notices.clear();
    men->GetMan(men->AddMan(350))->SetMap(1000);
    picked = 350;
    FrameTick += 1100;
    form->RunCommand(2009);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(notes->notices.empty());
}

TEST_F(CombatPanel, EachBattlePickSendsTheBattleRequestWithItsSetUp) {
    // On map 1801 the set-up's battleground is fixed (mode 8, 990200) and the attack needs no question.
    struct Case {
        const char* name;
        int32_t positionNumber;
        std::function<void()> setup;
        std::string head;  // type, target, kind, options A and B, mode, options C and D, battleground
        uint16_t sceneObject;
    };
    const auto head = [](uint32_t target, int a, int b, int c, int d) {
        return CcWire({48, int(target & 0xFF), int(target >> 8 & 0xFF), int(target >> 16 & 0xFF), int(target >> 24), 1, a,
                       b, 8, c, d, 0xF8, 0x1B, 0x0F, 0x00});  // 990200
    };
    const std::vector<Case> cases = {
        {"attack a player", 2000, [this] { pickShown = 2; }, head(7001, 1, 1, 0, 1), 0},
        {"attack an NPC", 2000,
         [this] {
             picked = 0;
             PointAtNpc(10500, 77, 20);
         },
         head(0, 0, 1, 0, 1), 10500},
        {"challenge", 2003, [] {}, head(7001, 1, 1, 0, 2), 0},
        {"multi-party join", 2005, [] {}, head(7001, 1, 1, 0, 8), 0},
        {"join", 2006, [] {}, head(7001, 1, 1, 0, 5), 0},
        {"watch", 2007, [] {}, head(7001, 1, 0, 2, 6), 0},
    };
    // The picked player stands beside the own character on the scene's map.
    Own().SetMap(1801);
    men->GetMan(men->AddMan(7001))->SetMap(1801);
    for (const auto& c : cases) {
        scene->sceneNumber = 1801;
        picked = 7001;
        pickShown = -1;
        windows->SetUnderPointer(nullptr);
        cursor->SetMode(0);
        c.setup();
        FrameTick += 1100;
        form->RunCommand(c.positionNumber);
        const std::vector<std::string> sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        ASSERT_GE(sent[0].size(), 23u) << c.name;
        EXPECT_EQ(sent[0].substr(0, 15), c.head) << c.name;
        EXPECT_EQ(sent[0].substr(19, 4), CcWire({c.sceneObject & 0xFF, c.sceneObject >> 8, 0, 0})) << c.name;
    }
    // An NPC below 10000 is not fought, and nothing is sent for it.
    PointAtNpc(9999, 78, 20);
    picked = 0;
    pickShown = -1;
    FrameTick += 1100;
    form->RunCommand(2000);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CombatPanel, CallbacksSendTheirAnswers) {
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> sent;
        const char* notice;
    };
    const std::vector<Case> cases = {
        {"challenge refused", [this] { form->AnswerChallenge(false, 0x0A0B); }, {CcWire({49, 2, 0x0B, 0x0A, 0, 0})}, ""},
        {"diplomacy kind 5", [this] { form->AnswerDiplomacy(true, 5); }, {}, ""},
        {"diplomacy kind 2",
         [this] {
             form->pendingDiplomacyName = "AB";
             form->AnswerDiplomacy(true, 2);
         },
         {CcWire({137, 2, 1, 'A', 'B'})}, ""},
        {"divorce answer", [this] { form->AnswerDivorce(true, 7); }, {CcWire({138, 12, 7, 0, 0, 0, 1})}, ""},
        {"joint practice", [this] { form->AnswerJointPractice(false, 3); }, {CcWire({148, 2, 3, 0, 0, 0, 2})}, ""},
        {"rename with a blank", [this] { form->ConfirmRename(true, "a b"); }, {}, "不正确的新名称"},
        {"rename", [this] { form->ConfirmRename(true, "ab"); }, {CcWire({49, 59, 0x76, 0x93, 'a', 'b'})}, ""},
        {"rename cancelled", [this] { form->ConfirmRename(false, "ab"); }, {}, ""},
    };
    for (const auto& c : cases) {
        notes->notices.clear();
        c.run();
        EXPECT_EQ(Sent(), c.sent) << c.name;
        EXPECT_EQ(LastNotice(), c.notice) << c.name;
    }
}

TEST(CombatMaps, MapClassesFollowTheirLists) {
    using namespace combatcommands;
    EXPECT_TRUE(IsJailMap(17108));
    EXPECT_FALSE(IsJailMap(0));
    EXPECT_TRUE(IsHeadquartersMap(9613));
    EXPECT_FALSE(IsHeadquartersMap(9614));
    EXPECT_TRUE(IsHomeMap(24500));
    EXPECT_FALSE(IsHomeMap(22007));
    EXPECT_TRUE(IsInnMap(3321));
    EXPECT_FALSE(IsGuardedMap(1722));
}

}  // namespace
