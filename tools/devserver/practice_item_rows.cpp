/*
 * Turns one item request into at most one notice and a note for the log, keeping no state between
 * calls. A known request with the right length and values gives both, a known one that fails its
 * checks gives only a note, and an unknown one gives neither. Each branch that reads fields first
 * checks the body's length through PirBody, then takes the fields in wire order from the shared
 * cursor.
 */
#include "devserver/practice_item_rows.h"

#include <cstdint>

#include "base/bytes.h"
#include "platform/codepage.h"

namespace {

std::string PirNotice(const std::string& utf8) { return std::string{char(20), char(3)} + platform::Utf8ToGbk(utf8); }

// The request's body after the type and sub-code, when it is exactly `length` bytes long.
bool PirBody(const std::string& request, size_t length, bytes::Cursor& c) {
    // Starts again behind the two header bytes, so the caller must have checked that the request
    // has them. The length excludes these two: 158/80 with a body of 7 is 9 bytes long.
    c = bytes::Cursor(request, 2);
    return c.Remaining() == length;
}

std::string PirItem(bytes::Cursor& c) {
    // Separate declarations fix the order of the reads. Inside the string expression below, the
    // reads could run in another order and swap the fields.
    const uint16_t item = c.U16(), value = c.U16();
    const uint8_t uses = c.U8();
    return std::to_string(item) + "/" + std::to_string(value) + "/" + std::to_string(uses);
}

}  // namespace

std::vector<std::string> AnswerItemRowRequest(const std::string& request, std::string& note) {
    note.clear();
    if (request.size() < 2) return {};
    const uint8_t type = static_cast<uint8_t>(request[0]), sub = static_cast<uint8_t>(request[1]);
    bytes::Cursor c(request, 2);
    // Takes the body length and adds the two header bytes for the note, so that both figures in it
    // are whole message sizes.
    auto wrong = [&](size_t length) {
        note = "item row request " + std::to_string(type) + "/" + std::to_string(sub) + " of " +
               std::to_string(request.size()) + " bytes, not " + std::to_string(length + 2) + ": not answered";
        return std::vector<std::string>{};
    };
    if (type == 158 && sub == 80) {
        if (!PirBody(request, 7, c)) return wrong(7);
        const uint8_t pill = c.U8(), on = c.U8();
        if (pill < 1 || pill > 11 || on != 1) return wrong(7);
        // PirItem reads on from where the cursor stands, so the pill and on bytes must already be
        // taken; the 5 bytes left are the item.
        note = "timed pill " + std::to_string(pill) + " started with " + PirItem(c);
        return {PirNotice("丹药 " + std::to_string(pill) + " 开始生效")};
    }
    if (type == 158 && sub == 74) {
        if (!PirBody(request, 2, c)) return wrong(2);
        const uint8_t pill = c.U8();
        if (pill < 1 || pill > 4 || c.U8() != 1) return wrong(2);
        note = "defence pill " + std::to_string(pill);
        return {PirNotice("防御丹 " + std::to_string(pill) + " 开始生效")};
    }
    if (type == 166 && sub == 9) {
        if (!PirBody(request, 1, c)) return wrong(1);
        const uint8_t pill = c.U8();
        if (pill < 1 || pill > 3) return wrong(1);
        note = "sea pill " + std::to_string(pill);
        return {PirNotice("海丹 " + std::to_string(pill) + " 已食用")};
    }
    if (type == 152 && sub == 150) {
        if (!PirBody(request, 3, c)) return wrong(3);
        const uint8_t kind = c.U8(), zero = c.U8(), uses = c.U8();
        if (zero != 0) return wrong(3);
        note = "game item " + std::to_string(kind) + " taken back (uses " + std::to_string(uses) + ")";
        return {PirNotice("物品已收回 " + std::to_string(kind))};
    }
    if (type == 152 && sub == 3) {
        if (!PirBody(request, 1, c)) return wrong(1);
        note = "fireworks " + std::to_string(c.U8());
        return {PirNotice("烟火已施放")};
    }
    if (type == 152 && sub == 4) {
        if (!PirBody(request, 0, c)) return wrong(0);
        note = "item command 4";
        return {PirNotice("指令已收到")};
    }
    if (type == 152 && (sub == 8 || sub == 10)) {
        if (!PirBody(request, 5, c)) return wrong(5);
        note = "item command " + std::to_string(sub) + " with " + PirItem(c);
        return {PirNotice("指令已收到")};
    }
    if (type == 148 && sub == 4) {
        note = "beggar's request";
        return {PirNotice("乞讨请求已收到")};
    }
    return {};
}
