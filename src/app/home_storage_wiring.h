#pragma once
// The home cabinet and bookcase, the jewel box, the storage bag and the portable service windows in the
// running client: the jewel box's window behind the treasure-box messages, the portable windows behind
// their bag items, and what those windows ask of the logistics answers and the command panel.
void WireHomeStorage();
void UnwireHomeStorage();
