#include "hud/zor_commandform.h"

#include "shell/global.h"

Tzor_CommandForm::~Tzor_CommandForm() { forget<Tzor_CommandForm>(this); }
