#pragma once
// The feature choice lists with the flower and sky-lantern windows: the services, NPCs and aborts that
// open or hide them.
void WireFeatureLists();
void UnwireFeatureLists();
