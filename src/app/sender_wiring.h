#pragma once
// What the message builder reads of the layers above it: the own character, the open windows, the
// battle state, the rule tables and the game-master window's record. Wired each time the stage
// controller makes a builder.
class Tzor_MsgSender;

void WireSenderHooks(Tzor_MsgSender& sender);

// What the request builders read of the game subsystems: the scene controller's head effect, the own
// role, the command panel, the study window, the friend list and the player directory.
void WireSenderReads();
void UnwireSenderReads();
