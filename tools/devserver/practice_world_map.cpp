#include "devserver/practice_world_map.h"

namespace {

void PwmPut16(std::string& m, uint16_t v) {
    m.push_back(static_cast<char>(v & 0xFF));
    m.push_back(static_cast<char>(v >> 8));
}

// The hall of the practice world, and the island whose mark is a fixed point whatever its position.
constexpr PracticeMapPlace PwmFixed[] = {{101, 400, 300}, {9353, 0, 0}};
constexpr size_t PwmMost = 10;

}  // namespace

bool IsWorldMapRequest(const std::string& message) { return message.size() == 1 && static_cast<uint8_t>(message[0]) == 122; }

std::string WorldMapMarks(const std::vector<PracticeMapPlace>& players) {
    std::string m(1, static_cast<char>(149));
    size_t n = 0;
    const auto add = [&](const PracticeMapPlace& p) {
        if (n >= PwmMost) return;
        PwmPut16(m, p.map);
        PwmPut16(m, p.x);
        PwmPut16(m, p.y);
        ++n;
    };
    for (const PracticeMapPlace& p : players) add(p);
    for (const PracticeMapPlace& p : PwmFixed) add(p);
    return m;
}
