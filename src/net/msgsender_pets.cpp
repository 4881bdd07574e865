// Messages 151 (mercenaries, Q-pets, the little devil and summoned companions) and 159 (horses, the
// light-foot leap and the pet-shark games).
#include <string>

#include "net/msgsender.h"

void Tzor_MsgSender::SendMercenaryRequest1(uint8_t value, std::string_view payload) {
    QueueFixed({151, 1, value}, payload);
}

// The mode is not sent; it picks the message. Mode 0 sends 4 and 2 followed by the value as a word
// and the payload, ignoring byteValue. Mode 1 sends sub-code 6 with byteValue and ignores the
// other two arguments.
void Tzor_MsgSender::SendMercenaryListCommand(uint8_t mode, int32_t value, uint8_t byteValue,
                                              std::string_view payload) {
    if (mode == 0) {
        if (WordFits(value, "151/4/2")) QueueFixed({151, 4, 2}, PackWord(static_cast<uint16_t>(value)) + std::string(payload));
        return;
    }
    if (mode == 1) return QueueFixed({151, 6, byteValue});
    Refuse("151: mercenary list mode " + std::to_string(mode) + " not taken");
}

// Here the mode does go out, as the third byte. The slot follows it in mode 1 and is ignored in
// mode 2.
void Tzor_MsgSender::SendPetStoreCommand(uint8_t mode, uint8_t slot) {
    if (mode == 1) return QueueFixed({151, 7, 1, slot});
    if (mode == 2) return QueueFixed({151, 7, 2});
    Refuse("151/7: mode " + std::to_string(mode) + " not taken");
}

void Tzor_MsgSender::SendPetTradeItem(uint8_t value, std::string_view payload) { QueueFixed({151, 23, value}, payload); }

// The sub-code decides which argument counts: 28 and 29 send the text, 31 and 32 send the value in
// four bytes. The argument not used is ignored without a refusal.
void Tzor_MsgSender::SendPetBankCommand(uint8_t subCode, std::string_view text, int32_t value) {
    switch (subCode) {
        case 28:
        case 29:
            QueueFixed({151, subCode}, text);
            // Keeps the text just sent on the client as well, under 1 for sub-code 28 and 2 for
            // 29. Without the hook the message still goes out.
            if (Reads().storePetBankText) Reads().storePetBankText(subCode == 28 ? 1 : 2, std::string(text));
            return;
        case 31:
        case 32:
            if (NotNegative(value, "151/31")) QueueFixed({151, subCode}, PackDWord(static_cast<uint32_t>(value)));
            return;
        default: Refuse("151: pet bank sub-code " + std::to_string(subCode) + " not taken");
    }
}

// Modes 1 to 4 send the text, 5 sends the value and then the text, and 6 sends the value alone.
// Mode 5 with value 10 and "ab" has six bytes after the mode: four for 10, then the text.
void Tzor_MsgSender::SendPetLifeSkillCommand(uint8_t mode, int32_t value, std::string_view text) {
    if (mode < 1 || mode > 6) return Refuse("151/30: mode " + std::to_string(mode) + " not taken");
    // The value is tested just in the modes that send it, so a negative one does no harm in modes
    // 1 to 4.
    if (mode >= 5 && !NotNegative(value, "151/30")) return;
    std::string tail = mode >= 5 ? PackDWord(static_cast<uint32_t>(value)) : std::string();
    if (mode <= 5) tail.append(text);
    QueueFixed({151, 30, mode}, tail);
    // The text is stored for exactly the modes that send it; mode 6 leaves the stored text alone.
    if (mode <= 5 && Reads().storePetSkillText) Reads().storePetSkillText(std::string(text));
}

// Takes 40 and 42, the two that carry a payload. The number between them, 41, is bare and has its
// own method.
void Tzor_MsgSender::SendDevilPetData(uint8_t subCode, std::string_view payload) {
    if (subCode != 40 && subCode != 42) return Refuse("151: little-devil sub-code " + std::to_string(subCode));
    QueueFixed({151, subCode}, payload);
}

void Tzor_MsgSender::SendDevilPetCommand() { QueueFixed({151, 41}); }

// Five bytes follow the sub-code: two words and one byte. Both words are tested before either is
// cast.
void Tzor_MsgSender::SendDevilPetItem(int32_t itemNumber, int32_t itemValue, uint8_t value) {
    if (!WordFits(itemNumber, "151/43") || !WordFits(itemValue, "151/43")) return;
    QueueFixed({151, 43}, PackWord(static_cast<uint16_t>(itemNumber)) + PackWord(static_cast<uint16_t>(itemValue)) +
                              ByteOf(value));
}

// 44 and 46 go out bare and ignore the other arguments. With 45 the payload comes first and a and
// b are always the last two bytes, whatever the payload's length.
void Tzor_MsgSender::SendSummonCommand(uint8_t subCode, std::string_view payload, uint8_t a, uint8_t b) {
    if (subCode == 44 || subCode == 46) return QueueFixed({151, subCode});
    if (subCode == 45) return QueueFixed({151, 45}, std::string(payload) + ByteOf(a) + ByteOf(b));
    Refuse("151: summon sub-code " + std::to_string(subCode) + " not taken");
}

