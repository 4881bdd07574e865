#pragma once
// Pictures of the self-created-art designer and preview, for tests and the data kit: the designer's
// background, title strip and light cells (pic\DaskGame4.mrg), the preview's wide background
// ("g10002" of pic\SceneBG.mrg), light layers of the effect archives and the partner-pick pointer.
#include <cstdint>
#include <string>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

// "cwugon", "cwtitle" and the light cells "L01".."L<count>" (80 × 480: six 80 × 80 frames).
std::vector<MrgEntry> SelfArtDesignerEntries(int32_t lights = 144);
// One light cell picture, its colour from the light number.
std::string SelfArtLightCell(int32_t light);
// The 1200 × 600 JPEG background of the preview.
std::string SelfArtPreviewBackground();
// A light layer "1nnn": a column of 350 × 350 frames (6 up to light 80, else 12).
std::string SelfArtLayer(int32_t light);
// cursor\cur24_02.ani: a one-frame 32 × 32 pointer with two linked rings.
std::string SelfArtPartnerCursor();

}  // namespace fixtures
