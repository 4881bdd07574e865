#pragma once
// The openers of the forgetting, inlay, appearance, costume and castration windows (handler wiring) and
// the shortcut bar's rows that open two of them (game-window wiring, which resets those rows).
void WireEquipServices();
void UnwireEquipServices();
void WireEquipItemRows();
void UnwireEquipItemRows();
