/*
 * Decodes street-stall and portable-stall messages and applies them to the player's stall stock,
 * the bag, the stalls on the map and the trade windows. Both entry points split off the sub-code;
 * portable codes 41 to 52 are shifted to 21 to 32 so that one dispatcher serves both, with a
 * StallSet value where their behaviour differs. Street code 33 and portable codes 53 to 58 are
 * handled by the entry points themselves. Lists are applied record by record, so a range error
 * halfway leaves the earlier records in force.
 */
#include "crafts/handlers/stall_messages.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "crafts/windows/stall_forms.h"
#include "base/scene_need.h"
#include "player/zor_items.h"
#include "player/role_stalls.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/dask_itemnpcmanager.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_manmanager.h"

namespace {

// Indexed by kind minus one: kind 1 gives 0xF800, kind 10 gives 0xA800. No entry may be 0, because
// StallKindColour returns 0 for an unknown kind.
constexpr std::array<uint16_t, 10> StallKindColours = {0xF800, 0x0540, 0x001F, 0xAD60, 0xFC00,
                                                       0xF81F, 0xA815, 0x0015, 0xAAA0, 0xA800};
constexpr int32_t HighestItemRow = 30000;
constexpr uint16_t RentalItem = 23062;
constexpr double SecondsPerDay = 86400.0;
// Counted in bytes, not characters: GBK uses two for a Chinese character, so ten of them fit.
constexpr size_t ShoutBytes = 20;
constexpr size_t MostLines = 5;

// Every read is checked: a field cut short ends the message with a range error.
class StallReader {
public:
    explicit StallReader(std::string_view rest) : in_(rest) {}
    uint8_t U8() { return Checked(in_.U8()); }
    uint16_t U16() { return Checked(in_.U16()); }
    int32_t I32() { return Checked(in_.I32()); }
    // An owner id, a stall value or money: never negative.
    int32_t NonNegative(const char* what) {
        const int32_t v = I32();
        if (v < 0) throw RangeError(std::string("stall message: negative ") + what);
        return v;
    }
    double Double() {
        // The eight bytes are copied bit for bit; memcpy avoids the undefined behaviour of reading
        // an integer through a double pointer. NaN and infinity can come out of this, so the
        // caller has to test for them.
        const uint64_t raw = Checked(in_.U64());
        double d = 0;
        static_assert(sizeof d == sizeof raw);
        std::memcpy(&d, &raw, sizeof d);
        return d;
    }
    std::string_view Bytes(size_t n) { return Checked(in_.Bytes(n)); }
    // The length byte is checked before it is used as a count. The result is a view that owns
    // nothing, so text to be kept must be copied.
    std::string_view Text8() { return Bytes(U8()); }
    size_t Remaining() const { return in_.Remaining(); }

private:
    // The argument is evaluated before the body runs, so the read has already happened when
    // Require judges it.
    template <class T> T Checked(T v) {
        in_.Require();
        return v;
    }
    bytes::Cursor in_;
};

void StallSay(const std::string& text) { notices::Notice(text, 0); }

const Tzor_ItemTable* Items() { return find<Tzor_ItemTable>(); }

// An item whose row lies beyond the table ends the message.
void CheckStallItem(uint16_t item) {
    // Row 30000 is still accepted, 30001 throws. Without an item table nothing is tested.
    if (const auto* t = Items(); t && t->GetItemRecordIndex(item) > HighestItemRow)
        throw RangeError("stall message: item row beyond the table");
}

uint8_t UsesMax(uint16_t item) {
    const auto* t = Items();
    return t ? t->UsesMaxOf(item) : 0;
}

std::string ItemName(uint16_t item) {
    const auto* t = Items();
    return t ? t->NameOf(item) : std::string();
}

int32_t OwnStallId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

uint16_t KindColour(uint8_t kind) {
    const uint16_t c = StallKindColour(kind);
    // Turns the 0 of an unknown kind into an error; callers run this before they put the stall on
    // the map, so a bad kind leaves no half-made stall.
    if (c == 0) throw RangeError("stall message: stall kind outside 1..10");
    return c;
}

TDask_ItemNpcManager& StallObjects() {
    TDask_ItemNpcManager* objects = find<TDask_ItemNpcManager>();
    // Made on demand, so a stall message can be applied before anything else has created the
    // manager.
    if (!objects) objects = &make<TDask_ItemNpcManager>();
    objects->LoadPictures(TDask_ItemNpcManager::StallGroup);
    return *objects;
}

// ---- the sub-codes both stalls share (street numbering) ----

RoleStallStock& Stock() { return NeedForMessage<RoleStallStock>(); }

void StockList(StallReader& in) {
    RoleStallStock& stock = Stock();
    // An entry takes seven bytes, three 16-bit fields and one byte that is skipped. Fifteen bytes
    // give two entries, and the odd byte left over is ignored.
    while (in.Remaining() >= 7) {
        StallEntry e;
        e.item = in.U16();
        e.value = in.U16();
        e.count = in.U16();
        in.U8();
        CheckStallItem(e.item);
        // The list carries no uses, so the entry gets the item's maximum from the table, or 0
        // without a table.
        e.uses = UsesMax(e.item);
        stock.AddStallItem(e);
    }
}

StallEntry ReadMoved(StallReader& in) {
    StallEntry e;
    e.item = in.U16();
    e.value = in.U16();
    // Here the uses are sent and stand before the count, unlike in the stock list, so the two
    // layouts cannot share a reader.
    e.uses = in.U8();
    e.count = in.U16();
    CheckStallItem(e.item);
    return e;
}

void PutIntoStall(StallReader& in) {
    const StallEntry e = ReadMoved(in);
    // Looked up before anything moves, so if this lookup ends the message, stock and bag are both
    // untouched.
    Tzor_Role& role = NeedForMessage<Tzor_Role>();
    Stock().AddStallItem(e);
    role.RemoveItems(e.item, e.value, e.count, 0, e.uses);
    StallSay("已将"_gbk + std::to_string(e.count) + "个"_gbk + ItemName(e.item) + "放入随身摊"_gbk);
}

void TakeBack(StallReader& in) {
    const StallEntry e = ReadMoved(in);
    Tzor_Role& role = NeedForMessage<Tzor_Role>();
    for (int32_t i = 0; i < e.count; ++i)
        if (role.AddItem(e.item, e.value, 0, e.uses) < 0) break;  // a full bag takes no more
    StallSay("已将"_gbk + std::to_string(e.count) + "个"_gbk + ItemName(e.item) + "放入身上"_gbk);
    Stock().TakeStallItems(e.item, e.value, 1, e.count, e.uses);
}

// The window types are parameters, so both stalls share the same steps; a window that does not
// exist is skipped.
template <class InOut, class Price> void RefreshPriceWindows(uint16_t item, uint16_t value) {
    if (auto* w = find<InOut>()) w->RefreshItemPrice(item, value);
    if (auto* w = find<Price>()) w->RefreshItemPrice(item, value);
}

// Each stall answers from its own list of waiting price requests.
void PriceAnswer(StallReader& in, StallSet set) {
    const uint16_t item = in.U16(), value = in.U16();
    const uint8_t result = in.U8();
    // An unknown result leaves before the waiting price is touched, so that request keeps waiting.
    if (result != 1 && result != 2) return;
    RoleStallStock& role = Stock();
    if (result == 1) {
        StallSay("变更价格成功"_gbk);
        // Must come before the refresh, so that the windows are told once the new price is in
        // place, and before the drop below, which discards the waiting record this call needs.
        role.ApplyPendingStallPrice(set, item, value);
        if (set == StallSet::Street) RefreshPriceWindows<TB_StallInOutItemForm, TB_SetItemPriceForm>(item, value);
        else RefreshPriceWindows<TK_StallInOutItemForm, TK_SetItemPriceForm>(item, value);
    } else {
        StallSay("变更价格失败"_gbk);
    }
    // The portable stall answers its queue oldest first; the street stall keeps the pair's one waiting
    // price until the next request replaces it, so that a refused earlier request cannot take the record
    // of a later one.
    if (set == StallSet::Portable) role.DropPendingStallPrice(set, item, value);
}

void ShoutAnswer(StallReader& in) {
    // The line number goes into the notice text alone; the stored lines are changed by
    // OwnShoutLines.
    const uint8_t line = in.U8(), result = in.U8();
    std::string text = "设定第"_gbk + std::to_string(line) + "句对话"_gbk;
    if (result == 1) text += "成功"_gbk;
    else if (result == 2) text += "失败"_gbk;
    StallSay(text);
}

std::vector<StallShownGood> ReadShownGoods(StallReader& in, uint8_t count) {
    std::vector<StallShownGood> goods;
    for (uint8_t i = 0; i < count; ++i) {
        StallShownGood g;
        g.position = in.U8();
        g.item = in.U16();
        goods.push_back(g);
    }
    return goods;
}

// More than five lines end the message before anything of the record is applied.
std::vector<std::string> ReadLines(StallReader& in, size_t keep) {
    const uint8_t count = in.U8();
    if (count > MostLines) throw RangeError("stall message: more than five lines");
    std::vector<std::string> lines;
    // The full text is consumed whatever its length and shortened afterwards, so a long line does
    // not shift the reads that follow.
    for (uint8_t i = 0; i < count; ++i) lines.push_back(CutGbkWhole(in.Text8(), keep));
    return lines;
}

void StreetStallsOnMap(StallReader& in) {
    while (in.Remaining() > 9) {
        const int32_t owner = in.NonNegative("owner id");
        const uint8_t kind = in.U8();
        in.U8();
        const uint8_t c = in.U8();
        const std::vector<StallShownGood> goods = ReadShownGoods(in, c);
        const std::vector<std::string> lines = ReadLines(in, ShoutBytes);
        const uint16_t colour = KindColour(kind);
        auto* men = find<Tzor_ManManager>();
        const Tzor_Man* man = men ? men->FindMan(owner) : nullptr;
        // The whole record has been read by now, so skipping an owner who is not on the map leaves
        // the reader at the start of the next one. The stall's position comes from the owner, so
        // none can be placed without him.
        if (!man) continue;
        TDask_ItemNpcManager& objects = StallObjects();
        objects.AddStreetStall(owner, man->GetX(), man->GetY(), kind, 0, goods);
        TDask_ItemNpcManager::StallSign& sign = objects.signs[owner];
        sign.x = man->GetX();
        sign.y = man->GetY();
        sign.labelColour = colour;
        sign.lineCount = static_cast<uint8_t>(lines.size());
        if (lines.empty()) continue;
        // Emptied first, so a sign that goes from four lines to two keeps nothing of the old third
        // and fourth. ReadLines limits the index to 4.
        sign.lines = {};
        for (size_t i = 0; i < lines.size(); ++i) sign.lines[i] = lines[i];
    }
}

void PortableStallsOnMap(StallReader& in) {
    while (in.Remaining() > 9) {
        const int32_t owner = in.NonNegative("owner id");
        // The position is sent with the record, so a portable stall is placed even when its owner
        // is not on the map.
        const int32_t x = in.NonNegative("x"), y = in.NonNegative("y");
        const uint8_t kind = in.U8(), flag = in.U8(), c = in.U8();
        const std::vector<StallShownGood> goods = ReadShownGoods(in, c);
        const std::vector<std::string> lines = ReadLines(in, TDask_ItemNpcManager::LineBytes);
        const std::string title(in.Text8());
        const uint16_t colour = KindColour(kind);
        TDask_ItemNpcManager& objects = StallObjects();
        // These fields belong to the manager, not to one stall: after a message with several
        // stalls they hold the values of the last. They are filled before AddPortableStall, which
        // is passed neither text nor colour.
        objects.stallLabelColour = colour;
        objects.lineCount = static_cast<uint8_t>(lines.size());
        if (!lines.empty()) {
            objects.lines = {};
            for (size_t i = 0; i < lines.size(); ++i) objects.lines[i] = lines[i];
        }
        objects.title = title;
        objects.AddPortableStall(owner, x, y, kind, flag, goods);
        // The owner's sign over the portable stall shows the same lines.
        TDask_ItemNpcManager::StallSign& sign = objects.signs[owner];
        sign.x = x;
        sign.y = y;
        sign.labelColour = colour;
        sign.lineCount = static_cast<uint8_t>(lines.size());
        sign.lines = {};
        for (size_t i = 0; i < lines.size(); ++i) sign.lines[i] = CutGbkWhole(lines[i], ShoutBytes);
        // Seeing the player's own stall in the list is what marks the panel as open here; sub-code
        // 56 does the same directly.
        if (owner == OwnStallId())
            if (auto* own = find<RoleStallStock>()) own->portable.open = 1;
    }
}

void StallsClosed(StallReader& in, StallSet set) {
    // The body is a bare list of four-byte ids, so one to three bytes left at the end throw
    // instead of being ignored.
    while (in.Remaining() > 0) {
        const int32_t owner = in.NonNegative("owner id");
        if (auto* objects = find<TDask_ItemNpcManager>()) {
            objects->RemoveStall(owner);
        } else if (set == StallSet::Portable && owner == OwnStallId()) {
            if (auto* own = find<RoleStallStock>()) own->portable.open = 0;
        }
    }
}

void Offer(StallReader& in, StallSet set) {
    // Five 16-bit fields and the 32-bit money make 14 bytes. A shorter body is dropped quietly
    // here rather than raising a range error.
    if (in.Remaining() < 14) return;
    StallEntry e;
    e.item = in.U16();
    e.value = in.U16();
    e.count = in.U16();
    e.barterItem = in.U16();
    e.barterCount = in.U16();
    e.money = in.I32();
    CheckStallItem(e.item);
    e.uses = UsesMax(e.item);
    if (!find<Tzor_MenuHandler>()) return;  // no window manager to open the buyer window with
    if (set == StallSet::Street) TB_StallTradeForm::Open().ShowOffer(e);
    else TK_StallTradeForm::Open().ShowOffer(e);
}

void TradeResult(StallReader& in) {
    const uint8_t result = in.U8();
    const uint16_t item = in.U16(), value = in.U16(), count = in.U16();
    CheckStallItem(item);
    const uint8_t uses = UsesMax(item);
    // Result 1 is the seller's side, where goods leave the stall stock; result 2 is the buyer's,
    // where they enter the bag.
    if (result == 1) {
        RoleStallStock& stock = Stock();
        const int32_t at = stock.FindStallItem(item, value);
        if (count == 0 || at < 0) return;
        // Copied, not referenced: taking the goods may change or remove the entry, and its barter
        // terms are still needed afterwards.
        const StallEntry sold = stock.stock[static_cast<size_t>(at)];
        stock.TakeStallItems(item, value, 0, count, uses);
        if (sold.barterItem == 0 || sold.barterCount == 0) return;
        CheckStallItem(sold.barterItem);
        // The barter goods received go into the stall stock, not the bag. Selling 3 pieces at 5
        // barter items each adds 15.
        StallEntry goods;
        goods.item = sold.barterItem;
        goods.uses = UsesMax(sold.barterItem);
        // Computed wide: the stock caps it at 1000 of one kind.
        stock.AddStallItem(goods, static_cast<int64_t>(count) * sold.barterCount);
    } else if (result == 2) {
        // For the buyer a count of 0 means that the purchase failed.
        if (count == 0) return StallSay("购买失败"_gbk);
        Tzor_Role& role = NeedForMessage<Tzor_Role>();
        for (int32_t i = 0; i < count; ++i)
            if (role.AddItem(item, value, 0, uses) < 0) break;
        StallSay("购买"_gbk + std::to_string(count) + "个"_gbk + ItemName(item) + "成功"_gbk);
    }
}

void GoodTaken(StallReader& in) {
    const int32_t owner = in.NonNegative("owner id");
    const uint8_t position = in.U8();
    if (auto* ground = find<Tzor_GdItemManager>()) ground->RemoveItem(owner, position);
}

void OwnShoutLines(StallReader& in) {
    RoleStallStock& stock = Stock();
    uint8_t records = 0;
    while (in.Remaining() > 2) {
        const uint8_t slot = in.U8();
        // Slots count from 1, so slot 1 fills shoutLines[0]; without this test slot 0 would index
        // far outside the array.
        if (slot < 1 || slot > RoleStallStock::ShoutLines) throw RangeError("stall message: shout slot outside 1..5");
        stock.shoutLines[slot - 1u] = CutGbkWhole(in.Text8(), RoleStallStock::ShoutLineBytes);
        ++records;
    }
    // Set after the loop to the number of records read, so a message that throws leaves the old
    // count. Slots it does not mention keep their text.
    stock.shoutLineCount = records;
}

void StockPrices(StallReader& in) {
    RoleStallStock& stock = Stock();
    // Four 16-bit fields and the 32-bit money make 12 bytes. Count and uses keep their defaults,
    // since the message carries just the item, its value and its price.
    while (in.Remaining() >= 12) {
        StallEntry e;
        e.item = in.U16();
        e.value = in.U16();
        e.barterItem = in.U16();
        e.barterCount = in.U16();
        e.money = in.I32();
        stock.SetStallItemPrice(e);
    }
}

// Whole seconds of a day count; a count that is not a finite non-negative number ends the message.
int32_t DaySeconds(double days) {
    // NaN would pass the test for a negative number, because comparisons with it are false, so
    // isfinite is needed as well.
    if (!std::isfinite(days) || days < 0) throw RangeError("stall message: day count not a finite non-negative number");
    const double seconds = std::trunc(days * SecondsPerDay);
    constexpr double Most = std::numeric_limits<int32_t>::max();
    // Converting a double outside the int32_t range is undefined, so large values are capped
    // first. 1.5 days give 129600 seconds, 24855 days still fit, and 24856 days give the maximum.
    return seconds >= Most ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(seconds);
}

// The sub-codes both sets share, numbered as the street stall's (21..32).
void SharedStallCode(uint8_t code, StallReader& in, StallSet set) {
    switch (code) {
        case 21: return StockList(in);
        case 22: return PutIntoStall(in);
        case 23: return TakeBack(in);
        case 24: return PriceAnswer(in, set);
        case 25: return ShoutAnswer(in);
        case 26: return set == StallSet::Street ? StreetStallsOnMap(in) : PortableStallsOnMap(in);
        case 27: return StallsClosed(in, set);
        case 28: return Offer(in, set);
        case 29: return TradeResult(in);
        case 30: return GoodTaken(in);
        case 31: return OwnShoutLines(in);
        case 32: return StockPrices(in);
        default: return;
    }
}

}  // namespace

