// The pointer on the battlefield: the screen geometry of the cells, the action or move a left click on
// the hovered cell starts, the pointer's hover refresh, the button drag and the result banner.
#include <gtest/gtest.h>
#include "player/zor_role.h"
#include "media/zor_file.h"

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "base/global.h"
#include "battle/battle_send.h"
#include "battle/command_buttons.h"
#include "battle/command_exec.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/structures.h"
#include "battle/targeting.h"
#include "net/msgsender.h"
#include "support/captured_notices.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using TgSent = std::tuple<int, int, int>;

// Four fields: view offsets and sizes as the battlefield set-up makes them, one with odd sizes (div 2
// truncates) and one with negative offsets.
struct TgField {
    int32_t vx, vy, w, h;
};
constexpr TgField TgFields[] = {{0, 0, 800, 600}, {-37, 125, 4016, 4016}, {311, -250, 1601, 1203}, {-960, -480, 2400, 1600}};

TEST(TargetingGeometry, TheCentreOfACellAndEveryPointOfItsDiamondMapToIt) {
    for (const TgField& f : TgFields) {
        for (int32_t row = 0; row <= 12; ++row)
            for (int32_t column = 0; column <= 12; ++column) {
                const auto [cx, cy] = TKesh::CellCentre(row, column, f.vx, f.vy, f.w, f.h);
                ASSERT_EQ(TKesh::ScreenToCell(cx, cy, f.vx, f.vy, f.w, f.h), std::make_pair(row, column))
                    << "centre of " << row << "," << column << " on field " << f.w;
                int32_t inside = 0;
                for (int32_t y = cy - 16; y <= cy + 16; ++y)
                    for (int32_t x = cx - 48; x <= cx + 48; ++x) {
                        if (!TKesh::PointInCell(row, column, x, y, f.vx, f.vy, f.w, f.h)) continue;
                        ++inside;
                        ASSERT_EQ(TKesh::ScreenToCell(x, y, f.vx, f.vy, f.w, f.h), std::make_pair(row, column))
                            << "point " << x << "," << y << " of " << row << "," << column << " on field " << f.w;
                    }
                ASSERT_GT(inside, 600);  // the diamond is most of half its 96 x 32 box
            }
    }
}

TEST(TargetingGeometry, PointsOffTheFieldGiveAnEdgeCellInsideTheGrid) {
    for (const TgField& f : TgFields)
        for (const auto& [x, y] : {std::pair{-5000, -5000}, {100000, 100000}, {-100000, 300}, {400, 90000}}) {
            const auto [row, column] = TKesh::ScreenToCell(x, y, f.vx, f.vy, f.w, f.h, 40);
            EXPECT_TRUE(row >= 0 && row <= 40 && column >= 0 && column <= 40) << x << "," << y;
        }
}

constexpr int32_t TgOwnId = 5000;
constexpr uint8_t TgRow = 10, TgColumn = 12;

struct TargetingBench : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_ManManager> men;
    Tzor_CommuteTestView view{*commute};
    TKesh_Fight* fight = nullptr;
    std::vector<TgSent> sent;

    void SetUp() override {
        sent.clear();
        fight = &make<TKesh_Fight>();
        fight->highestCell = 40;
        fight->fieldWidth = 800;
        fight->fieldHeight = 600;
        men->ownId = TgOwnId;
        men->GetMan(men->AddMan(TgOwnId));
        Human& own = fight->fighters[0];
        own.id = own.kind = TgOwnId;
        own.present = own.inUse = 1;
        own.gauge = 35;
        own.row = TgRow;
        own.column = TgColumn;
        fight->usedFighters = 1;
        TheBattleSendListener() = [this](uint8_t s, uint8_t v, int32_t w) { sent.emplace_back(s, v, w); };
        TargetingHooks& h = TheTargetingHooks();
        h.clearArtEffectCounters = [] {};
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        TheBattleSendListener() = nullptr;
        TheCommandExecHooks() = CommandExecHooks{};
        TheTargetingHooks() = TargetingHooks{};
        TheCommandButtonHooks() = CommandButtonHooks{};
    }
    // A left click on (row, column) with the strip hidden, the command being validated `command`.
    void ClickOn(int32_t row, int32_t column) {
        fight->hoverRow = static_cast<uint8_t>(row);
        fight->hoverColumn = static_cast<uint8_t>(column);
        fight->clickHeld = true;
        fight->clickButton = 0;
        fight->ActOnHoveredCell();
    }
    std::vector<std::string> Queued() {
        std::vector<std::string> out;
        for (const std::string& m : view.TakeOutgoing())
            if (!m.empty() && uint8_t(m[0]) == 49) out.push_back(m);
        return out;
    }
};

