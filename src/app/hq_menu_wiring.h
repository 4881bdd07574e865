#pragma once
// The headquarters building menu, the necklace upgrade and the holy-beast windows: their facts from the
// stage controller's headquarters records, the command panel's feeding-unit window and the windows a
// battle start closes.
void WireHqMenu();
void UnwireHqMenu();
// A battle start closes the holy beast window.
void CloseHolyBeastWindow();
