#pragma once
// What the battlefield view reaches through a slot: the zone records' pointer marks.
#include <cstdint>
#include <string>

#include "base/hook.h"

class TKesh_Fight;

