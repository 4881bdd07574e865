// The team battle fighters: the looks their carried items give (recorded through the canvas), the
// mode's full-screen pictures, the item test and the pick-up's free slot.
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/team_fighters.h"
#include "features/teambattle/team_player_table.h"

namespace {

// The defaulted comparison is what lets a text call sit in the TeamCall variant, since whole lists
// of calls are compared with ==.
struct TextCall {
    int32_t x, y;
    uint16_t colour;
    std::string text;
    bool operator==(const TextCall&) const = default;
};
using TeamCall = std::variant<BattleFigureCall, TeamPictureCall, TextCall>;

// All three kinds of drawing go into one list, so a comparison checks the order between figures,
// pictures and texts as well as their values.
struct TeamRecorder : TeamFighterCanvas {
    std::vector<TeamCall> calls;
    // The default own id 500 differs from the fighter's 900, so a test sees the fighter as
    // somebody else's until it sets own to fighter.kind.
    int32_t own = 500, map = 17200;
    void DrawFigure(const BattleFigureCall& c) override { calls.emplace_back(c); }
    void DrawPicture(const TeamPictureCall& c) override { calls.emplace_back(c); }
    void DrawText(int32_t x, int32_t y, uint16_t colour, const std::string& text) override {
        calls.emplace_back(TextCall{x, y, colour, text});
    }
    int32_t OwnCharacterId() override { return own; }
    int32_t SceneMap() override { return map; }
};

// Slot counts from 1, as teamSlot does: slot 3 is players[2].
constexpr int32_t X = 300, Y = 400, Model = 10500, Slot = 3, Frame = 2, Facing = 5;
// Battle mode 19 plays a standing fighter's action row 2.
constexpr int32_t Standing = 2;

BattleFigureCall Body(int32_t recolour, int32_t figure = Model) {
    return {X, Y, 0, true, recolour, Frame, Facing, Standing, figure};
}

struct TeamBench : ::testing::Test {
    // Members are built in declaration order, so both objects must stay above the references that
    // fetch them through the<>().
    Made<TKesh_Fight> made{19};
    Made<TKesh> screenMade;
    TKesh_Fight& fight = the<TKesh_Fight>();
    TKesh& screen = the<TKesh>();
    TeamRecorder out;
    Human& fighter = fight.fighters[1];

