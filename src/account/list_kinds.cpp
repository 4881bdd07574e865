/*
 * Maps a kind and sub-kind to a table row that describes a list window: its look, any fixed lines,
 * a reader, a handler installer and a step after showing. A reader turns a message body, or data
 * from TheListFillSources, into lines of the form; some also push values1 and lineStrings, which
 * carry data that the line text does not hold. A reader returns false when a body is too short to
 * show anything. The installers bind the form's events to the list actions, and the last step
 * arranges the buttons those events belong to. A null function in a row means the kind does
 * without that step.
 */
#include "account/list_kinds.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <map>
#include <tuple>

#include "account/dask_form.h"
#include "account/feature_choice_child.h"
#include "account/list_actions.h"
#include "account/list_fills.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/zor_items.h"
#include "world/zor_man.h"

namespace {

// ---- entry readers: each stops at the end of the body and drops an entry cut short ----

std::string LkItemName(uint16_t item) {
    // Without an item table the name is empty, so a line that uses it still appears, only with a
    // blank name column.
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

// Null covers both a missing player manager and an unknown name, so callers need just one test.
const Tzor_Player* LkPlayerNamed(std::string_view name) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return nullptr;
    const int32_t at = players->IndexOfName(name);
    return at < 0 ? nullptr : players->GetPlayer(at);
}

// The same lookup by id, with null for a missing manager or an unknown id.
const Tzor_Player* LkPlayerWithId(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return nullptr;
    const int32_t at = players->IndexOfId(id);
    return at < 0 ? nullptr : players->GetPlayer(at);
}

// name[17]: a length byte 0..16, then 16 bytes of which the first length count.
std::string_view LkName17(bytes::Cursor& in) {
    const uint8_t length = in.U8();
    const std::string_view field = in.Bytes(16);
    // The length is capped at 16, so a length byte of 200 yields 16 characters at most. The cursor
    // has moved past the length byte and the whole field whatever the length says, which keeps the
    // fields after the name aligned.
    return field.substr(0, std::min<size_t>(length, 16));
}

bool LkBounties(TDask_Form& list, std::string_view data) {
    bytes::Cursor in(data);
    while (!in.AtEnd()) {
        const std::string_view name = in.Text8();
        const int32_t bounty = in.I32();
        // One check after the last read covers both fields: a name whose four bounty bytes are
        // missing is not shown.
        if (in.Overrun()) break;
        list.AddLine(PadRight(name, 16) + "  " + PadLeft(std::to_string(bounty), 9));
    }
    return true;
}

bool LkGameMasters(TDask_Form& list, std::string_view data) {
    bytes::Cursor in(data);
    while (!in.AtEnd()) {
        const std::string_view name = in.Text8();
        if (in.Overrun()) break;
        const Tzor_Player* p = LkPlayerNamed(name);
        // A name gets a line only if the player manager knows it and its id lies in 100..300, both
        // ends included; ids 99 and 301 are skipped.
        if (p && p->id >= 100 && p->id <= 300) list.AddLine(std::string(name));
    }
    return true;
}

// Shows each complete name as it comes, with no lookup, so names unknown to the player manager
// appear too.
bool LkNames(TDask_Form& list, std::string_view data) {
    bytes::Cursor in(data);
    while (!in.AtEnd()) {
        const std::string_view name = in.Text8();
        if (in.Overrun()) break;
        list.AddLine(std::string(name));
    }
    return true;
}

bool LkShipEquipment(TDask_Form& list, std::string_view data) {
    // The shortest usable body is a kind byte and a name's length byte. This test and the overrun
    // test below come before the title or the scroll bar is touched, so a refused body leaves the
    // form as it was.
    if (data.size() < 2) return false;
    bytes::Cursor in(data);
    const uint8_t kind = in.U8();
    const std::string_view name = in.Text8();
    if (in.Overrun()) return false;
    const ListFillSources& s = TheListFillSources();
    list.title = PadRight(s.shipKindName ? s.shipKindName(kind) : std::string(), 14) + std::string(name);
    // The new top and height are worked out from the bar's current ones, so running this twice on
    // the same bar would shift and shorten it twice.
    list.scrollBar->SetBounds(list.left - 53, list.top + list.scrollBar->top + 25, list.scrollBar->width,
                              list.scrollBar->height - 40);
    while (!in.AtEnd()) {
        // An equipment record takes three bytes: one that is passed over, the code and the
        // durability.
        in.Skip(1);
        const uint8_t code = in.U8();
        const uint8_t durability = in.U8();
        if (in.Overrun()) break;
        const std::string equipment = s.shipEquipmentName ? s.shipEquipmentName(code) : std::string();
        list.AddLine(PadRight(equipment, 25) + PadLeft(std::to_string(durability), 4));
    }
    return true;
}

// Sect members of message 185; apprentices only shows the entries of apprentices.
bool LkSectMembers(TDask_Form& list, std::string_view data, bool apprenticesOnly) {
    bytes::Cursor in(data);
    while (!in.AtEnd()) {
        const int32_t id = in.I32();
        const std::string_view master = in.Text8();
        const uint8_t full = in.U8();
        if (in.Overrun()) break;
        const Tzor_Player* p = LkPlayerWithId(id);
        // Entries whose id the player manager does not know are dropped, because the name and
        // title shown come from the player record. Line numbers therefore count shown entries, not
        // entries of the message.
        if (!p || (apprenticesOnly && full != 0)) continue;
        std::string line = PadRight(p->GetName(), 20) + PadRight(master, 20) + p->sectTitle;
        // A zero flag means apprentice. The full list marks those entries, while the apprentice
        // list holds nothing else and needs no mark.
        if (!apprenticesOnly && full == 0) line += "(见习生)"_gbk;
        list.AddLine(line);
        if (apprenticesOnly) list.values1.push_back(id);
    }
    return true;
}

// Both wrappers give LkSectMembers the two-argument reader shape that the table rows need.
bool LkMembers(TDask_Form& list, std::string_view data) { return LkSectMembers(list, data, false); }
bool LkApprentices(TDask_Form& list, std::string_view data) { return LkSectMembers(list, data, true); }

bool LkSectRoster(TDask_Form& list, std::string_view data) {
    bytes::Cursor in(data);
    in.Skip(2);
    // The entry number starts at 1 and grows with each record. Since a complete record adds
    // exactly one line, it equals the line number.
    for (int32_t entry = 1; !in.AtEnd(); ++entry) {
        const std::string_view name = LkName17(in);
        const uint8_t titleLength = in.U8();
        const std::string_view titleField = in.Bytes(8);
        const uint8_t full = in.U8();
        if (in.Overrun()) break;
        // The title is cut by its own length byte, capped at the 8 bytes of its field, just as
        // names are capped at 16.
        std::string line = PadRight(name, 18) + std::string(titleField.substr(0, std::min<size_t>(titleLength, 8)));
        if (full == 0) line += "(※)"_gbk;
        list.AddLine(line);
        // Here values1 is not parallel to the lines: it lists the numbers of those entries the
        // player manager knows. With three entries of which the first and third are known it holds
        // 1 and 3.
        if (LkPlayerNamed(name)) list.values1.push_back(entry);
    }
    return true;
}

// The sect store: records sorted by item, value, uses and count, equal records once.
bool LkSectStore(TDask_Form& list, std::string_view data) {
    bytes::Cursor in(data);
    const uint16_t count = in.U16();
    std::vector<std::tuple<uint16_t, uint16_t, uint8_t, uint16_t>> records;
    // A record is 2 + 2 + 1 + 2 = 7 bytes. Both the announced count and the bytes left limit the
    // loop, so a count of 3 with 14 bytes left yields two records.
    for (uint32_t i = 0; i < count && in.Remaining() >= 7; ++i) {
        const uint16_t item = in.U16(), value = in.U16();
        const uint8_t uses = in.U8();
        // The amount is the only read inside the call. The other fields are read in statements
        // before it, since the order in which call arguments are evaluated is not fixed.
        records.emplace_back(item, value, uses, in.U16());
    }
    // Sorting must come first because std::unique removes only neighbours that are equal. Records
    // that differ just in their amount are not equal and stay as separate lines.
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    for (const auto& [item, value, uses, amount] : records) {
        list.AddLine(PadRight(LkItemName(item), 20) + "X " + std::to_string(amount));
        // The line's item is kept as text: item 57001 with value 0 and uses 3 becomes "57001@0@3".
        // The amount goes to values1 at the same index, so the two must be pushed together.
        list.lineStrings.push_back(std::to_string(item) + "@" + std::to_string(value) + "@" + std::to_string(uses));
        list.values1.push_back(amount);
    }
    TDask_ScrollBar& bar = *list.scrollBar;
    // The bar's height follows the window's: a window 368 high gives a bar of 368 - 87 = 281.
    bar.SetBounds(361, bar.upButton->top, 15, list.height - 87);
    list.PlaceUpButton(362, 0, 0, 0, {});
    list.PlaceThumb(362, 0, 0, 0, {});
    list.PlaceDownButton(362, 313, 0, 0, {});
    list.ShiftScrollButtons(-2, -28);
    return true;
}

bool LkPardons(TDask_Form& list, std::string_view data) {
    // Pointers to the converted strings are kept, which avoids copying them and relies on the _gbk
    // literals yielding strings that outlive this call.
    static const std::string* const kinds[3] = {&"關監獄"_gbk, &"无法学习武功"_gbk, &"无法使用门频"_gbk};
    bytes::Cursor in(data);
    in.Skip(2);
    std::string punishment;  // an unknown kind repeats the previous entry's
    while (!in.AtEnd()) {
        const int32_t id = in.I32();
        const std::string_view name = LkName17(in);
        const uint8_t kind = in.U8();
        const uint8_t minutes = in.U8();
        if (in.Overrun()) break;
        // Kinds count from 1 and the array from 0, so kind 2 reads kinds[1]. If the very first
        // entry has an unknown kind, its punishment column stays blank.
        if (kind >= 1 && kind <= 3) punishment = *kinds[kind - 1];
        list.AddLine(PadRight(name, 20) + PadRight(punishment, 20) + PadRight(std::to_string(minutes), 4) + "分"_gbk);
        list.values1.push_back(id);
    }
    return true;
}

bool LkWarnings(TDask_Form& list, std::string_view data) {
    bytes::Cursor in(data);
    // Read once from the head of the body and used in every line as the number after the slash.
    const uint16_t elders = in.U16();
    in.Skip(2);
    while (!in.AtEnd()) {
        const int32_t id = in.I32();
        const std::string_view name = LkName17(in);
        const uint8_t letters = in.U8();
        const uint16_t votes = in.U16();
        const uint8_t mayVote = in.U8();
        if (in.Overrun()) break;
        // The last column sets the entry's votes against the shared head count: 3 votes with a
        // count of 12 end the line in "3/12".
        list.AddLine(PadRight(name, 20) + std::string(7, ' ') + PadRight(std::to_string(letters), 13) +
                     PadLeft(std::to_string(votes), 6) + "/" + std::to_string(elders));
        // An id and a "1" or "0" flag are pushed for each line, so values1 and lineStrings share
        // the line's index. Any nonzero flag byte becomes "1".
        list.values1.push_back(id);
        list.lineStrings.push_back(mayVote ? "1" : "0");
    }
    return true;
}

bool LkPunishments(TDask_Form& list, std::string_view data) {
    static const std::string* const names[5] = {&"PK 值"_gbk, &"同门相残"_gbk, &"不准吃荤"_gbk, &"杀气"_gbk,
                                                &"善恶值"_gbk};
    bytes::Cursor in(data);
    in.Skip(2);
    while (!in.AtEnd()) {
        // The four bytes before the name are passed over and not kept, so this list has no
        // per-line values.
        in.Skip(4);
        const std::string_view name = LkName17(in);
        const uint8_t bits = in.U8();
        if (in.Overrun()) break;
        std::string line = PadRight(name, 18);
        bool first = true;
        for (int b = 0; b < 5; ++b) {
            // Bit b selects names[b]: a value of 9 has bits 0 and 3 set and shows names[0] and
            // names[3] with a comma between. Bits 5 to 7 are ignored, and a value of 0 leaves just
            // the padded name.
            if (!(bits & (1 << b))) continue;
            if (!first) line += ",";
            line += *names[b];
            first = false;
        }
        list.AddLine(line);
    }
    // The bar is placed from the window's size: for a window of 500 by 379 it stands at x 475 and
    // is 379 - 110 = 269 high.
    list.scrollBar->SetBounds(list.width - 25, 70, list.scrollBar->width, list.height - 110);
    return true;
}

// "yyyy/m/d , hh:mm:ss" of a day count since 30 December 1899 with the time as the fraction.
std::string LkDateText(double days) {
    // The test is written as a negated range so that NaN, which fails every comparison, also gives
    // an empty text. It must precede the cast, since converting a double that does not fit an
    // integer is undefined.
    if (!(days > -657434.0 && days < 2958466.0)) return {};  // outside years 100..9999
    // Adding or subtracting a half before the truncating cast rounds to the nearest second. For
    // 25569.5 this gives 2209204800 seconds, which split into day 25569 and 43200 seconds:
    // "1970/1/1 , 12:00:00".
    const int64_t seconds = static_cast<int64_t>(days * 86400.0 + (days >= 0 ? 0.5 : -0.5));
    int64_t day = seconds / 86400, rest = seconds % 86400;
    // Integer division truncates toward zero, so a time before day 0 can leave a negative
    // remainder. Borrowing a day brings it back to 0..86399, the range the clock fields need.
    if (rest < 0) rest += 86400, --day;
    // Day 25569 is 1 January 1970.
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day - 25569}}};
    const auto y = static_cast<long long>(static_cast<int>(date.year()));
    const auto m = static_cast<long long>(static_cast<unsigned>(date.month()));
    const auto d = static_cast<long long>(static_cast<unsigned>(date.day()));
    char text[64];
    // The arguments are widened to long long to match %lld on every platform.
    std::snprintf(text, sizeof text, "%lld/%lld/%lld , %02lld:%02lld:%02lld", y, m, d, static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return text;
}

