#pragma once
// The pets slice's side of the core's door (world/pet_services.h).
class PetServices;

PetServices& ThePetsSlice();
