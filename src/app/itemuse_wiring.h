#pragma once
// The bag's right click and the manual checks: their snapshot of the scene, battle and link, and their
// hooks into the shared dialogs, the inventory window and the request builders.
void WireItemUse();
