// The purchases of the ticket window: the buy button and the computer-pick tab check what the client can
// (sales open, complete picks, money for 2000 a group) and send the bet in its compact form; the server
// expands, prices and answers it. A refusal is one notice and sends and changes nothing.
#include <algorithm>
#include <string>

#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "events/b_num_lottery.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/kit_listbox.h"
#include "ui/kit_selectform.h"

namespace {

// C(n, k) in 64 bits; n <= 49 here, so every count fits.
uint64_t Groups(size_t n, size_t k) {
    if (n == 0 || k == 0 || k > n) return 0;
    uint64_t r = 1;
    for (size_t i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

bool MoneyCovers(uint64_t groups) {
    const auto* role = find<Tzor_Role>();
    const uint64_t money = role ? role->Money() : 0;
    if (groups * TB_SelectNumForm::TicketPrice <= money) return true;
    notices::Notice("钱不够"_gbk, 0);
    return false;
}

// The numbers in the order given, then zero bytes up to `width`.
std::string Padded(const std::vector<uint8_t>& numbers, size_t width) {
    std::string s(width, '\0');
    for (size_t i = 0; i < numbers.size() && i < width; ++i) s[i] = static_cast<char>(numbers[i]);
    return s;
}

// 1..49 without the priority and the excluded numbers, ascending.
std::vector<uint8_t> UsableNumbers(const std::vector<uint8_t>& priority, const std::vector<uint8_t>& excluded) {
    std::vector<uint8_t> usable;
    for (uint8_t n = 1; n <= TB_SelectNumForm::GridCells; ++n)
        if (std::find(priority.begin(), priority.end(), n) == priority.end() &&
            std::find(excluded.begin(), excluded.end(), n) == excluded.end())
            usable.push_back(n);
    return usable;
}

Tzor_MsgSender* Sender() { return find<Tzor_MsgSender>(); }

// The two-group checks of the confirm button, in its order; k is the count taken from group one.
bool TwoGroupsReady(TB_SelectNumForm& w, size_t& k) {
    const std::string& choose = "請選擇選項"_gbk;
    TB_ComboBox& choice = *w.GroupCountChoice;
    if (choice.IndexOf(choice.GetText()) < 0) return notices::Notice(choose, 0), false;
    if (w.FirstList.empty() || w.SecondList.empty()) return notices::Notice("第一、二组号码至少各一个"_gbk, 0), false;
    const std::string text = choice.GetText();
    if (!IsAllDigits(text) || text.size() > 1 || text[0] < '1' || text[0] > '6') return notices::Notice(choose, 0), false;
    k = static_cast<size_t>(text[0] - '0');
    if (k > w.FirstList.size()) {
        k = w.FirstList.size();
        choice.SetText(std::to_string(k));
    }
    if (w.SecondList.size() + k < 6) return notices::Notice("可用的数字不足六个"_gbk, 0), false;
    return true;
}

}  // namespace

void TB_SelectNumForm::BuyClick() {
    if (SalesClosed) return notices::Notice("目前尚不能购买"_gbk, 0);
    switch (BetKind) {
        case 0: {
            if (FirstList.size() != 6 || std::find(FirstList.begin(), FirstList.end(), 0) != FirstList.end())
                return notices::Notice("请选择六个数字"_gbk, 0);
            if (!MoneyCovers(1)) return;
            if (auto* s = Sender()) s->SendLottoSelfPick(Padded(FirstList, 6));
            return;
        }
        case 2: {
            if (FirstList.size() < 6) return notices::Notice("数字要六个以上"_gbk, 0);
            if (!MoneyCovers(Groups(FirstList.size(), 6))) return;
            if (auto* s = Sender()) s->SendLottoFullWheel(Padded(FirstList, 49));
            return;
        }
        case 3: {
            if (SecondList.size() >= 37) return notices::Notice("可用的数字不足六个"_gbk, 0);
            if (FirstList.empty()) return notices::Notice("至少要选一个优先使用的号码"_gbk, 0);
            const std::vector<uint8_t> usable = UsableNumbers(FirstList, SecondList);
            if (FirstList.size() > 5 || !MoneyCovers(Groups(usable.size(), 6 - FirstList.size()))) return;
            if (auto* s = Sender()) s->SendLottoSmartWheel(Padded(FirstList, 5) + Padded(usable, 48));
            return;
        }
        case 4: {
            size_t k = 0;
            if (!TwoGroupsReady(*this, k)) return;
            if (!MoneyCovers(Groups(FirstList.size(), k) * Groups(SecondList.size(), 6 - k))) return;
            std::string payload(1, static_cast<char>(k));
            payload += Padded(FirstList, 48);
            payload.push_back(static_cast<char>(6 - k));
            payload += Padded(SecondList, 48);
            if (auto* s = Sender()) s->SendLottoTwoGroups(payload);
            return;
        }
        default: return;
    }
}

void TB_SelectNumForm::ComputerPickTabClick() {
    if (SalesClosed) return notices::Notice("目前尚不能购买"_gbk, 0);
    // As on the other tabs, a running expansion would go on listing the old bet into the cleared list,
    // here among the server's tickets and with no stop button in this kind to end it.
    StopWorker();
    TicketList->Clear();
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskNumber("请输入要购买的张数(一张2000元),每一期上限为1000组"_gbk, 0, [](bool ok, int32_t count) {
            if (auto* w = find<TB_SelectNumForm>()) w->ComputerPickCountEntered(ok, count);
        });
    SetBetKind(1);
}

void TB_SelectNumForm::ComputerPickCountEntered(bool ok, int32_t count) {
    if (!ok || count < 1) return;
    // The request carries the count in 16 bits: a larger count would buy some other number of tickets.
    if (count > 0xFFFF) return notices::Notice("购买张数太多"_gbk, 0);
    if (!MoneyCovers(static_cast<uint64_t>(count))) return;
    if (auto* s = Sender()) s->SendLottoComputerPicks(count);
}
