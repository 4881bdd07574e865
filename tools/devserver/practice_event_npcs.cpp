/*
 * Builds the byte messages that place and announce event NPCs, run a slot machine, lay mines and
 * set status marks, and parses the chat commands for the NPCs, mines and marks. The builders start
 * with two fixed bytes and append their fields lowest byte first. A parsed NPC command carries a
 * point index whose range fits the list read from the data folder. Only the slot machine keeps
 * changing state: one random generator that spins and bets both advance.
 */
#include "devserver/practice_event_npcs.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

// Only the low 16 bits survive, so a wider or negative value wraps: 70000 goes out as 4464.
void Put16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
// Works from the highest byte down; the cast to uint8_t stops sign extension from spoiling the
// bytes above. The caller must ensure that four bytes lie at `at`.
int32_t Get32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 4; i-- > 0;) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return static_cast<int32_t>(v);
}

}  // namespace

std::vector<PracticeEventPoint> ReadPracticeEventPoints(const std::string& file) {
    constexpr size_t Count = 261, Record = 12;
    std::vector<PracticeEventPoint> points;
    // 261 records of 12 bytes make 3132; checking the size first keeps each Get32 below inside the
    // string.
    if (file.size() != Count * Record) return points;
    for (size_t i = 0; i < Count; ++i)
        points.push_back({Get32(file, i * Record), Get32(file, i * Record + 4), Get32(file, i * Record + 8)});
    return points;
}

// A file that does not open gives the same empty list as one of the wrong size, so test for empty
// before indexing by a command's point.
std::vector<PracticeEventPoint> LoadPracticeEventPoints(const std::filesystem::path& dataRoot) {
    std::ifstream in(dataRoot / "dat" / "EventNpcPoints.dat", std::ios::binary);
    if (!in) return {};
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadPracticeEventPoints(file);
}

std::string PracticeEventNpcMessage(int32_t number, const PracticeEventPoint& point, uint8_t action) {
    std::string m{char(50), char(18)};
    Put32(m, static_cast<uint32_t>(number));
    // Coordinates shrink to 16 bits here, and the point's map is not sent, unlike in
    // PracticeEventNpcNotice.
    Put16(m, static_cast<uint32_t>(point.x));
    Put16(m, static_cast<uint32_t>(point.y));
    m.push_back(static_cast<char>(action));
    return m;
}

std::string PracticeEventNpcNotice(uint16_t number, const PracticeEventPoint& point) {
    std::string m{char(50), char(90)};
    for (int32_t v : {int32_t(number), point.map, point.x, point.y}) Put16(m, static_cast<uint32_t>(v));
    return m;
}

PracticeSlotMachine::PracticeSlotMachine(uint32_t seed, std::vector<uint16_t> reel)
    : random_(seed), reel_(std::move(reel)) {}

std::string PracticeSlotMachine::Open(int32_t points) const {
    return {char(50), char(96), char(points >= SpinCost ? 1 : 2)};
}

std::string PracticeSlotMachine::Spin(int32_t& points, uint16_t& prize) {
    prize = 0;
    // An empty reel is refused like too few points, without charge; otherwise reel_.size() - 1
    // would wrap around. With exactly 10 points the spin goes through and leaves 0.
    if (points >= SpinCost && !reel_.empty()) {
        points -= SpinCost;
        prize = reel_[std::uniform_int_distribution<size_t>(0, reel_.size() - 1)(random_)];
    }
    std::string m{char(50), char(97)};
    Put16(m, prize);
    return m;
}

// Draws from the generator Spin uses, so the order of calls decides the outcomes for a given seed.
// No points change here; `won` tells the caller.
std::string PracticeSlotMachine::Bet(bool& won) {
    won = std::uniform_int_distribution<int>(0, 1)(random_) == 1;
    return {char(50), char(98), char(0), char(0), char(won ? 1 : 0)};
}

// Four bytes per cell with no count in front, so the length alone tells how many there are; an
// empty list leaves the bare two-byte header.
std::string PracticeMinesPlaced(uint16_t value, const std::vector<std::pair<uint8_t, uint8_t>>& cells) {
    std::string m{char(183), char(52)};
    for (auto [row, column] : cells) {
        Put16(m, value);
        m.push_back(static_cast<char>(row));
        m.push_back(static_cast<char>(column));
    }
    return m;
}

std::string PracticeMinesRemoved(const std::vector<std::pair<uint8_t, uint8_t>>& cells) {
    std::string m{char(183), char(54)};
    for (auto [row, column] : cells) {
        Put16(m, 0);
        m.push_back(static_cast<char>(row));
        m.push_back(static_cast<char>(column));
    }
    return m;
}

