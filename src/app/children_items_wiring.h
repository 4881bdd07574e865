#pragma once
// The own child's items, work and the travelling children, joined to the rest of the client.
#include <cstdint>
#include <functional>

class Tzor_Cursor;

void WireChildItems();
void WireChildCursorHooks(Tzor_Cursor& cursor);
// The role's inner force changed in battle: the child out with the player may restore it.
void ChildRecoverInnerPower(int64_t innerPower);
// The pick-target callback the child's skill menu arms for a chosen work kind.
std::function<void()> ChildWorkPickCallback();
