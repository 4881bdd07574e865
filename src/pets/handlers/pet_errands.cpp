/*
 * Keeps the state of pets that are away in step with the server and tells the player about the own
 * pet. HandlePetErrand reads the sub-code and gives the same cursor, now at offset 1, to the
 * routine that reads the rest. Sub-codes 33, 34 and 43 concern the own pet, found through the own
 * character; 40 to 42 name a character by id and change that character's pet. Notices go out
 * through the follower hooks and are dropped when no notice hook is set.
 */
#include "pets/handlers/pet_errands.h"

#include <array>
#include <cstdint>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/pets.h"
#include "player/zor_role.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"

namespace {

Tzor_Man* PetErrandOwner(int32_t id) {
    auto* men = find<Tzor_ManManager>();
    return men ? men->FindMan(id) : nullptr;
}

Tfyx_Pet* PetErrandOwnPet() {
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->pet.get() : nullptr;
}

// A character id of these messages is never negative: one that is ends the message.
int32_t PetErrandCharacter(bytes::Cursor& in) {
    const int32_t id = in.I32();
    in.Require();
    if (id < 0) throw RangeError("183: negative character id");
    return id;
}

void PetErrandNotice(const std::string& text) {
    if (auto& h = TheFollowerHooks(); h.notice) h.notice(text);
}

// The notice of the own pet's errand; none for values that are no errand.
std::string PetErrandText(uint8_t errand) {
    // The index is the errand number itself, so the unused place 0 holds an empty string.
    static const std::array<std::string, 7> texts{
        std::string(),
        "你的宠物正在贩卖物品"_gbk,
        "你的宠物正在购买物品"_gbk,
        "你的宠物正在寄放物品"_gbk,
        "你的宠物正拿物品去修复"_gbk,
        "你的宠物正在送物品"_gbk,
        "你的宠物正在寻人"_gbk,
    };
    if (errand >= 1 && errand <= 6) return texts[errand];
    if (errand == 99) return "你的宠物正在游玩"_gbk;
    // 100 to 255 all mean practice. 0 and 7 to 98 fall through to the empty text, for which the
    // caller posts no notice.
    if (errand >= 100) return "你的宠物正在修行"_gbk;
    return {};
}

void OwnPetSentOut(bytes::Cursor& in) {
    const uint32_t offset = in.U32();
    const uint8_t errand = in.U8();
    in.Require();
    // The start tick is a static member, one for all pets, and is set even when there is no own
    // pet; the offset belongs to the single pet.
    Tfyx_Pet::errandStartTick = FrameTick;
    Tfyx_Pet* pet = PetErrandOwnPet();
    if (pet) {
        pet->errandOffset = offset;
        pet->SetErrand(errand);
    }
    if (const std::string text = PetErrandText(errand); !text.empty()) PetErrandNotice(text);
}

// 40: a pet leaves (b 0: the character has none any more); the own pet that may play goes out.
void PetLeaves(bytes::Cursor& in) {
    const int32_t id = PetErrandCharacter(in);
    const uint16_t b = in.U16();
    in.Require();
    // The own pet is looked at whichever character the message names. It goes out to play when the
    // flags of errands 1 to 6 are all zero and playAllowed is set.
    if (Tfyx_Pet* own = PetErrandOwnPet()) {
        bool anyErrand = false;
        for (size_t k = 1; k <= 6; ++k) anyErrand = anyErrand || own->errandFlags[k] != 0;
        if (!anyErrand && own->playAllowed) {
            PetErrandNotice("Q宝出去游玩了......."_gbk);
            own->playing = 1;
        }
    }
    Tzor_Man* man = PetErrandOwner(id);
    if (!man) return;
    if (b == 0) man->RemovePet();
    else if (man->pet) man->pet->onErrand = 1;
}

void PetComesBack(bytes::Cursor& in) {
    const int32_t id = PetErrandCharacter(in);
    const uint16_t b = in.U16();
    in.Require();
    Tzor_Man* man = PetErrandOwner(id);
    if (!man) return;
    if (b == 0) {
        man->RemovePet();
    } else if (man->pet) {
        // The pet object stays while its owner has a pet; the flags alone say that it is no longer
        // away but on its way back.
        man->pet->onErrand = 0;
        man->pet->returning = 1;
    }
}

void PetLostOrFound(bytes::Cursor& in) {
    const int32_t id = PetErrandCharacter(in);
    const uint8_t b = in.U8();
    // The errand byte is read for a lost pet (b 1) alone. Reading it for the other values would
    // make Require ask for a byte that they need not have.
    const uint8_t errand = b == 1 ? in.U8() : 0;
    in.Require();
    Tzor_Man* man = PetErrandOwner(id);
    if (!man || !man->pet) return;
    Tfyx_Pet& pet = *man->pet;
    if (b == 1) {
        pet.onErrand = 1;
        pet.lost = 1;
        pet.SetErrand(errand);
    } else if (b == 2) {
        pet.onErrand = 0;
        pet.lost = 0;
    }
}

// 34: result 1 names the skill the pet trained to (0 its innate skill, 1..6 an errand skill).
void TrainingResult(bytes::Cursor& in) {
    const uint8_t result = in.U8();
    const uint8_t skill = in.U8();
    // The skill byte was read above, so a failure must carry it too, though its value is not used.
    if (result != 1) {
        in.Require();
        return PetErrandNotice("Q宝修行失败"_gbk);
    }
    in.Require();
    static const std::array<std::string, 7> skills{
        std::string(),           "贩卖物品技能"_gbk, "购买物品技能"_gbk, "寄放物品技能"_gbk,
        "修复物品技能"_gbk, "送东西技能"_gbk,   "寻人技能"_gbk,
    };
    const auto* role = find<Tzor_Role>();
    const std::string name = role ? role->GetPetName() : std::string();
    std::string text;
    // Skill 0 takes the name of the role's innate skill, 1 to 6 index the table. For example, 2
    // gives the buying skill; 7 or more leaves the text empty.
    if (skill == 0) {
        std::string innate;
        if (role) PetSkillName(role->GetPetInnateSkill(), innate);
        text = name + "已成功修练到"_gbk + innate + "的职业技能"_gbk;
    } else if (skill <= 6) {
        text = name + "已成功修练到"_gbk + skills[skill];
    }
    PetErrandNotice(text);
}

}  // namespace

bool IsPetErrandSubCode(uint8_t sub) { return sub == 33 || sub == 34 || (sub >= 40 && sub <= 43); }

void HandlePetErrand(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    switch (sub) {
        case 33: OwnPetSentOut(in); break;
        case 34:
            // A failed practice returns here as well, so the flags below are cleared for either
            // result.
            TrainingResult(in);
            // The practice is over: the own pet is back.
            if (Tfyx_Pet* pet = PetErrandOwnPet()) {
                pet->resting = 0;
                pet->onErrand = 0;
            }
            break;
        case 40: PetLeaves(in); break;
        case 41: PetComesBack(in); break;
        case 42: PetLostOrFound(in); break;
        case 43:
            // Practice begins: resting stays set until sub-code 34 clears it above.
            if (Tfyx_Pet* pet = PetErrandOwnPet()) pet->resting = 1;
            break;
        default: break;
    }
}
