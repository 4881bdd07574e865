/*
 * Answers one player's request from that player's account in the given storage: the first byte
 * sends it to the logistics requests, the genuine check or, for chat lines, the "#" commands. Each
 * path returns its replies beside a log line, and an empty answer means the request is not one of
 * these. Accounts are made and stocked at first use, and the lists a command shows are the ones
 * that transfers and authorisations change.
 */
#include "devserver/practice_storage.h"

#include <algorithm>
#include <utility>

#include "base/bytes.h"
#include "base/genuine_reply.h"

namespace {

std::string PsMsg(uint8_t type, uint8_t sub) { return std::string{char(type), char(sub)}; }

// Six bytes on the wire: the entry's state is not sent.
std::string PsEntry6(const PracticeStorageItem& e) {
    std::string s;
    bytes::PutU16(s, e.item);
    bytes::PutU16(s, e.value);
    bytes::PutU16(s, e.count);
    return s;
}


PracticeStorageAnswer PsNote(std::string log, std::vector<std::string> replies = {}) { return {std::move(replies), std::move(log)}; }

std::string PsLogisticsList(uint8_t sub, const std::vector<PracticeStorageItem>& items) {
    std::string m = PsMsg(188, sub);
    bytes::PutU16(m, static_cast<uint16_t>(items.size()));
    for (const PracticeStorageItem& e : items) m += PsEntry6(e);
    return m;
}

PracticeStorageAnswer PsLogistics(PracticeStorageAccount& a, std::string_view r) {
    bytes::Cursor c(r, 2);
    switch (bytes::At(r, 1)) {
        case 41: case 46: {
            const bool withdraw = bytes::At(r, 1) == 46;
            // A withdrawal names its grantor in four bytes before the item; they are read past so
            // that both forms share the reads below.
            if (withdraw) c.I32();
            const uint16_t item = c.U16(), value = c.U16(), quantity = c.U16();
            // Left-over bytes count as malformed too, and a malformed transfer gets no reply,
            // while a refused one is answered with 0.
            if (c.Overrun() || !c.AtEnd()) return PsNote("logistics transfer malformed: " + bytes::Hex(r));
            auto& list = withdraw ? a.grantorItems : a.bank;
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const PracticeStorageItem& e) { return e.item == item && e.value == value; });
            // A quantity of 0 is refused, and so is a kind the list lacks. An entry drawn down to
            // nothing stays in the list: 9 units less 9 leaves a line with count 0.
            const bool ok = it != list.end() && it->count >= quantity && quantity > 0 && a.money >= PracticeStorage::LogisticsFee;
            if (ok) it->count = static_cast<uint16_t>(it->count - quantity);
            std::string m = PsMsg(188, withdraw ? 52 : 47);
            m.push_back(ok ? 1 : 0);
            return PsNote(std::string("logistics ") + (withdraw ? "withdrawal" : "deposit") + (ok ? "" : " refused") + ": " +
                            bytes::Hex(r), {m});
        }
        case 43: {
            const uint8_t kind = c.U8();
            const std::string name(c.Rest());
            // The limit of five does not bind removals, so a full list can still be shortened.
            const bool ok = !name.empty() && (kind == 2 || a.authorised.size() < 5);
            if (ok && kind == 1) a.authorised.push_back(name);
            if (ok && kind == 2) std::erase(a.authorised, name);
            std::string m = PsMsg(188, 49);
            m.push_back(ok ? 1 : 0);
            return PsNote("logistics authorisation: " + bytes::Hex(r), {m});
        }
        case 45: {
            std::string m = PsMsg(188, 51);
            bytes::PutU32(m, 900);
            const std::string name(c.Rest());
            m.push_back(char(name.size()));
            m += name;
            // The list's own two header bytes are cut off, since m already has them; count and
            // entries follow the name.
            return PsNote("logistics grantor items: " + bytes::Hex(r), {m + PsLogisticsList(51, a.grantorItems).substr(2)});
        }
        default: return {};
    }
}

PracticeStorageAnswer PsCommand(PracticeStorageAccount& a, std::string_view command) {
    if (command == "#logistics") return PsNote("logistics bank list", {PsLogisticsList(48, a.bank)});
    if (command == "#genuine") return PsNote("genuine probe sent", {PsMsg(188, 97).substr(0, 2)});
    if (command == "#grantors") {
        std::string m = PsMsg(188, 50);
        bytes::PutU16(m, 1);
        // A fixed field: one length byte, then 16 bytes for the name, zero-filled. The replace
        // swaps five characters for five, so the field stays 17 long.
        std::string field(17, '\0');
        field[0] = 5;
        field.replace(1, 5, "giver");
        return PsNote("logistics grantors", {m + field});
    }
    if (command == "#authorised") {
        std::string m = PsMsg(188, 53);
        for (const std::string& n : a.authorised) m += char(n.size()) + n;
        return PsNote("logistics authorised names", {m});
    }
    return {};
}

}  // namespace

PracticeStorageAccount& PracticeStorage::Of(int32_t player) {
    // try_emplace leaves an existing account alone, so the starting stock is given once and later
    // changes stay.
    auto [it, fresh] = accounts.try_emplace(player);
    if (fresh) {
        PracticeStorageAccount& a = it->second;
        a.bag[{45001, 0, 0}] = 6;
        a.bank = {{11001, 0, 0, 5}, {45001, 0, 0, 3}};
        a.grantorItems = {{28007, 0, 0, 9}};
    }
    return it->second;
}

std::string_view PracticeChatCommand(std::string_view r) {
    while (!r.empty() && r.back() == '\0') r.remove_suffix(1);
    if (r.empty() || uint8_t(r[0]) < 2 || uint8_t(r[0]) > 4) return {};
    // The last '#' counts, so whatever precedes the command in the line is ignored. The result
    // points into the request and must not outlive it.
    const size_t hash = r.rfind('#');
    return hash == std::string_view::npos ? std::string_view{} : r.substr(hash);
}

PracticeStorage& ThePracticeStorage() {
    static PracticeStorage storage;
    return storage;
}

PracticeStorageAnswer AnswerPracticeStorage(PracticeStorage& st, int32_t player, std::string_view r) {
    if (r.size() < 2) return {};
    PracticeStorageAccount& a = st.Of(player);
    switch (uint8_t(r[0])) {
        case 158: return PsLogistics(a, r);
        case 37: {
            if (r.size() != 5) return PsNote("genuine answer malformed");
            // With no reply configured, an answer counts as refused.
            const auto& expected = GenuineReplySetting();
            const bool ok = expected && bytes::GetU32(r, 1) == *expected;
            ++(ok ? a.genuineAnswers : a.genuineRefused);
            return PsNote(ok ? "genuine answer accepted" : "genuine answer refused");
        }
        default: return PsCommand(a, PracticeChatCommand(r));
    }
}
