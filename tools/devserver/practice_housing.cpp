/*
 * Keeps the village's plots, turns them into the messages the client reads, and runs the slash
 * commands that drive the house features. Request tries its handlers in a fixed order: the house
 * windows, then the client's own answers and fee requests, then chat commands; a message that none
 * of them knows gives an empty outcome. A fee is set in one call and settled by a later 158/35 or
 * 158/36, with pendingFee holding it in between. Plot numbers start at 1 and the array at 0, so
 * lookups by number subtract one.
 */
#include "devserver/practice_housing.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "base/bytes.h"
#include "base/genuine_reply.h"
#include "platform/codepage.h"

namespace {

using Outcome = PracticeHousing::Outcome;

std::string PhU16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}
std::string PhI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
std::string PhMsg(uint8_t type, uint8_t sub, const std::string& rest = {}) { return std::string{char(type), char(sub)} + rest; }

PracticeRelay PhTo(int32_t id, std::string m) { return {std::move(m), false, {id}}; }

std::string PhPurse(uint32_t money) {
    std::string m{char(123), char(60), char(1)};
    bytes::PutU32(m, money);
    return m;
}

// The village's lines that a purse beyond the signed money fields refuses: all but /plots, /houseprobe
// and /ownhouse. Other slash commands belong to other parts of the server and are not this village's to
// refuse.
bool PhTellsMoney(std::string_view c) {
    static constexpr std::string_view Lines[] = {"/buyplot", "/build",    "/sellland", "/sellhouse", "/myplots", "/landtax",
                                                 "/housetax", "/loan",    "/remind",   "/permit",    "/permits", "/door",
                                                 "/sign",     "/layout",  "/furnish",  "/houseput",  "/houseview", "/housebuy",
                                                 "/gamefee",  "/restfee", "/porter",   "/safebox"};
    return std::find(std::begin(Lines), std::end(Lines), c) != std::end(Lines);
}

// A system message line of the chat log (type 20, display kind 3).
std::string PhSystemLine(const char* utf8) { return std::string{char(20), char(3)} + platform::Utf8ToGbk(utf8); }

// The chat line's command from the first '/', or empty for any other message.
std::string_view PhChat(std::string_view r) {
    while (!r.empty() && r.back() == '\0') r.remove_suffix(1);
    // Chat messages have a first byte of 2 to 4. The slash may stand anywhere after it, so
    // whatever comes before the command is skipped.
    if (r.empty() || uint8_t(r[0]) < 2 || uint8_t(r[0]) > 4) return {};
    const size_t slash = r.find('/');
    return slash == std::string_view::npos ? std::string_view{} : r.substr(slash);
}

// The words after the command.
std::vector<std::string> PhWords(std::string_view line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        // Without a further space find returns npos, and min turns that into the end of the line.
        // Runs of spaces give no empty words: "/build 3  7" yields three.
        const size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) words.emplace_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// Reads word i as a plain decimal number, or gives -1 when it is missing, longer than ten
// characters or holds anything but digits. A typed minus sign therefore also gives -1, and callers
// can test for a negative value alone. Ten digits reach 9,999,999,999, which fits int64_t but not
// int32_t.
int64_t PhNumber(const std::vector<std::string>& w, size_t i) {
    if (i >= w.size() || w[i].empty() || w[i].size() > 10) return -1;
    int64_t n = 0;
    for (char c : w[i]) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string PhLogOf(const std::string& what, const std::vector<PracticeRelay>& relays) {
    std::string log = what;
    for (const PracticeRelay& r : relays) log += " -> " + bytes::Hex(r.message);
    return log;
}

}  // namespace

