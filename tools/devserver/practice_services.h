#pragma once
// The practice server's side of the NPC services: which service requests it takes, and its answer to an
// event battle request, the battle start (209) that names the event object the client asked about.
#include <cstdint>
#include <string>
#include <vector>

#include "devserver/practice_catalogue.h"

// The service rows that sit in front of the general catalogue: the event and service requests of types
// 49 and 209, and the game-master teleport [155][57], refused unless the server's configuration grants
// the sender the game-master tools.
void AddCatalogueServices(PracticeCatalogue& catalogue);

// The answer to a battle request (48): an event battle (a scene object named) starts at once on the
// practice scene; a battle against a character or a monster gets no answer here.
std::vector<std::string> AnswerBattleRequest(const std::string& request, uint16_t scene);
