// The overlay pass: where a participant's labels are anchored, who sees ID tags and which records the
// watched id leaves, the name tags, the learn-point climb, the bars with their owners, the charge bar,
// the panels, target arrows, the mode-28 effect ends and the marked cells after the pass.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/battle_painter.h"
#include "battle/command_buttons.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/overlays.h"
#include "features/vosk_kbuildingnpc.h"
#include "handlers/routing.h"
#include "platform/clock.h"
#include "player/zor_role.h"
#include "support/battle_art.h"
#include "support/captured_notices.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t Own = 5'000, Unit = 100'000'001;

struct OverlayFixture : ::testing::Test {
    platform::ManualClock clock{1'000'000};
    Made<TKesh_Fight> made;
    Made<TKesh> screenMade;
    Made<Tzor_Role> role;
    TKesh_Fight& fight = the<TKesh_Fight>();
    TKesh& screen = the<TKesh>();

    void SetUp() override {
        role->SetOwnId(Own);
        fight.unitCap = 10;
        fight.merged.resize(10);
        Human& self = Put(0, Own, Own, 1, 0, 0);
        self.name = "me";
        fight.fighters[0] = self;
    }
    void TearDown() override {
        FrameTick = 0;
    }
    Human& Put(int32_t i, int32_t id, int32_t kind, uint8_t camp, int32_t x, int32_t y) {
        Human& h = fight.merged[static_cast<size_t>(i)];
        h = Human{};
        h.inUse = 1, h.id = id, h.kind = kind, h.camp = camp, h.screenX = x, h.screenY = y;
        h.maxLife = 100, h.life = 100;
        return h;
    }
    std::vector<OverlayDraw> Draws() {
        std::vector<OverlayDraw> out;
        OverlayDraws(screen, fight, out);
        return out;
    }
    // The draws of one kind for participant i: those between the previous record's end and i's own end.
    std::vector<OverlayDraw> Of(int32_t i, std::vector<OverlayDraw> all = {}) {
        if (all.empty()) all = Draws();
        std::vector<OverlayDraw> out, run;
        for (const OverlayDraw& d : all) {
            if (d.kind == OverlayDraw::NumbersAndTexts) {
                if (d.index == i) return run;
                run.clear();
                continue;
            }
            run.push_back(d);
        }
        return out;
    }
    static std::vector<std::string> Texts(const std::vector<OverlayDraw>& draws) {
        std::vector<std::string> out;
        for (const OverlayDraw& d : draws)
            if (d.kind == OverlayDraw::Text || d.kind == OverlayDraw::PicText) out.push_back(GbkToUtf8(d.text));
        return out;
    }
    static std::optional<OverlayDraw> Find(const std::vector<OverlayDraw>& draws, const std::string& utf8) {
        for (const OverlayDraw& d : draws)
            if (GbkToUtf8(d.text) == utf8) return d;
        return std::nullopt;
    }
    static std::vector<OverlayDraw> OfKind(const std::vector<OverlayDraw>& draws, OverlayDraw::Kind k) {
        std::vector<OverlayDraw> out;
        for (const OverlayDraw& d : draws)
            if (d.kind == k) out.push_back(d);
        return out;
    }
};

