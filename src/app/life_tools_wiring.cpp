/*
 * Joins the hooks of the repair, radar, furnace and crystal-refining code to their windows.
 * Session data lives in the handlers' state, and the hooks hand it to the windows when they are
 * called. Hooks that open a window go through FormInstance, while those that update or close one
 * use find and do nothing when it is absent. UnwireLifeTools empties the hooks first and then has
 * the windows closed.
 */
#include "app/life_tools_wiring.h"

#include <string>

#include "app/item_rows_wiring.h"
#include "app/mouse_routing.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "featurewin/mirv_goldstove.h"
#include "featurewin/mirv_radar.h"
#include "featurewin/mirv_repairform.h"
#include "featurewin/mirv_stoneform.h"
#include "handlers/effect_timers.h"
#include "handlers/furnace_messages.h"
#include "handlers/helpers.h"
#include "handlers/repair_messages.h"
#include "handlers/resource_zone_messages.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "player/rule_tables.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"

namespace {

// Three session cells give three view cells in the same order, and an empty list gives an empty
// one.
std::vector<RepairCellView> LtCells(const std::vector<RepairCell>& cells) {
    std::vector<RepairCellView> out;
    out.reserve(cells.size());
    for (const RepairCell& c : cells) out.push_back({c.item, c.value, c.state});
    return out;
}

void OpenExplainForm() { FormInstance<Tmirv_ExplainForm>().Open(); }

void OpenStoneMaker() { FormInstance<Tmirv_StoneMaker>().ShowModal(); }

// The 1,000 ms furnace period is a local test switch: [Debug] FastFurnace in setting\Setting.ini.
bool FastFurnaceSetting() {
    // The && chain stops at the first failure, so an unresolved path is never dereferenced. A
    // missing file, a failed load or an absent key all mean false; any stored number but 0 means
    // true.
    const auto file = platform::ResolveExisting(ProgramRoot(), "setting\\Setting.ini");
    platform::IniFile ini;
    return file && ini.Load(*file) && ini.ReadInteger("Debug", "FastFurnace", 0) != 0;
}

// Until the advanced-skill object authorises by pointer itself: another player's character picked for
// the zone is asked for (160/3: zone, character id).
// The engine runs the checks (not oneself, not twice, a free place) and sends the authorisation.
void AuthoriseWorkerPicked(int32_t character, uint16_t zone) {
    // Without the skills object, or with an id of 0 or below, nothing is stored or asked for.
    auto* skills = find<Tmirv_HighLevelSkill>();
    if (!skills || character <= 0) return;
    // WorkerPicked is handed only the character, so the zone has to be in place before the call.
    skills->workerObject = zone;
    skills->WorkerPicked(character);
}

}  // namespace

// The match is exact, case included: "alchemy help" opens its window and returns true, while
// "Alchemy Help" opens nothing and returns false.
bool OpenLifeToolFeature(std::string_view what) {
    if (what == "crystal refining") OpenStoneMaker();
    else if (what == "alchemy help") OpenExplainForm();
    else return false;
    return true;
}

// The window is looked up on every call, so ticks with no furnace window do nothing.
void TickLifeTools() {
    if (auto* stove = find<Tmirv_GoldStoveForm>()) stove->Tick(FrameTick);
}

