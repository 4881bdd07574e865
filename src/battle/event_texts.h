#pragma once
// Texts of the battle's event notices: the special skills that name the statuses of the hero battles
// (skill n is entry n, 1..23) and the battle effects (effect n is entry n, 1..19). Both raise RangeError
// outside their numbers, since the numbers come from messages.
#include "text/consttexts.h"

extern const ConstTextTable SpecialSkills;
extern const ConstTextTable EffectNames;
