#pragma once
// Studying a martial-arts manual when the player holds violet oil: the answer to "use the oil?" checks
// the study requirements (the oil waives one) and sends the study.
#include <cstdint>

#include "base/hook.h"

struct ManualStudyHooks {
    // The item window's study check for a martial art; it shows its own notice when it fails. It reads
    // the shared dialog's violet-oil flag.
    Hook<bool(uint16_t art)> canStudyManual{"ManualStudyHooks.canStudyManual"};
};
ManualStudyHooks& TheManualStudyHooks();

// The manual the item-use flow stores before it asks the shared OK/Cancel dialog, and the violet-oil
// flag the study check reads while the answer is handled: while set, one study requirement is waived.
struct ManualStudyQuestion {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    bool violetOil = false;
};
ManualStudyQuestion& TheManualStudyQuestion();
// The manual last sent for study, as the command panel keeps it.
struct StudiedManual {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};
StudiedManual& TheStudiedManual();

inline constexpr uint16_t VioletOilItem = 28408;
// The answer of the shared OK/Cancel dialog, which holds the manual asked about.
void StudyWithVioletOilAnswered(bool yes);
