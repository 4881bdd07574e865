#include "handlers/training_owl_messages.h"

#include <numeric>

#include "artwin/dask_drillwugon.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "featurewin/dask_npctalk.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/man_triple_effect.h"
#include "world/shows/weather.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "trade/windows/mirv_importantmes.h"

TrainingOwlState& TheTrainingOwlState() {
    static TrainingOwlState state;
    return state;
}

WeatherState& TheWeatherState() {
    static WeatherState state;
    return state;
}

namespace {

constexpr size_t LifeSkills = 11;
constexpr int32_t EssenceAttribute = 22;

void Say(const std::string& text) { notices::Notice(text, 0); }

Tzor_Man* ManOf(int32_t id) {
    auto* men = find<Tzor_ManManager>();
    return men ? men->FindMan(id) : nullptr;
}

int32_t OwnId() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

std::string ItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

void StopTraining(Tmirv_HighLevelSkill* skill, const std::string& why) {
    if (skill) {
        skill->autoWork = 0;
        skill->trainingState = 0;
    }
    Say(why);
}

void SetPlayerMarks(const std::string& body, bool second) {
    auto* players = find<Tzor_PlayerManager>();
    const int32_t own = OwnId();
    for (size_t at = 1; at + 4 <= body.size(); at += 4) {
        const int32_t id = bytes::GetI32(body, at);
        // The role's copies: mark A is the opened meridians (the ultimate arts' tier costs and items
        // 31706..31708 ask it), mark B the third rebirth.
        if (id == own)
            if (auto* role = find<Tzor_Role>()) {
                if (second) role->SetThirdTurn(1);
                else role->OpenMeridians();
            }
        Tzor_Player* record = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
        if (!record) continue;
        // The labels draw a marked name with a blue (A) or purple (B) second colour.
        (second ? record->purpleName : record->blueName) = 1;
    }
}

}  // namespace

void HandleLifeSkillTraining(const std::string& body) {
    const uint8_t index = bytes::At(body, 1);
    if (index >= LifeSkills) throw RangeError();  // eleven life skills
    const uint8_t level = bytes::At(body, 2);
    const int32_t experience = bytes::GetI32(body, 3);
    const uint16_t essence = bytes::GetU16(body, 7);
    auto* role = find<Tzor_Role>();
    auto* skill = find<Tmirv_HighLevelSkill>();
    if (!role) return;
    role->SetLifeSkillTier1(index, level, experience);
    role->SetAttribute(EssenceAttribute, essence);
    if (auto* cursor = find<Tzor_Cursor>(); cursor && cursor->mode != 0) Say("生活技能 修练中..."_gbk);
    const int32_t total = std::accumulate(role->lifeSkillTier1.begin(), role->lifeSkillTier1.end(), 0);
    const uint8_t grade = skill ? skill->trainingGrade : 0;
    if (total < 400) {
        if ((grade == 1 && level > 99) || (grade == 0 && level > 70)) StopTraining(skill, "修练技能等级不符"_gbk);
    } else {
        StopTraining(skill, "已超过技能修练等级"_gbk);
    }
    if (role->Attr(EssenceAttribute) < 40) StopTraining(skill, "精不足 无法修炼"_gbk);
}

void HandleToolInUse(const std::string& body) {
    const uint16_t item = bytes::GetU16(body, 1);
    auto* skill = find<Tmirv_HighLevelSkill>();
    if (item == 0) {
        if (skill) {
            skill->reminderText.clear();
            skill->reminderTime = 0;
        }
        return;
    }
    const std::string name = ItemName(item);
    // The advanced-skill tick repeats the notice every ten minutes from now (a time of 0 means none).
    if (skill) {
        skill->reminderText = name;
        skill->reminderTime = FrameTick != 0 ? FrameTick : 1;
    }
    Say(name + " 使用中"_gbk);
}