bool LkPregnancy(TDask_Form& list, std::string_view data) {
    bytes::Cursor in(data);
    // The declarators are evaluated left to right, so the first eight bytes are the start and the
    // next eight the birth.
    const uint64_t startBits = in.U64(), birthBits = in.U64();
    if (in.Overrun()) return false;
    double start = 0, birth = 0;
    // Copying the bytes reinterprets the 64 bits as a double without breaking the aliasing rules;
    // a plain cast would convert the number instead.
    std::memcpy(&start, &startBits, sizeof start);
    std::memcpy(&birth, &birthBits, sizeof birth);
    // A date that LkDateText refuses leaves its label with nothing after it; the reader still
    // succeeds.
    list.AddLine("怀孕开始的时间_"_gbk + LkDateText(start));
    list.AddLine("");
    list.AddLine("预产期_"_gbk + LkDateText(birth));
    return true;
}

// The friends on line: every name of the friends list, marked when the directory knows it.
bool LkFriends(TDask_Form& list, std::string_view) {
    const ListFillSources& s = TheListFillSources();
    // The names come from the fill sources, not from the message body. With no source set the list
    // opens empty, which does not count as a failure.
    if (!s.friendNames) return true;
    for (const std::string& name : s.friendNames()) {
        std::string line = PadRight(name, 16);
        if (LkPlayerNamed(name)) line += " " + "上线中"_gbk;
        list.AddLine(line);
    }
    return true;
}