// Builds the fixed 30-byte record of a plot: two ids of 4 bytes, five single bytes, and a 17-byte
// name field.
std::string PracticeHousing::PlotEntry(uint8_t plot) const {
    const Plot& p = plots[plot - 1u];
    std::string e = PhI32(p.owner) + PhI32(p.tenant);
    e += {char(plot), char(p.style), char(p.groundDoor), char(p.upperDoor), char(p.sign)};
    std::string name = p.ownerName.substr(0, 16);
    // A length byte, then at most 16 bytes of name, padded with zeros to 17. "Ann" becomes 3,
    // three letters and thirteen zeros. The fixed width matters because PlotList joins the records
    // without separators.
    std::string field = std::string(1, char(name.size())) + name;
    field.resize(17, '\0');
    return e + field;
}

std::string PracticeHousing::PlotList() const {
    std::string m = PhMsg(188, 16, PhU16(Village));
    for (uint8_t p = 1; p <= Plots; ++p) m += PlotEntry(p);
    return m;
}

// Addresses the update to the players who can see the plot: those in the village and those on
// either floor of this house. When whereabouts is not set, the id list stays empty.
PracticeRelay PracticeHousing::PlotUpdate(uint8_t plot) const {
    PracticeRelay r{PhMsg(188, 34, PhU16(Village) + PlotEntry(plot)), false, {}};
    if (whereabouts)
        for (const auto& [id, map] : whereabouts())
            if (map == Village || PlotOfFloor(map) == plot) r.ids.push_back(id);
    return r;
}

uint8_t PracticeHousing::PlotOfFloor(uint16_t map) {
    if (map < 23001 || map > 23046) return 0;  // the village 21000's floors
    // Two floors share a plot, the odd one being the ground floor: 23003 gives 4 / 2 = 2, 23004
    // gives 5 / 2 = 2 by integer division, and the last, 23046, gives 23.
    return static_cast<uint8_t>((map - 23000 + 1) / 2);
}

bool PracticeHousing::IsResident(int32_t id, uint8_t plot) const {
    if (plot < 1 || plot > Plots) return false;
    const Plot& p = plots[plot - 1u];
    // A tenant takes the owner's place entirely. Id 0 is turned away first, because a free plot
    // has owner 0 and tenant 0 and would otherwise match it.
    return id != 0 && ((p.tenant == 0 && p.owner == id) || (p.tenant != 0 && p.tenant == id));
}

// Tells whether a player may pass from one map to the other. Pairs not listed here are refused,
// such as going from the village straight to an upper floor or between two houses.
bool PracticeHousing::HouseDoor(uint16_t from, uint16_t to) const {
    if ((from == 1000 && to == Village) || (from == Village && to == 1000)) return true;
    const uint8_t plotTo = PlotOfFloor(to), plotFrom = PlotOfFloor(from);
    // Into a ground floor from the village: a house must stand there.
    if (from == Village && plotTo != 0 && to % 2 == 1) return plots[plotTo - 1u].style != 0;
    // Leaving asks for no house on the plot, so a player is still let out after the house has been
    // sold from under them.
    if (to == Village && plotFrom != 0 && from % 2 == 1) return true;
    // Up the stairs while the upper door is open; down always.
    if (plotFrom != 0 && plotFrom == plotTo && plots[plotFrom - 1u].style != 0)
        return to == from + 1 ? plots[plotFrom - 1u].upperDoor == 1 : to + 1 == from;
    return false;
}

// Gives the messages for a player arriving on a map: the plot list in the village, 187/3 in a
// house, nothing elsewhere. Furniture is kept for the ground floor, so an upper floor gets the
// style and no pieces.
std::vector<std::string> PracticeHousing::Entered(uint16_t map) const {
    if (map == Village) return {PlotList()};
    const uint8_t plot = PlotOfFloor(map);
    if (plot == 0 || plots[plot - 1u].style == 0) return {};
    std::string body{char(plots[plot - 1u].style), char(0)};
    if (map % 2 == 1)
        if (const auto f = furniture.find(plot); f != furniture.end())
            for (const Piece& p : f->second) body += {char(p.kind), char(p.col), char(p.row)};
    return {PhMsg(187, 3, body)};
}

