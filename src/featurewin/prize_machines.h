#pragma once
// The prize windows the server drives: the reel machine's spin and the zodiac ball draw.
#include "featurewin/reel_machine.h"
#include "featurewin/zodiac_draw.h"
