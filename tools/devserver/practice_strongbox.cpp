/*
 * Serves a rented item store with a password for each player and keeps money, bag and contents in
 * one account. Requests of type 153 are sent on by their second byte, and the porter requests only
 * set a flag that changes how a later store request is cut into entries. Renting, storing and
 * withdrawing make their checks first, then ask whether the answer is to be dropped, and change
 * the account last, so a refused or dropped request leaves the books as they were. Storing and
 * withdrawing need a rented box.
 */
#include "devserver/practice_strongbox.h"

#include <algorithm>
#include <utility>

#include "base/bytes.h"
#include "devserver/practice_storage.h"

namespace {

using SbAnswer = PracticeStrongBoxAnswer;

std::string PsbMsg(uint8_t type, uint8_t sub) { return std::string{char(type), char(sub)}; }

std::string PsbEntry7(const PracticeStrongBoxEntry& e) {
    std::string s;
    bytes::PutU16(s, e.item);
    bytes::PutU16(s, e.value);
    s.push_back(char(e.uses));
    bytes::PutU16(s, e.count);
    return s;
}

SbAnswer PsbNote(std::string log, std::vector<std::string> replies = {}) { return {std::move(replies), std::move(log)}; }

// The request's bytes with the password (its length byte at `at`) shown as its length only.
std::string PsbMasked(std::string_view r, size_t at) {
    if (at >= r.size()) return bytes::Hex(r);
    const size_t n = uint8_t(r[at]);
    // The length byte may claim more than was sent: a claim of 10 with 4 bytes following is logged
    // as 4.
    const size_t end = std::min(r.size(), at + 1 + n);
    std::string s = bytes::Hex(r.substr(0, at + 1)) + " <password " + std::to_string(end - at - 1) + " bytes>";
    if (end < r.size()) s += " " + bytes::Hex(r.substr(end));
    return s;
}

SbAnswer PsbList(const PracticeStrongBoxAccount& a) {
    std::string m = PsbMsg(185, 36);
    // An item of the data kit's table: the client ends a list naming an item its table lacks.
    m += PsbEntry7({28001, 0, 0, 0});
    // Entries emptied by withdrawals stay in the box with count 0 and are passed over here.
    for (const PracticeStrongBoxEntry& e : a.box)
        if (e.count > 0) m += PsbEntry7(e);
    return PsbNote("strong box listed", {m});
}

// Reads the flag and clears it in one go, so it costs one answer. It is called after the checks,
// so a refused request does not use it up.
bool PsbDrop(PracticeStrongBox& st) { return std::exchange(st.dropNext, false); }

SbAnswer PsbRent(PracticeStrongBox& st, PracticeStrongBoxAccount& a, std::string_view r) {
    bytes::Cursor c(r, 2);
    const std::string_view password = c.Text8();
    const std::string logged = PsbMasked(r, 2);
    if (c.Overrun() || !c.AtEnd() || password.empty()) return PsbNote("strong box rent malformed: " + logged);
    if (a.rented || a.money < PracticeStrongBox::Rent) return PsbNote("strong box rent refused: " + logged);
    if (PsbDrop(st)) return PsbNote("strong box rent answer dropped: " + logged);
    a.rented = true;
    // Copied, because the view owns no bytes and the account outlives the request.
    a.password = std::string(password);
    a.money -= PracticeStrongBox::Rent;
    // The rent leaves the money at once: the money answer with no entries says so.
    std::string money = PsbMsg(185, 35);
    bytes::PutU32(money, a.money);
    return PsbNote("strong box rented: " + logged, {PsbMsg(188, 44), money});
}

SbAnswer PsbStore(PracticeStrongBox& st, PracticeStrongBoxAccount& a, std::string_view r) {
    const std::string logged = bytes::Hex(r);
    const std::string_view body = r.substr(2);
    // The strong box's entries carry a one-byte count, a porter's a two-byte one.
    const size_t width = a.porterHired && body.size() % 7 == 0 ? 7 : 6;
    // An empty body needs its own test, since 0 divides by either width. With a porter, 14 bytes
    // are two entries of 7, while 12 fall back to two of 6.
    if (!a.rented || body.empty() || body.size() % width != 0) return PsbNote("strong box store refused: " + logged);
    std::vector<PracticeStrongBoxEntry> entries;
    std::map<std::tuple<uint16_t, uint16_t, uint8_t>, int32_t> wanted;
    for (size_t at = 0; at < body.size(); at += width) {
        bytes::Cursor c(body.substr(at, width));
        // The braces fix the order of the reads, left to right, as the fields lie in the request.
        PracticeStrongBoxEntry e{c.U16(), c.U16(), c.U8(), uint16_t(width == 7 ? c.U16() : c.U8())};
        if (c.Overrun() || e.count == 0) return PsbNote("strong box store malformed: " + logged);
        entries.push_back(e);
        // Summed by kind, so that entries naming the same kind are judged together: with 6 in the
        // bag, 4 and 4 want 8 and are refused, though each alone would pass.
        wanted[{e.item, e.value, e.uses}] += e.count;
    }
    int64_t units = 0;
    for (const auto& [key, n] : wanted) {
        const auto held = a.bag.find(key);
        if (held == a.bag.end() || held->second < n) return PsbNote("strong box store refused (bag): " + logged);
        units += n;
    }
    // Worked out in 64 bits; 5 units cost 10. The narrowing below loses nothing, as the fee is by
    // then no more than the money.
    const int64_t fee = units * PracticeStrongBox::FeePerUnit;
    if (a.money < fee) return PsbNote("strong box store refused (money): " + logged);
    if (PsbDrop(st)) return PsbNote("strong box store answer dropped: " + logged);
    a.money -= static_cast<uint32_t>(fee);
    std::string m = PsbMsg(185, 35);
    bytes::PutU32(m, a.money);
    for (const PracticeStrongBoxEntry& e : entries) {
        a.bag[{e.item, e.value, e.uses}] -= e.count;
        // Units of the same item, value and uses are merged into one box entry: a withdrawal looks
        // for a single entry that holds enough, so units split over two would not be found.
        auto it = std::find_if(a.box.begin(), a.box.end(), [&](const PracticeStrongBoxEntry& b) {
            return b.item == e.item && b.value == e.value && b.uses == e.uses;
        });
        if (it != a.box.end()) it->count = static_cast<uint16_t>(it->count + e.count);
        else a.box.push_back(e);
        m += PsbEntry7(e);
    }
    return PsbNote("strong box store: " + logged, {m});
}

SbAnswer PsbWithdraw(PracticeStrongBox& st, PracticeStrongBoxAccount& a, std::string_view r) {
    bytes::Cursor c(r, 2);
    const std::string_view password = c.Text8();
    PracticeStrongBoxEntry e{c.U16(), c.U16(), c.U8(), c.U8()};
    const std::string logged = PsbMasked(r, 2);
    if (c.Overrun() || !c.AtEnd() || e.count == 0) return PsbNote("strong box withdrawal malformed: " + logged);
    if (!a.rented || password != a.password) return PsbNote("strong box withdrawal refused (password): " + logged);
    auto it = std::find_if(a.box.begin(), a.box.end(), [&](const PracticeStrongBoxEntry& b) {
        return b.item == e.item && b.value == e.value && b.uses == e.uses && b.count >= e.count;
    });
    if (it == a.box.end()) return PsbNote("strong box withdrawal refused: " + logged);
    if (PsbDrop(st)) return PsbNote("strong box withdrawal answer dropped: " + logged);
    it->count = static_cast<uint16_t>(it->count - e.count);
    a.bag[{e.item, e.value, e.uses}] += e.count;
    return PsbNote("strong box withdrawal: " + logged, {PsbMsg(185, 38) + PsbEntry7(e)});
}

SbAnswer PsbCancel(PracticeStrongBoxAccount& a, std::string_view r) {
    bytes::Cursor c(r, 2);
    const std::string_view password = c.Text8();
    const std::string logged = PsbMasked(r, 2);
    if (c.Overrun() || !c.AtEnd()) return PsbNote("strong box end malformed: " + logged);
    // The rented test must stand beside the password test: without a box the stored password is
    // empty, and an empty one sent would match it.
    if (!a.rented || password != a.password) return PsbNote("strong box end refused (password): " + logged);
    // The box's contents are kept, so a later rent finds them again; the client is sent no reply.
    a.rented = false;
    a.password.clear();
    return PsbNote("strong box rent ended: " + logged);
}

SbAnswer PsbFee(PracticeStrongBoxAccount& a, std::string_view r) {
    bytes::Cursor c(r, 2);
    const uint16_t item = c.U16();
    // Value and uses are read only to check the length; the fee per unit does not depend on the
    // item.
    c.U16();
    c.U8();
    if (c.Overrun() || !c.AtEnd()) return PsbNote("strong box fee request malformed: " + bytes::Hex(r));
    (void)a;
    std::string m = PsbMsg(185, 37);
    bytes::PutU16(m, item);
    bytes::PutU32(m, PracticeStrongBox::FeePerUnit);
    return PsbNote("strong box fee asked: " + bytes::Hex(r), {m});
}

}  // namespace

