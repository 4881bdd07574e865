/*
 * Answers the life-skill and money requests by changing two stores: the pet that PracticePetOf
 * keeps, and the purse map here, which other code changes through the reference
 * PracticePlayerMoney returns. A request is read to its end and checked before a skill or an
 * amount is touched.
 */
#include "devserver/practice_pet_skill.h"

#include <map>

#include "base/bytes.h"
#include "devserver/practice_pet_status.h"

namespace {

constexpr int64_t PsPlayerLimit = 6'000'000, PsPetLimit = 1'000'000, PsStartingMoney = 100'000;

std::string PsMoney(int64_t player, int64_t pet) {
    std::string m{static_cast<char>(183), static_cast<char>(39)};
    bytes::PutI32(m, static_cast<int32_t>(player));
    bytes::PutI32(m, static_cast<int32_t>(pet));
    return m;
}

std::map<int32_t, int64_t>& PsPurses() {
    static std::map<int32_t, int64_t> money;
    return money;
}

}  // namespace

// The starting 100,000 is written when the id is new; later calls find the same entry. The
// reference outlives insertions of other ids, as a std::map does not move its nodes, but not
// ForgetPracticePurses.
int64_t& PracticePlayerMoney(int32_t ownId) { return PsPurses().try_emplace(ownId, PsStartingMoney).first->second; }

void ForgetPracticePurses() { PsPurses().clear(); }

std::vector<std::string> AnswerPetSkillRequest(int32_t ownId, const std::string& request) {
    bytes::Cursor in(request);
    if (in.U8() != 151) return {};
    const uint8_t sub = in.U8();
    if (in.Overrun()) return {};
    PracticePet& pet = PracticePetOf(ownId);
    switch (sub) {
        case 27: {
            const uint8_t skill = in.U8();
            if (in.Overrun() || !in.AtEnd() || skill < 1 || skill > 6) return {};
            int32_t& experience = pet.experiences[skill];
            // Experience above 0 means the skill is already developed. A new pet has 30 in skill 1
            // and 10 in skill 5, so asking for those gets no answer.
            if (experience > 0) return {};
            experience = 1;
            return {PracticePetAttributes(pet)};
        }
        case 31:
        case 32: {
            const uint32_t amount = in.U32();
            if (in.Overrun() || !in.AtEnd()) return {};
            int64_t& player = PracticePlayerMoney(ownId);
            // Sums are made in 64 bits, so a large unsigned amount cannot wrap past a limit. With
            // 950,000 on the pet, storing 60,000 would give 1,010,000, so nothing moves and the
            // reply repeats the old amounts.
            if (sub == 31 && amount <= player && pet.money + int64_t{amount} <= PsPetLimit) {
                player -= amount;
                pet.money += static_cast<int32_t>(amount);
            } else if (sub == 32 && int64_t{amount} <= pet.money && player + amount <= PsPlayerLimit) {
                player += amount;
                pet.money -= static_cast<int32_t>(amount);
            }
            return {PsMoney(player, pet.money)};
        }
        default: return {};
    }
}
