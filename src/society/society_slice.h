#pragma once
// The society slice's side of the core's door (world/society_services.h).
class SocietyServices;

SocietyServices& TheSocietySlice();

// The command panel opens the organisation, sect, help and necklace windows by name and asks whether
// they are up, and the NPC services open the headquarters dialogue through the opener table; the slice
// names its own windows there, and takes them out again.
void AttachSocietyCommandWindows();
void DetachSocietyCommandWindows();
