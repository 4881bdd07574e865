/*
 * Checks equipment and character service requests by type and sub-code and describes each in a log
 * line. Two kinds also get a reply: a valid forgetting request and the inlay strengthening '8'.
 * The last valid forgetting request is kept in one process-wide slot, which the accessors at the
 * end read and clear. Passwords are reduced to their length and letter case as soon as they are
 * read, so neither the log nor the slot holds their text.
 */
#include "devserver/practice_equip_services.h"

#include <algorithm>
#include <cstdio>

#include "base/bytes.h"

namespace {

std::optional<PracticeForgetRequest>& Last() {
    static std::optional<PracticeForgetRequest> last;
    return last;
}

PracticePasswordShape Shape(std::string_view text) {
    // Only the letters a to z count against it, so digits and an empty text also pass as
    // upper-cased.
    return {text.size(), std::none_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; })};
}

std::string Hex(std::string_view bytes) {
    std::string out;
    char b[4];
    for (unsigned char c : bytes) {
        // The separator goes before every byte but the first, so nothing has to be trimmed at the
        // end.
        std::snprintf(b, sizeof b, out.empty() ? "%02X" : " %02X", c);
        out += b;
    }
    return out;
}

void PutU16(std::string& m, uint16_t v) { m += static_cast<char>(v & 0xFF), m += static_cast<char>(v >> 8); }

std::string ShapeText(const PracticePasswordShape& s) {
    return std::to_string(s.length) + " bytes" + (s.upperCased ? " upper-cased" : " NOT upper-cased");
}

// [160][5]: the two passwords, then the grade and the life skill.
std::string DescribeAdvancedDeletion(const std::string& m) {
    bytes::Cursor c(m, 2);
    // The two declarations run in order, so the first text read is the password and the next one
    // the second password.
    const PracticePasswordShape a = Shape(c.Text8()), b = Shape(c.Text8());
    const uint8_t grade = c.U8(), skill = c.U8();
    // The malformed line leaves out the message bytes, because they would put the password text
    // into the log.
    if (c.Overrun() || c.Remaining() != 0 || grade > 3 || skill < 1 || skill > 11) return "advanced life-skill deletion malformed";
    return "advanced life-skill deletion (160/5): grade " + std::to_string(grade) + ", life skill " + std::to_string(skill) +
           "; password " + ShapeText(a) + ", second password " + ShapeText(b);
}

// [159] "4" / "5": item, key, slot byte, stone; "7" / "8" also the stone's key and slot byte.
EquipServiceAnswer AnswerInlay(const std::string& m) {
    EquipServiceAnswer a;
    // Relies on the caller having checked that the message has at least two bytes.
    const char sub = m[1];
    const bool longForm = sub == '7' || sub == '8';
    bytes::Cursor c(m, 2);
    const uint16_t item = c.U16(), key = c.U16();
    // The slot byte is read only to move on to the stone.
    c.U8();
    const uint16_t stone = c.U16();
    if (longForm) {
        c.U16();
        c.U8();
    }
    // Nothing may be left over, so the short forms are exactly 9 bytes and the long ones exactly
    // 12.
    if (c.Overrun() || c.Remaining() != 0 || item == 0) {
        a.log = "inlay request malformed: " + Hex(m);
        return a;
    }
    a.log = std::string("inlay request (159/'") + sub + "'): item " + std::to_string(item) + " level/key " +
            std::to_string(key) + ", stone " + std::to_string(stone);
    // A strengthening always succeeds here: one level up.
    if (sub == '8') a.replies.push_back({char(169), char(210), char(1), static_cast<char>(std::min(key + 1, 255))});
    return a;
}

// [155][29]: box, 0, uses, then (item, key, yield) per repaired item, at most the uses.
std::string DescribeRepair(const std::string& m) {
    bytes::Cursor c(m, 2);
    const uint16_t box = c.U16(), zero = c.U16();
    const uint8_t uses = c.U8();
    // One item takes 2 + 2 + 1 bytes, so 10 bytes left over mean two items and need at least two
    // uses. An empty list is malformed.
    if (c.Overrun() || zero != 0 || c.Remaining() == 0 || c.Remaining() % 5 != 0 || c.Remaining() / 5 > uses)
        return "repair request malformed: " + Hex(m);
    std::string d = "repair request (155/29): box " + std::to_string(box) + ", uses " + std::to_string(uses) + ", items";
    while (c.Remaining() > 0) {
        const uint16_t item = c.U16(), key = c.U16();
        d += " " + std::to_string(item) + "/" + std::to_string(key) + "@" + std::to_string(c.U8());
    }
    return d;
}

// [152][150] and [152][176]: kind byte 2..7, entry 0..13, the item-uses byte.
std::string DescribeCostume(const std::string& m) {
    // The size is tested first so that the following reads stay inside the message. The fifth byte
    // must be there, but its value is not looked at.
    if (m.size() != 5 || bytes::At(m, 2) < 2 || bytes::At(m, 2) > 7 || bytes::At(m, 3) > 13) return "costume request malformed: " + Hex(m);
    return std::string("costume request (152/") + std::to_string(bytes::At(m, 1)) + "): kind byte " +
           std::to_string(bytes::At(m, 2)) + ", entry " + std::to_string(bytes::At(m, 3));
}

}  // namespace

