/*
 * Handles clicks in the shared list window for the child services, from midwife and shop to work,
 * settings, guardian and nursery. The Install functions bind a list to its handlers, which make
 * their checks locally, show a notice for most refusals, and otherwise send a child command or
 * open a further prompt. The shop keeps its order in the list itself: the amount is the tail of
 * each line's text and the item is in Value1, so the amount prompt, the limit check and the
 * purchase work on the same rows.
 */
#include "account/feature_choice_child.h"

#include <algorithm>
#include <cstdlib>

#include "account/dask_form.h"
#include "account/feature_choice_common.h"
#include "account/list_actions.h"
#include "account/list_fills.h"
#include "account/zor_password.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "text/name_symbols.h"
#include "ui/zor_cursor.h"
#include "world/children/child_links.h"
#include "world/children/child_manager.h"
#include "world/vosk_draw.h"
#include "world/zor_directory.h"

using namespace fchoice;

ChildListHooks& TheChildListHooks() {
    static ChildListHooks hooks;
    return hooks;
}

// The nursery line, 1 or 2, that last requested the nursery list; 0 until one has.
int32_t& NurseryAction() {
    static int32_t action = 0;
    return action;
}

namespace {

constexpr uint8_t Deliver = 1, CancelPregnancy = 2, DueDate = 3, SetGuardian = 4, NurseryList = 6, TakeBack = 7,
                  BuyForChild = 14, StopWork = 17, InnerForceRefill = 21, LeaveAtNursery = 24;
constexpr uint32_t DeliveryFee = 500000;
// Widths in bytes within a shop line: the amount fills the last ten, and the prompt takes the item
// name from the first twenty.
constexpr int32_t AmountWidth = 10, NameWidth = 20;
constexpr int32_t WorkPointerMode = 64, WorkPointerSlot = 64, WorkAnimatedSlot = 67;

// Without a registered sender the command is dropped silently.
void SendChild(uint8_t subCode, const std::string& payload = {}) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendChildCommand(subCode, payload);
}

// The own child when it is with the player.
TDask_ChildMan* OwnChild() {
    auto* kids = find<TDask_ChildManager>();
    return kids ? kids->ownChild : nullptr;
}

bool HasOwnChild() { return OwnChild() != nullptr; }

// The midwife's first checks: a pregnant woman.
bool PregnantWoman(const Tzor_Role& role) {
    if (role.Attr(64) != 2) {
        Notice("别闹了！"_gbk);
        return false;
    }
    if (role.pregnancy == 0) {
        Notice("目前没有怀孕"_gbk);
        return false;
    }
    return true;
}

bool MayDeliver(const Tzor_Role& role) {
    if (!PregnantWoman(role)) return false;
    if (role.Money() < DeliveryFee) {
        Notice("生育教养费用不足"_gbk);
        return false;
    }
    auto* parties = find<Tzor_PartyManager>();
    const Tzor_Party* party = parties && role.GetTeamId() ? parties->FindParty(role.GetTeamId()) : nullptr;
    if (!party || party->members.empty()) {
        Notice("必须跟老公一起组队陪产"_gbk);
        return false;
    }
    if (party->members.size() > 2) {
        Notice("太多人陪产"_gbk);
        return false;
    }
    // The empty test above makes front() valid. Only the first member is compared, so a party with
    // the spouse in second place is refused too.
    if (party->members.front() != role.SpouseId()) {
        Notice("必须跟老公一起组队陪产"_gbk);
        return false;
    }
    return true;
}

// Only the own child's items count (the item data of an absent child is stale); the purchase limit asks
// for the stacks whose uses byte is 200.
int32_t ChildBuyLimit() {
    const auto* kids = find<TDask_ChildManager>();
    if (!kids || !kids->ownChild) return 50;
    // The higher limit is tested first, so a child carrying both items gets 300.
    if (kids->CountItems(58413, 200) > 0) return 300;
    if (kids->CountItems(58415, 200) > 0) return 200;
    return 50;
}

// Replaces the last ten bytes of the line and keeps what stands before them: a 30-byte text keeps
// its first 20, one shorter than ten bytes keeps nothing. The line is 1-based and must exist,
// which both callers ensure.
void SetChildBuyAmount(TDask_Form& list, int32_t line, int32_t amount) {
    std::string& text = list.lines[static_cast<size_t>(line - 1)];
    const size_t head = text.size() >= static_cast<size_t>(AmountWidth) ? text.size() - AmountWidth : 0;
    text = text.substr(0, head) + PadLeft(std::to_string(amount), AmountWidth);
}

struct WorkPointer {
    const char* normal;
    const char* animated;
    int32_t kind;
};
constexpr WorkPointer WorkPointers[] = {
    {"cursor\\Cur01_02.cur", "cursor\\Cur01_04.ani", 1},
    {"cursor\\Cur08_02.cur", "cursor\\Cur08_04.ani", 3},
    {"cursor\\Cur45_01.ani", "cursor\\Cur44_01.ani", 4},
    {"cursor\\Cur14_04.ani", "cursor\\Cur14_03.ani", 2},
};

