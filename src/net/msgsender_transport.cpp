// Message 153: carriages and tickets, master-and-apprentice teaching, teleporting and remembering
// places, the strong box and the porter storage.
#include <string>

#include "net/msgsender.h"

namespace {
// The length travels in a single byte, so 255 is the longest text that fits; a 256-byte text would
// be announced as 0.
bool TransportShortFits(std::string_view text) { return text.size() <= 255; }
}  // namespace

void Tzor_MsgSender::SendStudyCommand(int32_t value, int32_t a, int32_t b) {
    // An unset hook counts as a closed window, and leaving here also draws no sequence number.
    if (!Reads().studyWindowOpen || !Reads().studyWindowOpen()) return;
    // The ranges are tested before the casts below, which keep just the low 16 bits: 65537 would
    // go out as 1.
    if (!NotNegative(value, "153/18") || !WordFits(a, "153/18") || !WordFits(b, "153/18")) return;
    std::string m{char(153), char(18)};
    m += PackDWord(static_cast<uint32_t>(value));
    m += PackWord(static_cast<uint16_t>(a));
    m += PackWord(static_cast<uint16_t>(b));
    m += PackDWord(NextSequence());
    // Computed over the message as built so far, so it has to follow the last field; the finished
    // message is 15 bytes long.
    m.push_back(static_cast<char>(CheckByte(m)));
    Queue(std::move(m));
}

// Each text goes behind its own length byte, so "ab" and an empty text give 2, a, b, 0 after the
// sub-code. Both lengths are tested first, so one long text stops the whole message.
void Tzor_MsgSender::SendTeachingConfirm(std::string_view first, std::string_view second) {
    // The texts are secrets: the refusal names only the field.
    if (!TransportShortFits(first) || !TransportShortFits(second)) return Refuse("153/19: text above 255 bytes");
    QueueFixed({153, 19}, ByteOf(static_cast<uint8_t>(first.size())) + std::string(first) +
                              ByteOf(static_cast<uint8_t>(second.size())) + std::string(second));
}

// Sub-code: pending byte 0 / pending byte set.
//   30: value, the command panel's choice / nothing      31, 32: 0 / nothing
//   33: 0 / the pending byte, then cleared                 34: value / 0, the pending byte
//   other: nothing after the sub-code / nothing
void Tzor_MsgSender::SendTeleportRequest(uint8_t subCode, uint8_t value) {
    // Read once, so the branch taken and the byte sent agree; an unset hook reads as nothing
    // pending.
    const uint8_t held = Reads().pendingTeleport ? Reads().pendingTeleport() : 0;
    switch (subCode) {
        case 30:
            if (held != 0) return;
            return QueueFixed({153, 30, value, Reads().commandChoice ? Reads().commandChoice() : uint8_t{0}});
        case 31:
        case 32:
            if (held != 0) return;
            return QueueFixed({153, subCode, 0});
        case 33:
            // Goes out even when nothing is pending, with 0 as its last byte. The clearing hook
            // runs after the message is queued, and held is a local copy that it cannot change.
            QueueFixed({153, 33, held});
            if (Reads().clearPendingTeleport) Reads().clearPendingTeleport();
            return;
        case 34:
            if (held == 0) return QueueFixed({153, 34, value});
            // A pending byte replaces the caller's value and makes the message one byte longer:
            // with 5 pending it is 153, 34, 0, 5, otherwise 153, 34, value.
            return QueueFixed({153, 34, 0, held});
        default:
            if (held != 0) return;
            return QueueFixed({153, subCode});
    }
}

void Tzor_MsgSender::SendStrongBoxText36(std::string_view text) {
    if (!TransportShortFits(text)) return Refuse("153/36: text above 255 bytes");
    // The length counts bytes, not characters; the test above keeps this cast from losing
    // anything.
    QueueFixed({153, 36, static_cast<uint8_t>(text.size())}, text);
}

void Tzor_MsgSender::SendStrongBoxText44(std::string_view text) {
    if (!TransportShortFits(text)) return Refuse("153/44: text above 255 bytes");
    QueueFixed({153, 44, static_cast<uint8_t>(text.size())}, text);
}

void Tzor_MsgSender::SendStrongBoxItem(int32_t a, int32_t b, uint8_t value) {
    if (!WordFits(a, "153/39") || !WordFits(b, "153/39")) return;
    // Both words go low byte first, so a = 258 is sent as 2, 1; with the closing byte the message
    // is 7 bytes long.
    QueueFixed({153, 39}, PackWord(static_cast<uint16_t>(a)) + PackWord(static_cast<uint16_t>(b)) + ByteOf(value));
}

// Supplies just the leading 153, so the payload must begin with the sub-code that the methods
// below fill in themselves.
void Tzor_MsgSender::SendTransportCommand(std::string_view payload) { QueueLedBy(153, payload); }
void Tzor_MsgSender::SendTeachingRequest7(std::string_view payload) { QueueFixed({153, 7}, payload); }
void Tzor_MsgSender::SendTeachingRequest8(std::string_view payload) { QueueFixed({153, 8}, payload); }
void Tzor_MsgSender::SendTeachingRequest9(std::string_view payload) { QueueFixed({153, 9}, payload); }
void Tzor_MsgSender::SendTeachingRequest10(std::string_view payload) { QueueFixed({153, 10}, payload); }
void Tzor_MsgSender::SendTeachingRequest11(std::string_view payload) { QueueFixed({153, 11}, payload); }
void Tzor_MsgSender::SendTeachingRequest12(std::string_view payload) { QueueFixed({153, 12}, payload); }
void Tzor_MsgSender::SendTeachingRequest13(std::string_view payload) { QueueFixed({153, 13}, payload); }
void Tzor_MsgSender::SendTeachingRequest14(std::string_view payload) { QueueFixed({153, 14}, payload); }
void Tzor_MsgSender::SendTeachingRequest16(std::string_view payload) { QueueFixed({153, 16}, payload); }
void Tzor_MsgSender::SendTeachingRequest17(std::string_view payload) { QueueFixed({153, 17}, payload); }
void Tzor_MsgSender::SendTeachingRequest20(std::string_view payload) { QueueFixed({153, 20}, payload); }
void Tzor_MsgSender::SendPorterStoreList(std::string_view payload) { QueueFixed({153, 37}, payload); }
void Tzor_MsgSender::SendStrongBoxRequest38(std::string_view payload) { QueueFixed({153, 38}, payload); }
void Tzor_MsgSender::SendStrongBoxRequest40(std::string_view payload) { QueueFixed({153, 40}, payload); }
