#include "crafts/advanced_skill_links.h"
#include "app/itemuse_wiring.h"
#include "features/world/command_rules.h"
#include "crafts/life_tools.h"
#include "app/arts_offline_wiring.h"
#include "app/char_panel_wiring.h"
#include "app/arts_drill_wiring.h"

#include <cmath>

#include "account/dask_form.h"
#include "account/feature_choice_master.h"
#include "account/zor_dialogs.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/serverclock.h"
#include "battle/battle_items.h"
#include "battle/kesh_fight.h"
#include "net/netcommon.h"
#include "net/zor_comm.h"
#include "player/effect_tables.h"
#include "player/item_use_frame.h"
#include "player/rule_tables.h"
#include "hud/shortcut_rows.h"
#include "itemwin/item_lists.h"
#include "itemwin/zor_itemform.h"
#include "player/zor_role.h"
#include "sea/dask_boat.h"
#include "sea/dask_boatmanager.h"
#include "ui/zor_cursor.h"
#include "hud/rald_showmap.h"
#include "hud/zor_controlform.h"
#include "ui/zor_menuhandler.h"
#include "world/ground_pointer.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

ItemUseWorld IwSnapshot() {
    ItemUseWorld w;
    if (const auto* scene = find<Tzor_SceneCtrl>()) w.sceneMap = scene->sceneNumber;
    w.ownMap = w.sceneMap;
    if (const auto* men = find<Tzor_ManManager>()) w.riding = men->OwnHasMount();
    if (const auto* men = find<Tzor_ManManager>())
        if (const Tzor_Man* own = men->OwnCharacter()) {
            w.ownMap = own->mapNumber;
            w.inTeam = own->groupLeader != 0;
            w.teamLeader = own->groupLeader == own->id;
            if (const Tzor_Player* record = own->Player()) {
                w.ownFace = record->face;
                w.ownFigure = record->figure;
            }
        }
    if (const auto* fight = find<TKesh_Fight>()) {
        w.inBattle = true;
        w.battleKind = fight->battleKind;
        w.battleMap = fight->setup.map;
        w.clayFigure = static_cast<uint16_t>(fight->clayFigure);
        w.attributeWeaponEffect = battleitems::AttributeWeaponEffect(fight);
        w.readyToAct = fight->IsReadyToAct();
        if (const auto* role = find<Tzor_Role>()) w.iceTalismanSkill = cmdrule::HasIceTalismanSkill(*role);
        w.specialCampaignBattle = IsSpecialCampaignBattle();
        w.battleSafeZone = IsInBattleSafeZone();
    }
    // A ship is berthed once it has no course to sail (the ship window's own test before assisting).
    if (const auto* boats = find<TDask_BoatManager>(); boats && boats->atSea && boats->boardedShip)
        w.shipUnberthed = boats->boardedShip->destX != 0 && boats->boardedShip->destY != 0;
    if (const auto* link = find<Tzor_Commute>()) {
        w.handOver = link->HandOverPending();
        w.restricted = link->RestrictedMode();
    }
    if (const auto* role = find<Tzor_Role>()) w.onlineUnits = role->OnlineKe();
    if (const auto* panel = find<Tzor_ControlForm>()) {
        w.skillCapacity = panel->skillCapacity;
        // The first of the three totals that the panel's event message (169/110) keeps.
        w.holyBeastValue = panel->EventTotals[0];
    }
    w.nowMs = FrameTick;
    if (const auto* scene = find<Tzor_SceneCtrl>()) {
        w.sceneKind = scene->sceneKind;
        w.pointerBusy = scene->busy;
    }
    if (const auto* men = find<Tzor_ManManager>()) w.ownId = men->ownId;
    if (const auto* role = find<Tzor_Role>()) w.inShip = role->shipId != 0;
    w.onFerry = ItemRowOnFerry();
    if (const auto* bag = find<Tzor_ItemForm>()) w.activityBlocker = bag->GetActivityBlocker(1);
    if (const auto* cursor = find<Tzor_Cursor>(); cursor && cursor->mode != 0) w.pointerBusy = true;
    w.readingTimeMs = Tzor_ItemUse::State().readingTimeMs;
    w.readingTimeSet = Tzor_ItemUse::State().readingTimeSet;
    if (ServerClock > 0) {
        const double day = ServerClock - std::floor(ServerClock);
        w.serverSecond = static_cast<int32_t>(std::lround(day * 86'400.0)) % 86'400;
    }
    return w;
}

// The maze map item: the map takes the focus and the window manager's next click on it hides it again.
void IwShowMazeMap() {
    auto* windows = find<Tzor_MenuHandler>();
    if (!windows) return;
    windows->mazeMapOpen = true;
    if (auto* map = find<Trald_ShowMap>()) windows->SetFocus(map);
}

// The duel card's pointer: the character picked next is asked to a spar, as a duel card while the
// pointer still shows the card (a spar from a team stays a team spar).
constexpr int32_t IwDuelCardPointer = 105;

void IwArmDuelCardPick() {
    BeginCharacterPick(IwDuelCardPointer, [] {
        const int32_t picked = PickedCharacterId();
        if (picked == 0) return;
        const auto* men = find<Tzor_ManManager>();
        const Tzor_Man* man = men ? men->FindMan(picked) : nullptr;
        const auto* cursor = find<Tzor_Cursor>();
        SparWithPicked(man ? man->GetTargetId() : picked, cursor && cursor->mode == IwDuelCardPointer);
    });
}

}  // namespace

void WireItemUse() {
    ItemUseHooks& h = Tzor_ItemUse::Hooks();
    h.world = IwSnapshot;
    h.resetPendingSlots = [] {
        if (auto* list = find<TDask_Form>()) list->pendingSlot = 0;
        if (auto* cursor = find<Tzor_Cursor>()) cursor->pendingSlot = 255;
    };
    h.closeBag = [] {
        auto* menus = find<Tzor_MenuHandler>();
        auto* bag = find<Tzor_ItemForm>();
        if (menus && bag) menus->QueueHide(bag);
    };
    h.confirm = [](int32_t id, const std::string& text, std::function<void(bool, int32_t)> answer) {
        if (auto* ask = find<Tzor_OKCancelForm>()) ask->AskWithId(id, text, std::move(answer));
    };
    h.exchangeList = [](uint16_t item) {
        auto* list = find<TDask_Form>();
        if (!list) return;
        // The exchange list of a prize item, on its own picture. The row height counts the rows in view
        // of the scrolling list, so it is set once the list scrolls.
        list->CloseForRefill();
        list->backgroundName = "lote02";
        list->SetBounds(250, 80, 263, 312);
        list->title = "请选择兑换物品"_gbk;
        list->largeTitle = true;
        list->lineColor = 2113;
        list->ClearLines();
        list->onClick = [list](int32_t line) { ItemExchangeChosen(*list, line); };
        ShowItemExchangeList(*list, TDask_Form::ScrollMode, item);
        list->SetRowHeight(21);
    };
    h.openFeature = [](std::string_view what, uint16_t item, int32_t slot) {
        // --- the two practice windows ---
        if (OpenPracticeFeature(what, item)) return;
        if (OpenPracticeBook(what, item, slot)) return;  // the life skills' practice books
        if (OpenOfflineStudyFeature(what)) return;  // offline practice
        if (OpenCharPanelFeature(what)) return;  // the combat-switch confirmation
        if (OpenLifeToolFeature(what)) return;  // crystal refining and the alchemy help
        if (what == "Trald_ShowMap") return IwShowMazeMap();
        if (what == "command panel target pick") return IwArmDuelCardPick();
        // Every name the item rows use has its owner above or registered; another name opens nothing.
    };

}
