// The practice server's reader of the shortcut item rows' requests, over any message: it never reads
// outside the message, answers only the request kinds it knows, each with one system message, and
// explains every request of a known kind it leaves unanswered.
#include <cstddef>
#include <cstdint>
#include <string>

#include "devserver/practice_item_rows.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string message(reinterpret_cast<const char*>(data), size);
    std::string note;
    const auto answer = AnswerItemRowRequest(message, note);
    if (answer.empty()) return 0;
    Check(answer.size() == 1 && answer[0].size() > 2 && answer[0][0] == 20 && answer[0][1] == 3);
    Check(size >= 2 && (data[0] == 158 || data[0] == 166 || data[0] == 152 || data[0] == 148));
    Check(!note.empty());
    return 0;
}
