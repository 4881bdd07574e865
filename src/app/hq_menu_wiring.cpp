/*
 * Supplies the headquarters building menu with beast records, the battle state and figure drawing,
 * and tells the command panel whether an entry is upgraded. The menu and the panel read the same
 * record function, so they can't disagree.
 */
#include "app/hq_menu_wiring.h"

#include <string>
#include <string_view>

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "features/events/stage_events.h"
#include "featurewin/hq_building_menu.h"
#include "featurewin/rald_newholy.h"
#include "handlers/helpers.h"
#include "hud/zor_commandform_rules.h"
#include "media/mainrole.h"
#include "platform/surface.h"

namespace {

HqBeastRecord HqStageRecord(int32_t id) {
    // Ids 1 to 8 index the arrays directly. The test comes before the cast, which would turn -1
    // into a huge index; 0 or 9 gives an empty record.
    if (id < 1 || id > 8) return {};
    const auto n = static_cast<size_t>(id);
    const StageHelperState& s = HelperState();
    const auto* events = find<StageEvents>();
    // Feeding reads as 0 while the stage events don't exist; the other values come from the helper
    // state.
    return {s.beastGrown[n], s.beastStage[n], events ? events->holyBeastFeeding[n] : 0, s.beastPicture[n]};
}

}  // namespace

void CloseHolyBeastWindow() {
    if (auto* w = find<Trald_NewHoly>()) w->Close();
}

void WireHqMenu() {
    HqMenuHooks& h = TheHqMenuHooks();
    h.beastRecord = HqStageRecord;
    h.battleRunning = [] { return find<TKesh_Fight>() != nullptr; };
    h.drawFigure = [](int32_t figure, int32_t frame, int32_t x, int32_t y) {
        if (auto* composer = find<Tmainrole>())
            composer->DrawFigureToSurface(x, y, 0, PicRect{}, platform::BackSurface().View(), frame, 4, 3, figure);
    };
    SocialCommandServices& so = TheSocialCommandServices();
    so.headquartersUpgraded = [](int32_t entry) { return HqStageRecord(entry).branch != 0; };
}

void UnwireHqMenu() {
    HqMenuHooks& h = TheHqMenuHooks();
    h.beastRecord = nullptr;
    h.battleRunning = nullptr;
    h.drawFigure = nullptr;
    SocialCommandServices& so = TheSocialCommandServices();
    so.headquartersUpgraded = nullptr;
}
