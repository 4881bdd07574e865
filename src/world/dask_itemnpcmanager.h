#pragma once
// The world-object table, so far its stalls: the street and portable stalls standing on the map, the
// goods each shows around it (as stall goods of the ground-item list), the sign of each character with a
// street stall (its stall mark, label colour, place and shout lines), and the one set of lines and title
// the portable stalls were last described with.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One good shown on a stall: its place (1..) and item number.
struct StallShownGood {
    uint8_t position = 0;
    uint16_t item = 0;
};

class TDask_ItemNpcManager {
public:
    static constexpr uint8_t StallGroup = 22;
    static constexpr size_t MostShownGoods = 10;
    static constexpr size_t Lines = 5, LineBytes = 50;

    struct Stall {
        int32_t owner = 0;
        int32_t x = 0, y = 0;
        uint8_t kind = 0, flag = 0;
        bool portable = false;
        std::vector<StallShownGood> goods;
    };

    // What a character with a street stall shows over it.
    struct StallSign {
        bool marked = false;
        uint16_t labelColour = 0;
        int32_t x = 0, y = 0;
        uint8_t lineCount = 0;
        std::array<std::string, 5> lines{};  // at most 20 bytes each
    };

    // The pictures of an object group; group 22 holds the stalls and sets the loaded flag.
    void LoadPictures(uint8_t group);
    // Places the owner's stall (a second one of the owner replaces the first), lays out up to 10 of the
    // goods around it and marks the owner's character.
    void AddStreetStall(int32_t owner, int32_t x, int32_t y, uint8_t kind, uint8_t flag,
                        const std::vector<StallShownGood>& goods);
    void AddPortableStall(int32_t owner, int32_t x, int32_t y, uint8_t kind, uint8_t flag,
                          const std::vector<StallShownGood>& goods);
    // The owner's stall and its goods go, its sign's mark is cleared and, for the own id, the portable
    // stall's open flag.
    void RemoveStall(int32_t owner);
    const Stall* FindStall(int32_t owner) const;

    bool stallPicturesLoaded = false;
    std::vector<Stall> stalls;
    // By owner id; a sign stays unmarked once its stall goes.
    std::map<int32_t, StallSign> signs;
    // What the portable-stall messages last wrote: label colour, lines and title.
    uint16_t stallLabelColour = 0;
    uint8_t lineCount = 0;
    std::array<std::string, Lines> lines{};
    std::string title;

private:
    void Place(Stall stall);
};
