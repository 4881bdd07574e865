#pragma once
// The own child's window, command menu and kids menu joined to the child model, the item windows and
// the lists, and a click on a child of the map. Only the options' answers stay with app/.
class Tzor_MapObject;

void WireChildWindow();
void UnwireChildWindow();
// A left click on a child of the map: the own child opens its command menu.
void ClickChildOnMap(const Tzor_MapObject& object);
