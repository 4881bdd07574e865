#pragma once
// The corpses lying on the scene. The server announces them with the ground items; the player drags
// one onto the own character to ask for it, and only its owner may take it: the client explains the
// server's refusal (the own corpse is too heavy, another's is not ours to take).
#include <cstdint>
#include <string>
#include <vector>

#include "world/ground_pointer.h"

class Tzor_BodyManager {
public:
    static constexpr size_t Capacity = 2800;
    // The item whose icon stands for a corpse on the ground and at the pointer.
    static constexpr uint16_t IconItem = 40193;
    struct Body {
        enum State : uint8_t { Lying = 0, PickUpPending = 1 };
        int32_t id = 0;  // the dead character's id, 0 when none was given
        uint16_t item = 0;
        uint16_t value = 0;
        uint16_t x = 0, y = 0;
        std::string name;
        uint8_t state = Lying;
        uint8_t carried = 0;  // 1 while the pointer drags it
    };
    Tzor_BodyManager();
    ~Tzor_BodyManager();

    // The shown name: "<player>的骸骨" for a known owner, "某人的骸骨" for an unknown one, "无名骸骨" for 0.
    static std::string NameFor(int32_t owner);
    // Adds a lying corpse named by its owner; a full list takes no more.
    void AddBody(int32_t id, uint16_t item, uint16_t value, uint16_t x, uint16_t y);
    void ClearBodies();
    // The corpse of the item at the place goes: a lying one first, else the one the player asked for.
    // False when none matches.
    bool RemoveBody(uint16_t item, uint16_t x, uint16_t y);
    // The same for the owner's corpse.
    bool RemoveBodyAt(int32_t id, uint16_t item, uint16_t x, uint16_t y);
    // Frees the slot; a corpse the pointer drags ends the drag with "物品已被别人捡走".
    void RemoveAt(int32_t slot);
    // The server refused the pick-up of the corpse at the place: it lies again, and the text says why
    // (the own corpse is too heavy, another's is not ours to take); empty when none lies there.
    std::string RefusalAt(uint16_t x, uint16_t y, int32_t ownId);

    // ---- picking up with the pointer ----
    // Only a lying corpse starts the drag.
    void PressOn(int32_t slot);
    // The drag ends; on the own character the pick-up is asked for.
    void Release(int32_t slot, bool onOwnCharacter);
    // The pick-up request (uses 0, no load check: the server decides) and the corpse waits for it.
    bool DropOn(int32_t slot);
    void MarkPickUpPending(int32_t slot);
    int32_t CarriedSlot() const;
    // The hit test found the corpse's icon under the pointer.
    void Hovered(int32_t slot) { MarkUnderPointer(hover_, slot); }

    std::vector<Body> bodies;

private:
    bool Holds(int32_t slot) const { return slot >= 0 && static_cast<size_t>(slot) < bodies.size(); }
    GroundPointerTarget hover_, carry_;
};
