// The practice server's readers of what a login sends: the hand-over account (a character id in the
// login's normalised form) and the data-file checksum report (116). Neither reads outside the message;
// an id is -1 or a non-negative 32-bit value; a report is malformed unless it is [116][1 or 2] + 68 bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "devserver/practice_checksums.h"
#include "devserver/practice_login.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string message(reinterpret_cast<const char*>(data), size);
    const int64_t id = PracticeLogin::HandOverId(message);
    Check(id == -1 || (id >= 0 && id <= INT32_MAX));
    const ChecksumJudgement j = JudgeChecksumReport(message);
    const bool whole = size == 70 && (data[1] == 1 || data[1] == 2);
    Check((j.verdict == ChecksumVerdict::Malformed) != whole);
    Check(j.verdict != ChecksumVerdict::Differ || !j.firstDiffering.empty());
    return 0;
}
