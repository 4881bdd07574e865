#pragma once
// The owner of the projectiles and impact fires that belong to no ship: thrown snowballs and their
// bursts (message 184, sub-codes 160 and 161) and the shells of the sea-base guns. Made on first use,
// freed on every map entry; it also holds the throwing range table dat\snowlen.dat, which turns a throw
// distance into an elevation.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sea/ammunition.h"
#include "sea/sea_effects.h"

class TDask_AmmuManager {
public:
    static constexpr int32_t ShotCapacity = 1000;
    static constexpr int32_t FireCapacity = 1000;
    static constexpr int32_t RangeRows = 360;
    static constexpr int32_t RangeColumns = 31;
    static constexpr size_t RangeRowBytes = 124;
    using RangeRow = std::array<uint16_t, RangeColumns>;
    using RangeTableType = std::array<RangeRow, RangeRows>;

    // Loads dat\snowlen.dat from the data folder; a missing file leaves the table all zero. A file with
    // more than 360 rows, a cut row or a field that is no number 0..65535 raises ConvertError: no
    // manager is made.
    TDask_AmmuManager();
    explicit TDask_AmmuManager(const RangeTableType& table);
    ~TDask_AmmuManager();
    TDask_AmmuManager(const TDask_AmmuManager&) = delete;
    TDask_AmmuManager& operator=(const TDask_AmmuManager&) = delete;

    // The rows of a snowlen.dat image (see the constructor for what it refuses).
    static RangeTableType LoadRangeTable(std::string_view bytes);

    // The global manager, made when absent; null when the range table could not be read (logged).
    static TDask_AmmuManager* Ensure();
    // Frees every projectile and fire and the manager itself (every map entry).
    static void Clear();

    // A projectile in ballistic flight: slot 0..999 or -1 when every slot is taken.
    int32_t AddThrow(int32_t id, uint8_t kind, uint8_t ownThrow, uint8_t launchType, uint8_t reportShips, uint8_t npcShot,
                     int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, int32_t elevation);
    // The same in lob flight (the sea-base shells).
    void AddLob(int32_t id, uint8_t kind, uint8_t launchType, uint8_t reportShips, uint8_t npcShot, int32_t startX,
                int32_t startY, int32_t targetX, int32_t targetY, int32_t elevation);
    // An impact fire at (x, y), attached to the character when the id is not 0: slot 0..999 of the fire
    // area or -1.
    int32_t AddFire(int32_t id, int32_t fireType, uint8_t hitMark, int32_t characterId, int32_t x, int32_t y);
    // Frees every projectile of the id; the mark drops to one past the last slot still used.
    void RemoveShot(int32_t id);

    // Message 184 sub-code 160: a character throws. Sub-code 161: a snowball bursts.
    void HandleThrow(uint8_t type, std::string_view payload);
    void HandleBurst(uint8_t type, std::string_view payload);

    // 15..45 for a throw from (x, y) at (tx, ty); -1 when the range row leaves the distance no band.
    int32_t ThrowElevation(int32_t x, int32_t y, int32_t tx, int32_t ty) const;
    // Compass degrees clockwise from up of the throw, with its eight-way direction; note the argument
    // order, the table's.
    static int32_t Bearing(uint8_t direction, int32_t startX, int32_t targetY, int32_t targetX, int32_t startY);
    static int32_t BearingSector(int32_t bearing);
    // The start of a throw moves to the thrower's hand by its eight-way direction.
    static void MoveToHand(uint8_t direction, int32_t& x, int32_t& y);
    // The 4-byte id of the first character near the own one whose body point lies within 100 px of the
    // point; four zero bytes when none.
    static std::string FindTargetNear(int32_t x, int32_t y);

    // Every frame: each projectile steps; finished projectiles and fires free their slots.
    void UpdateShots(uint32_t now);
    void DrawShots(platform::Surface& target, int32_t viewX, int32_t viewY) const;
    void DrawFiresIfAny(platform::Surface& target, int32_t viewX, int32_t viewY);

    int32_t FireHigh = 0;
    int32_t ShotHigh = 0;
    int32_t FireCount = 0, ShotCount = 0;
    uint8_t FiresActive = 0;
    uint8_t LastThrowType = 0;
    std::array<std::unique_ptr<TDask_Ammunition>, ShotCapacity> shots;
    std::array<std::unique_ptr<TDask_AmmuFire>, FireCapacity> fires;
    // The character a fire burns on and its offset from the character, kept beside the fire.
    struct FireAttachment {
        int32_t characterId = 0;
        int32_t offsetX = 0, offsetY = 0;
    };
    std::array<FireAttachment, FireCapacity> fireAttachments{};
    RangeTableType RangeTable{};

private:
    int32_t AddFlight(int32_t id, uint8_t kind, uint8_t launchType, uint8_t reportShips, uint8_t npcShot, int32_t startX,
                      int32_t startY, int32_t targetX, int32_t targetY, int32_t elevation, uint8_t mode, uint8_t ownThrow);
    void FreeShotSlot(int32_t slot);
    void FreeFireSlot(int32_t slot);
};