// The body is unused, as FillMedicineLines supplies the lines. The scroll bar gets the same layout
// as in LkSectStore, whose window has the same size and background.
bool LkMedicine(TDask_Form& list, std::string_view) {
    FillMedicineLines(list);
    TDask_ScrollBar& bar = *list.scrollBar;
    bar.SetBounds(361, bar.upButton->top, 15, list.height - 87);
    list.PlaceUpButton(362, 0, 0, 0, {});
    list.PlaceThumb(362, 0, 0, 0, {});
    list.PlaceDownButton(362, 313, 0, 0, {});
    list.ShiftScrollButtons(-2, -28);
    return true;
}

bool LkSectItemChoice(TDask_Form& list, std::string_view) {
    list.AddLine("1.存入门派物品"_gbk);
    // The second line offers withdrawal to the sect master or an officer of rank 4 and viewing to
    // others. LkOnSectStore makes the same test before it installs the withdrawal clicks, so the
    // two conditions must change together.
    list.AddLine(IsOwnSectMaster() || IsOwnSectOfficer(4) ? "2.提领门派物品"_gbk : "2.查看门派物品"_gbk);
    return true;
}

bool LkChildShop(TDask_Form& list, std::string_view) {
    const ListFillSources& s = TheListFillSources();
    // Without this source no goods are listed, yet the two totals below are still set.
    if (s.childShopItems) {
        const auto* table = find<Tzor_ItemTable>();
        for (uint16_t item : s.childShopItems()) {
            // Each item starts with a bought quantity of 0 in the last column.
            list.AddLine(PadRight(LkItemName(item), 20) + std::string(9, ' ') + "0");
            list.values1.push_back(item);
            // The same item@value@uses form as in the sect store, with value 0 and the item's
            // maximum uses, or 0 uses when there is no item table.
            list.lineStrings.push_back(std::to_string(item) + "@0@" +
                                       std::to_string(table ? table->UsesMaxOf(item) : 0));
        }
    }
    list.userValue1 = s.childTotalItemWeight ? s.childTotalItemWeight() : 0;
    list.userValue2 = s.childUsedSlots ? s.childUsedSlots() : 0;
    return true;
}

