#pragma once
// The feature-choice lists of the list window: which window and which models their handlers reach.
void WireFeatureChoices();
void UnwireFeatureChoices();
