#include "artwin/zor_wugonform.h"

#include "base/global.h"

Tzor_WugonForm::~Tzor_WugonForm() { forget<Tzor_WugonForm>(this); }