TEST_F(TargetingBench, ActOnHoveredCell) {
    struct Case {
        const char* name;
        std::function<void(TKesh_Fight&)> arrange;
        int32_t row, column;
        std::vector<TgSent> sent;
        uint8_t actionState, actionKind, targetRow, targetColumn;
    };
    const auto aim = [](uint8_t command, uint8_t sub = 0) {
        return [=](TKesh_Fight& f) {
            f.validatingCommand = command;
            f.innerSubChoice = sub;
            f.Cell(14, 15).targetMark = 1;
        };
    };
    const std::vector<Case> cases = {
        {"melee on a marked cell", aim(2), 14, 15, {{215, 0, 0}}, 2, 2, 14, 15},
        {"special attack aims at the own cell", aim(3), 14, 15, {{215, 0, 0}}, 3, 1, TgRow, TgColumn},
        {"ultimate counts as special attack", aim(27), 14, 15, {{215, 0, 0}}, 3, 1, TgRow, TgColumn},
        {"inner power keeps its sub-choice", aim(17, 2), 14, 15, {{215, 0, 0}}, 172, 1, 14, 15},
        {"a cell without the target mark does nothing", aim(2), 14, 16, {}, 0, 0, 0, 0},
        {"confusion blocks the click", [&](TKesh_Fight& f) { aim(2)(f); f.fighters[0].statusSlots[10] = 1; }, 14, 15, {},
         0, 0, 0, 0},
        {"an acting fighter does not act again", [&](TKesh_Fight& f) { aim(2)(f); f.fighters[0].actionState = 4; }, 14, 15,
         {}, 4, 0, 0, 0},
        {"a move-marked cell is walked to", [](TKesh_Fight& f) { f.Cell(11, 13).moveMark = 1; }, 11, 13, {{211, 11, 13}}, 1,
         0, 0, 0},
        {"a move mark on the own cell sends nothing", [](TKesh_Fight& f) { f.Cell(TgRow, TgColumn).moveMark = 1; }, TgRow,
         TgColumn, {}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        c.arrange(*fight);
        ClickOn(c.row, c.column);
        const Human& own = fight->fighters[0];
        EXPECT_EQ(sent, c.sent) << c.name;
        EXPECT_EQ(own.actionState, c.actionState) << c.name;
        if (c.actionKind != 0) {
            EXPECT_EQ(own.actionKind, c.actionKind) << c.name;
            EXPECT_EQ(std::make_pair(own.actionTargetRow, own.actionTargetColumn),
                      std::make_pair(c.targetRow, c.targetColumn))
                << c.name;
            EXPECT_EQ(own.actionPhase, 1) << c.name;  // the animation started
        }
        EXPECT_EQ(own.gauge, c.sent.empty() ? 35 : 0) << c.name;  // what went out closed its command
    }
}

TEST_F(TargetingBench, TheZoneCellsOfTheBattleMapsBarOrTellAClick) {
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    fight->highestCell = 120;
    Human& own = fight->fighters[0];
    own.camp = 1;
    // Mode 5: walking out of the safe zone (the rows below 89) is told.
    fight->battleKind = 5;
    fight->setup.battleNumber = 5000;
    own.row = 92;
    fight->validatingCommand = 1;
    fight->Cell(85, 20).moveMark = 1;
    ClickOn(85, 20);
    EXPECT_EQ(sent, (std::vector<TgSent>{{211, 85, 20}}));
    EXPECT_EQ(notes.texts, std::vector<std::string>{"你已离开安全区域,将不再受到保护"});

    // An attack aimed into the safe zone after the highlight cut its marks there is told once.
    sent.clear();
    notes.texts.clear();
    own.row = 80;
    own.actionState = 0;
    own.arcKind = 0;
    fight->Cell(90, 20).moveMark = 1;
    fight->ClipMoveMarkToZone(90, 20);
    EXPECT_EQ(fight->Cell(90, 20).moveMark, 0);
    fight->validatingCommand = 2;
    ClickOn(90, 20);
    ClickOn(90, 20);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"安全区域范围攻击无效"});
    EXPECT_TRUE(sent.empty());

    // A clipping flag still raised by an earlier highlight: a move out of the safe zone into the buffer
    // tells both that the fighter left the safe zone and that the entry was refused.
    sent.clear();
    notes.texts.clear();
    own.row = 80;
    fight->Cell(89, 20).moveMark = 1;
    fight->ClipMoveMarkToZone(89, 20);
    own.row = 92;
    own.actionState = 0;
    own.arcKind = 0;
    fight->validatingCommand = 1;
    fight->Cell(88, 20).moveMark = 1;
    ClickOn(88, 20);
    EXPECT_EQ(sent, (std::vector<TgSent>{{211, 88, 20}}));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"你已离开安全区域,将不再受到保护", "无法进入安全区域"}));
    EXPECT_EQ(fight->zoneClipped, 0);

    // Battles 9606..9613: the headquarters' blocked cells take no click.
    fight->setup.battleNumber = 9606;
    fight->validatingCommand = 1;
    own.row = 70;
    for (auto [row, column, walks] : {std::tuple{81, 100, false}, {81, 99, true}}) {
        sent.clear();
        fight->Cell(row, column).moveMark = 1;
        ClickOn(row, column);
        EXPECT_EQ(sent.size(), walks ? 1u : 0u) << row << "," << column;
    }

    // Mode 19: the gates of the own map (17001: row 87, columns 51..58) are not walked to.
    Made<Tzor_SceneCtrl> scene;
    scene->sceneNumber = 17001;
    fight->battleKind = 19;
    for (auto [row, column, walks] : {std::tuple{87, 52, false}, {86, 52, true}}) {
        sent.clear();
        fight->Cell(row, column).moveMark = 1;
        ClickOn(row, column);
        EXPECT_EQ(sent.size(), walks ? 1u : 0u) << row << "," << column;
    }
}

