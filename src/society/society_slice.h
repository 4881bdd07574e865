#pragma once
// The society slice's side of the core's door (world/society_services.h).
class SocietyServices;

SocietyServices& TheSocietySlice();

// The command panel opens the organisation, sect and help windows by name and asks whether the
// organisation windows are up; the slice names its own windows there, and takes them out again.
void AttachSocietyCommandWindows();
void DetachSocietyCommandWindows();
