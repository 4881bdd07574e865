#pragma once
// The children's manager and what it needs of the rest of the client.
#include "world/zor_manmanager.h"

class Tzor_Man;

void WireChildren();
// A character starting a move, a jump or a speed change takes its child along (the followers' event).
void ChildFollowsMan(Tzor_Man& man, ManManagerHooks::FollowerEvent event);
