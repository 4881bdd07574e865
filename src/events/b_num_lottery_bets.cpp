// The ticket window's compound bets: the confirm button's checks, the three expansions and the worker's
// life as the window sees it. Everything here runs on the main thread; the worker only fills its queue
// (features/lotteries/compound_bets.h) and DrainWorker moves its lines into the list each frame.
#include <string>
#include <utility>
#include <vector>

#include "base/gbk.h"
#include "base/notices.h"
#include "events/b_num_lottery.h"
#include "events/compound_bets.h"
#include "ui/kit_listbox.h"
#include "ui/kit_selectform.h"

namespace {

// Turns the picked numbers into ticket lines when the player confirms. ConfirmClick checks the
// picks for the current bet kind, stops any earlier expansion, clears the list and calls the
// matching expansion. Small bets are listed on the spot through AddTicket; large ones go to
// StartWorker, and DrainWorker brings their lines in frame by frame. Worker and StopShown are the
// shared state: the first says whether an expansion exists, the second whether the stop button
// still has to be swapped back.
constexpr uint64_t TicketPrice = 2000;

void Refuse(ComposeRefusal why) {
    switch (why) {
    case ComposeRefusal::None: return;
    case ComposeRefusal::SlotsNotFull: notices::Notice("请选择六个数字"_gbk, 0); return;
    case ComposeRefusal::WheelTooSmall: notices::Notice("数字要六个以上"_gbk, 0); return;
    case ComposeRefusal::TooFewUsable: notices::Notice("可用的数字不足六个"_gbk, 0); return;
    case ComposeRefusal::NoPriority: notices::Notice("至少要选一个优先使用的号码"_gbk, 0); return;
    case ComposeRefusal::NotAChoice: notices::Notice("請選擇選項"_gbk, 0); return;
    case ComposeRefusal::GroupEmpty: notices::Notice("第一、二组号码至少各一个"_gbk, 0); return;
    }
}

// The totals are 64-bit because a large bet's amount can pass 4294967295, although its group count
// fits in 32 bits.
void WriteTotals(const TB_SelectNumForm::BetControls& c, uint64_t count) {
    if (c.countValue) c.countValue->SetCaption(std::to_string(count));
    if (c.amountValue) c.amountValue->SetCaption(std::to_string(count * TicketPrice));
}

void WriteTotalsFromList(const TB_SelectNumForm::BetControls& c) {
    if (c.tickets) WriteTotals(c, static_cast<uint64_t>(c.tickets->LineCount));
}

// Changes both buttons together, as they occupy the same spot.
void ShowStop(const TB_SelectNumForm::BetControls& c, bool stop) {
    if (c.confirmButton) c.confirmButton->SetVisible(!stop);
    if (c.stopButton) c.stopButton->SetVisible(stop);
}

}  // namespace

void TB_SelectNumForm::ConfirmClick() {
    switch (BetKind) {
    case 0: {
        std::string line;
        if (const ComposeRefusal why = SelfPickLine(FirstList, line); why != ComposeRefusal::None) return Refuse(why);
        // Adds to the list without clearing it, unlike the compound kinds, so the totals are read
        // back from the whole list.
        if (Bets.tickets) Bets.tickets->AddLine(line);
        WriteTotalsFromList(Bets);
        return;
    }
    case 2:
        if (const ComposeRefusal why = CheckFullWheel(FirstList.size()); why != ComposeRefusal::None) return Refuse(why);
        break;
    case 3:
        if (const ComposeRefusal why = CheckSmartWheel(FirstList.size(), SecondList.size()); why != ComposeRefusal::None)
            return Refuse(why);
        break;
    case 4: {
        const std::string text = Bets.groupChoice ? Bets.groupChoice->GetText() : std::string();
        const bool isChoice = Bets.groupChoice && Bets.groupChoice->IndexOf(text) >= 0;
        const TwoGroupsCheck check = CheckTwoGroups(text, isChoice, FirstList.size(), SecondList.size());
        // The text is written back even when the check refuses, so the player sees the adjusted
        // choice along with the notice.
        if (!check.loweredText.empty() && Bets.groupChoice) Bets.groupChoice->SetText(check.loweredText);
        if (check.refusal != ComposeRefusal::None) return Refuse(check.refusal);
        // A list still being filled by the last bet would mix into this one.
        StopWorker();
        if (Bets.tickets) Bets.tickets->Clear();
        // The lists are passed by value, so later picks in the window do not change a bet that is
        // being expanded.
        ExpandTwoGroups(FirstList, check.k, SecondList);
        return;
    }
    default:
        return;
    }
    // Reached by kinds 2 and 3 after their checks pass; a refused bet has returned above and
    // leaves the earlier list as it was.
    StopWorker();
    if (Bets.tickets) Bets.tickets->Clear();
    if (BetKind == 2) ExpandFullWheel(FirstList);
    else ExpandSmartWheel(FirstList, SecondList);
}

