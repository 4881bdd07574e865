#pragma once
// The prize windows the server drives: the reel machine's spin and the zodiac ball draw.
#include "events/windows/reel_machine.h"
#include "events/windows/zodiac_draw.h"