// Eight bytes follow the sub-code: own x and y, then target x and y. Swapping the pairs would
// reverse the leap.
void Tzor_MsgSender::SendLeapRequest(int32_t ownX, int32_t ownY, int32_t targetX, int32_t targetY) {
    // The return leaves the method and not just the loop, so one coordinate that does not fit a
    // word stops the request before anything is queued.
    for (int32_t v : {ownX, ownY, targetX, targetY})
        if (!WordFits(v, "159/7")) return;
    QueueFixed({159, 7}, PackWord(static_cast<uint16_t>(ownX)) + PackWord(static_cast<uint16_t>(ownY)) +
                             PackWord(static_cast<uint16_t>(targetX)) + PackWord(static_cast<uint16_t>(targetY)));
}

void Tzor_MsgSender::SendMercenaryRequest2() { QueueFixed({151, 2}); }
void Tzor_MsgSender::SendMercenaryRequest3() { QueueFixed({151, 3}); }
// Shares sub-code 4 with mode 0 of SendMercenaryListCommand, which puts a fixed 2 in the place of
// this value and adds further fields.
void Tzor_MsgSender::SendMercenaryRequest4(uint8_t value) { QueueFixed({151, 4}, ByteOf(value)); }
void Tzor_MsgSender::SendMercenaryRequest5(uint8_t value) { QueueFixed({151, 5}, ByteOf(value)); }
void Tzor_MsgSender::SendPetRename(std::string_view payload) { QueueFixed({151, 8}, payload); }
void Tzor_MsgSender::SendPetRequest9() { QueueFixed({151, 9}); }
void Tzor_MsgSender::SendPetRequest10() { QueueFixed({151, 10}); }
void Tzor_MsgSender::SendPetRequest11(uint8_t value) { QueueFixed({151, 11}, ByteOf(value)); }
void Tzor_MsgSender::SendPetRequest12(uint8_t value) { QueueFixed({151, 12}, ByteOf(value)); }
// A value that does not fit a word sends nothing, as in SendPetRequest15.
void Tzor_MsgSender::SendPetRequest13(int32_t value) {
    if (WordFits(value, "151/13")) QueueFixed({151, 13}, PackWord(static_cast<uint16_t>(value)));
}
void Tzor_MsgSender::SendPetRequest14() { QueueFixed({151, 14}); }
void Tzor_MsgSender::SendPetRequest15(int32_t value) {
    if (WordFits(value, "151/15")) QueueFixed({151, 15}, PackWord(static_cast<uint16_t>(value)));
}
void Tzor_MsgSender::SendPetPunish() { QueueFixed({151, 16}); }
void Tzor_MsgSender::SendPetScold() { QueueFixed({151, 17}); }
void Tzor_MsgSender::SendPetPoints(std::string_view payload) { QueueFixed({151, 18}, payload); }
void Tzor_MsgSender::SendPetRequest19() { QueueFixed({151, 19}); }
void Tzor_MsgSender::SendPetRequest20() { QueueFixed({151, 20}); }
// Sub-code 22 carries one byte alone; the trade request that also takes a payload is 23, in
// SendPetTradeItem.
void Tzor_MsgSender::SendPetTradeCommand(uint8_t value) { QueueFixed({151, 22}, ByteOf(value)); }
// Uses four bytes where 13 and 15 use a word, so just negative values are stopped.
void Tzor_MsgSender::SendPetRequest24(int32_t value) {
    if (NotNegative(value, "151/24")) QueueFixed({151, 24}, PackDWord(static_cast<uint32_t>(value)));
}
void Tzor_MsgSender::SendPetRequest25() { QueueFixed({151, 25}); }
void Tzor_MsgSender::SendPetRequest26() { QueueFixed({151, 26}); }
void Tzor_MsgSender::SendPetRequest27(std::string_view payload) { QueueFixed({151, 27}, payload); }
void Tzor_MsgSender::SendPetRequest33() { QueueFixed({151, 33}); }
void Tzor_MsgSender::SendPetRequest34() { QueueFixed({151, 34}); }
void Tzor_MsgSender::SendPetRequest35() { QueueFixed({151, 35}); }
// From here on the type is 159, whose sub-codes count from 1 again, so 159/1 and 151/1 are
// unrelated requests.
void Tzor_MsgSender::SendHorseName(std::string_view payload) { QueueFixed({159, 1}, payload); }
void Tzor_MsgSender::SendHorseCommand(uint8_t value) { QueueFixed({159, 2}, ByteOf(value)); }
void Tzor_MsgSender::SendHorseRequest3() { QueueFixed({159, 3}); }
void Tzor_MsgSender::SendHorseRequest4() { QueueFixed({159, 4}); }
void Tzor_MsgSender::SendHorseRequest5() { QueueFixed({159, 5}); }
void Tzor_MsgSender::SendHorseSelect(uint8_t value) { QueueFixed({159, 6}, ByteOf(value)); }
// No sub-code is named here, unlike in the other 159 methods; what follows the type has to come
// from the caller's payload.
void Tzor_MsgSender::SendSharkGameCommand(std::string_view payload) { QueueLedBy(159, payload); }
