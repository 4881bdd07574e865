/*
 * Keeps each player's home storage (furniture pieces, jewel box, storage bag) and answers the
 * requests that open, fill and empty it. AnswerPracticeCabinet picks a handler by the message's
 * first two bytes; the handler checks the request, changes the account and returns replies with a
 * log line. Furniture contents can be reached only while that piece is the open one, which the
 * /cabinet chat command sets and sub-code 14 clears. A refusal changes nothing stored and sends
 * nothing, so it shows only in the log.
 */
#include "devserver/practice_cabinet.h"

#include <algorithm>

#include "base/bytes.h"

namespace {

// Low byte first: 500 becomes F4 01.
std::string PcU16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
// Five bytes an entry; PcStorageBag relies on this size when it splits a request.
std::string PcEntry(const PracticeCabinetEntry& e) { return PcU16(e.item) + PcU16(e.value) + char(e.uses); }

PracticeCabinetAnswer PcNote(std::string log, std::vector<std::string> replies = {}) {
    return {std::move(replies), std::move(log)};
}

// The chat line's command from the first '/', or empty for any other message.
std::string_view PcChat(std::string_view r) {
    while (!r.empty() && r.back() == '\0') r.remove_suffix(1);
    // Only types 2 to 4 count as chat. Whatever stands between the type byte and the first slash
    // is skipped, and the result is a view into the caller's message.
    if (r.empty() || uint8_t(r[0]) < 2 || uint8_t(r[0]) > 4) return {};
    const size_t slash = r.find('/');
    return slash == std::string_view::npos ? std::string_view{} : r.substr(slash);
}

// The line must already begin with the command. Without digits the result is 0, which the caller's
// range check turns down.
int32_t PcNumberAfter(std::string_view line, std::string_view command) {
    std::string_view rest = line.substr(command.size());
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    int32_t n = 0;
    for (char c : rest) {
        // The bound is tested before multiplying, so n stays at 10009 or less however many digits
        // follow: "12345" stops at 1234, still far outside 1..120.
        if (c < '0' || c > '9' || n > 1000) break;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Matches a whole word: "/cabinetbusy 5" is not taken for "/cabinet", because a 'b' follows where
// a space or the end is required.
bool PcIs(std::string_view line, std::string_view command) {
    return line.substr(0, command.size()) == command &&
           (line.size() == command.size() || line[command.size()] == ' ');
}

PracticeCabinetAnswer PcChatCommand(PracticeCabinetAccount& a, std::string_view line) {
    if (PcIs(line, "/cabinet") || PcIs(line, "/cabinetbusy") || PcIs(line, "/cabinetdeny")) {
        const std::string_view command = line.substr(0, line.find(' '));
        const int32_t piece = PcNumberAfter(line, command);
        if (piece < 1 || piece > 120) return PcNote(std::string(command) + ": a piece 1..120 is needed");
        std::string m{char(187), 5, char(piece)};
        if (command == "/cabinet") {
            // Only the plain command opens a piece; the busy and deny forms leave an earlier open
            // piece as it was.
            a.openPiece = static_cast<uint8_t>(piece);
            m += char(1);
        } else if (command == "/cabinetbusy") {
            m += char(2);
            m += std::string{char(500 & 0xFF), char(500 >> 8), 0, 0};
        } else {
            m += char(3);
        }
        return PcNote(std::string(command) + " " + std::to_string(piece) + " -> " + bytes::Hex(m), {m});
    }
    if (line == "/jewelbox") {
        std::string m{char(188), 79};
        for (const auto& [item, count] : a.jewels) m += PcU16(item) + char(count);
        return PcNote("jewel box shown: " + bytes::Hex(m), {m});
    }
    if (line == "/storagebag") {
        std::vector<std::string> replies;
        // The 119 goes out once per account, ahead of the first bag listing; later listings come
        // alone.
        if (!a.bagItemGiven) {
            a.bagItemGiven = true;
            replies.push_back(std::string{char(119)} + PcU16(58276) + PcU16(0) + char(1) + char(1));
        }
        std::string m{char(184), char(177)};
        for (const PracticeCabinetEntry& e : a.bag) m += PcEntry(e);
        replies.push_back(m);
        return PcNote("storage bag shown: " + bytes::Hex(m), replies);
    }
    return {};
}

// Sub-codes 6 and 14 carry just the piece number, 7 and 8 a five-byte entry after it. Both lengths
// are exact: a byte too few or too many is malformed.
PracticeCabinetAnswer PcFurniture(PracticeCabinetAccount& a, std::string_view r) {
    const std::string hex = bytes::Hex(r);
    bytes::Cursor in(r, 1);
    const uint8_t sub = in.U8(), piece = in.U8();
    if (in.Overrun()) return PcNote("cabinet request malformed: " + hex);
    if (sub == 6 || sub == 14) {
        if (!in.AtEnd()) return PcNote("cabinet request malformed: " + hex);
        // Releasing sets openPiece to 0, so without the second test a request for piece 0 would
        // pass as open when nothing is.
        if (piece != a.openPiece || piece == 0) return PcNote("cabinet request refused (piece not open): " + hex);
        if (sub == 14) {
            a.openPiece = 0;
            return PcNote("cabinet released: " + hex);
        }
        std::string m{char(187), 6, char(piece)};
        for (const PracticeCabinetEntry& e : a.pieces[piece]) m += PcEntry(e);
        return PcNote("cabinet contents: " + hex + " -> " + bytes::Hex(m), {m});
    }
    if (sub != 7 && sub != 8) return PcNote("cabinet request refused (sub-code): " + hex);
    PracticeCabinetEntry e;
    e.item = in.U16();
    e.value = in.U16();
    e.uses = in.U8();
    if (in.Overrun() || !in.AtEnd() || e.item == 0) return PcNote("cabinet request malformed: " + hex);
    if (piece != a.openPiece || piece == 0) return PcNote("cabinet request refused (piece not open): " + hex);
    std::vector<PracticeCabinetEntry>& stored = a.pieces[piece];
    if (sub == 7) {
        if (stored.size() >= PracticeCabinet::PieceCapacity) return PcNote("cabinet store refused (full): " + hex);
        stored.push_back(e);
        // The 187/7 reply names item and value without the uses, unlike 187/8 below, which carries
        // the whole entry.
        return PcNote("cabinet store: " + hex,
                      {std::string{char(11)} + PcEntry(e) + char(1), std::string{char(187), 7, char(piece)} + PcU16(e.item) + PcU16(e.value)});
    }
    // Takes out one equal entry, so further copies of it stay stored.
    const auto it = std::find(stored.begin(), stored.end(), e);
    if (it == stored.end()) return PcNote("cabinet withdrawal refused (not stored): " + hex);
    stored.erase(it);
    return PcNote("cabinet withdrawal: " + hex,
                  {std::string{char(119)} + PcEntry(e) + char(1), std::string{char(187), 8, char(piece)} + PcEntry(e)});
}

// The caller lets only sub-codes 65 and 66 through, so whatever is not a deposit here is a
// withdrawal.
PracticeCabinetAnswer PcJewel(PracticeCabinetAccount& a, std::string_view r) {
    const std::string hex = bytes::Hex(r);
    bytes::Cursor in(r, 1);
    const uint8_t sub = in.U8();
    const uint16_t item = in.U16();
    const uint8_t count = in.U8();
    if (in.Overrun() || !in.AtEnd()) return PcNote("jewel box request malformed: " + hex);
    const bool jewel = (item >= 59201 && item <= 59300) || (item >= 61766 && item <= 61810);
    if (!jewel || count == 0) return PcNote("jewel box request refused (item or count): " + hex);
    const auto held = a.jewels.find(item);
    const uint8_t stored = held == a.jewels.end() ? 0 : held->second;
    if (sub == 65) {
        // The limit on kinds holds back only a new kind; a full box still accepts more of a jewel
        // it already has.
        if (held == a.jewels.end() && a.jewels.size() >= PracticeCabinet::JewelKinds)
            return PcNote("jewel deposit refused (box full): " + hex);
        // With a limit of five and 3 stored, 2 more pass and 3 are refused whole rather than cut
        // down.
        if (count > PracticeCabinet::JewelsPerKind - stored) return PcNote("jewel deposit refused (past five): " + hex);
        a.jewels[item] = static_cast<uint8_t>(stored + count);
        return PcNote("jewel deposit: " + hex, {std::string{char(188), 80} + PcU16(item) + char(count)});
    }
    // Covers a kind not held too: stored is then 0 and count is at least 1.
    if (count > stored) return PcNote("jewel withdrawal refused (not stored): " + hex);
    // An emptied kind is erased, not kept at 0, so that it no longer counts against the limit on
    // kinds.
    if (count == stored) a.jewels.erase(item);
    else a.jewels[item] = static_cast<uint8_t>(stored - count);
    return PcNote("jewel withdrawal: " + hex, {std::string{char(188), 81} + PcU16(item) + char(count)});
}

PracticeCabinetAnswer PcStorageBag(PracticeCabinetAccount& a, std::string_view r) {
    const std::string hex = bytes::Hex(r);
    // Reading r[1] relies on the caller having turned away messages under two bytes.
    const uint8_t sub = uint8_t(r[1]);
    std::string_view body = r.substr(2);
    // One request may carry several entries: a 12-byte message holds two.
    if (body.empty() || body.size() % 5 != 0) return PcNote("storage bag request malformed: " + hex);
    std::vector<PracticeCabinetEntry> entries;
    for (; !body.empty(); body.remove_prefix(5))
        entries.push_back({bytes::GetU16(body, 0), bytes::GetU16(body, 2), uint8_t(body[4])});
    std::string m{char(184), char(sub == 173 ? 178 : 179)};
    if (sub == 173) {
        // Room is checked for the whole batch before the first entry goes in, so a store is never
        // partly done.
        if (a.bag.size() + entries.size() > PracticeCabinet::BagPlaces) return PcNote("storage bag store refused (full): " + hex);
        for (const PracticeCabinetEntry& e : entries) a.bag.push_back(e), m += PcEntry(e);
        return PcNote("storage bag store: " + hex, {m});
    }
    // Works on a copy, so an entry missing halfway leaves the bag untouched. Erasing as it goes
    // also means a request naming the same entry twice needs two stored copies.
    std::vector<PracticeCabinetEntry> left = a.bag;
    for (const PracticeCabinetEntry& e : entries) {
        const auto it = std::find(left.begin(), left.end(), e);
        if (it == left.end()) return PcNote("storage bag take refused (not stored): " + hex);
        left.erase(it);
        m += PcEntry(e);
    }
    a.bag = std::move(left);
    return PcNote("storage bag take: " + hex, {m});
}

}  // namespace

// One instance for the whole process, made on the first call, so changes last from one request to
// the next.
PracticeCabinet& ThePracticeCabinet() {
    static PracticeCabinet cabinet;
    return cabinet;
}

PracticeCabinetAnswer AnswerPracticeCabinet(PracticeCabinet& cabinet, int32_t player, std::string_view r) {
    if (r.size() < 2) return {};
    PracticeCabinetAccount& a = cabinet.accounts[player];
    // Copied before any handler runs, since handlers change the account in place and a dropped
    // answer has to undo that.
    const PracticeCabinetAccount before = a;
    PracticeCabinetAnswer answer;
    const uint8_t type = uint8_t(r[0]), sub = uint8_t(r[1]);
    if (type == 157 && (sub == 6 || sub == 7 || sub == 8 || sub == 14)) answer = PcFurniture(a, r);
    else if (type == 158 && (sub == 65 || sub == 66)) answer = PcJewel(a, r);
    else if (type == 152 && (sub == 173 || sub == 174)) answer = PcStorageBag(a, r);
    else if (type == 49 && sub == 122) answer = PcChatCommand(a, "/storagebag");
    else if (const std::string_view line = PcChat(r); line == "/cabinetdrop") {
        // Returns early, so this command's own note never reaches the drop check. The flag belongs
        // to the cabinet, not the account: the next answer to any player uses it up.
        cabinet.dropNext = true;
        return PcNote("the next home storage answer is dropped");
    } else {
        answer = PcChatCommand(a, line);
    }
    // Refusals and other answers without replies do not use up the flag; it waits for one that
    // would really send something.
    if (cabinet.dropNext && !answer.replies.empty()) {
        // Dropped whole, as a lost link would: the state goes back as it was.
        cabinet.dropNext = false;
        a = before;
        return PcNote(answer.log + " (answer dropped)");
    }
    return answer;
}
