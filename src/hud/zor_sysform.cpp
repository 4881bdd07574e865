#include "hud/zor_sysform.h"

#include "base/global.h"

Tzor_SysForm::~Tzor_SysForm() { forget<Tzor_SysForm>(this); }
