// The practice server's reader of the couple's requests over any message, from a fresh book and after a
// question: it reads only inside the message, answers only [163][10] and [163][11], and every answer is
// one 190/15 entry of the practice spouse and the asker with action 2 or 3.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "devserver/practice_hearts.h"
#include "devserver/practice_kin.h"

namespace {

void Check(const PracticeHeartsAnswer& a, const std::string& message) {
    const bool ours = message.size() >= 2 && uint8_t(message[0]) == 163 && (message[1] == 10 || message[1] == 11);
    if (!a.log.empty() != ours) __builtin_trap();
    for (const std::string& reply : a.replies) {
        if (reply.size() != 11 || uint8_t(reply[0]) != 190 || reply[1] != 15) __builtin_trap();
        if (bytes::GetI32(reply, 2) != PracticeSpouseId || bytes::GetI32(reply, 6) != 1001) __builtin_trap();
        if (reply[10] != 2 && reply[10] != 3) __builtin_trap();
    }
    if (a.replies.size() > 1) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64) return 0;
    const std::string message(reinterpret_cast<const char*>(data), size);
    PracticeHearts fresh;
    Check(fresh.Answer(1001, message), message);
    PracticeHearts asked;
    asked.Chat(1001, 1000, 600, 600, std::string("\x02\x01\x00", 3) + "/hearts");
    Check(asked.Answer(1001, message), message);
    Check(asked.Answer(1001, message), message);
    return 0;
}