PracticeHousing::Outcome PracticeHousing::Request(int32_t ownId, uint16_t map, const std::string& request, const Ledgers& ledgerOf,
                                                  const Names& nameOf) {
    // The windows come first and claim 158/4 to 158/12, 158/15 and "/rentto". Even their refusals
    // end the request here, so those numbers do not reach the branches below.
    if (Outcome w; windows.Request(*this, ownId, map, request, ledgerOf, nameOf, w.log, w.relays)) return w;
    const uint8_t type = request.empty() ? 0 : uint8_t(request[0]);
    // --- the answers the client sends of itself ---
    if (type == 28 && request.size() >= 2 && uint8_t(request[1]) == 1) {
        // Seven bytes: type, sub, a 1, and a 32-bit value that must equal the configured one. With
        // no value configured the answer counts as refused.
        if (request.size() != 7 || uint8_t(request[2]) != 1) return {"house genuine answer malformed", {}};
        const auto& expected = FurnitureReplySetting();
        const bool ok = expected && bytes::GetU32(request, 3) == *expected;
        ++(ok ? furnitureAnswers : furnitureRefused);
        return {ok ? "house genuine answer accepted" : "house genuine answer refused", {}};
    }
    const uint8_t standingPlot = PlotOfFloor(map);
    if (type == 158 && request.size() == 2 && (request[1] == 33 || request[1] == 34)) {
        const bool game = request[1] == 33;
        if (standingPlot == 0 || plots[standingPlot - 1u].style == 0) return {bytes::Hex(request) + ": refused, not in a house", {}};
        if (IsResident(ownId, standingPlot)) return {bytes::Hex(request) + ": refused, the resident pays no fee", {}};
        // Remembers what was asked so that 158/35 or 158/36 can settle it. A newer request
        // replaces the amount instead of adding to it.
        pendingFee[ownId] = game ? GameFee : RestFee;
        std::vector<PracticeRelay> out{PhTo(ownId, PhMsg(188, game ? 38 : 39, PhI32(game ? GameFee : RestFee)))};
        return {PhLogOf(bytes::Hex(request) + " fee asked", out), out};
    }
    // Must come before the paying branch, which would answer a resident with "no fee was asked". A
    // resident who set a fee with /gamefee or /restfee has one pending, skips this and pays it.
    if (type == 158 && request.size() == 2 && (request[1] == 35 || request[1] == 36) &&
        pendingFee.find(ownId) == pendingFee.end() && IsResident(ownId, standingPlot)) {
        // The resident's own rest or game: nothing to pay.
        PracticeLedger& l = ledgerOf(ownId);
        const std::string m = PhMsg(188, request[1] == 36 ? 43 : 42, std::string(1, char(1)) + PhI32(static_cast<int32_t>(l.money)));
        std::vector<PracticeRelay> out{PhTo(ownId, m)};
        return {PhLogOf(bytes::Hex(request) + " resident", out), out};
    }
    if (type == 157 && request.size() == 3 && request[1] == 5) {
        const uint8_t piece = uint8_t(request[2]);
        // Pieces are numbered from 1 in the order they are stored. In the house made by /ownhouse,
        // piece 2 has kind 3 and is storage, while piece 1 has kind 25 and is refused.
        const auto f = standingPlot != 0 ? furniture.find(standingPlot) : furniture.end();
        if (f == furniture.end() || map % 2 == 0 || piece < 1 || piece > f->second.size())
            return {bytes::Hex(request) + ": refused, no such piece on this floor", {}};
        const uint8_t kind = f->second[piece - 1u].kind;
        if (kind < 1 || kind > 16) return {bytes::Hex(request) + ": refused, piece " + std::to_string(piece) + " is no storage", {}};
        return {bytes::Hex(request) + ": storage piece " + std::to_string(piece) + (IsResident(ownId, standingPlot) ? " of the resident" : " of a visitor"), {}};
    }
    if (type == 158 && request.size() == 2 && (request[1] == 35 || request[1] == 36)) {
        const auto fee = pendingFee.find(ownId);
        if (fee == pendingFee.end()) return {"158/" + std::to_string(int(request[1])) + ": no fee was asked", {}};
        PracticeLedger& l = ledgerOf(ownId);
        // The reply carries 1 for paid or 2 for a short purse, then the money left. The fee is
        // erased in both cases, so trying again needs a new fee request.
        const bool paid = l.money >= static_cast<uint32_t>(fee->second);
        if (paid) l.money -= static_cast<uint32_t>(fee->second);
        pendingFee.erase(fee);
        const std::string m = PhMsg(188, request[1] == 36 ? 43 : 42, std::string(1, char(paid ? 1 : 2)) + PhI32(static_cast<int32_t>(l.money)));
        std::vector<PracticeRelay> out{PhTo(ownId, m)};
        return {PhLogOf(bytes::Hex(request), out), out};
    }

    const std::string_view line = PhChat(request);
    if (line.empty()) return {};
    const std::vector<std::string> w = PhWords(line);
    // There is a first word for certain: the line starts with '/', so PhWords finds at least that
    // character.
    const std::string& c = w[0];
    const int64_t n = PhNumber(w, 1);
    const bool plotGiven = n >= 1 && n <= static_cast<int64_t>(Plots);
    // Stays null when the number is missing, not a number or out of range; commands that need a
    // plot test this pointer before using it.
    Plot* plot = plotGiven ? &plots[static_cast<size_t>(n - 1)] : nullptr;
    std::vector<PracticeRelay> out;
    // Captures out by reference, so the relays filled in by the branches below are the ones logged
    // and returned.
    auto done = [&](const std::string& what) { return Outcome{PhLogOf(what, out), out}; };
    // A refused line is never left unanswered: the speaker reads why as a system message (20, kind 3).
    auto refuse = [&](const std::string& why, const char* told) {
        // Appends to out instead of replacing it, so the failure answer that /buyplot may already
        // have queued goes first.
        out.push_back(PhTo(ownId, PhSystemLine(told)));
        return Outcome{PhLogOf(std::string(line) + ": " + why, out), out};
    };
    const auto update = [&](int64_t p) { return PlotUpdate(static_cast<uint8_t>(p)); };
    PracticeLedger& own = ledgerOf(ownId);
    // The money fields of these messages are signed: a purse beyond them cannot be told to the client.
    constexpr uint32_t MostMoney = INT32_MAX;
    // Amounts are sent as signed 32-bit values: 2,147,483,648 would reach the client as a negative
    // number.
    if (own.money > MostMoney && PhTellsMoney(c)) {
        // The purchase has its own failure answer ("买地失败"); its money field is not read then.
        if (c == "/buyplot") out.push_back(PhTo(ownId, PhMsg(188, 1, PhU16(Village) + char(n < 0 ? 0 : n) + char(0) + PhI32(0))));
        return refuse("the purse does not fit the signed money field of these messages", "你身上的钱超过2147483647两，房地交易无法进行，请先存一些到钱庄");
    }

    if (c == "/plots") {
        out = {PhTo(ownId, PlotList())};
    } else if (c == "/buyplot") {
        if (!plot) return refuse("a plot 1..23 is needed", "请输入空地号码1到23");
        // Owner 0 marks a free plot. A failed purchase is still answered, with result 0 and the
        // unchanged purse, but no plot update goes out.
        const bool ok = plot->owner == 0 && own.money >= LandPrice;
        if (ok) {
            own.money -= LandPrice;
            *plot = Plot{ownId, 0, 0, 1, 1, 0, nameOf(ownId)};
        }
        out = {PhTo(ownId, PhMsg(188, 1, PhU16(Village) + char(n) + char(ok ? 1 : 0) + PhI32(static_cast<int32_t>(own.money))))};
        if (ok) out.push_back(update(n));
    } else if (c == "/build") {
        if (!plot) return refuse("a plot 1..23 is needed", "请输入空地号码1到23");
        const int64_t style = PhNumber(w, 2);
        // The first failing check sets the code: 1 not the owner, 2 style outside 1 to 20, 4 a
        // house already stands, 3 too little money. 0 means built, and nothing is charged
        // otherwise.
        uint8_t result = 0;
        if (plot->owner != ownId) result = 1;
        else if (style < 1 || style > 20) result = 2;
        else if (plot->style != 0) result = 4;
        else if (own.money < HousePrice) result = 3;
        if (result == 0) {
            own.money -= HousePrice;
            plot->style = static_cast<uint8_t>(style);
        }
        out = {PhTo(ownId, PhMsg(188, 2, PhU16(Village) + char(n) + char(style) + char(result) + PhI32(static_cast<int32_t>(own.money))))};
        if (result == 0) out.push_back(update(n));
    } else if (c == "/sellland" || c == "/sellhouse") {
        if (!plot) return refuse("a plot 1..23 is needed", "请输入空地号码1到23");
        const bool land = c == "/sellland";
        // Land can be sold only while it is empty, so an owner sells the house first and the land
        // after it.
        const bool ok = plot->owner == ownId && (land ? plot->style == 0 : plot->style != 0);
        const uint32_t back = (land ? LandPrice : HousePrice) / 2;
        if (ok) {
            own.money += back;
            // Selling the land resets the whole plot, owner included. Selling the house clears
            // just the style, and the seller keeps the land.
            if (land) *plot = Plot{};
            else plot->style = 0;
        }
        // The two answers differ in more than their number. 188/32 uses 1 for success and 2 for
        // failure and puts the purse first; 188/3 uses 0 and 1 and puts the purse last. On failure
        // both leave out the amounts.
        const int32_t bag = static_cast<int32_t>(back), bank = 0, money = static_cast<int32_t>(own.money);
        if (land)
            out = {PhTo(ownId, PhMsg(188, 32, PhU16(Village) + char(n) + char(ok ? 1 : 2) + (ok ? PhI32(money) + PhI32(bag) + PhI32(bank) : "")))};
        else
            out = {PhTo(ownId, PhMsg(188, 3, PhU16(Village) + char(ok ? 0 : 1) + (ok ? PhI32(bag) + PhI32(bank) + PhI32(money) : "")))};
        if (ok) out.push_back(update(n));
    } else if (c == "/myplots") {
        // Four bytes for each owned plot and no count in front; a speaker without land gets the
        // bare header.
        std::string m = PhMsg(188, 31);
        for (uint8_t p = 1; p <= Plots; ++p)
            if (plots[p - 1u].owner == ownId) m += PhU16(Village) + char(p) + char(plots[p - 1u].style);
        out = {PhTo(ownId, m)};
    } else if (c == "/landtax") {
        out = {PhTo(ownId, PhMsg(188, 37, PhU16(Village) + char(0) + char(0)))};
    } else if (c == "/housetax") {
        out = {PhTo(ownId, PhMsg(188, 14, PhU16(Village) + char(0) + char(3)))};
    } else if (c == "/loan") {
        out = {PhTo(ownId, PhMsg(188, 15, PhU16(Village) + char(0)))};
    } else if (c == "/remind") {
        if (!plot) return refuse("a plot 1..23 is needed", "请输入空地号码1到23");
        // Sends the six reminders 187/14 to 187/19 in one go. The first three carry one more byte
        // than the others.
        for (uint8_t sub = 14; sub <= 19; ++sub) {
            std::string m = PhMsg(187, sub, PhU16(Village) + char(n));
            if (sub <= 16) m += char(3);
            out.push_back(PhTo(ownId, m));
        }
    } else if (c == "/permit") {
        if (w.size() < 2) return refuse("a name is needed", "请输入名字");
        permits.push_back(w[1]);
        out = {PhTo(ownId, PhMsg(188, 4, PhU16(Village) + char(1) + w[1]))};
    } else if (c == "/permits") {
        std::string m = PhMsg(188, 7, PhU16(Village) + char(0));
        // The length byte holds at most 255, so a longer name is cut to the same limit to keep
        // length and text in step.
        for (const std::string& name : permits) m += char(std::min<size_t>(name.size(), 255)) + name.substr(0, 255);
        out = {PhTo(ownId, m)};
    } else if (c == "/door") {
        const int64_t state = n;
        if (state != 1 && state != 2) return refuse("a door state 1 or 2 is needed", "门的状态只能是1(开)或2(关)");
        // Shows the client the door answer without touching a plot; the stored door states are set
        // by the windows' 158/10.
        out = {PhTo(ownId, PhMsg(188, 10, PhU16(Village) + char(state)))};
    } else if (c == "/sign") {
        if (n < 0 || n > 6) return refuse("a signboard 0..6 is needed", "招牌只能是0到6");
        // Takes the speaker's lowest-numbered plot. The position in the array plus one is its plot
        // number for the update.
        const auto mine = std::find_if(plots.begin(), plots.end(), [&](const Plot& p) { return p.owner == ownId; });
        if (mine == plots.end()) return refuse("the speaker has no plot", "你没有任何空地");
        mine->sign = static_cast<uint8_t>(n);
        out = {PhTo(ownId, PhMsg(188, 9, PhU16(Village) + char(n))), update(mine - plots.begin() + 1)};
    } else if (c == "/layout") {
        // Same shape as the 187/3 message of Entered: style, a zero, then kind, column and row for
        // each piece. Here that is kind 3 at 2,3 and kind 9 at 5,3.
        out = {PhTo(ownId, PhMsg(187, 3, std::string{char(n < 0 ? 0 : n), 0, 3, 2, 3, 9, 5, 3}))};
    } else if (c == "/furnish") {
        out = {PhTo(ownId, PhMsg(187, 1, PhU16(map) + char(1) + char(1) + char(1) + PhU16(2)))};
    } else if (c == "/houseput") {
        const int64_t price = PhNumber(w, 2);
        if (n < 1 || static_cast<size_t>(n) > own.bag.size() || price < 0 || price > INT32_MAX) return refuse("a bag item and a price are needed", "请输入包裹里的物品位置及价钱");
        std::vector<StallEntry>& stall = stalls[ownId];
        const PracticeShopItem& item = own.bag[static_cast<size_t>(n - 1)];
        // The entry is a copy and the item stays in the owner's bag, so /housebuy has to check
        // later that it is still there. A full stall gives result 2 and stores nothing.
        const bool ok = stall.size() < StallEntries;
        if (ok) stall.push_back({item.item, item.value, item.uses, static_cast<int32_t>(price)});
        std::string m = PhMsg(188, 26, std::string{char(ok ? 1 : 2), 0} + PhU16(item.item) + PhU16(item.value) + char(item.uses) + PhI32(static_cast<int32_t>(price)));
        out = {PhTo(ownId, m)};
    } else if (c == "/houseview") {
        std::string m = PhMsg(188, 24);
        for (const StallEntry& e : stalls[static_cast<int32_t>(n)]) m += PhU16(e.item) + PhU16(e.value) + char(e.uses) + PhI32(e.price);
        out = {PhTo(ownId, m)};
    } else if (c == "/housebuy") {
        const int32_t owner = static_cast<int32_t>(n);
        const int64_t k = PhNumber(w, 2);
        std::vector<StallEntry>& stall = stalls[owner];
        if (owner == ownId || k < 1 || static_cast<size_t>(k) > stall.size()) return refuse("another owner's entry is needed", "请输入别人摊位上的物品位置");
        // Copied, because the entry is erased from the stall below while its fields are still
        // needed for the messages.
        const StallEntry e = stall[static_cast<size_t>(k - 1)];
        PracticeLedger& seller = ledgerOf(owner);
        // Item, value and uses must all match: the same item with fewer uses left is not what was
        // offered.
        const auto held = std::find_if(seller.bag.begin(), seller.bag.end(), [&](const PracticeShopItem& b) {
            return b.item == e.item && b.value == e.value && b.uses == e.uses;
        });
        // 1 means the buyer lacks the money; 2 covers a seller's purse that would pass the signed
        // limit, a full bag, or goods the seller no longer holds. All checks come before the first
        // change, so a refusal moves nothing.
        uint8_t refusal = 0;
        if (own.money < static_cast<uint32_t>(e.price)) refusal = 1;
        else if (seller.money + static_cast<uint64_t>(e.price) > MostMoney) refusal = 2;
        else if (own.bag.size() >= PracticeShop::BagRoom || held == seller.bag.end()) refusal = 2;
        if (refusal != 0) {
            out = {PhTo(ownId, PhMsg(188, 29, std::string(1, char(refusal)) + char(k) + PhU16(e.item) + PhU16(e.value) + char(e.uses)))};
        } else {
            own.money -= static_cast<uint32_t>(e.price);
            seller.money += static_cast<uint32_t>(e.price);
            // held points into the seller's bag and stays valid up to here because the buyer's bag
            // is a different one; buying from oneself was refused above.
            seller.bag.erase(held);
            own.bag.push_back({e.item, e.value, e.uses});
            // Later entries move up by one, so the same position number means another item in the
            // next /housebuy.
            stall.erase(stall.begin() + (k - 1));
            const std::string unit = PhU16(e.item) + PhU16(e.value) + char(e.uses);
            out = {PhTo(ownId, std::string(1, char(119)) + unit + char(1)), PhTo(ownId, PhPurse(own.money)),
                   PhTo(ownId, PhMsg(188, 28)), PhTo(owner, std::string(1, char(11)) + unit + char(1)),
                   PhTo(owner, PhMsg(188, 30, PhI32(ownId) + PhI32(static_cast<int32_t>(seller.money)) + unit))};
        }
    } else if (c == "/gamefee" || c == "/restfee") {
        if (n < 0 || n > INT32_MAX) return refuse("a fee is needed", "请输入费用");
        // Sets a fee of the speaker's choice, from anywhere, for the next 158/35 or 158/36 to
        // settle. Negative values were refused, since the amount is later compared as unsigned.
        pendingFee[ownId] = static_cast<int32_t>(n);
        out = {PhTo(ownId, PhMsg(188, c == "/gamefee" ? 38 : 39, PhI32(static_cast<int32_t>(n))))};
    } else if (c == "/porter") {
        if (n < 0 || n > 65535) return refuse("an item is needed", "请输入物品号码");
        out = {PhTo(ownId, PhMsg(188, 45, PhU16(static_cast<uint16_t>(n))))};
    } else if (c == "/safebox") {
        out = {PhTo(ownId, PhMsg(188, 44))};
    } else if (c == "/ownhouse") {
        Plot& home = plots[HomePlot - 1u];
        // The speaker may repeat the command on their own plot, which resets it to a fresh house
        // of style 1 with both doors at 1, free of charge.
        if (home.owner != 0 && home.owner != ownId) return refuse("plot 2 belongs to someone else", "2号空地已经有主人了");
        home = Plot{ownId, 0, 1, 1, 1, 0, nameOf(ownId)};
        // A bed, a cabinet, a purchase stall and a sales stall inside the floor's cells 17..23 x 18..25.
        furniture[HomePlot] = {{25, 20, 22}, {3, 18, 20}, {17, 22, 19}, {21, 19, 25}};
        // The update carries the plot but not the furniture, which is sent by Entered when a
        // player comes onto the ground floor.
        out = {update(HomePlot)};
    } else if (c == "/houseprobe") {
        out = {PhTo(ownId, PhMsg(187, 20)), PhTo(ownId, PhMsg(188, 97))};
    } else {
        // An unknown command gives the same empty outcome as a message that is no chat line, with
        // nothing logged and nothing sent.
        return {};
    }
    return done(std::string(line));
}
