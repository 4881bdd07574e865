// The battle's command checks and the set-up read the NPC tournaments' hero rosters: the command buttons
// offer the own hero's skill, and mode 13's own fighter starts with its hero's inner power and life.
#include <optional>

#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/deployment.h"
#include "battle/kesh_fight.h"
#include "features/events/hero_table.h"

void WireBattleValid() {
    TheCommandButtonHooks().heroSkill = [](uint8_t mode) -> int32_t {
        const auto* fight = find<TKesh_Fight>();
        const HeroRecord* hero = fight ? HeroTable::Find(mode, fight->fighters[0].heroIndex) : nullptr;
        return hero ? hero->skill : 0;
    };
    TheDeploymentHooks().mode13Hero = [](int32_t heroIndex) -> std::optional<DeploymentHooks::Hero> {
        const HeroRecord* hero = HeroTable::Find(13, heroIndex);
        if (!hero) return std::nullopt;
        return DeploymentHooks::Hero{hero->innerPower, hero->life};
    };
}

void UnwireBattleValid() {
    TheCommandButtonHooks().heroSkill = nullptr;
    TheDeploymentHooks().mode13Hero = nullptr;
}
