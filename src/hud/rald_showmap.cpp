#include "hud/rald_showmap.h"

#include "base/global.h"

Trald_ShowMap::~Trald_ShowMap() { forget<Trald_ShowMap>(this); }
