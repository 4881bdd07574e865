#pragma once
// Who drives the NPC units, siege buildings and battlefield objects (235, 240..243, 250, 251).
//
// 235 says whether this client drives the NPC units and clears their targets; 240 builds the siege
// building list from the headquarters layout with a first set of hits, 241 gives the siege slot of this
// client's building unit (it must come before 240 for the binding to use it), 242 applies hits, 243 a
// building's activity and target cell; 250 sets battlefield objects, 251 damages them. A building or
// object that falls opens its cells for movement. None of them answers the server.
#include <cstdint>
#include <string>

class TKesh_Fight;

void BattleSiege(TKesh_Fight& fight, uint8_t type, const std::string& body);
