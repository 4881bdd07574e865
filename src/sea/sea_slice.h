#pragma once
// The sea slice's side of the core's door (world/sea_services.h).
class SeaServices;

SeaServices& TheSeaSlice();
