#include "player/zor_iteminfoform.h"

#include "base/global.h"

Tzor_ItemInfoForm::~Tzor_ItemInfoForm() { forget<Tzor_ItemInfoForm>(this); }
