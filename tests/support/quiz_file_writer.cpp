/*
 * Serialises quiz entries into fixed-size records, so a reader can find any record by its index
 * alone.
 */
#include "support/quiz_file_writer.h"

#include <algorithm>

#include "base/bytes.h"

namespace fixtures {

namespace {
void PutQuizText(std::string& out, const std::string& text, size_t field, uint8_t key) {
    const size_t n = std::min(text.size(), field);
    // The length fits one byte because the fields are 100 and 30 long. Padding stays plain zero;
    // only real text is XORed.
    out.push_back(static_cast<char>(n));
    for (size_t i = 0; i < field; ++i) out.push_back(i < n ? static_cast<char>(text[i] ^ key) : '\0');
}
}  // namespace

std::string QuizFileBytes(const std::vector<QuizEntry>& entries, uint8_t key, int64_t count) {
    std::string out;
    bytes::PutI32(out, static_cast<int32_t>(count < 0 ? static_cast<int64_t>(entries.size()) : count));
    for (const QuizEntry& e : entries) {
        PutQuizText(out, e.question, 100, key);
        for (const std::string& a : e.answers) PutQuizText(out, a, 30, key);
    }
    return out;
}

}  // namespace fixtures
