// The player's battle commands carried out: the checks before validation, the commands that go out at
// once (what they send and queue), the escape rules, the firearm shot, the item actions, the lightness
// classes, the return of reserved hidden weapons and the end of the summon picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/command_exec.h"
#include "battle/battle_send.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/pace_sources.h"
#include "battle/unit_step.h"
#include "handlers/helpers.h"
#include "handlers/routing.h"
#include "hud/zor_controlform.h"
#include "hud/zor_sysbutton.h"
#include "net/msgsender.h"
#include "own_role.h"
#include "martial/quen_kf_unit.h"
#include "platform/clock.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"

namespace {

using CeSent = std::tuple<int, int, int>;
constexpr int32_t CeOwnId = 5000;

struct ExecBench : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Tzor_CommuteTestView view{*commute};
    CapturedNotices notices{CapturedNotices::Keep::Utf8};
    TKesh_Fight* fight = nullptr;
    Tzor_Role* role = nullptr;
    std::vector<CeSent> sent;

    void SetUp() override {
        fight = &make<TKesh_Fight>();
        fight->highestCell = 40;
        role = &make<Tzor_Role>();
        role->StoreAttr(21, 100);
        role->StoreAttr(22, 100);
        role->StoreAttr(25, 100);
        role->StoreAttr(26, 100);
        role->StoreAttr(180, 1);  // one learnt skill
        Human& own = fight->fighters[0];
        own.id = own.kind = CeOwnId;
        own.present = own.inUse = 1;
        own.gauge = 35;
        own.row = 10;
        own.column = 12;
        role->SetOwnId(CeOwnId);
        TheBattleSendListener() = [this](uint8_t s, uint8_t v, int32_t w) { sent.emplace_back(s, v, w); };
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        destroy<Tzor_Role>();
        if (find<Tzor_ItemTable>()) destroy<Tzor_ItemTable>();
        TheBattleScreenHooks() = BattleScreenHooks{};
        TheBattleSendListener() = nullptr;
        TheCommandExecHooks() = CommandExecHooks{};
        TheBattleStateHooks() = BattleStateHooks{};
        TheBattlePaceSources() = BattlePaceSources{};
    }

    Human& Own() { return fight->fighters[0]; }
    // Whether a command was closed since the last look: closing it empties the own gauge, which this
    // fills again for the next.
    bool Closed() {
        const bool closed = Own().gauge == 0 && fight->selectedCommand == 0;
        Own().gauge = 35;
        return closed;
    }
    void Carry(uint8_t command, bool firearmShot = false) {
        fight->selectedCommand = command;
        fight->CarryOutCommand(true, firearmShot);
    }
    // The queued messages of types 49 and 155 (type, sub-code and the rest).
    std::vector<std::string> Queued() {
        std::vector<std::string> out;
        for (const std::string& m : view.TakeOutgoing())
            if (!m.empty() && (uint8_t(m[0]) == 49 || uint8_t(m[0]) == 155)) out.push_back(m);
        return out;
    }
    std::vector<std::string> Notices() { return std::exchange(notices.texts, {}); }
    // The command's button (at 100, 100) pressed, then a click on item `item` of the menu it opens.
    void ChooseMenuItem(uint8_t command, int32_t item) {
        Own().gauge = 35;
        fight->stripShown = 1;
        fight->entryState = 1;
        fight->selectedCommand = command;
        fight->ExecuteCommand(true);
        ASSERT_EQ(fight->entryState, 2) << "the menu opens";
        fight->pointerX = 150;
        fight->pointerY = 100 + 15 + 20 * (item - 1) + 5;
        fight->CommandMenuDraws();  // the frame that shows the menu finds the hovered item
        fight->ClickCell(fight->pointerX, fight->pointerY, 0);
    }
};

std::string CeBytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