std::optional<PracticeForgetRequest> ReadForgetRequest(const std::string& message) {
    bytes::Cursor c(message);
    if (c.U8() != 106) return std::nullopt;
    PracticeForgetRequest r;
    r.kind = c.U8();
    r.password = Shape(c.Text8());
    r.secondPassword = Shape(c.Text8());
    if (c.Overrun() || (r.kind != 2 && r.kind != 3)) return std::nullopt;
    // Kind 2 lists bare 16-bit ids; kind 3 adds a byte for the levels to each. The remaining
    // length must be a whole number of such entries.
    const size_t width = r.kind == 2 ? 2 : 3;
    if (c.Remaining() == 0 || c.Remaining() % width != 0) return std::nullopt;
    while (c.Remaining() > 0) {
        const uint16_t id = c.U16();
        if (r.kind == 2) {
            if (id == 0) return std::nullopt;
            r.arts.push_back(id);
            continue;
        }
        const uint8_t levels = c.U8();
        // Rows run from 0 to 10 and levels from 10 to 100 in steps of ten. One bad entry rejects
        // the whole request, even if earlier ones were good.
        if (id > 10 || levels < 10 || levels > 100 || levels % 10 != 0) return std::nullopt;
        r.lifeSkills.emplace_back(id, levels);
    }
    return r;
}

// The reference is to the shared slot itself, so what it shows changes with the next valid request
// or a clear.
const std::optional<PracticeForgetRequest>& LastPracticeForgetRequest() { return Last(); }
void ClearLastPracticeForgetRequest() { Last().reset(); }

EquipServiceAnswer AnswerEquipService(const std::string& message) {
    EquipServiceAnswer a;
    // Every branch below may read the first two bytes because of this check.
    if (message.size() < 2) return a;
    const uint8_t type = bytes::At(message, 0), sub = bytes::At(message, 1);
    if (type == 106) {
        const auto r = ReadForgetRequest(message);
        if (!r) {
            a.log = "forgetting request malformed (" + std::to_string(message.size()) + " bytes)";
            return a;
        }
        // Stored only after a successful read, so a malformed request leaves the previous one in
        // place.
        Last() = *r;
        std::string answer{char(122), static_cast<char>(r->kind)};
        a.log = "forgetting request (106): password " + ShapeText(r->password) + ", second password " +
                ShapeText(r->secondPassword) + (r->kind == 2 ? "; martial arts" : "; life skills");
        // Just one of the two lists is filled, depending on the kind, so one of these loops does
        // nothing.
        for (uint16_t art : r->arts) {
            PutU16(answer, art);
            a.log += " " + std::to_string(art);
        }
        for (const auto& [row, levels] : r->lifeSkills) {
            PutU16(answer, row);
            // The reply carries the level that remains, not the levels removed, and stops at 0
            // when more are given up than the practice level.
            answer += static_cast<char>(levels >= PracticeLifeSkillLevel ? 0 : PracticeLifeSkillLevel - levels);
            a.log += " " + std::to_string(row) + "-" + std::to_string(levels);
        }
        a.replies.push_back(std::move(answer));
    } else if (type == 160 && sub == 5) {
        a.log = DescribeAdvancedDeletion(message);
    } else if (type == 160 && sub == 45) {
        // The length test comes first and guards the reads after it.
        const bool ok = message.size() == 4 && bytes::At(message, 2) >= 1 && bytes::At(message, 2) <= 10 &&
                        bytes::At(message, 3) >= 1 && bytes::At(message, 3) <= 16;
        a.log = ok ? "stall look (160/45): carpet " + std::to_string(bytes::At(message, 2)) + ", look " +
                         std::to_string(bytes::At(message, 3))
                   : "stall look malformed: " + Hex(message);
    } else if (type == 159 && (sub == '4' || sub == '5' || sub == '7' || sub == '8')) {
        a = AnswerInlay(message);
    } else if (type == 155 && sub == 29) {
        a.log = DescribeRepair(message);
    } else if (type == 152 && (sub == 150 || sub == 176)) {
        a.log = DescribeCostume(message);
    } else if (type == 152 && sub == 13) {
        bytes::Cursor c(message, 2);
        const PracticePasswordShape p = Shape(c.Text8()), q = Shape(c.Text8());
        a.log = c.Overrun() || c.Remaining() != 0 ? "self-castration request malformed"
                                                  : "self-castration request (152/13): password " + ShapeText(p) +
                                                        ", second password " + ShapeText(q);
    } else if (type == 145) {
        // figure, face, sequence (4), check byte, then the mode byte for modes 1..3.
        if (message.size() != 8 && message.size() != 9) a.log = "appearance change malformed";
        else
            a.log = "appearance change (145): figure " + std::to_string(bytes::At(message, 1)) + ", face " +
                    std::to_string(bytes::At(message, 2)) +
                    (message.size() == 9 ? ", mode " + std::to_string(bytes::At(message, 8)) : ", no mode byte");
    }
    return a;
}
