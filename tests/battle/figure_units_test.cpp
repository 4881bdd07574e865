// The figure units: the organisation buildings' draw-point offsets, the composer and canvas calls each
// kind of unit makes (recorded), and the doubles.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>
#include <variant>
#include <vector>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/battle_painter.h"
#include "battle/figure_units.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "player/npc_data.h"
#include "world/housing_services.h"
#include "world/zor_manmanager.h"

namespace {

// The housing door as the figure units ask it: the guardian beasts' building slots and levels.
struct BeastDoor final : HousingServices {
    std::function<int32_t(int32_t)> level;
    std::function<BeastBuilding(int32_t)> building;
    // Construction puts the door into the process-wide slot and destruction empties it, so a
    // second door alive at the same time would displace the first.
    BeastDoor() { HousingServicesSlot().Install(this); }
    ~BeastDoor() override { HousingServicesSlot().Install(nullptr); }
    // An unset function reads as level 0 or as a default building, so a test sets just what it
    // needs.
    int32_t BeastBuildingLevel(int32_t slot) const override { return level ? level(slot) : 0; }
    BeastBuilding BeastBuildingSlot(int32_t slot) const override { return building ? building(slot) : BeastBuilding{}; }
};

TEST(FigureUnits, BuildingOffsetsFollowTheSlotLevel) {
    struct Case {
        int32_t figure, level, dx, dy;
    } cases[] = {
        {44003, 1, 60, 20}, {44004, 5, 60, 20}, {44005, 2, 40, 50}, {44005, 3, 20, 50}, {44006, 4, 60, 20},
        {44007, 1, 20, 70}, {44007, 3, 50, 60}, {44007, 5, 80, 40}, {41391, 2, 60, 20}, {41392, 1, 40, 50},
        {41393, 4, 60, 60}, {44007, 0, 0, 0},   {44007, 6, 0, 0},   {44008, 3, 0, 0},   {41394, 1, 0, 0},
    };
    // The function adds to the point it is given: 44005 at level 2 turns (100, 200) into (140,
    // 250). Levels 0 and 6, and figures without a row in its table, leave the point alone.
    for (const Case& c : cases) {
        int32_t x = 100, y = 200;
        BattleBuildingOffsetAt(c.figure, c.level, x, y);
        EXPECT_EQ(std::make_tuple(x, y), std::make_tuple(100 + c.dx, 200 + c.dy)) << c.figure << " level " << c.level;
    }
}

TEST(FigureUnits, BuildingOffsetAsksTheFiguresOwnSlot) {
    int32_t asked = 0;
    BeastDoor door;
    door.level = [&asked](int32_t slot) {
        asked = slot;
        return 5;
    };
    int32_t x = 0, y = 0;
    BattleBuildingOffset(44007, x, y);
    EXPECT_EQ(std::make_tuple(asked, x, y), std::make_tuple(4, 80, 40));
    // x and y are not reset in between, so the second offset adds to the first: 80 + 60 = 140 and
    // 40 + 20 = 60.
    BattleBuildingOffset(41391, x, y);
    EXPECT_EQ(std::make_tuple(asked, x, y), std::make_tuple(6, 140, 60));
}

using FuCall = std::variant<BattleRoleCall, BattleFigureCall, BattleLabelCall, FigureStripCall, FigureTextCall>;

// All kinds of call go into one list, so a comparison checks the drawing order across them as well
// as the arguments. What lies under a unit must come before it.
struct FuRecorder : FigureUnitCanvas {
    std::vector<FuCall> calls;
    std::map<int32_t, std::array<int32_t, 3>> looks;
    int32_t own = 7;
    void DrawRole(const BattleRoleCall& c) override { calls.emplace_back(c); }
    void DrawFigure(const BattleFigureCall& c) override { calls.emplace_back(c); }
    void DrawLabel(const BattleLabelCall& c) override { calls.emplace_back(c); }
    void DrawStrip(const FigureStripCall& c) override { calls.emplace_back(c); }
    void DrawText(const FigureTextCall& c) override { calls.emplace_back(c); }
    // The small figure is told apart by its ground code.
    void DrawSmallFigure(const BattleFigureCall& c) override {
        // The canvas gets the same call type for small and full figures, so the copy is marked
        // with ground 99 to keep the two apart in the list.
        BattleFigureCall small = c;
        small.ground = 99;
        calls.emplace_back(small);
    }
    std::optional<std::array<int32_t, 3>> SceneLooks(int32_t id) override {
        auto it = looks.find(id);
        // An id missing from looks stands for a character who is not on the scene.
        if (it == looks.end()) return std::nullopt;
        return it->second;
    }
    int32_t OwnCharacterId() override { return own; }
    std::string OwnLightnessName() override { return "own leap"; }
};

// Unit and Owner are indexes into fight->merged, which SetUp sizes to three entries.
constexpr int32_t UnitFigure = 41000, Unit = 2, Owner = 0;

// Draws unit 2 of the merged table on a recording canvas. The canvas, the sources, the screen and
// the tick are global, so SetUp sets them up for each run and TearDown takes the first three down
// again.
struct FigureBench : ::testing::Test {
    Made<Tzor_NpcData> npcs;
    Made<Tzor_ManManager> men;
    Made<TKesh_Fight> fight;
    FuRecorder rec;
    BeastDoor beasts;
    void SetUp() override {
        SetFigureUnitCanvas(&rec);
        BattleScreen();
        // Record 5 gives the unit a figure and record 6 has figure 0, which lets a case remove the
        // figure by changing npcRecord.
        Record(5, UnitFigure);
        Record(6, 0);
        fight->merged.assign(3, Human{});
        Human& owner = fight->merged[Owner];
        owner.id = 7;
        owner.figure = 3;
        owner.lift = 30;
        Human& u = U();
        u.inUse = 1;
        u.id = 100'000'005;
        u.kind = 40100;
        u.npcRecord = 5;
        men->ownId = 7;
        men->GetMan(men->AddMan(7));
        // Aura ages are measured against this tick; the king aura set at 47,000 is therefore 3
        // seconds old at the start.
        FrameTick = 50'000;
    }
    void TearDown() override {
        SetFigureUnitCanvas(nullptr);
        TheFigureUnitSources() = FigureUnitSources{};
        beasts.level = nullptr;
        beasts.building = nullptr;
        destroy<TKesh>();
    }
    void Record(int32_t at, int32_t figure) {
        std::string r(NpcRecordSize, '\0');
        // The figure number is stored low byte first in bytes 25 and 26: 41000 becomes 40 and 160.
        r[25] = static_cast<char>(figure & 0xFF);
        r[26] = static_cast<char>(figure >> 8);
        npcs->base[static_cast<size_t>(at)] = r;
    }
    Human& U() { return fight->merged[Unit]; }
    std::vector<FuCall> Draw() {
        rec.calls.clear();
        // The point is (100, 200), the running frame 6 and the direction 3. Standing units wrap
        // the frame to four, 6 % 4 = 2, while walking and acting ones keep 6, which is where the
        // expected frames come from.
        BattleDrawFigureUnit(Unit, 100, 200, 6, 3);
        return rec.calls;
    }
};

// Builds the expected call of a full-size figure on ground 0 facing 3; the default frame 2 is the
// standing one.
BattleFigureCall Full(int32_t x, int32_t y, int32_t recolour, int32_t action, int32_t figure = UnitFigure,
                      int32_t frame = 2) {
    return {x, y, 0, true, recolour, frame, 3, action, figure};
}

TEST_F(FigureBench, EachKindOfUnitDrawsItsCalls) {
    struct Case {
        const char* what;
        std::function<void(FigureBench&)> set;
        std::vector<FuCall> expected;
    } cases[] = {
        {"standing plays row 2 on frames 0..3", [](FigureBench&) {}, {Full(100, 200, 0, 2)}},
        {"walking plays row 1", [](FigureBench& b) { b.U().actionState = 1; }, {Full(100, 200, 0, 1, UnitFigure, 6)}},
        {"acting plays row 3", [](FigureBench& b) { b.U().actionState = 5; }, {Full(100, 200, 0, 3, UnitFigure, 6)}},
        {"a record without figure hides even an aura",
         [](FigureBench& b) {
             // The aura is switched on as well, to show that the missing figure ends the drawing
             // before any strip is made.
             b.U().npcRecord = 6;
             b.U().kind = 60720;
             b.fight->auraStates[0] = 2;
         },
         {}},
        {"a record index outside the table", [](FigureBench& b) { b.U().npcRecord = NpcTableRows; }, {}},
        {"a negative record index", [](FigureBench& b) { b.U().npcRecord = -1; }, {}},
        {"state-3 aura under the unit",
         [](FigureBench& b) {
             // The aura's slot is the kind less 60720, so 60721 reads auraStates[1]. Screen frame
             // 6 then selects the strip row at 194 * 6 = 1164, as frames are 194 high and stacked
             // downwards.
             b.U().kind = 60721;
             b.fight->auraStates[1] = 3;
             BattleScreen().kind14FrameA = 6;
         },
         {FigureStripCall{FigureStripCall::AuraState3, 0, 194 * 6, 178, 194, 10, 50}, Full(100, 200, 0, 2)}},
        {"state-2 and state-4 auras",
         [](FigureBench& b) {
             b.U().kind = 60723;
             b.fight->auraStates[3] = 4;
         },
         {FigureStripCall{FigureStripCall::AuraState4, 0, 0, 206, 210, 0, 50}, Full(100, 200, 0, 2)}},
        {"aura state 5 is none",
         [](FigureBench& b) {
             // The state must be one that has a strip; 5 has none, so the unit is drawn as if no
             // aura were set.
             b.U().kind = 60722;
             b.fight->auraStates[2] = 5;
         },
         {Full(100, 200, 0, 2)}},
        {"three rings under kinds 40035..40037",
         [](FigureBench& b) { b.U().kind = 40036; },
         {Full(100, 250, 7, 1, 20452), Full(98, 252, 7, 1, 20452), Full(102, 252, 7, 1, 20452), Full(100, 200, 0, 2)}},
        {"kind 42102 is small, lower, with its requested row",
         [](FigureBench& b) { b.U().kind = 42102; },
         {BattleFigureCall{100, 225, 99, true, 0, 2, 3, 2, UnitFigure}}},
        {"kinds 56471 and 56472 in recolour 10", [](FigureBench& b) { b.U().kind = 56472; }, {Full(100, 200, 10, 2)}},
        {"a sleeping unit says so",
         [](FigureBench& b) {
             b.U().kind = 44011;
             b.fight->sleeping = 1;
         },
         {FigureTextCall{true, 20, -50, 0x07E0, "『ZZZzzz…』"_gbk}, Full(100, 200, 0, 2)}},
        {"the snake display hides the unit but not its sleep",
         [](FigureBench& b) {
             b.U().kind = 44020;
             b.fight->sleeping = 1;
             b.fight->snakeDisplay = true;
         },
         {FigureTextCall{true, 20, -50, 0x07E0, "『ZZZzzz…』"_gbk}}},
        {"a jumping unit stays on the ground, 10 lower, small shadow",
         [](FigureBench& b) {
             // The point goes down 10 to y 210 and the ground code changes to 1; the lift of 40
             // does not move this kind of unit.
             b.U().arcKind = 1;
             b.U().lift = 40;
         },
         {BattleFigureCall{100, 210, 1, true, 0, 2, 3, 2, UnitFigure}}},
        {"a building in mode 15 stands as it is",
         [](FigureBench& b) {
             // Outside mode 15 kind 44007 would go through the building slots; here it keeps its
             // own figure and point.
             b.U().kind = 44007;
             b.fight->battleKind = 15;
         },
         {Full(100, 200, 0, 2)}},
        {"a building of an empty slot shows the unit",
         [](FigureBench& b) {
             // No building function is set, so the door answers with a default slot, and the
             // unit's own figure is drawn unshifted.
             b.U().kind = 44007;
             b.men->OwnCharacter()->mapNumber = 9609;
         },
         {Full(100, 200, 0, 2)}},
        {"a building of a present slot shows the slot's figure, shifted by its level",
         [](FigureBench& b) {
             b.U().kind = 44007;
             b.men->OwnCharacter()->mapNumber = 9609;
             // Door figure 44107 replaces 41000, and level 5 of slot 4 shifts the point by (80,
             // 40), giving (180, 240). Both lambdas answer for slot 4 alone, so asking another
             // slot would fail the case.
             b.beasts.building = [](int32_t slot) { return HousingServices::BeastBuilding{slot == 4, 44107}; };
             b.beasts.level = [](int32_t slot) { return slot == 4 ? 5 : 0; };
         },
         {Full(180, 240, 0, 2, 44107)}},
        {"a building on a map outside the eight slots is not drawn",
         [](FigureBench& b) {
             b.U().kind = 44003;
             b.men->OwnCharacter()->mapNumber = 9614;
         },
         {}},
        {"team mode: an invisible unit to a fighter that sees it",
         [](FigureBench& b) {
             b.fight->battleKind = 19;
             b.U().teamInvisible = 1;
             // Fighter 0 is the viewer. With seeHidden set the unit shows in recolour 10 with a
             // label 20 left of and 35 above its point; the next case leaves it at 0 and draws
             // nothing.
             b.fight->fighters[0].seeHidden = 1;
         },
         {Full(100, 200, 10, 2), FigureTextCall{false, 80, 165, 0x001F, "隐身中"_gbk}}},
        {"team mode: an invisible unit to one that does not",
         [](FigureBench& b) {
             b.fight->battleKind = 19;
             b.U().teamInvisible = 1;
         },
         {}},
        {"team mode: kinds 63029..63032 are not drawn",
         [](FigureBench& b) {
             b.fight->battleKind = 19;
             b.U().kind = 63031;
         },
         {}},
        {"team mode: a visible unit", [](FigureBench& b) { b.fight->battleKind = 19; }, {Full(100, 200, 0, 2)}},
        {"unit 60443 without its show", [](FigureBench& b) { b.U().kind = 60443; }, {Full(100, 200, 0, 2)}},
        {"unit 60443, show step 1: strip frame 1",
         [](FigureBench& b) {
             b.U().kind = 60443;
             // Show steps count from 1 and frames from 0, each 250 wide: step 20 reads 19 * 250 =
             // 4750, and step 21 wraps to 0. While the show runs the unit takes figure 10694, and
             // the strip goes over it.
             BattleScreen().twelve9Frame = 1;
         },
         {Full(100, 200, 0, 2, 10694), FigureStripCall{FigureStripCall::Twelve9, 0, 0, 250, 390, -30, -130}}},
        {"unit 60443, show step 20: the last frame",
         [](FigureBench& b) {
             b.U().kind = 60443;
             BattleScreen().twelve9Frame = 20;
         },
         {Full(100, 200, 0, 2, 10694), FigureStripCall{FigureStripCall::Twelve9, 4750, 0, 250, 390, -30, -130}}},
        {"unit 60443, show step 21 starts over",
         [](FigureBench& b) {
             b.U().kind = 60443;
             BattleScreen().twelve9Frame = 21;
         },
         {Full(100, 200, 0, 2, 10694), FigureStripCall{FigureStripCall::Twelve9, 0, 0, 250, 390, -30, -130}}},
        {"kind 38779 of battle 1739900 holds frame 0",
         [](FigureBench& b) {
             // Kind, battle kind and battle number are all set; the result is frame 0 where a
             // standing unit would be on frame 2.
             b.U().kind = 38779;
             b.fight->battleKind = 14;
             b.fight->setup.battleNumber = 1739900;
         },
         {Full(100, 200, 0, 2, UnitFigure, 0)}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // TearDown and SetUp are run by hand to renew the global state for each case. The fight
        // object stays the same throughout, so a field changed by one case has to be put back here
        // or it reaches the next.
        TearDown();
        fight->merged[Unit] = Human{};
        fight->auraStates = {};
        fight->sleeping = 0;
        fight->snakeDisplay = false;
        fight->battleKind = 0;
        fight->fighters[0].seeHidden = 0;
        SetUp();
        c.set(*this);
        EXPECT_EQ(Draw(), c.expected);
    }
}

TEST_F(FigureBench, Unit40022IsSetWalkingOnItsFirstDrawing) {
    U().kind = 40022;
    EXPECT_EQ(Draw(), (std::vector<FuCall>{Full(100, 200, 0, 1, UnitFigure, 6)}));
    // Drawing changes the unit itself: the walking state is stored, not just used for this
    // picture, so a later drawing finds it walking.
    EXPECT_EQ(U().actionState, 1);
}

TEST_F(FigureBench, KingAuraShowsOnItsSideUntilItIsStale) {
    FigureUnitSources::KingAura aura{1, 47'000};
    int32_t cleared = 0;
    // The sources hold the local aura and counter by reference, so the test can change them
    // between drawings. TearDown replaces the sources, which ends their use of these locals.
    TheFigureUnitSources().kingAura = [&aura] { return aura; };
    TheFigureUnitSources().clearKingAura = [&] {
        ++cleared;
        aura = {};
    };
    fight->setup.battleNumber = 1713300;
    BattleScreen().kind14FrameB = 2;
    // Frame 2 of a strip with rows 180 high starts at y 360.
    const FuCall strip = FigureStripCall{FigureStripCall::KingAura, 0, 360, 160, 180, 20, 50};
    // Kind 60718 belongs to side 1 and 60719 to side 2, so the same strip moves from one to the
    // other when aura.side changes.
    U().kind = 60718;
    EXPECT_EQ(Draw(), (std::vector<FuCall>{strip, Full(100, 200, 0, 2)}));
    U().kind = 60719;
    EXPECT_EQ(Draw(), (std::vector<FuCall>{Full(100, 200, 0, 2)}));
    aura.side = 2;
    EXPECT_EQ(Draw(), (std::vector<FuCall>{strip, Full(100, 200, 0, 2)}));
    // Five whole seconds still show; the sixth ends the aura.
    FrameTick = 47'000 + 5'999;
    EXPECT_EQ(Draw().size(), 2u);
    EXPECT_EQ(cleared, 0);
    // The age is counted in whole seconds: 5,999 ms is still 5, while 6,000 ms is 6, which hides
    // the strip and clears the aura once.
    FrameTick = 47'000 + 6'000;
    EXPECT_EQ(Draw(), (std::vector<FuCall>{Full(100, 200, 0, 2)}));
    EXPECT_EQ(cleared, 1);
    // The tick wrapped since it was set: still fresh.
    aura = {2, 0xFFFF'F000u};
    FrameTick = 1'000;
    EXPECT_EQ(Draw().size(), 2u);
}

TEST_F(FigureBench, DoublesDrawInTheirOwnersLook) {
    // The figure number, 3 throughout, comes from the owner entry of the merged table, while the
    // looks come from the canvas under the double's ownerId. A test can therefore change the two
    // separately.
    Human& d = U();
    d.kind = 38179;
    d.ownerId = 7;
    rec.looks[7] = {11, 12, 13};
    rec.looks[9] = {21, 22, 23};
    const auto draw = [this] {
        rec.calls.clear();
        // The last two arguments are y then x: 200, 100 is drawn at the point (100, 200).
        BattleDrawDouble(Owner, Unit, 3, 6, 200, 100);
        return rec.calls;
    };
    // Own double: the owner's status colours (mode 2: none here).
    EXPECT_EQ(draw(), (std::vector<FuCall>{BattleRoleCall{100, 200, 0, true, true, 0, 6, 3, 7, 3, {11, 12, 13}}}));
    // Walking, another player's double: recolour 7.
    d.actionState = 1;
    d.ownerId = 9;
    EXPECT_EQ(draw(), (std::vector<FuCall>{BattleRoleCall{100, 200, 0, true, true, 7, 6, 3, 1, 3, {21, 22, 23}}}));
    // Figure 38520 is always recolour 7.
    d.ownerId = 7;
    // The double is the own character's again, so recolour 7 now comes from the kind and not from
    // a foreign owner.
    d.kind = 38520;
    EXPECT_EQ(draw(), (std::vector<FuCall>{BattleRoleCall{100, 200, 0, true, true, 7, 6, 3, 1, 3, {11, 12, 13}}}));
    // Jumping: the shadow alone, the body at the owner's lift, the label at the double's own.
    d.arcKind = 1;
    // The two lifts differ to tell them apart: the body is at 200 - 30 = 170 by the owner's lift,
    // and the label at 200 - 10 - 60 = 130 by the double's. The shadow stays on the ground, 10
    // lower at 210. In a jump the recolour is 0 even for kind 38520.
    d.lift = 10;
    EXPECT_EQ(draw(), (std::vector<FuCall>{BattleRoleCall{100, 210, 4, false, false, 0, 6, 3, 1, 3, {11, 12, 13}},
                                           BattleRoleCall{100, 170, -1, true, true, 0, 6, 3, 1, 3, {11, 12, 13}},
                                           BattleLabelCall{70, 130, "own leap", BlinkColour(fight->frameCounter)}}));
    // The own character's double carries the name of its own skill, while another player's gets a
    // fixed text. The label is the last call, so back() picks it.
    d.ownerId = 9;
    EXPECT_EQ(draw().back(), FuCall(BattleLabelCall{70, 130, "轻功跳跃"_gbk, BlinkColour(fight->frameCounter)}));
    // Nothing without an owner character, an owner model, or with the double unlabelled.
    d.ownerId = 8;
    EXPECT_TRUE(draw().empty());
    d.ownerId = 7;
    fight->merged[Owner].figure = 0;
    EXPECT_TRUE(draw().empty());
    // The model is put back so that the unlabelled flag alone accounts for the next empty result.
    fight->merged[Owner].figure = 3;
    d.unlabelled = 1;
    EXPECT_TRUE(draw().empty());
    rec.calls.clear();
    // Index 9 is past the three merged entries and -1 is below them; both must return without
    // drawing. The calls bypass the draw lambda, so the list is cleared by hand first.
    BattleDrawDouble(Owner, 9, 3, 6, 200, 100);
    BattleDrawDouble(-1, Unit, 3, 6, 200, 100);
    EXPECT_TRUE(rec.calls.empty());
}

}  // namespace
