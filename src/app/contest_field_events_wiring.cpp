#include "app/contest_wiring.h"

#include "base/global.h"
#include "battle/event_texts.h"
#include "battle/kesh_fight.h"
#include "features/events/npc_hero_roles.h"
#include "handlers/contest_field_events.h"
#include "hud/zor_commandform.h"

void WireContestFieldEvents() {
    // The label kind the battle-field messages give the command panel picks command 34's cell row.
    TKesh_Fight::ThePanelHooks().commandFormRow = [] {
        const auto* panel = find<Tzor_CommandForm>();
        return panel ? panel->battleLabelKind : uint8_t{0};
    };
    FieldEventTexts& texts = TheFieldEventTexts();
    texts.heroSkillName = [](uint8_t role) { return NpcHeroRoleSkills[role - 1]; };
    texts.specialSkillName = [](uint8_t skill) { return SpecialSkills[skill]; };
    texts.effectName = [](uint8_t effect) { return EffectNames[effect]; };
}

void UnwireContestFieldEvents() {
    TKesh_Fight::ThePanelHooks().commandFormRow = nullptr;
    TheFieldEventTexts() = FieldEventTexts{};
}
