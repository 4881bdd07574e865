#pragma once
// Quiz files as the client reads them: a 32-bit count, then 225-byte records of five strings (a plain
// length byte and a fixed field of text bytes XORed with the file's key). Texts are GBK.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

struct QuizEntry {
    std::string question;              // up to 100 bytes
    std::array<std::string, 4> answers;  // the right one first; up to 30 bytes each
};

// The file bytes; a text longer than its field is cut to it. `count` overrides the count field when
// not negative (for files that claim more or fewer records than they hold).
std::string QuizFileBytes(const std::vector<QuizEntry>& entries, uint8_t key, int64_t count = -1);

}  // namespace fixtures
