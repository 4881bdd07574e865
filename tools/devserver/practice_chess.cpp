#include "devserver/practice_chess.h"

#include <charconv>
#include <optional>

#include "base/bytes.h"
#include "devserver/practice_conference.h"

namespace {

// A whole number in [low, high] from a word; nothing for anything else.
std::optional<int64_t> ChessWordNumber(const std::string& word, int64_t low, int64_t high) {
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (ec != std::errc{} || end != word.data() + word.size() || n < low || n > high) return std::nullopt;
    return n;
}

// The words after the verb as numbers in their ranges; nothing when a word is missing, extra or out of range.
std::optional<std::vector<int64_t>> ChessNumbers(const std::vector<std::string>& words, size_t need, size_t optional,
                                                 const std::vector<std::pair<int64_t, int64_t>>& ranges) {
    const size_t given = words.size() - 1;
    if (given < need || given > need + optional) return std::nullopt;
    std::vector<int64_t> out;
    for (size_t i = 0; i < given; ++i) {
        const auto n = ChessWordNumber(words[i + 1], ranges[i].first, ranges[i].second);
        if (!n) return std::nullopt;
        out.push_back(*n);
    }
    return out;
}

}  // namespace

PracticeHall::Answer PracticeChess::Chat(int32_t senderId, std::string_view chatRequest, const PracticeHall& hall) {
    const auto words = PracticeCommandWords(chatRequest, "chess");
    if (!words) return {};
    const PracticeHall::Table* table = hall.TableOf(senderId);
    if (!table || table->state != 2) return {{}, "chess request refused: not at a playing table"};
    const std::string verb = words->empty() ? "" : words->front();
    std::string message = bytes::Of({184});
    std::optional<std::vector<int64_t>> n;
    if (verb == "move" && (n = ChessNumbers(*words, 3, 1, {{1, 32}, {1, 90}, {1, 90}, {1, 32}}))) {
        message += bytes::Of({70});
        for (int64_t v : *n) message.push_back(static_cast<char>(v));
    } else if (verb == "offer" && (n = ChessNumbers(*words, 1, 0, {{1, 2}}))) {
        message += bytes::Of({73, static_cast<int>((*n)[0])});
    } else if (verb == "flag" && (n = ChessNumbers(*words, 1, 0, {{71, 78}})) &&
               ((*n)[0] == 71 || (*n)[0] == 72 || (*n)[0] == 77 || (*n)[0] == 78)) {
        message += bytes::Of({static_cast<int>((*n)[0])});
    } else if (verb == "result" && (n = ChessNumbers(*words, 2, 0, {{0, INT32_MAX}, {1, 4}}))) {
        message += bytes::Of({74});
        bytes::PutI32(message, static_cast<int32_t>((*n)[0]));
        message.push_back(static_cast<char>((*n)[1]));
    } else if (verb == "clocks" && (n = ChessNumbers(*words, 4, 0, {{0, 65535}, {0, 255}, {0, 65535}, {0, 255}}))) {
        message += bytes::Of({75});
        for (int i = 0; i < 4; i += 2) {
            bytes::PutU16(message, static_cast<uint16_t>((*n)[i]));
            message.push_back(static_cast<char>((*n)[i + 1]));
        }
    } else if (verb == "times" && (n = ChessNumbers(*words, 3, 0, {{0, INT32_MAX}, {0, INT32_MAX}, {0, INT32_MAX}}))) {
        message += bytes::Of({76});
        for (int64_t v : *n) bytes::PutI32(message, static_cast<int32_t>(v));
    } else {
        return {{}, "chess request " + verb + " not read"};
    }
    PracticeHall::Answer a;
    std::vector<int32_t> seated;
    for (int32_t id : table->seats)
        if (id != 0) seated.push_back(id);
    log.push_back(message);
    a.log = "chess " + verb + " relayed: " + PracticeHexBytes(message);
    a.relays.push_back(PracticeRelay{std::move(message), false, std::move(seated)});
    return a;
}
