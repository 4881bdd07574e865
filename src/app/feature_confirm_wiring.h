#pragma once
// The feature lists' choices: the prize and pet-merchant answers, the exchange tabs, the camp battle of
// an event NPC, the sea headquarters menu and the pet-away fact the pet merchant's checks read.
void WireFeatureConfirm();
void UnwireFeatureConfirm();
