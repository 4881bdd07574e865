// The battlefield renderer: the action and recolour rules, and the sprite composer calls it makes per
// state (action, facing, recolour, hiding, jump, companion, hero modes, mode 15), recorded.
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <variant>
#include <vector>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/battle_painter.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_renderer.h"

namespace {

using Call = std::variant<BattleRoleCall, BattleFigureCall, BattleLabelCall, BattleAuraCall>;

struct Recorder : BattleSpriteComposer {
    std::vector<Call> calls;
    std::map<int32_t, std::array<int32_t, 3>> looks;
    std::map<int32_t, std::pair<int32_t, int32_t>> recordKinds;  // id: record kind, look state
    std::vector<std::array<int32_t, 3>> effects;  // id, x, y
    std::vector<std::array<int32_t, 2>> lights;
    int32_t own = 7, map = 101;
    BattleMarkedPlayer marked{};
    void DrawRole(const BattleRoleCall& c) override { calls.emplace_back(c); }
    void DrawFigure(const BattleFigureCall& c) override { calls.emplace_back(c); }
    void DrawLabel(const BattleLabelCall& c) override { calls.emplace_back(c); }
    void DrawAura(const BattleAuraCall& c) override { calls.emplace_back(c); }
    std::optional<BattleSceneLooks> SceneLooks(int32_t id) override {
        auto it = looks.find(id);
        if (it == looks.end()) return std::nullopt;
        BattleSceneLooks l{it->second};
        if (auto k = recordKinds.find(id); k != recordKinds.end()) std::tie(l.recordKind, l.lookState) = k->second;
        return l;
    }
    int32_t OwnCharacterId() override { return own; }
    int32_t SceneMap() override { return map; }
    std::string OwnLightnessName() override { return "own leap"; }
    int32_t NpcFigure(int32_t npc) override { return npc == 300 ? 41000 : 0; }
    BattleMarkedPlayer MarkedPlayer() override { return marked; }
    int32_t DirectoryFigure(int32_t id) override { return id == 8 ? 77 : 0; }
    void StartCooperationLight(int32_t x, int32_t y) override { lights.push_back({x, y}); }
    void SceneEffects(int32_t id, int32_t x, int32_t y) override { effects.push_back({id, x, y}); }
};

class UnitRenderer : public ::testing::Test {
  protected:
    Made<TKesh_Fight> fight{};
    Recorder rec;
    void SetUp() override {
        SetBattleSpriteComposer(&rec);
        for (int32_t i : {0, 1}) {
            Human& h = F(i);
            h.id = h.kind = i == 0 ? 7 : 8;
            h.figure = 5;
            rec.looks[h.id] = {11, 12, 13};
        }
    }
    void TearDown() override {
        SetBattleSpriteComposer(nullptr);
    }
    Human& F(int32_t i) { return fight->fighters[static_cast<size_t>(i)]; }
    std::vector<Call> Draw(int32_t i, int32_t frame = 6, int32_t facing = 3) {
        rec.calls.clear();
        BattleDrawField(0, i, 100, 200, frame, facing);
        return rec.calls;
    }
};

TEST_F(UnitRenderer, RecolourFollowsFallPointerStatusTeamFlagsAndTheFadingUnit) {
    Human& h = F(1);
    EXPECT_EQ(BattleUnitRecolour(0, 1), 0);
    struct Case {
        uint8_t status;
        int32_t code;
    } statuses[] = {{21, 28}, {5, 2}, {16, 4}, {3, 7}, {2, 6}, {8, 1}, {19, 22}};
    for (const Case& c : statuses) {
        h.statusSlots = {};
        h.statusSlots[c.status] = 1;
        EXPECT_EQ(BattleUnitRecolour(0, 1), c.code) << int(c.status);
    }
    h.statusSlots[8] = 1;  // 2 ranks above 8
    h.statusSlots[2] = 1;
    EXPECT_EQ(BattleUnitRecolour(0, 1), 6);
    h.underPointer = 1;
    EXPECT_EQ(BattleUnitRecolour(0, 1), 8);
    EXPECT_EQ(BattleUnitRecolour(1, 1), 8);
    h.kind = 50003;  // a giant under the pointer is not outlined in mode 0
    EXPECT_EQ(BattleUnitRecolour(0, 1), 6);
    h.actionKind = 8;
    EXPECT_EQ(BattleUnitRecolour(0, 1), 10);
    fight->battleKind = 19;
    h.teamFlags = {1, 1, 0, 0, 0, 0};  // t2 before t1
    EXPECT_EQ(BattleUnitRecolour(0, 1), 2);
    h.teamFlags[2] = 1;
    EXPECT_EQ(BattleUnitRecolour(0, 1), 7);
    h.id = 100000001;
    h.kind = 60399;
    h.life = 1000000;
    EXPECT_EQ(BattleUnitRecolour(0, 1), 1);
    // Doubles take the status of their owner, not their own.
    Human& d = F(0);
    d.ownerIndex = 1;
    d.statusSlots[10] = 1;
    h.statusSlots = {};
    h.statusSlots[7] = 1;
    EXPECT_EQ(BattleUnitRecolour(2, 0), 3);
    EXPECT_EQ(BattleUnitRecolour(0, 600), 0);  // out of range
}

TEST_F(UnitRenderer, FigureActionByFallModeAndSiegeRole) {
    Human& h = F(1);
    struct Case {
        uint8_t mode, siege, state, kind;
        int32_t requested, expected;
    } cases[] = {
        {0, 0, 0, 0, 4, 4},  {0, 0, 0, 8, 4, 1},   {11, 0, 3, 0, 6, 6},  {19, 0, 1, 0, 7, 1},
        {19, 0, 174, 0, 7, 3}, {19, 0, 9, 0, 7, 2}, {5, 1, 0, 0, 2, 3},  {5, 2, 0, 0, 7, 1},
        {5, 0, 0, 0, 7, 7},
    };
    for (const Case& c : cases) {
        fight->battleKind = c.mode;
        h.siegeRole = c.siege;
        h.actionState = c.state;
        h.actionKind = c.kind;
        EXPECT_EQ(BattleFigureAction(c.requested, 1), c.expected) << int(c.mode) << "/" << int(c.state);
    }
    EXPECT_EQ(BattleFigureAction(4, -1), 4);
}

TEST_F(UnitRenderer, StandingFighterRowsFacingAndRecolour) {
    Human& h = F(1);
    struct Case {
        uint8_t state, style;
        int32_t action, frame;
    } cases[] = {{0, 0, 7, 6}, {1, 0, 1, 6}, {2, 0, 5, 6}, {5, 0, 4, 6},
                 {3, 1, 2, 6}, {171, 2, 4, 3}, {20, 3, 3, 6}, {19, 9, 7, 6}, {99, 0, 7, 6}};
    h.actionValue = 27;
    h.statusSlots[4] = 1;
    for (const Case& c : cases) {
        h.actionState = c.state;
        h.attackStyle = c.style;
        auto calls = Draw(1);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(std::get<BattleRoleCall>(calls[0]),
                  (BattleRoleCall{100, 200, 0, true, true, 5, c.frame, 3, c.action, 5, {11, 12, 13}}))
            << int(c.state);
    }
    EXPECT_EQ(h.weapon, 13);
    EXPECT_TRUE(fight->commandsChanged);
    EXPECT_EQ(rec.effects.back(), (std::array<int32_t, 3>{8, 100, 200}));
}

// Figure numbers are unsigned 16-bit: one above 32767 draws as itself, not as a negative model.
TEST_F(UnitRenderer, AFigureNumberAbove32767DrawsAsItself) {
    Human& h = F(1);
    h.figure = static_cast<int16_t>(40000);
    auto calls = Draw(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<BattleRoleCall>(calls[0]),
              (BattleRoleCall{100, 200, 0, true, true, 0, 6, 3, 7, 40000, {11, 12, 13}}));
}

TEST_F(UnitRenderer, NothingForUnlabelledNoSceneCharacterOrNoModel) {
    F(1).unlabelled = 1;
    EXPECT_TRUE(Draw(1).empty());
    EXPECT_TRUE(rec.effects.empty());
    F(1).unlabelled = 0;
    F(1).figure = 0;
    EXPECT_TRUE(Draw(1).empty());
    F(1).figure = 5;
    rec.looks.erase(8);
    EXPECT_TRUE(Draw(1).empty());
    EXPECT_TRUE(Draw(1, 0, 0).empty());
    rec.calls.clear();
    BattleDrawField(0, 500, 0, 0, 0, 0);
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(UnitRenderer, HiddenFighterShowsItsShadowBlinksAndKeepsItsCompanion) {
    Human& h = F(1);
    h.invisible = 2;
    h.companionCode = 300;
    h.companionMount = 1;
    h.companionStrength = 5;
    auto calls = Draw(1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(std::get<BattleRoleCall>(calls[0]),
              (BattleRoleCall{100, 200, 0, false, false, 0, 6, 3, 7, 5, {-2, 0, 0}}));
    EXPECT_EQ(std::get<BattleFigureCall>(calls[1]), (BattleFigureCall{110, 225, 0, true, 8, 6, 3, 1, 41000}));
    // The blink counter runs 1..4 and back to 0; on its steps 2..4 the fighter shows.
    h.blinkCounter = 1;
    std::vector<bool> bodies;
    for (int i = 0; i < 5; ++i) {
        auto c = Draw(1);
        bodies.push_back(std::get<BattleRoleCall>(c[0]).body);
    }
    EXPECT_EQ(bodies, (std::vector<bool>{true, true, true, false, false}));
    h.invisible = 1;
    h.blinkCounter = 0;
    calls = Draw(1);
    ASSERT_EQ(calls.size(), 1u);  // the companion alone
    F(0).seeHidden = 1;
    EXPECT_TRUE(std::get<BattleRoleCall>(Draw(1)[0]).body);
}

TEST_F(UnitRenderer, JumpDrawsShadowLiftedBodyCompanionDoubleAndLabel) {
    Human& h = F(1);
    h.arcKind = 1;
    h.lift = 40;
    h.actionState = 1;
    h.companionCode = 65535;
    h.companionDouble = 1;
    auto calls = Draw(1);
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(std::get<BattleRoleCall>(calls[0]), (BattleRoleCall{100, 210, 4, false, false, 0, 6, 3, 1, 5, {11, 12, 13}}));
    EXPECT_EQ(std::get<BattleRoleCall>(calls[1]), (BattleRoleCall{100, 160, -1, true, true, 0, 6, 3, 1, 5, {11, 12, 13}}));
    EXPECT_EQ(std::get<BattleRoleCall>(calls[2]), (BattleRoleCall{110, 235, 4, false, false, 8, 6, 3, 1, 5, {11, 12, 13}}));
    EXPECT_EQ(std::get<BattleRoleCall>(calls[3]), (BattleRoleCall{110, 185, -1, true, true, 8, 6, 3, 1, 5, {11, 12, 13}}));
    EXPECT_EQ(std::get<BattleLabelCall>(calls[4]), (BattleLabelCall{70, 100, "轻功跳跃"_gbk, BlinkColour(0)}));
    EXPECT_EQ(rec.effects.back(), (std::array<int32_t, 3>{8, 100, 160}));
    F(0).arcKind = 1;
    F(0).lift = 10;
    calls = Draw(0);
    EXPECT_EQ(std::get<BattleLabelCall>(calls.back()), (BattleLabelCall{70, 130, "own leap", BlinkColour(0)}));
}

// Aura A plays to frame 30 and stops, aura B to frame 28 of its first or 21 of its second layer; the
// special-equipment aura follows the 80 ms phases, rises with a jump and stays off on maps 17001..17090.
TEST_F(UnitRenderer, AurasShowTheirFramesAndEnd) {
    Made<TKesh> screen{};
    screen->phase80A = 4;
    screen->phase80B = 9;
    Human& h = F(1);
    using S = BattleAuraStrip;
    struct Case {
        uint8_t a, b;
        uint16_t fa, fb, fb2;
        bool special;
        int32_t map, lift;
        std::vector<BattleAuraCall> auras;
        uint8_t aAfter, bAfter;
    } cases[] = {
        {1, 0, 29, 0, 0, false, 101, 0, {{S::AuraA, 29, -50, 0}}, 1, 0},
        {1, 0, 30, 0, 0, false, 101, 0, {{S::AuraA, 30, -50, 0}}, 0, 0},
        {0, 1, 0, 27, 20, false, 101, 0, {{S::SpecialFront, 27, 0, 50}, {S::AuraBSecond, 20, 0, 50}}, 0, 1},
        {0, 1, 0, 28, 3, false, 101, 0, {{S::SpecialFront, 28, 0, 50}, {S::AuraBSecond, 3, 0, 50}}, 0, 0},
        {0, 1, 0, 3, 21, false, 101, 0, {{S::SpecialFront, 3, 0, 50}, {S::AuraBSecond, 21, 0, 50}}, 0, 0},
        {0, 0, 0, 0, 0, true, 17091, 0, {{S::SpecialBack, 4, 25, 80}, {S::SpecialFront, 9, 0, 50}}, 0, 0},
        {0, 0, 0, 0, 0, true, 17090, 0, {}, 0, 0},
        {1, 0, 5, 0, 0, true, 101, 40, {{S::SpecialBack, 4, 25, 40}, {S::SpecialFront, 9, 0, 10}, {S::AuraA, 5, -50, 0}}, 1, 0},
    };
    for (const Case& c : cases) {
        h.auraARunning = c.a;
        h.auraBRunning = c.b;
        h.auraAFrame = c.fa;
        h.auraBFrame = c.fb;
        h.auraBFrame2 = c.fb2;
        h.arcKind = c.lift != 0;
        h.lift = c.lift;
        rec.map = c.map;
        // A worn show item (12170, of the second list) lights the special-equipment aura.
        rec.looks[8] = c.special ? std::array<int32_t, 3>{11, 12170, 13} : std::array<int32_t, 3>{11, 12, 13};
        std::vector<BattleAuraCall> auras;
        for (const Call& call : Draw(1))
            if (auto* a = std::get_if<BattleAuraCall>(&call)) auras.push_back(*a);
        EXPECT_EQ(auras, c.auras) << int(c.fa) << "/" << c.map;
        EXPECT_EQ(h.specialEquipment, c.special ? 1 : 0);
        EXPECT_EQ(h.auraARunning, c.aAfter);
        EXPECT_EQ(h.auraBRunning, c.bAfter);
    }
}

// The own fighter's companion comes before its auras, anyone else's after them.
TEST_F(UnitRenderer, CompanionBeforeTheOwnAurasAfterTheOthers) {
    for (int32_t i : {0, 1}) {
        F(i).auraARunning = 1;
        F(i).companionCode = 300;
        F(i).companionMount = 1;
        F(i).companionStrength = 1;
        auto calls = Draw(i);
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_TRUE(std::holds_alternative<BattleFigureCall>(calls[i == 0 ? 1 : 2])) << i;
        EXPECT_TRUE(std::holds_alternative<BattleAuraCall>(calls[i == 0 ? 2 : 1])) << i;
    }
}

TEST_F(UnitRenderer, CooperationLightStartsOnceOverTheFighter) {
    Human& h = F(1);
    h.cooperation = 1;
    h.cooperationStart = 1;
    Draw(1);
    Draw(1);
    EXPECT_EQ(rec.lights, (std::vector<std::array<int32_t, 2>>{{60, 100}}));
    EXPECT_EQ(h.cooperationStart, 0);
}

// A player record of kind 10 or 19 wears its first look only in look state 1 or 2.
TEST_F(UnitRenderer, FirstLookHiddenByRecordKindAndLookState) {
    struct Case {
        int32_t kind, state, first;
    } cases[] = {{10, 0, -2}, {10, 1, 11}, {19, 1, -2}, {19, 2, 11}, {3, 0, 11}};
    for (const Case& c : cases) {
        rec.recordKinds[8] = {c.kind, c.state};
        auto calls = Draw(1);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(std::get<BattleRoleCall>(calls[0]).looks[0], c.first) << c.kind << "/" << c.state;
    }
}

// The marked player stands in the saved figure's sex (131 female, 5 male) or its directory figure; while
// its figure is overridden its attack row 3 becomes row 5.
TEST_F(UnitRenderer, MarkedPlayerDrawsItsSubstituteModel) {
    Human& h = F(1);
    h.actionState = 3;
    h.attackStyle = 3;
    struct Case {
        BattleMarkedPlayer marked;
        int32_t model, action;
    } cases[] = {
        {{8, 8, 200}, 131, 5}, {{8, 8, 3}, 5, 5}, {{8, 0, 0}, 77, 3}, {{9, 9, 200}, 5, 3},
    };
    for (const Case& c : cases) {
        rec.marked = c.marked;
        auto calls = Draw(1);
        ASSERT_EQ(calls.size(), 1u);
        const auto& role = std::get<BattleRoleCall>(calls[0]);
        EXPECT_EQ(role.model, c.model) << c.marked.id << "/" << c.marked.overrideId;
        EXPECT_EQ(role.action, c.action) << c.marked.id << "/" << c.marked.overrideId;
    }
    // The own fighter takes its substitute only while the override is on.
    F(0).figure = 20;
    rec.marked = {7, 0, 0};
    EXPECT_EQ(std::get<BattleRoleCall>(Draw(0)[0]).model, 20);
    rec.marked = {7, 7, 130};
    EXPECT_EQ(std::get<BattleRoleCall>(Draw(0)[0]).model, 131);
}

// Heroes of modes 11 and 13 wear their hero's figure, drawn as figures with the figure-style rows; a hero
// index outside the table keeps the ordinary figure.
TEST_F(UnitRenderer, HeroBattlesDrawTheHeroFigure) {
    Human& h = F(1);
    struct Case {
        uint8_t mode, hero;
        int32_t id, figure;
    } cases[] = {{11, 1, 8, 10178}, {11, 37, 8, 5}, {13, 24, 8, 5}, {11, 0, 8, 5}};
    h.actionState = 0;
    for (const Case& c : cases) {
        fight->battleKind = c.mode;
        h.figure = 5;
        h.heroIndex = c.hero;
        auto calls = Draw(1, 7);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(std::get<BattleFigureCall>(calls[0]), (BattleFigureCall{100, 200, 0, true, 0, 3, 3, 2, c.figure}))
            << int(c.mode) << "/" << int(c.hero);
    }
    // Jumping: the figure stays on the ground with the small shadow, the label rises with the arc.
    fight->battleKind = 11;
    h.heroIndex = 0;
    h.arcKind = 1;
    h.lift = 30;
    h.actionState = 1;
    auto calls = Draw(1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(std::get<BattleFigureCall>(calls[0]), (BattleFigureCall{100, 210, 1, true, 0, 6, 3, 1, 5}));
    EXPECT_EQ(std::get<BattleLabelCall>(calls[1]).y, 110);
}

// Mode 15 draws every fighter as figure 42103; the own effect plays its figures until its counter has
// passed 120.
TEST_F(UnitRenderer, Mode15FigureAndOwnEffectCounters) {
    fight->battleKind = 15;
    F(1).actionState = 1;
    auto calls = Draw(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<BattleFigureCall>(calls[0]), (BattleFigureCall{100, 200, 0, true, 0, 6, 3, 1, 42103}));
    F(0).actionState = 1;
    struct Case {
        uint8_t kind;
        int32_t counter, after;
        std::vector<std::array<int32_t, 3>> figures;  // x, y, figure
        uint8_t on;
    } cases[] = {
        {1, 0, 12, {{78, 260, 42007}, {96, 260, 42007}, {114, 260, 42007}}, 1},
        {2, 16, 24, {{100, 124, 41163}}, 1},
        {3, 121, 12, {{90, 250, 42008}, {110, 250, 42008}}, 0},
        {4, 0, 0, {}, 1},
    };
    for (const Case& c : cases) {
        fight->ownEffectOn = 1;
        fight->ownEffectKind = c.kind;
        fight->ownEffectCounter = c.counter;
        calls = Draw(0);
        std::vector<std::array<int32_t, 3>> figures;
        for (size_t i = 1; i < calls.size(); ++i) {
            const auto& f = std::get<BattleFigureCall>(calls[i]);
            EXPECT_EQ(f.action, 1);
            figures.push_back({f.x, f.y, f.figure});
        }
        EXPECT_EQ(figures, c.figures) << int(c.kind);
        EXPECT_EQ(fight->ownEffectCounter, c.after) << int(c.kind);
        EXPECT_EQ(fight->ownEffectOn, c.on) << int(c.kind);
    }
    fight->ownEffectKind = 1;
    fight->ownEffectOn = 1;
    EXPECT_EQ(Draw(1).size(), 1u);  // not over the others
}

// Mode 19 hands a standing fighter to the team-battle drawing; a jumping one is drawn here.
TEST_F(UnitRenderer, TeamBattleHandsStandingFightersOn) {
    fight->battleKind = 19;
    Made<TKesh> screen{};
    F(1).actionState = 2;
    // The team drawing gives the standing fighter its body alone (no item of the team table names it).
    const std::vector<Call> standing = Draw(1);
    ASSERT_EQ(standing.size(), 1u);
    const auto* body = std::get_if<BattleFigureCall>(&standing[0]);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(std::make_tuple(body->x, body->y, body->frame, body->facing, body->figure, body->recolour),
              std::make_tuple(100, 200, 6, 3, 5, 0));
    F(1).arcKind = 1;
    EXPECT_EQ(Draw(1).size(), 3u);  // the jump: drawn here with its shadow and label
}

}  // namespace
