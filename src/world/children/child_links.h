#pragma once
// Where the rest of the client reaches the children: a character's moves take its child along, the
// role's inner force in battle, the chosen work's pick on the map and the pointer cancelling it.
#include <cstdint>
#include <functional>

#include "world/zor_manmanager.h"

class Tzor_Cursor;

// A character starting a move, a jump or a speed change takes its child along (the followers' event).
void ChildFollowsMan(Tzor_Man& man, ManManagerHooks::FollowerEvent event);
// The role's inner force changed in battle: the child out with the player may restore it.
void ChildRecoverInnerPower(int64_t innerPower);
// The pick-target callback the child's skill menu arms for a chosen work kind.
std::function<void()> ChildWorkPickCallback();
// A cancelled pointer action ends the terrain's work pick and the chosen work kind.
void WireChildCursorHooks(Tzor_Cursor& cursor);
