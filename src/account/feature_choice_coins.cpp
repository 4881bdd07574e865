/*
 * Turns a click on a prize line into an amount question, and the answer into an exchange request.
 * Both halves work on the shared ExchangeList() and on the role's entertainmentCoins. The click
 * works out a ceiling from coins, free slots and load; the answer finds the prize again from its
 * line number and repeats the coin check before it queues the message.
 */
#include "account/feature_choice_coins.h"

#include <algorithm>

#include "account/dask_form.h"
#include "account/feature_choice_common.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/sync_lists.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

using namespace fchoice;

namespace {

// The coin exchange counts up to 400 carried items, more than the 300 of the other lists.
constexpr int32_t CoinExchangeSlots = 400;

// The pointer goes into the live list, so it is used at once; across the dialog the line number is
// kept instead.
const ExchangeListEntry* PrizeOfLine(int32_t line) {
    const auto& prizes = ExchangeList();
    if (line < 1 || line > static_cast<int32_t>(prizes.size())) return nullptr;
    return &prizes[static_cast<size_t>(line - 1)];
}

}  // namespace

void InstallCoinExchangeHandler(TDask_Form& list) {
    list.onClick = [&list](int32_t line) { ChooseCoinPrize(list, line); };
}

// Takes the smallest of three bounds. With 1000 coins, a price of 150, 396 carried items, 50 load
// to spare and a weight of 20, the bounds are 6, 4 and 2, so the result is 2.
int32_t CoinPrizeLimit(int32_t line) {
    const ExchangeListEntry* prize = PrizeOfLine(line);
    const Tzor_Role* role = Role();
    if (!prize || !role) return 0;
    // The zero-price test must come before the division below.
    if (prize->points == 0 || role->entertainmentCoins < prize->points) {
        Notice("兑换点数不足"_gbk);
        return 0;
    }
    int64_t count = role->entertainmentCoins / prize->points;
    const int32_t freeSlots = CoinExchangeSlots - role->CountCarriedItems(false);
    if (freeSlots <= 0) {
        Notice("空间或负重不足"_gbk);
        return 0;
    }
    count = std::min<int64_t>(count, freeSlots);
    const auto* table = find<Tzor_ItemTable>();
    const int32_t weight = table ? table->WeightOf(prize->item) : 0;
    // An item without weight, or a missing item table, leaves the load out of the limit.
    if (weight > 0) {
        const int32_t byLoad = (static_cast<int32_t>(role->GetMaxLoad()) - role->GetCarriedWeight()) / weight;
        if (byLoad <= 0) {
            Notice("空间或负重不足"_gbk);
            return 0;
        }
        count = std::min<int64_t>(count, byLoad);
    }
    return static_cast<int32_t>(count);
}

void ChooseCoinPrize(TDask_Form&, int32_t line) {
    if (ExchangeList().empty()) return;
    const int32_t count = CoinPrizeLimit(line);
    auto* input = find<Tzor_TextInputForm>();
    if (count <= 0 || !input) return;
    // The line travels as the tag and comes back to AnswerCoinPrizeAmount as its third argument.
    input->AskNumberTagged(line, "请输入要兑换的数量1.."_gbk + std::to_string(count), 0, count,
                           [](bool ok, int32_t number, int32_t tag) { AnswerCoinPrizeAmount(ok, number, tag); });
}

void AnswerCoinPrizeAmount(bool ok, int32_t number, int32_t tag) {
    if (!ok || ExchangeList().empty()) return;
    const ExchangeListEntry* prize = PrizeOfLine(tag);
    if (number <= 0 || !prize) {
        Notice("物品信息有误"_gbk);
        return;
    }
    const Tzor_Role* role = Role();
    // The product is formed in 64 bits, since amount times price can pass 32.
    if (!role || static_cast<int64_t>(number) * prize->points > role->entertainmentCoins) {
        Notice("兑换点数不足"_gbk);
        return;
    }
    const auto* table = find<Tzor_ItemTable>();
    if (!table || table->GetItemRecordIndex(prize->item) <= 0) {
        Notice("物品信息有误"_gbk);
        return;
    }
    Raw(Bytes({49, 197}) + Word(tag) + Word(number));
}
