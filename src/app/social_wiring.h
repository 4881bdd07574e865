#pragma once
// The command panel's social, service and organisation commands: what they read of the stage, the
// scene and the role.
void WireSocialCommands();
void UnwireSocialCommands();
