#include "hud/zor_channelpop.h"

#include "base/global.h"

Tzor_ChannelPop::~Tzor_ChannelPop() { forget<Tzor_ChannelPop>(this); }
