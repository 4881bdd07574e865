#pragma once
// The world-object layer: the camp fires, wish trees and sand castles (and later the other placed
// objects) that players put on the map, one table of 2500 slots; and the stalls: the street and portable
// stalls standing on the map, the goods each shows around it (as stall goods of the ground-item list), the
// sign of each character with a street stall (its stall mark, label colour, place and shout lines), and the
// one set of lines and title the portable stalls were last described with. The scene's drawing and the pointer read
// it; the type-184 messages place, change and remove the objects. A kind's group of pictures loads once,
// with the first message of that group.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"

struct WorldObject {
    int32_t id = 0;
    uint8_t kind = 0;  // 0 marks a free slot; 1 camp fire, 3 wish tree, 6 sand castle
    int32_t x = 0, y = 0;
    uint8_t tag = 255;       // 0 is never stored: it reads as 255
    uint8_t fireState = 0;   // camp fires: 0, 1 or 2; sand castles: the building state
    uint8_t pictureStage = 0;
    uint8_t size = 0;        // sand castles
    uint16_t wishCount = 0;  // wish trees
    bool finished = false;   // sand castles the server reported finished stay until the scene ends
};

// One good shown on a stall: its place (1..) and item number.
struct StallShownGood {
    uint8_t position = 0;
    uint16_t item = 0;
};

class TDask_ItemNpcManager {
public:
    static constexpr int32_t Capacity = 2500;
    // The picture groups: camp fires, wish trees, sand castles.
    static constexpr uint8_t CampfireGroup = 1, WishTreeGroup = 3, SandCastleGroup = 6;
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
        bool marked = false;  // the owner's stall stands on the map
        uint16_t labelColour = 0xF800;
        int32_t x = 0, y = 0;
        uint8_t lineCount = 0;
        std::array<std::string, 5> lines{};  // at most 20 bytes each
        // The line shown now and when it was last turned (the sign turns on its own every 3 s).
        uint8_t lineIndex = 0;
        uint32_t lineTick = 0;
    };

    TDask_ItemNpcManager();
    ~TDask_ItemNpcManager();

    // Loads a group's pictures once; true when this call loaded them.
    bool LoadPictures(uint8_t group);
    bool PicturesLoaded(uint8_t group) const;

    // The slot of the object with that id and kind, -1 when there is none.
    int32_t FindObject(int32_t id, uint8_t kind) const;
    // Puts the object into the first free slot; -1 (nothing placed) when the table is full.
    int32_t AddObject(int32_t id, uint8_t kind, uint8_t fireState, uint8_t tag, int32_t y, int32_t x);
    // Frees the object; a sand castle marked finished stays.
    void RemoveObject(int32_t id, uint8_t kind);
    // Camp fires only; nothing for an id that is not a camp fire.
    void SetFireState(int32_t id, uint8_t state);
    void SetTag(int32_t id, uint8_t tag);

    // Sand castles, sub-codes 90..95 with the body after the sub-code.
    void HandleSandCastleMessage(uint8_t subCode, std::string_view rest);
    // u16 id, u16 x, u16 y, u16 wish count: a wish tree.
    void AddWishTree(std::string_view rest);
    // i32 player id and the wish: a chat line; the own wish uses up one wish card.
    void HangWish(std::string_view rest);

    const WorldObject* Slot(int32_t index) const;
    int32_t Count() const;
    // Whether the map point lies in the footprint of an object placed here: a sand castle's box of
    // 200 x 200 pixels, or a stall's rectangle overlapping the 250 x 150 area a new stall at the point
    // would take. Camp fires and wish trees take no place.
    bool IsPlaceTaken(int32_t x, int32_t y) const;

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

    std::vector<Stall> stalls;
    // By owner id; a sign stays unmarked once its stall goes.
    std::map<int32_t, StallSign> signs;
    // What the portable-stall messages last wrote: label colour, lines and title.
    uint16_t stallLabelColour = 0;
    uint8_t lineCount = 0;
    std::array<std::string, Lines> lines{};
    std::string title;

    // A camp fire's picture stage for the state a placement carries (0 → 2, 1 → 3, 2 → 1).
    static uint8_t PlacedFireStage(uint8_t state);
    // The stored form of a tag byte.
    static uint8_t StoredTag(uint8_t tag) { return tag == 0 ? 255 : tag; }

private:
    void Place(Stall stall);

    std::array<WorldObject, Capacity> objects_{};
    std::array<bool, 32> loaded_{};
};

// What the layer asks of the windows above it.
struct WorldObjectHooks {
    // A sand castle was finished (message 95): the chat line naming its builder and the organisation's
    // total count of castles (hundredths).
    Hook<void(int32_t castleId, int32_t totalTimes100)> castleFinished{"WorldObjectHooks.castleFinished"};
};
WorldObjectHooks& TheWorldObjectHooks();
