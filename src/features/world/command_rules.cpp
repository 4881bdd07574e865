/*
 * Checks the role against the requirements of the self-made sets and sends the commands that
 * follow a confirmation. The checks run on a plain set of facts, so they can be made with or
 * without the live role. The confirmation handlers do nothing when no message sender exists.
 */
#include "features/world/command_rules.h"

#include <array>
#include <string>

#include "base/frametick.h"
#include "base/global.h"
#include "base/random.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/zor_scene.h"

namespace cmdrule {

namespace {

constexpr uint16_t CrSixYangPalm = 3607, CrSixYangPalmHigh = 3616;

// Minimum values of one set; a value equal to the minimum passes. Rows are indexed by set number
// minus 1.
struct CrSetRow {
    int64_t combat, inner, fame, jianghu, comprehension, learning;
};
constexpr std::array<CrSetRow, 3> CrSets{{
    {5'000'000, 60, 2'000, 2'000, 45, 65'200},
    {10'000'000, 80, 5'000, 5'000, 50, 65'200},
    {20'000'000, 100, 10'000, 10'000, 55, 65'200},
}};

// The role's attribute codes of the values the sets compare.
constexpr int32_t CrInnerLevelAttr = 110, CrFameAttr = 61, CrJianghuAttr = 68,
                  CrComprehensionAttr = 32, CrLearningAttr = 40, CrSectAttr = 65;

}  // namespace

// Sect 36 alone is not enough: one of the two skills must also be at level 50 or above.
bool HasIceTalismanSkill(const Tzor_Role& role) {
    if (role.Attr(CrSectAttr) != 36) return false;
    for (const auto& s : role.skills)
        if ((s.skill == CrSixYangPalm || s.skill == CrSixYangPalmHigh) && s.level >= 50) return true;
    return false;
}

SelfMadeFacts SelfMadeFactsOf(const Tzor_Role& role) {
    SelfMadeFacts f;
    f.combatExperience = role.GetTotalCombatExperience();
    f.innerSkillLevel = role.Attr(CrInnerLevelAttr);
    f.fame = role.Attr(CrFameAttr);
    f.jianghuExperience = role.Attr(CrJianghuAttr);
    f.comprehension = role.Attr(CrComprehensionAttr);
    f.learningPoints = role.Attr(CrLearningAttr);
    return f;
}

// Returns the number of the first requirement missed, so the order of the tests decides the
// answer. Set 2 with combat experience 12,000,000, inner level 80 and fame 4,000 passes two tests
// and returns 3.
int32_t CheckSelfMadeSetRequirements(uint8_t set, const SelfMadeFacts& f) {
    // Any number outside 1..3 falls back to the last row, the strictest; set 0 is checked like set
    // 3.
    const CrSetRow& r = CrSets[set >= 1 && set <= 3 ? set - 1u : 2u];
    if (f.combatExperience < r.combat) return 1;
    if (f.innerSkillLevel < r.inner) return 2;
    if (f.fame < r.fame) return 3;
    if (f.jianghuExperience < r.jianghu) return 4;
    if (f.comprehension < r.comprehension) return 5;
    if (f.learningPoints < r.learning) return 6;
    return 0;
}

int32_t CheckSelfMadeSetRequirements(uint8_t set) {
    const auto* role = find<Tzor_Role>();
    // Without a role the answer is 1, the same as too little combat experience.
    return role ? CheckSelfMadeSetRequirements(set, SelfMadeFactsOf(*role)) : 1;
}

// Categories 5 to 10 have no class and give 0, like any other unlisted number.
uint8_t SelfMadeClassOf(int32_t category) {
    switch (category) {
        case 0: return 11;
        case 1: return 14;
        case 2: return 12;
        case 3: return 15;
        case 4: return 13;
        case 11: return 18;
        default: return 0;
    }
}

void OnRecordSkillsConfirmed(bool ok) {
    if (!ok) return;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(5, {});
}

}  // namespace cmdrule

namespace cmdrule {

void OnSelfChallengeConfirmed(bool ok, int32_t category) {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    // A refusal is sent too, as command 10, and no battle is requested.
    if (!ok) return sender->SendMartialArtCommand(10, {});
    // The category travels as a single byte, so only its low eight bits arrive.
    sender->SendMartialArtCommand(13, std::string(1, static_cast<char>(category)));
    // One fighter against oneself on the self-challenge ground.
    Tzor_MsgSender::BattleSetup s;
    s.kind = 1;            // count
    s.optionA = 1;
    s.optionB = 0;
    s.mode = 9;            // terrain code
    s.optionC = 1;
    s.optionD = 3;         // battle kind
    s.battlegroundId = 11002;
    s.randomSeed = ClientRandom(65536);
    sender->SendBattleRequest(0, s, 0, 0);
    if (auto* scene = find<Tzor_SceneCtrl>()) {
        // Marks the battle as pending and notes the frame tick once the request has been handed to
        // the sender.
        scene->battlePending = true;
        scene->battlePendingTick = FrameTick;
    }
}

}  // namespace cmdrule
