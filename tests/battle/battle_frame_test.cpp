// The battle frame's painters and animation clock: bar lengths and cells, hit-number layouts, text
// kinds; the clock's phases on the wrapping millisecond tick, the messages at the end of an effect by
// battle mode, the ridable unit, the item use, the server-run battle, and the headquarters hit flash.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "base/client_options.h"
#include "base/frametick.h"
#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/battle_painter.h"
#include "battle/battle_pictures.h"
#include "battle/battle_send.h"
#include "battle/battle_text.h"
#include "battle/command_buttons.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "handlers/routing.h"
#include "martial/kf_effect_cache.h"
#include "martial/kf_sprites.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_graph.h"
#include "platform/clock.h"
#include "base/settings.h"
#include "support/kf_writer.h"
#include "support/tempdir.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "world/housing_services.h"
#include "world/moving_pic.h"
#include "zone_layout.h"

namespace {

TEST(BattlePainters, BarsScaleToAtMost35PixelsAndKeepTheirFrame) {
    struct Case {
        int32_t maximum, value, length;
    } cases[] = {
        {100, 100, 33},  // 100 / 35 rounds to 3
        {10, 50, 35},    // the scale 0 becomes 1, the length stops at 35
        {100, -7, 0},    // a negative value is an empty bar
        {0, 4, 4},
        {-50, 20, 20},
        {3500, 1749, 17},
        // The scale is the nearest whole of maximum / 35 on either side of each half.
        {17, 35, 35},
        {18, 35, 35},
        {52, 35, 35},
        {53, 35, 17},
        {87, 70, 35},
        {88, 70, 23},
        {2147483647, 2147483647, 34},
        {2147483647, 61356676, 1},
        {2147483647, 61356675, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(BattleBarLength(c.maximum, c.value), c.length) << c.maximum << "," << c.value;

    const auto gauge = BattleBarCells(100, 0, 100, 300, 200);
    ASSERT_EQ(gauge.size(), 1u);
    EXPECT_EQ(std::tie(gauge[0].slot, gauge[0].sourceX, gauge[0].sourceY, gauge[0].width, gauge[0].height),
              std::make_tuple(1, 799, 11, 33, 3));
    EXPECT_EQ(std::tie(gauge[0].x, gauge[0].y), std::make_tuple(182, 184));
    const auto life = BattleBarCells(100, 1, 100, 300, 200);
    EXPECT_EQ(std::tie(life[0].sourceY, life[0].y), std::make_tuple(15, 188));
    // The framed bar of a negative value: its frame and a 1-pixel bar still appear.
    const auto framed = BattleBarCells(100, 2, -1, 300, 200);
    ASSERT_EQ(framed.size(), 2u);
    EXPECT_EQ(std::tie(framed[0].slot, framed[0].sourceX, framed[0].sourceY, framed[0].width, framed[0].height,
                       framed[0].x, framed[0].y),
              std::make_tuple(22, 0, 9, 46, 10, 178, 185));
    EXPECT_EQ(std::tie(framed[1].sourceX, framed[1].sourceY, framed[1].width, framed[1].height, framed[1].x, framed[1].y),
              std::make_tuple(5, 0, 1, 6, 183, 187));
}

struct Mark {
    BattleHitMark::Kind kind;
    std::string text;
    int32_t row, x;
    uint16_t colour;
    bool operator==(const Mark&) const = default;
};
std::vector<Mark> Marks(int32_t kind, std::string_view text, int32_t style, bool pictures) {
    std::vector<Mark> out;
    for (const BattleHitMark& m : BattleHitMarks(100, 50, kind, text, style, pictures)) {
        EXPECT_EQ(m.y, 50);
        out.push_back({m.kind, m.text, m.row, m.x, m.colour});
    }
    return out;
}
constexpr auto T = BattleHitMark::Text, D = BattleHitMark::DigitRow, W = BattleHitMark::WholePicture;

TEST(BattlePainters, HitNumbersLayOutAsTextOrDigitRows) {
    // Text mode: x + 17 - 4 x 3 - 4, then 10 pixels per character, the minus sign dropped.
    EXPECT_EQ(Marks(0, "-120", 4, false),
              (std::vector<Mark>{{T, "1", 0, 111, 0xF800}, {T, "2", 0, 121, 0xF800}, {T, "0", 0, 131, 0xF800}}));
    // Styles 3 and 9 sit 8 pixels further right; "@" is written as a minus sign by kind 100.
    EXPECT_EQ(Marks(100, "@5", 3, false),
              (std::vector<Mark>{{T, "-", 0, 127, 0x07E0}, {T, "5", 0, 137, 0x07E0}}));
    // Style 15 and above: black text, and no digit picture at all.
    EXPECT_EQ(Marks(0, "7", 15, false), (std::vector<Mark>{{T, "7", 0, 123, 0}}));
    EXPECT_TRUE(Marks(0, "7", 15, true).empty());
    EXPECT_TRUE(Marks(2, "", 15, true).empty());
    // Picture mode: no shift, 15 pixels per character; a character that is no digit draws nothing.
    EXPECT_EQ(Marks(100, "@7x9", 5, true),
              (std::vector<Mark>{{D, "", 1, 115, 0xFFE0}, {D, "", 9, 130, 0xFFE0}, {D, "", 11, 160, 0xFFE0}}));
    EXPECT_EQ(Marks(0, "-3", 11, true), (std::vector<Mark>{{D, "", 5, 115, 0xFFFF}}));
    // The sign mark and "Miss".
    EXPECT_EQ(Marks(1, "", 6, false), (std::vector<Mark>{{T, "+", 0, 126, 0x001F}}));
    EXPECT_EQ(Marks(1, "x", 6, false), (std::vector<Mark>{{T, "-", 0, 100, 0x001F}}));
    EXPECT_EQ(Marks(1, "", 6, true), (std::vector<Mark>{{D, "", 0, 100, 0x001F}}));
    EXPECT_EQ(Marks(2, "", 7, false), (std::vector<Mark>{{T, "Miss", 0, 104, 0xF800}}));
    EXPECT_EQ(Marks(2, "", 7, true), (std::vector<Mark>{{W, "", 0, 100, 0xF800}}));
    EXPECT_TRUE(Marks(3, "12", 4, false).empty());
}

TEST(BattlePainters, TextKindsPickFontTargetAndColours) {
    struct Case {
        uint8_t kind;
        bool font24, toSurface;
        int32_t wrap;
        uint16_t second, colour;
    } cases[] = {
        {1, false, false, 468, 0, 0x1234},      {2, false, true, 448, 0, 0x1234},
        {3, false, true, 468, 0xF800, 0x1234},  {4, true, false, 468, 0, 0xFFFF},  // the colour is not used
        {5, true, false, 600, 0, 0x1234},
    };
    for (const Case& c : cases) {
        const auto s = BattleTextStyleOf(c.kind, 0x1234);
        ASSERT_TRUE(s) << int(c.kind);
        EXPECT_EQ(std::tie(s->font24, s->toSurface, s->wrapWidth, s->secondColour, s->colour),
                  std::tie(c.font24, c.toSurface, c.wrap, c.second, c.colour))
            << int(c.kind);
    }
    EXPECT_FALSE(BattleTextStyleOf(0, 1));
    EXPECT_FALSE(BattleTextStyleOf(6, 1));
}

struct Sent {
    uint8_t selector, byte;
    int32_t value;
    bool operator==(const Sent&) const = default;
};

struct ClockBench : ::testing::Test {
    static constexpr int32_t OwnId = 77;
    TKesh* screen = nullptr;
    TKesh_Fight* fight = nullptr;
    std::vector<Sent> sent;
    uint32_t savedTick = 0;
    bool madeRole = false;  // a bench of the effects makes the role itself
    void SetUp() override {
        savedTick = FrameTick;
        if (!find<Tzor_Role>()) madeRole = (make<Tzor_Role>(), true);
        the<Tzor_Role>().SetOwnId(OwnId);
        screen = &BattleScreen();
        screen->battlePictures = std::make_unique<battlepictures::BattlePictures>();
        for (int32_t slot : {45, 50, 56, 58, 59})
            screen->battlePictures->slots[static_cast<size_t>(slot - 1)] =
                std::make_unique<TMyImage>(battlepictures::SlotName(slot), TMyImage::Archives{});
        fight = &make<TKesh_Fight>();
        fight->usedFighters = 1;
        fight->fighters[0].id = OwnId;
        TheBattleSendListener() = [this](uint8_t s, uint8_t b, int32_t v) { sent.push_back({s, b, v}); };
    }
    void TearDown() override {
        TheBattleSendListener() = nullptr;
        destroy<TKesh_Fight>();
        destroy<TKesh>();
        if (madeRole) destroy<Tzor_Role>();
        FrameTick = savedTick;
    }
    uint16_t Frame(int32_t slot) { return battlepictures::Picture(*screen, slot)->frame; }
    // Runs the clock at FrameTick = now.
    void At(uint32_t now) {
        FrameTick = now;
        screen->RunAnimationClock();
    }
    Human& Acting(Human& h, int32_t action = 120305) {
        h.inUse = 1;
        h.actionPhase = 2;
        h.actionNumber = action;
        h.actionValue = 9;
        return h;
    }
};

// The order of the drawing steps shows in the pixels of the golden battle frames (tests/app); here a frame
// counts itself, steps the animation clock and lets the fog drift when the battle has one.
TEST_F(ClockBench, AFrameCountsItselfStepsTheClockAndDriftsTheFog) {
    platform::ManualClock clock;
    Tmirv_MovingPic& fog = make<Tmirv_MovingPic>(0, 0);
    screen->movingPicture = true;
    screen->tick80 = FrameTick = 1000;
    BattleFrameDraw();  // the fog's first frame takes the mark it steps from
    const int32_t fogX = fog.x[0], fogY = fog.y[0];
    FrameTick += 81;
    clock.Advance(101);
    BattleFrameDraw();
    EXPECT_EQ(fight->frameCounter, 2);
    EXPECT_EQ(screen->phase80A, 1);  // the clock stepped
    EXPECT_EQ(std::make_pair(fog.x[0], fog.y[0]), std::make_pair(fogX - 5, fogY - 2));
    // Without the battle's fog flag the fog stands where it is.
    screen->movingPicture = false;
    clock.Advance(101);
    BattleFrameDraw();
    EXPECT_EQ(fight->frameCounter, 3);
    EXPECT_EQ(std::make_pair(fog.x[0], fog.y[0]), std::make_pair(fogX - 5, fogY - 2));
    destroy<Tmirv_MovingPic>();
}

TEST_F(ClockBench, PhasesAndFrameCountersWrapAtTheirLimits) {
    std::vector<int> phase300, phase80A, status9;
    uint32_t now = 1000;
    screen->tick300 = screen->tick80 = screen->tick200 = now;
    for (int i = 0; i < 30; ++i) {
        now += 301;
        At(now);
        phase300.push_back(screen->phase300);
        phase80A.push_back(screen->phase80A);
        status9.push_back(Frame(45));
    }
    EXPECT_EQ(std::vector<int>(phase300.begin(), phase300.begin() + 7), (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
    EXPECT_EQ(phase80A[9], 10);
    EXPECT_EQ(phase80A[10], 0);
    EXPECT_EQ(status9[10], 11);
    EXPECT_EQ(status9[11], 0);
    EXPECT_EQ(screen->phase80B, 1);  // 30 steps: 0..28, then 0, then 1
    EXPECT_EQ(Frame(56), 30 % 8);    // Twelve 1 wraps after 7
    EXPECT_EQ(Frame(50), 30 % 6);    // the first nBArt wraps after 5

    fight->battleKind = 14;
    fight->setup.battleNumber = 1713200;
    screen->kind14FrameA = 12;
    At(now += 201);
    EXPECT_EQ(screen->kind14FrameA, 5);
    At(now += 201);
    EXPECT_EQ(screen->kind14FrameA, 6);
}

TEST_F(ClockBench, AStepNeedsStrictlyMoreThanItsIntervalAcrossTheTickWrap) {
    struct Case {
        uint32_t last, now;
        bool steps;
    } cases[] = {
        {1000, 1080, false},         {1000, 1081, true},
        {0xFFFFFFF0u, 0x40, false},  // 80 ms across the wrap
        {0xFFFFFFF0u, 0x41, true},   {0xFFFFFFFFu, 0x50, true},
    };
    for (const Case& c : cases) {
        screen->phase80A = 0;
        screen->tick80 = c.last;
        screen->tick300 = screen->tick200 = c.now;
        At(c.now);
        EXPECT_EQ(screen->phase80A, c.steps ? 1 : 0) << c.last << " -> " << c.now;
        EXPECT_EQ(screen->tick80, c.steps ? c.now : c.last);
    }
}

TEST_F(ClockBench, TeamCountersRunOnlyOnceStartedAndTheBlinkFallsBackToOne) {
    fight->battleKind = 19;
    uint32_t now = 5000;
    screen->tick80 = screen->tick200 = screen->tick300 = now;
    for (int i = 0; i < 5; ++i) At(now += 81);
    EXPECT_EQ(screen->teamCounters[2], 0);
    EXPECT_EQ(screen->teamCounters[3], 0);
    EXPECT_EQ(screen->teamBlink, 0);
    screen->teamCounters[2] = 18;
    screen->teamBlink = 19;
    At(now += 81);
    EXPECT_EQ(screen->teamCounters[2], 19);
    EXPECT_EQ(screen->teamBlink, 1);
    At(now += 81);
    EXPECT_EQ(screen->teamCounters[2], 0);
    At(now += 81);
    EXPECT_EQ(screen->teamCounters[2], 0);
}

TEST_F(ClockBench, TheOwnEffectsEndIsReportedByBattleMode) {
    struct Case {
        uint8_t mode;
        int32_t number;
        std::vector<uint8_t> selectors;
        uint8_t reported;
    } cases[] = {
        {5, 0, {216, 242}, 0},  {8, 0, {216, 246}, 0},  {15, 0, {242}, 1},  {11, 0, {242}, 1},
        {12, 9602, {242}, 0},   {12, 9604, {216}, 0},   {3, 0, {216}, 0},
    };
    for (const Case& c : cases) {
        sent.clear();
        fight->battleKind = c.mode;
        fight->setup.battleNumber = c.number;
        fight->actionEndReported = 0;
        fight->lastActionTime = 0;
        Human& own = Acting(fight->fighters[0], 120300 + c.mode);
        At(FrameTick + 1);
        std::vector<Sent> expected;
        for (uint8_t s : c.selectors) expected.push_back({s, 0, 0});
        EXPECT_EQ(sent, expected) << int(c.mode) << "/" << c.number;
        EXPECT_EQ(fight->actionEndReported, c.reported) << int(c.mode);
        EXPECT_EQ(own.actionPhase, 3);
        EXPECT_EQ(own.actionValue, 0);
        EXPECT_EQ(fight->lastActionSent, 120300 + c.mode);
        EXPECT_GT(fight->lastActionTime, 0);
    }
    // Another fighter's end is noted but not reported.
    sent.clear();
    fight->usedFighters = 2;
    fight->fighters[0].actionPhase = 0;
    Acting(fight->fighters[1], 555501).id = 900;
    At(FrameTick + 1);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(fight->fighters[1].actionPhase, 3);
    EXPECT_EQ(fight->lastActionSent, 555501);
}

TEST_F(ClockBench, OnlyTheOwnRidableUnitReportsWithoutTheComputingClient) {
    fight->battleKind = 8;
    fight->usedUnits = 2;
    Human& ridable = Acting(fight->units[0]);
    ridable.kind = 38179;
    ridable.ownerId = OwnId;
    Human& other = Acting(fight->units[1]);
    other.kind = 38179;
    other.ownerId = 500;
    At(FrameTick + 1);
    EXPECT_EQ(sent, (std::vector<Sent>{{216, 1, 0}, {246, 1, 0}}));
    EXPECT_EQ(other.actionPhase, 3);

    // With the computing client every unit reports; mode 5 sends the siege units' 244 in place of 242.
    sent.clear();
    fight->computingClient = true;
    fight->battleKind = 5;
    Acting(fight->units[0]).kind = 44005;
    Acting(fight->units[1]).kind = 44008;
    At(FrameTick + 1);
    EXPECT_EQ(sent, (std::vector<Sent>{{244, 4, 0}, {216, 1, 1}, {242, 1, 1}}));
}

TEST_F(ClockBench, AnItemUseAdvancesAtOnceWithoutAnEffectOrMessage) {
    Human& own = Acting(fight->fighters[0]);
    own.actionState = 3;
    fight->itemUseFlag = 1;
    At(FrameTick + 1);
    EXPECT_EQ(own.actionPhase, 3);
    EXPECT_EQ(own.actionState, 0);
    EXPECT_EQ(fight->itemUseFlag, 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(fight->lastActionSent, 0);
}

TEST_F(ClockBench, SpeechIsHiddenInModes23And31) {
    Human& own = fight->fighters[0];
    own.inUse = 1;
    own.speechValue = 4321;
    own.speech = "hi";
    fight->battleKind = 23;
    At(FrameTick + 1);
    EXPECT_EQ(own.speechValue, 4321);
    fight->battleKind = 3;
    At(FrameTick + 1);  // no effect manager: the speech's effect is over at once
    EXPECT_EQ(own.speechValue, 0);
    EXPECT_TRUE(own.speech.empty());
}

// The records of a headquarters battle (mode 5, battle 5000) set up from a layout of `kinds`, placed at
// (1, 1), (5, 5), (9, 9)...; a kind of 0 leaves its record empty.
void SetUpPieces(TKesh_Fight& fight, zonelayout::Layout& pieces, std::initializer_list<uint16_t> kinds) {
    fight.battleKind = fight.setup.mode = 5;
    fight.setup.battleNumber = 5000;
    fight.highestCell = 20;
    for (auto& d : fight.deployment) d.usable = 1;
    uint16_t at = 1, code = 1;
    for (uint16_t kind : kinds) {
        pieces.Place(kind, kind ? code++ : 0, at, at);
        at = static_cast<uint16_t>(at + 4);
    }
    pieces.SetUp();
}

std::string Le32(int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
    return s;
}
std::string B(int v) { return std::string(1, static_cast<char>(v)); }

TEST_F(ClockBench, AHitHeadquartersPieceFlashes21FramesThenFalls) {
    // The housing door that draws the headquarters pieces, counting what the battle asks of it.
    struct SiegeDoor final : HousingServices {
        int hits = 0, floors = 0, fallen = 0;
        std::vector<int> flashes;
        SiegeDoor() { HousingServicesSlot().Install(this); }
        ~SiegeDoor() override { HousingServicesSlot().Install(nullptr); }
        void DrawSiegePieceHit(int32_t, int32_t, int32_t index) override { hits += index == 0; }
        void DrawSiegeFloorCell(int32_t, int32_t, int32_t, int32_t, int32_t) override { ++floors; }
        void SetSiegeFlash(uint8_t f) override { flashes.push_back(f); }
        void SetSiegePieceState(int32_t z, uint8_t s) override { fallen += z == 3 && s == 2; }
    } door;
    int &hits = door.hits, &floors = door.floors, &fallen = door.fallen;
    std::vector<int>& flashes = door.flashes;
    // Records 3 and 4 hold the placed pieces: capture points, at (13, 13) and (17, 17).
    zonelayout::Layout pieces;
    SetUpPieces(*fight, pieces, {0, 0, 0, 46005, 46006});
    const SiegeBuilding &piece = fight->siegeBuildings[3], &other = fight->siegeBuildings[4];
    // The server's hits take the first one's life: a capture point is not destroyed by them, it shows
    // its capture (hit byte 2).
    RouteMessage(242, Le32(SiegeIdOf(3, 1)) + B(0));
    ASSERT_EQ(piece.hits, 0);
    ASSERT_EQ(piece.activity, 2);
    fight->battleKind = 4;
    screen->DrawSiegeHits();
    EXPECT_EQ(hits, 0);  // only the siege modes flash

    fight->battleKind = 5;
    for (int i = 0; i < 25; ++i) screen->DrawSiegeHits();
    EXPECT_EQ(hits, 21);
    EXPECT_EQ(floors, 21);  // of the cells around the piece, its anchor cell is open in the deployment map
    EXPECT_EQ(flashes.back(), 21);
    EXPECT_EQ(piece.activity, 0);
    EXPECT_EQ(piece.flashCounter, 21);
    EXPECT_EQ(piece.state, 2);
    EXPECT_EQ(fallen, 1);

    // A piece with life left flashes and stands: the server's activity message gives it hit byte 2.
    RouteMessage(243, Le32(SiegeIdOf(4, 2)) + B(2) + B(7) + B(8));
    ASSERT_EQ(other.activity, 2);
    fight->battleKind = 15;
    for (int i = 0; i < 25; ++i) screen->DrawSiegeHits();
    EXPECT_EQ(other.activity, 0);
    EXPECT_EQ(other.hits, 35);
    EXPECT_EQ(other.state, 0);
    EXPECT_EQ(fallen, 1);
}

TEST_F(ClockBench, AHeadquartersPieceEffectReports241OnTheComputingClient) {
    zonelayout::Layout pieces;
    SetUpPieces(*fight, pieces, {45006, 45027, 45000});  // 45000 has no effect of its own
    for (int32_t z = 0; z < 3; ++z) RouteMessage(243, Le32(SiegeIdOf(z, z + 1)) + B(1) + B(2) + B(3));
    fight->computingClient = true;
    fight->battleKind = 13;
    At(FrameTick + 1);
    EXPECT_TRUE(sent.empty());  // not in the zone modes 11, 13, 15
    fight->battleKind = 5;
    At(FrameTick + 1);
    EXPECT_EQ(sent, (std::vector<Sent>{{241, 5, 0}, {241, 5, 1}}));
    At(FrameTick + 1);  // the frame's view of the last record is written back at the next look
    EXPECT_EQ(fight->siegeBuildings[0].activity, 0);
    EXPECT_EQ(fight->siegeBuildings[1].activity, 0);
    EXPECT_EQ(fight->siegeBuildings[2].activity, 1);
}

}  // namespace

namespace {

// The standard martial-arts data on a manual clock: an effect takes more than one frame.
struct EffectClockBench : ClockBench {
    platform::ManualClock clock;
    TempDir dir;
    Tzor_PlainPic scene{800, 600};
    void SetUp() override {
        fixtures::WriteKfData(dir.path());
        SetRoots(dir.path(), dir.path());
        TestKongFuFSPLV = 0;
        TQuen_KFManager::Hooks().scenePicture = [this] { return &scene; };
        TheClientOptions().values[LightEffectsOption] = 0;
        make<Tzor_Role>();
        make<TQuen_KFManager>();
        make<Tzor_CachePictures>().SetBudget(Tzor_CachePictures::BudgetForTier(3));
        ClockBench::SetUp();
    }
    void TearDown() override {
        ClockBench::TearDown();
        destroy<TRALD_CooperateLight>();
        destroy<TQuen_KFManager>();
        destroy<Tzor_CachePictures>();
        destroy<Tzor_Role>();
        TQuen_KFManager::Hooks() = {};
        SetRoots({}, {});
    }
    // Frames until the own fighter's effect ends (at most 200).
    int FramesToEnd() {
        Human& own = Acting(fight->fighters[0], 102701);
        own.present = 1;
        int frames = 0;
        while (own.actionPhase == 2 && frames < 200) {
            ++frames;
            clock.Advance(40);
            At(FrameTick + 40);
        }
        return frames;
    }
};

TEST_F(EffectClockBench, AServerRunBattleEndsTheOwnEffectAfterItsFirstFrame) {
    fight->battleKind = 3;
    const int ordinary = FramesToEnd();
    EXPECT_GT(ordinary, 1);
    EXPECT_EQ(sent, (std::vector<Sent>{{216, 0, 0}}));
    the<Tzor_Role>().serverStartedBattle = 1;
    EXPECT_EQ(FramesToEnd(), 1);
    // Mode 11 never counts as started by the server.
    fight->battleKind = 11;
    EXPECT_EQ(FramesToEnd(), ordinary);
}

}  // namespace

namespace {

// Seeing through the scenery is for staff, whom only the server's flag names: an id is no proof.
TEST(BattleStaff, StaffIsTheRolesServerSetFlagNotAnIdRange) {
    EXPECT_FALSE(IsStaff());
    Made<Tzor_Role> role;
    role->id = 120;
    EXPECT_FALSE(IsStaff());
    role->gameMaster = 1;
    role->id = 5000;
    EXPECT_TRUE(IsStaff());
}

}  // namespace