// Children to take home: "@#@" flag "@#@" id "@#@" name, repeated.
bool LkChildren(TDask_Form& list, std::string_view data) {
    constexpr std::string_view Sep = "@#@";
    // The first three bytes, the leading separator, are dropped without being compared. A shorter
    // body leaves nothing to read, and the list stays empty.
    std::string_view rest = data.size() >= 3 ? data.substr(3) : std::string_view();
    // Each piece but a line's last must end in a separator: a cut entry is not shown.
    auto take = [&rest, Sep](bool& separated) {
        const size_t at = rest.find(Sep);
        separated = at != std::string_view::npos;
        // When no separator is left, at is npos and substr returns everything that remains; rest
        // then becomes empty, which ends the loop.
        const std::string_view piece = rest.substr(0, at);
        rest = separated ? rest.substr(at + Sep.size()) : std::string_view();
        return piece;
    };
    while (!rest.empty()) {
        bool flagEnds = false, idEnds = false, nameEnds = false;
        const std::string_view flag = take(flagEnds);
        const std::string_view id = flagEnds ? take(idEnds) : std::string_view();
        // Leaving before anything is pushed keeps lineStrings, values1 and the lines the same
        // length. The name may end with the body: "@#@1@#@42@#@A" gives one line "A" with flag "1"
        // and id 42.
        if (!idEnds) break;
        const std::string_view name = take(nameEnds);
        // strtol needs a terminated string, which a view into the body is not, hence the copy.
        // Text that does not start with a number reads as 0.
        const long flagValue = std::strtol(std::string(flag).c_str(), nullptr, 10);
        list.lineStrings.push_back(std::to_string(static_cast<uint16_t>(flagValue)));
        list.values1.push_back(static_cast<int32_t>(std::strtol(std::string(id).c_str(), nullptr, 10)));
        list.AddLine(std::string(name));
    }
    return true;
}

