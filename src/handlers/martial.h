#pragma once
// Messages of the martial-arts subsystem.
#include <string>

// Message 182, the self-created arts: sub-code 3 the whole own list, 16 one own art, 19 fighter
// statuses for the effect speed. The self-creation flow's other sub-codes belong to its windows.
void HandleSelfCreatedArts(const std::string& body);
