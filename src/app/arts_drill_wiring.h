#pragma once
// The practice window and the practice-point distribution window: their openers and the slots they fill.
#include <cstdint>
#include <string_view>

// Opens the practice window ("TDask_DrillWugon", the item as opening item) or the distribution window
// ("Trald_DrillWugon", the item's type) for a used bag item; false for another feature.
bool OpenPracticeFeature(std::string_view what, uint16_t item);
void WireArtsDrill();
void UnwireArtsDrill();