void TB_SelectNumForm::ExpandFullWheel(std::vector<uint8_t> numbers) {
    if (numbers.size() < 6) return;
    const ComposeBet bet = FullWheelBet(std::move(numbers));
    const uint32_t count = GroupCount(bet);
    // A single group, from exactly six numbers, gets its totals from AddTicket instead.
    if (count > 1) WriteTotals(Bets, count);
    if (count >= InlineGroupLimit) return;
    ForEachGroup(bet, [this](const LottoTicket& group) { AddTicket(group); });
}

void TB_SelectNumForm::ExpandSmartWheel(std::vector<uint8_t> priority, const std::vector<uint8_t>& excluded) {
    const ComposeBet bet = SmartWheelBet(std::move(priority), excluded);
    // A smart wheel can reduce to a plain full wheel, and then follows that path's rule for large
    // counts: totals without lines.
    if (bet.kind == ComposeKind::FullWheel) return ExpandFullWheel(bet.numbersA);
    const uint32_t count = GroupCount(bet);
    WriteTotals(Bets, count);
    if (count < InlineGroupLimit) {
        ForEachGroup(bet, [this](const LottoTicket& group) { AddTicket(group); });
        return;
    }
    StartWorker(bet, count);
}

void TB_SelectNumForm::ExpandTwoGroups(std::vector<uint8_t> groupOne, uint8_t k, std::vector<uint8_t> groupTwo) {
    // Both groups must be able to fill their share of the six: with k = 2, group one needs at
    // least 2 numbers and group two at least 4. The bounds on k keep 6 - k between 1 and 5.
    if (k < 1 || k > 5 || groupOne.size() < k || groupTwo.size() < static_cast<size_t>(6 - k)) return;
    const ComposeBet bet = TwoGroupsBet(std::move(groupOne), k, std::move(groupTwo));
    const uint32_t count = GroupCount(bet);
    WriteTotals(Bets, count);
    if (count < InlineGroupLimit) {
        ForEachGroup(bet, [this](const LottoTicket& group) { AddTicket(group); });
        return;
    }
    StartWorker(bet, count);
}

// The old worker is stopped before its pointer is overwritten. The bet is filled in and the list
// prepared before Start, so the thread begins with complete data.
void TB_SelectNumForm::StartWorker(const ComposeBet& bet, uint32_t count) {
    StopWorker();
    Worker = new TB_AddComposeNums;
    Worker->Fill(bet);
    if (Bets.tickets) {
        // Storage for every line up front, so listing never regrows it mid-way.
        Bets.tickets->ClearWithCapacity(0);
        Bets.tickets->Lines.reserve(count);
    }
    Worker->Start();
    ShowStop(Bets, true);
    StopShown = true;
}

// May be called with no worker present. The thread is stopped before the object is deleted, and
// lines not yet drained are lost. The buttons are left alone: StopClick swaps them itself, and the
// tab and reset clicks leave it to SetBetKind.
void TB_SelectNumForm::StopWorker() {
    if (!Worker) return;
    Worker->Stop();
    delete Worker;
    Worker = nullptr;
}

void TB_SelectNumForm::StopClick() {
    StopWorker();
    ShowStop(Bets, false);
    StopShown = false;
}

void TB_SelectNumForm::DrainWorker() {
    if (!Worker) return;
    const size_t added = Worker->Drain(DrainLinesPerFrame, [this](std::string_view line) {
        if (Bets.tickets) Bets.tickets->AddLine(line);
    });
    // While lines are arriving, the totals show what is listed so far and replace the full count
    // written when the bet was confirmed.
    if (added > 0) WriteTotalsFromList(Bets);
    // The buttons swap back once the whole bet is in the list, whatever the kind is by then.
    if (StopShown && Worker->Done()) {
        ShowStop(Bets, false);
        StopShown = false;
    }
}