TEST_F(OverlayFixture, AnchorsFollowScreenEdgesTallUnitsLiftAndTheCellBeyond) {
    struct Case {
        int32_t id, kind, x, y, lift;
        bool blocked;  // camp 1 holds the cell one row and column beyond
        bool drawn;
        int32_t ax, ly;
    } cases[] = {
        {7, 7, 100, 50, 0, false, true, 230, 150},
        {7, 7, 999, 799, 0, false, true, 1129, 899},
        {7, 7, 1000, 0, 0, false, false, 0, 0},
        {7, 7, 0, 800, 0, false, false, 0, 0},
        {7, 7, -200, -200, 0, false, true, -70, -100},
        {7, 7, -201, 0, 0, false, false, 0, 0},
        {7, 7, 100, 50, 30, false, true, 230, 120},          // raised by its jump
        {Unit, 40015, 100, 50, 0, false, true, 230, 200},    // tall: +120, label +30
        {Unit, 40015, 100, 50, 0, true, true, 230, 160},     // tall, label 10 above by
        {Unit, 40022, 100, 50, 0, false, true, 230, 150},    // not tall
        {40015, 40015, 100, 50, 0, false, true, 230, 150},   // a player is never tall
    };
    for (const Case& c : cases) {
        Human& h = Put(1, c.id, c.kind, 2, c.x, c.y);
        h.row = 4, h.column = 6;
        if (c.lift) h.arcKind = 1, h.lift = c.lift;
        fight.Occupancy(5, 7)[1] = c.blocked ? 99 : 0;
        const auto hooks = OfKind(Draws(), OverlayDraw::NumbersAndTexts);
        const OverlayDraw* found = nullptr;
        for (const OverlayDraw& d : hooks)
            if (d.index == 1) found = &d;
        ASSERT_EQ(found != nullptr, c.drawn) << c.kind << " at " << c.x << "," << c.y;
        if (!found) continue;
        EXPECT_EQ(found->x, c.ax) << c.kind << " at " << c.x << "," << c.y;
        EXPECT_EQ(found->y, c.ly) << c.kind << " at " << c.x << "," << c.y;
    }
    // The view offset moves the anchor; a tall unit on the grid's last cell looks beyond it safely.
    Human& edge = Put(1, Unit, 40015, 2, 100, 50);
    edge.row = edge.column = TKesh_Fight::HighestCell;
    fight.viewX = 10, fight.viewY = -5;
    const auto hooks = OfKind(Draws(), OverlayDraw::NumbersAndTexts);
    ASSERT_EQ(hooks.size(), 2u);
    EXPECT_EQ(hooks[1].x, 240);
    EXPECT_EQ(hooks[1].y, 45 + 150);
}

TEST_F(OverlayFixture, StaffTagsComeFromTheServerFlagAndTheWatchedIdFiltersTagsAndBars) {
    Put(1, 77, 77, 2, 100, 50).name = "foe";
    Human& ghost = Put(2, Unit, 38179, 2, 200, 50);
    ghost.ownerIndex = 1;
    // An id in the old staff range grants nothing: only the role's game-master flag does.
    fight.fighters[0].id = 90;
    EXPECT_FALSE(Find(Of(1), "ID:77"));
    the<Tzor_Role>().gameMaster = 1;
    auto draws = Draws();
    const auto tag = Find(Of(1, draws), "ID:77");
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->colour, 2016);
    EXPECT_EQ(tag->x, 230 - 4 * 5);
    EXPECT_EQ(tag->y, 150 - 73);
    EXPECT_TRUE(Find(Of(2, draws), "ID:77"));  // the ridable unit shows its owner's id
    // An owner outside the table leaves the unit without an ID tag and a name.
    ghost.ownerIndex = -1;
    EXPECT_TRUE(Texts(Of(2)).empty());
    ghost.ownerIndex = 1;

    for (int32_t watched : {0, 1}) {
        fight.watchedId = watched;
        EXPECT_TRUE(Find(Of(0), "me")) << watched;
    }
    fight.watchedId = 77;
    draws = Draws();
    EXPECT_TRUE(Texts(Of(0, draws)).empty());
    EXPECT_TRUE(OfKind(Of(0, draws), OverlayDraw::Bar).empty());
    EXPECT_TRUE(Find(Of(1, draws), "foe"));
    EXPECT_EQ(OfKind(Of(1, draws), OverlayDraw::Bar).size(), 2u);
}

