#pragma once
// What the children's model asks of its neighbours in the core: the player directory, the NPC table,
// the scene's cells, the game clock, the notices, the child command and the travel records. Called
// directly; only what lies above the core (the options, the sea, the carts) stays behind ChildHooks.
#include <cstdint>
#include <string>
#include <string_view>

class TDask_KidManager;

namespace kidsvc {

// The player directory's has-child mark of a parent.
void MarkParent(int32_t parentId, bool mark);
// The looks number of an NPC data record (a mount); 0 when the table is not loaded.
uint16_t MountLooks(uint16_t npc);
// A 20-pixel scene cell the scene handler blocks (the sea scene's path).
bool SceneBlocked(int32_t column, int32_t row);
// The game clock's double hour 0..11 (6 before any scene is made).
int32_t Shichen();
// The small-figure rooms of the NPC drawing.
bool SmallFigures();
void Notice(const std::string& text);
// The child command family 164 with its sub-code.
void SendCommand(uint8_t subCode, std::string_view payload);
// The terrain's child-work pick and the chosen work kind end together.
void ClearWorkPick();
// The travelling-children directory, when made.
TDask_KidManager* Travels();

}  // namespace kidsvc
