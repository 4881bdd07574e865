/*
 * Builds the horse messages for a pet keeper's entry and the errand news for the other players. It
 * keeps no state: the horse comes from constants, and an errand yields its departure and return
 * together.
 */
#include "devserver/practice_pets.h"

#include "base/bytes.h"

namespace {

bool PetKeeper(const std::string& account) { return account.rfind("testerpet", 0) == 0; }

constexpr uint8_t HorseKindByte = 3;  // kind 2, plus one
const std::string HorseName = "Bay";

}  // namespace

std::vector<std::string> PracticeHorseGreeting(int32_t ownId, const std::string& account) {
    if (!PetKeeper(account) || ownId <= 0) return {};
    // The role's horse record: kind + 1, the name (length and ten bytes), food, maximum food, growth.
    std::string record{char(172), char(9), char(HorseKindByte), char(HorseName.size())};
    // The name field has a fixed width of ten bytes, so "Bay" is followed by seven zeros; the
    // fields after it depend on this.
    record += HorseName + std::string(10 - HorseName.size(), '\0');
    bytes::PutU16(record, PracticeHorseFood);
    bytes::PutU16(record, PracticeHorseFoodMax);
    bytes::PutI32(record, 0);
    record += std::string(2, '\0');
    std::string onScene{char(172), char(6)};
    bytes::PutI32(onScene, ownId);
    onScene += char(HorseKindByte) + HorseName;
    std::string food{char(172), char(4)};
    bytes::PutU16(food, PracticeHorseFood);
    return {record, onScene, food};
}

std::vector<PracticeRelay> RelayPetErrand(int32_t ownId, const std::string& request, std::vector<int32_t> others) {
    bytes::Cursor in(request);
    const uint8_t type = in.U8(), sub = in.U8(), errand = in.U8();
    // With nobody else to tell, no relay is made, even for a readable errand.
    if (in.Overrun() || type != 151 || sub != 30 || errand < 1 || errand > 6 || others.empty()) return {};
    std::string leaves{char(183), char(40)};
    bytes::PutI32(leaves, ownId);
    bytes::PutU16(leaves, 1);
    std::string back{char(183), char(41)};
    bytes::PutI32(back, ownId);
    bytes::PutU16(back, 1);
    // Braced elements are evaluated in order, so the first relay copies the list before the second
    // takes it over.
    return {{leaves, false, others}, {back, false, std::move(others)}};
}
