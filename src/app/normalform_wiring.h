#pragma once
// The multi-purpose window's reach into the stage controller's elixir block.
void WireNormalForm();
// Closes an open instance and drops the hook.
void UnwireNormalForm();
