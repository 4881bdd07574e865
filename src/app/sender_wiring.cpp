/*
 * Gives the message sender its view of the game, so that it need not know the subsystems itself.
 * WireSenderHooks fills the slots of one sender object, partly through helpers of other wirings,
 * while WireSenderReads fills the table that Tzor_MsgSender::Reads() shares. Nearly all lambdas
 * look their subsystem up when called, so the wiring can run before those objects exist, and a
 * missing one gives a neutral answer such as 0 or false.
 */
#include "app/sender_wiring.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/handler_wiring.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "housing/hq_editor_scene.h"
#include "hud/zor_commandform.h"
#include "artwin/dask_drillwugon.h"
#include "artwin/dask_studywugon.h"
#include "martial/ultimate_category.h"
#include "net/msgsender.h"
#include "player/pet_items.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "app/item_families_wiring.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

void WireSenderHooks(Tzor_MsgSender& sender) {
    sender.ownId = [] {
        auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->ownCharacterId : 0;
    };
    // Position and map are filled independently: without an own character the map is still set,
    // and whatever is missing keeps the default of OwnPlace.
    sender.ownPlace = [] {
        Tzor_MsgSender::OwnPlace place;
        if (auto* men = find<Tzor_ManManager>())
            if (const Tzor_Man* own = men->OwnCharacter()) {
                place.x = own->x;
                place.y = own->y;
            }
        if (auto* scene = find<Tzor_SceneCtrl>()) place.map = static_cast<uint16_t>(scene->sceneNumber);
        return place;
    };
    // Either sign is enough: a fight object exists, or the scene is of kind 2.
    sender.inBattle = [] {
        auto* scene = find<Tzor_SceneCtrl>();
        return find<TKesh_Fight>() != nullptr || (scene && scene->sceneKind == 2);
    };
    sender.moneyLocked = [] { return RoleMoneyLock() == 1; };
    sender.learningWindowOpen = [] { return find<TDask_StudyWugon>() != nullptr; };
    sender.closePracticeWindow = [] { TDask_DrillWugon::CloseInstance(); };
    // --- the practice request carries the bag item that opened the practice window ---
    sender.practiceFollowUp = [] {
        // The item is read from the window itself, so with no practice window the answer is 0.
        const auto* w = find<TDask_DrillWugon>();
        return w ? w->openingItem : uint16_t{0};
    };
    sender.ultimateCategory = GetUltimateSkillCategory;
    sender.selectWorkTool = [](uint16_t item) {
        if (auto* role = find<Tzor_Role>()) role->SelectWorkTool(item);
    };
    // These three helpers take the same sender and add their own parts to it.
    WireGmSenderHooks(sender);
    AttachHeadquartersSender(sender);
    WireItemFamilySender(sender);  // the race course the walk checks
    // Without a stage controller, paths are relative to the current directory.
    sender.programFolder = [] {
        auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->programRoot : std::filesystem::path(".");
    };
}

// Takes no sender, since the table is reached through the class and not through an object.
void WireSenderReads() {
    Tzor_MsgSender::CatalogueReads& r = Tzor_MsgSender::Reads();
    r.endHeadSceneEffect = [] {
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->EndEffect();
    };
    r.pendingTeleport = [] {
        const auto* role = find<Tzor_Role>();
        return role ? role->pendingTeleport : uint8_t{0};
    };
    r.clearPendingTeleport = [] {
        if (auto* role = find<Tzor_Role>()) role->ClearPendingTeleport();
    };
    r.commandChoice = [] {
        auto* panel = find<Tzor_CommandForm>();
        return panel ? panel->currentChoice : uint8_t{0};
    };
    // Only the value 1 counts as refused; no panel means not refused.
    r.headquartersEntryRefused = [] {
        auto* panel = find<Tzor_CommandForm>();
        return panel && panel->entryRefused == 1;
    };
    r.studyWindowOpen = [] { return find<TDask_StudyWugon>() != nullptr; };
    // --- pet pack and errands: the pending lists live beside the pet's item store, where the answers read them ---
    r.storePetBankText = [](uint8_t which, const std::string& text) {
        (which == 1 ? ThePetItemStore().pendingPut : ThePetItemStore().pendingTake) = text;
    };
    // Each call replaces the errand text kept before it.
    r.storePetSkillText = [](const std::string& text) { ThePetItemStore().pendingErrand = text; };
    // The pair is the role's id, then its sect; both are 0 without a role.
    r.catchManRoleValues = [] {
        auto* role = find<Tzor_Role>();
        return role ? std::pair<int32_t, int32_t>{role->id, role->GetSect()} : std::pair<int32_t, int32_t>{};
    };
}

// Assigning an empty table clears every slot at once, so a read added above needs no line here.
void UnwireSenderReads() {
    Tzor_MsgSender::Reads() = {};
}
