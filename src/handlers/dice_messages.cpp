/*
 * Carries the results of dice, lottery and licence messages to the open windows and to the role's
 * money and bag. The money handlers receive the new balance, not a difference, and store it as
 * attribute 60, so one that needs the old amount has to read it before the store.
 */
#include "handlers/dice_messages.h"

#include <vector>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "handlers/conventions.h"
#include "base/scene_need.h"
#include "featurewin/quen_gmlists.h"
#include "games/tablegames/quen_dice.h"
#include "games/tablegames/quen_multidice.h"
#include "ui/form_instance.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "trade/windows/bounty_hunter.h"

namespace {
constexpr uint16_t LicenceItem = 40147, TicketItem = 40322;
constexpr size_t LockNames = 41;
}  // namespace

void HandleDiceOrLockList(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    in.Require();
    if (sub == 1 || sub == 3) {
        // The single-player (1) or party (3) table opens unless one of its kind is open already.
        if (sub == 3) TQuen_MultiDiceHandle::Open();
        else TQuen_DiceHandle::Open();
        return;
    }
    if (sub != 4) return;
    const uint8_t count = in.U8();
    in.Require();
    // Checked before any name is read, so an oversized list is refused as a whole.
    if (count > LockNames) throw RangeError();
    std::vector<std::string> names;
    for (uint8_t i = 0; i < count; ++i) {
        names.emplace_back(in.Text8());
        in.Require();
    }
    std::vector<std::string> lines;
    // An entry holds an id at 0, the number of a name at 4 and a 16-bit value at 5; its last two
    // bytes go unread. Names count from 1, so 1 picks names[0]. The form is filled only after the
    // whole list has passed, so a bad entry leaves it as it was.
    ForEachEntry(in.Rest(), 9, [&](std::string_view e) {
        const int32_t id = bytes::GetI32(e, 0);
        const uint8_t index = bytes::At(e, 4);
        const uint16_t value = bytes::GetU16(e, 5);
        if (id < 0 || index < 1 || index > names.size()) throw RangeError();
        lines.push_back(std::to_string(id) + " " + names[index - 1u] + " " + std::to_string(value));
    });
    // The game master's lock list is emptied first and shows these lines.
    auto& list = FormInstance<TQuen_LockForm>();
    list.lines = std::move(lines);
    // Counted from the form's own list, as the local one has been moved out.
    list.lineCount = static_cast<int32_t>(list.lines.size());
    list.ShowList();
}

void HandleDiceThrow(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t d1 = in.U8(), d2 = in.U8(), d3 = in.U8();
    const int32_t after = in.I32();
    in.Require();
    auto& role = NeedForMessage<Tzor_Role>();
    // Only the open single-player table takes a throw; the money is the role's unsigned 32-bit amount.
    auto* table = TQuen_DiceHandle::Current();
    if (!table) return;
    // Gets the balances before and after the throw, so it runs before StoreAttr replaces the old
    // one. The cast keeps amounts above 2147483647: a field read as -294967296 becomes 4000000000.
    table->TakeResult(d1, d2, d3, int64_t{role.Money()}, static_cast<uint32_t>(after));
    role.StoreAttr(60, static_cast<uint32_t>(after));
}

void HandleLotteryTicketBought(const std::string& body) {
    bytes::Cursor in(body);
    const uint16_t item = in.U16(), value = in.U16();
    const uint8_t uses = in.U8();
    const int32_t money = in.I32();
    const int32_t lotteryValue = in.I32();
    in.Require();
    auto& role = NeedForMessage<Tzor_Role>();
    role.StoreAttr(60, static_cast<uint32_t>(money));
    notices::Notice("您已经成功购得字花"_gbk, 0);
    role.AddItem(item, value, 0, uses);
    role.SetLotteryValue(lotteryValue);
}

void HandleLotteryDraw(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t money = in.I32();
    in.Require();
    if (money < 0) throw RangeError();
    auto& role = NeedForMessage<Tzor_Role>();
    // Read before the store below, because the win is the difference: 1000 before and 1500 after
    // give 500.
    const int64_t old = role.Money();
    role.StoreAttr(60, money);
    if (money <= old) notices::Notice("您未中奖"_gbk, 0);
    else notices::Notice("本期字花开奖您共赢得"_gbk + std::to_string(money - old) + "元"_gbk, 0);
    // Tickets go whether the draw won or not, and the loop covers the whole page, so several are
    // all removed.
    for (int32_t slot = 0; slot < BagPage::Slots; ++slot)
        if (role.Page(3).slots[static_cast<size_t>(slot)].item == TicketItem) role.RemoveItemAtSlot(3, slot);
}

void HandleBountyLicence(const std::string& body) {
    const uint8_t result = bytes::At(body, 0);
    if (result == 1) {
        notices::Notice("您已成功领取赏金猎人执照"_gbk, 0);
        // Without the item table the licence is added with 0 uses.
        const auto* table = find<Tzor_ItemTable>();
        NeedForMessage<Tzor_Role>().AddItem(LicenceItem, 0, 0, table ? table->UsesMaxOf(LicenceItem) : 0);
    } else if (result == 2) {
        notices::Notice("您身上已经有赏金猎人执照了"_gbk, 0);
    } else if (result == 3) {
        notices::Notice("无法领取"_gbk, 0);
    }
    // Runs for every result, an unlisted one included.
    FreeBountyController();
}
