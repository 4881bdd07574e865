// The battle reads and drives the team battle's heads-up window (battle mode 19) through these slots; with
// no window every slot answers as if nothing were selected, open or hidden.
#include "app/team_battle_wiring.h"

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/cell_overlay.h"
#include "battle/command_buttons.h"
#include "battle/command_message.h"
#include "battle/kesh_fight.h"
#include "battle/targeting.h"
#include "features/teambattle/team_hero_skills.h"
#include "events/windows/rald_warkind19form.h"
#include "hud/zor_controlform.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

namespace {

Trald_Warkind_19_Form* Hud() { return find<Trald_Warkind_19_Form>(); }

// Without a window or a selected slot the default-built answer goes back, so callers need no check
// for the window themselves.
TeamBattleHooks::SelectedSkill SelectedSkill() {
    TeamBattleHooks::SelectedSkill s;
    const Trald_Warkind_19_Form* hud = Hud();
    const Trald_Warkind_19_Form::SkillSlot* slot = hud ? hud->SelectedSkillSlot() : nullptr;
    if (!slot) return s;
    s.slot = hud->selectedSkillSlot;
    s.entryKind = slot->kind;
    s.coolDownSeconds = slot->coolDown;
    // Elapsed time is in milliseconds while the cool-down above is in seconds. With FrameTick
    // 12000 and a last use at 9500 this gives 2500, which a 5 second cool-down must be compared
    // with as 5000.
    s.msSinceUsed = FrameTick - slot->lastUse;
    // The target kind belongs to the own hero's row, not to the slot; with no such row it keeps
    // its default.
    if (const TeamHeroSkillRow* row = TeamHeroSkills().Row(hud->ownHeroIndex)) s.targetKind = row->targetKind;
    return s;
}

}  // namespace

bool TeamBattleFocusChatLine() {
    auto* hud = Hud();
    const auto* panel = find<Tzor_ControlForm>();
    // A control panel that does not exist counts as hidden, so it does not keep the focus from the
    // chat line.
    if (!hud || !hud->chatLine || (panel && panel->visible)) return false;
    if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(hud->chatLine);
    return true;
}

void WireTeamBattle() {
    TeamBattleHooks& team = TheTeamBattleHooks();
    team.selectedSkill = SelectedSkill;
    team.notice = [](const std::string& text) { notices::Notice(text, 0); };

    TKesh_Fight::ReachHooks().teamHeroAction = [](Human& own) {
        // The fighter's action number is overwritten only when the panel is in use, the own hero
        // is being selected and the chosen number is not 0. Otherwise it keeps the value it came
        // with.
        const Trald_Warkind_19_Form* hud = Hud();
        if (!hud || hud->heroPanelState == 0 || !hud->SelectingOwnHero() || hud->selectedHero.actionNumber == 0)
            return;
        own.actionNumber = hud->selectedHero.actionNumber;
    };
    TheCommandMessageHooks().setTeamCommandFlag = [](uint8_t value) {
        if (auto* hud = Hud()) hud->commandFlag = value;
    };

    TargetingHooks& targeting = TheTargetingHooks();
    // A missing window reports 0, the same state the action hook above takes as nothing to do.
    targeting.teamPanelState = []() -> uint8_t { return Hud() ? Hud()->heroPanelState : 0; };
    targeting.teamPanelLeftClick = [](TKesh_Fight& fight, int32_t x, int32_t y) {
        auto* hud = Hud();
        // Map clicks reach the window in state 3 alone, the state in which teamPanelAcceptsTarget
        // also checks the cell.
        if (hud && hud->heroPanelState == 3) hud->MapClick(x, y, fight.ownActionNumber);
    };
    targeting.teamPanelRightClick = [](TKesh_Fight&) {
        auto* hud = Hud();
        if (!hud) return;
        // A right click goes back one step at a time: from state 3 the first click returns to 2,
        // and a second one resets the own selection.
        if (hud->heroPanelState == 2) hud->ResetOwnSelection();
        else hud->heroPanelState = 2;
    };
    targeting.teamPanelAcceptsTarget = [](int32_t row, int32_t column) {
        const Trald_Warkind_19_Form* hud = Hud();
        const TKesh_Fight* fight = find<TKesh_Fight>();
        // True means the team panel has no objection. Answering false here would refuse cells
        // whenever no team skill is being aimed.
        if (!hud || !fight || hud->heroPanelState != 3 || !hud->SelectingOwnHero()) return true;
        return fight->CheckTeamSkillTarget(row, column);
    };
    TheBattleInputHooks().teamCommandKey = [](uint16_t key) {
        if (auto* hud = Hud()) hud->CommandKey(key);
    };
    TheCellOverlayHooks().teamPanelHidden = [] { return Hud() && Hud()->hidden; };
}

void UnwireTeamBattle() {
    // This structure is reset whole, while the ones below are cleared slot by slot, which leaves
    // their other slots as they are.
    TheTeamBattleHooks() = TeamBattleHooks{};
    TKesh_Fight::ReachHooks().teamHeroAction = nullptr;
    TheCommandMessageHooks().setTeamCommandFlag = nullptr;
    TargetingHooks& targeting = TheTargetingHooks();
    targeting.teamPanelState = nullptr;
    targeting.teamPanelLeftClick = nullptr;
    targeting.teamPanelRightClick = nullptr;
    targeting.teamPanelAcceptsTarget = nullptr;
    TheBattleInputHooks().teamCommandKey = nullptr;
    TheCellOverlayHooks().teamPanelHidden = nullptr;
}
