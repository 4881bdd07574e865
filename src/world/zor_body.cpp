/*
 * Keeps the list of corpses on the scene and runs the drag that asks the server for one. PressOn
 * marks a corpse as carried, Release ends the drag, and DropOn sends the request and sets the
 * corpse to pending. A pending corpse leaves that state when RefusalAt lays it down again or when
 * it is removed. Corpses are addressed by their index in the list, so each removal must also
 * correct the slot held by the drag.
 */
#include "base/notices.h"
#include "world/zor_body.h"

#include "base/gbk.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

void BodyNotice(const std::string& text) {
    notices::Notice(text, 0);
}

}  // namespace

Tzor_BodyManager::Tzor_BodyManager()
    : hover_(Tzor_MapObject::Kind::Body, [this](int32_t slot) { PressOn(slot); },
             [this](int32_t slot, bool own) { Release(slot, own); }),
      carry_(Tzor_MapObject::Kind::Body, [this](int32_t slot) { PressOn(slot); },
             [this](int32_t slot, bool own) { Release(slot, own); }) {}

Tzor_BodyManager::~Tzor_BodyManager() {
    // The drag's callbacks capture this object, so the drag is ended before the object goes.
    EndGroundCarry(carry_);
    forget<Tzor_BodyManager>(this);
}

std::string Tzor_BodyManager::NameFor(int32_t owner) {
    if (owner == 0) return "无名骸骨"_gbk;
    auto* players = find<Tzor_PlayerManager>();
    // Without a player manager the lookup is skipped, and the corpse gets the name for an unknown
    // owner.
    if (Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(owner)) : nullptr)
        return p->GetName() + "的骸骨"_gbk;
    return "某人的骸骨"_gbk;
}

void Tzor_BodyManager::AddBody(int32_t id, uint16_t item, uint16_t value, uint16_t x, uint16_t y) {
    if (bodies.size() >= Capacity) return;
    // The name is worked out once, here. An owner who becomes known later does not change the name
    // of a corpse already listed.
    bodies.push_back(Body{id, item, value, x, y, NameFor(id), Body::Lying, 0});
}

void Tzor_BodyManager::ClearBodies() {
    EndGroundCarry(carry_);
    carry_.slot = -1;
    bodies.clear();
}

void Tzor_BodyManager::RemoveAt(int32_t slot) {
    if (!Holds(slot)) return;
    // Handled before the erase, while the slot still names this corpse. After it, a drag of slot 5
    // becomes slot 4 when slot 2 is removed.
    if (bodies[static_cast<size_t>(slot)].carried) {
        EndGroundCarry(carry_);
        BodyNotice("物品已被别人捡走"_gbk);
    }
    bodies.erase(bodies.begin() + slot);
    // The dragged corpse keeps its place in the list: its stand-in names the slot.
    if (carry_.slot > slot) --carry_.slot;
    else if (carry_.slot == slot) carry_.slot = -1;
}

bool Tzor_BodyManager::RemoveBody(uint16_t item, uint16_t x, uint16_t y) {
    // The state is the outer loop, so the whole list is searched for a lying match before a
    // pending one is considered.
    for (uint8_t state : {Body::Lying, Body::PickUpPending})
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].item == item && bodies[i].x == x && bodies[i].y == y && bodies[i].state == state) {
                // Returns at once after this, since the removal shifts the indexes the loop is
                // using.
                RemoveAt(static_cast<int32_t>(i));
                return true;
            }
    return false;
}

bool Tzor_BodyManager::RemoveBodyAt(int32_t id, uint16_t item, uint16_t x, uint16_t y) {
    for (uint8_t state : {Body::Lying, Body::PickUpPending})
        for (size_t i = 0; i < bodies.size(); ++i) {
            const Body& b = bodies[i];
            if (b.id == id && b.item == item && b.x == x && b.y == y && b.state == state) {
                RemoveAt(static_cast<int32_t>(i));
                return true;
            }
        }
    return false;
}

std::string Tzor_BodyManager::RefusalAt(uint16_t x, uint16_t y, int32_t ownId) {
    for (Body& body : bodies)
        if (body.x == x && body.y == y) {
            // Back to lying, which lets PressOn and DropOn accept the corpse again.
            if (body.state == Body::PickUpPending) body.state = Body::Lying;
            return body.id == ownId ? "负重不足无法捡取"_gbk : "你无权捡取此尸体"_gbk;
        }
    return {};
}

int32_t Tzor_BodyManager::CarriedSlot() const {
    // Both the slot and the corpse's own flag must agree; a slot left over from an ended drag
    // gives -1.
    return Holds(carry_.slot) && bodies[static_cast<size_t>(carry_.slot)].carried ? carry_.slot : -1;
}

void Tzor_BodyManager::PressOn(int32_t slot) {
    if (!Holds(slot) || bodies[static_cast<size_t>(slot)].state != Body::Lying) return;
    // Clears the corpse dragged before, so that no two are flagged as carried.
    if (const int32_t was = CarriedSlot(); was >= 0) bodies[static_cast<size_t>(was)].carried = 0;
    bodies[static_cast<size_t>(slot)].carried = 1;
    StartGroundCarry(carry_, slot, IconItem);
}

void Tzor_BodyManager::Release(int32_t slot, bool onOwnCharacter) {
    // Done before the slot is checked, so the drag ends even if the corpse has vanished meanwhile.
    EndGroundCarry(carry_);
    if (!Holds(slot)) return;
    bodies[static_cast<size_t>(slot)].carried = 0;
    if (carry_.slot == slot) carry_.slot = -1;
    if (onOwnCharacter) DropOn(slot);
}

bool Tzor_BodyManager::DropOn(int32_t slot) {
    if (!Holds(slot)) return false;
    const Body& b = bodies[static_cast<size_t>(slot)];
    if (b.state != Body::Lying) return false;
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return false;
    sender->SendPickUpItem(b.item, b.value, 0, b.x, b.y);
    // Only after the request was sent. Without a sender the corpse stays lying and can be tried
    // again.
    MarkPickUpPending(slot);
    return true;
}

void Tzor_BodyManager::MarkPickUpPending(int32_t slot) {
    if (Holds(slot) && bodies[static_cast<size_t>(slot)].state == Body::Lying)
        bodies[static_cast<size_t>(slot)].state = Body::PickUpPending;
}
