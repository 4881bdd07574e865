#pragma once
// The famous-sect battle's windows: the camp window the match messages open and close, and the two
// war-chest windows of the battle's NPC service.
void WireFamousFight();
void UnwireFamousFight();
