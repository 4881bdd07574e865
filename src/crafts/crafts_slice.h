#pragma once
// The crafts slice's side of the core's door (world/crafts_services.h).
class CraftsServices;

CraftsServices& TheCraftsSlice();
