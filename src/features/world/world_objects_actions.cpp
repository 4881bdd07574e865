// The player's clicks on world objects: camp fires, the wish tree, sand castles and work areas.
#include <cmath>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/events/feature_event_state.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "features/world/world_objects_actions.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/objects/world_objects.h"
#include "world/window_openers.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

// Without a sender the command is dropped silently, and the callers are not told.
void WaSend(uint8_t sub, const std::string& payload) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(sub, payload);
}

std::string WaId(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

// Sets both outputs to 0 first, so a missing map control gives the window's own coordinates rather
// than stale values.
void WaView(int32_t& viewX, int32_t& viewY) {
    viewX = viewY = 0;
    if (const auto* map = find<Tzor_MapCtrl>()) viewX = map->viewX, viewY = map->viewY;
}

void WaPointer(int32_t& px, int32_t& py) {
    px = py = 0;
    if (const auto* windows = find<Tzor_MenuHandler>()) px = windows->pointerX, py = windows->pointerY;
}

// A missing cursor reads as mode 0, which the click handlers treat as no tool in hand.
int32_t WaPointerMode() {
    const auto* cursor = find<Tzor_Cursor>();
    return cursor ? cursor->mode : 0;
}

void WaSetPointerMode(int32_t mode) {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(mode);
}

bool WaRoastingOpen() {
    const auto& h = TheWorldObjectHooks();
    return h.roastingOpen && h.roastingOpen();
}

// Asks the server about a fire with sub-command 18 and remembers its id. Four tests come first:
// the pointer inside the picture, the own character known, the distance, and the fire's variant.
void WaClickCampfire(TDask_ItemNpc& o) {
    int32_t viewX = 0, viewY = 0, px = 0, py = 0;
    WaView(viewX, viewY);
    WaPointer(px, py);
    // The object's map position becomes a window position, because the pointer is given in window
    // coordinates.
    const int32_t sx = o.X - viewX, sy = o.Y - viewY;
    if (px < sx || px >= sx + 96 || py < sy || py >= sy + 96) return;
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!own) return;
    const double dx = own->GetX() - (o.X + 52), dy = own->GetY() - (o.Y + 76);
    // Distance is measured from the point 52, 76 inside the picture, and its fraction is dropped
    // before the comparison, so 100.9 still passes.
    if (static_cast<int64_t>(std::sqrt(dx * dx + dy * dy)) > 100) return notices::Notice("距离太远"_gbk, 0);
    // Variant 255 belongs to RoastPointerClick, which takes that variant alone; while the roasting
    // window is open no second request goes out.
    if (WaRoastingOpen() || o.Variant == 0 || o.Variant == 255) return;
    WaSend(18, WaId(o.Id));
    if (auto* state = find<FeatureEventState>()) state->chosenCampfireId = o.Id;
}

// Handles a click on a work area for its owner and for a player authorised there. Range and
// essence are tested first, and a failure in either puts the pointer back to mode 0. What follows
// depends on ownership, the pointer mode and the area's State.
void WaClickWorkArea(TDask_ItemNpc& o) {
    int32_t viewX = 0, viewY = 0, px = 0, py = 0;
    WaView(viewX, viewY);
    WaPointer(px, py);
    auto* table = find<TDask_ItemNpcManager>();
    // State 3 needs one more hit test at the pointer's map point; without the object table such a
    // click is ignored.
    if (o.State == 3 && (!table || !table->IsPlaceTaken(viewX + px, viewY + py, 21))) return;
    auto* skill = find<Tmirv_HighLevelSkill>();
    auto* role = find<Tzor_Role>();
    if (!skill || !role) return;
    if (!skill->IsWithinWorkRange(px, py)) {
        notices::Notice("距离太远，无法工作或授权"_gbk, 0);
        return WaSetPointerMode(0);
    }
    if (!skill->HasEnoughEssence()) {
        notices::Notice("(精力不足)无法工作"_gbk, 0);
        return WaSetPointerMode(0);
    }
    // The id is narrowed to 16 bits, the width in which the zone, the work object and the request
    // hold it.
    const uint16_t area = static_cast<uint16_t>(o.Id);
    const int32_t mode = WaPointerMode();
    const uint16_t tool = static_cast<uint16_t>(role->workTool);
    const auto* men = find<Tzor_ManManager>();
    const bool owner = men && o.OwnerId == men->ownId;
    // Zone 0 means no authorisation, so an area numbered 0 cannot match it by accident.
    if (role->workZone != 0 && role->workZone == area) {
        if (mode != 0 && Tmirv_HighLevelSkill::IsToolForWork(tool, o.State)) skill->SetWorkState(0);
    } else if (!owner) {
        notices::Notice("你无法在此资源区工作"_gbk, 0);
    }
    // With a tool pointer the owner works like an authorised player, except that State 4 ends
    // here. With the plain pointer State 4 starts work at once without a tool, State 2 does
    // nothing, and other states ask for the worker list unless that window is already open.
    if (owner) {
        if (mode != 0) {
            if (o.State == 4) return;
            if (Tmirv_HighLevelSkill::IsToolForWork(tool, o.State)) skill->SetWorkState(0);
        } else if (o.State == 4) {
            skill->StartWork(4, area, 0, 0, 0);
        } else if (o.State == 2) {
            return;
        } else if (!TheWindowOpeners().IsOpen(ServiceWindow::ZoneWorkers)) {
            std::string payload;
            bytes::PutU16(payload, area);
            // Stored before the request goes out, so the area is already known when an answer
            // arrives.
            skill->workerObject = area;
            if (auto* sender = find<Tzor_MsgSender>()) sender->SendWorkSiteRequest(payload);
        }
    }
    // Work begins only from state 0, which the matching-tool branches above set; WorkAreaTakenBack
    // sets 1, and that stops a click here.
    if (skill->workState != 0) return;
    if (auto* scene = find<Tzor_SceneCtrl>()) {
        // Flag and start tick are set together; WorkAreaTakenBack lowers the flag again.
        scene->actionFlag = true;
        scene->actionStart = FrameTick;
    }
    skill->workKind = o.State;
    skill->workObject = area;
    const auto& held = skill->heldTool;
    skill->StartWork(o.State, area, held.item, held.value, held.uses);
}

}  // namespace