// The terrain highlights the work targets until one is picked.
void StartWorkHighlight() {
    if (auto* draw = find<TVosk_Draw>()) {
        draw->childPickMode = true;
        draw->childPicked = false;
        draw->childActivity = -1;
        draw->pickedWorkKind = -1;
    }
}

void SetChildWorkCursor(const WorkPointer& p) {
    if (auto* cursor = find<Tzor_Cursor>()) {
        cursor->LoadPicture(WorkPointerSlot, p.normal);
        cursor->LoadPicture(WorkAnimatedSlot, p.animated);
        cursor->SetMode(WorkPointerMode);
        StartWorkHighlight();
        // The callback is fetched when the pick runs, not now, so one installed in the meantime is
        // the one used.
        cursor->BeginPickTarget([] { ChildWorkPickCallback()(); });
    }
    if (auto* kids = find<TDask_ChildManager>()) kids->workKind = static_cast<uint8_t>(p.kind);
}

}  // namespace

// The handlers in this group capture the list by reference, which relies on the window being one
// long-lived instance.
void InstallMidwifeHandlers(TDask_Form& list) {
    list.onClick = [&list](int32_t line) { ChooseMidwifeService(list, line); };
}
void InstallChildShopHandlers(TDask_Form& list) {
    list.onClick = [&list](int32_t line) { AskChildBuyAmount(list, line); };
    list.onHover = [&list](int32_t index) { ShowLineItemTip(list, index); };
    list.onOK = [&list] { SendChildPurchase(list); };
    list.onCancel = [&list] { ResetChildPurchase(list); };
}
void InstallChildWorkHandlers(TDask_Form& list) {
    list.onClick = [&list](int32_t line) { ChooseChildWork(list, line); };
}
void InstallChildSettingHandlers(TDask_Form& list) {
    list.onClick = [&list](int32_t line) { ChooseChildSetting(list, line); };
}
void InstallChildGuardianHandlers(TDask_Form& list) {
    list.onClick = [&list](int32_t line) { ChooseChildGuardian(list, line); };
}
void InstallNurseryHandlers(TDask_Form& list) {
    list.onClick = [&list](int32_t line) { ChooseNurseryAction(list, line); };
}
void InstallTakeBackHandlers(TDask_Form& list) {
    list.onClick = [&list](int32_t line) { TakeBackChild(list, line); };
}

void ChooseMidwifeService(TDask_Form&, int32_t line) {
    Tzor_Role* role = Role();
    if (!role) return;
    switch (line) {
        case 1:
            if (MayDeliver(*role)) SendChild(Deliver);
            return;
        case 2: FillListWindow(255, 116, {}); return;
        case 3:
            if (!PregnantWoman(*role)) return;
            Ask(0, "确定取消怀孕状态？"_gbk, [](bool ok, int32_t) {
                if (ok) SendChild(CancelPregnancy);
            });
            return;
        case 4:
            if (PregnantWoman(*role)) SendChild(DueDate);
            return;
        case 5: {
            if (!HasOwnChild()) return Notice("小孩必须带在身边"_gbk);
            // The manager cannot be null here, because HasOwnChild has just found the child
            // through it.
            if (find<TDask_ChildManager>()->guardianId != role->id) return Notice("你不是监护人"_gbk);
            Ask(0, "把小孩送给系统会扣小孩父母的名声、金钱和善恶值，确定不要小孩了吗？"_gbk, [](bool ok, int32_t) {
                if (ok) OpenDeleteRoleForm(Tzor_DeleteRoleForm::ChildToSystem);
            });
            return;
        }
        default: return;
    }
}

// Reads back what SetChildBuyAmount wrote; atoi skips leading blanks. A text under ten bytes
// counts as 0, which covers the empty text of a line out of range.
int32_t ChildBuyAmount(const TDask_Form& list, int32_t line) {
    const std::string& text = list.LineText(line);
    if (text.size() < static_cast<size_t>(AmountWidth)) return 0;
    return std::atoi(text.substr(text.size() - AmountWidth).c_str());
}

void AskChildBuyAmount(TDask_Form& list, int32_t line) {
    auto* input = find<Tzor_TextInputForm>();
    if (!input || line < 1 || line > list.LineCount()) return;
    list.hoverHighlight = false;
    const std::string name = StripNameSymbols(list.LineText(line).substr(0, NameWidth));
    input->AskNumber("请输入购买「"_gbk + name + "」物品的数量"_gbk, 0,
                     [&list, line](bool ok, int32_t number) { AnswerChildBuyAmount(list, line, ok, number); });
    // The answer carries only the line number, so the list must know about the prompt and have it
    // answered before its rows are refilled.
    list.PromptOpened(input);
}