// The card number and password of the top-up choice; kept per line and wiped after use.
bool LkCardTopUp(TDask_Form& list, std::string_view data) {
    const size_t at = data.find("@#@");
    // Two strings are stored although one line is shown: index 0 is the part before the separator
    // and index 1 the part after it. Without a separator the whole body goes to index 0 and index
    // 1 is empty.
    list.lineStrings.push_back(std::string(data.substr(0, at)));
    list.lineStrings.push_back(at == std::string_view::npos ? std::string() : std::string(data.substr(at + 3)));
    list.AddLine("1.『储值点数』"_gbk);
    return true;
}

// ---- handler sets ----
void LkOnChatPlayer(TDask_Form& l) { l.onClick = [&l](int32_t n) { ChatWithListedPlayer(l, n); }; }
// Here and in the installers below, the lambda keeps a reference to the form that stores it, so
// the form must stay at its address while the handlers are set.
void LkOnChatMember(TDask_Form& l) { l.onClick = [&l](int32_t n) { ChatWithListedMember(l, n); }; }
void LkOnShipEquipment(TDask_Form& l) {
    // This list acts through OK and Cancel, not through its lines. LkShipButtons makes both
    // buttons visible.
    l.onOK = [&l] { BuyShownShip(l); };
    l.onCancel = [&l] { BackToShipyard(l); };
}
void LkOnApprentices(TDask_Form& l) { l.onClick = [&l](int32_t n) { AskExpelApprentice(l, n); }; }
void LkOnRoster(TDask_Form& l) {
    l.onClick = [&l](int32_t n) { ChatWithListedMember(l, n); };
    l.onHover = [&l](int32_t i) { DrawOnlineMark(l, i); };
}
void LkOnSectStore(TDask_Form& l) {
    // Others get no click handlers at all, so for them the store is a list to look at; the item
    // tip on hover is installed for everyone.
    if (IsOwnSectMaster() || IsOwnSectOfficer(4)) {
        l.onClick = [&l](int32_t n) { TakeOneStoreItem(l, n); };
        l.onRightClick = [&l](int32_t n) { AskStoreItemCount(l, n); };
    }
    l.onHover = [&l](int32_t i) { ShowLineItemTip(l, i); };
}
void LkOnPardons(TDask_Form& l) { l.onClick = [&l](int32_t n) { AskPardon(l, n); }; }
void LkOnWarnings(TDask_Form& l) { l.onClick = [&l](int32_t n) { AskExpelVote(l, n); }; }
void LkOnPunishments(TDask_Form& l) {
    l.onOK = [&l] { ConfirmPunishments(l); };
    l.onCancel = [&l] { l.Close(); };
}
void LkOnDeathNotices(TDask_Form& l) { l.onClick = [&l](int32_t n) { ShowDeathNotices(l, n); }; }
void LkOnMedicineMenu(TDask_Form& l) { l.onClick = [&l](int32_t n) { MedicineBoxMenu(l, n); }; }
// A left click takes one and a right click asks for an amount. The table row turns closing on
// click off for both, so the list can stay open for several withdrawals.
void LkOnMedicine(TDask_Form& l) {
    l.onClick = [&l](int32_t n) { WithdrawOneMedicine(l, n); };
    l.onRightClick = [&l](int32_t n) { AskWithdrawAmount(l, n); };
    l.onHover = [&l](int32_t i) { ShowMedicineTip(l, i); };
}
void LkOnShipTrade(TDask_Form& l) { l.onClick = [&l](int32_t n) { ChooseShipTrade(l, n); }; }
void LkOnSectItems(TDask_Form& l) { l.onClick = [&l](int32_t n) { ChooseSectItems(l, n); }; }
// A single OK handler is enough, because LkAutoConnectButton shows no Cancel.
void LkOnAutoConnect(TDask_Form& l) { l.onOK = [&l] { CloseAutoConnectWarning(l); }; }
void LkOnMonths(TDask_Form& l) { l.onClick = [&l](int32_t n) { ChooseMonthCount(l, n); }; }
void LkOnResources(TDask_Form& l) { l.onClick = [&l](int32_t n) { ChooseResourceDestination(l, n); }; }
void LkOnBagOfHolding(TDask_Form& l) { l.onClick = [&l](int32_t n) { ChooseBagOfHoldingAction(l, n); }; }
void LkOnTopUp(TDask_Form& l) {
    l.onClick = [&l](int32_t n) { ConfirmTopUpMode(l, n); };
    // Tied to closing, not to the click, so the card strings from LkCardTopUp are also wiped when
    // the list is closed without a choice.
    l.onClosed = [&l] { WipeListStrings(l); };
}
void LkOnTimeQueries(TDask_Form& l) { l.onClick = [&l](int32_t n) { ChooseAntiAddictionQuery(l, n); }; }

