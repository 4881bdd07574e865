// Fireworks passed between players, money showers and riddle lanterns on the practice server.
#include "devserver/practice_fireworks.h"

#include <algorithm>
#include <climits>

#include "base/bytes.h"
#include "base/settings.h"
#include "devserver/practice_conference.h"
#include "devserver/practice_festival.h"
#include "devserver/practice_scene.h"
#include "devserver/practice_shows.h"

namespace {

// Call this after the messages have been added: it replaces the log and lists what the answer
// holds at that moment.
void PfLogSent(PracticeFireworkAnswer& a, std::string_view what) {
    a.log = std::string(what);
    for (const std::string& m : a.toSpeaker) a.log += " | to the speaker: " + PracticeHexBytes(m);
    for (const std::string& m : a.toOthers) a.log += " | to the others: " + PracticeHexBytes(m);
}

// [142][mode][item u16][value u16][uses][x u32][y u32][random][effect][check][count][ids u32 × count][text]
PracticeFireworkAnswer PfRelay(std::string_view message) {
    // Rebuilds the firework as a 177 message for the other players. The speaker is sent nothing
    // back, and a request cut short or of an unknown mode leaves only a log line.
    PracticeFireworkAnswer a;
    bytes::Cursor in(message, 1);
    const uint8_t mode = in.U8();
    const uint16_t item = in.U16();
    // Value and uses are not passed on, but they must be read to bring the cursor to the
    // coordinates.
    in.U16();
    in.U8();
    const uint32_t x = in.U32(), y = in.U32();
    const uint8_t random = in.U8(), effect = in.U8();
    in.U8();
    const uint8_t count = in.U8();
    // Each id takes four bytes, so a count of 3 skips 12 and the text begins right after them.
    in.Skip(4u * count);
    const std::string_view text = in.Rest();
    // One test after all the reads is enough, and it stands before anything is built from the
    // fields.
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
        // The two bytes after the place are effect and random for mode 1, random and 0 for mode 2,
        // random and effect for mode 5.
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

// Gives the two lantern messages in sending order: 181/17, then 181/19 with one u16 riddle number
// for each of the twenty lanterns. Lanterns 1 to 4 get riddles 1 to 4, lantern 5 gets 0, lantern 6
// gets 2 and lantern 20 gets 4.
std::vector<std::string> PfRiddleLanterns() {
    std::string records{char(181), char(19)};
    // riddles 1..4 of the data kit's riddle file in turn; lantern 5 was answered already
    for (uint16_t n = 1; n <= 20; ++n) bytes::PutU16(records, n == 5 ? 0 : static_cast<uint16_t>((n - 1) % 4 + 1));
    return {std::string{char(181), char(17)}, records};
}

}  // namespace

std::vector<std::string> PracticeLanternFestivalOnEntry(uint16_t map) {
    return map == PracticeLanternFestivalMap ? PfRiddleLanterns() : std::vector<std::string>{};
}

// The first key gives a place from 1 to 5. There is no fifth place, so a 5 is replaced through the
// second key by one from 2 to 4. If value and first key add up to 14, the first step gives 5; if
// value and second key add up to 10, the answer is 3. An invalid code or a negative value gives 0,
// which is no place.
int32_t PracticeRiddlePlace(int32_t playerValue, uint8_t code) {
    if (code < 1 || code > 10 || playerValue < 0) return 0;
    const SharedKeys& k = TheSharedKeys();
    const int64_t v = playerValue;
    // The sum is taken in 64 bits, so a player value near the 32-bit limit does not overflow.
    const int64_t place = (v + k.quizSlotA[code - 1u]) % 5 + 1;
    return static_cast<int32_t>(place != 5 ? place : (v + k.quizSlotB[code - 1u]) % 3 + 2);
}

// An attribute the character lacks counts as nothing. The sum is held between 0 and the 32-bit
// maximum, so PracticeRiddlePlace does not reject it as negative.
int32_t PracticeRiddlePlayerValue() {
    const auto& attrs = ThePracticeRole().attrs;
    int64_t sum = 0;
    for (int32_t code : {21, 23, 25})
        if (const auto it = attrs.find(code); it != attrs.end()) sum += it->second;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

// Tells the requests apart by type and sub-code, checking the length before each byte is read. Any
// other message gives an empty answer whose empty log tells the caller it was not one of these.
PracticeFireworkAnswer AnswerPracticeFirework(std::string_view message, int32_t ownId, int32_t playerValue) {
    PracticeFireworkAnswer a;
    if (message.empty()) return a;
    const auto type = static_cast<uint8_t>(message[0]);
    if (type == 142) return PfRelay(message);
    if (type == 148 && message.size() >= 3 && static_cast<uint8_t>(message[1]) == 15) {
        const auto lantern = static_cast<uint8_t>(message[2]);
        a.toSpeaker.push_back(std::string{char(181), char(22), static_cast<char>(lantern), char(PracticeRiddleCode)});
        PfLogSent(a, "riddle of lantern " + std::to_string(lantern) + " asked: " + PracticeHexBytes(message));
        return a;
    }
    // [148][16][lantern][chosen]: 0 gives up; a lantern outside 1..20 is no lantern of the hall
    if (type == 148 && message.size() >= 4 && static_cast<uint8_t>(message[1]) == 16) {
        const auto lantern = static_cast<uint8_t>(message[2]), chosen = static_cast<uint8_t>(message[3]);
        const std::string what = "riddle of lantern " + std::to_string(lantern) + " answered " + std::to_string(chosen);
        // Giving up is tested on its own, because PracticeRiddlePlace returns 0 for a negative
        // player value and a chosen 0 would then count as right.
        if (lantern < 1 || lantern > 20 || chosen == 0 ||
            chosen != PracticeRiddlePlace(playerValue, PracticeRiddleCode)) {
            // The answer holds no message here, so the log records the failed try and the speaker
            // is sent nothing.
            PfLogSent(a, what + ": not solved: " + PracticeHexBytes(message));
            return a;
        }
        std::string solved{char(181), char(23), static_cast<char>(lantern)};
        bytes::PutU32(solved, static_cast<uint32_t>(ownId));
        bytes::PutU16(solved, PracticeRiddlePrize);
        a.toSpeaker.push_back(solved);
        PfLogSent(a, what + ": solved: " + PracticeHexBytes(message));
        return a;
    }
    return a;
}

PracticeFireworkAnswer AnswerPracticeFireworkChat(std::string_view chat, int32_t ownId, uint16_t x, uint16_t y) {
    PracticeFireworkAnswer a;
    if (PracticeSaidCommand(chat, PracticeShowerCommand)) {
        // Uses the default bags 31129 and 31128, not the ones the festival throws on its schedule.
        const std::string m = PracticeMoneyShower(x, y);
        a.toSpeaker.push_back(m);
        PfLogSent(a, "money shower");
    } else if (PracticeSaidCommand(chat, PracticeRiddlesCommand)) {
        a.toSpeaker = PfRiddleLanterns();
        PfLogSent(a, "riddle lanterns");
    } else if (PracticeSaidCommand(chat, PracticeSolvedCommand)) {
        // The command names no lantern, so it is always lantern 1 that is reported solved, in the
        // same layout as a riddle answered rightly.
        std::string m{char(181), char(23), char(1)};
        bytes::PutU32(m, static_cast<uint32_t>(ownId));
        bytes::PutU16(m, 31129);
        a.toSpeaker.push_back(m);
        PfLogSent(a, "riddle lantern 1 solved");
    }
    return a;
}
