#pragma once
// The own child's window and command menu joined to the child model, the lists, the options and the
// map click.
class Tzor_MapObject;

void WireChildWindow();
void UnwireChildWindow();
// A left click on a child of the map: the own child opens its command menu.
void ClickChildOnMap(const Tzor_MapObject& object);
