#include "artwin/zor_infoform2.h"

#include "base/global.h"

Tzor_InfoForm2::~Tzor_InfoForm2() { forget<Tzor_InfoForm2>(this); }
