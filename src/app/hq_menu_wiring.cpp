#include "app/hq_menu_wiring.h"

#include <string>
#include <string_view>

#include "app/service_open_chain.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "features/events/stage_events.h"
#include "featurewin/hq_building_menu.h"
#include "featurewin/rald_holygrowitem.h"
#include "featurewin/rald_newholy.h"
#include "featurewin/zor_orgrankform.h"
#include "handlers/helpers.h"
#include "hud/zor_commandform_rules.h"
#include "media/mainrole.h"
#include "platform/surface.h"

namespace {

HookChainLink<void(std::string_view, int32_t)> hqWindowOpener;
HookChainLink<bool(std::string_view)> hqWindowExists;

HqBeastRecord HqStageRecord(int32_t id) {
    if (id < 1 || id > 8) return {};
    const auto n = static_cast<size_t>(id);
    const StageHelperState& s = HelperState();
    const auto* events = find<StageEvents>();
    return {s.beastGrown[n], s.beastStage[n], events ? events->holyBeastFeeding[n] : 0, s.beastPicture[n]};
}

}  // namespace

void CloseHolyBeastWindow() {
    if (auto* w = find<Trald_NewHoly>()) w->Close();
}

void WireHqMenu() {
    HqMenuHooks& h = TheHqMenuHooks();
    h.beastRecord = HqStageRecord;
    h.ownRank = OwnOrgRank;
    h.battleRunning = [] { return find<TKesh_Fight>() != nullptr; };
    h.drawFigure = [](int32_t figure, int32_t frame, int32_t x, int32_t y) {
        if (auto* composer = find<Tmainrole>())
            composer->DrawFigureToSurface(x, y, 0, PicRect{}, platform::BackSurface().View(), frame, 4, 3, figure);
    };
    SocialCommandServices& so = TheSocialCommandServices();
    so.headquartersUpgraded = [](int32_t entry) { return HqStageRecord(entry).branch != 0; };
    hqWindowOpener.Wire(so.openWindow, [](std::string_view window, int32_t mode) {
        if (window == "TInputEditForm") return static_cast<void>(TInputEditForm::Open());
        hqWindowOpener.Next(window, mode);
    });
    hqWindowExists.Wire(so.windowExists, [](std::string_view window) {
        if (window == "TInputEditForm") return find<TInputEditForm>() != nullptr;
        return hqWindowExists.Next(window);
    });
}

void UnwireHqMenu() {
    HqMenuHooks& h = TheHqMenuHooks();
    h.beastRecord = nullptr;
    h.ownRank = nullptr;
    h.battleRunning = nullptr;
    h.drawFigure = nullptr;
    SocialCommandServices& so = TheSocialCommandServices();
    so.headquartersUpgraded = nullptr;
    hqWindowOpener.Unwire(so.openWindow);
    hqWindowExists.Unwire(so.windowExists);
}
