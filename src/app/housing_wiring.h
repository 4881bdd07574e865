#pragma once
// The housing messages in the running client: what they ask of the house floors that the stage keeps.
void WireHousing();
void UnwireHousing();
