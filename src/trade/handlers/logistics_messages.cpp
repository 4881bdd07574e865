/*
 * Runs the client side of a logistics transfer and of the list of authorised names. An entered
 * quantity is checked against the chosen line, kept in the shared LogisticsState and put to the
 * player for confirmation; OK sends the request, and the result message later lowers that line by
 * the kept quantity. The chosen line, the grantor id and both lists live in the storage lists'
 * state, so a result finds its line only through what is chosen and pending at that moment. The
 * authorised names come in one message, and the list mode set beforehand decides whether a name
 * prompt or the list follows.
 */
#include "trade/handlers/logistics_messages.h"

#include <algorithm>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "account/list_fills.h"
#include "account/storage_lists.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "player/zor_role.h"

namespace {

// Equals the size of LogisticsState::authorisedNames; the two must change together, as this bound
// guards the writes into that array.
constexpr size_t NameSlots = 5;
constexpr int32_t BankLines = 100, GrantorLines = 500;

void Say(const std::string& text) { notices::Notice(text, 0); }

std::string LineText(const StoredListEntry& e) { return PadRight(e.name, 24) + "x " + std::to_string(e.count); }

// The chosen line's entry of a list, or RangeError: a result without a choice in range changes nothing.
StoredListEntry& ChosenEntry(std::vector<StoredListEntry>& list, int32_t limit) {
    const int32_t line = TheStorageLists().chosenLine;
    if (line < 1 || line > limit || line > static_cast<int32_t>(list.size())) throw RangeError();
    return list[static_cast<size_t>(line - 1)];
}

// Lowers the chosen line by the confirmed quantity (never below 0) and rewrites its line in the list.
void ApplyTransfer(std::vector<StoredListEntry>& list, int32_t limit) {
    StoredListEntry& e = ChosenEntry(list, limit);
    // The smaller of the two is taken off, so a count of 5 with 8 pending ends at 0 instead of
    // wrapping to 65533. An emptied entry stays in the list, which keeps the numbers of the lines
    // after it.
    e.count = static_cast<uint16_t>(e.count - std::min(e.count, TheLogisticsState().pendingQuantity));
    auto* window = find<TDask_Form>();
    const auto index = static_cast<size_t>(TheStorageLists().chosenLine - 1);
    // The window holds its own copy of the texts, which need not be as long as the list, so the
    // index is checked again here.
    if (window && index < window->lines.size()) window->lines[index] = LineText(e);
}

void AskAuthoriseName(const std::string& prompt, uint8_t kind) {
    if (find<TDask_TextInputForm>()) return;  // one prompt at a time
    // The answer comes after this function has returned, so `kind` is captured by value: 1
    // authorises, 2 cancels.
    TDask_TextInputForm::Open(6).AskText(prompt, [kind](bool ok, const std::string& name) {
        if (!ok || name.empty()) return;
        const auto* role = find<Tzor_Role>();
        if (role && name == role->GetName()) return Say("不能授权给自己"_gbk);
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendLogisticsAuthorise(kind, name);
        // Kept for result 49, where only a success byte is read; this value picks the wording of
        // the success notice.
        TheLogisticsState().pendingAuthorisation = kind;
    });
}

void ShowAuthorisedNames(const LogisticsState& st) {
    // The same window serves the transfer lists, so bounds, title and line layout are all set
    // again here.
    auto* list = find<TDask_Form>();
    if (!list) return;
    list->CloseForRefill();
    list->SetBounds(300, 200, 194, 195);
    list->backgroundName = "add001";
    list->title = "授权名单"_gbk;
    list->titleColor = 1397;
    list->titleY = 22;
    list->largeTitle = true;
    list->lineColor = 31;
    list->lineMargin = 15;
    for (const std::string& n : st.authorisedNames) list->AddLine(n);
    list->ShowList(TDask_Form::FixedMode);
    list->SetRowHeight(26);
    list->SetFirstLineTop(58);
}

void AuthorisedNames(const std::string& body) {
    LogisticsState& st = TheLogisticsState();
    // Emptied first, so that a shorter message leaves no names from the one before.
    st.authorisedNames.fill({});
    bytes::Cursor c(body, 1);
    size_t read = 0;
    while (c.Remaining() > 0) {
        // Tested before the write: five names fill indexes 0 to 4 and end the loop normally.
        if (read == NameSlots) throw RangeError();  // a sixth name
        const std::string_view name = c.Text8();
        if (c.Overrun()) throw RangeError();
        st.authorisedNames[read++] = std::string(name);
    }
    // Only authorising needs a free place, so a full list stops mode 1 and not mode 2. The mode is
    // not reset here.
    if (st.listMode == 1) {
        if (read == NameSlots) return Say("授权人数已达上限"_gbk);
        return AskAuthoriseName("请输入对方姓名(授权)"_gbk, 1);
    }
    if (st.listMode == 2) return AskAuthoriseName("请输入对方姓名(取消授权)"_gbk, 2);
    ShowAuthorisedNames(st);
}

// The confirmation after a quantity: the item's name and the question; OK sends when the money covers
// the fee.
void ConfirmTransfer(const StoredListEntry& e, bool withdraw) {
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return;
    // Only the direction is captured. Item, value and quantity are read from LogisticsState when
    // OK comes, so the entry need not outlive the question.
    ask->AskWithId(0, e.name + "请问您愿意储存吗"_gbk, [withdraw](bool ok, int32_t) {
        if (!ok) return;
        const auto* role = find<Tzor_Role>();
        if (!role || role->Money() < LogisticsFee) return Say("金钱不够 交易失败"_gbk);
        const LogisticsState& st = TheLogisticsState();
        std::string payload;
        // A withdrawal puts the grantor's id first, which makes its payload 10 bytes against 6 for
        // a deposit.
        if (withdraw) bytes::PutU32(payload, static_cast<uint32_t>(TheStorageLists().grantorId));
        bytes::PutU16(payload, st.pendingItem);
        bytes::PutU16(payload, st.pendingValue);
        bytes::PutU16(payload, st.pendingQuantity);
        auto* sender = find<Tzor_MsgSender>();
        if (!sender) return;
        if (withdraw) sender->SendLogisticsTrade46(payload);
        else sender->SendLogisticsTrade41(payload);
    });
}

void AnswerQuantity(std::vector<StoredListEntry>& list, bool ok, int32_t quantity, bool withdraw) {
    const int32_t line = TheStorageLists().chosenLine;
    if (!ok || quantity <= 0 || line < 1 || line > static_cast<int32_t>(list.size())) return;
    const StoredListEntry& e = list[static_cast<size_t>(line - 1)];
    if (quantity > e.count) return Say("您没有那么多 "_gbk + e.name + " 请重新输入"_gbk);
    LogisticsState& st = TheLogisticsState();
    st.pendingItem = e.item;
    st.pendingValue = e.value;
    // The cast loses nothing: the quantity is at least 1 and at most the entry's own 16-bit count.
    st.pendingQuantity = static_cast<uint16_t>(quantity);
    ConfirmTransfer(e, withdraw);
}

}  // namespace

