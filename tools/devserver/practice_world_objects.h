#pragma once
// The practice server's world objects beside its camp fires. Requests (type 152): 17 sets a grill on the
// speaker's own fire (184/22 for everyone, 184/31 kind 2); 18 opens the grill of a fire (184/26 with what
// lies on it); 20 roasts a food (184/29: it leaves the bag; 184/27: the roasted food, item + 9, lies on
// the grill); 21 takes a roasted food off (184/28, 184/30: it comes back to the bag); 91 works on a sand
// castle (184/91, 20 more each time; at 100 184/95 with the organisation's total); 162 hangs a wish on the
// wish tree (184/163 for everyone). Chat: "/worlditems" gives the speaker the camp-fire kit, the grill,
// sand and raw food (119); "/grillon N" sets a grill on fire N; "/sandcastle"
// builds the speaker's castle where he stands (184/92 for everyone, 184/94 to him); "/wishtree" plants
// the wish tree of the map at the speaker (184/162, lit for 60 s); "/workareas" lays a wood, a fishing and
// a mining area around him (189/2), "/workareasoff" takes them back. Every message sent is logged with
// its exact bytes.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeWorldObjects {
public:
    struct Answer {
        std::string log;  // empty: not a world-object request
        std::vector<PracticeRelay> relays;
    };
    static constexpr uint16_t RoastedStep = 9;  // a raw food n comes back roasted as n + 9
    static constexpr int32_t CastleTotalTimes100 = 1234;

    // A 152 request (type byte first) of the speaker.
    Answer Request(int32_t speaker, std::string_view message);
    Answer Chat(int32_t speaker, uint16_t x, uint16_t y, uint16_t map, std::string_view chatRequest);

    static std::string CastleBuilt(int32_t id, uint16_t x, uint16_t y, uint8_t variant);  // 184/92
    static std::string CastleProgress(int32_t id, uint8_t value);                        // 184/91
    static std::string CastleFinished(int32_t id, int32_t totalTimes100);                // 184/95
    static std::string WishTree(uint16_t map, uint16_t x, uint16_t y, uint16_t seconds); // 184/162
    static std::string Wish(int32_t player, std::string_view text);                      // 184/163
    struct Area {
        uint16_t item = 0;
        int32_t owner = 0;
        uint16_t area = 0, x = 0, y = 0;
        uint8_t operation = 1;
    };
    static std::string WorkAreas(const std::vector<Area>& areas);  // 189/2

    uint8_t CastleValue(int32_t id) const;

private:
    std::map<int32_t, std::vector<uint16_t>> grills_;  // by fire id
    std::map<int32_t, uint8_t> castles_;             // by builder id: the completion value
    std::vector<Area> areas_;
};
