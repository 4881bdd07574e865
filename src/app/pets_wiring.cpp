#include "app/pets_wiring.h"

#include "pets/pets_slice.h"
#include "player/pet_services.h"

void WirePets() { PetServicesSlot().Install(&ThePetsSlice()); }
