/*
 * Builds and reads the byte messages about the practice children. One part writes fixed-size
 * records into zero-filled strings at set offsets, so a field that is not written stays zero and
 * the record keeps its length. The greeting puts the own child's block, filled from the book,
 * before the list of children in view. The other part splits a 164 message into sub-code and
 * payload, which the work and supply readers then check for themselves. No state is kept here; the
 * book and the walkers are only read.
 */
#include "devserver/practice_children.h"

#include "base/bytes.h"
#include "devserver/practice_walkers.h"
#include "platform/codepage.h"

namespace {

// A name takes 17 bytes, one for the length and 16 for the text, and the length is counted in GBK
// bytes after the cut. The string must already reach past the field, as the text overwrites bytes
// in place.
void PutChildName(std::string& out, size_t at, const std::string& utf8) {
    std::string gbk = platform::Utf8ToGbk(utf8);
    if (gbk.size() > 16) gbk.resize(16);
    out[at] = static_cast<char>(gbk.size());
    out.replace(at + 1, gbk.size(), gbk);
}

}  // namespace

std::string PracticeOwnChildBlock(int32_t ownId, uint16_t map, uint16_t x, uint16_t y, const PracticeChildBook& book) {
    std::string b(1777, '\0');
    bytes::SetLE(b, 11, static_cast<uint32_t>(ownId + PracticeChildIdOffset), 4);
    bytes::SetLE(b, 15, static_cast<uint32_t>(ownId + 1), 4);  // mother
    bytes::SetLE(b, 19, static_cast<uint32_t>(ownId), 4);      // father
    bytes::SetLE(b, 23, static_cast<uint32_t>(ownId), 4);      // guardian
    b[28] = 20;  // the boy's figure
    b[29] = 3;
    bytes::SetLE(b, 38, x, 2);
    bytes::SetLE(b, 40, y, 2);
    bytes::SetLE(b, 42, map, 2);
    PutChildName(b, 44, "小虎");
    PutChildName(b, 61, "练习者");
    PutChildName(b, 78, "练习娘");
    // The nine worn items, then the 308 carried entries, five bytes each.
    const auto putEntry = [&b](size_t at, const PracticeChildItem& e) {
        bytes::SetLE(b, at, e.item, 2);
        bytes::SetLE(b, at + 2, e.value, 2);
        b[at + 4] = static_cast<char>(e.uses);
    };
    // Nine entries from 99 end at 144, where the carried ones begin.
    for (size_t i = 0; i < book.worn.size(); ++i) putEntry(99 + 5 * i, book.worn[i]);
    constexpr size_t CarriedEntries = 308;
    // The bound keeps a longer list inside its field: the last entry starts at 144 + 5 * 307 =
    // 1679 and ends before 1684, and the bytes from there to 1777 stay zero.
    for (size_t i = 0; i < book.child.size() && i < CarriedEntries; ++i) putEntry(144 + 5 * i, book.child[i]);
    return b;
}

std::string PracticeChildEntry(int32_t childId, uint8_t figure, const std::string& utf8Name, uint8_t state,
                               uint16_t x, uint16_t y) {
    std::string e(39, '\0');
    bytes::SetLE(e, 0, static_cast<uint32_t>(childId), 4);
    e[4] = static_cast<char>(figure);
    e[5] = static_cast<char>(0x82);
    // The name reaches byte 28 at most, so the state at 29 is not touched.
    PutChildName(e, 12, utf8Name);
    e[29] = static_cast<char>(state);
    bytes::SetLE(e, 33, x, 2);
    bytes::SetLE(e, 35, y, 2);
    return e;
}

std::vector<std::string> PracticeChildrenInView(const PracticeWalkers& walkers, int64_t nowMs) {
    // Without walkers no list is sent at all, rather than one with a count of 0.
    if (walkers.Walkers().empty()) return {};
    const PracticeWalker& w = walkers.Walkers().front();
    const auto [wx, wy] = walkers.Position(w, nowMs);
    std::string list{char(191), char(82)};
    bytes::PutLE(list, 1, 2);
    list += PracticeChildEntry(w.id + PracticeChildIdOffset, 146, "小花", 0, wx, wy);
    return {std::move(list)};
}

std::vector<std::string> PracticeChildrenGreeting(int32_t ownId, uint16_t map, uint16_t x, uint16_t y,
                                                  const PracticeWalkers& walkers, int64_t nowMs,
                                                  const PracticeChildBook& book) {
    std::vector<std::string> out;
    out.push_back(std::string{char(191), char(68)} + PracticeOwnChildBlock(ownId, map, x, y, book));
    for (std::string& m : PracticeChildrenInView(walkers, nowMs)) out.push_back(std::move(m));
    return out;
}

std::optional<PracticeChildCommand> ReadPracticeChildCommand(const std::string& message) {
    // A message of exactly two bytes is valid and gives an empty payload.
    if (message.size() < 2 || static_cast<uint8_t>(message[0]) != 164) return std::nullopt;
    return PracticeChildCommand{static_cast<uint8_t>(message[1]), message.substr(2)};
}

std::string DescribePracticeChildCommand(const PracticeChildCommand& command) {
    std::string line = "child command " + std::to_string(command.subCode);
    if (!command.payload.empty()) line += ": " + bytes::Hex(command.payload);
    return line;
}

// --- travellers and inventory answers ---

std::string PracticeTravelList(const std::vector<PracticeTraveller>& travellers) {
    std::string out{char(191), char(101)};
    bytes::PutLE(out, travellers.size(), 2);
    for (const PracticeTraveller& t : travellers) {
        // The first 30 bytes are laid out as in PracticeChildEntry; from 30 on come the route,
        // seconds and mount, and the entry ends at 35.
        std::string e(35, '\0');
        bytes::SetLE(e, 0, static_cast<uint32_t>(t.childId), 4);
        e[4] = static_cast<char>(t.figure);
        e[5] = static_cast<char>(0x82);
        PutChildName(e, 12, t.utf8Name);
        e[29] = static_cast<char>(t.state);
        bytes::SetLE(e, 30, t.routeCode, 2);
        e[32] = static_cast<char>(t.seconds);
        bytes::SetLE(e, 33, t.mountLooks, 2);
        out += e;
    }
    return out;
}

std::string PracticeTravelUpdate(int32_t childId, uint16_t routeCode) {
    std::string out{char(191), char(83)};
    bytes::PutLE(out, static_cast<uint32_t>(childId), 4);
    bytes::PutLE(out, routeCode, 2);
    return out;
}

std::optional<PracticeWorkRequest> ReadPracticeWorkRequest(const PracticeChildCommand& command) {
    const std::string& p = command.payload;
    if (command.subCode != 16 || p.size() < 4) return std::nullopt;
    PracticeWorkRequest r;
    r.kind = static_cast<uint8_t>(p[0]);
    r.area = static_cast<uint8_t>(p[1]);
    r.tool = bytes::GetU16(p, 2);
    // The length must fit the kind: six bytes with a seed for kind 4, exactly four for 1 to 3.
    // Kind 2 with six bytes is refused, not cut short.
    if (r.kind == 4) {
        if (p.size() != 6) return std::nullopt;
        r.seed = bytes::GetU16(p, 4);
    } else if (p.size() != 4 || r.kind < 1 || r.kind > 3) {
        return std::nullopt;
    }
    return r;
}

std::optional<std::string> PracticeChildItemAnswer(const PracticeChildCommand& command) {
    // The five bytes go back unchanged as the answer; a payload of another length gets none.
    if (command.subCode != 27 || command.payload.size() != 5) return std::nullopt;
    return std::string{char(191), char(93)} + command.payload;
}
