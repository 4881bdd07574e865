#pragma once
// The 36 hero roles of the hero-role tournament: role n (1..36) is entry n - 1 of each table. The
// tables check their index (RangeError outside), since role numbers come from messages.
#include "text/consttexts.h"

inline constexpr int32_t NpcHeroRoleCount = 36;
// The hero's name.
extern const ConstTextTable NpcHeroRoleNames;
// The hero's special skill.
extern const ConstTextTable NpcHeroRoleSkills;
