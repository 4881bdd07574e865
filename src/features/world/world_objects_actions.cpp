// The player's clicks on world objects: camp fires, the wish tree, sand castles and work areas.
#include "features/world/world_objects.h"

void ClickWorldObject(TDask_ItemNpc&) {}
void RoastPointerClick(TDask_ItemNpc&) {}
