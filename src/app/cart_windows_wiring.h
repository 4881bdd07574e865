#pragma once
// The mount kept across the race map lives with the characters (world/kept_mount.h).
#include "world/kept_mount.h"

// The carriage windows (ticket and timetable from their NPC services, the destination window's boarding
// flag left to the cart manager), the horse stable and the own horse's menu, and the mount's steps at
// scene changes and battle starts.
void WireCartWindows();
void UnwireCartWindows();
