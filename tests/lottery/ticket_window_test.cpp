// The ticket window: its list lines and totals, opening and showing, number entry into the pick lists of
// each bet kind (duplicates, clears, limits, the numbers moving between lists), the layout of the second
// group, tab and reset clearing, and the picker handing its number to the cell that asked.
#include "lottery/lottery_bench.h"

#include "base/gbk.h"
#include "media/zor_tpu_chin.h"
#include "ui/kit_label.h"
#include "ui/kit_listbox.h"
#include "ui/zor_button.h"
#include "ui/zor_label.h"
#include "world/scene_events/vosk_event.h"
#include "world/zor_scene.h"

namespace {

using Numbers = std::vector<uint8_t>;

// The number a cell shows (frame n of the strip starts at 25n).
int32_t Shown(const TB_Image* cell) { return cell->source.left / 25; }

class TicketWindow : public LotteryBench {};

TEST_F(TicketWindow, TicketLinesAndTotalsFollowTheListCount) {
    EXPECT_EQ(TB_SelectNumForm::TicketLine({1, 5, 12, 23, 30, 42}), "01 ,05 ,12 ,23 ,30 ,42");
    EXPECT_EQ(TB_SelectNumForm::TicketLine({49, 48, 10, 9, 2, 1}), "49 ,48 ,10 ,09 ,02 ,01");
    TB_SelectNumForm& w = Window();
    for (int i = 0; i < 3; ++i) w.AddTicket({1, 5, 12, 23, 30, 42});
    EXPECT_EQ(w.TicketList->LineCount, 3);
    EXPECT_EQ(w.TicketList->GetLine(2).Text, "01 ,05 ,12 ,23 ,30 ,42");
    EXPECT_EQ(w.GroupCountValue->caption, "3");
    EXPECT_EQ(w.AmountValue->caption, "6000");
    // Above the signed 32-bit range the amount stays whole.
    w.ShowTotals(1'768'900);
    EXPECT_EQ(w.AmountValue->caption, "3537800000");
}

TEST_F(TicketWindow, OpenMakesAHiddenWindowOnceAndTheServiceShowsItModal) {
    TB_SelectNumForm& w = TB_SelectNumForm::Open();
    EXPECT_FALSE(w.visible);
    ASSERT_NE(find<TB_SelectNumPop>(), nullptr);
    EXPECT_FALSE(find<TB_SelectNumPop>()->visible);
    w.Period = 7;
    w.SetBetKind(2);
    EXPECT_EQ(&TB_SelectNumForm::Open(), &w);
    EXPECT_EQ(w.Period, 7);
    EXPECT_EQ(w.BetKind, 2);  // a second open changes nothing
    ShowTicketWindow();
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(manager->modalWindow, &w);
    EXPECT_EQ(w.BetKind, 0);
    EXPECT_EQ(w.FirstList, Numbers(6, 0));
    EXPECT_EQ(w.GetBoundsRect(), (UiRect{150, 50, 720, 499}));
    HideTicketWindow();
    EXPECT_FALSE(manager->modal);
    manager->ProcessQueues();
    EXPECT_FALSE(w.visible);
    EXPECT_EQ(find<TB_SelectNumForm>(), &w);  // hidden, not freed
}

// Only the hide of a window the service showed ends the service's effect: the draw hides the window
// whether it was shown or not, and must not end whatever effect heads the queue then.
TEST_F(TicketWindow, OnlyTheServicesShowHoldsAnEffectForTheHideToEnd) {
    Made<Tzor_SceneCtrl> scene;
    const auto queue = [&](size_t n) {
        while (scene->Effects.size() < n) {
            scene->Effects.push_back(std::make_unique<TVosk_Effect>());
            scene->EffectNpcs.push_back(nullptr);
        }
    };
    queue(2);
    TB_SelectNumForm::Open();
    HideTicketWindow();  // made hidden by the messages, hidden again by the draw
    EXPECT_EQ(scene->Effects.size(), 2u);
    ShowTicketWindow();
    the<TB_SelectNumForm>().CloseClick();
    EXPECT_EQ(scene->Effects.size(), 1u);
    HideTicketWindow();  // the draw after the close
    EXPECT_EQ(scene->Effects.size(), 1u);
}

TEST_F(TicketWindow, AFrameDrawsTheWindowItsTotalFramesThenThePicker) {
    TB_SelectNumForm& w = Window(0);
    w.CellClick(2);
    painter.Clear();
    Frame(0, 0);
    const auto at = [&](const char* name, int32_t x, int32_t y) {
        for (size_t i = 0; i < painter.pics.size(); ++i)
            if (painter.pics[i].pic == painter.Pic(name) && painter.pics[i].x == x && painter.pics[i].y == y) return static_cast<int>(i);
        return -1;
    };
    const int window = at("lote06", 150, 50), picker = at("add005", 350, 100);
    EXPECT_GE(window, 0);
    EXPECT_GE(at("lote03", 218, 454), 0);
    EXPECT_GE(at("lote03", 400, 454), 0);
    EXPECT_GT(picker, window);
    // The chosen tab (kind 0, at 460) shows its right frame.
    bool tabDrawn = false;
    for (const auto& p : painter.pics)
        if (p.pic == painter.Pic("lote01") && p.x == 610 && p.y == 75) tabDrawn = p.src == UiRect{86, 0, 172, 30};
    EXPECT_TRUE(tabDrawn);
}

// The action buttons follow the display option: the "s" pictures for simplified script.
TEST_F(TicketWindow, ActionButtonsTakeThePicturesOfTheDisplayScript) {
    const auto saved = ChineseType;
    for (const bool simplified : {true, false}) {
        ChineseType = simplified ? 0 : 1;
        TB_SelectNumForm& w = TB_SelectNumForm::Open();
        const std::string s = simplified ? "s" : "";
        EXPECT_EQ(w.ConfirmButton->picture, painter.Pic("lote15" + s)) << simplified;
        EXPECT_EQ(w.StopButton->picture, painter.Pic("lote14" + s)) << simplified;
        EXPECT_EQ(w.ResetButton->picture, painter.Pic("lote13" + s)) << simplified;
        EXPECT_EQ(w.BuyButton->picture, painter.Pic("lote16" + s)) << simplified;
        FreeWindows();
    }
    ChineseType = saved;
}

TEST_F(TicketWindow, FullWheelEntriesDuplicatesAndClears) {
    TB_SelectNumForm& w = Window(2);
    EXPECT_TRUE(w.FirstGrid[0]->visible);
    EXPECT_FALSE(w.FirstGrid[1]->visible);
    w.SetCellNumber(0, 7);
    EXPECT_EQ(Shown(w.FirstGrid[0]), 7);
    EXPECT_TRUE(w.FirstGrid[1]->visible);
    EXPECT_EQ(Shown(w.FirstGrid[1]), 0);
    w.SetCellNumber(1, 7);
    EXPECT_EQ(notices.texts, std::vector<std::string>{"这个数字你已经选了"_gbk});
    EXPECT_EQ(w.FirstList, Numbers{7});
    w.SetCellNumber(0, 7);  // the same number on its own cell is no duplicate
    EXPECT_EQ(notices.texts.size(), 1u);

    Enter(w, 1, {9, 11});
    w.SetCellNumber(0, 0);
    EXPECT_EQ(w.FirstList, (Numbers{9, 11}));
    EXPECT_EQ(Shown(w.FirstGrid[0]), 9);
    EXPECT_EQ(Shown(w.FirstGrid[1]), 11);
    EXPECT_TRUE(w.FirstGrid[2]->visible);
    EXPECT_EQ(Shown(w.FirstGrid[2]), 0);
    EXPECT_FALSE(w.FirstGrid[3]->visible);
    w.SetCellNumber(2, 0);  // clearing the blank cell changes nothing
    w.SetCellNumber(5, 3);  // nor can a hidden cell take a number
    EXPECT_EQ(w.FirstList, (Numbers{9, 11}));
    EXPECT_FALSE(w.FirstGrid[3]->visible);
}

TEST_F(TicketWindow, ListsStopAtTheirLimits) {
    TB_SelectNumForm& w = Window(2);
    w.SelectAllClick();
    ASSERT_EQ(w.FirstList.size(), 49u);
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(w.FirstList[static_cast<size_t>(i)], i + 1);
        EXPECT_TRUE(w.FirstGrid[static_cast<size_t>(i)]->visible);
        EXPECT_EQ(Shown(w.FirstGrid[static_cast<size_t>(i)]), i + 1);
    }

