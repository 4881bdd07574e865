#pragma once
// Installs the events slice's door for the core at start-up.
void WireEvents();
void UnwireEvents();
