#pragma once
// The pet pack and pet errand windows: their openers on the pet and pet skill windows, the pet's carried
// items as the role's pet rules read them, and the figure and friends list they draw from.
void WirePetsPack();
void UnwirePetsPack();
