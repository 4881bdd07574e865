// The account actions that the server accepts only with the password and the second password, the
// creation window's re-roll request and the organisation commands asked through the text dialogs.
#include "base/errors.h"
#include "net/msgsender.h"

namespace {

// One length byte, then the text.
void AddShort(std::string& m, std::string_view text) {
    if (text.size() > 255) throw RangeError("text too long for its length byte");
    m.push_back(static_cast<char>(text.size()));
    m.append(text);
}

std::string Lead(std::initializer_list<int> bytes) {
    std::string m;
    for (int b : bytes) m.push_back(static_cast<char>(b));
    return m;
}

std::string Passwords(std::string m, std::string_view password, std::string_view secondPassword) {
    AddShort(m, password);
    AddShort(m, secondPassword);
    return m;
}

}  // namespace

void Tzor_MsgSender::SendRoleOptionRequest(uint8_t code) { Queue(Lead({118, code})); }

void Tzor_MsgSender::SendLeaveSect(std::string_view password, std::string_view secondPassword) {
    std::string m = Lead({103});
    m += PackDWord(NextSequence());
    Queue(Passwords(std::move(m), password, secondPassword));
}

void Tzor_MsgSender::SendForgetSkills(std::string_view password, std::string_view secondPassword,
                                      std::string_view skillCodes, uint8_t kind) {
    std::string m = Passwords(Lead({106, kind}), password, secondPassword);
    m.append(skillCodes);
    Queue(std::move(m));
}

