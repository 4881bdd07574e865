#pragma once
// The pet keepers' horse and the errand news of the practice scene. A pet keeper (an account whose name
// begins "testerpet") enters with a horse whose food runs low, so the client warns at once. A pet sent
// on an errand ([151][30], read here with the server's own cursor) is seen by the other players to
// leave (183/40) and come back (183/41), as the errand runs at once on this server.
#include <cstdint>
#include <string>
#include <vector>

#include "devserver/practice_party.h"

inline constexpr uint16_t PracticeHorseFood = 8, PracticeHorseFoodMax = 100;

std::vector<std::string> PracticeHorseGreeting(int32_t ownId, const std::string& account);
// Nothing for a request that is not a readable errand.
std::vector<PracticeRelay> RelayPetErrand(int32_t ownId, const std::string& request, std::vector<int32_t> others);
