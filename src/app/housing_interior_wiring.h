#pragma once
// The housing maps, houses and headquarters in the running client: the plot presses, the texts over the
// plots, the doors into houses and the way out, the interior scenes and their buildings, and the
// command panel's toy flag.
#include <cstdint>

namespace platform {
class Surface;
}

void WireHousingInterior();
// The game session's house and headquarters drawers and floor store: their engines and messages.
void WireHousingSession();
void UnwireHousingInterior();
// The scene change has loaded map `map` of scene kind `kind`: the housing map flag follows it, and a
// house (8) or headquarters (6) sets up its interior. True when the interior sized the map controller.
bool HousingSceneLoaded(uint8_t kind, int32_t map);
// The housing map's texts over the lit scene (scene kinds 0, 1, 6 and 8), then the door under the
// pointer is forgotten until the next frame's door test.
void DrawHousingTexts(platform::Surface& back);
// Using item 58464 starts the jigsaw as a toy: its end is a practice end.
void SetItemGameFlag();
