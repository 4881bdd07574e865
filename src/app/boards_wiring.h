#pragma once
// The ranking menu and board, the tool-set exchange list and the confession board answer the NPC
// services' open and isOpen slots; the confession board's lists are emptied by the service.
void WireBoards(), UnwireBoards();  // boards_wiring.cpp
