/*
 * Hooks the martial-arts manager up to the stage controller, event services and sound, then makes
 * it and the picture cache. The hooks look the stage controller up on each call, so they also work
 * while none exists.
 */
#include "app/martial_wiring.h"

#include "base/global.h"
#include "martial/kf_effect_cache.h"
#include "martial/kf_sprites.h"
#include "martial/quen_kf_unit.h"
#include "media/sernsound.h"
#include "shell/zor_stagectrl.h"
#include "world/event_services.h"

void MakeMartialArts(int32_t memoryTier) {
    KFManagerHooks& h = TQuen_KFManager::Hooks();
    // Without a stage controller the count reads as 0 and a write is dropped.
    h.selfCreatedCount = [] {
        const Tzor_StageCtrl* stage = find<Tzor_StageCtrl>();
        return stage ? stage->SelfCreatedCount : 0;
    };
    h.setSelfCreatedCount = [](int32_t count) {
        if (Tzor_StageCtrl* stage = find<Tzor_StageCtrl>()) stage->SelfCreatedCount = count;
    };
    // The other servers' arts come with the cross-server messages, which the events slice keeps.
    h.playerSelfCreated = [] { return TheEventServices().OtherServerArts(); };
    h.playSound = [](const std::string& name) { PlaySoundEffect(name, true); };
    // The hooks are filled by now, so the manager can call them from its constructor on.
    make<TQuen_KFManager>();
    make<Tzor_CachePictures>().SetBudget(Tzor_CachePictures::BudgetForTier(memoryTier));
}

void DestroyMartialArts() {
    destroy<TRALD_CooperateLight>();
    destroy<TQuen_KFManager>();
    destroy<Tzor_CachePictures>();
}
