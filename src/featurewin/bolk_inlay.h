#pragma once
// The inlay window: its strengthening page shows the server's verdict on a strengthening.
#include <cstdint>

#include "ui/zor_menu.h"

class TBolk_Inlay : public Tzor_Form {
public:
    ~TBolk_Inlay() override;
    // Only while the strengthening page is shown: result 1 succeeded, 0 failed; the item's new level.
    void ShowStrengthenResult(uint8_t result, uint8_t level);
    bool strengthenPage = false;
    bool resultShown = false;
    uint8_t result = 0, level = 0;
    // --- the page the inlay choice opened ---
    uint8_t mode = 0;  // 3 inlaying, 4 strengthening stones
};