    void SetUp() override {
        fight.battleKind = 19;
        fighter.id = 900;
        fighter.kind = 900;
        fighter.figure = Model;
        fighter.teamSlot = Slot;
        TeamBattlePlayers().Clear();
        // The global canvas points into this fixture, so TearDown has to unset it before the
        // recorder goes away.
        SetTeamFighterCanvas(&out);
    }
    void TearDown() override {
        SetTeamFighterCanvas(nullptr);
        TeamBattlePlayers().Clear();
    }
    // Fills the entries from index 0 and leaves the later ones as they were, so a second Carry
    // needs a Clear first. The list must fit the record's item array, as nothing checks its
    // length.
    void Carry(std::initializer_list<uint16_t> items, uint8_t active = 1) {
        auto& entries = TeamBattlePlayers().players[Slot - 1].items;
        size_t i = 0;
        for (uint16_t item : items) entries[i++] = {active, item, {}};
    }
    std::vector<TeamCall> Draw() {
        out.calls.clear();
        BattleDrawTeamFighter(X, Y, Frame, Facing, 7, 1);
        return out.calls;
    }
};

TEST_F(TeamBench, ItemsChangeTheLookInEntryOrder) {
    // A counter of 3 puts the source rectangle at x = 3 * 290 = 870.
    screen.teamCounters[4] = 3;  // the overlay frame
    const auto overlay = [](TeamPictureCall::Picture p) {
        return TeamPictureCall{p, true, false, 870, 0, 290, 290, X - 150, Y - 190};
    };
    // The aura is expected after the body, while the overlays come before it.
    const TeamPictureCall aura{TeamPictureCall::Aura, true, true, 0, 0, 0, 0, X - 162, Y - 240};
    struct Case {
        std::initializer_list<uint16_t> items;
        std::vector<TeamCall> expected;
    } cases[] = {
        {{}, {Body(0)}},
        {{4082, 4087}, {overlay(TeamPictureCall::Overlay52), overlay(TeamPictureCall::Overlay53), Body(0)}},
        {{4123, 4228}, {overlay(TeamPictureCall::Overlay51), overlay(TeamPictureCall::Overlay52), Body(0)}},
        {{4110}, {Body(0, 10686)}},
        {{4126}, {Body(0, 10681)}},
        {{4167}, {}},  // somebody else's hidden fighter is not drawn at all
        {{4153, 4999}, {Body(0), aura}},
    };
    for (const Case& c : cases) {
        // Needed even for the empty case, because Carry with no items overwrites nothing.
        TeamBattlePlayers().Clear();
        Carry(c.items);
        EXPECT_EQ(Draw(), c.expected) << (c.items.size() ? *c.items.begin() : 0);
    }
    // Entries that are not carried do nothing.
    TeamBattlePlayers().Clear();
    // If the active mark were ignored, 4110 would change the figure, 4167 would hide the fighter
    // and 4153 would add the aura; the plain body rules out all three.
    Carry({4110, 4167, 4153}, 0);
    EXPECT_EQ(Draw(), std::vector<TeamCall>{Body(0)});
}

TEST_F(TeamBench, HiddenOwnFighterShowsOnlyToItsPlayerAwayFromTheHomeMaps) {
    Carry({4222, 4153});
    out.own = fighter.kind;
    // The hidden body is recoloured with 10 and labelled, and the aura that 4153 gives a visible
    // fighter is left out.
    EXPECT_EQ(Draw(), (std::vector<TeamCall>{Body(10), TextCall{X - 20, Y - 35, 0x001F, "隐身中"_gbk}}));
    // On the mode's own maps nothing hidden is drawn, and the visible body takes the status colours.
    out.map = 17011;
    EXPECT_TRUE(Draw().empty());
    TeamBattlePlayers().Clear();
    Carry({4153});
    // With 4222 gone the fighter is visible again; the flag's colour is expected on the body, and
    // on map 17090 the aura of 4153 is absent too.
    fighter.teamFlags[2] = 1;
    out.map = 17090;
    EXPECT_EQ(Draw(), std::vector<TeamCall>{Body(7)});
}

TEST_F(TeamBench, FullScreenPicturesComeWithEveryFighter) {
    screen.teamCounters[2] = 2;  // counter 70
    screen.teamCounters[3] = 4;  // counter 71: the own fighter only
    screen.teamBlink = 19;
    // These pictures use the frame one below their counter: 2 gives x = 1 * 640, the blink's 19
    // gives 18 * 500 = 9000, and 4 below gives 3 * 250 = 750.
    const TeamPictureCall under{TeamPictureCall::Under8, false, false, 640, 0, 640, 480, 0, 0};
    const TeamPictureCall blink{TeamPictureCall::Blink, true, false, 9000, 0, 500, 400, 210, 50};
    // Placed relative to the fighter, unlike the two pictures above, which have fixed screen
    // positions.
    const TeamPictureCall own{TeamPictureCall::Under9, true, false, 750, 0, 250, 390, X - 130, Y - 330};
    EXPECT_EQ(Draw(), (std::vector<TeamCall>{Body(0), under, blink}));
    out.own = fighter.kind;
    EXPECT_EQ(Draw(), (std::vector<TeamCall>{Body(0), under, blink, own}));
}

TEST_F(TeamBench, ItemTestNeedsModeNineteenAndATeamSlot) {
    Carry({4167, 4222});
    // Entry 1 holds 4222, so the item number stays in the record and only its active mark is taken
    // away.
    TeamBattlePlayers().players[Slot - 1].items[1].active = 0;
    EXPECT_TRUE(screen.HasTeamBattleItem(1, 4167));
    EXPECT_FALSE(screen.HasTeamBattleItem(1, 4222));  // not carried
    EXPECT_FALSE(screen.HasTeamBattleItem(1, 4153));
    // An index outside the fighters must give false without a fighter being read.
    EXPECT_FALSE(screen.HasTeamBattleItem(-1, 4167));
    EXPECT_FALSE(screen.HasTeamBattleItem(100000, 4167));
    // Team slots run from 1 to 14; 0 and 15 are the first values outside on either side.
    for (uint8_t slot : {0, 15, 255}) {
        fighter.teamSlot = slot;
        EXPECT_FALSE(screen.HasTeamBattleItem(1, 4167)) << int(slot);
    }
    // Back to a valid slot, so that the mode alone can cause the next refusal.
    fighter.teamSlot = Slot;
    fight.battleKind = 18;
    EXPECT_FALSE(screen.HasTeamBattleItem(1, 4167));
}

TEST(TeamPlayerTable, FreeSlotLooksAtThePickUpEntriesOfTheOwnRecord) {
    TeamBattlePlayerTable table;
    table.players[4].characterId = 77;
    for (int i = 0; i < 6; ++i) table.players[4].items[static_cast<size_t>(i)].item = static_cast<uint16_t>(4000 + i);
    EXPECT_FALSE(table.HasFreeItemSlot(77));  // the six pick-up entries are full
    // An item number of 0 is what marks an entry as free.
    table.players[4].items[5].item = 0;
    EXPECT_TRUE(table.HasFreeItemSlot(77));
    EXPECT_FALSE(table.HasFreeItemSlot(78));  // no record
    EXPECT_FALSE(table.HasFreeItemSlot(0));   // an empty record is nobody's
    EXPECT_EQ(table.Slot(0), nullptr);
    EXPECT_EQ(table.Slot(15), nullptr);
    EXPECT_EQ(table.Slot(14), &table.players[13]);
}

}  // namespace