// ---- after show ----
// The buttons a kind shows below its lines: OK and Cancel at their own x on one row.
void LkPlaceOkCancel(TDask_Form& l, int32_t okX, int32_t cancelX, int32_t y) {
    // Only the position changes; each button keeps the width and height it already has.
    l.okButton->SetBounds(okX, y, l.okButton->width, l.okButton->height);
    l.cancelButton->SetBounds(cancelX, y, l.cancelButton->width, l.cancelButton->height);
    l.okButton->SetVisible(true);
    l.cancelButton->SetVisible(true);
}
void LkShipButtons(TDask_Form& l) {
    // The close button gives way to OK and Cancel, so that leaving by button runs the handlers
    // from LkOnShipEquipment.
    l.closeButton->SetVisible(false);
    LkPlaceOkCancel(l, 80, 200, 385);
}
void LkPunishmentButtons(TDask_Form& l) {
    l.closeButton->SetVisible(false);
    LkPlaceOkCancel(l, 170, 290, 330);
}
void LkAutoConnectButton(TDask_Form& l) {
    l.closeButton->SetVisible(false);
    l.okButton->SetBounds(120, 280, l.okButton->width, l.okButton->height);
    l.okButton->SetVisible(true);
}
// Unlike the ship and punishment lists, the child shop keeps its close button beside OK and
// Cancel.
void LkChildShopButtons(TDask_Form& l) { LkPlaceOkCancel(l, 75, 195, 415); }
void LkHideClose(TDask_Form& l) { l.closeButton->SetVisible(false); }

// Colours are 16-bit words with five bits of red, six of green and five of blue: Red, 0xF800,
// fills just the top five bits, and Yellow, 0xFFE0, fills red and green.
constexpr uint16_t Cyan = 0x07FF, Yellow = 0xFFE0, NearBlack = 0x0841, Blue = 0x001F, White = 0xFFFF,
                   Orange = 0xFE04, Green = 0x0540, Magenta = 0xF81F, DarkBlue = 0x0015, Red = 0xF800;
// Values of the mode column in the rows below. Fixed serves the menus with a set number of lines,
// but also LkChildren, whose number of lines depends on the body.
constexpr uint8_t Fixed = 1, Scroll = 2;

