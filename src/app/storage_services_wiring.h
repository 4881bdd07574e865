#pragma once
// The strong box, the porter, the logistics store, the escort agency and the post office: their NPC
// service rows, the list and command-panel choices that open them, and the message handlers' hooks.
void WireStorageServices();
void UnwireStorageServices();
