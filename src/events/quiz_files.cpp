/*
 * Decodes quiz records and works out which question is asked and where its right answer stands.
 * QuizPlayerValue gives the number that ParseQuizText feeds to QuizCorrectSlot to turn question
 * codes into places. For kind 1 those places then steer ChooseStitchQuestions; ArrangeQuizAnswers
 * puts a record's answers in display order for one place. Nothing is kept between calls: addend
 * tables, key and random source all come from the caller.
 */
#include "events/quiz_files.h"

#include <limits>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/texthelpers.h"

namespace {

constexpr QuizTypeInfo QuizTypes[7] = {
    {"dat\\stitch.dat", 15, 14, true},      {"dat\\lightQAs.dat", 10, 16, false},
    {"dat\\PumpkinQA.dat", 20, 93, true},   {"dat\\HappyYear.dat", 30, 171, true},
    {"dat\\LoverQA.dat", 20, 172, false},   {"dat\\MedFall.dat", 20, 178, true},
    {"dat\\Morva.dat", 20, 180, true},
};

// Where each answer's length byte stands: the question takes 1 + 100 bytes and each answer 1 + 30,
// so the last field ends at 194 + 31 = 225, the record size.
constexpr size_t QfAnswerOffsets[4] = {101, 132, 163, 194};
constexpr size_t StitchPool = 60;

// One string of a record: its length byte (cut to the field) and its descrambled text.
std::string QfText(std::string_view record, size_t at, size_t max, uint8_t key) {
    // The length is read unsigned, since a byte above 127 could otherwise turn negative, and the
    // limit keeps the read inside its own field.
    const size_t n = std::min<size_t>(static_cast<uint8_t>(record[at]), max);
    return CutGbkWhole(XorBytes(record.substr(at + 1, n), key), max);
}

std::string_view QfTrim(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

std::string& QuizRecord::Answer(int32_t n) {
    switch (n) {
        case 2: return Answer2;
        case 3: return Answer3;
        case 4: return Answer4;
        default: return Answer1;
    }
}
// The cast only reuses the switch above; nothing is written, and the result is const again.
const std::string& QuizRecord::Answer(int32_t n) const { return const_cast<QuizRecord*>(this)->Answer(n); }

const QuizTypeInfo* QuizTypeOf(int32_t type) { return type >= 1 && type <= 7 ? &QuizTypes[type - 1] : nullptr; }

std::optional<std::vector<QuizRecord>> ReadQuizFile(std::string_view bytes, uint8_t key) {
    bytes::Cursor in(bytes);
    const int32_t count = in.I32();
    if (in.Overrun() || count < 0) return std::nullopt;
    // Dividing instead of multiplying the count avoids overflow, and testing before the allocation
    // keeps a false count from reserving huge memory. Bytes after the last record are ignored.
    if (static_cast<uint64_t>(count) > in.Remaining() / QuizRecord::Size) return std::nullopt;
    std::vector<QuizRecord> records(static_cast<size_t>(count));
    for (QuizRecord& r : records) {
        const std::string_view raw = in.Bytes(QuizRecord::Size);
        r.Question = QfText(raw, 0, QuizRecord::QuestionMax, key);
        for (int32_t n = 1; n <= 4; ++n) r.Answer(n) = QfText(raw, QfAnswerOffsets[n - 1], QuizRecord::AnswerMax, key);
    }
    return records;
}

int32_t QuizCorrectSlot(int32_t playerValue, int32_t code, const QuizAddends& a, const QuizAddends& b) {
    if (code < 1 || code > 10 || playerValue < 0) return 0;
    // 64 bits, because a player value near 2^31 - 1 plus an addend would overflow an int32.
    const int64_t v = playerValue;
    // The first table yields 1..5, and 5 is drawn again with the second table as 2..4. For value
    // 1000 with addends 4 and 3: 1004 % 5 + 1 = 5, so the place is 1003 % 3 + 2 = 3.
    const int64_t position = (v + a[code - 1]) % 5 + 1;
    if (position != 5) return static_cast<int32_t>(position);
    return static_cast<int32_t>((v + b[code - 1]) % 3 + 2);
}

std::optional<int32_t> QuizPlayerValue(int32_t type, int64_t maxJing, int64_t maxQi, int64_t maxShen, int64_t money) {
    const QuizTypeInfo* info = QuizTypeOf(type);
    // Kind 5 gets its place directly in the text, so its player value is a plain 0 and not a
    // failure.
    if (!info || type == 5) return 0;
    const int64_t sum = maxJing + maxQi + maxShen + (info->moneyCounts ? money : 0);
    if (sum < 0 || sum > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(sum);
}

std::optional<QuizRequest> ParseQuizText(int32_t type, std::string_view text, int32_t playerValue,
                                         const QuizAddends& a, const QuizAddends& b) {
    QuizRequest request;
    auto place = [&](uint8_t code) {
        const int32_t p = QuizCorrectSlot(playerValue, code, a, b);
        if (p != 0) request.positions.push_back(p);
        return p != 0;
    };
    switch (type) {
        case 1:
        case 2:
            if (text.size() != (type == 1 ? 10u : 1u)) return std::nullopt;
            for (char c : text)
                if (!place(static_cast<uint8_t>(c))) return std::nullopt;
            return request;
        case 3: case 4: case 5: case 6: case 7: {
            if (text.size() < 3) return std::nullopt;
            // Two bytes of record number, counted from 1, then one byte of code or place; anything
            // longer is accepted and the rest ignored.
            request.record = bytes::GetU16(text, 0);
            const auto third = static_cast<uint8_t>(text[2]);
            if (request.record == 0) return std::nullopt;
            if (type == 5) {
                if (third < 1 || third > 4) return std::nullopt;
                request.positions.push_back(third);
            } else if (!place(third)) {
                return std::nullopt;
            }
            return request;
        }
        default: return std::nullopt;
    }
}

bool IsQuizSpecialAnswer(std::string_view text) { return text == "以上皆非"_gbk || text == "以上皆是"_gbk; }

std::optional<std::vector<QuizRecord>> ChooseStitchQuestions(const std::vector<QuizRecord>& records,
                                                             const std::vector<int32_t>& positions,
                                                             const QuizRandom& random) {
    if (records.size() < StitchPool || positions.size() != 10) return std::nullopt;
    std::array<bool, StitchPool> used{};
    std::vector<QuizRecord> chosen;
    for (int32_t p : positions) {
        // Drawing at random until a fitting unused record comes is the same as one draw among those that
        // fit; this way a file with too few of them cannot keep the draw going for ever.
        std::vector<size_t> fitting;
        for (size_t i = 0; i < StitchPool; ++i) {
            if (used[i]) continue;
            const bool firstSpecial = IsQuizSpecialAnswer(QfTrim(records[i].Answer1));
            const bool fourthSpecial = IsQuizSpecialAnswer(QfTrim(records[i].Answer4));
            // A special fourth answer has to stay last on display, which fails if the right answer
            // takes place 4; a special right answer is itself last only there. Ordinary records
            // fit any place.
            if ((firstSpecial && p == 4) || (fourthSpecial && p != 4) || (!firstSpecial && !fourthSpecial))
                fitting.push_back(i);
        }
        if (fitting.empty()) return std::nullopt;
        // The remainder keeps the index in range whatever the random source returns.
        const size_t pick = fitting[random(static_cast<uint32_t>(fitting.size())) % fitting.size()];
        used[pick] = true;
        chosen.push_back(records[pick]);
    }
    return chosen;
}

QuizRecord ArrangeQuizAnswers(const QuizRecord& record, int32_t s, int32_t type, const QuizRandom& random) {
    if (s < 1 || s > 4) s = 1;
    std::array<int32_t, 3> order{2, 3, 4};
    if (IsQuizSpecialAnswer(record.Answer4)) {
        // Answer 4 comes last in the order, so it lands in place 4 unless s is 4.
        order = {3, 2, 4};
    } else if (type == 5) {
        // Each row turns the four answers round as a cycle: s = 2 shows answers 4, 1, 2, 3 and s =
        // 3 shows 3, 4, 1, 2. No random number is used.
        static constexpr std::array<int32_t, 3> ByPlace[4] = {{2, 3, 4}, {4, 2, 3}, {3, 4, 2}, {2, 3, 4}};
        order = ByPlace[s - 1];
    } else {
        // Picks of 2..4 with repeats thrown away: a uniform order, drawn here without the retries.
        std::vector<int32_t> left{2, 3, 4};
        for (int32_t& o : order) {
            const size_t k = random(static_cast<uint32_t>(left.size())) % left.size();
            o = left[k];
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    std::array<std::string, 4> slots;
    slots[s - 1] = record.Answer1;
    size_t next = 0;
    // Fills the three places other than s from left to right, one entry of the order each.
    for (std::string& slot : slots)
        if (&slot != &slots[s - 1]) slot = record.Answer(order[next++]);
    // The question is kept, but Answer1 is now just the first place shown; from here only s tells
    // which answer is right.
    QuizRecord arranged = record;
    for (int32_t n = 1; n <= 4; ++n) arranged.Answer(n) = CutGbkWhole(slots[n - 1], QuizRecord::AnswerMax);
    return arranged;
}