TEST_F(OverlayFixture, NameTagsOfOwnedUnitsMaskedPlayersAndInvisibleRecords) {
    Human& owner = Put(1, 77, 77, 2, 100, 50);
    owner.name = "Lee";
    Human& ridden = Put(2, Unit, 38179, 1, 100, 50);
    ridden.ownerIndex = 1;
    Human& ghost = Put(3, Unit + 1, 45030, 1, 100, 50);
    ghost.ownerIndex = 1, ghost.name = "x";
    Human& pet = Put(4, Unit + 2, 44001, 1, 100, 50);
    pet.ownerIndex = 1, pet.name = "Tiger";
    auto draws = Draws();
    const auto name = Find(Of(2, draws), "Lee");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->colour, CampColour(0, fight.frameCounter, 2, 1));  // the owner's camp
    EXPECT_EQ(name->y, 150 - 131);
    EXPECT_EQ(Texts(Of(3, draws)), std::vector<std::string>{"Lee的小鬼"});
    EXPECT_EQ(Texts(Of(4, draws)), std::vector<std::string>{"Lee的Tiger"});

    // Mode 26: a player the directory holds shows its tag; every player shows only the masked name.
    fight.battleKind = 26;
    Made<Tzor_PlayerManager> dir;
    EXPECT_EQ(Texts(Of(1)), std::vector<std::string>{"蒙面人"});
    dir->GetPlayer(dir->AddPlayer(77))->tagText = "abc";
    EXPECT_EQ(Texts(Of(1)), (std::vector<std::string>{"[abc]", "蒙面人"}));

    // An invisible enemy is nameless unless the own fighter sees invisible; the invisible own character
    // sees its note and its name.
    fight.battleKind = 0;
    owner.invisible = 1;
    EXPECT_TRUE(Texts(Of(1)).empty());
    fight.fighters[0].seeInvisible = 1;
    EXPECT_EQ(Texts(Of(1)), std::vector<std::string>{"Lee"});
    fight.merged[0].invisible2 = 1;
    EXPECT_EQ(Texts(Of(0)), (std::vector<std::string>{"隐身中", "me"}));
}

// The server's note of learning points gained (184/173: the player's id, the points) shows over that
// player.
TEST_F(OverlayFixture, LearnPointsHoldStillFor200MsThenClimbAndEndAfterTheTwentyFifthStep) {
    Put(1, 77, 77, 2, 100, 50);
    Put(2, 78, 78, 2, 200, 50);
    FrameTick = 10'000;
    RouteMessage(184, bytes::Of({173, 77, 0, 0, 0, 12, 0}));
    const TKesh::LearnPointNote& note = screen.learnPointNote;
    EXPECT_FALSE(Find(Of(2), "+12")) << "only over the player it names";
    FrameTick = 10'200;
    auto draws = Draws();
    std::optional<OverlayDraw> text = Find(Of(1, draws), "+12");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->textKind, 4);
    EXPECT_EQ(text->x, 230 - 8 - 10);
    EXPECT_EQ(text->y, 150 - 50);
    EXPECT_EQ(screen.noteCount, 0);
    FrameTick = 10'201;
    for (int32_t step = 0; step < 25; ++step) {
        draws = Draws();
        text = Find(Of(1, draws), "+12");
        ASSERT_TRUE(text) << step;
        EXPECT_EQ(text->y, 100 - 5 * step) << step;
    }
    EXPECT_EQ(note.active, 0);
    EXPECT_FALSE(Find(Of(1), "+12"));
}

