/*
 * Builds a fixed run of raw messages for accounts with one name prefix and decodes one reply to
 * it. Both halves are stateless: the script is rebuilt from constants on each call, and the reply
 * is judged by its bytes alone, without a check that a script was sent.
 */
#include "devserver/practice_kin.h"

#include "base/bytes.h"
#include "devserver/practice_chat.h"
#include "platform/codepage.h"

namespace {

// Takes ints so that type bytes above 127, such as 174, can stand in the braces; each is cut to
// one byte.
std::string Message(std::initializer_list<int> head) {
    std::string m;
    for (int b : head) m.push_back(static_cast<char>(b));
    return m;
}

}  // namespace

std::vector<std::string> PracticeKinScriptFor(const std::string& account) {
    // Matches only at the start: testerkin2 gets the script, mytesterkin gets none.
    if (account.rfind("testerkin", 0) != 0) return {};
    std::vector<std::string> out;
    out.push_back(PlayerRecordMessage(PracticeSpouseId));
    // 123: attribute 60 (money), a signed flagged value.
    std::string money = Message({123, 60, 0});
    bytes::PutU32(money, PracticeKinMoney);
    out.push_back(money);

    out.push_back(Message({174, 14}) + PracticeCharacterName(PracticeSpouseId));
    // Attribute 67, the spouse's id, which the spouse pick of the heart display checks.
    std::string spouse = Message({123, 67, 0});
    bytes::PutI32(spouse, PracticeSpouseId);
    out.push_back(spouse);
    out.push_back(Message({174, 2, 1, 0}));  // booked: the deposit is the client's to take
    std::string divorce = Message({174, 11});
    bytes::PutI32(divorce, PracticeSpouseId);
    out.push_back(divorce);

    std::string bid = Message({180, 2, 6, 1});
    bytes::PutI64(bid, PracticeKinBid);
    out.push_back(bid);
    std::string layout = Message({180, 5, 2});
    bytes::PutI32(layout, PracticeSpouseId);
    out.push_back(layout);

    out.push_back(Message({185, 45, 3, 1}));
    std::string master = Message({185, 25});
    bytes::PutI32(master, PracticeSpouseId);
    out.push_back(master + PracticeCharacterName(PracticeSpouseId));
    return out;
}

std::string ReadPracticeKinAnswer(std::string_view message) {
    bytes::Cursor c(message);
    if (c.U8() != 138 || c.U8() != 12) return {};
    const int32_t id = c.I32();
    const uint8_t answer = c.U8();
    // The answer must be exactly seven bytes: type, sub-code, four for the id and one for the
    // choice.
    if (c.Overrun() || !c.AtEnd()) return "divorce answer malformed";
    if (answer != 1 && answer != 2) return "divorce answer with an unknown choice";
    return "divorce answer " + std::to_string(id) + ": " + (answer == 1 ? "agreed" : "refused");
}
