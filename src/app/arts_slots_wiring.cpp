#include "app/arts_slots_wiring.h"

#include <algorithm>
#include <cstdint>

#include "app/main_form.h"
#include "artwin/dask_drillwugon.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/command_buttons.h"
#include "battle/targeting.h"
#include "featurewin/npc_services.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_rules.h"
#include "hud/zor_controlform.h"
#include "martial/quen_kf_unit.h"
#include "net/msgsender.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// The practice pointer of the NPC service runs in pointer slot 53.
constexpr int32_t PracticePointerSlot = 53;
// The flight values are the setter's codes 22 (male figures) and 26 (figures of 128 and above); the
// flight's own end puts the same codes back to 0.
constexpr int32_t MaleFlightCode = 22, FemaleFlightCode = 26;

void StartPointerPractice(int32_t seconds) {
    if (auto* cursor = find<Tzor_Cursor>()) {
        // The service's parameter comes from the server's script: a negative one practises for no time
        // and a huge one stays within the counter's range.
        const int64_t ms = std::clamp<int64_t>(int64_t{seconds} * 1000, 0, INT32_MAX);
        cursor->SetCounter(static_cast<int32_t>(ms));
        cursor->LoadModeCursor(0, PracticePointerSlot, "cursor\\Cur40_02.ani");
    }
    if (auto* scene = find<Tzor_SceneCtrl>()) {
        scene->practiceTick = FrameTick;
        scene->practiceFlag = true;
    }
}

// Art 2501 is practised in pairs: the picked partner must be another player the directory knows.
void PickCoPracticePartner() {
    const int32_t id = cmdrules::Picked();
    if (id <= 0 || id == cmdrules::OwnId()) return;
    const auto* players = find<Tzor_PlayerManager>();
    if (!players || players->IndexOfId(id) < 0) return;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendMiscRequest(1, id, 0, {});
    notices::Notice("讯息已送出等待回应"_gbk);
    if (auto* panel = find<Tzor_CommandForm>()) panel->learning.coPracticePartner = static_cast<uint32_t>(id);
}

void StartCoPractice() {
    auto* cursor = find<Tzor_Cursor>();
    if (!cursor) return;
    cursor->SetMode(6);
    cursor->BeginPickTarget(&PickCoPracticePartner);
}

}  // namespace

bool ArtsFastPracticeOn() {
    const auto* form = find<TForm1>();
    return form && form->fastPractice != 0;
}

void ArtsSetPracticeBattle() {
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->practiceBattle = true;
}

void ArtsClearPendingInvitation() {
    if (auto* panel = find<Tzor_CommandForm>()) panel->creationSet = 0;
}

void WireArtsSlots() {
    TheCommandButtonHooks().ensureSkillData = [](int32_t action) {
        auto* kf = find<TQuen_KFManager>();
        if (!kf) return;
        int32_t kind = 0;
        kf->LoadSkillEffect(action, kind, 0, 0);
    };
    TheTargetingHooks().clearArtEffectCounters = [] {
        if (auto* kf = find<TQuen_KFManager>()) kf->ActionEffectCounters = {};
    };
    RuleHooks().martialSlotLimit = [] {
        const auto* panel = find<Tzor_ControlForm>();
        return panel ? static_cast<int32_t>(panel->skillCapacity) : 16;
    };
    TheServiceHooks().startPointerPractice = &StartPointerPractice;
    TheDrillHooks().startCoPractice = &StartCoPractice;
    Tzor_ManManager::Hooks().ownFlightValue = [](uint8_t figure) -> int32_t {
        const auto* role = find<Tzor_Role>();
        return role ? static_cast<int32_t>(role->Attr(figure >= 128 ? FemaleFlightCode : MaleFlightCode)) : 0;
    };
}

void UnwireArtsSlots() {
    TheCommandButtonHooks().ensureSkillData = nullptr;
    TheTargetingHooks().clearArtEffectCounters = nullptr;
    RuleHooks().martialSlotLimit = nullptr;
    TheServiceHooks().startPointerPractice = nullptr;
    TheDrillHooks().startCoPractice = nullptr;
    Tzor_ManManager::Hooks().ownFlightValue = nullptr;
}
