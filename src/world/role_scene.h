#pragma once
// The scene's side of the own role: the answers the role's host gives about the scene and the own map
// character, and the abort of whatever the player has under way (a jump lands, work and trade windows
// close). Each looks the scene objects up when asked; an absent scene or character answers "none".
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "player/role_host.h"

namespace rolescene {

int32_t SceneNumber();
int32_t SceneKind();
std::pair<int32_t, int32_t> OwnPosition();
int32_t OwnGroupLeader();
bool OwnHasMount();
void SetOwnWornEntry(int32_t slot, uint16_t item);
void WearOnOwn(int32_t slot, uint16_t item, uint16_t value, uint8_t uses);
void TakeOffOwn(int32_t slot);
void SetOwnAffiliation(int32_t code, int64_t value);
void SetOwnPkValue(uint8_t value);
void MirrorOwnLooks(const OwnLooks& looks);
bool MirrorOwnStatus(uint32_t clearMarks, uint8_t first, uint8_t secondTop);
void ShowOwnCompanions(uint16_t cargoKind, std::optional<std::pair<uint16_t, std::string>> companion,
                       uint16_t petKind);
void DropOnGround(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y);
void RemoveOwnGroundDrop(uint16_t item, uint16_t value, uint8_t uses);

}  // namespace rolescene

// A role host whose questions about the scene and the own map character are answered from the scene
// objects that exist; the rest stays Base's.
template <class Base> class SceneRoleAnswers : public Base {
public:
    int32_t SceneNumber() override { return rolescene::SceneNumber(); }
    int32_t SceneKind() override { return rolescene::SceneKind(); }
    std::pair<int32_t, int32_t> OwnPosition() override { return rolescene::OwnPosition(); }
    int32_t OwnGroupLeader() override { return rolescene::OwnGroupLeader(); }
    bool OwnHasMount() override { return rolescene::OwnHasMount(); }
    void SetOwnWornEntry(int32_t slot, uint16_t item) override { rolescene::SetOwnWornEntry(slot, item); }
    void WearOnOwn(int32_t slot, uint16_t item, uint16_t value, uint8_t uses) override {
        rolescene::WearOnOwn(slot, item, value, uses);
    }
    void TakeOffOwn(int32_t slot) override { rolescene::TakeOffOwn(slot); }
    void SetOwnAffiliation(int32_t code, int64_t value) override { rolescene::SetOwnAffiliation(code, value); }
    void SetOwnPkValue(uint8_t value) override { rolescene::SetOwnPkValue(value); }
    void MirrorOwnLooks(const OwnLooks& looks) override { rolescene::MirrorOwnLooks(looks); }
    bool MirrorOwnStatus(uint32_t clearMarks, uint8_t first, uint8_t secondTop) override {
        return rolescene::MirrorOwnStatus(clearMarks, first, secondTop);
    }
    void ShowOwnCompanions(uint16_t cargoKind, std::optional<std::pair<uint16_t, std::string>> companion,
                           uint16_t petKind) override {
        rolescene::ShowOwnCompanions(cargoKind, std::move(companion), petKind);
    }
    void DropOnGround(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y) override {
        rolescene::DropOnGround(item, value, uses, x, y);
    }
    void RemoveOwnGroundDrop(uint16_t item, uint16_t value, uint8_t uses) override {
        rolescene::RemoveOwnGroundDrop(item, value, uses);
    }
};

// Ends whatever the player has under way, closes its work and trade windows and tells the server.
void AbortPendingActions();