TEST_F(OverlayFixture, LifeBarsOfOwnedUnitsAndTheChargeBar) {
    Human& owner = Put(1, 77, 77, 2, 100, 50);
    owner.life = 600, owner.maxLife = 2000;
    Human& twin = Put(2, Unit, 38520, 2, 100, 50);
    twin.life = 300, twin.ownerIndex = 1;
    Human& ridden = Put(3, Unit + 1, 38179, 2, 100, 50);
    ridden.life = 5, ridden.ownerIndex = 1;
    auto lifeBar = [&](int32_t i) {
        const auto bars = OfKind(Of(i), OverlayDraw::Bar);
        return bars.empty() || bars.back().barKind != 1 ? OverlayDraw{} : bars.back();
    };
    EXPECT_EQ(lifeBar(2).maximum, 2000);
    EXPECT_EQ(lifeBar(2).value, 300);
    EXPECT_EQ(lifeBar(3).maximum, 2000);
    EXPECT_EQ(lifeBar(3).value, 600);
    twin.ownerIndex = -1;
    EXPECT_EQ(lifeBar(2).maximum, 0);  // no owner, no bar
    EXPECT_TRUE(OfKind(Of(2), OverlayDraw::Bar).size() == 1);  // its gauge stays

    // The own firearm's charge: empty at 0 s, 14 pixels at 2 s, 35 from 5 s on.
    Human& self = fight.merged[0];
    self.weapon = 14905;
    self.chargeTimer.emplace();
    struct Case {
        int64_t ms;
        int32_t width;
    } cases[] = {{0, 0}, {400, 0}, {2'000, 14}, {2'499, 14}, {5'000, 35}, {60'000, 35}};
    for (const Case& c : cases) {
        self.chargeTimer->Restart();
        clock.Advance(c.ms);
        const auto cells = OfKind(Of(0), OverlayDraw::Cell);
        if (c.width == 0) {
            EXPECT_TRUE(cells.empty()) << c.ms;
            continue;
        }
        ASSERT_EQ(cells.size(), 1u) << c.ms;
        EXPECT_EQ(cells[0].slot, overlayslots::TalkWin2);
        EXPECT_EQ(cells[0].width, c.width) << c.ms;
        EXPECT_EQ(cells[0].originX, 5);
        EXPECT_EQ(cells[0].x, 130 - 18);
        EXPECT_EQ(cells[0].y, 100 - 108);
    }
}

TEST_F(OverlayFixture, CtrlPanelsSpectatorLifeAndTargetArrows) {
    Human& foe = Put(1, 77, 77, 2, 100, 50);
    fight.controlKey = true;
    auto panels = [&](int32_t i) {
        std::vector<FighterPanel> out;
        for (const OverlayDraw& d : OfKind(Of(i), OverlayDraw::Panel)) out.push_back(d.panel);
        return out;
    };
    using P = FighterPanel;
    EXPECT_EQ(panels(1), (std::vector<P>{P::Sect, P::Organisation, P::Status, P::Life}));
    fight.setup.typeByte = 6;  // watching: no life panels
    EXPECT_EQ(panels(1), (std::vector<P>{P::Sect, P::Organisation, P::Status}));
    the<Tzor_Role>().gameMaster = 1;  // staff still see them
    EXPECT_EQ(panels(1), (std::vector<P>{P::Sect, P::Organisation, P::Status, P::Life}));

    // Pointing at an enemy: its sect panel, then arrow row 1 cycling through six frames.
    fight.controlKey = false;
    foe.underPointer = 1;
    fight.frameCounter = 13;
    auto arrows = OfKind(Of(1), OverlayDraw::Cell);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0].slot, overlayslots::Arrow1);
    EXPECT_EQ(arrows[0].row, 1);
    EXPECT_EQ(arrows[0].column, 1);
    EXPECT_EQ(panels(1), std::vector<P>{P::Sect});
    // An invisible enemy keeps its panel and loses its arrow.
    foe.invisible = 1;
    EXPECT_TRUE(OfKind(Of(1), OverlayDraw::Cell).empty());
    EXPECT_EQ(panels(1), std::vector<P>{P::Sect});
}