// Sends the click to the handler for the object's kind. The wish tree reacts only in pointer mode
// 58 and the sand castle only in mode 102; otherwise those clicks do nothing.
void WorldObjectActions::ClickObject(TDask_ItemNpc& o) {
    switch (o.Kind) {
        case TDask_ItemNpc::Campfire: return WaClickCampfire(o);
        case TDask_ItemNpc::WishTree:
            if (WaPointerMode() == 58) WaSend(162, TheWorldObjectPicks().wishText);
            return;
        case TDask_ItemNpc::Sandcastle: {
            auto* cursor = find<Tzor_Cursor>();
            if (!cursor || cursor->mode != 102) return;
            // The slot that supplied the repair item is emptied before the request is sent; 255
            // means the action came from no slot.
            if (cursor->shortcutEntry != 255)
                if (auto* role = find<Tzor_Role>()) role->ClearShortcutSlot(cursor->shortcutEntry);
            return WaSend(91, WaId(o.Id));
        }
        case TDask_ItemNpc::WorkArea: return WaClickWorkArea(o);
        default: return;  // stalls are never under the pointer
    }
}

// The area was the player's, by the role's authorisation or by the skill's work: the work stops.
void WorldObjectActions::WorkAreaTakenBack(uint16_t area) {
    auto* role = find<Tzor_Role>();
    auto* skill = find<Tmirv_HighLevelSkill>();
    // Both answers are taken before the fields are reset below. The tests against 0 keep an idle
    // player from matching area 0.
    const bool authorised = role && role->workZone != 0 && role->workZone == area;
    const bool working = skill && skill->workObject != 0 && skill->workObject == area;
    // A notice about someone else's area must not disturb the player's own work.
    if (!authorised && !working) return;
    if (role) role->SetWorkZone(0);
    if (skill) skill->SetWorkState(1);
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(0);
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->actionFlag = false;
    // Forgets the area, so a repeated call for it finds no match and shows no second notice.
    if (skill) skill->workObject = 0, skill->workKind = 0;
    notices::Notice("你的工作区已被回收了"_gbk, 0);
    if (role) role->ClearWorkMark();
}

// One shared instance, built at the first call.
WorldObjectActions& TheWorldObjectActions() {
    static WorldObjectActions actions;
    return actions;
}

// Shared by whoever stores the wish and by ClickObject, which sends the text and leaves it in
// place.
WorldObjectPicks& TheWorldObjectPicks() {
    static WorldObjectPicks picks;
    return picks;
}

void RoastPointerClick(TDask_ItemNpc& o) {
    if (o.Kind != TDask_ItemNpc::Campfire || o.Variant != 255) return;
    const auto* men = find<Tzor_ManManager>();
    // A fire in this state is recognised as the player's own when its id equals the own
    // character's id.
    if (men && o.Id == men->ownId) return WaSend(17, WaId(o.Id));
    notices::Notice("不是自个儿的营火堆"_gbk, 0);
}

TDask_ItemNpc* CampfireAtPoint(int32_t mapX, int32_t mapY) {
    auto* table = find<TDask_ItemNpcManager>();
    if (!table) return nullptr;
    // Where boxes overlap, the lowest index wins. The right and lower edges are outside: a fire at
    // X 200 covers 200 to 295.
    for (int32_t i = 0; i < table->ScanLimit(); ++i) {
        TDask_ItemNpc* o = table->GetObject(i);
        if (o && o->Kind == TDask_ItemNpc::Campfire && o->X <= mapX && mapX < o->X + 96 && o->Y <= mapY &&
            mapY < o->Y + 96)
            return o;
    }
    return nullptr;
}