PracticeStrongBox& ThePracticeStrongBox() {
    static PracticeStrongBox box;
    return box;
}

PracticeStrongBoxAnswer AnswerPracticeStrongBox(PracticeStrongBox& st, int32_t player, std::string_view r) {
    if (r.size() < 2) return {};
    PracticeStrongBoxAccount& a = st.Of(player);
    const uint8_t type = uint8_t(r[0]), sub = uint8_t(r[1]);
    if (type == 158 && sub == 37) {
        a.porterHired = true;
        return PsbNote("porter hired");
    }
    if (type == 158 && sub == 38) {
        a.porterHired = false;
        return PsbNote("porter cancelled");
    }
    if (type == 153) {
        switch (sub) {
            case 36: return PsbRent(st, a, r);
            case 37: return PsbStore(st, a, r);
            case 38: return PsbWithdraw(st, a, r);
            case 39: return PsbFee(a, r);
            case 40: return PsbNote("strong box monthly rent paid: " + bytes::Hex(r));
            case 44: return PsbCancel(a, r);
            default: return {};
        }
    }
    // Other sub-codes of 158 also come here and yield nothing, since a chat command needs type 2,
    // 3 or 4.
    const std::string_view command = PracticeChatCommand(r);
    if (command == "#safeboxapply") return PsbNote("strong box application", {PsbMsg(185, 34)});
    if (command == "#safebox") return PsbList(a);
    if (command == "#safeboxstore") return PsbNote("strong box store window", {PsbMsg(185, 40)});
    return {};
}
