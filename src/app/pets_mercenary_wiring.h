#pragma once
// The mercenary window's openers: the own mercenary follower, the mercenary merchant's services and the
// battle's double click on the own mercenary.
void WirePetsMercenary();
void UnwirePetsMercenary();