// The furnace test switch is read once during this call, so an edit to the settings file counts
// only after the next wiring.
void WireLifeTools() {
    // --- repair ---
    RepairHooks& repair = TheRepairHooks();
    repair.showWindow = [] { FormInstance<Tmirv_HighLevelSkillRepair>().Open(); };
    // Uses find, so a request to close never brings up a window that was not there.
    repair.closeWindow = [] {
        if (auto* w = find<Tmirv_HighLevelSkillRepair>()) w->Close();
    };
    // Builds the view afresh on each call. With no repair session the window gets a
    // default-constructed view instead of the cells of an earlier one.
    TheRepairWindowHooks().view = [] {
        RepairView v;
        if (const RepairSession* s = TheRepairSession()) {
            v.item = LtCells(s->item);
            v.crystals = LtCells(s->crystals);
            v.given = LtCells(s->tools);
            v.money = s->priceText;
            v.recipe = s->recipe;
        }
        return v;
    };

    // --- radar and workers ---
    ResourceZoneHooks& zones = TheResourceZoneHooks();
    zones.showRadar = [] {
        const RadarState& r = TheRadar();
        FormInstance<Tmirv_Radar>().Restart(r.state, r.kind, r.zone, r.startedAt);
    };
    zones.showWorkers = [] {
        auto& w = FormInstance<Tmirv_PermitWorkerForm>();
        // Set before Show, so the handler is already there whenever the window closes. It resets
        // the stored zone and names together, and it captures nothing, so it depends on no local
        // of this lambda.
        w.onClosed = [] { TheZoneWorkers() = ZoneWorkersList{}; };
        w.Show(TheZoneWorkers().zone, TheZoneWorkers().names);
    };
    // The level is the radar's state field, the same value that showRadar passes to Restart first.
    TheRadarHooks().distanceLevel = [] { return TheRadar().state; };
    TheRadarHooks().workerPicked = AuthoriseWorkerPicked;

    // --- furnace ---
    Tmirv_GoldStoveForm::fastTestPeriod = FastFurnaceSetting();
    TheGoldStoveHooks().facts = [] {
        const FurnaceState& f = TheFurnaceState();
        return FurnaceFacts{f.kind, f.level, f.experience};
    };
    TheGoldStoveHooks().servantMoney = [](uint8_t row, uint8_t mode) { return ServantMoneyThreshold(row, mode); };
    FurnaceHooks& furnace = TheFurnaceHooks();
    // This and the next two hooks change only a furnace window that exists; a start time arriving
    // without one is ignored here.
    furnace.setStartTime = [](uint32_t tick) {
        if (auto* w = find<Tmirv_GoldStoveForm>()) w->startTime = tick;
    };
    furnace.startNextRun = [] {
        if (auto* w = find<Tmirv_GoldStoveForm>()) w->RefineNext();
    };
    furnace.markFinished = [] {
        if (auto* w = find<Tmirv_GoldStoveForm>()) w->ready = true;
    };
    // The result tells the caller whether there was a furnace window to close: false means nothing
    // was done.
    AbortActionHooks().closeGoldStove = [] {
        auto* w = find<Tmirv_GoldStoveForm>();
        if (!w) return false;
        w->Close();
        return true;
    };
    // True means that a furnace window received the press, whatever CancelByPress made of it.
    // Without a pointer object the mode passed is 0.
    FurnaceCancelHook() = [] {
        auto* w = find<Tmirv_GoldStoveForm>();
        if (!w) return false;
        const auto* cursor = find<Tzor_Cursor>();
        w->CancelByPress(cursor ? cursor->mode : 0);
        return true;
    };
    TheItemRowWindows().alchemyHelp = [](const ItemRowUse&) { OpenExplainForm(); };

    // --- crystal refining ---
    TheEffectTimerHooks().startRefiner = [](uint32_t tick) {
        // Only an existing refining window is restarted; the tick is not kept for one opened
        // later.
        if (auto* w = find<Tmirv_StoneMaker>()) w->RestartAt(tick);
    };
}

// Mirrors WireLifeTools: a hook added there needs its reset here, or it would stay callable after
// the session.
void UnwireLifeTools() {
    TheEffectTimerHooks().startRefiner = nullptr;
    TheItemRowWindows().alchemyHelp = nullptr;
    FurnaceCancelHook() = nullptr;
    AbortActionHooks().closeGoldStove = nullptr;
    FurnaceHooks& furnace = TheFurnaceHooks();
    furnace.setStartTime = nullptr;
    furnace.startNextRun = nullptr;
    furnace.markFinished = nullptr;
    TheGoldStoveHooks().facts = nullptr;
    TheGoldStoveHooks().servantMoney = nullptr;
    // A plain flag rather than a hook, so it goes back to false instead of null.
    Tmirv_GoldStoveForm::fastTestPeriod = false;
    TheRadarHooks().distanceLevel = nullptr;
    TheRadarHooks().workerPicked = nullptr;
    ResourceZoneHooks& zones = TheResourceZoneHooks();
    zones.showRadar = nullptr;
    zones.showWorkers = nullptr;
    TheRepairWindowHooks().view = nullptr;
    TheRepairHooks().showWindow = nullptr;
    TheRepairHooks().closeWindow = nullptr;
    // The windows belong to the session that ends with the wiring.
    CloseFormLater(find<Tmirv_StoneMaker>());
    CloseFormLater(find<Tmirv_GoldStoveForm>());
    CloseFormLater(find<Tmirv_ExplainForm>());
    CloseFormLater(find<Tmirv_Radar>());
    CloseFormLater(find<Tmirv_PermitWorkerForm>());
    CloseFormLater(find<Tmirv_HighLevelSkillRepair>());
}
