// The practice server's ticket counter and horse stable over any sequence of requests (one character,
// state kept from input to input): their readers never read outside a request, answer only their own
// requests, a refused request changes neither the bag nor the money, and the stable never lists more
// horses than it had.
#include <cstddef>
#include <cstdint>
#include <string>

#include "devserver/practice_shop.h"
#include "devserver/practice_stable.h"
#include "devserver/practice_tickets.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PracticeLedger ledger;
    static PracticeStable stable;
    if (ledger.money < 100) ledger.money = 5000;
    if (ledger.bag.size() > 400) ledger.bag.clear();
    const std::string message(reinterpret_cast<const char*>(data), size);
    const uint32_t money = ledger.money;
    const size_t bag = ledger.bag.size();
    const PracticeTicketAnswer t = AnswerPracticeTicket(ledger, message);
    if (t.replies.empty()) Check(ledger.money == money && ledger.bag.size() == bag);
    for (const std::string& r : t.replies) Check(r.size() == 10 && uint8_t(r[0]) == 10);
    if (!t.log.empty()) Check(size >= 2 && data[0] == 153 && data[1] == 5);
    const uint32_t before = ledger.money;
    const PracticeStableAnswer h = stable.Answer(7, ledger, message);
    if (h.replies.empty()) Check(ledger.money == before);
    for (const std::string& r : h.replies) Check(r.size() >= 6 && uint8_t(r[0]) == 172);
    const std::string list = stable.ListMessage(7);
    Check(list.size() >= 2 && (list.size() - 2) % PracticeStable::RecordBytes == 0 &&
          list.size() <= 2 + 2 * PracticeStable::RecordBytes);
    return 0;
}
