#pragma once
// Follower figures of our own artwork for tests and the data kit: escort carts and convoys (42101, 42102),
// the bodyguard, passenger and companion figures, the six horses (20581..20586 and their rider variants
// 20587..20592) and the pets (20500..20518), walking (w) and standing (s) in eight directions, as the
// entries of a figure archive.
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> FollowerFigureEntries();

}  // namespace fixtures
