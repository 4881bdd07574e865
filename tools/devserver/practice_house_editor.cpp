/*
 * Keeps each house's furniture split between pieces standing on the floor, held in the housing
 * books, and a count per category waiting in stock, and lets one player at a time move furniture
 * between the two. Opening the editor records the player in `editing` and fills the stock on first
 * use. A submitted layout needs that record and is checked as a whole before floor, stock and the
 * numbers of the item-holding pieces are replaced together. Request turns a message into a log
 * line and relays, and an empty outcome means nothing here recognised the message.
 */
#include "devserver/practice_house_editor.h"

#include <algorithm>

#include "base/bytes.h"

namespace {

std::string PheMsg(uint8_t type, uint8_t sub, const std::string& rest = {}) { return std::string{char(type), char(sub)} + rest; }
PracticeRelay PheTo(int32_t id, std::string m) { return {std::move(m), false, {id}}; }

std::string PheLog(const std::string& what, const std::vector<PracticeRelay>& relays) {
    std::string log = what;
    for (const PracticeRelay& r : relays) log += " -> " + bytes::Hex(r.message);
    return log;
}

// Gives the text from the first slash of a chat request (types 2..4) to its end, without trailing
// zero bytes. A result of "" covers an empty request, another type and a line without a slash, so
// the caller needs only one comparison.
std::string PheChat(std::string_view r) {
    while (!r.empty() && r.back() == '\0') r.remove_suffix(1);
    if (r.empty() || uint8_t(r[0]) < 2 || uint8_t(r[0]) > 4) return {};
    const size_t slash = r.find('/');
    return slash == std::string_view::npos ? std::string{} : std::string(r.substr(slash));
}

// The first kind of category c (1..22).
int32_t PheFirstKind(int32_t c) { return c <= 18 ? (c - 1) * 4 + 1 : c == 19 ? 73 : c + 55; }

}  // namespace

// Kinds 1..72 fall into eighteen categories of four, 73 and 74 share category 19, and 75..77 are
// one category each. Kind 17 gives 16 / 4 + 1 = 5 and kind 76 gives 76 - 55 = 21. PheFirstKind is
// the reverse and must change with it.
int32_t PracticeHouseEditor::CategoryOf(int32_t kind) {
    if (kind < 1 || kind > 77) return 0;
    if (kind <= 72) return (kind - 1) / 4 + 1;
    return kind <= 74 ? 19 : kind - 55;
}

std::array<uint16_t, PracticeHouseEditor::Categories>& PracticeHouseEditor::StockOf(PracticeHousing& housing, uint8_t plot) {
    auto [it, made] = stock.try_emplace(plot);
    // Only the call that creates the entry seeds it, so stock used up later is not refilled. The
    // array starts at zero and is indexed by category minus one: index 0 is category 1 and index 7
    // is category 8.
    if (made) {
        // Two large cabinets and a wooden bed wait to be placed.
        it->second[0] = 2;
        it->second[7] = 1;
        // The cabinet of the furnished house holds items.
        const auto f = housing.furniture.find(plot);
        if (f != housing.furniture.end())
            for (size_t i = 0; i < f->second.size(); ++i)
                if (f->second[i].kind >= 1 && f->second[i].kind <= 4) holdingItems[plot].push_back(static_cast<uint8_t>(i + 1));
    }
    return it->second;
}

