#include "crafts/life_tools.h"

#include <string>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "crafts/windows/mirv_goldstove.h"
#include "crafts/windows/mirv_radar.h"
#include "crafts/windows/mirv_repairform.h"
#include "crafts/windows/mirv_stoneform.h"
#include "crafts/handlers/furnace_messages.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "player/rule_tables.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "world/window_openers.h"

namespace {

void OpenStoneMaker() { FormInstance<Tmirv_StoneMaker>().ShowModal(); }

// The 1,000 ms furnace period is a local test switch: [Debug] FastFurnace in setting\Setting.ini.
bool FastFurnaceSetting() {
    const auto file = platform::ResolveExisting(ProgramRoot(), "setting\\Setting.ini");
    platform::IniFile ini;
    return file && ini.Load(*file) && ini.ReadInteger("Debug", "FastFurnace", 0) != 0;
}

}  // namespace

void OpenAlchemyHelp() { FormInstance<Tmirv_ExplainForm>().Open(); }

bool OpenLifeToolFeature(std::string_view what) {
    if (what == "crystal refining") OpenStoneMaker();
    else if (what == "alchemy help") OpenAlchemyHelp();
    else return false;
    return true;
}

void TickLifeTools() {
    if (auto* stove = find<Tmirv_GoldStoveForm>()) stove->Tick(FrameTick);
}

bool CancelFurnaceByPress() {
    auto* w = find<Tmirv_GoldStoveForm>();
    if (!w) return false;
    const auto* cursor = find<Tzor_Cursor>();
    w->CancelByPress(cursor ? cursor->mode : 0);
    return true;
}

void WireLifeTools() {
    // --- furnace ---
    Tmirv_GoldStoveForm::fastTestPeriod = FastFurnaceSetting();
    AbortActionHooks().closeGoldStove = [] {
        auto* w = find<Tmirv_GoldStoveForm>();
        if (!w) return false;
        w->Close();
        return true;
    };
    // A click on the own work area asks for its workers only while their window is closed.
    TheWindowOpeners().Register(ServiceWindow::ZoneWorkers, nullptr,
                                [] { return find<Tmirv_PermitWorkerForm>() != nullptr; });
}

void UnwireLifeTools() {
    AbortActionHooks().closeGoldStove = nullptr;
    TheWindowOpeners().Unregister({ServiceWindow::ZoneWorkers});
    // The next session's furnace is what its server tells.
    TheFurnaceState() = FurnaceState{};
    Tmirv_GoldStoveForm::fastTestPeriod = false;
    // The windows belong to the session that ends with the wiring.
    CloseFormLater(find<Tmirv_StoneMaker>());
    CloseFormLater(find<Tmirv_GoldStoveForm>());
    CloseFormLater(find<Tmirv_ExplainForm>());
    CloseFormLater(find<Tmirv_Radar>());
    CloseFormLater(find<Tmirv_PermitWorkerForm>());
    CloseFormLater(find<Tmirv_HighLevelSkillRepair>());
}
