// Fireworks passed between players, money showers and riddle lanterns on the practice server.
#include "devserver/practice_fireworks.h"

#include <algorithm>

#include "base/bytes.h"
#include "devserver/practice_conference.h"
#include "devserver/practice_shows.h"

namespace {

void PfLogSent(PracticeFireworkAnswer& a, std::string_view what) {
    a.log = std::string(what);
    for (const std::string& m : a.toSpeaker) a.log += " | to the speaker: " + PracticeHexBytes(m);
    for (const std::string& m : a.toOthers) a.log += " | to the others: " + PracticeHexBytes(m);
}

// [142][mode][item u16][value u16][uses][x u32][y u32][random][effect][check][count][ids u32 × count][text]
PracticeFireworkAnswer PfRelay(std::string_view message) {
    PracticeFireworkAnswer a;
    bytes::Cursor in(message, 1);
    const uint8_t mode = in.U8();
    const uint16_t item = in.U16();
    in.U16();
    in.U8();
    const uint32_t x = in.U32(), y = in.U32();
    const uint8_t random = in.U8(), effect = in.U8();
    in.U8();
    const uint8_t count = in.U8();
    in.Skip(4u * count);
    const std::string_view text = in.Rest();
    if (in.Overrun()) {
        a.log = "firework request cut short: " + PracticeHexBytes(message);
        return a;
    }
    std::string m{char(177), static_cast<char>(mode)};
    if (mode == 1 || mode == 2 || mode == 5) {
        bytes::PutU32(m, x);
        bytes::PutU32(m, y);
        // a burst names its pattern then its colours; a text its colour; a screen show its theme last
        bytes::PutU8(m, mode == 1 ? effect : random);
        bytes::PutU8(m, mode == 1 ? random : mode == 5 ? effect : 0);
        if (mode == 2) m.append(text);
    } else {
        a.log = "firework request of unknown mode " + std::to_string(mode) + ": " + PracticeHexBytes(message);
        return a;
    }
    a.toOthers.push_back(m);
    PfLogSent(a, "firework " + std::to_string(item) + " read: " + PracticeHexBytes(message));
    return a;
}

}  // namespace

PracticeFireworkAnswer AnswerPracticeFirework(std::string_view message) {
    PracticeFireworkAnswer a;
    if (message.empty()) return a;
    const auto type = static_cast<uint8_t>(message[0]);
    if (type == 142) return PfRelay(message);
    if (type == 148 && message.size() >= 3 && static_cast<uint8_t>(message[1]) == 15) {
        const auto lantern = static_cast<uint8_t>(message[2]);
        a.toSpeaker.push_back(std::string{char(181), char(22), static_cast<char>(lantern), char(1)});
        PfLogSent(a, "riddle of lantern " + std::to_string(lantern) + " asked: " + PracticeHexBytes(message));
        return a;
    }
    return a;
}

PracticeFireworkAnswer AnswerPracticeFireworkChat(std::string_view chat, int32_t ownId, uint16_t x, uint16_t y) {
    PracticeFireworkAnswer a;
    if (PracticeSaidCommand(chat, PracticeShowerCommand)) {
        // twelve money bags on a ring around the speaker
        std::string m{char(184), char(4), char(2)};
        for (int i = 0; i < 12; ++i) {
            bytes::PutU16(m, static_cast<uint16_t>(31129 - i % 2));
            bytes::PutU16(m, static_cast<uint16_t>(std::clamp(x + (i % 4 - 2) * 40, 0, 65535)));
            bytes::PutU16(m, static_cast<uint16_t>(std::clamp(y + (i / 4 - 1) * 40, 0, 65535)));
        }
        a.toSpeaker.push_back(m);
        PfLogSent(a, "money shower");
    } else if (PracticeSaidCommand(chat, PracticeRiddlesCommand)) {
        a.toSpeaker.push_back(std::string{char(181), char(17)});
        std::string records{char(181), char(19)};
        // riddles 1..4 of the data kit's riddle file in turn; lantern 5 was answered already
        for (uint16_t n = 1; n <= 20; ++n) bytes::PutU16(records, n == 5 ? 0 : static_cast<uint16_t>((n - 1) % 4 + 1));
        a.toSpeaker.push_back(records);
        PfLogSent(a, "riddle lanterns");
    } else if (PracticeSaidCommand(chat, PracticeSolvedCommand)) {
        std::string m{char(181), char(23), char(1)};
        bytes::PutU32(m, static_cast<uint32_t>(ownId));
        bytes::PutU16(m, 31129);
        a.toSpeaker.push_back(m);
        PfLogSent(a, "riddle lantern 1 solved");
    }
    return a;
}
