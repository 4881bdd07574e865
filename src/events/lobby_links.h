#pragma once
// The type-50 event messages' slots: challenges, the famous-sect battle's mates on the battle panel.
void WireEventLobby();
void UnwireEventLobby();
