#pragma once
// The practice server's guardian god. "/guardian" hands out the first god's item (37186) and sends the
// two guardian records (169/186): god 1 (二郎神) at level 3 with 5 points in effect 1 and 3 in effect 3,
// experience 50, piety 85, 4 free points and 2 flower offerings; the second record empty. The guardian
// window's requests (type 49) are read: 143 follow, 144 stop following, 145 possess and 146 end the
// possession are logged; 147 places points: each effect may reach 69 and the points spent may not pass
// the free points, else nothing changes; accepted, the records are sent again.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class PracticeGuardian {
public:
    struct Answer {
        std::vector<std::string> replies;
        std::string log;  // empty: not the guardian's
    };
    static constexpr uint16_t FirstGodItem = 37186;
    Answer Chat(int32_t ownId, std::string_view line);
    Answer Request(int32_t ownId, std::string_view request);
    // 169/186 with the two records of a character.
    std::string Records(int32_t ownId);

private:
    struct God {
        uint8_t kind = 1, level = 3;
        std::array<uint8_t, 6> effects{5, 0, 3, 0, 0, 0};
        uint8_t experience = 50, piety = 85, freePoints = 4, flowers = 2;
    };
    std::map<int32_t, God> gods_;
};
