#pragma once
// What the request builders read of the game subsystems: the scene controller's head effect, the own
// role, the command panel, the study window, the friend list and the player directory.
void WireSenderReads();
void UnwireSenderReads();
