// The checks of the own battle command: each check refuses with its own text (or silently), the first
// check that decides wins and at most one text is shown; the hidden weapon a skill throws is taken from
// the first bag page by the item table's requirements.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/deployment.h"
#include "battle/kesh_fight.h"
#include "features/events/hero_table.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "world/zor_scene.h"

namespace {

// Indexes into the role's attribute array. Essence and spirit each have a current value stored one
// index above their maximum (22 over 21, 26 over 25), so the rows can lower one without the other.
constexpr int32_t EssenceCode = 22, EssenceMaxCode = 21, SpiritCode = 26, SpiritMaxCode = 25, InnerPowerCode = 27;
// 180 counts the filled entries of the role's skill list. 128 is the basic hidden-weapon level,
// which the weapon search compares with an item's demand and also uses to work out the number
// thrown.
constexpr int32_t LearntCountCode = 180, HiddenWeaponLevelCode = 128;
// Indexes into a fighter's statusSlots, where a non-zero value puts the state in force. Fracture
// differs: 150 still refuses nothing and 151 does, and 0xFF00 refuses nothing either because it
// counts as negative (-256 in 16 bits).
constexpr size_t Paralysis = 3, Coma = 9, Bleeding = 8, InnerInjury = 2, QiDeviation = 4, SealedPoints = 6,
                 Fracture = 23;

// Builds the three global objects anew for each test and starts from a state that passes the
// vitals checks, so a test need only spoil what it is about. Fighter 0 is the own fighter
// throughout.
class CommandChecks : public ::testing::Test {
public:  // the table's rows arrange the state through the fixture
    void SetUp() override {
        fight = &make<TKesh_Fight>();
        role = &make<Tzor_Role>();
        scene = &make<Tzor_SceneCtrl>();
        // The role's inner power here is separate from the fighter record's innerPower, which the
        // hero rows set themselves. Both 100s of a pair make the bar full, so a sixth of the
        // maximum is 16 unless a row changes it.
        for (int32_t code : {EssenceCode, EssenceMaxCode, SpiritCode, SpiritMaxCode, InnerPowerCode})
            role->attrs[static_cast<size_t>(code)] = 100;
        fight->fighters[0].life = 100;
        fight->fighters[0].inUse = 1;
        fight->usedFighters = 1;
    }
    // Tears down in the reverse order of creation. The item table exists only if the test built
    // one, hence the lookup first. The hooks are static and outlive the fight object, so without
    // the reset one test's lambda would still answer in the next.
    void TearDown() override {
        destroy<Tzor_SceneCtrl>();
        destroy<Tzor_Role>();
        destroy<TKesh_Fight>();
        if (find<Tzor_ItemTable>()) destroy<Tzor_ItemTable>();
        TKesh_Fight::ValidationHooks() = TKesh_Fight::CommandValidationHooks{};
    }

    // Puts a skill on the command's button as its current entry.
    void Select(int32_t command, int32_t skill = 1234, uint16_t level = 50) {
        // Entries count from 1 here: with skillCount 1 the only entry is skills[1], and skills[0]
        // stays unused.
        TableStructure& b = fight->buttons[static_cast<size_t>(command)];
        b.skillCount = 1;
        b.skills[1] = WugonRd{{}, skill, level};
    }
    // Appends to the role's list: the old count is the index and the count then goes up, so the
    // first skill learnt lands in skills[0]. Learning the same skill twice would add a second
    // entry, not raise the first.
    void Learn(uint16_t skill, uint16_t level) {
        const auto n = static_cast<size_t>(role->attrs[LearntCountCode]++);
        role->skills[n].skill = skill;
        role->skills[n].level = level;
    }
    Human& Own() { return fight->fighters[0]; }

    // Validates the command; the texts shown go to `shown` (UTF-8).
    bool Validate(int32_t command) {
        // The capture has to exist before the command is validated, and the command number is
        // handed over through a field, not an argument. Each call replaces `shown`, so it holds
        // the texts of the last call only.
        CapturedNotices notices(CapturedNotices::Keep::Utf8);
        fight->validatingCommand = static_cast<uint8_t>(command);
        const bool ok = fight->ValidateCommand();
        shown = notices.texts;
        return ok;
    }

