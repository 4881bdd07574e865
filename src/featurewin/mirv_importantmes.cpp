#include "featurewin/mirv_importantmes.h"

#include "base/global.h"

Tmirv_ImportantMes::~Tmirv_ImportantMes() { forget<Tmirv_ImportantMes>(this); }
