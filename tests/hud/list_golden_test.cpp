// The list window and the talk window drawn for real from the data kit's pictures and fonts, compared with
// golden pictures: a fixed-line list with the exchange tabs, a scrolling list with a hovered line and its
// delayed tooltip, and a question in the talk window with a portrait and answers.
#include <gtest/gtest.h>

#include <memory>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "account/list_fills.h"
#include "account/zor_talkform.h"
#include "app/shared_dialogs.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/settings.h"
#include "list_fixture.h"
#include "list_stage.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/list_art.h"
#include "support/ui_art.h"
#include "ui/zor_menuhandler.h"

namespace {

// The clock is a member, so it stands before SetUp builds the stage, whose constructor starts and
// reads the time. Time moves only through Advance, which keeps timed effects the same from run to
// run.
class ListPicture : public ::testing::Test {
protected:
    // Items 1001 to 1003 go into records 1 to 3, and the index is built once they are all in. The
    // tests look names up by item id, not by record number.
    void SetUp() override {
        stage = std::make_unique<hudtest::ListWindowStage>();
        Tzor_ItemTable& table = make<Tzor_ItemTable>();
        table.SetRecord(1, listtest::ItemRecord(1001, "金创药"_gbk, 1, 5));
        table.SetRecord(2, listtest::ItemRecord(1002, "大还丹"_gbk, 1, 5));
        table.SetRecord(3, listtest::ItemRecord(1003, "青钢剑"_gbk, 1, 5));
        table.BuildIndex();
    }
    // The hooks are shared by the whole program, so a test's tooltip function would outlive its
    // test if it stayed. It goes first, because it reads the item table that is destroyed next.
    void TearDown() override {
        TheListWindowHooks() = ListWindowHooks{};
        destroy<Tzor_ItemTable>();
        stage.reset();
    }
    // FrameTick is a copy of the time, not a view of it. The hover handler stores FrameTick, so
    // moving the clock without this refresh would leave the tooltip waiting.
    void Advance(int64_t ms) {
        clock.Advance(ms);
        FrameTick = static_cast<uint32_t>(NowMs());
    }
    // One frame with the pointer at (x, y), compared with the golden picture.
    void ExpectPicture(const char* name, int32_t x, int32_t y) {
        Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
        manager.ProcessQueues();
        platform::Surface& back = platform::BackSurface();
        // Pixels no window covers are compared too. The fill gives them a fixed value and wipes
        // what an earlier frame left, such as the one the tooltip test draws first.
        back.Fill(0x0841);
        manager.SetPointer(x, y);
        manager.DrawAll();
        // The pixels are read only between Lock and Unlock, so the comparison runs in between and
        // just its result is kept for the check. The pitch goes along because rows in memory can
        // be longer than the visible width.
        const platform::LockedPixels px = back.Lock();
        auto result = fixtures::CompareToGolden(name, px.pixels, px.width, px.height, px.pitch);
        back.Unlock();
        EXPECT_TRUE(result.ok) << result.message;
    }

    platform::ManualClock clock;
    std::unique_ptr<hudtest::ListWindowStage> stage;
};

TEST_F(ListPicture, FixedLinesWithTheExchangeTabs) {
    TDask_Form& list = the<TDask_Form>();
    FillListWindow(255, 121, {});
    // Page 2 brings up the exchange tabs. Both values are set straight on the fields, so no tab
    // click runs and the lines stay those of the fill.
    list.page = 2;
    list.chosenTab = 2;
    const UiRect second = list.LineRect(1);
    ExpectPicture("list_fixed_tabs", second.left + 3, second.top + 3);
    list.Close();
}

TEST_F(ListPicture, AScrollingListWithAHoveredLineAndItsTooltip) {
    // The item description window is a feature of its own; a plain box stands in for it here.
    TheListWindowHooks().showItemTip = [](uint16_t item, uint16_t, int32_t, int32_t y, int32_t x, uint8_t uses) {
        // The hook passes y ahead of x. Swapping the two would still compile, since both are
        // int32_t, and would draw the box in the wrong place.
        Painter().FillRect({x, y, x + 150, y + 40}, 0x2104);
        Painter().DrawText(0, x + 6, y + 4, 0, 0xFFE0, 0, 150, 18, the<Tzor_ItemTable>().NameOf(item), true);
        Painter().DrawText(0, x + 6, y + 22, 0, 0xFFFF, 0, 150, 18, "uses " + std::to_string(uses), true);
    };
    TDask_Form& list = the<TDask_Form>();
    // The bounds come before the lines because this call empties a closed list.
    list.SetBounds(280, 85, 411, 368);
    list.backgroundName = "get003";
    list.title = "请选择要兑换的物品"_gbk;
    list.titleColor = 0xFE04;
    list.titleY = 22;
    list.lineColor = 0xFFFF;
    for (int i = 0; i < 24; ++i) {
        list.AddLine(PadRight(the<Tzor_ItemTable>().NameOf(static_cast<uint16_t>(1001 + i % 3)), 12) + "x " +
                     std::to_string(i + 1));
        // Row i's item stands in table B after the first ItemTableACapacity entries. Row 4,
        // hovered below, holds item 1001 + 4 % 3 = 1002.
        list.itemTableB[static_cast<size_t>(TDask_Form::ItemTableACapacity + i)] = {static_cast<uint16_t>(1001 + i % 3),
                                                                                    0, static_cast<uint8_t>(i)};
    }
    // hoveredLine still holds the previous line when this runs. Returning on an unchanged line
    // keeps hoverTime at the first contact; otherwise each further call would restart the delay.
    list.onHover = [&list](int32_t i) {
        if (i == list.hoveredLine) return;
        list.tooltipRow = i;
        list.tooltipPending = true;
        list.hoverTime = FrameTick;
    };
    list.ShowList(TDask_Form::ScrollMode);
    list.tooltipMode = true;
    list.scrollBar->LineDown();
    list.scrollBar->LineDown();
    const UiRect row = list.LineRect(4);
    // This first frame only registers the hover and stores its time. The tooltip needs more than
    // 400 ms after that, so it appears in the second frame, drawn after the 401 ms step.
    the<Tzor_MenuHandler>().SetPointer(row.left + 3, row.top + 3);
    the<Tzor_MenuHandler>().DrawAll();
    Advance(401);
    ExpectPicture("list_scroll_hover_tooltip", row.left + 3, row.top + 3);
    list.Close();
}

TEST_F(ListPicture, TheTalkWindowWithAPortraitAndAnswers) {
    Tzor_TalkForm& talk = make<Tzor_TalkForm>();
    the<Tzor_MenuHandler>().AddForm(&talk);
    talk.SetVisible(false);
    talk.Clear();
    talk.SetNpc(2, 0);
    talk.SetSpeaker("铁匠王"_gbk);
    talk.SetText("少侠，要打造什么兵器？"_gbk);
    talk.SetAnswers({"打造长剑"_gbk, "修理装备"_gbk, "告辞"_gbk});
    talk.ShowModal(nullptr);
    // Answers count from 0, so the pointer rests on the second one and the picture includes its
    // hovered look.
    ExpectPicture("npctalk_question", talk.AnswerRect(1).left + 4, talk.AnswerRect(1).top + 4);
    // The manager was given a pointer to this form, so the modal state and the registration are
    // dropped before the form is destroyed.
    the<Tzor_MenuHandler>().SetModal(false, nullptr);
    the<Tzor_MenuHandler>().RemoveForm(&talk);
    destroy<Tzor_TalkForm>();
}

}  // namespace