LogisticsState& TheLogisticsState() {
    static LogisticsState state;
    return state;
}

void AnswerLogisticsDepositQuantity(bool ok, int32_t quantity) {
    AnswerQuantity(TheStorageLists().logisticsBank, ok, quantity, false);
}

void AnswerAuthorisedWithdrawQuantity(bool ok, int32_t quantity) {
    // List and flag belong together: the grantor's list goes with the request that carries his id,
    // the bank list with the one that does not.
    AnswerQuantity(TheStorageLists().logistics, ok, quantity, true);
}

void HandleLogisticsMessage(uint8_t sub, const std::string& body) {
    StorageLists& s = TheStorageLists();
    switch (sub) {
        case 46: case 48: case 50: case 51:
            ShowLogisticsMessage(sub, std::string_view(body).substr(1));
            break;
        case 47:
            if (bytes::At(body, 1) != 1) return Say("把指定的物品放入物流中心失败"_gbk);
            // The notice comes first, so it is shown even when ApplyTransfer then throws because
            // no valid line is chosen.
            Say("已成功把指定的物品放入物流中心"_gbk);
            ApplyTransfer(s.logisticsBank, BankLines);
            break;
        case 52:
            if (bytes::At(body, 1) != 1) return Say("把指定的物品放入钱庄失败"_gbk);
            Say("已成功把物品放入钱庄"_gbk);
            ApplyTransfer(s.logistics, GrantorLines);
            break;
        case 49:
            if (bytes::At(body, 1) != 1) Say("设定失败"_gbk);
            else if (TheLogisticsState().pendingAuthorisation == 1) Say("已成功授权物流中心使用人员"_gbk);
            else Say("已成功取消授权物流中心使用人员"_gbk);
            break;
        case 53: AuthorisedNames(body); break;
        default: break;
    }
}
