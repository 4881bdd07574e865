#pragma once
// The practice server's sea base: one organisation's sea headquarters on map 9857 with its layout, its
// device depot and its holy beast. The editing run ([166][2] opens it: 194/2 counts and 194/3 step 1;
// [166][1] sends the layout, [166][3] ends it unchanged), the depot ([166][6] → 194/2), the beast ([166][4]
// → 194/4, a feeding [166][5] → 194/5 and 194/4, the reward [166][7]), and on the chat commands
// "/seaedit" (the editing run, as [166][2] opens it), "/seabase" (the stored layout, 194/1) and "/seasiege" (a short siege: 188/86 sides, 188/82 shots,
// 188/83 impacts, 188/84 strengths, 188/90 the headquarters' figure). It keeps its own readers of what
// the client sends: a layout is refused (194/3 step 3) when its count, its length or its devices do not
// add up. Every request and reply is logged with its exact bytes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PracticeSeaBase {
public:
    static constexpr uint16_t FirstDevice = 49053;
    static constexpr size_t Devices = 5;
    static constexpr size_t Capacity = 1000;

    struct Answer {
        std::vector<std::string> log;  // empty: not a sea-base message
        std::vector<std::string> replies;
    };
    PracticeSeaBase();
    // One message of type 166 (type byte first) from a player.
    Answer Request(int32_t fromId, std::string_view message);
    // "/seaedit", "/seabase" and "/seasiege" at the end of a chat message; an empty log for other text.
    Answer Chat(int32_t fromId, std::string_view message);

    // The stored layout as 194/1 carries it (u16 count, 9-byte records).
    std::string LayoutBytes() const;

    struct Element {
        uint8_t kind = 0;
        uint16_t x = 0, y = 0;
        int32_t strength = 0;
    };
    std::vector<Element> layout;
    std::array<uint16_t, Devices> depot{3, 4, 2, 10, 10};  // bunkers, batteries, gates, big and small mines
    uint8_t beastLevel = 0;
    int32_t beastValue = 250;
    int32_t reward = 30;
};
