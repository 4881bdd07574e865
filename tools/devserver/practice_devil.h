#pragma once
// The practice server's little devil. "/littledevil" hands out the devil item (45030) and three embryo
// foods (46012); the devil's requests (type 151) are answered as the game server would:
//   40 + name   the first name: the name (183/51), then growth 0, health 100/100, experience 0 and
//               hunger 12 (183/50 selectors 1, 6, 2, 5, 3)
//   42 + name   a new name: the name again (183/51)
//   43 + item   a food: hunger + 6 (at most 24) and growth + 24, each sent (183/50 selectors 3 and 1)
//   41          the devil is gone: nothing is sent
// A name of no byte or more than ten bytes, a food before the first name and any other item are ignored.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class PracticeDevil {
public:
    struct Answer {
        std::vector<std::string> replies;
        std::string log;  // empty: not the devil's
    };
    static constexpr uint16_t DevilItem = 45030, EmbryoFood = 46012;
    Answer Chat(int32_t ownId, std::string_view line);
    Answer Request(int32_t ownId, std::string_view request);

private:
    struct Devil {
        std::string name;
        uint16_t growth = 0;
        uint8_t hunger = 12;
    };
    std::map<int32_t, Devil> devils_;
};
