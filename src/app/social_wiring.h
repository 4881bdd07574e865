#pragma once
// The command panel's social, service and organisation commands: what they read of the stage, the
// scene and the role.
void WireSocialCommands();
void UnwireSocialCommands();
// At start-up, for as long as the client runs: the log line of a window the panel opens by a name that
// no window registered.
void WireUnnamedCommandWindows();
void UnwireUnnamedCommandWindows();
