#include "hud/zor_talkerpop.h"

#include "base/global.h"

Tzor_TalkerPop::~Tzor_TalkerPop() { forget<Tzor_TalkerPop>(this); }