// Changes nothing and returns the first reason found. Ownership is counted by category, not by
// kind, so a piece may come back as another kind of its category. With one piece of category 1
// standing and two in stock, three of kinds 1..4 may be placed and a fourth is refused.
std::string PracticeHouseEditor::CheckLayout(const PracticeHousing& housing, uint8_t plot, const std::string& triples) {
    if (triples.size() % 3 != 0) return "the layout is not whole triples";
    if (triples.size() / 3 > 120) return "more than 120 pieces";
    std::array<int32_t, Categories> owned{};
    const auto f = housing.furniture.find(plot);
    const std::vector<PracticeHousing::Piece> before = f != housing.furniture.end() ? f->second : std::vector<PracticeHousing::Piece>{};
    for (const PracticeHousing::Piece& p : before)
        if (const int32_t c = CategoryOf(p.kind); c > 0) ++owned[static_cast<size_t>(c - 1)];
    const auto s = stock.find(plot);
    // The loop also ends at once when the plot has no stock entry, so `s` is not read at its end
    // position.
    for (size_t i = 0; i < Categories && s != stock.end(); ++i) owned[i] += s->second[i];
    std::array<int32_t, Categories> placed{};
    int purchase = 0, sales = 0;
    for (size_t i = 0; i < triples.size(); i += 3) {
        const int32_t kind = uint8_t(triples[i]);
        const int32_t c = CategoryOf(kind);
        if (c == 0) return "kind " + std::to_string(kind) + " is no furniture";
        if (++placed[static_cast<size_t>(c - 1)] > owned[static_cast<size_t>(c - 1)])
            return "more pieces of category " + std::to_string(c) + " than the house owns";
        purchase += kind >= 17 && kind <= 20;
        sales += kind >= 21 && kind <= 24;
    }
    if (purchase > 1 || sales > 1) return "more than one stall of a kind";
    if (const auto h = holdingItems.find(plot); h != holdingItems.end())
        for (uint8_t n : h->second) {
            // Piece numbers start at 1, so a number outside the present floor is skipped before it
            // is used as an index.
            if (n < 1 || n > before.size()) continue;
            const PracticeHousing::Piece& p = before[n - 1u];
            bool stays = false;
            // The piece may stand anywhere in the new list, but kind, column and row must all
            // match: one that holds items cannot even change to another kind of its category.
            for (size_t i = 0; i < triples.size(); i += 3)
                stays |= uint8_t(triples[i]) == p.kind && uint8_t(triples[i + 1]) == p.col && uint8_t(triples[i + 2]) == p.row;
            if (!stays) return "piece " + std::to_string(n) + " holds items and was moved";
        }
    return {};
}

