#pragma once
// The pets slice's side of the core's door (player/pet_services.h), and the slice's windows in the
// core's opener tables.
class PetServices;

PetServices& ThePetsSlice();

// Registers the slice's windows with the service opener table, the command panel and the item use: the
// mercenary window, the pet shop, the pet skill choice, the shark menu and race room, the pet status
// window and the guardian god.
void RegisterPetsWindows();
// Takes them out again and frees the shark and guardian god windows with the shark record (shutdown).
void UnregisterPetsWindows();
