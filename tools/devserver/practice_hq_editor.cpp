/*
 * Runs one editing session at a time for headquarters layouts and answers the cabinet requests. A
 * layout request (4) claims editorId and editorMap and sends the stock; a finished layout (5) is
 * accepted only from that editor on that map, and then replaces the map's stored layout. Closing
 * (7), an accepted layout or one beyond the stock frees the session. Cabinet requests (9 and 10)
 * do not touch that state.
 */
#include "devserver/practice_hq_editor.h"

#include "base/bytes.h"

namespace {

std::string PracticeHqMessage(uint8_t sub, std::string payload = {}) {
    return std::string{static_cast<char>(180), static_cast<char>(sub)} + payload;
}

}  // namespace

// A result of 0 means the kind is not counted at all, so such a building passes the stock check in
// any number.
uint8_t PracticeHqEditor::CategoryOf(uint8_t kind) const {
    // The rotations of a building count against its first kind.
    if (kind == 155) return 98;
    if (kind == 156) return 99;
    if (kind == 75) return 76;
    if (kind == 77) return 78;
    if (kind == 43) return 42;
    if (kind == 37) return 36;
    return stock.count(kind) ? kind : 0;
}

PracticeHqEditorAnswer PracticeHqEditor::Answer(int32_t from, const std::string& message) {
    PracticeHqEditorAnswer a;
    if (message.size() < 2 || static_cast<uint8_t>(message[0]) != 147) return a;
    const auto sub = static_cast<uint8_t>(message[1]);
    // This string does not hide the namespace of the same name: before "::" the language looks up
    // only namespaces and types, so bytes::GetU16 still works below.
    const std::string bytes = " [" + bytes::Hex(message) + "]";
    // Returns the answer with any replies already pushed, which the stock refusal in case 5 relies
    // on to send its result as well as log it.
    auto refuse = [&](const std::string& what, const std::string& why) {
        a.log = what + " refused: " + why + bytes;
        return a;
    };
    const bool leads = !isLeader || isLeader(from);
    switch (sub) {
        case 4: {
            if (message.size() != 4) return refuse("headquarters layout 147/4", "not 4 bytes");
            const uint16_t map = bytes::GetU16(message, 2);
            // The integer division accepts maps 9600 to 9799.
            if (map / 100 != 96 && map / 100 != 97) return refuse("headquarters layout 147/4", "not a headquarters map");
            if (!leads) return refuse("headquarters layout 147/4", "not the leader");
            // The claim covers all maps, not one. The current editor may ask again, which moves
            // the session to the newly named map.
            if (editorId != 0 && editorId != from) {
                std::string other{static_cast<char>(2)};
                bytes::PutI32(other, editorId);
                a.replies.push_back(PracticeHqMessage(5, other));
                a.log = "headquarters layout 147/4: " + std::to_string(editorId) + " is editing" + bytes;
                return a;
            }
            editorId = from;
            editorMap = map;
            std::string pieces{static_cast<char>(1)};
            for (const auto& [kind, amount] : stock) {
                pieces.push_back(static_cast<char>(kind));
                bytes::PutU16(pieces, amount);
            }
            a.replies.push_back(PracticeHqMessage(5, pieces));
            a.log = "headquarters layout opened on " + std::to_string(map) + bytes;
            return a;
        }
        case 5: {
            // Four leading bytes are followed by three per building; a message of exactly 4 bytes
            // is a valid, empty layout.
            if (message.size() < 4 || (message.size() - 4) % 3 != 0) return refuse("headquarters layout 147/5", "cut record");
            const uint16_t map = bytes::GetU16(message, 2);
            if (editorId != from || map != editorMap) return refuse("headquarters layout 147/5", "no editor open on that map");
            std::map<uint8_t, int32_t> used;
            for (size_t i = 4; i < message.size(); i += 3) {
                const auto kind = static_cast<uint8_t>(message[i]);
                if (kind == 0 || kind > 162) return refuse("headquarters layout 147/5", "kind " + std::to_string(kind));
                // Rotations share one count: 60 of kind 98 and one of 155 make 61 against a stock
                // of 60, and are refused. The stock itself is never reduced, so each layout is
                // measured against the full amounts.
                if (const uint8_t c = CategoryOf(kind); c != 0 && ++used[c] > stock[c]) {
                    // Going over the stock ends the session and tells the client with result 2,
                    // while the other refusals in this case send nothing and leave the editor
                    // open.
                    editorId = 0;
                    a.replies.push_back(PracticeHqMessage(6, std::string(1, '\2')));
                    return refuse("headquarters layout 147/5", "more of kind " + std::to_string(c) + " than the stock");
                }
            }
            editorId = 0;
            layouts[map] = message.substr(4);
            a.replies.push_back(PracticeHqMessage(6, std::string(1, '\1')));
            a.replies.push_back(PracticeHqMessage(8, layouts[map]));
            a.log = "headquarters layout laid out on " + std::to_string(map) + ": " +
                    std::to_string((message.size() - 4) / 3) + " buildings" + bytes;
            return a;
        }
        case 7:
            if (message.size() != 2) return refuse("headquarters layout 147/7", "not 2 bytes");
            // Only the current editor's request frees the session; one from another player leaves
            // it in place.
            if (editorId == from) editorId = 0;
            a.log = "headquarters layout closed" + bytes;
            return a;
        case 9:
            if (message.size() != 3 || static_cast<uint8_t>(message[2]) > 1) return refuse("cabinet 147/9", "not one flag byte");
            // The condition groups as (leads or flag 1), so the second byte is 1 only when a
            // player who does not lead sends flag 0. The braces build the string from single
            // chars, which keeps the leading zero byte.
            a.replies.push_back(PracticeHqMessage(9, std::string{'\0', leads || message[2] == 1 ? '\0' : '\1'}));
            a.log = std::string("cabinet opened (") + (message[2] == 0 ? "locked" : "open") + ")" + bytes;
            return a;
        case 10:
            if (message.size() != 3 || static_cast<uint8_t>(message[2]) > 1) return refuse("cabinet 147/10", "not one flag byte");
            a.replies.push_back(PracticeHqMessage(10, std::string{'\0', '\0'}));
            a.log = "cabinet items asked" + bytes;
            return a;
        default: return a;
    }
}
