#pragma once
// The own character.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Tzor_Role {
public:
    ~Tzor_Role();

    // True when any of the seven belt-bag slots holds an item.
    bool HasBeltItems() const;

    const std::string& GetName() const { return name; }

    int32_t id = 0;
    std::string name;
    uint8_t gameMasterMode = 0;  // from the role data the server sends
    // Values the server's extended events set on the own character.
    std::array<uint8_t, 450> stateRecords{};  // 50 records of 9 bytes
    uint16_t battleCounter = 0;
    int32_t eventWord = 0;
    uint8_t eventMark = 0;
    uint16_t panelWord = 0;
    std::array<uint8_t, 5> stuntPoints{};  // stunts 1..5
    int32_t points = 0;
    // Set by the server in the own character's record; the game-master keys act only while it is set,
    // and the server checks every game-master request again.
    uint8_t gameMaster = 0;
    uint16_t transport = 0;  // 0 none
    int32_t shipId = 0;      // 0 not on a ship
    int32_t internalEnergy = 0;
    bool paralysed = false;
    bool sealed = false;
    int32_t unconscious = 0;
    bool waitingAnswer = false;
    uint8_t workValue = 0;
    // The two equipment entries the leap checks for its special items.
    std::array<uint16_t, 2> leapEntries{};
    std::array<uint16_t, 7> beltItems{};  // item numbers, 0 = empty

    struct BagEntry {
        uint16_t item = 0;
        uint16_t value = 0;
        uint8_t uses = 0;
    };
    static constexpr size_t BagEntryBytes = 5;

    // Empties the bags.
    void ClearBags() { bag.clear(); }
    // A bag block: u16 count, then that many 5-byte entries (item, value, uses). A count larger than
    // the block holds raises RangeError before anything changes. Returns the bytes read.
    size_t ReadBagBlock(std::string_view block);
    // The block sent on entering the game (the own character's short entry already cut out): the bag
    // block, then the player's values.
    void ReadEntryBlock(std::string_view block);
    // The player's values after the own character's 50-byte short entry.
    void ReadStateBlock(std::string_view values) { stateValues = std::string(values); }
    // Scene-entry settling of equipment and bag.
    void SettleOnSceneEntry() {}
    // When the new scene is ready: the work mark goes, and the value capped on scene change is cleared
    // (capping byte 1) or cut to 750 (capping byte 0).
    void SettleOnSceneReady();

    std::vector<BagEntry> bag;
    std::string entryValues;  // what follows the bag block of the entry block
    std::string stateValues;
    // Non-zero: the own character is marked on scene entry.
    int32_t markedValue = 0;
    // Cleared in scene 17,347 and the war scenes.
    uint8_t stateFlag = 0;
    uint32_t money = 0;
    uint8_t workMark = 0;
    float cappedValue = 0;
    uint8_t cappingByte = 0;
};