    w.SetBetKind(3);
    Enter(w, TB_SelectNumForm::PriorityTag, {1, 2, 3, 4, 5});
    for (TB_Image* c : w.PriorityRow) EXPECT_TRUE(c->visible);
    w.SetCellNumber(TB_SelectNumForm::PriorityTag + 5, 6);  // no sixth priority cell
    EXPECT_EQ(w.FirstList.size(), 5u);

    w.SetBetKind(4);
    Numbers one, two;
    for (uint8_t n = 1; n <= 21; ++n) one.push_back(n), two.push_back(static_cast<uint8_t>(n + 21));
    Enter(w, 0, one);
    Enter(w, TB_SelectNumForm::SecondGridTag, two);
    EXPECT_EQ(w.FirstList, one);
    EXPECT_EQ(w.SecondList, two);
    EXPECT_FALSE(w.FirstGrid[21]->visible);
    EXPECT_FALSE(w.SecondGrid[21]->visible);
    w.SetCellNumber(21, 43);
    EXPECT_EQ(w.FirstList.size(), 21u);
}

TEST_F(TicketWindow, ANumberMovesBetweenTheListsOfOneBet) {
    TB_SelectNumForm& w = Window(3);
    Enter(w, 0, {12, 20, 30});  // excluded
    w.SetCellNumber(TB_SelectNumForm::PriorityTag, 12);
    EXPECT_EQ(w.FirstList, Numbers{12});
    EXPECT_EQ(w.SecondList, (Numbers{20, 30}));
    EXPECT_EQ(Shown(w.FirstGrid[0]), 20);
    EXPECT_EQ(Shown(w.FirstGrid[1]), 30);
    EXPECT_FALSE(w.FirstGrid[3]->visible);
    w.SetCellNumber(2, 12);  // excluded again: out of the priority row
    EXPECT_TRUE(w.FirstList.empty());
    EXPECT_EQ(w.SecondList, (Numbers{20, 30, 12}));
    EXPECT_EQ(Shown(w.PriorityRow[0]), 0);
    EXPECT_FALSE(w.PriorityRow[1]->visible);

    w.SetBetKind(4);
    Enter(w, 0, {5, 6});
    w.SetCellNumber(TB_SelectNumForm::SecondGridTag, 5);
    EXPECT_EQ(w.FirstList, Numbers{6});
    EXPECT_EQ(w.SecondList, Numbers{5});
}