    // Not owned by the fixture's pointers: make creates the objects in SetUp and destroy removes
    // them in TearDown.
    TKesh_Fight* fight = nullptr;
    Tzor_Role* role = nullptr;
    Tzor_SceneCtrl* scene = nullptr;
    std::vector<std::string> shown;
};

// One row of the table: a state, a command, and the exact answer expected for it.
struct Case {
    const char* name;
    std::function<void(CommandChecks&)> arrange;
    int32_t command;
    bool allowed;
    const char* text;  // "" = refused (or allowed) without a text
};

class EachCheck : public CommandChecks, public ::testing::WithParamInterface<Case> {};

// The whole list of texts is compared, so a second notice fails the row even if the first is
// right. The streamed front() is evaluated only when the expectation fails, and then the list is
// not empty.
TEST_P(EachCheck, DecidesWithItsOwnTextOnly) {
    const Case& c = GetParam();
    c.arrange(*this);
    EXPECT_EQ(Validate(c.command), c.allowed);
    if (*c.text == '\0')
        EXPECT_TRUE(shown.empty()) << shown.front();
    else
        EXPECT_EQ(shown, std::vector<std::string>{c.text});
}

// Each row is the least state that makes its check decide; the checks before it let it through.
const Case Cases[] = {
    {"SpectatorEvenForMove", [](CommandChecks& t) { t.fight->setup.typeByte = 6; }, 1, false, "观战中无法使用"},
    {"SpectatorBeforeParalysis",
     [](CommandChecks& t) {
         // Both refusals apply, and the spectator text must be the only one shown, which pins the
         // order of the two checks.
         t.fight->setup.typeByte = 6;
         t.Own().statusSlots[Paralysis] = 1;
     },
     2, false, "观战中无法使用"},
    {"ClayPuppet", [](CommandChecks& t) { t.fight->clayFigure = 58603; }, 17, false, "绝学泥偶效用仍在,不得使用此指令"},
    {"ClayPuppetLeavesAttack", [](CommandChecks& t) { t.fight->clayFigure = 58603; }, 2, true, ""},
    {"OutcomeDecided",
     [](CommandChecks& t) {
         // The end condition and the result code count only together with a life of 1. The next
         // row keeps both and raises life to 2, and there the command goes through.
         t.fight->endConditions[0][15] = 1;
         t.fight->resultCode = 11;
         t.Own().life = 1;
     },
     27, false, "胜败已定,无法使用此功能"},
    {"OutcomeStillOpenAboveLifeOne",
     [](CommandChecks& t) {
         t.fight->endConditions[0][15] = 1;
         t.fight->resultCode = 11;
         t.Own().life = 2;
     },
     2, true, ""},
    {"KillCountMapCommand29", [](CommandChecks& t) { t.scene->sceneNumber = 1751; }, 29, false, ""},
    {"FreeItemPassesParalysis",
     [](CommandChecks& t) {
         // Paralysis refuses command 2 by itself, as a later row shows, so this passes only if the
         // readied item is looked at before the status slots.
         t.Own().hiddenWeapon.item = 28331;
         t.Own().statusSlots[Paralysis] = 1;
     },
     2, true, ""},
    {"SiegeRolePassesAll",
     [](CommandChecks& t) {
         // Coma would refuse an attack. The pass for this siege role must therefore come before
         // the status checks.
         t.fight->setup.mode = 5;
         t.Own().siegeRole = 2;
         t.Own().statusSlots[Coma] = 1;
     },
     3, true, ""},
    {"Mode19PassesAll",
     [](CommandChecks& t) {
         // Two later refusals are skipped at once: paralysis, and the missing mercenary that
         // command 21 otherwise reports.
         t.fight->setup.mode = 19;
         t.Own().statusSlots[Paralysis] = 1;
     },
     21, true, ""},
    {"Mode10NoThrowMap",
     [](CommandChecks& t) {
         t.fight->setup.mode = 10;
         t.scene->sceneNumber = 1717;
     },
     4, false, ""},
    {"HeroAttackerThrows",
     [](CommandChecks& t) {
         // In the three type rows inner power is 50, above the demand of either hero mode, so only
         // the hero's type can be the reason for the refusal.
         t.fight->setup.mode = 13;
         t.Own().heroIndex = 1;
         t.Own().innerPower = 50;
     },
     4, false, "只有暗器型角色可以使用"},
    {"HeroThrowerAttacks",
     [](CommandChecks& t) {
         t.fight->setup.mode = 11;
         t.Own().heroIndex = 25;
         t.Own().innerPower = 50;
     },
     3, false, "只有攻击型,防御型角色可以使用"},
    {"HeroAttackerHeals",
     [](CommandChecks& t) {
         t.fight->setup.mode = 11;
         t.Own().heroIndex = 2;
         t.Own().innerPower = 50;
     },
     6, false, "只有医疗型角色可以使用"},
    {"Mode13InnerPowerBelow10",
     [](CommandChecks& t) {
         // The two hero modes ask for different amounts: 9 is too little in mode 13, while mode 11
         // accepts 1 and refuses 0.
         t.fight->setup.mode = 13;
         t.Own().heroIndex = 1;
         t.Own().innerPower = 9;
     },
     3, false, "内力不足,无法使用"},
    {"Mode11InnerPower1Suffices",
     [](CommandChecks& t) {
         t.fight->setup.mode = 11;
         t.Own().heroIndex = 1;
         t.Own().innerPower = 1;
     },
     3, true, ""},
    {"Mode11InnerPower0",
     [](CommandChecks& t) {
         // The fighter record's inner power is left untouched. The 100 that SetUp put into the
         // role's attributes does not help a hero.
         t.fight->setup.mode = 11;
         t.Own().heroIndex = 1;
     },
     5, false, "内力不足,无法使用"},
    {"HeroUltimate",
     [](CommandChecks& t) {
         t.fight->setup.mode = 11;
         t.Own().heroIndex = 36;
     },
     27, false, "无法使用绝学"},
    {"HeroOutsideTableIsRefusedQuietly",
     [](CommandChecks& t) {
         // Mode 13's table ends at hero 23. Reading entry 24 with HeroTable::At throws, so the
         // check has to refuse such a number before any read.
         t.fight->setup.mode = 13;
         t.Own().heroIndex = 24;
     },
     2, false, ""},
    {"War211400BarsAttack",
     [](CommandChecks& t) {
         // In this battle the attack is barred whatever the event flag says, while the two rows
         // after it show that moving depends on the flag alone.
         t.fight->setup.mode = 14;
         t.fight->setup.battleNumber = 211400;
     },
     2, false, ""},
    {"War211400EventFlagBarsMove",
     [](CommandChecks& t) {
         t.fight->setup.mode = 14;
         t.fight->setup.battleNumber = 211400;
         TKesh_Fight::ValidationHooks().panelEventFlag = [] { return true; };
     },
     1, false, ""},
    {"War211400MoveWithoutFlag",
     [](CommandChecks& t) {
         t.fight->setup.mode = 14;
         t.fight->setup.battleNumber = 211400;
         TKesh_Fight::ValidationHooks().panelEventFlag = [] { return false; };
     },
     1, true, ""},
    {"Mode31Formation", [](CommandChecks& t) { t.fight->setup.mode = 31; }, 16, false, ""},
    {"Mode26BaseStrip",
     [](CommandChecks& t) {
         // The position is what matters here: at row 80, column 40 attacking is refused without a
         // text, and the next row shows that moving from the same spot is allowed.
         t.fight->setup.mode = 26;
         t.fight->setup.battleNumber = 1733400;
         t.Own().row = 80;
         t.Own().column = 40;
     },
     2, false, ""},
    {"Mode26BaseStripLetsMove",
     [](CommandChecks& t) {
         t.fight->setup.mode = 26;
         t.fight->setup.battleNumber = 1733400;
         t.Own().row = 80;
         t.Own().column = 40;
     },
     1, true, ""},
    {"SiegeOver",
     [](CommandChecks& t) {
         t.fight->setup.mode = 5;
         t.fight->siegeOver = 1;
     },
     10, false, "总坛攻防结束,胜败已定,无法使用此功能"},
    {"SafeZoneAttack",
     [](CommandChecks& t) {
         // The zone needs mode, map, battleKind and row together. A skill is selected as well, so
         // that a missing skill cannot be the reason for the refusal.
         t.fight->setup.mode = 5;
         t.fight->setup.map = 9606;
         t.fight->battleKind = 5;
         t.Own().row = 149;
         t.Select(3);
     },
     3, false, "安全区域中无法攻击"},
    {"SafeZoneFormation",
     [](CommandChecks& t) {
         t.fight->setup.mode = 5;
         t.fight->setup.map = 9606;
         t.fight->battleKind = 5;
         t.Own().row = 149;
     },
     16, false, "安全区域内无法布阵"},
    {"PoisonEssence19", [](CommandChecks& t) {
         // 19 out of 19 is a full bar and far above a sixth of it, yet it is refused: poison asks
         // for a fixed minimum, not a share. The skill is selected because without one the other
         // text wins, as the next row shows.
         t.role->attrs[EssenceCode] = 19;
         t.role->attrs[EssenceMaxCode] = 19;
         t.Select(5);
     },
     5, false, "精或神不足,无法使用"},
    {"PoisonNotSelectedWinsOverEssence", [](CommandChecks& t) { t.role->attrs[EssenceCode] = 19; }, 5, false,
     "尚未学会或未勾选毒术"},
    {"HealingSixthOfMaximum", [](CommandChecks& t) {
         // Healing asks for a sixth of the maximum: 114 / 6 = 19, so exactly 19 is enough,
         // although the same 19 is too little for poison.
         t.role->attrs[EssenceCode] = 19;
         t.role->attrs[EssenceMaxCode] = 114;
         t.Select(6);
     },
     6, true, ""},
    {"HealingBelowSixth", [](CommandChecks& t) {
         // The maximum is still 100 from SetUp, whose sixth is 16 in whole numbers, so 15 falls
         // just short. Spirit alone is enough to refuse; essence stays full.
         t.role->attrs[SpiritCode] = 15;
         t.Select(6);
     },
     6, false, "精或神不足,无法使用"},
    {"TigerTallyDodge",
     [](CommandChecks& t) {
         t.fight->setup.battleNumber = 9602;
         t.Own().tigerTally = 1;
     },
     8, false, "持有虎符无法闪躲"},
    {"BleedingRest", [](CommandChecks& t) { t.Own().statusSlots[Bleeding] = 1; }, 9, false, "流血状态无法使用"},
    {"AutomaticMode13", [](CommandChecks& t) {
         // A hero from the table is set because an index outside it is refused without a text,
         // which would hide the text expected here.
         t.fight->setup.mode = 13;
         t.Own().heroIndex = 3;
     },
     11, false, "无法于此战役中使用自动功能"},
    {"AutomaticMode5", [](CommandChecks& t) { t.fight->setup.mode = 5; }, 11, false, "无法于总坛内使用自动功能"},
    {"FormationDone", [](CommandChecks& t) {
         t.Select(16, 2301);
         t.Own().formationId = 230101;
     },
     16, false, "布阵己经完成"},
    {"FormationTakenInCamp",
     [](CommandChecks& t) {
         // Index 2 is the third record, so usedFighters goes up to 3 to include it. The other
         // fighter's formation differs from the selected one, which shows that one formation of
         // another kind already blocks the camp.
         t.Select(16, 2301);
         t.fight->oneFormationPerCamp = 1;
         t.Own().camp = 2;
         t.fight->usedFighters = 3;
         t.fight->fighters[2].camp = 2;
         t.fight->fighters[2].formationId = 250101;
     },
     16, false, "此阵营己经有人布阵"},
    {"NoMercenary", [](CommandChecks&) {}, 21, false, "你没有携带佣兵"},
    {"Command26", [](CommandChecks&) {}, 26, false, ""},
    {"SectCommandStillInEffect", [](CommandChecks& t) { t.fight->sectCommandEffects[2] = true; }, 32, false,
     "功效尚未结束无法使用"},
    {"LightnessNeedsFiveInnerPower", [](CommandChecks& t) {
         // One below the five that the command needs. The skill is selected so that inner power
         // decides and not a missing skill.
         t.role->attrs[InnerPowerCode] = 4;
         t.Select(18);
     },
     18, false, "内力不足,无法使用"},
    {"SectDuelEnding", [](CommandChecks& t) { t.fight->setup.mode = 10; }, 3, false,
     "尚未勾选武功或手上武器不符,门派比武须用限用武功"},
    {"SectDuelFormationWithoutEnding", [](CommandChecks& t) { t.fight->setup.mode = 10; }, 16, false,
     "尚未学会或未勾选阵法"},
    {"FirearmNeedsNoSkill", [](CommandChecks& t) { t.Own().weapon = 14905; }, 3, true, ""},
    {"FirearmSealNeedsNoSkill", [](CommandChecks& t) { t.Own().weapon = 14905; }, 19, true, ""},
    {"UltimateUnknownIsPardoned", [](CommandChecks&) {}, 27, true, ""},
    {"UltimateKnownButNotSelected", [](CommandChecks& t) { t.Learn(5503, 10); }, 27, false,
     "尚未勾选武功或手上武器不符"},
    {"ParalysedMoveShownEvenWhileCharging",
     [](CommandChecks& t) {
         // The charge silences the paralysis text for the attack in the next row, but not for
         // command 1. Both are refused either way.
         t.Own().statusSlots[Paralysis] = 1;
         t.Own().sectCharge = 1;
     },
     1, false, "麻痹状态下无法使用"},
    {"ParalysedAttackQuietWhileCharging",
     [](CommandChecks& t) {
         t.Own().statusSlots[Paralysis] = 1;
         t.Own().sectCharge = 1;
     },
     2, false, ""},
    {"ComaAttack", [](CommandChecks& t) { t.Own().statusSlots[Coma] = 1; }, 2, false, "昏迷状态下无法使用"},
    {"InjuryLaterLineWins",
     [](CommandChecks& t) {
         // Both states refuse the command, but only one text may appear, and it is that of the
         // state tested later. Turning the two tests round would change what the player reads.
         t.Own().statusSlots[InnerInjury] = 1;
         t.Own().statusSlots[QiDeviation] = 1;
         t.Select(3);
     },
     3, false, "走火入魔状态无法使用"},
    {"SealedMove", [](CommandChecks& t) { t.Own().statusSlots[SealedPoints] = 1; }, 2, false, "封穴状态下无法使用"},
    {"Fracture150RefusesNothing", [](CommandChecks& t) { t.Own().statusSlots[Fracture] = 150; }, 2, true, ""},
    {"Fracture151", [](CommandChecks& t) { t.Own().statusSlots[Fracture] = 151; }, 2, false, "骨折状态无法使用"},
    {"NegativeFractureRefusesNothing", [](CommandChecks& t) { t.Own().statusSlots[Fracture] = 0xFF00; }, 2, true,
     ""},
};

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Validation, EachCheck, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The command is answered with a refusal even when it works: the flip is its whole effect, and
// nothing after that check may run or show a text.
TEST_F(CommandChecks, KillCountCommandFlipsTheDisplayEachTimeAndGoesNoFurther) {
    scene->sceneNumber = 1750;
    EXPECT_FALSE(Validate(28));
    EXPECT_TRUE(fight->killCountShown);
    EXPECT_FALSE(Validate(28));
    EXPECT_FALSE(fight->killCountShown);
    EXPECT_TRUE(shown.empty());
    // Elsewhere the command is not a kill-count command and no flag flips.
    scene->sceneNumber = 1749;
    // The result is left unchecked on purpose of this step: only the flag matters on a map without
    // the kill count.
    Validate(28);
    EXPECT_FALSE(fight->killCountShown);
}

TEST_F(CommandChecks, SafeZoneInnerPowerAttackResetsTheSubChoice) {
    fight->setup.mode = 5;
    fight->battleKind = 5;
    fight->setup.map = 9606;
    Own().row = 149;
    // Any sub-choice that attacks would do for the refusal; a non-zero one is needed so that the
    // reset to 0 can be seen.
    fight->innerSubChoice = 5;
    EXPECT_FALSE(Validate(17));
    EXPECT_EQ(shown, std::vector<std::string>{"安全区域中无法攻击"});
    EXPECT_EQ(fight->innerSubChoice, 0);
    // Support (sub-choice 1) may be given in the safe zone.
    fight->innerSubChoice = 1;
    // The skill is selected only now. The first call was refused before a skill was asked for,
    // while support goes on to the later checks and needs one.
    Select(17);
    EXPECT_TRUE(Validate(17));
    EXPECT_EQ(fight->innerSubChoice, 1);
}

TEST_F(CommandChecks, PeaceButtonAsksForTheNextStanceAndGoesNoFurther) {
    // The link comes first because the connection object is built from its factory, and the sender
    // comes last. They are destroyed in the opposite order at the end, so the sender does not
    // outlive the connection.
    WireFakeLink link;
    auto& commute = make<Tzor_Commute>(link.Factory());
    Tzor_CommuteTestView wire(commute);
    make<Tzor_MsgSender>(FrameTick);
    fight->setup.mode = 26;
    uint8_t stance = 0;
    // The hook holds a reference to a local variable. It must not be called once this test has
    // returned, and the fixture's TearDown clears it.
    TKesh_Fight::ValidationHooks().panelStance = [&stance] { return stance; };
    for (uint8_t s : {0, 1, 2}) {
        stance = s;
        EXPECT_FALSE(Validate(34));
    }
    // Each message ends with the stance after the present one, wrapping round: 0 asks for 1, 1 for
    // 2 and 2 for 0. The strings are built from single characters because the last one contains a
    // zero byte, at which a plain literal would be cut.
    const std::vector<std::string> expected = {std::string{char(49), char(151), char(1)},
                                               std::string{char(49), char(151), char(2)},
                                               std::string{char(49), char(151), char(0)}};
    EXPECT_EQ(wire.Outgoing(), expected);
    EXPECT_TRUE(shown.empty());
    destroy<Tzor_MsgSender>();
    destroy<Tzor_Commute>();
}

// ---- the hidden weapon of a skill ----

class HiddenWeapons : public CommandChecks {
protected:
    // The base SetUp has to run first, since it creates the role. With the level at 20, an item
    // that asks for 10 is usable and one that asks for 30 is not.
    void SetUp() override {
        CommandChecks::SetUp();
        role->attrs[HiddenWeaponLevelCode] = 20;
    }
    struct Item {
        uint16_t number;
        uint16_t level = 0;  // the basic hidden-weapon level it asks
        uint16_t skill = 0, skillLevel = 0;
        uint8_t uses = 3;
        uint8_t kind = 6;
    };
    // Writes item records in their raw byte layout and numbers the rows from 1. To be called at
    // most once in a test, because it makes the global table that TearDown destroys.
    void Items(const std::vector<Item>& items) {
        auto& table = make<Tzor_ItemTable>();
        int32_t row = 1;
        for (const Item& i : items) {
            // The record stops where the description begins, and every field not written below is
            // zero.
            std::string r(itemrec::Description, '\0');
            auto put16 = [&r](size_t at, uint16_t v) {
                // Low byte first: 16013 is 0x3E8D and is stored as 8D 3E.
                r[at] = static_cast<char>(v & 0xFF);
                r[at + 1] = static_cast<char>(v >> 8);
            };
            put16(itemrec::Number, i.number);
            put16(itemrec::Amount, i.level);
            put16(itemrec::Skill, i.skill);
            put16(itemrec::SkillLevel, i.skillLevel);
            r[itemrec::UsesMax] = static_cast<char>(i.uses);
            r[itemrec::Kind] = static_cast<char>(i.kind);
            table.SetRecord(row++, r);
        }
        // The index comes after the last record, so that each item can be found by its number.
        table.BuildIndex();
    }
    // Fills the first bag page from slot 0. Slots beyond the list keep what an earlier call put
    // there and only the count shrinks, so a test that wants old items gone passes zero entries
    // over them.
    void Bag(const std::vector<std::pair<uint16_t, uint16_t>>& slots) {
        BagPage& page = role->Page(1);
        for (size_t i = 0; i < slots.size(); ++i) {
            page.slots[i].item = slots[i].first;
            page.slots[i].value = slots[i].second;
            // Uses start at 10 to differ from the table's defaults, so a test can tell whether the
            // slot or the item supplied the number.
            page.slots[i].uses = static_cast<uint8_t>(10 + i);
            page.slots[i].present = 1;
        }
        page.count = page.length = static_cast<int32_t>(slots.size());
    }
    // Clears the four outputs first, so values left from an earlier search cannot satisfy an
    // expectation. The result is 0 when a weapon was found, 2 when nothing usable is in the bag,
    // and 1 when a special skill lacks its own item.
    int32_t Find(int32_t skill) {
        item = 0;
        count = uses = 0;
        value = 0;
        return fight->FindHiddenWeapon(skill, item, count, uses, value);
    }
    uint16_t item = 0, value = 0;
    uint8_t count = 0, uses = 0;
};

TEST_F(HiddenWeapons, AnySkillThrowsTheFirstCommonWeaponTheLevelAllows) {
    Items({{16013}, {16005, 30}, {16002, 10, 0, 0, 4}});
    // 16013 is bound to a skill, 16005 asks more than level 20, 16002 in slot 2 comes before slot 3.
    Bag({{16013, 1}, {16005, 2}, {16002, 3}, {16002, 4}});
    Learn(1500, 35);
    ASSERT_EQ(Find(1500), 0);
    EXPECT_EQ(item, 16002);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(uses, 4);                // the item's default uses, not the slot's
    // The skill's level and the basic level are added before the division: 55 / 10 is 5 in whole
    // numbers, plus 1 makes 6.
    EXPECT_EQ(count, (35 + 20) / 10 + 1);
    // An unlearnt skill throws by the basic level alone.
    ASSERT_EQ(Find(1600), 0);
    // With only the basic level, 20 / 10 + 1 gives 3.
    EXPECT_EQ(count, 20 / 10 + 1);
    // Nothing usable left.
    Bag({{16005, 2}, {16013, 1}, {0, 0}, {0, 0}});
    // The four entries overwrite all four earlier slots, so both 16002 stacks are gone; what
    // remains is too high in level or bound to a skill.
    EXPECT_EQ(Find(1500), 2);
}

TEST_F(HiddenWeapons, BoundSkillsThrowOnlyTheirItemWhenTheRoleMeetsItsNeeds) {
    // Each bound item names a skill and the level it must have: 16016 asks for 2509 at 30, 16020
    // for 3607 at 40, and both for basic level 10. The common 16002 lies first in the bag and must
    // still be passed over.
    Items({{16016, 10, 2509, 30}, {16020, 10, 3607, 40}, {16002}});
    Bag({{16002, 1}, {16016, 7}, {16020, 8}});
    Learn(2509, 29);
    EXPECT_EQ(Find(2509), 2);  // the skill is below the item's level
    // Changes the entry that Learn has just filled. Exactly the level asked for is enough, where
    // 29 was not.
    role->skills[0].level = 30;
    ASSERT_EQ(Find(2509), 0);
    EXPECT_EQ(item, 16016);
    EXPECT_EQ(value, 7);
    // A bound weapon is thrown singly; the levels do not raise the number as they do for common
    // ones.
    EXPECT_EQ(count, 1);
    // 3616 stands in for the required 3607.
    EXPECT_EQ(Find(3613), 2);
    Learn(3616, 40);
    ASSERT_EQ(Find(3613), 0);
    EXPECT_EQ(item, 16020);
    // The basic level must reach the item's too.
    role->attrs[HiddenWeaponLevelCode] = 9;
    EXPECT_EQ(Find(3613), 2);
}

TEST_F(HiddenWeapons, SpecialSkillsNeedTheirOwnItemAndRefuseQuietly) {
    Items({{16050}, {16002}});
    Bag({{16002, 1}});
    CapturedNotices notices(CapturedNotices::Keep::Utf8);
    // The common weapon in the bag is no substitute for the skill's own item, and the result
    // differs from the 2 of an ordinary failure.
    EXPECT_EQ(Find(3941), 1);
    EXPECT_FALSE(fight->PrepareHiddenWeapon(3941, 0));
    Bag({{16050, 9}});
    ASSERT_EQ(Find(3941), 0);
    EXPECT_EQ(count, 1);
    // Here the slot supplies the uses, 10, and not the table's default of 3, the reverse of what
    // holds for common weapons.
    EXPECT_EQ(uses, 10);  // the slot's uses
    EXPECT_EQ(value, 9);
    EXPECT_TRUE(notices.texts.empty());
}

TEST_F(HiddenWeapons, PrepareHoldsTheWeaponReadyOrSaysThereAreTooFew) {
    Items({{16002, 0, 0, 0, 5, 6}});
    Bag({{16002, 77}});
    CapturedNotices notices(CapturedNotices::Keep::Utf8);
    // The skill is not learnt, so the count expected below comes from the basic level alone: 20 /
    // 10 + 1 = 3.
    ASSERT_TRUE(fight->PrepareHiddenWeapon(1500, 0));
    const Human::HiddenWeapon& w = Own().hiddenWeapon;
    EXPECT_EQ(w.item, 16002);
    EXPECT_EQ(w.value, 77);
    EXPECT_EQ(w.uses, 5);
    EXPECT_EQ(w.kind, 6);
    EXPECT_EQ(w.tableRow, 1);
    EXPECT_EQ(w.count, 3);
    EXPECT_EQ(role->Page(1).slots[0].item, 16002);  // nothing leaves the bag here
    EXPECT_TRUE(notices.texts.empty());

    Bag({{0, 0}});
    // The capture spans all three calls, and a single text is expected in total: two of these
    // refusals must stay quiet.
    EXPECT_FALSE(fight->PrepareHiddenWeapon(1500, 0));
    EXPECT_FALSE(fight->PrepareHiddenWeapon(8000, 0));
    EXPECT_FALSE(fight->PrepareHiddenWeapon(3942, 0));
    EXPECT_EQ(notices.texts, std::vector<std::string>{"暗器数量不足"});
}

}  // namespace