void HandleOwlFound(const std::string& body) {
    const uint16_t item = bytes::GetU16(body, 1);
    const uint8_t number = bytes::At(body, 6);
    Say("你的枭找到了"_gbk + std::to_string(number) + "个"_gbk + ItemName(item));
}

void HandleOwlMarksCleared(const std::string& body) {
    for (size_t at = 1; at < body.size(); at += 4) {
        const int32_t id = bytes::GetI32(body, at);
        if (id < 0) throw RangeError();
        if (ManOf(id)) TheTrainingOwlState().owlMarked.erase(id);
    }
}

void HandleOwlMarksSet(const std::string& body) {
    TrainingOwlState& st = TheTrainingOwlState();
    for (size_t at = 1; at + 4 <= body.size(); at += 4) {  // a 1..3-byte rest is ignored
        const int32_t id = bytes::GetI32(body, at);
        if (ManOf(id)) {
            st.owlMarked.insert(id);
            st.owlFlag = true;
        }
    }
}

void HandleOwlGone(const std::string&) {
    Say("你雇用的枭已经飞走了"_gbk);
    TheTrainingOwlState().owlFlag = true;
}

void HandleHeadquartersNpcTalk(const std::string& body) {
    const uint8_t kind = bytes::At(body, 1), page = bytes::At(body, 2);
    if (auto* drill = find<TDask_DrillWugon>(); drill && drill->visible) return;
    if (!find<Tzor_MenuHandler>()) return;  // no window manager to register the talk with
    FormInstance<TDask_NpcTalk>(kind + 5).SetUpDialogue({}, page);
}

void HandleTrainerStates(const std::string& body) {
    const int32_t own = OwnId();
    for (size_t at = 1; at < body.size(); at += 8) {
        const int32_t id = bytes::GetI32(body, at);
        if (id < 0) throw RangeError();
        const auto figure = static_cast<uint16_t>(bytes::GetU32(body, at + 4) & 0xFFFF);
        Tzor_Man* man = ManOf(id);
        if (!man) continue;
        // A trainer figure follows the character in companion slot B (59000..59999) or A; 0 empties both.
        if (figure != 0) {
            if (figure >= 59000 && figure <= 59999) man->SetSecondMaster(figure);
            else man->SetMaster(figure);
            continue;
        }
        if (id == own) Say("高手已离开, 从此要自食其力练功了"_gbk);
        man->RemoveMaster();
        man->RemoveSecondMaster();
    }
}

void HandlePlayerMarksA(const std::string& body) { SetPlayerMarks(body, false); }
void HandlePlayerMarksB(const std::string& body) { SetPlayerMarks(body, true); }

void HandleWeather(const std::string& body) {
    const uint8_t code = bytes::At(body, 1), strength = bytes::At(body, 2);
    WeatherState& w = TheWeatherState();
    if (strength >= 1 && strength <= 3) w.strength = static_cast<uint8_t>(4 - strength);
    switch (code) {
        case 0: w.kind = 0; w.strength = 0; break;
        case 1: w.kind = 2; break;
        case 2: w.kind = 3; break;
        case 3: w.kind = 5; break;
        case 4: w.kind = 4; break;
        case 5: w.kind = 6; break;
        case 7: w.kind = 2; w.strength = 3; break;
        case 6:
            // Lightning plays its sound and flashes when the map accepts the current kind.
            StartLightning(w.kind);
            return;
        default: return;  // only the strength changes
    }
    // The scene's weather manager (made when missing) starts the kind when the current map accepts it.
    StartServerWeather(w.kind, w.strength);
}

void HandleTripleEffect(const std::string& body) {
    const int32_t id = bytes::GetI32(body, 1);
    if (id < 0) throw RangeError();
    Tzor_Man* man = ManOf(id);
    if (!man) return;
    TheTrainingOwlState().tripleEffect.insert(id);
    StartTripleEffect(*man);
}

void HandleImportantNotice(const std::string& body) {
    if (auto* marquee = find<Tmirv_ImportantMes>()) marquee->SetStandingNotice(body.substr(1));
}