TEST_F(ExecBench, TheChecksBeforeValidationRefuseFirearmAttacksAndTheSectChargeButLetAFirearmShotThrough) {
    Own().weapon = 14903;
    fight->continuousActionOn = true;
    fight->selectedCommand = 2;
    fight->ExecuteCommand(true);
    EXPECT_EQ(Notices(), std::vector<std::string>{"火枪,无法用于(一般攻击)"});
    EXPECT_EQ(fight->validatingCommand, 0);
    EXPECT_TRUE(fight->continuousActionOn);  // a refusal before the validation keeps the continuous action
    fight->continuousActionOn = false;

    // The sect charge stops every command but the firearm shot, which ends the charge (what the
    // validation then says is its own business).
    const auto charging = [this] {
        const std::vector<std::string> texts = Notices();
        return std::find(texts.begin(), texts.end(), "门技集气状态中..") != texts.end();
    };
    Own().sectCharge = 1;
    fight->selectedCommand = 3;
    fight->ExecuteCommand(true);
    EXPECT_FALSE(charging());
    EXPECT_EQ(Own().sectCharge, 0);
    Own().weapon = 11001;
    Own().sectCharge = 1;
    fight->ExecuteCommand(true);
    EXPECT_TRUE(charging());
    // Full sect points end the charge.
    Own().sectPoints = 50;
    fight->ExecuteCommand(true);
    EXPECT_EQ(Own().sectCharge, 0);
    EXPECT_FALSE(charging());
}

TEST_F(ExecBench, InAServerStartedBattleOnlyThePanelCommandsActWithoutTheTurn) {
    role->serverStartedBattle = 1;
    Own().present = 0;
    for (auto [command, acts] : {std::pair{7, false}, std::pair{3, false}, std::pair{12, true}, std::pair{15, true}}) {
        Own().sectPoints = 50;
        Own().sectCharge = 1;
        fight->selectedCommand = static_cast<uint8_t>(command);
        fight->ExecuteCommand(true);
        EXPECT_EQ(Own().sectCharge == 0, acts) << command;
    }
}

TEST_F(ExecBench, DefendDodgeAndAutomaticModeGoOutAtOnce) {
    for (uint8_t command : {7, 8}) {
        Carry(command);
        EXPECT_EQ(Own().pendingCommand, command);
        EXPECT_TRUE(Closed()) << int(command);
    }
    Carry(11);
    EXPECT_EQ(Own().pendingCommand, 11);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(fight->automaticMode, 1);
    EXPECT_EQ(sent, (std::vector<CeSent>{{222, 0, 0}, {222, 0, 0}, {222, 0, 0}}));
    EXPECT_EQ(Notices(), std::vector<std::string>{"自动功能开启"});
}

TEST_F(ExecBench, RestNeedsAFifthOfEssenceAndSpiritOutsideTheZoneBattles) {
    struct Case {
        uint8_t mode;
        int essence, spirit;
        bool goes;
    };
    for (const Case& c : {Case{0, 19, 100, false}, Case{0, 20, 100, true}, Case{0, 100, 19, false}, Case{11, 5, 5, true}}) {
        fight->battleKind = c.mode;
        role->StoreAttr(22, c.essence);
        role->StoreAttr(26, c.spirit);
        sent.clear();
        Carry(9);
        EXPECT_EQ(sent.size(), c.goes ? 1u : 0u) << c.essence << "/" << c.spirit;
        EXPECT_EQ(Notices(), c.goes ? std::vector<std::string>{} : std::vector<std::string>{"精或神不足无法休息"});
    }
    EXPECT_EQ(Own().pendingCommand, 9);
    // The arena of mode 12 (participation 3, battle 100) lets no one rest.
    fight->battleKind = 12;
    fight->setup.typeByte = 3;
    fight->setup.battleNumber = 100;
    sent.clear();
    Carry(9);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ExecBench, EscapeGoesOutOnlyFromAnEscapeCell) {
    struct Case {
        const char* name;
        uint8_t mode;
        int32_t battle;
        uint8_t row, column;
        bool deployExit, charm;
        int lightness;
        std::vector<CeSent> sent;
        std::vector<std::string> queued;
        bool refused;
    };
    const std::vector<CeSent> flee{{249, 0, 0}};
    const Case cases[] = {
        {"mode 13 escape point", 13, 9600, 27, 32, false, false, 0, {}, {CeBytes({155, 27})}, false},
        {"mode 13 second point", 13, 9600, 26, 20, false, false, 0, {}, {CeBytes({155, 27})}, false},
        {"mode 13 elsewhere", 13, 9600, 5, 5, true, false, 0, {}, {}, true},
        {"mode 13 battle 9601 goes by the field", 13, 9601, 5, 5, true, false, 0, flee, {}, false},
        {"mode 23 exit cell of battle 1711100", 23, 1711100, 50, 38, false, false, 0, flee, {}, false},
        {"mode 23 elsewhere", 23, 1711100, 50, 37, true, false, 50, {}, {}, true},
        {"field exit", 0, 1, 5, 5, true, false, 0, flee, {}, false},
        {"escape charm", 0, 1, 5, 5, false, true, 0, flee, {}, false},
        {"weak lightness", 0, 1, 5, 5, false, false, 19, {}, {}, true},
        {"lightness 20", 0, 1, 5, 5, false, false, 20, flee, {}, false},
    };
    role->StoreAttr(95, 3001);
    for (const Case& c : cases) {
        fight->battleKind = c.mode;
        fight->setup.battleNumber = c.battle;
        Own().row = c.row;
        Own().column = c.column;
        Own().pendingCommand = 10;
        fight->Deploy(c.row, c.column)->exit = c.deployExit ? 1 : 0;
        role->equipment[9].item = c.charm ? 26029 : 0;
        role->skills.fill({});
        role->skills[0].skill = 3001;
        role->skills[0].level = static_cast<uint16_t>(c.lightness);
        sent.clear();
        Own().gauge = 35;
        Carry(10);
        EXPECT_EQ(sent, c.sent) << c.name;
        EXPECT_EQ(Queued(), c.queued) << c.name;
        EXPECT_EQ(Notices(), c.refused ? std::vector<std::string>{"此处非逃离点"} : std::vector<std::string>{}) << c.name;
        EXPECT_TRUE(Closed()) << c.name;
        EXPECT_EQ(Own().pendingCommand, 0) << c.name;
    }
}

