#pragma once
// What the game core reads of the battle under way, and the one mark it keeps on the battle screen: the
// battle slice defines these over its battle state and its battle screen (battle/fight_state.cpp), so
// the core reaches the battle without including it. With no battle state they answer as outside a
// battle.
#include <cstdint>
#include <optional>

namespace fightstate {

// A battle state exists: from the battle start until the battle screen is left.
bool Running();
// The battle state's battle mode (its copy of the start's kind), the battle number and the battleground
// of its set-up block; 0 with no battle.
uint8_t Kind();
int32_t Number();
int32_t Battleground();

// The own fighter (fighters entry 0): its inner power, its column, the art and level of its skill in use,
// and whether its weapon fits a skill item.
int32_t OwnInnerPower();
int32_t OwnColumn();
int32_t OwnArtInUse();
std::optional<int32_t> OwnArtLevel();
bool OwnWeaponFits(uint16_t item);

// The battle screen's copy of the last start's kind and its war battlefield (both kept between battles);
// 0 when no battle screen is made.
uint8_t ScreenKind();
int32_t ScreenBattlefield();

// The character a game master's label pass last asked to watch; empty when no battle screen is made.
std::optional<int32_t> LastWatchedId();
void SetLastWatchedId(int32_t id);

}  // namespace fightstate
