#pragma once
// The depth-sorted list of what stands on the map in one frame. It is rebuilt from nothing every frame;
// entries stay valid until the next build, which the overlay passes of the same frame rely on.
// Entries are appended as they come and sorted once, when the list is first read after a change: an
// insertion into a sorted array moves half the list per entry, which grows with the square of a crowd.
#include <array>
#include <cstdint>
#include <span>

class Tzor_Man;

// Piece: a terrain or scene piece (value: its index in its owner); Body and GroundItem: a corpse or a
// ground item (value: its slot in its manager, looked up again when drawn); Hunter: a roaming monster
// (value: its slot); Element: an interior element of layer 3 (value: its slot); Npc: an NPC (value: its
// slot in the NPC list); Follower: a character's follower (man: its owner, value: which one, see
// world/zor_man_followers.h).
// Child: a child of the children's manager (value: its slot).
// WishLight: a wish lantern of map 2808 (value: its number 1..36).
// GushItem: an item flying to where it lands (value: its slot in the flying-items manager).
// GuessLight: a riddle lantern of map 2808 (value: its number 1..20).
// Ship, NpcShip: a player or NPC ship at sea (value: its slot in the ship manager).
enum class MapDrawKind : uint8_t { Piece, Man, Body, GroundItem, Hunter, Element, Npc, Follower, Child, WishLight, GushItem, GuessLight, Ship, NpcShip, Vehicle, WorldObject, SeaBaseFacility };

struct MapDrawItem {
    int32_t secondaryKey = 0; // usually the object's x
    int32_t primaryKey = 0;   // the depth: usually the y of the object's feet
    MapDrawKind kind = MapDrawKind::Piece;
    int32_t tie = 0;         // the list's own order among equal keys; readers ignore it
    Tzor_Man* man = nullptr; // for Man entries
    int32_t value = 0;       // a piece's index or an object's slot in its owner; 0 for characters
};

class MapDrawList {
  public:
    static constexpr int32_t Capacity = 2000;
    void Clear() {
        count_ = 0;
        sorted_ = true;
    }
    // Takes the entry in (primary, secondary) order. An entry beyond the capacity is dropped (false): the
    // managers' visible areas keep a frame far below it, and a full list must never write past its end.
    bool Add(MapDrawKind kind, Tzor_Man* man, int32_t value, int32_t secondaryKey, int32_t primaryKey);
    bool AddPiece(int32_t value, int32_t secondaryKey, int32_t primaryKey) {
        return Add(MapDrawKind::Piece, nullptr, value, secondaryKey, primaryKey);
    }
    bool AddSlot(MapDrawKind kind, int32_t slot, int32_t secondaryKey, int32_t primaryKey) {
        return Add(kind, nullptr, slot, secondaryKey, primaryKey);
    }
    std::span<const MapDrawItem> Items() const {
        if (!sorted_) Sort();
        return {items_.data(), static_cast<size_t>(count_)};
    }
    int32_t Count() const { return count_; }
    int32_t Dropped() const { return dropped_; }

  private:
    void Sort() const;

    mutable std::array<MapDrawItem, Capacity> items_{};
    int32_t count_ = 0;
    mutable bool sorted_ = true;
    mutable int32_t first_ = 0;  // the entry with the smallest keys so far, the first one added with them
    int32_t dropped_ = 0;
};
