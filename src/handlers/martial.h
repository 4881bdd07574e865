#pragma once
// Messages of the martial-arts subsystem.
#include <cstdint>
#include <string>

// Message 182, the self-created arts, sub-codes 0..27: the headquarters war values (0..2), the own
// list (3, 21..27 its parts), one own art (16), fighter statuses (19), the partner invitation and
// answer (5, 6), the self-challenge (7), results and refusals; higher sub-codes do nothing.
void HandleSelfCreatedArts(const std::string& body);
