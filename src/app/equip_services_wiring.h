#pragma once
// The openers of the forgetting, inlay, appearance, costume and castration windows (handler wiring), and
// the two of them that the shortcut bar's rows open.
#include <cstdint>

void WireEquipServices();
void UnwireEquipServices();
// The appearance window on the own character's face and figure, in the row's mode.
void OpenOwnFaceOff(int32_t mode);
// The costume list of a disguise item.
void OpenDisguiseList(uint16_t item);
