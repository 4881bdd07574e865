#pragma once
// Type 189 sub-codes 1, 3, 5, 6, 8, 9, 10 and 19: the resource radar, resource zones and who may work
// in them, advanced-skill training and work, and restoring items. Each routine takes the body after
// the sub-code; a short or negative field ends the message with a RangeError.
#include <cstdint>
#include <string>
#include <vector>

// What the radar window shows; it exists from the first radar result on (shown) until the window closes.
struct RadarState {
    bool shown = false;
    uint8_t state = 0;
    uint8_t kind = 0;  // the direction 1..8 in which the resource lies
    uint16_t zone = 0;
    uint32_t startedAt = 0, scannedAt = 0;  // the frame tick the radar was last started
};
RadarState& TheRadar();

// The names the zone workers window lists; a window left open keeps the names appended before.
struct ZoneWorkersList {
    bool shown = false;
    uint16_t zone = 0;  // the resource zone the list belongs to
    std::vector<std::string> names;
};
ZoneWorkersList& TheZoneWorkers();

void HandleResourceRadar(const std::string& rest);
void HandleResourceZoneAuthorisation(const std::string& rest);
void HandleRadarState(const std::string& rest);
void HandleAdvancedWorkState(const std::string& rest);
void HandleAdvancedSkillTraining(const std::string& rest);
void HandleResourceZoneWorkers(const std::string& rest);
void HandleRestoreResult(const std::string& rest);
void HandleAdvancedWorkUpdate(const std::string& rest);
