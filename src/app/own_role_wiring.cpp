/*
 * Connects the own role to the item rows, the bag window and the shortcut bar through hook slots,
 * and carries the place-travel dialogue. AskTravelPlace opens the prompt, its callback passes the
 * typed text to AnswerTravelPlace, and that function looks the place up, stores it on the role and
 * sends the request. The scene facts are gathered anew from the live objects for each question, so
 * nothing is kept between calls.
 */
#include "app/own_role_wiring.h"

#include "account/dask_form.h"
#include "account/list_item_use.h"
#include "account/zor_textinput.h"
#include "app/own_role_slots_wiring.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/shortcut_rows.h"
#include "hud/shortcut_use.h"
#include "hud/zor_controlform.h"
#include "itemwin/zor_itemform.h"
#include "net/msgsender.h"
#include "player/item_use_frame.h"
#include "player/role_host.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr uint16_t OrwPlaceScroll = 58117;   // 传送 by place, request value 1
constexpr uint16_t OrwPlaceTicket = 48022;   // the other place item, request value 3

// The item number plays no part: the verdict rests on the role and the scene facts. Without a role
// the answer is a refusal.
bool OrwSceneRefuses(uint16_t) {
    const auto* role = find<Tzor_Role>();
    return !role || !UseItemInScene(*role, CurrentItemSceneFacts());
}

}  // namespace

void AskTravelPlace(uint16_t item) {
    TDask_TextInputForm::Open(5).AskText("请选择欲到达之地点"_gbk, [item](bool ok, const std::string& place) {
        AnswerTravelPlace(item, ok, place);
    });
}

ItemSceneFacts CurrentItemSceneFacts() {
    ItemSceneFacts facts;
    if (auto* scene = find<Tzor_SceneCtrl>()) {
        facts.map = scene->sceneNumber;
        // The callback holds the plain scene pointer, so the facts are for use at once and must
        // not outlive the scene.
        facts.sceneNotice = [scene] { return scene->ShowSceneNotice(4); };
    }
    const auto* men = find<Tzor_ManManager>();
    if (const Tzor_Man* own = men ? men->OwnCharacter() : nullptr) {
        // groupLeader is a character id, 0 outside a group: an own id of 7 with groupLeader 7
        // leads, with groupLeader 9 is only a member.
        facts.inGroup = own->groupLeader != 0;
        facts.groupLeader = own->groupLeader == own->id;
        facts.hasHorse = own->hasHorse;
    }
    facts.inBattle = Tzor_Role::Host().InBattle();
    return facts;
}

void AnswerTravelPlace(uint16_t item, bool accepted, const std::string& place) {
    if (!accepted) return;
    auto* role = find<Tzor_Role>();
    if (!role) return;
    const int32_t index = FindPlaceIndex(place);
    role->SetTeleportDestination(static_cast<uint8_t>(index));
    // Index 0 means the place cannot be reached; the request is not sent, but the role already
    // holds 0 as its destination.
    if (index == 0) return notices::Notice("您无法传送到此处"_gbk, 0);
    const auto* men = find<Tzor_ManManager>();
    if (!men || !men->OwnCharacter()) return;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendTeleportRequest(34, item == OrwPlaceScroll ? 1 : 3);
}

void WireOwnRole() {
    ItemRowHooks& rows = TheItemRowHooks();
    rows.sceneRefuses = OrwSceneRefuses;
    Tzor_ItemForm::Hooks().sortBag = [] {
        if (auto* role = find<Tzor_Role>()) SortBagPages(*role);
    };
    OwnRoleHooks& own = TheOwnRoleHooks();
    own.shortcutPageCount = [] {
        const auto* panel = find<Tzor_ControlForm>();
        return panel ? panel->shortcutPageCount : Tzor_Role::ShortcutPages;
    };
    own.nextShortcutPage = [] {
        // The panel turns the page when it exists; the role turns its own only in the panel's
        // absence, so one call never turns two pages.
        if (auto* panel = find<Tzor_ControlForm>()) return panel->NextShortcutPage();
        if (auto* role = find<Tzor_Role>()) role->NextShortcutPage();
    };
    WireOwnRoleSlots();
}

void UnwireOwnRole() {
    TheItemRowHooks().sceneRefuses = nullptr;
    Tzor_ItemForm::Hooks().sortBag = nullptr;
    TheOwnRoleHooks() = OwnRoleHooks{};
    UnwireOwnRoleSlots();
}