// The server's escort-robbery result (26 with code 101) marks the battle; from then on a robber who
// carries the escort's item 51323 may not flee, while one without it still may.
TEST_F(ExecBench, TheEscortRobberWithTheEscortItemCannotFleeOnceTheServerMarkedTheBattle) {
    std::string record(itemrec::Description, '\0');
    record[itemrec::Number] = static_cast<char>(51323 & 0xFF);
    record[itemrec::Number + 1] = static_cast<char>(51323 >> 8);
    record[itemrec::Kind] = 40;  // the fifth bag page
    make<Tzor_ItemTable>().SetRecord(1, record);
    const std::vector<CeSent> flee{{249, 0, 0}};
    const std::string refusal = "你太逊了吧,有没有搞错呀,劫镖者还想逃亡,休想!";
    struct Case {
        const char* what;
        bool marked, holding;
        bool flees;
    };
    for (const Case c : {Case{"unmarked, holding", false, true, true}, Case{"marked, empty bag", true, false, true},
                         Case{"marked, holding", true, true, false}}) {
        SCOPED_TRACE(c.what);
        SetUp();  // a fresh battle and role for each case
        fight->Deploy(Own().row, Own().column)->exit = 1;
        role->ChangeItemCount(51323, c.holding ? 1 : 0, 0);
        if (c.marked) RouteMessage(26, CeBytes({101}));
        Carry(10);
        EXPECT_EQ(sent, c.flees ? flee : std::vector<CeSent>{});
        EXPECT_EQ(Notices(), c.flees ? std::vector<std::string>{} : std::vector<std::string>{refusal});
        EXPECT_EQ(Closed(), c.flees);
        sent.clear();
    }
}

TEST_F(ExecBench, AFirearmShotWaitsForItsChargeAndNeedsALoad) {
    Own().weapon = 14905;
    Own().chargeTimer.emplace();
    Own().chargeInterval = 60;
    ownrole::Hold(*role, 14905, 4);
    Carry(3, true);
    EXPECT_EQ(Notices(), std::vector<std::string>{"火枪准备中"});
    EXPECT_EQ(Own().chargeRunning, 0);

    Own().chargeInterval = -1;
    Own().firearmArmed = 1;
    ownrole::Hold(*role, 14905, 0x103);  // the low byte 3 holds no load (3 >> 2 = 0)
    Carry(3, true);
    EXPECT_EQ(Notices(), std::vector<std::string>{"已无弹药,请装填.."});
    EXPECT_EQ(Own().chargeRunning, 1);
    EXPECT_EQ(Own().firearmArmed, 1);

    ownrole::Hold(*role, 14905, 4);
    Carry(3, true);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(Own().firearmArmed, 0);
    // The firearms from 14909 on carry no loads.
    Own().weapon = 14909;
    Own().firearmArmed = 1;
    ownrole::Hold(*role, 14909, 0);
    Carry(3, true);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(Own().firearmArmed, 0);
}