std::string PracticeStatusMark(int32_t owner, uint8_t kind, uint16_t a, int32_t b, uint16_t c) {
    std::string m{char(50), char(79)};
    Put32(m, static_cast<uint32_t>(owner));
    m.push_back(static_cast<char>(kind));
    Put16(m, a);
    Put32(m, static_cast<uint32_t>(b));
    Put16(m, c);
    return m;
}

std::string PracticeStatusMarkCleared(int32_t owner, uint8_t kind, uint8_t mode) {
    std::string m{char(50), char(85)};
    Put32(m, static_cast<uint32_t>(owner));
    m.push_back(static_cast<char>(kind));
    m.push_back(static_cast<char>(mode));
    return m;
}

namespace {

// The words after the command, split at spaces.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        // The last word may have no space after it; min turns npos into the remaining length.
        const size_t end = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// The whole word must be the number: "12a" stops early and fails, and "+5" fails because
// from_chars takes no plus sign. `out` is untouched on failure.
bool ReadNumber(std::string_view word, int64_t low, int64_t high, int64_t& out) {
    int64_t v = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (error != std::errc() || end != word.data() + word.size() || v < low || v > high) return false;
    out = v;
    return true;
}

}  // namespace

std::optional<PracticeEventCommand> ReadPracticeEventCommand(std::string_view chatRequest) {
    while (!chatRequest.empty() && chatRequest.back() == '\0') chatRequest.remove_suffix(1);
    // Byte 0 is the type, byte 1 is skipped, and at least one character of text must follow.
    if (chatRequest.size() < 3) return std::nullopt;
    const auto type = static_cast<uint8_t>(chatRequest[0]);
    if (type < 2 || type > 4) return std::nullopt;
    const std::string_view text = chatRequest.substr(2);
    struct Name {
        std::string_view word;
        PracticeEventCommand::Kind kind;
        size_t least, most;  // numbers after it
    };
    static constexpr Name Names[] = {{"/eventnpc", PracticeEventCommand::ShowNpc, 1, 2},
                                     {"/hideeventnpc", PracticeEventCommand::HideNpc, 1, 2},
                                     {"/mines", PracticeEventCommand::LayMines, 0, 1},
                                     {"/clearmines", PracticeEventCommand::ClearMines, 0, 0},
                                     {"/mark", PracticeEventCommand::Mark, 0, 1},
                                     {"/unmark", PracticeEventCommand::Unmark, 0, 1}};
    for (const Name& name : Names) {
        // The leading slash keeps "/mark" from matching inside "/unmark".
        const size_t at = text.find(name.word);
        if (at == std::string_view::npos) continue;
        const std::string_view rest = text.substr(at + name.word.size());
        if (!rest.empty() && rest.front() != ' ') continue;  // "/mines" inside "/minesweeper"
        const std::vector<std::string_view> words = Words(rest);
        // A matched name settles the line: a wrong number of words refuses it with no try at later
        // names.
        if (words.size() < name.least || words.size() > name.most) return std::nullopt;
        PracticeEventCommand c;
        c.kind = name.kind;
        int64_t v = 0;
        switch (name.kind) {
            case PracticeEventCommand::ShowNpc:
            case PracticeEventCommand::HideNpc:
                if (!ReadNumber(words[0], 1, INT32_MAX, v)) return std::nullopt;
                c.number = static_cast<int32_t>(v);
                if (words.size() > 1) {
                    // 260 is the last index of the 261 points.
                    if (!ReadNumber(words[1], 0, 260, v)) return std::nullopt;
                    c.point = static_cast<int32_t>(v);
                }
                break;
            case PracticeEventCommand::LayMines:
                if (!words.empty()) {
                    // Zero is out of range, being the value PracticeMinesRemoved writes for a
                    // cleared cell.
                    if (!ReadNumber(words[0], 1, UINT16_MAX, v)) return std::nullopt;
                    c.value = static_cast<uint16_t>(v);
                }
                break;
            case PracticeEventCommand::Mark:
            case PracticeEventCommand::Unmark:
                if (!words.empty()) {
                    if (!ReadNumber(words[0], 1, UINT8_MAX, v)) return std::nullopt;
                    c.markKind = static_cast<uint8_t>(v);
                }
                break;
            case PracticeEventCommand::ClearMines: break;
        }
        return c;
    }
    return std::nullopt;
}

const std::vector<std::pair<uint8_t, uint8_t>>& PracticeMineCells() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<std::pair<uint8_t, uint8_t>> cells{{5, 5}, {5, 6}, {6, 5}};
    return cells;
}