TEST_F(TicketWindow, TheSecondGroupFollowsTheFirstGroupsRows) {
    TB_SelectNumForm& w = Window(4);
    struct Case {
        size_t entries;
        int32_t labelTop;
    };
    for (const Case c : {Case{0, 160}, Case{7, 187}, Case{14, 214}, Case{7, 187}}) {
        while (w.FirstList.size() < c.entries) w.SetCellNumber(static_cast<int32_t>(w.FirstList.size()), static_cast<uint8_t>(w.FirstList.size() + 1));
        while (w.FirstList.size() > c.entries) w.SetCellNumber(0, 0);
        EXPECT_EQ(w.GroupTwoLabel->top, c.labelTop) << c.entries;
        EXPECT_EQ(w.SecondGrid[0]->top, c.labelTop + 25) << c.entries;
        EXPECT_EQ(w.SecondGrid[7]->top, c.labelTop + 52) << c.entries;
    }
    Enter(w, TB_SelectNumForm::SecondGridTag, {40, 41});
    EXPECT_TRUE(w.SecondGrid[2]->visible);
    EXPECT_EQ(w.SecondGrid[2]->top, 187 + 25);
}

TEST_F(TicketWindow, SelfPickSlotsRefuseAnotherSlotsNumberAndClearToZero) {
    TB_SelectNumForm& w = Window(0);
    Enter(w, 0, {1, 5, 12});
    w.SetCellNumber(3, 5);
    EXPECT_EQ(notices.texts, std::vector<std::string>{"这个数字你已经选了"_gbk});
    w.SetCellNumber(1, 0);
    EXPECT_EQ(w.FirstList, (Numbers{1, 0, 12, 0, 0, 0}));
    EXPECT_EQ(Shown(w.FirstGrid[1]), 0);
    w.SetCellNumber(6, 9);  // only six slots
    EXPECT_EQ(w.FirstList, (Numbers{1, 0, 12, 0, 0, 0}));
}

TEST_F(TicketWindow, TabsEmptyListsAndTicketsWhileResetKeepsTheTickets) {
    TB_SelectNumForm& w = Window(2);
    Enter(w, 0, {1, 2, 3});
    w.AddTicket({1, 2, 3, 4, 5, 6});
    w.ResetClick();
    EXPECT_TRUE(w.FirstList.empty());
    EXPECT_EQ(w.BetKind, 2);
    EXPECT_EQ(w.TicketList->LineCount, 1);
    Enter(w, 0, {1, 2, 3});
    w.SmartWheelTabClick();
    EXPECT_TRUE(w.FirstList.empty());
    EXPECT_EQ(w.TicketList->LineCount, 0);
    EXPECT_EQ(w.BetKind, 3);
    // Only the chosen tab shows its right frame; kind 3 has a confirm button and no select-all.
    EXPECT_EQ(w.Tabs[3]->source, (UiRect{86, 0, 172, 30}));
    EXPECT_EQ(w.Tabs[2]->source, (UiRect{0, 0, 86, 30}));
    EXPECT_TRUE(w.ConfirmButton->visible);
    EXPECT_FALSE(w.StopButton->visible);
    EXPECT_FALSE(w.SelectAllLabel->visible);
}

TEST_F(TicketWindow, ThePickerFillsTheCellThatAskedAndCloses) {
    TB_SelectNumForm& w = Window(2);
    TB_SelectNumPop& picker = the<TB_SelectNumPop>();
    w.CellClick(0);
    EXPECT_EQ(w.SelectedCell, 0);
    EXPECT_TRUE(picker.visible);
    EXPECT_EQ(manager->modalWindow, &picker);
    EXPECT_EQ(picker.left, 350);
    EXPECT_EQ(picker.top, 100);
    EXPECT_EQ(picker.Cells[48]->source.left, 25 * 49);
    EXPECT_EQ(picker.Cells[49]->source.left, 0);
    picker.NumberClick(6);
    EXPECT_EQ(w.FirstList, Numbers{7});
    EXPECT_FALSE(manager->modal);
    manager->ProcessQueues();
    EXPECT_FALSE(picker.visible);
    w.CellClick(0);
    picker.NumberClick(49);  // the blank cell clears
    EXPECT_TRUE(w.FirstList.empty());
}

}  // namespace