TEST_F(OverlayFixture, ModeTwentyEightEffectsEndOnceAfterThirtySeconds) {
    CapturedNotices notices{CapturedNotices::Keep::Utf8};
    fight.battleKind = 28;
    screen.effectTicks[2] = 50'000;
    screen.effectTicks[5] = 79'000;
    FrameTick = 80'000;
    Draws();
    EXPECT_TRUE(notices.texts.empty());
    FrameTick = 80'001;
    Draws();
    Draws();
    EXPECT_EQ(notices.texts, std::vector<std::string>{"超狂暴效果结束"});
    EXPECT_EQ(screen.effectTicks[2], 0u);
    EXPECT_EQ(screen.effectTicks[5], 79'000u);
    // Nothing on screen: no record is drawn, so nothing ends.
    fight.merged[0].screenX = 5'000;
    FrameTick = 200'000;
    Draws();
    EXPECT_EQ(notices.texts.size(), 1u);
}

TEST_F(OverlayFixture, MarkedCellsAfterThePassEvenWhileRestoring) {
    fight.battleKind = 7;
    auto markers = [&] { return OfKind(Draws(), OverlayDraw::Cell); };
    BattleCell& cell = fight.Cell(3, 4);
    cell.onScreen = 1, cell.item = 24025, cell.baseX = 300, cell.baseY = 200;
    fight.Deploy(3, 4)->usable = 1;
    fight.specialCellRow = 3, fight.specialCellColumn = 4;
    fight.viewX = 7, fight.viewY = 9;
    fight.restoreCounter = 1;
    const auto drawn = markers();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].slot, overlayslots::Tiger);
    EXPECT_EQ(drawn[0].x, 300 + 7 + 33);
    EXPECT_EQ(drawn[0].y, 200 + 9 - 50);
    EXPECT_TRUE(OfKind(Draws(), OverlayDraw::NumbersAndTexts).empty());  // the records wait
    // Cell (0, 0) is never marked, nor a cell without its item or off screen.
    fight.Cell(0, 0) = cell;
    fight.Deploy(0, 0)->usable = 1;
    fight.specialCellRow = 0, fight.specialCellColumn = 0;
    EXPECT_TRUE(markers().empty());
    fight.specialCellRow = 3, fight.specialCellColumn = 4;
    cell.item = 0;
    EXPECT_TRUE(markers().empty());
    // Mode 11's guardian cells, one of them never noted (-1).
    fight.battleKind = 11;
    cell.item = 40421;
    fight.guardianCell1 = {3, 4};
    EXPECT_EQ(markers().size(), 1u);
}

// The pass ends each labelled record with its numbers block: the counter-attack amounts that reach 30
// this frame end, for the own fighter and another participant alike, and a record past the table's
// live part is left alone.
TEST_F(OverlayFixture, TheDrawnListRunsTheNumbersBlockOfEachRecord) {
    Put(1, 77, 77, 2, 100, 50);
    for (size_t i : {0u, 1u, 2u}) {
        fight.merged[i].companionFrame2 = 12;
        fight.merged[i].companionCounter2 = 30;
    }
    screen.DrawOverlays();
    for (size_t i : {0u, 1u}) {
        EXPECT_EQ(fight.merged[i].companionCounter2, 0) << i;
        EXPECT_EQ(fight.merged[i].companionFrame2, 0) << i;
    }
    EXPECT_EQ(fight.merged[2].companionCounter2, 30);
}

}  // namespace

namespace {

// Every cell the overlays cut lies inside the data kit's sheet of that picture.
TEST(OverlayArt, TheKitSheetsHoldEveryCellTheOverlaysCut) {
    struct Need {
        const char* name;
        int32_t right, bottom;
    } needs[] = {
        {"Tiger", 3 * 29, 33},   {"arrow1", 6 * 28, 2 * 27}, {"Beast1", 8 * 36, 36}, {"Status9", 6 * 80, 60},
        {"Twelve1", 8 * 64, 58}, {"Twelve2", 8 * 64, 58},    {"TalkWin2", 40, 4},
    };
    const auto sheets = fixtures::BattleArtSheets();
    for (const Need& n : needs) {
        bool found = false;
        for (const auto& s : sheets)
            if (s.name == n.name) {
                found = true;
                EXPECT_GE(s.width, n.right) << n.name;
                EXPECT_GE(s.height, n.bottom) << n.name;
            }
        EXPECT_TRUE(found) << n.name;
    }
}

}  // namespace