// kind, sub, window, background, title, large, subtitle, third, line colour, margin, hover, close on
// click, close on right click, mode, row height, first line top, hide close, fixed lines, reader,
// handlers, after show.
const ListKindRow LkRows[] = {
    {115, 0, 290, 85, 260, 350, "add010", {"悬赏名单", Cyan}, true, {"姓名", Yellow, 48}, {"累积悬赏金额", Yellow, 128},
     White, 10, false, true, true, Scroll, 0, 0, false, {}, LkBounties, nullptr, nullptr},
    {121, 0, 290, 85, 260, 350, "add010", {"GM上线人员", Cyan}, true, {"姓名", Yellow, 64}, {}, White, 26, false,
     true, true, Scroll, 0, 0, false, {}, LkGameMasters, nullptr, nullptr},
    {144, 0, 290, 85, 260, 350, "add010", {"观看新手导师名单", Cyan}, true, {"姓名", Yellow, 64}, {}, White, 26, true,
     true, true, Scroll, 0, 0, false, {}, LkNames, LkOnChatPlayer, nullptr},
    {181, 107, 350, 45, 335, 436, "seaf06", {nullptr, Cyan, 0, 46}, false, {"船上装备", Yellow, 48},
     {"耐久度", Yellow, 232}, White, 46, false, true, true, Scroll, 0, 0, false, {}, LkShipEquipment,
     LkOnShipEquipment, LkShipButtons},
    {185, 46, 150, 50, 570, 449, "lote06", {"门派成员名单", NearBlack, 0, 24}, true,
     {"姓名            师承师父            位阶封号", Yellow, 64, 55}, {}, White, 30, true, true, true, Scroll, 0, 0,
     false, {}, LkMembers, LkOnChatMember, nullptr},
    {185, 47, 150, 50, 570, 449, "lote06", {"门派见习生名单", NearBlack, 0, 24}, true,
     {"姓名            师承师父            位阶封号", Yellow, 64, 55}, {}, White, 30, true, false, true, Scroll, 0,
     0, false, {}, LkApprentices, LkOnApprentices, nullptr},
    {191, 8, 285, 85, 295, 326, "cwugon2", {"门派人员清单", NearBlack, 0, 24}, true,
     {"姓名          位阶封号", Blue, 64, 55}, {"(※见习生)", White, 176, 72}, NearBlack, 30, true, true, true, Scroll,
     0, 0, false, {}, LkSectRoster, LkOnRoster, nullptr},
    {191, 17, 340, 85, 411, 368, "get003", {"按右键可输入数量", Orange, 0, 22}, false, {}, {}, White, 45, true, false,
     false, Scroll, 0, 0, false, {}, LkSectStore, LkOnSectStore, nullptr},
    {191, 24, 175, 85, 500, 379, "sghost01", {"请选择要特赦的人", NearBlack}, true,
     {"姓名           处罚项目          尚余时间", Yellow, 64}, {}, White, 15, true, false, true, Scroll, 0, 0, false,
     {}, LkPardons, LkOnPardons, nullptr},
    {191, 43, 175, 85, 500, 379, "sghost01", {"门派警告黑名单", NearBlack, 0, 20}, true,
     {"姓名           警告函数量        同意开除票数 /", Yellow, 64, 50}, {"      师辈们本日最高上线人数", Yellow, 250, 70},
     White, 15, true, false, true, Scroll, 0, 0, false, {}, LkWarnings, LkOnWarnings, nullptr},
    {191, 49, 175, 85, 500, 379, "sghost01", {"将被处罚的名单", NearBlack}, true, {"姓名            处罚项目", Yellow, 68},
     {}, White, 20, false, true, true, Scroll, 0, 0, false, {}, LkPunishments, LkOnPunishments, LkPunishmentButtons},
    {191, 63, 300, 180, 264, 180, "cwugon7", {}, false, {}, {}, Blue, 15, false, true, true, Fixed, 0, 20, false, {},
     LkPregnancy, nullptr, nullptr},
    {191, 64, 290, 130, 274, 184, "cwugon1", {"设定监护人", NearBlack}, true, {}, {}, Blue, 0, true, true, true, Fixed,
     0, 0, true, {"1.父亲", "2.母亲", "3.系统"}, nullptr, InstallChildGuardianHandlers, LkHideClose},

    {255, 100, 302, 228, 196, 144, "add004", {}, false, {}, {}, Blue, 0, true, true, true, Fixed, 30, 50, false,
     {"被杀公告", "杀人公告"}, nullptr, LkOnDeathNotices, nullptr},
    {255, 101, 290, 85, 260, 350, "add010", {"线上好友", Cyan}, true, {"姓名", Yellow, 64}, {}, White, 15, true, true,
     true, Scroll, 0, 0, false, {}, LkFriends, LkOnChatMember, nullptr},
    {255, 102, 290, 115, 274, 184, "cwugon1", {"使用药箱", Green}, true, {}, {}, Blue, 89, true, true, true, Fixed, 0,
     0, false, {"1.存放药材", "2.提领药材"}, nullptr, LkOnMedicineMenu, nullptr},
    {255, 103, 280, 85, 411, 368, "get003", {"按右键可输入数量", Orange, 0, 22}, false, {}, {}, White, 45, true, false,
     false, Scroll, 0, 0, false, {}, LkMedicine, LkOnMedicine, nullptr},
    {255, 105, 290, 115, 274, 184, "cwugon1", {}, false, {}, {}, Blue, 0, true, true, true, Fixed, 0, 67, false,
     {"賣    船", "买    船"}, nullptr, LkOnShipTrade, nullptr},
    {255, 106, 290, 115, 274, 184, "cwugon1", {"门派物品", NearBlack}, true, {}, {}, Blue, 0, true, true, true, Fixed,
     0, 0, false, {}, LkSectItemChoice, LkOnSectItems, nullptr},
    {255, 108, 285, 85, 295, 326, "cwugon2", {"！警告！", Red}, true, {}, {}, Blue, 30, false, true, true, Fixed, 25, 0,
     true,
     {"1.自动连线将储存您的帐号及密", "  码，若因此发生任何问题，本", "  公司概不负责！", "2.使用自动连线上线后角色发生",
      "  任何问题，本公司概不负责！", "3.只有系统断线时才会自动连线！", "4.只有开采系技能才会自动连线！"},
     nullptr, LkOnAutoConnect, LkAutoConnectButton},
    {255, 110, 280, 100, 290, 340, "Child02", {"产婆功能", Magenta}, true, {}, {}, Blue, 0, true, true, true, Fixed, 0,
     0, false, {"接生", "育婴中心", "取消怀孕状态", "查询预产期", "小孩送给系统"}, nullptr, InstallMidwifeHandlers, nullptr},
    {255, 111, 270, 40, 317, 449, "lote04", {"购买物品", Cyan}, true, {"物品名称         购买数量", Yellow, 64}, {},
     White, 25, true, false, true, Scroll, 0, 0, false, {}, LkChildShop, InstallChildShopHandlers, LkChildShopButtons},
    {255, 112, 280, 100, 290, 340, "Child02", {"选择技能", Green}, true, {}, {}, Blue, 0, true, true, true, Fixed, 0,
     0, false, {"伐木", "采矿", "农夫", "捕鱼", "停止工作"}, nullptr, InstallChildWorkHandlers, nullptr},
    {255, 113, 290, 150, 238, 200, "add003", {"战斗辅助", NearBlack}, true, {}, {}, Blue, 0, true, true, true, Fixed,
     0, 0, false, {"设定捡取物品", "设定补气值", "设定补内力值"}, nullptr, InstallChildSettingHandlers, nullptr},
    {255, 114, 290, 160, 238, 200, "add003", {"请选择要转的月数", NearBlack}, false, {}, {}, Blue, 0, true, true, true,
     Fixed, 0, 0, false, {"1 个月", "3 个月"}, nullptr, LkOnMonths, nullptr},
    {255, 116, 290, 160, 238, 200, "add003", {"育婴中心", Magenta}, true, {}, {}, Blue, 0, true, true, true, Fixed, 0,
     0, false, {"探视未成年小孩", "接回小孩", "寄放小孩"}, nullptr, InstallNurseryHandlers, nullptr},
    {255, 117, 285, 85, 295, 326, "cwugon2", {"接回小孩", Magenta}, true, {}, {}, Blue, 45, true, true, true, Fixed, 0,
     0, false, {}, LkChildren, InstallTakeBackHandlers, nullptr},
    {255, 120, 290, 160, 238, 200, "add003", {"设定资源归放处", DarkBlue}, true, {}, {}, Blue, 0, true, true, true,
     Fixed, 0, 0, false, {"小孩身上", "钱庄", "保险箱"}, nullptr, LkOnResources, nullptr},
    {255, 121, 290, 115, 274, 184, "cwugon1", {"百纳袋", Green}, true, {}, {}, Blue, 89, true, true, true, Fixed, 0, 0,
     false, {"1.存放物品", "2.取出物品"}, nullptr, LkOnBagOfHolding, nullptr},
    {255, 134, 280, 150, 353, 217, "amuse21", {"请选择要储值的方式", Blue}, false, {}, {}, NearBlack, 30, true, false,
     true, Fixed, 0, 0, false, {}, LkCardTopUp, LkOnTopUp, nullptr},
    {255, 135, 280, 150, 353, 217, "amuse21", {"请选择要储值的方式", Blue}, false, {}, {}, NearBlack, 30, true, false,
     true, Fixed, 0, 0, false, {}, LkCardTopUp, LkOnTopUp, nullptr},
    {255, 138, 302, 228, 196, 144, "add004", {}, false, {}, {}, Blue, 0, true, true, true, Fixed, 30, 50, false,
     {"查询防沉迷系统累积时间", "查询离线自修剩余时间  "}, nullptr, LkOnTimeQueries, nullptr},
};

}  // namespace

const ListKindRow* FindListKind(uint8_t kind, uint8_t subKind) {
    // Binding by reference matters: the returned address points into the table, not to a loop
    // copy. Both numbers must match, so 191 with 17 finds the sect store while 191 with 18 finds
    // nothing and returns null.
    for (const ListKindRow& row : LkRows)
        if (row.kind == kind && row.subKind == subKind) return &row;
    return nullptr;
}

// Gives the whole table for walking, in table order. The rows are constant and last as long as the
// program, so the pointer can be kept and must not be freed.
const ListKindRow* ListKindRows(size_t& count) {
    count = std::size(LkRows);
    return LkRows;
}
