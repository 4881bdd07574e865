#pragma once
// What the scene's hit-testing records as the object under the pointer: the characters, NPCs, items and
// structures of the map. Each kind answers the clicks the input routing gives it; the kinds of the other
// subsystems (ships, carriages, lanterns, modules) derive from it in their own folders.
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_MapObject : public Tzor_Object {
public:
    enum class Kind : uint8_t {
        GroundItem, Body, Npc, Follower, Pet, Mount, Character, HqModule, HouseModule, Carriage,
        RiddleLantern, WishLantern, Ship, WorldObject, SeaZoneEquipment, Child, Monster,
    };
    explicit Tzor_MapObject(Kind k) : kind(k) {}

    virtual void Click() {}
    virtual void RightClick() {}
    virtual void DoubleClick() {}
    // A carried ground item or body goes down on what lies under the pointer.
    virtual void Drop(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}

    const Kind kind;
    int32_t npcKind = 0;       // Npc
    int32_t characterId = 0;   // Character
    uint8_t carriageKind = 0;  // Carriage
    bool own = false;          // the own character, its mount or child
};