PracticeHouseEditor::Outcome PracticeHouseEditor::Request(PracticeHousing& housing, int32_t ownId, uint16_t map,
                                                          const std::string& request) {
    const uint8_t type = request.empty() ? 0 : uint8_t(request[0]);
    const uint8_t plot = PracticeHousing::PlotOfFloor(map);
    // Plot 0 means the map is no house floor. It must be tested first, because plots is indexed by
    // plot minus one.
    const bool house = plot != 0 && housing.plots[plot - 1u].style != 0;
    const bool resident = house && housing.IsResident(ownId, plot);
    std::vector<PracticeRelay> out;
    const std::string heard = request.empty() ? std::string() : bytes::Hex(request);
    if (type == 157 && request.size() == 2 && request[1] == 1) {
        std::string body;
        bytes::PutU16(body, map);
        const auto other = house ? editing.find(plot) : editing.end();
        // The order decides the answer: someone who may not lay out the house gets mode 3 even
        // while another player has it open. The resident who already holds the editor passes both
        // tests and simply opens it again.
        if (!resident || map % 2 == 0) {
            body += char(3);
        } else if (other != editing.end() && other->second != ownId) {
            body += char(2);
            bytes::PutI32(body, other->second);
        } else {
            editing[plot] = ownId;
            const std::array<uint16_t, Categories>& s = StockOf(housing, plot);
            body += char(1);
            std::string pairs;
            // The pairs are gathered apart because their number goes in front of them and is known
            // only after the empty categories are skipped. The item-holding pieces that follow
            // have no count of their own and run to the end of the message.
            uint8_t n = 0;
            for (size_t i = 0; i < Categories; ++i)
                if (s[i] != 0) {
                    pairs += char(i + 1);
                    bytes::PutU16(pairs, s[i]);
                    ++n;
                }
            body += char(n) + pairs;
            const std::vector<PracticeHousing::Piece>& pieces = housing.furniture[plot];
            for (uint8_t record : holdingItems[plot])
                if (record >= 1 && record <= pieces.size())
                    body += {char(record), char(pieces[record - 1u].col), char(pieces[record - 1u].row)};
        }
        out.push_back(PheTo(ownId, PheMsg(187, 1, body)));
        return {PheLog(heard, out), out};
    }
    if (type == 157 && request.size() >= 2 && request[1] == 2) {
        const auto e = house ? editing.find(plot) : editing.end();
        if (e == editing.end() || e->second != ownId || !resident) {
            ++refused;
            out.push_back(PheTo(ownId, PheMsg(187, 2, std::string(1, char(2)))));
            return {PheLog(heard + ": refused, the speaker is not laying out this house", out), out};
        }
        // The claim is dropped before the layout is checked, so a refused layout ends the editing
        // too and the player must send 157/1 again.
        editing.erase(e);
        // No triples at all is a valid layout that moves the whole floor into stock, unless a
        // piece on it holds items.
        const std::string triples = request.substr(2);
        const std::string why = CheckLayout(housing, plot, triples);
        if (!why.empty()) {
            ++refused;
            out.push_back(PheTo(ownId, PheMsg(187, 2, std::string(1, char(2)))));
            return {PheLog(heard + ": refused, " + why, out), out};
        }
        // The stock keeps what is not placed; the pieces holding items keep their new numbers.
        std::array<uint16_t, Categories>& s = StockOf(housing, plot);
        std::vector<PracticeHousing::Piece>& pieces = housing.furniture[plot];
        std::array<int32_t, Categories> total{};
        for (const PracticeHousing::Piece& p : pieces)
            if (const int32_t c = CategoryOf(p.kind); c > 0) ++total[static_cast<size_t>(c - 1)];
        std::vector<PracticeHousing::Piece> next;
        for (size_t i = 0; i < triples.size(); i += 3)
            next.push_back({uint8_t(triples[i]), uint8_t(triples[i + 1]), uint8_t(triples[i + 2])});
        // Old numbers are looked up in the old floor, so this must run before `pieces` is
        // replaced. If piece 3 holds items and its triple now comes first, it becomes number 1.
        std::vector<uint8_t> holding;
        for (uint8_t n : holdingItems[plot])
            if (n >= 1 && n <= pieces.size())
                for (size_t i = 0; i < next.size(); ++i)
                    if (next[i].kind == pieces[n - 1u].kind && next[i].col == pieces[n - 1u].col && next[i].row == pieces[n - 1u].row) {
                        holding.push_back(static_cast<uint8_t>(i + 1));
                        break;
                    }
        std::array<int32_t, Categories> used{};
        for (const PracticeHousing::Piece& p : next) ++used[static_cast<size_t>(CategoryOf(p.kind) - 1)];
        // CheckLayout has shown that no category uses more than floor and stock together, so the
        // result cannot fall below zero. With 2 standing, 2 in stock and 3 placed, 2 + 2 - 3 = 1
        // stays in stock.
        for (size_t i = 0; i < Categories; ++i) s[i] = static_cast<uint16_t>(total[i] + s[i] - used[i]);
        pieces = next;
        holdingItems[plot] = holding;
        ++accepted;
        std::string layout{char(housing.plots[plot - 1u].style), char(0)};
        for (const PracticeHousing::Piece& p : pieces) layout += {char(p.kind), char(p.col), char(p.row)};
        out.push_back(PheTo(ownId, PheMsg(187, 2, std::string(1, char(1)))));
        out.push_back(PheTo(ownId, PheMsg(187, 3, layout)));
        return {PheLog(heard + ": accepted", out), out};
    }
    if (type == 157 && request.size() == 2 && request[1] == 3) {
        const auto e = house ? editing.find(plot) : editing.end();
        const bool own = e != editing.end() && e->second == ownId;
        // Only the player's own claim is removed, so this request cannot close the editor of
        // another player in the same house.
        if (own) editing.erase(e);
        return {heard + (own ? ": the layout editing ends" : ": no layout editing of the speaker"), {}};
    }
    const std::string line = PheChat(request);
    // Only the start of the text is compared, so anything typed after the command is ignored.
    if (line.rfind("/housestock", 0) == 0) {
        if (!resident) return {line + ": refused, not the resident of a house here", {}};
        const std::array<uint16_t, Categories>& s = StockOf(housing, plot);
        std::array<int32_t, Categories> total{};
        for (const PracticeHousing::Piece& p : housing.furniture[plot])
            if (const int32_t c = CategoryOf(p.kind); c > 0) ++total[static_cast<size_t>(c - 1)];
        std::string body;
        bytes::PutU16(body, map);
        // Standing and stocked pieces are added, so moving furniture between floor and stock
        // leaves this answer unchanged. Categories with neither are left out.
        for (size_t i = 0; i < Categories; ++i)
            if (total[i] + s[i] > 0) {
                body += char(PheFirstKind(static_cast<int32_t>(i + 1)));
                bytes::PutU16(body, static_cast<uint16_t>(total[i] + s[i]));
            }
        out.push_back(PheTo(ownId, PheMsg(187, 4, body)));
        return {PheLog(line, out), out};
    }
    return {};
}
