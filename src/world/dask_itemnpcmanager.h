#pragma once
// The world-object table lives with the world objects' feature code.
#include "features/world/world_objects.h"
