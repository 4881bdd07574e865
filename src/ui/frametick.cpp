/*
 * Defines the storage of FrameTick, a global value starting at zero.
 */
#include "ui/frametick.h"

uint32_t FrameTick = 0;