TEST_F(ExecBench, Mode15AttacksAndThrowsAreQueuedUnlessInTheSafeZone) {
    fight->battleKind = 15;
    Carry(3);
    Carry(4);
    EXPECT_EQ(Queued(), (std::vector<std::string>{CeBytes({155, 35, 10, 12}), CeBytes({155, 37})}));
    Own().row = 90;  // the safe zone of mode 15: the rows below 89
    Carry(27);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(Notices(), std::vector<std::string>{"安全区域范围攻击无效"});
}

TEST_F(ExecBench, TheSectCommandsQueueTheirNumberByTheWeaponInHand) {
    ownrole::AddKind(make<Tzor_ItemTable>(), 11001, 1);  // a sword
    for (auto [w, command, expected] : {std::tuple{11182, 30, CeBytes({49, 115, 1})}, std::tuple{18124, 33, CeBytes({49, 115, 4})},
                                        std::tuple{15903, 31, CeBytes({49, 55, 2})}, std::tuple{11001, 32, std::string()}}) {
        ownrole::Hold(*role, w, 0);
        Own().gauge = 35;
        Carry(static_cast<uint8_t>(command));
        EXPECT_EQ(Queued(), expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected}) << w;
        EXPECT_EQ(Own().pendingCommand, command);
        EXPECT_TRUE(Closed()) << w;
    }
}

TEST_F(ExecBench, ThePlainAttackAndTheBombsHaveFixedActions) {
    ownrole::AddKind(make<Tzor_ItemTable>(), 11001, 1);  // a sword
    ownrole::Hold(*role, 11001, 0);
    Carry(2);
    EXPECT_EQ(Own().actionNumber, 800101);
    EXPECT_EQ(Own().attackReach, 2);
    EXPECT_EQ(Own().areaSize, 0);

    Own().hiddenWeapon.item = 28331;
    Carry(3);
    EXPECT_EQ(Own().actionNumber, 801001);
    EXPECT_EQ(Own().areaShape, 8);
    EXPECT_EQ(Own().attackReach, 2);
    EXPECT_EQ(Own().areaSize, 1);
    Own().hiddenWeapon.item = 30004;
    Carry(3);
    EXPECT_EQ(std::tuple(Own().actionNumber, Own().areaShape, Own().attackReach, Own().areaSize), std::tuple(801001, 5, 8, 4));
}

TEST_F(ExecBench, AnUltimateSkillsActionVariesWithinItsLevelBand) {
    WireRandom random(7);
    struct Case {
        int32_t skill, level, low, high;
    };
    for (const Case& c : {Case{5508, 185, 550807, 550809}, Case{5508, 100, 550801, 550803}, Case{5508, 250, 550804, 550806},
                          Case{5500, 179, 550001, 550005}, Case{5500, 180, 550011, 550015}, Case{5529, 200, 552906, 552910}}) {
        std::set<int32_t> seen;
        for (int i = 0; i < 200; ++i) seen.insert(commandexec::UltimateAction(c.skill, c.level, 0, random));
        EXPECT_EQ(*seen.begin(), c.low) << c.skill << " " << c.level;
        EXPECT_EQ(*seen.rbegin(), c.high) << c.skill << " " << c.level;
    }
    // Level 0 and the skills without variants keep their number.
    EXPECT_EQ(commandexec::UltimateAction(5508, 0, 550801, random), 550801);
    EXPECT_EQ(commandexec::UltimateAction(5506, 200, 550601, random), 550601);
    EXPECT_EQ(commandexec::UltimateAction(5511, 200, 551101, random), 551101);
}

TEST_F(ExecBench, TheLightnessClassFollowsItsKindsTable) {
    struct Case {
        int32_t kind, level;
        uint8_t cls;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{0, 30, 1}, Case{0, 31, 2}, Case{0, 600, 3}, Case{0, 601, 0}, Case{0, 0, 0},
                          Case{1, 76, 4}, Case{2, 1, 2}, Case{3, 76, 5}, Case{4, 41, 4}, Case{5, 81, 6}, Case{5, 99, 6},
                          Case{5, 100, 8}, Case{6, 50, 0}, Case{-1, 50, 0}})
        EXPECT_EQ(commandexec::LightnessClass(c.kind, c.level), c.cls) << c.kind << " " << c.level;
}

