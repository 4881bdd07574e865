#pragma once
// The organisation rank view's feeding figures read the sea base's holy beast. The view belongs to the
// society slice and the beast to the sea slice, which never include each other, so this glue stays here.
void WireSeaBase(), UnwireSeaBase();  // sea_base_wiring.cpp
