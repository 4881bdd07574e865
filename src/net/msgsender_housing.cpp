// Message 158 with sub-codes 1 to 36 (land plots and houses) and message 157 (house interiors,
// storage cabinets and bookcases).
#include <string>

#include "net/msgsender.h"

// The choice itself is the sub-code, and just 1 and 4 are taken. Other sub-codes of 157 go through
// the methods below, which take them from the caller.
void Tzor_MsgSender::SendHouseInteriorSignal(uint8_t choice) {
    if (choice != 1 && choice != 4) return Refuse("157: interior signal " + std::to_string(choice) + " not taken");
    QueueFixed({157, choice});
}

// The sub-code is passed on as given and the payload follows it unchanged, so the caller answers
// for both the choice of sub-code and the layout of the fields.
void Tzor_MsgSender::SendHouseInteriorData(uint8_t subCode, std::string_view payload) { QueueFixed({157, subCode}, payload); }
void Tzor_MsgSender::SendHouseInteriorRequest(uint8_t subCode) { QueueFixed({157, subCode}); }
// Sends the same three bytes as SendPlayerBoxClose. The two differ just in the sub-code their
// callers pass, so a wrong sub-code turns one request into the other.
void Tzor_MsgSender::SendPlayerBoxRequest(uint8_t subCode, uint8_t value) { QueueFixed({157, subCode, value}); }
void Tzor_MsgSender::SendPlayerBoxClose(uint8_t subCode, uint8_t value) { QueueFixed({157, subCode, value}); }

// The order on the wire is not the order of the parameters: a and b go first as words and c comes
// last as a single byte. With the three lead bytes the message has 8 bytes.
void Tzor_MsgSender::SendPlayerBoxItem(uint8_t subCode, uint8_t kind, uint8_t c, int32_t a, int32_t b) {
    // Both words are tested before anything is queued, so one bad value stops the whole request
    // and the casts below lose nothing.
    if (!WordFits(a, "157") || !WordFits(b, "157")) return;
    QueueFixed({157, subCode, kind}, PackWord(static_cast<uint16_t>(a)) + PackWord(static_cast<uint16_t>(b)) + ByteOf(c));
}

// In this series the number in the method name is the sub-code. Where a payload is taken, it goes
// out as the caller laid it out, and neither its length nor its content is tested here.
void Tzor_MsgSender::SendHouseRequest1(std::string_view payload) { QueueFixed({158, 1}, payload); }
void Tzor_MsgSender::SendHouseRequest2(std::string_view payload) { QueueFixed({158, 2}, payload); }
// The methods without a parameter send the type and sub-code alone.
void Tzor_MsgSender::SendHouseRequest3() { QueueFixed({158, 3}); }
void Tzor_MsgSender::SendHouseRequest4(std::string_view payload) { QueueFixed({158, 4}, payload); }
void Tzor_MsgSender::SendHouseRequest5(std::string_view payload) { QueueFixed({158, 5}, payload); }
void Tzor_MsgSender::SendHouseRequest6() { QueueFixed({158, 6}); }
void Tzor_MsgSender::SendHouseRequest7() { QueueFixed({158, 7}); }
// This and the next method share sub-code 8 and are told apart by the third byte, 1 here and 2
// there.
void Tzor_MsgSender::SendHouseRequest8a() { QueueFixed({158, 8, 1}); }
void Tzor_MsgSender::SendHouseRequest8b() { QueueFixed({158, 8, 2}); }
void Tzor_MsgSender::SendHouseRequest9(std::string_view payload) { QueueFixed({158, 9}, payload); }
void Tzor_MsgSender::SendHouseRequest10(std::string_view payload) { QueueFixed({158, 10}, payload); }
void Tzor_MsgSender::SendHouseRequest11(std::string_view payload) { QueueFixed({158, 11}, payload); }
void Tzor_MsgSender::SendHouseRequest12(std::string_view payload) { QueueFixed({158, 12}, payload); }
void Tzor_MsgSender::SendHouseRequest13() { QueueFixed({158, 13}); }
// The series steps from 13 to 15; no method here sends 14.
void Tzor_MsgSender::SendHouseRequest15(std::string_view payload) { QueueFixed({158, 15}, payload); }
void Tzor_MsgSender::SendHouseRequest16() { QueueFixed({158, 16}); }
void Tzor_MsgSender::SendHouseRequest17(std::string_view payload) { QueueFixed({158, 17}, payload); }
void Tzor_MsgSender::SendHouseRequest18(std::string_view payload) { QueueFixed({158, 18}, payload); }
void Tzor_MsgSender::SendHouseRequest19(std::string_view payload) { QueueFixed({158, 19}, payload); }
void Tzor_MsgSender::SendHouseRequest20() { QueueFixed({158, 20}); }
void Tzor_MsgSender::SendHouseRequest21(std::string_view payload) { QueueFixed({158, 21}, payload); }
void Tzor_MsgSender::SendHouseRequest22(std::string_view payload) { QueueFixed({158, 22}, payload); }
void Tzor_MsgSender::SendHouseRequest23(std::string_view payload) { QueueFixed({158, 23}, payload); }
// Fills the place of 24 in the series, under a name without the number.
void Tzor_MsgSender::SendHomeRequest() { QueueFixed({158, 24}); }
void Tzor_MsgSender::SendHouseRequest25(std::string_view payload) { QueueFixed({158, 25}, payload); }
void Tzor_MsgSender::SendHouseRequest26(std::string_view payload) { QueueFixed({158, 26}, payload); }
void Tzor_MsgSender::SendHouseRequest27(std::string_view payload) { QueueFixed({158, 27}, payload); }
void Tzor_MsgSender::SendHouseRequest28() { QueueFixed({158, 28}); }
void Tzor_MsgSender::SendHouseRequest29() { QueueFixed({158, 29}); }
void Tzor_MsgSender::SendHouseRequest30(std::string_view payload) { QueueFixed({158, 30}, payload); }
void Tzor_MsgSender::SendHouseRequest31(std::string_view payload) { QueueFixed({158, 31}, payload); }
// 32 is the last sub-code of the series that carries a payload; 33 to 36 are bare.
void Tzor_MsgSender::SendHouseRequest32(std::string_view payload) { QueueFixed({158, 32}, payload); }
void Tzor_MsgSender::SendHouseRequest33() { QueueFixed({158, 33}); }
void Tzor_MsgSender::SendHouseRequest34() { QueueFixed({158, 34}); }
void Tzor_MsgSender::SendHouseRequest35() { QueueFixed({158, 35}); }
void Tzor_MsgSender::SendHouseRequest36() { QueueFixed({158, 36}); }
