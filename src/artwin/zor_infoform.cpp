#include "artwin/zor_infoform.h"

#include "base/global.h"

Tzor_InfoForm::~Tzor_InfoForm() { forget<Tzor_InfoForm>(this); }
