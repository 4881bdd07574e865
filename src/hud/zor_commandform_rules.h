#pragma once
// What the command rules of every command group share: notices, the own id and its staff ranges, the
// target pick and what it hit, and the scene's map. The command panel implements these once; the rule
// files of each group use them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Tzor_MsgSender;

namespace cmdrules {

void Notice(const std::string& text);
Tzor_MsgSender* Sender();
int32_t OwnId();
// The server's game-master flag of the own character.
bool GameMaster();
// Staff ids (71..400) and the fight-barred ids (100..300) end quietly, only with the game-master flag.
bool StaffSilent();
bool GmSilent();
// Shows pointer picture n and arms the handler for the next scene click.
void Pick(int32_t picture, std::function<void()> handler);
// The character id under the pointer at a pick's click, 0 for anything else.
int32_t Picked();
std::vector<int32_t> Nearby();
// The current scene's map number.
int32_t SceneMap();

}  // namespace cmdrules
