#pragma once
// The 32 sect names of the tournaments, for sect numbers 10..41.
#include <cstdint>
#include <string>

// The GBK name of sect 10..41; empty for any other number.
std::string TournamentSectName(int32_t sect);