TEST_F(ExecBench, ASkillAboveTheAttributeTableIsLightnessKindOneAndTheWornItemHalvesTheClass) {
    role->StoreAttr(95, 10001);
    role->skills[0].skill = 10001;
    role->skills[0].level = 80;  // kind 1: 76..600 -> 4
    fight->SetLightnessClass();
    EXPECT_EQ(Own().leapReach, 4);
    OnWornItemChanged(27173, 0);  // put on, as the worn-item message tells it
    fight->SetLightnessClass();
    EXPECT_EQ(Own().leapReach, 2);
    role->skills[0].level = 10;  // class 1 stays
    fight->SetLightnessClass();
    EXPECT_EQ(Own().leapReach, 1);
    role->skills[0].level = 80;
    OnWornItemChanged(27173, 1);  // taken off
    fight->SetLightnessClass();
    EXPECT_EQ(Own().leapReach, 4);
}

// Commands 12..15 press the control panel's bag, martial-arts, system and character buttons at the
// pointer; the equipment command packs the bag pages first and marks the equipment open.
TEST_F(ExecBench, ThePanelCommandsPressTheControlPanelsButtons) {
    Made<Tzor_ControlForm> panel;
    std::vector<int32_t> pressed;
    Tzor_PanelSysButton::Press() = [&](int32_t index) { pressed.push_back(index); };
    for (uint8_t command : {12, 13, 14, 15}) Carry(command);
    Tzor_PanelSysButton::Press() = nullptr;
    EXPECT_EQ(pressed, (std::vector<int32_t>{2, 0, 4, 1}));
    EXPECT_EQ(fight->equipmentOpened, 0);  // 15 came last and reset it
    Carry(12);
    EXPECT_EQ(fight->equipmentOpened, 1);
}

TEST_F(ExecBench, ReservedHealingItemsGoBackToTheBagOncePerItemToThrow) {
    auto& table = make<Tzor_ItemTable>();
    std::string record(itemrec::Description, '\0');
    record[itemrec::Number] = static_cast<char>(28101 & 0xFF);
    record[itemrec::Number + 1] = static_cast<char>(28101 >> 8);
    record[itemrec::Kind] = 18;
    table.SetRecord(1, record);

    Human::HiddenWeapon& w = Own().hiddenWeapon;
    w = {0, 28101, 18, 1, 0, 5, 3};
    Own().gauge = 0;  // not ready: nothing is given back
    fight->ReturnReservedHiddenWeapons();
    EXPECT_EQ(w.item, 28101);
    Own().gauge = 35;
    fight->validatingCommand = 6;
    fight->ReturnReservedHiddenWeapons();
    EXPECT_TRUE(role->CompareItemCount(28101, 2, 3));
    EXPECT_EQ(w.item, 0);
    EXPECT_EQ(fight->validatingCommand, 0);  // the targeting ended

    // A hidden weapon of kind 6 is let go without a return.
    w = {0, 16001, 6, 1, 0, 5, 2};
    fight->ReturnReservedHiddenWeapons();
    EXPECT_EQ(w.item, 0);
    EXPECT_FALSE(role->CompareItemCount(16001, 0, 1));
}

