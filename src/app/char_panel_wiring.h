#pragma once
// The character panels, the rebirth and stunt-point windows and the small confirmation window: the
// slots of the lower layers that read the third rebirth and the clay figure, the stunt-point service,
// the combat-switch item and the character button's refresh.
#include <cstdint>
#include <string_view>

void WireCharPanel();
void UnwireCharPanel();
// The bag's item use of the combat-switch items (63026, 63027); false for other features.
bool OpenCharPanelFeature(std::string_view what);
// The character button: the merchant's panel or the other, focused and refreshed, its points view off.
void OpenCharacterPanel(bool merchant);
