// The battle kit: the shared input object (stores, folds keypad digits, hands a move to the container
// before storing it), the list's strict hit tests and fitting, and the dialogue that only NPC 46004 on
// map 2000 opens and any answer closes 150 ms later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh_menu.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "platform/surface.h"
#include "player/npc_data.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/table_writer.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_menu.h"
#include "world/zor_scene.h"

namespace {

struct KeshKit : ::testing::Test {
    void SetUp() override {
        FrameTick = 10'000;
        handle = &make<TKesh_Handle>();
        menu = &make<TKesh_Menu>();
        windows = &make<Tzor_MenuHandler>();
        scene = &make<Tzor_SceneCtrl>();
        scene->sceneNumber = 2000;
    }
    void TearDown() override {
        destroy<TKesh_Menu>();
        destroy<TKesh_Handle>();
        destroy<Tzor_SceneCtrl>();
        destroy<Tzor_MenuHandler>();
        if (find<Tzor_NpcData>()) destroy<Tzor_NpcData>();
    }
    TTalk& Talk() { return *menu->dialogue; }
    // The pointer at a point, as the window manager would pass a press there.
    void PressAt(int32_t x, int32_t y) { handle->MouseDown(x, y, 0); }

    TKesh_Handle* handle = nullptr;
    TKesh_Menu* menu = nullptr;
    Tzor_MenuHandler* windows = nullptr;
    Tzor_SceneCtrl* scene = nullptr;
};

TEST_F(KeshKit, TheHandleStoresEventsAndFoldsKeypadDigits) {
    handle->MouseDown(12, 34, 2);
    EXPECT_EQ(handle->x, 12);
    EXPECT_EQ(handle->y, 34);
    EXPECT_EQ(handle->button, 2);
    handle->MouseUp(15, 36, 1);
    EXPECT_EQ(handle->button, 1);
    EXPECT_EQ(handle->x, 15);
    struct Case {
        uint16_t pressed, stored;
    };
    for (const Case c : {Case{96, '0'}, Case{103, '7'}, Case{105, '9'}, Case{95, 95}, Case{106, 106},
                         Case{'A', 'A'}, Case{'5', '5'}}) {
        handle->KeyDown(c.pressed);
        EXPECT_EQ(handle->key, c.stored) << "key " << c.pressed;
    }
}

TEST_F(KeshKit, AMoveReachesTheContainerWithThePreviousPointAndNotAtAll) {
    Talk().Open(46004);
    TKesh_ListBox& list = Talk().answers;
    // The pointer on answer 2's line, then away from the list: the hover test of the move still sees
    // answer 2, the stored point is the new one.
    const int32_t onSecond = list.y + 18 + 5;
    handle->MouseMove(list.x + 20, onSecond);
    EXPECT_EQ(list.hoverIndex, -1);  // the move's hover test saw the old point, off the list
    handle->MouseMove(10, 10);
    EXPECT_EQ(list.hoverIndex, 1);
    EXPECT_EQ(handle->x, 10);
    EXPECT_EQ(handle->y, 10);
    // The same point again does not reach the container.
    list.hoverIndex = 7;
    handle->MouseMove(10, 10);
    EXPECT_EQ(list.hoverIndex, 7);
    handle->MouseMove(11, 10);
    EXPECT_EQ(list.hoverIndex, -1);
}

TEST_F(KeshKit, TheListsHitTestsAreStrictAndItsBandsLieFivePixelsUp) {
    TKesh_ListBox list;
    list.SetBounds(100, 200, 80, 54);
    list.itemHeight = 18;
    for (const char* t : {"a", "b", "c"}) list.AddItem(t);
    struct Case {
        int32_t x, y;
        bool inside;
        int32_t item;
    };
    const std::vector<Case> cases = {
        {100, 210, false, -1},  // on the left edge
        {180, 210, false, -1},  // on the right edge
        {101, 200, false, 0},   // on the top edge: outside the list, yet within item 0's band
        {101, 197, false, 0},   // 3 pixels above the first line
        {101, 195, false, -1},  // the band's own top edge
        {101, 212, true, 0},    // the last row before the next band
        {101, 213, true, -1},   // bands are open: the row between two belongs to neither
        {101, 214, true, 1},    // the last rows of line 0 belong to item 1
        {179, 230, true, 1},
        {101, 250, true, -1},   // the last rows of the last line: no item
        {101, 254, false, -1},  // on the bottom edge
    };
    for (const Case& c : cases) {
        handle->x = c.x;
        handle->y = c.y;
        EXPECT_EQ(list.HitTest(), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(list.ItemAt(), c.item) << c.x << "," << c.y;
    }
    // A click outside keeps the chosen item; one inside but off every band chooses none.
    list.Show();
    handle->x = 150, handle->y = 230;
    EXPECT_TRUE(list.Click());
    EXPECT_EQ(list.chosenIndex, 1);
    handle->x = 150, handle->y = 300;
    EXPECT_FALSE(list.Click());
    EXPECT_EQ(list.chosenIndex, 1);
    handle->x = 150, handle->y = 250;
    EXPECT_FALSE(list.Click());
    EXPECT_EQ(list.chosenIndex, -1);
    // Hover follows the pointer only while the list is shown.
    list.Hide();
    handle->x = 150, handle->y = 210;
    list.TrackHover();
    EXPECT_EQ(list.hoverIndex, -1);
    EXPECT_FALSE(list.AddItem("d") && list.AddItem("e") && list.AddItem("f") && list.AddItem("g") &&
                 list.AddItem("h") && list.AddItem("i") && list.AddItem("j"));
    EXPECT_EQ(list.itemCount, TKesh_ListBox::MaxItems);
}

TEST_F(KeshKit, FittingMakesEveryItemWidthOverEightLessOneBytes) {
    const TKesh_ListBox& answers = Talk().answers;
    ASSERT_EQ(answers.itemCount, 4);
    for (const std::string& item : answers.items) EXPECT_EQ(item.size(), 41u);
    EXPECT_EQ(answers.items[0], "1.我选择佣兵全自动"_gbk + std::string(41 - 18, ' '));
    EXPECT_EQ(answers.items[1], ("2.我选择回避23456sfadfdsfadfasdfadsfadsfadfds7890123343434"_gbk).substr(0, 41));
    TKesh_ListBox narrow;
    narrow.width = 7;
    narrow.AddItem("abc");
    narrow.FitItems();
    EXPECT_EQ(narrow.items[0], "");
}

TEST_F(KeshKit, OnlyNpc46004OnMap2000OpensTheDialogue) {
    Talk().Open(46003);
    scene->sceneNumber = 2001;
    Talk().Open(46004);
    EXPECT_EQ(Talk().visible, 0);
    EXPECT_FALSE(windows->modal);
    EXPECT_FALSE(KeshMenuOpen());
    scene->sceneNumber = 2000;
    Talk().Open(46004);
    EXPECT_EQ(Talk().visible, 1);
    EXPECT_EQ(Talk().npcNumber, 46004);
    EXPECT_TRUE(windows->modal);
    EXPECT_TRUE(KeshMenuOpen());
    EXPECT_EQ(Talk().answers.visible, 1);
}

TEST_F(KeshKit, AnyAnswerClosesTheDialogue150MsLaterOnTheFrameClock) {
    platform::Surface back(800, 600);
    Talk().Open(46004);
    const TKesh_ListBox& list = Talk().answers;
    PressAt(50, 50);                     // outside the window
    PressAt(Talk().x + 20, Talk().y + 20);  // inside, away from the answers
    PressAt(list.x + 10, list.y + list.height + 2);  // under the list, still inside the window
    EXPECT_EQ(Talk().closing, 0);
    // "4.取消" behaves as every other answer.
    PressAt(list.x + 10, list.y + 3 * 18 + 4);
    EXPECT_EQ(list.chosenIndex, 3);
    EXPECT_EQ(Talk().closing, 1);
    FrameTick += 150;
    menu->Draw(back);
    EXPECT_EQ(Talk().visible, 1);
    FrameTick += 1;
    menu->Draw(back);
    EXPECT_EQ(Talk().visible, 0);
    EXPECT_EQ(Talk().answers.visible, 0);
    EXPECT_FALSE(windows->modal);
    EXPECT_FALSE(KeshMenuOpen());
    // Presses reach a closed window no more.
    PressAt(list.x + 10, list.y + 4);
    EXPECT_EQ(Talk().closing, 0);
}

TEST_F(KeshKit, SelectingAgainWhileOpenShowsTheListAnewAndAModalWindowKeepsItsState) {
    Talk().Open(46004);
    PressAt(Talk().answers.x + 10, Talk().answers.y + 4);
    EXPECT_EQ(Talk().closing, 1);
    Talk().Open(46004);
    EXPECT_EQ(Talk().closing, 0);
    EXPECT_EQ(Talk().answers.chosenIndex, -1);
    // A window of the window manager that went modal meanwhile stays modal when the dialogue closes.
    Tzor_Form form;
    windows->modalWindow = &form;
    Talk().Close();
    EXPECT_TRUE(windows->modal);
    EXPECT_FALSE(KeshMenuOpen());
    windows->modalWindow = nullptr;
}

// Draws the dialogue over a grey screen with a one-colour background picture and portrait 7.
struct KeshDialogueDrawing : KeshKit {
    static constexpr uint16_t Background = 0x1234, Portrait = 0x4321, Grey = 0x7BEF;
    void SetUp() override {
        KeshKit::SetUp();
        auto picture = [](int32_t w, int32_t h, uint16_t colour) {
            return fixtures::UiPictureEntry(w, h, std::vector<uint16_t>(size_t(w) * size_t(h), colour));
        };
        Tzor_CachePicDB::UiArchives ui;
        ui[0] = Tzor_MrgFile::FromBytes(
            fixtures::BuildMrg({{"tlk002", picture(600, 380, Background)}, {"s7", picture(20, 20, Portrait)}}));
        make<Tzor_CachePicDB>(std::move(ui), Tzor_CachePicDB::NewsArchives{});
        npcs = &make<Tzor_NpcData>();
        back.Fill(Grey);
    }
    void TearDown() override {
        destroy<Tzor_CachePicDB>();
        KeshKit::TearDown();
    }
    void SetNpc(uint16_t portrait) {
        npcs->base[1] = fixtures::NpcRecordBytes({46004, "Keeper", 10598, portrait});
        npcs->count = 1;
        npcs->BuildIndex();
    }
    uint16_t At(int32_t x, int32_t y) { return back.View().Row(y)[x]; }
    Tzor_NpcData* npcs = nullptr;
    platform::Surface back{800, 600};
};

TEST_F(KeshDialogueDrawing, TheSourceRectangleOfTheBackgroundAndThePortraitOrNone) {
    SetNpc(7);
    menu->Draw(back);
    EXPECT_EQ(At(100, 100), Grey);  // hidden: nothing drawn
    Talk().Open(46004);
    menu->Draw(back);
    EXPECT_EQ(At(100, 100), Background);
    EXPECT_EQ(At(692, 476), Background);
    EXPECT_EQ(At(693, 476), Grey);  // the source rectangle is 593 x 377 of the 600 x 380 picture
    EXPECT_EQ(At(100, 477), Grey);
    EXPECT_EQ(At(150, 158), Portrait);
    EXPECT_EQ(At(169, 177), Portrait);
    // Without a portrait number the figure stands in the box: no "s" picture.
    SetNpc(0);
    back.Fill(Grey);
    menu->Draw(back);
    EXPECT_EQ(At(150, 158), Background);
}

}  // namespace
