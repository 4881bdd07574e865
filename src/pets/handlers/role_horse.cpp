#include "pets/handlers/role_horse.h"

#include <algorithm>
#include <cstdint>

#include "base/bytes.h"
#include "base/global.h"
#include "base/errors.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

namespace {
// The record's name slot: a length byte and room for ten bytes, whatever the length byte says.
constexpr size_t RoleHorseNameRoom = 10;
constexpr size_t RoleHorseRecordSize = 22;
}  // namespace

// The record is 22 bytes after the sub-code: kind + 1, the name slot, stamina and its maximum, then the
// growth; the two bytes after it (the last is the horse's state byte) are not the horse's drawing data
// and are left alone. A short record changes nothing.
void HandleRoleHorseRecord(const std::string& body) {
    bytes::Cursor in(body);
    in.U8();  // sub-code
    const std::string_view record = in.Bytes(RoleHorseRecordSize);
    in.Require();
    bytes::Cursor r(record);
    const uint8_t kindByte = r.U8();
    const size_t nameLength = std::min<size_t>(r.U8(), RoleHorseNameRoom);
    const std::string_view slot = r.Bytes(RoleHorseNameRoom);
    const uint16_t stamina = r.U16();
    const uint16_t staminaMax = r.U16();
    const int32_t growth = r.I32();
    r.Require();
    auto* role = find<Tzor_Role>();
    if (!role) return;
    role->SetHorse(kindByte, std::string(slot.substr(0, nameLength)), stamina, staminaMax, growth);
    role->ApplyHorse();
}

void HandleCharacterJump(const std::string& body) {
    bytes::Cursor in(body);
    in.U8();  // sub-code
    const int32_t id = in.I32();
    const int32_t fromX = in.U16(), fromY = in.U16(), toX = in.U16(), toY = in.U16();
    in.Require();
    if (id < 0) throw RangeError();
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* man = men ? men->FindMan(id) : nullptr;
    if (!man) return;
    man->JumpTo(fromX, fromY, toX, toY);
    if (id != men->ownId) return;
    // The own character's horse value follows; a body that ends before it changes nothing more.
    const int32_t value = in.I32();
    if (in.Overrun()) return;
    if (value < 0) throw RangeError();
    if (auto* role = find<Tzor_Role>()) role->SetHorseValue(value);
}
