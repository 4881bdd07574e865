#pragma once
// The pet shark, shark race and guardian god windows joined to the services, the shortcut rules, the
// item use and the figure drawing.
void WireSharks();
void UnwireSharks();
