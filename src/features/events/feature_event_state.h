#pragma once
// What the feature events keep between messages for the game stage: the belt bag's use flag and the
// value the server sets for the role (184/180 and 43), the camp fire the player last chose for roasting
// and the item last used from the command panel (roasted food and the one-at-a-time answers read it).
// The game session makes it and frees it with the stage.
#include <cstdint>

struct FeatureEventState {
    bool beltBagUsed = false;
    int32_t roleValue = 0;        // the server's number less 60000; only kept
    int32_t chosenCampfireId = 0;  // 0 none; the roasting window takes it once
    uint16_t lastUsedItem = 0;
};
