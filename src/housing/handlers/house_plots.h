#pragma once
// The plots of the housing map the player is on (188/16 all plots, 188/34 one plot changed): the
// records of the housing controller, then the houses, doors and signboards shown on the map through
// numbered scene elements. Each takes the whole body (sub-code at offset 0).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The values of the housing map's scene elements by element number: 100 on a village map, 87 on a town
// map; rebuilt by every plot list and patched by every plot update.
std::vector<int32_t>& HouseElementValues();

// The house, door and signboard element numbers of a plot; false for a plot outside the map's plots.
bool HousePlotElementNumbers(bool village, uint8_t plot, std::array<int32_t, 3>& out);
// The house, door and signboard values of one plot entry.
std::array<int32_t, 3> HousePlotElementValues(bool village, uint8_t plot, uint8_t style, uint8_t groundDoor,
                                              uint8_t signboard);

void HandlePlotList(const std::string& body);
void ApplyPlotListToScene(const std::string& body);
void HandlePlotUpdate(const std::string& body);
void ApplyPlotUpdateToScene(const std::string& body);
