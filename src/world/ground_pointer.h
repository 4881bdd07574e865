#pragma once
// A ground item, a corpse or a character as the pointer meets it. The item records live in their
// managers' slot lists, which move them around; what the hit test records as the object under the
// pointer, and what the pointer carries, is one of these small stand-ins naming the slot.
#include <cstdint>
#include <functional>

#include "world/zor_mapobject.h"

class GroundPointerTarget : public Tzor_MapObject {
public:
    GroundPointerTarget(Kind k, std::function<void(int32_t slot)> press,
                        std::function<void(int32_t slot, bool onOwnCharacter)> release)
        : Tzor_MapObject(k), press_(std::move(press)), release_(std::move(release)) {}

    // A press on it starts the pick-up; the drop goes down on what lies under the pointer.
    void Click() override {
        if (press_) press_(slot);
    }
    void Drop(uint8_t shift, int32_t x, int32_t y) override;

    int32_t slot = -1;

private:
    std::function<void(int32_t)> press_;
    std::function<void(int32_t, bool)> release_;
};

// Whether the screen point lies on the own character's figure: the box its figure stands in, around
// its feet on the screen (smaller on a world map, where figures are drawn at three quarters).
bool OwnCharacterAt(int32_t screenX, int32_t screenY);
// The pointer's place on the screen, (-1, -1) without the window manager.
void GroundPointerPosition(int32_t& x, int32_t& y);
// Records the stand-in as the object under the pointer.
void MarkUnderPointer(GroundPointerTarget& target, int32_t slot);
// Ends the pointer's carrying when it carries this stand-in.
void EndGroundCarry(const GroundPointerTarget& target);
// The pointer carries the stand-in (and shows the item's icon as its picture).
void StartGroundCarry(GroundPointerTarget& target, int32_t slot, uint16_t iconItem);

// The pick of a character on the scene: the pointer shows picture n and the next scene click runs the
// handler, which asks who was under the pointer (0 when the click hit anything but a character). The
// command panel and the shared list choices pick this way.
void BeginCharacterPick(int32_t picture, std::function<void()> handler);
int32_t PickedCharacterId();
