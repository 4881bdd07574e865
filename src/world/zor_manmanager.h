#pragma once
// The characters on the scene: one record per character the server has shown this client (players,
// their followers' owners, the own character), kept in a fixed table of slots so that indexes handed
// out stay valid while other characters come and go.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Tzor_Player;

class Tzor_Man {
public:
    static constexpr size_t ViewEntryBytes = 90;
    static constexpr size_t CompactEntryBytes = 48;
    static constexpr size_t ShortEntryBytes = 48;  // the short entry's fields end at byte 48
    enum Action : uint8_t { Standing = 0, Walking = 1 };

    explicit Tzor_Man(int32_t id) : id(id) {}

    // The character's record in the player directory, null without one (or without a directory).
    Tzor_Player* Player() const;

    void SetMap(uint16_t map) { mapNumber = map; }
    void SetX(int32_t v) { x = v; }
    void SetY(int32_t v) { y = v; }
    int32_t GetX() const { return x; }
    int32_t GetY() const { return y; }
    // Reads the 90-byte view entry from the front of the payload and removes it; a payload shorter than
    // the entry raises RangeError and changes nothing.
    void ReadViewEntry(std::string& payload);
    // The same for the 48-byte compact entry.
    void ReadCompactEntry(std::string& payload);
    // Reads the scene-entry message's short entry in place (it is not consumed): name, nickname, map,
    // x and y; shorter than 48 bytes raises RangeError.
    void ReadShortEntry(std::string_view entry);
    // Standing at the point, facing the direction (0..7; others are kept to 0..7).
    void PlaceAt(int32_t px, int32_t py, uint8_t dir);
    // A walk reported by the server: from (px, py) towards the destination.
    void MoveToward(int32_t px, int32_t py, int32_t toX, int32_t toY);
    // Stops where it stands.
    void StopAndSnap();
    void ShowEmote(uint8_t emote, int32_t targetId);
    // speed = level * 14 - 20, at least 20 (levels below 3 walk at the normal speed).
    void SetSpeedLevel(uint8_t level);
    // Timed marker: levels 1 and 2 give 1, 3..5 give 7 minus the level; others change nothing.
    void SetMarker(uint8_t level);
    void SetFace(uint8_t v);
    void SetFigure(uint8_t v);
    // The visual effect of an item shown on the character (item 10,102 in scene 3,345).
    void SetItemEffect(uint16_t item) {
        effectFlag = 1;
        effectItem = item;
    }

    int32_t id = 0;
    uint16_t mapNumber = 0;
    int32_t x = 0, y = 0;
    int32_t destX = 0, destY = 0;
    uint8_t direction = 0;
    uint8_t action = Standing;
    uint8_t effectFlag = 0;
    uint16_t effectItem = 0;
    std::array<int16_t, 3> looks{};
    int32_t value2000 = 0;  // the entry's value, stored less 2000
    uint8_t stateValue = 0;
    uint8_t actionState = 0, actionSubState = 0;
    uint8_t label1 = 0, label2 = 0;
    uint16_t cargoKind = 0;
    uint8_t guardedCargo = 0;
    uint32_t guardedCargoSince = 0;
    uint8_t marker = 0;
    uint16_t companionKind = 0;
    std::string companionName;
    uint16_t petKind = 0;
    std::string petName;
    uint8_t speedLevel = 0;
    int32_t speed = 20;
    uint8_t markBits = 0;
    uint8_t emote = 0;
    int32_t emoteTarget = -1;
    uint32_t emoteStart = 0;
    // The leader id of the walking group the character belongs to, 0 for none.
    int32_t groupLeader = 0;
    // Copies the own character's record keeps on its map character: the two status-mark bytes and the
    // per-status marks, PK value, good and evil, current qi, costume marker, life-skill title and the
    // worn items of equipment slots 1..9.
    std::array<uint8_t, 2> statusBytes{};
    std::array<uint8_t, 28> statusMarks{};
    uint8_t pkValue = 0;
    int16_t goodEvil = 0;
    int32_t qi = 0;
    uint8_t costumeMarker = 0;
    uint8_t lifeSkillTitle = 0;
    std::array<uint16_t, 10> wornItems{};

private:
    // The fields from the compact entry's offset 5 to its end (looks ... speed level), shared by both
    // entries; `at` is where they start in `entry`.
    void ReadLooksAndFollowers(std::string_view entry, size_t at);
};

class Tzor_ManManager {
public:
    static constexpr size_t Capacity = 2800;
    virtual ~Tzor_ManManager();

    // ---- how the input routing moves the own character: walking, leaping (Alt+J arms it for the
    // next walk click) and walking on a ship, in an interior or in a building ----
    virtual void WalkTo(int32_t /*mapX*/, int32_t /*mapY*/) {}
    virtual void LeapTo(int32_t /*mapX*/, int32_t /*mapY*/) { leapFlag = false; }
    virtual void ShipWalkTo(int32_t /*mapX*/, int32_t /*mapY*/) {}
    virtual void WalkInterior(int32_t /*mapX*/, int32_t /*mapY*/) {}
    virtual void WalkBuilding(int32_t /*mapX*/, int32_t /*mapY*/) {}
    bool leapFlag = false;
    int32_t ownMapNumber = 0;
    bool ownHasMount = false;
    bool ownInCarriageNotDriving = false;

    // The slot of the character with the id, made in the first free slot when absent (and given a
    // directory record when the directory exists). A full table raises RangeError.
    int32_t AddMan(int32_t id);
    int32_t IndexOfId(int32_t id) const;
    // The character in the slot, null outside the table or for an empty slot.
    Tzor_Man* GetMan(int32_t index) const;
    Tzor_Man* FindMan(int32_t id) const { return GetMan(IndexOfId(id)); }
    Tzor_Man* OwnCharacter() const { return FindMan(ownId); }
    void RemoveMan(int32_t id);
    // Sets the mark bit (value 4) of the character; nothing when it is not on the scene.
    void MarkMan(int32_t id);
    // The organisation names shown on the characters follow the organisation directory.
    void RefreshOrgNames();
    // Scene entry: the characters of the scene being left go, the own character stays.
    void RefreshForSceneEntry();
    int32_t UsedCount() const { return static_cast<int32_t>(slots.size()); }

    int32_t ownId = 0;
    int32_t ownX = 0, ownY = 0;
    // The own character's walking target and the pending walk: -1 = none.
    int32_t walkTarget = -1;
    int32_t pendingWalk = -1;

private:
    std::vector<std::unique_ptr<Tzor_Man>> slots;
};
