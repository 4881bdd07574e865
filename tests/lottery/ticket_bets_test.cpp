// The compound bets on the real ticket window: confirm's refusals, the totals written before the lines,
// the inline lists, a large bet listed by the worker across frames with the stop button standing in for
// confirm, a stop in mid-run that adds nothing afterwards, and a tab that stops a running worker.
#include <chrono>
#include <thread>
#include <vector>

#include "lottery/lottery_bench.h"

#include "base/gbk.h"
#include "events/compound_bets.h"
#include "ui/kit_listbox.h"
#include "ui/kit_selectform.h"
#include "ui/zor_button.h"
#include "ui/zor_label.h"

namespace {

class TicketBets : public LotteryBench {
protected:
    std::string Line(int64_t i) const { return find<TB_SelectNumForm>()->TicketList->GetLine(i).Text; }
    static std::string Count(const TB_SelectNumForm& w) { return w.GroupCountValue->caption; }
    static std::string Amount(const TB_SelectNumForm& w) { return w.AmountValue->caption; }
    std::vector<std::string> Notices() const {
        std::vector<std::string> out;
        for (const std::string& t : notices.texts) out.push_back(GbkToUtf8(t));
        return out;
    }
    // Frames until the worker's bet is all listed (the stop button gives way to confirm again).
    static void DrainUntilDone(TB_SelectNumForm& w) {
        for (int frame = 0; w.StopShown && frame < 20'000; ++frame) {
            w.DrainWorker();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(TicketBets, ConfirmRefusesInOrderAndListsSmallBetsAtOnce) {
    TB_SelectNumForm& w = Window(2);
    w.FirstList = {1, 2, 3, 4, 5};
    w.ConfirmClick();
    EXPECT_EQ(Notices(), std::vector<std::string>{"数字要六个以上"});

    w.FirstList = {7, 6, 5, 4, 3, 2, 1};
    w.ConfirmClick();
    EXPECT_EQ(w.TicketList->LineCount, 7);
    EXPECT_EQ(Line(0), "01 ,02 ,03 ,04 ,05 ,06");
    EXPECT_EQ(Count(w), "7");
    EXPECT_EQ(Amount(w), "14000");

    // A full wheel of 1000 groups or more shows its totals and leaves the list empty.
    w.FirstList = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    w.ConfirmClick();
    EXPECT_EQ(w.TicketList->LineCount, 0);
    EXPECT_EQ(Count(w), "1716");
    EXPECT_EQ(Amount(w), "3432000");

    // Two groups: (20, 10) with 1..5 at k = 2 gives five lines in entry order.
    w.SetBetKind(4);
    w.FirstList = {20, 10};
    w.SecondList = {1, 2, 3, 4, 5};
    w.GroupCountChoice->SetText("2");
    w.ConfirmClick();
    EXPECT_EQ(w.TicketList->LineCount, 5);
    EXPECT_EQ(Line(0), "20 ,10 ,01 ,02 ,03 ,04");

    // Too few numbers in group two for the count asked; the count is first lowered to group one's size.
    notices.texts.clear();
    w.FirstList = {1, 2, 3};
    w.SecondList = {10, 11};
    w.GroupCountChoice->SetText("5");
    w.ConfirmClick();
    EXPECT_EQ(w.GroupCountChoice->GetText(), "3");
    EXPECT_EQ(Notices(), std::vector<std::string>{"可用的数字不足六个"});
    EXPECT_EQ(w.TicketList->LineCount, 5);
}

TEST_F(TicketBets, TheWorkerListsALargeBetAcrossFramesAndAStopEndsIt) {
    TB_SelectNumForm& w = Window(3);
    w.FirstList = {9, 3};
    w.ConfirmClick();
    ASSERT_NE(w.Worker, nullptr);
    EXPECT_EQ(Count(w), "178365");  // written before any line
    EXPECT_TRUE(w.StopButton->visible);
    EXPECT_FALSE(w.ConfirmButton->visible);
    DrainUntilDone(w);
    EXPECT_EQ(w.TicketList->LineCount, 178365);
    EXPECT_EQ(Line(0).substr(0, 8), "03 ,09 ,");
    EXPECT_TRUE(w.ConfirmButton->visible);

    w.SetBetKind(4);
    for (uint8_t i = 1; i <= 21; ++i) {
        w.FirstList.push_back(i);
        w.SecondList.push_back(static_cast<uint8_t>(i + 21));
    }
    w.GroupCountChoice->SetText("3");
    w.ConfirmClick();
    EXPECT_EQ(Count(w), "1768900");
    EXPECT_EQ(Amount(w), "3537800000");
    for (int frame = 0; w.TicketList->LineCount < 20'000 && frame < 20'000; ++frame) {
        w.DrainWorker();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    w.StopClick();
    const int64_t listed = w.TicketList->LineCount;
    EXPECT_GT(listed, 0);
    EXPECT_EQ(Count(w), std::to_string(listed));
    for (int frame = 0; frame < 3; ++frame) w.DrainWorker();
    EXPECT_EQ(w.TicketList->LineCount, listed);
    EXPECT_EQ(w.Worker, nullptr);
    EXPECT_TRUE(w.ConfirmButton->visible);
    EXPECT_FALSE(w.StopButton->visible);
}

TEST_F(TicketBets, ATabStopsARunningWorkerBeforeClearingTheList) {
    // Every tab, the computer picks' too, whose kind shows no stop button.
    const std::vector<void (TB_SelectNumForm::*)()> tabs = {
        &TB_SelectNumForm::SelfPickTabClick, &TB_SelectNumForm::ComputerPickTabClick,
        &TB_SelectNumForm::FullWheelTabClick, &TB_SelectNumForm::SmartWheelTabClick,
        &TB_SelectNumForm::TwoGroupsTabClick};
    for (size_t t = 0; t < tabs.size(); ++t) {
        TB_SelectNumForm& w = Window(3);
        // The priority number 9 through its cell and the picker (cell 8 holds 9).
        w.CellClick(TB_SelectNumForm::PriorityTag);
        the<TB_SelectNumPop>().NumberClick(8);
        w.ConfirmClick();
        ASSERT_NE(w.Worker, nullptr) << t;
        (w.*tabs[t])();
        EXPECT_EQ(w.Worker, nullptr) << t;
        for (int frame = 0; frame < 3; ++frame) w.DrainWorker();
        EXPECT_EQ(w.TicketList->LineCount, 0) << t;
        the<Tzor_TextInputForm>().SetVisible(false);
        manager->SetModal(false, &*input);
    }
}

}  // namespace
