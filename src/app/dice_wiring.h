#pragma once
// The two dice tables: the client services they use, the host's dice routing and message 154/155's slots.
void WireDice();
void UnwireDice();