TEST_F(ExecBench, TheSummonPictureEndsTheBattleAfterItsEighthFrame) {
    // Well into the battle, with a second camp still standing: result 6 is reported at once (230).
    platform::ManualClock clock;
    fight->battleClock.Restart();
    clock.Advance(6'000);
    Human& other = fight->fighters[1];
    other.id = 5;
    other.present = other.inUse = 1;
    other.camp = 2;
    Own().camp = 1;
    fight->usedFighters = 2;
    fight->MergeUnitTables();
    fight->summonPictureFrame = 7;
    fight->CheckSummonPictureEnd();
    EXPECT_EQ(fight->resultCode, 0);
    EXPECT_TRUE(sent.empty());
    fight->summonPictureFrame = 8;
    fight->CheckSummonPictureEnd();
    EXPECT_EQ(fight->resultCode, 1006);
    EXPECT_EQ(sent.size(), 1u);
    if (!sent.empty()) { EXPECT_EQ(std::get<0>(sent[0]), 230); }
    EXPECT_EQ(fight->summonPictureFrame, 0);
}

TEST_F(ExecBench, ACommandOutsideTheButtonsIsAbandoned) {
    Carry(40);
    fight->selectedCommand = 200;
    fight->ExecuteCommand(true);
    EXPECT_TRUE(sent.empty());
    fight->buttons[5].skillCount = 17;  // a skill entry past the list
    Carry(5);
    EXPECT_EQ(Own().actionNumber, 0);
}

// The mercenary's tactics menu (command 21) chosen by a click on its item: orders 1..8 go to the
// carried mercenary and its unit; order 9 (player control) stops the unit's own steps.
TEST_F(ExecBench, TheMercenaryMenuGivesItsOrderAndPlayerControlStopsTheUnitsOwnSteps) {
    role->mercenaries[1].state = 1;
    role->SetCurrentMercenary(1);
    Human& unit = fight->units[0];
    unit.inUse = unit.present = 1;
    unit.ownerId = CeOwnId;
    unit.kind = 60991;  // acts at every turn of mode 29
    unit.life = 1;
    unit.maxLife = 1000;
    fight->usedUnits = 1;
    fight->computingClient = true;
    TableStructure& tactics = fight->buttons[21];
    tactics.x = tactics.y = 100;
    tactics.skillCount = 10;
    const auto choose = [&](int32_t item) { ChooseMenuItem(21, item); };
    // A badly hurt unit of behaviour 3 rests at its turn: its own step sends 222.
    const auto step = [&] {
        sent.clear();
        unit.gauge = 35;
        unit.behaviourClass = 3;
        const uint8_t mode = fight->battleKind;
        fight->battleKind = 29;
        BattleUnitStep(*fight, 0, BattleCandidates(*fight));
        fight->battleKind = mode;
    };

    choose(3);
    EXPECT_EQ(role->mercenaries[1].mode, 2);
    EXPECT_EQ(Own().gauge, 0);  // the order closed the command
    EXPECT_EQ(fight->selectedCommand, 0);
    step();
    EXPECT_EQ(sent, (std::vector<CeSent>{{222, 1, 0}}));

    choose(9);
    EXPECT_EQ(fight->npcCtrl.active, 1);
    EXPECT_EQ(fight->npcCtrl.unitIndex, 0);
    EXPECT_EQ(role->mercenaries[1].mode, 2) << "player control is no order of the record";
    step();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(unit.gauge, 35);

    // The cancel item (10, the button's count) takes nothing.
    choose(10);
    EXPECT_EQ(role->mercenaries[1].mode, 2);
    EXPECT_EQ(Own().gauge, 35);
}

// The internal-force menu (command 17): an item its art's mask does not allow is passed over in silence,
// the internal-force attack needs 250 maximum inner power, sealed acupoints stop items 1 and 3..6, and
// an allowed item prepares the button's first art; the cancel item takes nothing.
TEST_F(ExecBench, TheInternalForceMenuFollowsTheArtsMaskAndTheFightersState) {
    Made<TQuen_KFManager> arts;
    const std::vector<SkillAttrRecord> savedAttrs = SkillAttrs;
    SkillAttrRecord attr;
    attr.Number = 2000;
    attr.CommandValue = 0b0011110;  // items 2..5
    SkillAttrs.push_back(attr);
    role->StoreAttr(27, 100);  // some inner power
    TableStructure& force = fight->buttons[17];
    force.x = force.y = 100;
    force.skillCount = 7;
    for (size_t i = 1; i <= 7; ++i) force.skills[i].skill = i == 1 ? 2000 : 2100;
    struct Case {
        const char* what;
        int32_t item, maxInner;
        uint8_t sealed;
        std::vector<std::string> notices;
        bool prepared;
    };
    const Case cases[] = {
        {"item 1 is not in the mask", 1, 300, 0, {}, false},
        {"item 4 below 250 maximum inner power", 4, 249, 0, {"最大内力须大于250"}, false},
        {"item 4 at 250", 4, 250, 0, {}, true},
        {"item 3 with sealed acupoints", 3, 300, 1, {"封穴状态下无法使用"}, false},
        {"item 2 with sealed acupoints", 2, 300, 1, {}, true},
        {"the cancel item", 7, 300, 0, {}, false},
    };
    for (const Case& c : cases) {
        role->StoreAttr(28, c.maxInner);
        Own().statusSlots[6] = c.sealed;
        Own().actionNumber = 0;
        ChooseMenuItem(17, c.item);
        EXPECT_EQ(Notices(), c.notices) << c.what;
        EXPECT_EQ(Own().actionNumber / 100, c.prepared ? 2000 : 0) << c.what;
        EXPECT_EQ(fight->stripShown, c.prepared ? 0 : 1) << c.what;
    }
    SkillAttrs = savedAttrs;
}

}  // namespace
