#pragma once
// The society slice's side of the core's door (world/society_services.h).
class SocietyServices;

SocietyServices& TheSocietySlice();
