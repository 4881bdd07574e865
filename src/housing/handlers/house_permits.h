#pragma once
// House and furniture authorisations, signboards and doors: type 188 sub-codes 4 to 10 (the house) and
// type 187 sub-codes 9 to 13 (single pieces of furniture). Each takes the whole body (sub-code at 0).
#include <string>

void HandleHousePermitGranted(const std::string& body);       // 188/4
void HandleHousePermitRevoked(const std::string& body);       // 188/5
void HandleHousePermitsCleared(const std::string& body);      // 188/6
void HandleHousePermitList(const std::string& body);          // 188/7
void HandleHouseOrganisationPermit(const std::string& body);  // 188/8
void HandleSignboardPlaced(const std::string& body);          // 188/9
void HandleHouseDoorState(const std::string& body);           // 188/10

void HandleFurniturePermitList(const std::string& body);                // 187/9
void HandleFurniturePermitGranted(const std::string& body);             // 187/10
void HandleFurniturePermitRevoked(const std::string& body);             // 187/11
void HandleFurnitureOrganisationPermit(const std::string& body);        // 187/12
void HandleFurnitureOrganisationPermitRevoked(const std::string& body); // 187/13
