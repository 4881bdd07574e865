#pragma once
// The battle state: it exists exactly while the own character is in a battle.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One effect entry of a fighter or unit, as the effect-value messages write it.
struct KeshEffectEntry {
    uint8_t mark = 0, kind = 0, on = 0;
    int32_t value = 0, startValue = 0;
};

// What the effects and banners read of a fighter.
struct KeshFighter {
    int32_t id = 0;
    uint8_t specialStatus = 0;   // special-skill status, cleared by the banner
    uint8_t specialStatus2 = 0;  // second special-skill status
    uint8_t innerStatus = 0;     // inner-art status
    // What the battle rules read and write of a fighter.
    uint8_t inUse = 0;
    uint8_t stateFlag = 0;  // 0, 1 or 2
    std::array<uint16_t, 28> statusSlots{};
    int32_t innerPower = 0;
    uint8_t column = 0;  // on the battlefield
    // The effect entries of kinds 1, 2, 3 and 24, in that order.
    std::array<KeshEffectEntry, 4> effects{};
};

// A unit of the battle's second units table (ids from 100,000,000).
struct KeshUnit {
    uint8_t inUse = 0;
    int32_t id = 0;
    KeshEffectEntry effect;  // its kind-1 entry
};

// One enemy of the set-up; names are GBK, at most 20 bytes.
struct KeshEnemy {
    int32_t id = 0;
    int16_t number = 0;
    int16_t objectIndex = 0;
    std::string name;
    uint8_t kindValue = 0;
    uint8_t count = 0;
};

// One side's camp record; the battle engine keeps further fields, cleared with these.
struct KeshCamp {
    uint8_t opponent = 0, active = 0;
    uint16_t value1 = 0;
    uint8_t value2 = 0;
    uint16_t value3 = 0;
    uint8_t value4 = 0, value5 = 0;
    uint16_t value6 = 0;
    int32_t value7 = 0;
    uint8_t campOption = 0, spare = 0;
};

// What the battle start writes before the battle engine takes over.
struct KeshSetup {
    static constexpr size_t MaxEnemies = 255;
    bool started = false;
    uint8_t ownSide = 0;
    int32_t battleNumber = 0;
    uint8_t mode = 0;
    int32_t map = 0;
    uint8_t sideByte = 0, typeByte = 0;
    uint16_t eventObject = 0;
    uint8_t enemyCount = 0, enemyTotal = 0;
    std::vector<KeshEnemy> enemies;
    std::array<KeshCamp, 2> camps{};
    uint8_t groundSide = 0, groundStatus = 0;
    int32_t extra = 0;
    bool presets = false;
};

class TKesh_Fight {
public:
    static constexpr int32_t CellSide = 252;
    KeshSetup setup;
    // The first 16-bit value of every battlefield cell, column-major by (column, row).
    std::vector<uint16_t> cellValues = std::vector<uint16_t>(CellSide * CellSide, 0);
    uint16_t& CellValue(int32_t column, int32_t row) { return cellValues[static_cast<size_t>(column * CellSide + row)]; }

    static constexpr int32_t FighterCount = 250;
    // Ending a battle takes the banners down and forgets the fighters' speed statuses.
    virtual ~TKesh_Fight();
    // The fighters, entry 0 the own one.
    std::array<KeshFighter, FighterCount> fighters{};
    // The used length of the fighters table; scans stop here.
    uint8_t usedFighters = 0;
    static constexpr int32_t UnitCount = 250;
    std::array<KeshUnit, UnitCount> units{};
    // The art the own fighter uses now (4-digit number, 0 none) and its level.
    int32_t ownArtInUse = 0;
    uint16_t ownArtLevel = 0;
    // 6 recorded battles, 19 team battles; the others as the battle messages give them.
    uint8_t battleKind = 0;
    // Set when the battle is an escort robbery: the robber's escape is refused.
    bool escortRobbery = false;
    // The cells a fighter may move in battle mode 19.
    uint8_t moveRange = 0;
    // The floating countdown over the battle screen (kind 1: the practice duel's end), started at FrameTick.
    struct Countdown {
        uint8_t kind = 0;
        int32_t seconds = 0;
        uint32_t startTick = 0;
    } countdown;
    // The command buttons follow the worn weapon.
    virtual void SetupCommandButtons() {}
    // The battle commands take the selected martial arts again.
    virtual void AssignSkillsToCommands() {}
    // The weapon in hand suits the ultimate-skill figure item; the battle engine knows which weapons do.
    virtual bool HasWeaponForSkillItem(uint16_t /*item*/) const { return true; }
};
