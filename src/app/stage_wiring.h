#pragma once
// The stage controller's hooks into windows, the scene and the network builders.
#include "shell/zor_stagectrl.h"

class TForm1;

StageHooks MakeStageHooks(TForm1& form);
// The window manager hands presses to the stage (the splash leaves on any key or button).
void WireStageInput(StageHooks& hooks);