uint16_t StallKindColour(uint8_t kind) {
    return kind >= 1 && kind <= StallKindColours.size() ? StallKindColours[kind - 1u] : 0;
}

void HandleStreetStallMessage(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    // Needs a body of at least one byte: on an empty view substr(1) throws std::out_of_range.
    StallReader in(std::string_view(body).substr(1));
    if (sub >= 21 && sub <= 32) return SharedStallCode(sub, in, StallSet::Street);
    if (sub != 33) return;
    const uint16_t level = in.U16();
    const int32_t value = in.NonNegative("stall value");
    // Both fields are read and checked before the stock is fetched, so a bad message changes
    // neither level nor value.
    RoleStallStock& stock = Stock();
    stock.level = level;
    stock.levelValue = value;
}

void HandlePortableStallMessage(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    StallReader in(std::string_view(body).substr(1));
    // Subtracting 20 maps 41 to 21 and 52 to 32, the street numbering the dispatcher expects.
    if (sub >= 41 && sub <= 52) return SharedStallCode(static_cast<uint8_t>(sub - 20), in, StallSet::Portable);
    // Unknown codes leave before the stock is requested, so they need no stall stock to exist.
    if (sub < 53 || sub > 58) return;
    PortableStallPanel& panel = Stock().portable;
    switch (sub) {
        case 53: panel.money = in.NonNegative("money"); return;
        case 54:
            panel.secondsLeft = DaySeconds(in.Double());
            // The tick is stored beside the seconds because the count itself is not lowered here;
            // the time left has to be reckoned from both.
            panel.secondsTick = FrameTick;
            // The state becomes 1 when the bag holds the rental item; otherwise it stays as it
            // was.
            if (NeedForMessage<Tzor_Role>().CountItemSlots(RentalItem) > 0) panel.state = 1;
            return;
        case 55:
            panel.secondSecondsLeft = DaySeconds(in.Double());
            panel.secondSecondsTick = FrameTick;
            panel.secondState = 2;
            return;
        case 56: panel.open = 1; return;
        case 57:
            panel.state = in.U8();
            // State 2 restarts the reckoning from now with the seconds already stored; other
            // states leave the tick alone.
            if (panel.state == 2) panel.secondsTick = FrameTick;
            return;
        case 58: panel.secondState = 1; return;
        default: return;
    }
}
