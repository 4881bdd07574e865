#include "base/frametick.h"

uint32_t FrameTick = 0;
