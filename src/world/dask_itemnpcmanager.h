#pragma once
// The world-object table under the name its manager class gives it.
#include "world/objects/world_objects.h"
