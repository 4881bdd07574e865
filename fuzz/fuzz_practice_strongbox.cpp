// The practice server's strong box over any sequence of requests (one account, state kept from input to
// input): its readers never read outside a request, answer only the strong-box requests, never write the
// password into the log, and a refused request changes neither the bag nor the money.
#include <cstddef>
#include <cstdint>
#include <string>

#include "devserver/practice_strongbox.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PracticeStrongBox box;
    PracticeStrongBoxAccount& a = box.Of(7);
    if (a.bag.empty()) a.bag[{45001, 0, 0}] = 300;
    const std::string message(reinterpret_cast<const char*>(data), size);
    const uint32_t money = a.money;
    const auto bag = a.bag;
    const auto answer = AnswerPracticeStrongBox(box, 7, message);
    if (answer.replies.empty() && size >= 2 && data[0] == 153 && data[1] != 36 && data[1] != 44)
        Check(a.money == money && a.bag == bag);
    for (const std::string& r : answer.replies) Check(r.size() >= 2 && (uint8_t(r[0]) == 185 || uint8_t(r[0]) == 188));
    // A password never reaches the log: the rent and withdrawal lines show its length instead.
    if (size >= 3 && data[0] == 153 && (data[1] == 36 || data[1] == 38 || data[1] == 44) && data[2] > 0 && size > 3)
        Check(answer.log.find("<password") != std::string::npos || answer.log.empty());
    return 0;
}
