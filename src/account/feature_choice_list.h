#pragma once
// The feature choice lists: one call turns the shared list window into the choice list of a feature
// (its frame, title, lines, per-line values and click handler) and shows it. The modes laid out from the
// caller's data, fixed tables and the role's records are in feature_choice_modes.cpp; the crystal,
// storage, guardian-offering and server-move modes belong to the list window's item fills
// (feature_choice_items.cpp).
//
// A request while the list shows closes it first: a question one of its lines asked is answered Cancel,
// so no answer can act on the new lines.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/hook.h"

class TDask_Form;

struct FeatureChoiceHooks {
    // The card deal of mode 44, handed to the extended events as if the server had sent it (the body,
    // sub-code first).
    Hook<void(const std::string& body)> extendedEvent{"FeatureChoiceHooks.extendedEvent"};
};
FeatureChoiceHooks& TheFeatureChoiceHooks();

// Fills and shows the list window for a mode (nothing when the window is not made); a mode not laid out
// here goes to the item fills. `owner` is 0 for every caller today.
void ShowFeatureChoiceList(int32_t owner, int32_t mode, std::string_view data);
// Lays out one mode of this file's table on the window; false for a mode it does not hold (the window
// is then untouched).
bool ShowFeatureChoiceMode(TDask_Form& list, int32_t mode, std::string_view data);
// Modes 0, 30, 31 and above 46 show nothing (event 114 passes 30).
bool FeatureChoiceShowsNothing(int32_t mode);
// The event text of mode 44 from the seeded client generator: "s", then for each of 18 positions a
// byte 1, the card value (16-bit, low byte first) and a byte 1.
std::string DealCardText();
