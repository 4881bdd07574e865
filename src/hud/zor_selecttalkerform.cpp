#include "hud/zor_selecttalkerform.h"

#include "base/global.h"

Tzor_SelectTalkerForm::~Tzor_SelectTalkerForm() { forget<Tzor_SelectTalkerForm>(this); }
