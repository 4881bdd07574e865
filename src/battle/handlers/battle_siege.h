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
class TVosk_KBuildingNPC;
struct Human;
struct SiegeBuilding;

void BattleSiege(TKesh_Fight& fight, uint8_t type, const std::string& body);

// The building list that both list messages fill from the working headquarters layout (240, and the
// headquarters battles' 169/72): building i (at most `limit` of them) takes the layout's kind, code and
// state, 35 hits, the holding camp, its kind's NPC record and the id of slot i; a building that stands
// as a unit is carried by the first unit `carries` accepts, under this client's siege slot. Buildings
// past the new count leave the list; without a layout the list is empty.
using SiegeCarrierTest = bool (*)(const SiegeBuilding& building, const Human& unit);
void SiegeFillBuildingList(TKesh_Fight& fight, TVosk_KBuildingNPC* layout, int32_t limit, uint8_t camp,
                           SiegeCarrierTest carries);
