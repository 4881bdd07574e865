#pragma once
// The windows of the game stage, made on entering it and freed on leaving it.

// Makes, registers and shows the game stage's windows in their fixed order. After a hand-over the
// stage is entered again with some of them still in place: those are kept, the missing ones made.
void BuildGameWindows();
// Unregisters and frees them; a hand-over keeps the few the next entry reuses.
void FreeGameWindows();
// The world map window of the game stage, made and registered when missing (the build makes it; the
// map key opens it).
class TVosk_MapForm;
TVosk_MapForm& WorldMapWindow();