namespace {

// The hero rosters as the command buttons and the set-up find them: the own hero's skill goes onto the
// commands, and mode 13's own fighter starts with its hero's inner power and life.
TEST(HeroRosters, TheButtonsOfferTheOwnHerosSkillAndMode13StartsWithItsValues) {
    // No fixture here: the test makes the fight object itself and has to destroy it at the end.
    TKesh_Fight& fight = make<TKesh_Fight>();
    // Looks through every entry of every button, since the test cares that the skill is offered
    // and not on which command.
    const auto offered = [&fight](int32_t skill) {
        for (const TableStructure& b : fight.buttons)
            for (const WugonRd& s : b.skills)
                if (s.skill == skill) return true;
        return false;
    };
    // Takes in the first and last hero of both rosters, 1 and 36 in mode 11, 1 and 23 in mode 13,
    // where an index error would show.
    const struct {
        uint8_t mode, hero;
    } heroes[] = {{11, 1}, {11, 25}, {11, 36}, {13, 1}, {13, 12}, {13, 23}};
    for (const auto& h : heroes) {
        fight.battleKind = h.mode;
        fight.fighters[0].heroIndex = h.hero;
        fight.AssignSkillsToCommands();
        const int32_t skill = HeroTable::At(h.mode, h.hero).skill;
        // A skill of 0 could match an unfilled entry and make the search succeed for nothing.
        ASSERT_NE(skill, 0);
        EXPECT_TRUE(offered(skill)) << int(h.mode) << "/" << int(h.hero);
        // A spectator has no commands to add it to.
        fight.setup.typeByte = 6;
        // Without emptying the buttons, the skill from the first assignment would still be found
        // and the spectator case could not be judged.
        fight.buttons = {};
        fight.AssignSkillsToCommands();
        EXPECT_FALSE(offered(skill)) << int(h.mode) << "/" << int(h.hero);
        fight.setup.typeByte = 0;
    }
    // In a mode without heroes, no skill is offered.
    fight.battleKind = 12;
    // Hero 1 exists in mode 11, so only the mode can keep its skill off the buttons.
    fight.fighters[0].heroIndex = 1;
    fight.buttons = {};
    fight.AssignSkillsToCommands();
    EXPECT_FALSE(offered(HeroTable::At(11, 1).skill));

    // Starts from a blank record, so the inner power and life found afterwards can only come from
    // the set-up. battleKind is still 12 here; it is setup.mode that selects the roster.
    fight.fighters[0] = Human{};
    fight.fighters[0].heroIndex = 11;
    fight.setup.mode = 13;
    fight.SetupOwnRecord();
    EXPECT_EQ(fight.fighters[0].innerPower, HeroTable::At(13, 11).innerPower);
    EXPECT_EQ(fight.fighters[0].life, HeroTable::At(13, 11).life);
    EXPECT_EQ(fight.fighters[0].maxLife, HeroTable::At(13, 11).life);
    // Guards against a comparison of zero with zero passing above.
    EXPECT_GT(fight.fighters[0].life, 0);
    // The numbers just outside either end of the roster, which runs from 1 to 23.
    EXPECT_FALSE(Mode13Hero(0));
    EXPECT_FALSE(Mode13Hero(24));
    destroy<TKesh_Fight>();
}

// The rosters' shape the tournament rules rely on: the types by which the commands are refused, the
// healers of mode 11, and mode 11's reach rule matching each hero's reach.
TEST(HeroRosters, TypesAndReachesFollowTheTournamentRules) {
    for (int32_t h = 1; h <= HeroTable::Mode11Count; ++h) {
        const HeroRecord& hero = HeroTable::At(11, h);
        EXPECT_GE(hero.type, 1);
        EXPECT_LE(hero.type, 6);
        // An exact split: heroes 34 to 36 are type 6 and no other hero is.
        EXPECT_EQ(hero.type == 6, h >= 34) << h;
        // Reach 5 belongs to hero 30 and to 33 to 36, all others have 7. Hero 33 thus has the
        // short reach without being type 6, so neither may be derived from the other.
        EXPECT_EQ(hero.reach, h == 30 || h >= 33 ? 5 : 7) << h;
    }
    for (int32_t h = 1; h <= HeroTable::Mode13Count; ++h) EXPECT_GT(HeroTable::At(13, h).life, 0) << h;
    // Find answers null for a number outside the roster or a mode without one, whereas At throws.
    // Callers that cannot vouch for the index need the former.
    EXPECT_EQ(HeroTable::Find(11, 37), nullptr);
    EXPECT_EQ(HeroTable::Find(13, 0), nullptr);
    EXPECT_EQ(HeroTable::Find(5, 1), nullptr);
    EXPECT_THROW(HeroTable::At(13, 24), RangeError);
}

}  // namespace
