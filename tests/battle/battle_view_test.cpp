// The battlefield view: keys before the screen edges, the limits of the field (and the margin of modes 4
// and 9), following the own fighter and centring requests, the spectators' and riders' centring and the
// shake of the large effect; the battle dialogue's line timing, its speakers and the control panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/global.h"
#include "base/settings.h"
#include "battle/battle_view.h"
#include "battle/highlight.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "hud/zor_controlform.h"
#include "platform/clock.h"
#include "support/event_writer.h"
#include "ui/zor_menuhandler.h"
#include "world/scene_events/vosk_event.h"

namespace {

struct BattleView : ::testing::Test {
    platform::ManualClock clock;
    TKesh* screen = nullptr;
    TKesh_Fight* fight = nullptr;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_ControlForm> controlPanel;
    Made<TVosk_EventPack> events{TVosk_EventPack::NoArchives{}};
    std::vector<bool> panel;  // the control panel's visibility each time the window queues changed it

    void SetUp() override {
        screen = &make<TKesh>();
        fight = &make<TKesh_Fight>();
        fight->fieldWidth = 1600;
        fight->fieldHeight = 1200;
        fight->LayOutCells();
        Human& own = fight->fighters[0];
        own.inUse = 1;
        own.id = 7;
        own.screenX = 500;
        own.screenY = 400;
        fight->usedFighters = 1;
        windows->AddForm(&*controlPanel);
        controlPanel->SetVisible(true);
        // The talk lines' event texts: a text as long as its number.
        ASSERT_TRUE(events->TextBlock().Load(
            fixtures::TextBlockEntry({{100, std::string(100, 'a')}, {5, "aaaaa"}}, TheSharedKeys().eventTextKey, true)));
    }
    // One dialogue step, then the window queues as the stage runs them at its next tick.
    void Play() {
        fight->PlayDialogue();
        const bool was = controlPanel->visible;
        windows->ProcessQueues();
        if (controlPanel->visible != was) panel.push_back(controlPanel->visible);
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        destroy<TKesh>();
        windows->RemoveForm(&*controlPanel);
    }
};

TEST_F(BattleView, KeysEdgesAndLimitsMoveTheView) {
    struct Case {
        const char* what;
        uint8_t mode;
        int32_t width, height, vx, vy;
        bool left, up, right, down;
        int32_t px, py;
        int32_t wantX, wantY;
    };
    const Case cases[] = {
        {"a field as wide as the screen stays put", 1, 800, 1200, 0, -100, true, false, false, false, 400, 300, 0, -100},
        {"modes 4 and 9 may show 200 px past the left edge", 4, 800, 1200, 180, 0, true, false, false, false, 400, 300, 200, 0},
        {"nor past the right edge in those modes", 9, 800, 1200, 0, 0, false, false, true, false, 400, 300, 0, 0},
        {"a held key wins over the pointer at the edge", 1, 1600, 1200, -300, 0, false, false, true, false, 0, 300, -360, 0},
        {"the pointer at the left edge", 1, 1600, 1200, -300, 0, false, false, false, false, 1, 300, -270, 0},
        {"pointer y 596 does not scroll down", 1, 1600, 1200, 0, -100, false, false, false, false, 400, 596, 0, -100},
        {"pointer y 597 does", 1, 1600, 1200, 0, -100, false, false, false, false, 400, 597, 0, -130},
        {"the right key stops at the right edge", 1, 1600, 1200, -780, 0, false, false, true, false, 400, 300, -800, 0},
        {"the lower edge stays above the panel", 1, 1600, 1200, 0, -620, false, false, false, true, 400, 300, 0, -635},
        {"a narrow field is held at its right edge", 1, 600, 400, 0, 0, false, false, false, false, 400, 300, 200, 165},
    };
    for (const Case& c : cases) {
        fight->setup.mode = c.mode;
        fight->fieldWidth = c.width;
        fight->fieldHeight = c.height;
        fight->viewX = c.vx;
        fight->viewY = c.vy;
        fight->arrowLeft = c.left;
        fight->arrowUp = c.up;
        fight->arrowRight = c.right;
        fight->arrowDown = c.down;
        fight->pointerX = c.px;
        fight->pointerY = c.py;
        fight->ScrollView();
        EXPECT_EQ(fight->viewX, c.wantX) << c.what;
        EXPECT_EQ(fight->viewY, c.wantY) << c.what;
    }
}

TEST_F(BattleView, ADialogueHoldsTheEdgesButTheViewStillFollowsTheOwnFighter) {
    fight->viewX = -300;
    fight->pointerX = 0;
    screen->dialogueRunning = true;
    fight->ownDeltaX = 25;
    fight->ownDeltaY = -40;
    fight->ScrollView();
    EXPECT_EQ(fight->viewX, -275);
    EXPECT_EQ(fight->viewY, -40);
    EXPECT_EQ(fight->ownDeltaX, 0);
    EXPECT_EQ(fight->ownDeltaY, 0);
}

TEST_F(BattleView, ACentringRequestBringsThePointToTheCentreInTheNextViewStep) {
    fight->viewX = -100;
    fight->viewY = -50;
    fight->CentreViewOnSelf(700, 500);
    EXPECT_EQ(fight->centreRequestX, 700 + 81 - 400 - 100);
    EXPECT_EQ(fight->centreRequestY, 500 + 91 - 300 - 50);
    fight->ScrollView();
    EXPECT_EQ(fight->viewX, -100 - 281);
    EXPECT_EQ(fight->viewY, -50 - 241);
    EXPECT_EQ(fight->centreRequestX, 0);
    // A point left of the centre cannot pull the view past the field's left edge.
    fight->viewX = 0;
    fight->CentreViewOnSelf(100, 300);
    fight->ScrollView();
    EXPECT_EQ(fight->viewX, 0);
}

TEST_F(BattleView, SpectatorsAndRidersAreCentredOnWhatTheyWatch) {
    // A spectator of a zone battle looks at the middle of the field and the pointer goes to the centre.
    fight->setup.mode = 11;
    fight->setup.typeByte = 6;
    fight->viewX = -30;
    fight->pointerX = 10;
    fight->CentreViewOnSelf(0, 0);
    const BattleCell& middle = fight->Cell(90, 60);
    EXPECT_EQ(fight->centreRequestX, middle.screenX - 400);
    EXPECT_EQ(fight->centreRequestY, middle.screenY - 300);
    EXPECT_EQ(fight->pointerX, 400);
    EXPECT_EQ(fight->pointerY, 300);

    // Elsewhere a spectator follows the watched fighter.
    fight->setup.mode = 1;
    fight->viewX = 0;
    Human& watched = fight->fighters[2];
    watched.inUse = 1;
    watched.id = 55;
    watched.row = 12;
    watched.column = 14;
    watched.screenX = 321;
    watched.screenY = 123;
    fight->usedFighters = 3;
    fight->watchedId = 55;
    fight->CentreViewOnSelf(0, 0);
    const BattleCell& cell = fight->Cell(12, 14);
    EXPECT_EQ(fight->centreRequestX, cell.screenX - 400);
    EXPECT_EQ(fight->pointerX, 321);
    EXPECT_EQ(fight->pointerY, 123);

    // A rider is where its mount is.
    fight->setup.typeByte = 0;
    Human& mount = fight->units[1];
    mount.inUse = 1;
    mount.kind = 38179;
    mount.ownerId = 7;
    mount.screenX = 900;
    mount.screenY = 700;
    fight->usedUnits = 2;
    fight->CentreViewOnSelf(10, 10);
    EXPECT_EQ(fight->centreRequestX, 900 + 81 - 400);
    EXPECT_EQ(fight->centreRequestY, 700 + 91 - 300);
}

TEST_F(BattleView, TheLargeEffectShakesTheViewAndTheHoverFollowsIt) {
    fight->highestCell = 70;
    fight->viewX = -400;
    fight->viewY = -300;
    fight->largeEffectRunning = true;
    fight->validatingCommand = 0;
    BattleHighlightRange(*fight, 0, 0);  // the hover cell under the still pointer
    bool moved = false;
    for (int i = 0; i < 40 && !moved; ++i) {
        const int32_t vx = fight->viewX, vy = fight->viewY;
        fight->ScrollView();
        EXPECT_LE(std::abs(fight->viewX - vx), 10);
        EXPECT_LE(std::abs(fight->viewY - vy), 10);
        const auto [row, column] = TKesh::ScreenToCell(fight->pointerX, fight->pointerY, fight->viewX, fight->viewY,
                                                       fight->fieldWidth, fight->fieldHeight, 70);
        EXPECT_EQ(fight->hoverRow, row);
        EXPECT_EQ(fight->hoverColumn, column);
        moved = fight->hoverRow != fight->previousHoverRow || fight->hoverColumn != fight->previousHoverColumn;
        if (moved) {
            const auto [x, y] = TKesh::CellCentre(row, column, fight->viewX, fight->viewY, 1600, 1200);
            EXPECT_EQ(fight->hoverPointX, x);
            EXPECT_EQ(fight->hoverPointY, y);
        }
    }
    EXPECT_TRUE(moved);
}

struct BattleDialogue : BattleView {
    void SetUp() override {
        BattleView::SetUp();
        fight->setup.mode = 3;
        fight->unitCap = 50;
        Human& npc = fight->units[0];
        npc.inUse = 1;
        npc.kind = 1200;
        npc.screenX = 1000;
        npc.screenY = 900;
        fight->usedUnits = 1;
        fight->MergeUnitTables();
    }
};

TEST_F(BattleDialogue, EachLineStays38msPerByteAnd800msMoreAndTheLastEndsIt) {
    // The text number is the text's length here.
    fight->talkList[0] = {1200, 100, 0};
    fight->talkList[1] = {0xFFFF, 0, 0};
    fight->talkList[2] = {0, 0, 0};
    Play();  // line 0 at once
    EXPECT_TRUE(screen->dialogueRunning);
    EXPECT_EQ(panel, std::vector<bool>{false});
    EXPECT_EQ(fight->dialogueLine, 0);
    EXPECT_EQ(fight->lineDuration, 4600);
    EXPECT_EQ(fight->centreRequestX, 1000 + 81 - 400);  // on the speaker
    clock.Advance(4600);
    Play();
    EXPECT_EQ(fight->dialogueLine, 0);
    clock.Advance(1);
    Play();
    EXPECT_EQ(fight->dialogueLine, 1);
    EXPECT_EQ(fight->lineDuration, 800);  // an empty text
    EXPECT_EQ(fight->centreRequestX, 500 + 81 - 400);  // 0xFFFF: the first record in use
    clock.Advance(801);
    Play();
    EXPECT_FALSE(screen->dialogueRunning);
    EXPECT_EQ(panel, (std::vector<bool>{false, true}));
    EXPECT_EQ(fight->dialogueLine, 1);
    // Played once: later frames change nothing.
    clock.Advance(5000);
    Play();
    EXPECT_EQ(panel.size(), 2u);
    EXPECT_EQ(fight->talkLineIndex, 2);
}

TEST_F(BattleDialogue, NoLinesNoOtherModeAndNoSpectatorHideThePanel) {
    Play();  // the first speaker is 0
    EXPECT_TRUE(panel.empty());
    EXPECT_FALSE(screen->dialogueRunning);

    fight->talkList[0] = {38520, 5, 0};
    fight->setup.mode = 1;
    Play();
    EXPECT_TRUE(panel.empty());

    fight->setup.mode = 32;
    fight->setup.typeByte = 6;
    screen->dialogueRunning = true;
    Play();
    EXPECT_FALSE(screen->dialogueRunning);
    EXPECT_TRUE(panel.empty());

    // The own character's lines centre on the own fighter.
    fight->setup.typeByte = 0;
    fight->fighters[0].kind = 7;
    fight->MergeUnitTables();
    Play();
    EXPECT_EQ(fight->centreRequestX, 500 + 81 - 400);
    EXPECT_EQ(fight->lineDuration, 38 * 5 + 800);
}

}  // namespace
