#pragma once
// The escort agency (镖局) and the post-office job (驿站): the paid carrying jobs their NPC services run.
// Each is one global object while its service runs; the job messages fill the offered payments, the
// item held for the job and, for the agency, the objects consigned to the player.
#include <cstdint>
#include <string>
#include <vector>

#include "trade/storage_rules.h"

struct TQuen_BodyGaurdSelfBoj {
    uint8_t nameLength = 0;
    std::string sender;
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};

// The item a job hands over, which the reward takes back.
struct EscortJobItem {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};

// "报酬" + a blank below 1001 + the payment + " " + "元的工作".
std::string EscortJobLine(int32_t payment);

class TQuen_BodyGaurdHandle {
public:
    explicit TQuen_BodyGaurdHandle(uint8_t aMode = 0) : mode(aMode) {}
    std::vector<int32_t> payments;
    std::vector<TQuen_BodyGaurdSelfBoj> received;
    EscortJobItem held;
    // -1 until message 73 filled the received list, then 1.
    int32_t state = -1;
    std::vector<std::string> jobLines;
    // The job lines, shown in the job list window.
    void ShowJobList();
    // --- the visit: 1 consign, 2 receive, 3 jobs, 4 job item ---
    uint8_t mode = 0;
    // The units to consign (at most 255) and the item pressed; the job kind last asked for (2..6).
    uint8_t count = 0;
    EscortJobItem consigned;
    uint8_t jobKind = 0;
    // The units gathered for a consignment, ordered by uses; 1 a single unit (left press), 2 a quantity.
    std::vector<ConsignUnit> units;
    uint8_t pressKind = 1;
};

class TQuen_PostOfficeHandle {
public:
    std::vector<int32_t> payments;
    EscortJobItem held;
    std::vector<std::string> jobLines;
    // The job lines, shown in the job list window.
    void ShowJobList();
};
