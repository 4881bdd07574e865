#include "devserver/practice_event_npcs.h"

#include <fstream>
#include <iterator>

namespace {

void Put16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
int32_t Get32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 4; i-- > 0;) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return static_cast<int32_t>(v);
}

}  // namespace

std::vector<PracticeEventPoint> ReadPracticeEventPoints(const std::string& file) {
    constexpr size_t Count = 261, Record = 12;
    std::vector<PracticeEventPoint> points;
    if (file.size() != Count * Record) return points;
    for (size_t i = 0; i < Count; ++i)
        points.push_back({Get32(file, i * Record), Get32(file, i * Record + 4), Get32(file, i * Record + 8)});
    return points;
}

std::vector<PracticeEventPoint> LoadPracticeEventPoints(const std::filesystem::path& dataRoot) {
    std::ifstream in(dataRoot / "dat" / "EventNpcPoints.dat", std::ios::binary);
    if (!in) return {};
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadPracticeEventPoints(file);
}

std::string PracticeEventNpcMessage(int32_t number, const PracticeEventPoint& point, uint8_t action) {
    std::string m{char(50), char(18)};
    Put32(m, static_cast<uint32_t>(number));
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
    if (points >= SpinCost && !reel_.empty()) {
        points -= SpinCost;
        prize = reel_[std::uniform_int_distribution<size_t>(0, reel_.size() - 1)(random_)];
    }
    std::string m{char(50), char(97)};
    Put16(m, prize);
    return m;
}

std::string PracticeSlotMachine::Bet(bool& won) {
    won = std::uniform_int_distribution<int>(0, 1)(random_) == 1;
    return {char(50), char(98), char(0), char(0), char(won ? 1 : 0)};
}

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
