#pragma once
// Animated cursor files (.ani) as the client's pointer loader reads them: a RIFF "ACON" with one frame,
// a 32 x 32 two-colour icon (white where drawn, transparent elsewhere).
#include <cstdint>
#include <functional>
#include <string>

namespace fixtures {

// `drawn(x, y)`, with (0, 0) the top-left pixel, says whether the pixel is drawn; (hotX, hotY) is the
// point the pointer clicks with.
std::string OneFrameCursor(const std::function<bool(int32_t x, int32_t y)>& drawn, uint16_t hotX, uint16_t hotY);

}  // namespace fixtures
