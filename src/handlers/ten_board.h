#pragma once
// The answer to the ranking request (message 57): the board kind, then up to ten (name, value) entries.
#include <string>

// Nothing while a ten-board is open; a kind outside the board's table opens nothing (logged). Otherwise
// the board is made, registered, filled and shown modal.
void HandleTenBoard(const std::string& body);
