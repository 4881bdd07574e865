#include "pets/handlers/pet_values.h"

#include <array>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "player/zor_role.h"

namespace {

// Codes of Tzor_Role::SetPetField.
enum PetCode : int32_t {
    Tameness = 1, Growth, Satiety, Fatigue, Learning, Strength, Stamina, Speed, Sick, GrowthPoints, MoodValue
};

void Box(const std::string& text) {
    if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage(text);
}

// Mood value and sick byte go through the role's own rules: the mood follows the value, and a sick byte
// other than 0 or 1 keeps the flag.
void SetMoodValue(Tzor_Role& role, uint8_t value) {
    role.SetPetField(MoodValue, value);
    role.SetPetMoodFromValue(role.currentPet, value);
}

void PetRenamed(Tzor_Role& role, bytes::Cursor& c) {
    const uint8_t result = c.U8();
    std::string text;
    if (result == 1) {
        const std::string name(c.FixedText(10));
        c.Require();
        role.SetPetName(name);
        text = "更改Q宝名称成功!"_gbk;
    } else if (result == 2) {
        text = "更改Q宝名称失败!"_gbk;
    }
    c.Require();
    notices::Notice(text, 0);
}

void CurrentPet(Tzor_Role& role, bytes::Cursor& c) {
    if (c.AtEnd()) return;
    const uint8_t number = c.U8();
    // Five records: a number beyond them would make every later setter write outside the table.
    if (number > 5) return;
    role.SetCurrentPet(number);
    // The companion takes the kind and name; its other values are read from the role's record.
    role.SetPetKind(role.GetPetKind());
}

void PetGrowth(Tzor_Role& role, bytes::Cursor& c) {
    const uint8_t result = c.U8();
    c.Require();
    static constexpr std::array<int32_t, 5> codes{0, Learning, Strength, Stamina, Speed};
    while (c.Remaining() >= 2) {
        const uint8_t attribute = c.U8(), value = c.U8();
        if (attribute >= 1 && attribute <= 4) role.SetPetField(codes[attribute], value);
    }
    if (result == 2) Box("Q宝成长失败!"_gbk);
}

void PetCare(Tzor_Role& role, uint8_t sub, bytes::Cursor& c) {
    const uint8_t result = c.U8();
    c.Require();
    std::string text;
    switch (sub) {
        case 17: text = "吃完食物后,一脸满足的样子"_gbk; break;
        case 18: text = "经过训练后,变得更加聪明乖巧了"_gbk; break;
        case 19: text = "收到礼物后,一脸很兴奋的样子"_gbk; break;
        case 20: text = "经过处罚后,更乖巧了,但一脸闷闷不乐的样子"_gbk; break;
        case 21: text = "经过责骂后,稍微听话了点,但看来不是很高兴"_gbk; break;
        case 25: text = "经过一番治疗后,恢复健康了"_gbk; break;
        default: text = "经过一夜的休息,精神饱满,活泼乱跳的"_gbk; break;
    }
    if (result == 1) notices::Notice(role.GetPetName() + text, 2);
    else notices::Notice(std::string(), 0);
}

void PetAttributes(Tzor_Role& role, bytes::Cursor& c) {
    if (c.AtEnd()) return;
    // The block is applied whole or not at all.
    const uint8_t tameness = c.U8();
    const int32_t growth = c.I32();
    const uint8_t satiety = c.U8(), fatigue = c.U8(), learning = c.U8(), strength = c.U8(), stamina = c.U8(),
                  speed = c.U8(), moodValue = c.U8(), sick = c.U8(), points = c.U8();
    const uint16_t kind = c.U16();
    std::array<int32_t, 7> experiences{};
    for (int32_t& e : experiences) e = c.I32();
    c.Require();
    const std::string name(c.Rest());
    role.SetPetField(Tameness, tameness);
    role.SetPetField(Growth, growth);
    role.SetPetField(Satiety, satiety);
    role.SetPetField(Fatigue, fatigue);
    role.SetPetField(Learning, learning);
    role.SetPetField(Strength, strength);
    role.SetPetField(Stamina, stamina);
    role.SetPetField(Speed, speed);
    SetMoodValue(role, moodValue);
    role.SetPetSickFlag(role.currentPet, sick);
    role.SetPetField(GrowthPoints, points);
    role.SetPetInnateSkillExp(experiences[0]);
    for (int32_t i = 1; i <= 6; ++i) role.SetPetSkillExp(i, experiences[static_cast<size_t>(i)]);
    role.SetPetName(name);
    role.SetPetKind(kind);
}

// An entry cut short ends the list quietly; records written before it keep their values. Five records
// at most: further entries are not read.
void PetList(Tzor_Role& role, bytes::Cursor& c) {
    const uint8_t count = c.U8();
    c.Require();
    for (int32_t i = 1; i <= count && i <= 5 && !c.AtEnd(); ++i) {
        PetRecord r = role.pets[static_cast<size_t>(i)];
        c.Skip(1);
        r.kind = c.U16();
        r.name = std::string(c.Text8()).substr(0, 10);
        r.tameness = c.U8();
        r.growth = c.I32();
        r.satiety = c.U8();
        r.fatigue = c.U8();
        r.learning = c.U8();
        r.strength = c.U8();
        r.stamina = c.U8();
        r.speed = c.U8();
        r.moodValue = c.U8();
        const uint8_t sick = c.U8();
        r.growthPoints = c.U8();
        r.boardedAt = c.I32();
        r.innateExperience = c.I32();
        for (auto& s : r.skills) s.experience = c.I32();
        // A cut entry is not an entry: the list ends at the last whole one.
        if (c.Overrun()) break;
        if (sick <= 1) r.sick = sick;
        if (const int32_t mood = PetMoodFromValue(r.moodValue); mood >= 0) r.mood = static_cast<uint8_t>(mood);
        r.state = 1;
        role.SetPetRecord(static_cast<size_t>(i), r);
    }
}

}  // namespace

bool IsPetValueSubCode(uint8_t sub) {
    return sub == 11 || sub == 14 || sub == 16 || (sub >= 17 && sub <= 21) || sub == 22 || sub == 24 || sub == 25 ||
           sub == 26;
}

void HandlePetValues(const std::string& body) {
    auto* role = find<Tzor_Role>();
    if (!role || body.empty()) return;
    bytes::Cursor c(body, 1);
    const auto sub = static_cast<uint8_t>(body[0]);
    switch (sub) {
        case 11: PetRenamed(*role, c); break;
        case 14: CurrentPet(*role, c); break;
        case 16: PetGrowth(*role, c); break;
        case 22: PetList(*role, c); break;
        case 24: PetAttributes(*role, c); break;
        default:
            if (IsPetValueSubCode(sub)) PetCare(*role, sub, c);
    }
}