// Checks the new amount against the limit alone, then together with the other rows. A refused or
// cancelled answer leaves the row's old amount in place.
void AnswerChildBuyAmount(TDask_Form& list, int32_t line, bool ok, int32_t number) {
    if (ok && line >= 1 && line <= list.LineCount()) {
        const int32_t limit = ChildBuyLimit();
        const auto* table = find<Tzor_ItemTable>();
        // Without the item table each weight is 0, leaving only the count to limit the purchase.
        auto weightOf = [table, &list](int32_t n) {
            return table ? static_cast<int64_t>(table->WeightOf(static_cast<uint16_t>(list.Value1(n)))) : 0;
        };
        if (number < 0 || number > limit) {
            Notice("数量过多"_gbk);
        } else {
            int64_t amounts = 0, weights = 0;
            for (int32_t n = 1; n <= list.LineCount(); ++n) {
                // The edited row is left out because its old amount is about to be replaced;
                // counting it would charge the row twice.
                if (n == line) continue;
                const int32_t amount = ChildBuyAmount(list, n);
                amounts += amount;
                weights += amount * weightOf(n);
            }
            // The same limit caps weight and count separately, and userValue1 and userValue2 are
            // the starting totals. With limit 50, userValue1 at 10 and other rows weighing 20,
            // seven items of weight 3 make 51 and are refused; six make 48 and pass if the count
            // fits too.
            if (weights + number * weightOf(line) + list.userValue1 > limit ||
                amounts + list.userValue2 + number > limit)
                Notice("空间或负重不足"_gbk);
            else
                SetChildBuyAmount(list, line, number);
        }
    }
    // Reached on cancel and refusal as well, since the list is still open and needs the modal
    // state and its highlight back.
    list.TakeModalBack();
}

// Sends the city, a count byte, then an item word and an amount word for each row with a non-zero
// amount. The count has to fit one byte, so collecting stops at 255 rows.
void SendChildPurchase(TDask_Form& list) {
    std::string entries;
    int32_t count = 0;
    for (int32_t n = 1; n <= list.LineCount() && count < 255; ++n) {
        const int32_t amount = ChildBuyAmount(list, n);
        if (amount == 0) continue;
        entries += Word(list.Value1(n)) + Word(amount);
        ++count;
    }
    // An empty order sends nothing, and neither does a route result of 0 or less. The list closes
    // in each case.
    if (count > 0) {
        auto& hooks = TheChildListHooks();
        if (!HasOwnChild()) {
            Notice("小孩必须带在身边"_gbk);
        } else if (const int32_t city = hooks.prepareShoppingRoute ? hooks.prepareShoppingRoute() : 0; city > 0) {
            SendChild(BuyForChild, Word(city) + Bytes({count}) + entries);
            if (hooks.copyShoppingRoute) hooks.copyShoppingRoute(city);
        }
    }
    list.Close();
}

void ResetChildPurchase(TDask_Form& list) {
    for (int32_t n = 1; n <= list.LineCount(); ++n) SetChildBuyAmount(list, n, 0);
}

void ChooseChildWork(TDask_Form&, int32_t line) {
    if (line < 1 || line > 5) return;
    if (!HasOwnChild()) return Notice("小孩必须带在身边"_gbk);
    // Stopping is handled before the state test, which returns for states 1 to 6 and would
    // otherwise swallow the request while the child is working.
    if (line == 5) return SendChild(StopWork);
    const uint8_t working = OwnChild()->state;
    if (working >= 1 && working <= 6) return;
    SetChildWorkCursor(WorkPointers[line - 1]);
}

void ChooseChildSetting(TDask_Form&, int32_t line) {
    if (line == 1) {
        if (auto& open = TheChildListHooks().openPickUpSettings) open();
    } else if (line == 3) {
        if (auto* input = find<Tzor_TextInputForm>())
            input->AskNumber("设定补内力的最低值"_gbk, 0, [](bool ok, int32_t n) { AnswerInnerForceRefill(ok, n); });
    }
}

void AnswerInnerForceRefill(bool ok, int32_t number) {
    const Tzor_Role* role = Role();
    // Entering 0 counts as a cancel, so the stored threshold stays as it was.
    if (!ok || number == 0 || !role) return;
    if (number < 0 || number > role->Attr(28)) return Notice("数量过多"_gbk);
    SendChild(InnerForceRefill, DWord(static_cast<uint32_t>(number)));
    // The local copy changes as soon as the command is handed over, without waiting for an answer.
    if (auto* kids = find<TDask_ChildManager>()) kids->innerForceThreshold = number;
}

void ChooseChildGuardian(TDask_Form&, int32_t line) {
    // The line number itself is the choice sent.
    if (line >= 1 && line <= 3) SendChild(SetGuardian, Bytes({line}));
}

void ChooseNurseryAction(TDask_Form& list, int32_t line) {
    if (line == 2 && HasOwnChild()) return Notice("一次只能带一个"_gbk);
    if (line == 3) {
        if (!HasOwnChild()) return Notice("小孩必须带在身边"_gbk);
        return SendChild(LeaveAtNursery);
    }
    if (line != 1 && line != 2) return;
    list.userValue1 = line;
    NurseryAction() = line;
    SendChild(NurseryList);
}

void TakeBackChild(TDask_Form& list, int32_t line) {
    if (line < 1 || line > list.LineCount()) return;
    // A line string of "1" marks a child already fetched; for others, Value1 tells the server
    // which child is meant.
    if (list.LineString(line) == "1") return Notice(list.LineText(line) + "已被接回"_gbk);
    SendChild(TakeBack, Word(list.Value1(line)));
}
