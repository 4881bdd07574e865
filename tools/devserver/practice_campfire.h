#pragma once
// The practice server's camp fires and roasting. Chat lines steer them: "/campfire" lights a fire at the
// speaker's place for everyone (184/21) and tells the speaker the kit is used (184/31); "/campfires" sends
// the speaker every fire (184/20); "/firestate ID S", "/firetag ID T" and "/fireout ID" change or put out
// a fire for everyone (184/23, 24, 25); "/roast" opens the grill with two foods (184/26), "/grilladd N"
// and "/grilldel N" change it (184/27, 28), "/grill N" puts food N on it (184/29) and "/roasted N" gives
// it back roasted (184/30); "/campfirefull" answers a refused lighting (184/31 kind 1, result 0). Every
// message sent is logged with its exact bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

struct PracticeCampfireAnswer {
    std::string log;  // empty: not a camp-fire command
    std::vector<PracticeRelay> relays;
};

class PracticeCampfires {
public:
    struct Fire {
        int32_t id = 0;
        uint16_t x = 0, y = 0;
        uint8_t tag = 0, state = 0;
    };
    static constexpr uint16_t FirstFood = 45001, SecondFood = 45007;

    PracticeCampfireAnswer Chat(int32_t speaker, uint16_t x, uint16_t y, std::string_view chatRequest);

    // The camp-fire messages as the server writes them.
    static std::string FireList(const std::vector<Fire>& fires);                  // 184/20
    static std::string FireLit(int32_t id, uint16_t x, uint16_t y);                // 184/21
    static std::string FireChange(uint8_t sub, int32_t id, int32_t byte = -1);     // 184/22..25
    static std::string GrillList(const std::vector<uint16_t>& items);              // 184/26
    static std::string GrillItem(uint8_t sub, uint16_t item);                      // 184/27, 28
    static std::string Food(uint8_t sub, uint16_t item, uint16_t value, uint8_t uses);  // 184/29, 30
    static std::string LightResult(uint8_t kind, uint8_t result);                  // 184/31

    const std::vector<Fire>& Fires() const { return fires_; }

private:
    std::vector<Fire> fires_;
    int32_t nextId_ = 7001;
};
