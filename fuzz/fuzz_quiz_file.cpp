// Any quiz file and any server text: the file reads into texts that fit their fields or is refused, the
// answer places are 1..4, and the choice and the answer order never leave the records.
// Input: the key byte, the kind byte, the text's length byte and the text, then the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include <algorithm>

#include "events/quiz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const uint8_t key = data[0], type = data[1];
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const size_t textSize = std::min<size_t>(data[2], size - 3);
    const std::string_view text = all.substr(3, textSize), file = all.substr(3 + textSize);
    const auto records = ReadQuizFile(file, key);
    if (records) {
        if (records->size() > file.size() / QuizRecord::Size) __builtin_trap();
        for (const QuizRecord& r : *records) {
            if (r.Question.size() > QuizRecord::QuestionMax) __builtin_trap();
            for (int32_t n = 1; n <= 4; ++n)
                if (r.Answer(n).size() > QuizRecord::AnswerMax) __builtin_trap();
        }
    }
    const QuizAddends a{key, 1, 2, 3, 4, 5, 6, 7, 8, type}, b{type, 9, 8, 7, 6, 5, 4, 3, 2, key};
    const auto request = ParseQuizText(type, text, static_cast<int32_t>(file.size()), a, b);
    if (!request || !records) return 0;
    for (int32_t p : request->positions)
        if (p < 1 || p > 4) __builtin_trap();
    uint32_t state = key;
    const QuizRandom random = [&state](uint32_t n) {
        state = state * 1103515245u + 12345u;
        return n ? (state >> 8) % n : 0;
    };
    std::vector<QuizRecord> chosen;
    if (type == 1) {
        if (auto c = ChooseStitchQuestions(*records, request->positions, random)) chosen = std::move(*c);
        if (!chosen.empty() && chosen.size() != 10) __builtin_trap();
    } else if (request->record >= 1 && request->record <= records->size()) {
        chosen.push_back((*records)[request->record - 1]);
    }
    for (size_t i = 0; i < chosen.size(); ++i) {
        const QuizRecord shown = ArrangeQuizAnswers(chosen[i], request->positions[i], type, random);
        if (shown.Answer(request->positions[i]) != chosen[i].Answer1) __builtin_trap();
    }
    return 0;
}