namespace {

// Badges and score lines of records that came over the wire: the positioned roster (220) places them on
// their cells of a laid-out field, the score list (224) gives their scores; the frame merges the tables
// and the overlay pass labels them.
struct WireOverlay : ::testing::Test {
    static constexpr int32_t Me = 500;
    platform::ManualClock clock{1'000'000};
    Made<TKesh_Fight> made;
    Made<TKesh> screenMade;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_Role> role;
    TKesh_Fight& fight = the<TKesh_Fight>();
    TKesh& screen = the<TKesh>();

    struct Rec {
        int32_t id;
        uint8_t camp, row, column;
    };
    void SetUp() override {
        role->SetOwnId(Me);
        men->ownId = Me;
        for (int32_t id : {Me, 601, 602, 603, 604}) {
            players->GetPlayer(players->AddPlayer(id))->name = "p" + std::to_string(id);
            men->AddMan(id);
        }
        // A 1000 x 700 field: cell (r, c) stands at 404 + 48 (c - r), -350 + 16 (c + r).
        fight.fieldWidth = 1000;
        fight.fieldHeight = 700;
        fight.LayOutCells();
        fight.unitCap = 10;
    }
    static std::string Roster(const std::vector<Rec>& records) {
        std::string s;
        bytes::PutU16(s, static_cast<uint16_t>(records.size()));
        for (const Rec& r : records) {
            bytes::PutI32(s, r.id);
            s += bytes::Of({r.camp, r.row, r.column, 2});
            bytes::PutI32(s, 100);  // life
            bytes::PutU16(s, 0);    // label
            bytes::PutU8(s, 0);     // statuses
            bytes::PutU8(s, 0);     // aboard
            bytes::PutI32(s, 0);    // owner
        }
        return s;
    }
    std::vector<OverlayDraw> Frame() {
        fight.MergeUnitTables();
        std::vector<OverlayDraw> out;
        OverlayDraws(screen, fight, out);
        return out;
    }
    // The draws of merged record i: those after the previous record's numbers block up to its own.
    static std::vector<OverlayDraw> Of(int32_t i, const std::vector<OverlayDraw>& all) {
        std::vector<OverlayDraw> run;
        for (const OverlayDraw& d : all) {
            if (d.kind == OverlayDraw::NumbersAndTexts) {
                if (d.index == i) return run;
                run.clear();
                continue;
            }
            run.push_back(d);
        }
        return {};
    }
    static std::vector<int32_t> Badges(const std::vector<OverlayDraw>& draws) {
        std::vector<int32_t> out;
        for (const OverlayDraw& d : draws)
            if (d.kind == OverlayDraw::AdditiveCell && d.slot == overlayslots::Beast1) out.push_back(d.column);
        return out;
    }
};

TEST_F(WireOverlay, KillCountMapsBadgeEveryCampButZero) {
    scene->sceneNumber = 1750;
    fight.battleKind = 1;
    // Camps 1, 2 and 3 on one side of the field, camp 0 beside them; the own record is slot 0.
    RouteMessage(220, Roster({{Me, 1, 30, 30}, {601, 2, 30, 31}, {602, 3, 31, 30}, {603, 0, 31, 31}}));
    ASSERT_EQ(fight.fighters[3].camp, 0);
    const auto draws = Frame();
    const std::vector<std::vector<int32_t>> want = {{0}, {1}, {2}, {}};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(Badges(Of(i, draws)), want[static_cast<size_t>(i)]) << "record " << i;
    // Off a kill-count map nobody wears one.
    scene->sceneNumber = 1752;
    for (int32_t i = 0; i < 4; ++i) EXPECT_TRUE(Badges(Of(i, Frame())).empty()) << "record " << i;
}

// Mode 5: camp 1 wears the badge of the unit kind that carries this client's building, as the last
// building list (240) bound it; before any list, or for a kind the badge table lacks, badge 0.
TEST_F(WireOverlay, ModeFiveCampOneWearsTheBadgeOfTheUnitTheBuildingListBound) {
    fight.battleKind = 5;
    Made<TVosk_KBuildingNPC> layout;
    const auto unitId = [](int32_t slot, int32_t kind) { return 100'000'000 + slot * 100'000 + kind; };
    // Two camp-1 players and one of camp 2; the units (camp 2) are a plain 44008 and a 44005 tower.
    RouteMessage(220, Roster({{Me, 1, 30, 30}, {601, 1, 30, 31}, {602, 2, 31, 30},
                              {unitId(0, 44008), 2, 31, 31}, {unitId(1, 44005), 2, 32, 31}}));
    ASSERT_EQ(fight.usedUnits, 2);
    const auto badges = [this] {
        const auto draws = Frame();
        std::vector<std::vector<int32_t>> out;
        for (int32_t i = 0; i < 3; ++i) out.push_back(Badges(Of(i, draws)));
        return out;
    };
    const std::vector<std::vector<int32_t>> none = {{0}, {0}, {}};
    EXPECT_EQ(badges(), none) << "no building list yet";

    struct Case {
        uint16_t building;
        int32_t badge;
    };
    // A tower building binds the first tower unit (44005: badge 1); a 41391 building the first unit
    // whatever its kind (44008, which the table lacks: badge 0).
    for (const Case& c : {Case{44010, 1}, Case{41391, 0}, Case{44010, 1}}) {
        layout->working = {{c.building, 1, 0}};
        RouteMessage(240, std::string(1, '\x01'));
        EXPECT_EQ(badges(), (std::vector<std::vector<int32_t>>{{c.badge}, {c.badge}, {}})) << c.building;
    }
}

TEST_F(WireOverlay, ScoreLinesOfTheDuelModesNameCampsOneAndTwoOnlyWhileOnScreen) {
    // Record 3 (camp 1) stands at row 0, column 40: 404 + 1920 pixels right, off the screen.
    const std::string roster = Roster({{Me, 2, 30, 30}, {601, 1, 30, 31}, {602, 3, 31, 30}, {603, 1, 0, 40}});
    std::string scores;
    for (auto [id, score] : {std::pair{Me, 12}, std::pair{601, 34}, std::pair{602, 56}, std::pair{603, 78}}) {
        bytes::PutI32(scores, id);
        bytes::PutI32(scores, score);
    }
    const auto texts = [](const std::vector<OverlayDraw>& draws) {
        std::vector<std::tuple<int32_t, int32_t, uint16_t, std::string>> out;
        for (const OverlayDraw& d : draws)
            if (d.kind == OverlayDraw::PicText && d.y <= 22) out.emplace_back(d.x, d.y, d.colour, GbkToUtf8(d.text));
        return out;
    };
    for (uint8_t mode : {6, 10, 18, 32}) {
        fight.fighters = {};
        fight.battleKind = mode;
        RouteMessage(220, roster);
        RouteMessage(224, scores);
        const auto draws = Frame();
        using Line = std::tuple<int32_t, int32_t, uint16_t, std::string>;
        EXPECT_EQ(texts(Of(0, draws)), (std::vector<Line>{{30, 10, 0xFC00, "p500"}, {30, 22, 0xFFFF, "12 分"}}))
            << int(mode);
        EXPECT_EQ(texts(Of(1, draws)), (std::vector<Line>{{650, 10, 0xFFE0, "p601"}, {650, 22, 0xFFFF, "34 分"}}))
            << int(mode);
        EXPECT_TRUE(texts(Of(2, draws)).empty()) << "camp 3 writes no score, mode " << int(mode);
        EXPECT_TRUE(texts(Of(3, draws)).empty()) << "an off-screen record writes none, mode " << int(mode);
    }
    fight.battleKind = 1;
    for (int32_t i = 0; i < 4; ++i) EXPECT_TRUE(texts(Of(i, Frame())).empty()) << "mode 1, record " << i;
}

}  // namespace