TEST_F(TargetingBench, WithoutALeftClickOrContinuousActionNothingHappens) {
    fight->validatingCommand = 2;
    fight->Cell(14, 15).targetMark = 1;
    fight->hoverRow = 14;
    fight->hoverColumn = 15;
    fight->clickHeld = true;
    fight->clickButton = 1;
    fight->ActOnHoveredCell();
    EXPECT_TRUE(sent.empty());
    fight->clickHeld = false;
    fight->continuousActionOn = true;
    fight->ActOnHoveredCell();
    EXPECT_EQ(sent, (std::vector<TgSent>{{215, 0, 0}}));
}

TEST_F(TargetingBench, ArmedContinuousActionIsRecordedAtTheAimedClick) {
    fight->validatingCommand = 2;
    fight->entryState = 0;
    fight->continuousArmed = true;
    fight->Cell(14, 15).targetMark = 1;
    ClickOn(14, 15);
    EXPECT_TRUE(fight->continuousActionOn);
    EXPECT_FALSE(fight->continuousArmed);
    EXPECT_EQ(fight->continuousRecord.command, 2);
    EXPECT_EQ(std::make_pair(fight->continuousRecord.row, fight->continuousRecord.column), std::make_pair(uint8_t{14}, uint8_t{15}));
}

TEST_F(TargetingBench, AFirearmShotTargetsOnlyTheDiagonalNeighbours) {
    Human& own = fight->fighters[0];
    own.weapon = 14905;
    own.chargeTimer.emplace();
    own.chargeRunning = 1;
    fight->validatingCommand = 3;
    for (const auto& [r, c, aimed] : {std::tuple{TgRow + 1, TgColumn + 1, true}, {TgRow - 1, TgColumn + 1, true},
                                      {TgRow, TgColumn + 1, false}, {TgRow + 1, TgColumn, false}}) {
        sent.clear();
        own.actionState = 0;
        fight->Cell(r, c).targetMark = 0;
        ClickOn(r, c);
        EXPECT_EQ(fight->Cell(r, c).targetMark != 0, aimed) << r << "," << c;
        EXPECT_EQ(!sent.empty(), aimed) << r << "," << c;
        EXPECT_EQ(own.firearmArmed, 1);
    }
    // A charge that does not run disarms the shot and clears the aim.
    own.actionState = 0;
    own.chargeRunning = 0;
    sent.clear();
    ClickOn(TgRow + 1, TgColumn + 1);
    EXPECT_EQ(own.firearmArmed, 0);
    EXPECT_EQ(fight->Cell(TgRow + 1, TgColumn + 1).targetMark, 0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(TargetingBench, TheMode26BaseLineAsksTheServerAndNothingElse) {
    fight->battleKind = 26;
    fight->highestCell = 100;
    ASSERT_NE(men->OwnCharacter(), nullptr);
    men->OwnCharacter()->mapNumber = 17334;
    fight->Cell(81, 36).moveMark = 1;
    fight->Cell(81, 36).targetMark = 1;
    fight->validatingCommand = 2;
    ClickOn(81, 36);
    EXPECT_EQ(Queued(), (std::vector<std::string>{std::string{char(49), char(152)}}));
    ClickOn(80, 36);
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(fight->fighters[0].actionState, 0);
}

TEST_F(TargetingBench, LeftClickActsOnlyWhenReadyButTheBannerIsAlwaysHeard) {
    fight->fighters[0].gauge = 10;
    fight->resultCode = 1;
    fight->validatingCommand = 2;
    fight->Cell(14, 15).targetMark = 1;
    fight->ClickCell(400, 10, 0);
    EXPECT_EQ(fight->leaveNow, 1);  // the result confirmed, to leave now
    EXPECT_TRUE(sent.empty());
    // A spectator's click on the banner leaves watching.
    fight->resultCode = 0;
    fight->setup.typeByte = 6;
    fight->battleKind = 5;  // camps uncounted: the spectator rule leaves the code alone
    fight->ClickCell(320, 10, 0);
    // Leaving is reported at once.
    EXPECT_EQ(fight->resultCode, 1033);
}

TEST_F(TargetingBench, TheHoverRefreshWaitsForMoreThan15Pixels) {
    fight->hoverPointX = 400;
    fight->hoverPointY = 300;
    const auto [x, y] = TKesh::CellCentre(20, 20, fight->viewX, fight->viewY, fight->fieldWidth, fight->fieldHeight);
    fight->hoverPointX = x - 15;
    fight->hoverPointY = y;
    fight->hoverRow = fight->hoverColumn = 0;
    fight->PointerMoved(x, y);
    EXPECT_EQ(fight->hoverRow, 0);  // 15 pixels: no refresh
    fight->hoverPointX = x - 16;
    fight->PointerMoved(x, y + 1);
    EXPECT_EQ(std::make_pair(fight->hoverRow, fight->hoverColumn), std::make_pair(uint8_t{20}, uint8_t{20}));
    const BattleCell& cell = fight->Cell(20, 20);
    EXPECT_EQ(fight->hoverPointX, cell.screenX + fight->viewX + 48);
}

// In a siege battle (mode 8) the structure under the pointer is drawn lit: moving the pointer onto one of
// its cells marks it, moving off clears the mark again.
TEST_F(TargetingBench, ThePointerMovedOntoASiegeStructureMarksItUnderTheHover) {
    fight->battleKind = 8;
    BattleStructure& tower = fight->structures[0];
    tower.inUse = 1;
    tower.row = tower.column = 20;
    tower.rowsCovered = tower.columnsCovered = 2;  // rows and columns 19..20
    fight->structureCount = 1;
    const auto centre = [&](int32_t r, int32_t c) {
        return TKesh::CellCentre(r, c, fight->viewX, fight->viewY, fight->fieldWidth, fight->fieldHeight);
    };
    const auto [x, y] = centre(19, 20);
    fight->PointerMoved(x, y);
    ASSERT_EQ(std::make_pair(fight->hoverRow, fight->hoverColumn), std::make_pair(uint8_t{19}, uint8_t{20}));
    EXPECT_EQ(tower.coversHover, 1);
    const auto [ox, oy] = centre(30, 30);
    fight->PointerMoved(ox, oy);
    EXPECT_EQ(tower.coversHover, 0);
}

TEST_F(TargetingBench, ARightClickOnAButtonDragsItUntilTheRelease) {
    TempDir root;
    SetRoots(root.path(), root.path());
    Made<Tzor_Role> role;
    role->SetOwnId(TgOwnId);
    fight->stripShown = 1;
    fight->entryState = 1;
    TableStructure& b = fight->buttons[3];
    b.enabled = 1;
    b.x = 100;
    b.y = 200;
    fight->PointerMoved(124, 224);  // the button's centre
    ASSERT_EQ(fight->selectedCommand, 3);
    fight->ClickCell(124, 224, 1);
    EXPECT_TRUE(fight->buttonDragging);
    fight->PointerMoved(300, 250);
    EXPECT_EQ(std::make_pair(b.x, b.y), std::make_pair(276, 226));
    fight->PointerMoved(320, 520);  // below the strip's area the button stays
    EXPECT_EQ(std::make_pair(b.x, b.y), std::make_pair(276, 226));
    fight->PointerReleased();
    EXPECT_FALSE(fight->buttonDragging);
    EXPECT_FALSE(fight->clickHeld);
    bool written = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path()))
        written = written || (entry.is_regular_file() && entry.file_size() > 0 &&
                              entry.path().filename() == "Btn" + std::to_string(TgOwnId) + ".prl");
    SetRoots({}, {});
    EXPECT_TRUE(written);
    EXPECT_EQ(fight->outcomeRequest, 1);
}

// The pointer picks the current command from the strip while the strip is up; once a command is chosen
// and the strip gone, the pointer seeking the command's cell keeps it (a lost command would bring the
// strip back over the cell click).
TEST_F(TargetingBench, TheChosenCommandOutlivesThePointerLeavingTheStrip) {
    fight->stripShown = 1;
    fight->entryState = 1;
    TableStructure& b = fight->buttons[2];
    b.enabled = 1;
    b.x = 100;
    b.y = 200;
    fight->PointerMoved(124, 224);
    ASSERT_EQ(fight->selectedCommand, 2);
    fight->PointerMoved(500, 300);
    EXPECT_EQ(fight->selectedCommand, 0) << "off the buttons with the strip up: no command";
    fight->PointerMoved(124, 224);
    fight->stripShown = 0;  // the command carried out: its cells are marked
    fight->PointerMoved(500, 300);
    EXPECT_EQ(fight->selectedCommand, 2);
}

}  // namespace
