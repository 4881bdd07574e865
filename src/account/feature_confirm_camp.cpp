// Camp battles against event NPCs, and the character panel's special-skill and weapon point choices.
#include "account/feature_confirm.h"
#include "account/feature_confirm_shared.h"

#include "base/gbk.h"
#include "base/random.h"
#include "account/feature_choice_list.h"
#include "net/msgsender.h"
#include "world/zor_controlform_events.h"

using namespace fconfirm;

namespace {

// One row covers an inclusive run of NPC kinds that answer to the same camp and lead to the same
// monster or pair.
struct CampRow {
    uint16_t first, last;  // NPC kinds
    uint8_t camp;          // the camp that may attack them
    uint16_t monster;
    bool paired;           // the monster or the next one, at random
};

// The kind ranges do not overlap, so the order of the rows does not matter; keep it so when adding
// one, because CampMonster stops at the first row that contains the kind.
constexpr CampRow CampRows[] = {
    {60028, 60028, 2, 18003, false}, {60029, 60029, 2, 18004, false}, {60030, 60030, 1, 18001, false},
    {60031, 60031, 1, 18002, false}, {60032, 60034, 2, 18011, true},  {60035, 60037, 2, 18014, true},
    {60038, 60040, 1, 18005, true},  {60041, 60043, 1, 18008, true},  {60044, 60053, 2, 18018, false},
    {60054, 60063, 1, 18017, false},
};

constexpr uint32_t BattleSeedRange = 99999;  // a seed 0..99998

}  // namespace

// The first row holding the kind settles the result, even when the camp does not match. For kind
// 60033, camp 2 gets 18011 with coin 0 and 18012 with coin 1, while camp 1 gets 0.
uint16_t CampMonster(uint16_t kind, int32_t camp, int32_t coin) {
    for (const CampRow& r : CampRows)
        if (kind >= r.first && kind <= r.last)
            return r.camp == camp ? static_cast<uint16_t>(r.monster + (r.paired && coin == 1 ? 1 : 0)) : 0;
    return 0;
}

void AttackCampNpc(uint16_t kind, int32_t x, int32_t flag, int32_t y) {
    const Tzor_ControlEvents* events = ControlEvents();
    // Without the events object the camp is taken as 0, which no row names, so the lookup gives 0
    // and no battle is requested.
    const int32_t coin = static_cast<int32_t>(ClientRandom(2));
    const uint16_t monster = CampMonster(kind, events ? events->camp : 0, coin);
    auto* sender = Sender();
    if (monster == 0 || !sender) return;
    Tzor_MsgSender::BattleSetup setup;
    setup.kind = 1;
    setup.optionA = 1;
    // The 16-bit kind travels in two halves, low byte here and high byte in optionC: 60033 is sent
    // as 129 and 234.
    setup.optionB = static_cast<uint8_t>(kind & 0xFF);
    setup.mode = 3;
    setup.optionC = static_cast<uint8_t>(kind >> 8);
    setup.optionD = static_cast<uint8_t>(flag);
    setup.battlegroundId = monster;
    setup.randomSeed = ClientRandom(BattleSeedRange);
    sender->SendBattleRequest(0, setup, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

// ---- the character panel's points ----

void AskRemoveSkillPoints(int32_t index, uint8_t points, const std::string& resistanceName) {
    if (index < 1 || index > 5 || points == 0) return;
    // The index doubles as the dialog id, so RemoveSkillPoints gets it back as the byte to send.
    Ask(index, "确定扣除「"_gbk + resistanceName + "」"_gbk + "属性"_gbk + "的点数"_gbk, RemoveSkillPoints);
}

void RemoveSkillPoints(bool ok, int32_t id) {
    if (ok && id >= 1 && id <= 5) Raw(Bytes({49, 29, id}));
}

void OpenWeaponAttributes(int32_t weaponKey) { ShowFeatureChoiceList(0, 6, std::to_string(weaponKey)); }
