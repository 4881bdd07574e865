#pragma once
// What the character panels and the stunt-point window draw on their left: the portrait, the state
// picture and the small figure wandering over it.
#include <array>
#include <cstdint>

#include "ui/random_path.h"

class Tzor_FixedLabel;
class Tzor_GrBasic;
class Tzor_Role;

struct PanelPortrait {
    int32_t set = 0, group = 0, frame = 0;
    friend bool operator==(const PanelPortrait&, const PanelPortrait&) = default;
};

// Merchant faces (11..18, 138..145) take group 4 by the character's face; everyone else group 1 with
// the role's face code (less 127 from 128 on). The set is the sex less one.
PanelPortrait PortraitFor(uint8_t ownFace, uint8_t roleFace, uint8_t sex);

// 0: "inf001"/"inf004" (poisons and the like), 1: "inf002"/"inf005" (injuries only), 2: "inf008"/"inf009"
// (self-castrated), 3: "inf003"/"inf006" (well).
int32_t StatePictureIndex(const std::array<int16_t, 28>& statuses, uint8_t castrated);

// The nine pictures and the wandering figure; each window keeps one.
class CharPortrait {
public:
    CharPortrait();
    // Background, portrait at (103, 130), state picture at (86, 239) and the figure, all relative to
    // the window's corner.
    void Draw(int32_t left, int32_t top, const Tzor_Role* role, uint8_t ownFace);

    int32_t background = -1;
    std::array<int32_t, 4> states{-1, -1, -1, -1};
    std::array<int32_t, 4> figures{-1, -1, -1, -1};
    Tzor_RandomPath path;
};

// The character's name under the portrait: white, centred, over the window's own picture.
Tzor_FixedLabel* MakePortraitNameLabel(Tzor_GrBasic* window);
